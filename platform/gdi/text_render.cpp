/*
 * Measures and draws runs of text on a surface, from choosing the font down to single pixels.
 * SelectedFont supplies the realized font, falling back to the system font. DrawGlyphRun decodes
 * the text, moves the pen and hands each glyph to DrawGlyph, which paints the visible parts
 * through row bit masks or spans, blending grey pixels. Underline and strikeout are drawn
 * separately, as plain fills.
 */
#include "platform/gdi/text_render.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/base/unicode.h"

namespace platform::gdi {

SelectedFont::SelectedFont(DeviceContext& dc) : m_ref(dc.state.font) {
  // Has to come before the font is realized, because m_object is dereferenced unchecked.
  if (!As<FontObject>(m_ref)) m_ref = LookupObject(GetStockObject(SYSTEM_FONT));
  m_object = As<FontObject>(m_ref);
  m_font = &Realize(*m_object);
  m_font->trim();
}

// An explicit count is taken as it is, without stopping at a NUL; a negative one reads up to the
// NUL.
std::string_view TextArg(const char* text, long long count) {
  if (!text) return {};
  if (count < 0) return std::string_view(text);
  return std::string_view(text, static_cast<std::size_t>(count));
}

int MeasureText(RealizedFont& font, std::string_view text) {
  long long width = 0;
  // DecodeNext moves i past the character, so the loop has no step of its own.
  for (std::size_t i = 0; i < text.size();) width += font.advance(unicode::DecodeNext(text, i));
  return DeviceContext::Clamp(width);
}

namespace {

// Grey levels blend against what is already there.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t color, unsigned coverage) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned dc = (dst >> shift) & 0xFF, sc = (color >> shift) & 0xFF;
    // The 127 rounds to nearest. Black at coverage 128 over 255 gives (0 + 255 * 127 + 127) / 255
    // = 127; coverage 0 keeps the old value and 255 gives the new one exactly.
    out |= static_cast<std::uint32_t>((sc * coverage + dc * (255 - coverage) + 127) / 255) << shift;
  }
  return out;
}

// Columns [x0, x1) of one inked run, x counted in the glyph's columns; `row` is the glyph row
// in the surface shifted to the glyph's left edge.
[[gnu::always_inline]] inline void DrawSpan(std::uint32_t* row, const std::uint8_t* coverage, const GlyphSpan& span,
                                            int x0, int x1, std::uint32_t color) {
  if (span.solid) {
    for (int x = x0; x < x1; ++x) row[x] = color;
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = coverage[x] == 255 ? color : Blend(row[x], color, coverage[x]);
}

}  // namespace

void DrawGlyph(Painter& painter, const Glyph& g, int x, int baseline, std::uint32_t color) {
  if (g.width == 0 || g.height == 0) return;
  const int left = x + g.left, top = baseline - g.top;
  const RECT box{left, top, left + g.width, top + g.height};
  Surface& surface = painter.surface();
  painter.forParts(box, [&](const RECT& part) {
    const std::uint8_t* coverage = g.coverage.data();
    const auto at = [&](int glyphRow) { return surface.row(top + glyphRow) + left; };
    const int c0 = part.left - left, c1 = part.right - left;  // the visible columns
    if (!g.solidRows.empty()) {
      // The visible columns' bits: c1 - c0 of them, from c0.
      const std::uint64_t visible = (c1 - c0 == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (c1 - c0)) - 1) << c0;
      for (int y = part.top - top; y < part.bottom - top; ++y) {
        std::uint64_t bits = g.solidRows[static_cast<std::size_t>(y)] & visible;
        if (bits == 0) continue;
        std::uint32_t* row = at(y);
        // bits & (bits - 1) clears the lowest set bit, so the loop runs once per inked pixel:
        // binary 10100 paints column 2, then 4.
        for (; bits != 0; bits &= bits - 1) row[std::countr_zero(bits)] = color;
      }
    }
    for (const GlyphSpan& span : g.spans) {
      if (span.y < part.top - top) continue;
      // Stopping here relies on the spans being sorted by row.
      if (span.y >= part.bottom - top) break;
      const int x0 = std::max(span.x0, c0), x1 = std::min(span.x1, c1);
      if (x0 < x1) DrawSpan(at(span.y), coverage + static_cast<std::size_t>(span.y) * g.width, span, x0, x1, color);
    }
  });
}

void DrawGlyphRun(Painter& painter, RealizedFont& font, int x, int baseline, std::string_view text, std::uint32_t color,
                  const INT* dx) {
  const RECT& bounds = painter.dc().clipBounds;
  const RECT& limit = painter.limitRect();
  int right = std::min(bounds.right, limit.right);
  long long pen = x;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    const Glyph& g = font.glyph(unicode::DecodeNext(text, i));
    // Past the visible right edge nothing more can show (glyphs never reach far left).
    if (pen - font.metrics().maxCharWidth > right) break;
    DrawGlyph(painter, g, static_cast<int>(pen), baseline, color);
    if (dx) {
      // Adds the entries of all bytes the character took, so a two-byte character with entries 4
      // and 3 moves the pen by 7.
      for (std::size_t k = start; k < i; ++k) pen += dx[k];
    } else {
      pen += g.advance;
    }
  }
}

void DrawDecorations(Painter& painter, const LOGFONT& lf, const FontMetrics& m, int x0, int x1, int baseline,
                     std::uint32_t color) {
  // Both lines run from x0 to x1 whatever the glyphs cover, so spaces are included; the underline
  // offset counts down from the baseline, the strikeout offset up.
  if (lf.lfUnderline) {
    int top = baseline + m.underlineOffset;
    painter.fill(RECT{x0, top, x1, top + m.underlineThickness}, color);
  }
  if (lf.lfStrikeOut) {
    int top = baseline - m.strikeOffset;
    painter.fill(RECT{x0, top, x1, top + m.strikeThickness}, color);
  }
}

}  // namespace platform::gdi
