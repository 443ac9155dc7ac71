#include "platform/gdi/text_render.h"

#include <cstring>

#include "platform/base/unicode.h"

namespace platform::gdi {

SelectedFont::SelectedFont(DeviceContext& dc) : m_ref(dc.state.font) {
  if (!As<FontObject>(m_ref)) m_ref = LookupObject(GetStockObject(SYSTEM_FONT));
  m_object = As<FontObject>(m_ref);
  m_font = &Realize(*m_object);
  m_font->trim();
}

std::string_view TextArg(const char* text, long long count) {
  if (!text) return {};
  if (count < 0) return std::string_view(text);
  return std::string_view(text, static_cast<std::size_t>(count));
}

int MeasureText(RealizedFont& font, std::string_view text) {
  long long width = 0;
  for (std::size_t i = 0; i < text.size();) width += font.advance(unicode::DecodeNext(text, i));
  return DeviceContext::Clamp(width);
}

void DrawGlyph(Painter& painter, const Glyph& g, int x, int baseline, std::uint32_t color) {
  if (g.width == 0 || g.height == 0) return;
  int left = x + g.left, top = baseline - g.top;
  painter.forSpans(RECT{left, top, left + g.width, top + g.height}, [&](std::uint32_t* row, int x0, int x1, int y) {
    const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(y - top) * g.width;
    for (int px = x0; px < x1; ++px) {
      unsigned c = cov[px - left];
      if (c == 0) continue;
      if (c == 255) {
        row[px] = color;
        continue;
      }
      // Grey levels blend against what is already there.
      std::uint32_t d = row[px], out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        unsigned dc = (d >> shift) & 0xFF, sc = (color >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>((sc * c + dc * (255 - c) + 127) / 255) << shift;
      }
      row[px] = out;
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
      for (std::size_t k = start; k < i; ++k) pen += dx[k];
    } else {
      pen += g.advance;
    }
  }
}

void DrawDecorations(Painter& painter, const LOGFONT& lf, const FontMetrics& m, int x0, int x1, int baseline,
                     std::uint32_t color) {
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
