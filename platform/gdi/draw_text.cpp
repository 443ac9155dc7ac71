// DrawText: prefix characters, line breaks and word wrapping, end ellipsis, tab expansion,
// alignment in the rectangle, clipping to it, and measuring (DT_CALCRECT).
#include <utility>
#include <vector>

#include "platform/base/unicode.h"
#include "platform/gdi/text_render.h"

namespace platform::gdi {
namespace {

struct Char {
  char32_t cp;
  bool underline;  // the character after a single '&'
};
using Line = std::vector<Char>;

bool IsBlank(char32_t cp) { return cp == ' ' || cp == '\t'; }

// The characters to show: '&' marks the next character, "&&" shows one '&'.
std::vector<Char> Decode(std::string_view text, bool prefixes) {
  std::vector<Char> out;
  out.reserve(text.size());
  bool marked = false;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = unicode::DecodeNext(text, i);
    if (prefixes && cp == '&' && !marked) {
      if (i < text.size() && text[i] == '&') {
        ++i;
        out.push_back(Char{'&', false});
      } else {
        marked = true;
      }
      continue;
    }
    out.push_back(Char{cp, marked});
    marked = false;
  }
  return out;
}

class Layout {
 public:
  Layout(RealizedFont& font, UINT format, int tabChars) : m_font(font), m_expandTabs(format & DT_EXPANDTABS) {
    m_tabStop = std::max(1, tabChars * font.metrics().aveCharWidth);
  }

  // The advance of c when the line so far is x wide.
  int advance(const Char& c, long long x) {
    if (c.cp == '\t' && m_expandTabs) return static_cast<int>(m_tabStop - x % m_tabStop);
    return m_font.advance(c.cp);
  }
  long long width(const Line& line, std::size_t end) {
    long long x = 0;
    for (std::size_t i = 0; i < end; ++i) x += advance(line[i], x);
    return x;
  }
  long long width(const Line& line) { return width(line, line.size()); }

  // Greedy word wrap: a line breaks before the blank run that precedes the first word that
  // would cross maxWidth. A word longer than the line is left whole, as the platform does.
  void wrap(const Line& paragraph, long long maxWidth, std::vector<Line>& out) {
    std::size_t n = paragraph.size(), i = 0;
    do {
      std::size_t start = i, breakAt = n, j = i;
      long long x = 0;
      for (; j < n; ++j) {
        bool blank = IsBlank(paragraph[j].cp);
        if (blank && j > start && !IsBlank(paragraph[j - 1].cp)) breakAt = j;
        int a = advance(paragraph[j], x);
        if (!blank && x + a > maxWidth && breakAt != n) break;
        x += a;
      }
      if (j == n) {
        out.emplace_back(paragraph.begin() + static_cast<std::ptrdiff_t>(start), paragraph.end());
        return;
      }
      out.emplace_back(paragraph.begin() + static_cast<std::ptrdiff_t>(start),
                       paragraph.begin() + static_cast<std::ptrdiff_t>(breakAt));
      i = breakAt;
      while (i < n && IsBlank(paragraph[i].cp)) ++i;
    } while (i < n);
  }

  // Cuts a line that is wider than maxWidth so that it fits with "..." after it.
  void ellipsize(Line& line, long long maxWidth) {
    if (width(line) <= maxWidth) return;
    long long dots = 3LL * m_font.advance('.');
    std::size_t keep = 0;
    long long x = 0;
    while (keep < line.size()) {
      int a = advance(line[keep], x);
      if (x + a + dots > maxWidth) break;
      x += a;
      ++keep;
    }
    line.resize(keep);
    for (int k = 0; k < 3; ++k) line.push_back(Char{'.', false});
  }

 private:
  RealizedFont& m_font;
  bool m_expandTabs;
  int m_tabStop;
};

std::vector<Line> BreakLines(std::vector<Char> chars, UINT format, long long maxWidth, Layout& layout) {
  std::vector<Line> lines;
  if (format & DT_SINGLELINE) {
    lines.push_back(std::move(chars));
  } else {
    Line paragraph;
    auto finish = [&] {
      if (format & DT_WORDBREAK)
        layout.wrap(paragraph, maxWidth, lines);
      else
        lines.push_back(paragraph);
      paragraph.clear();
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
      char32_t cp = chars[i].cp;
      if (cp == '\r' || cp == '\n') {
        if (cp == '\r' && i + 1 < chars.size() && chars[i + 1].cp == '\n') ++i;
        finish();
      } else {
        paragraph.push_back(chars[i]);
      }
    }
    finish();
  }
  if (format & DT_END_ELLIPSIS)
    for (Line& line : lines) layout.ellipsize(line, maxWidth);
  return lines;
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

int DrawText(HDC hdc, LPCTSTR lpchText, int cchText, LPRECT lprc, UINT format) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lprc || (!lpchText && cchText != 0)) return 0;
  int tabChars = 8;
  if (format & DT_TABSTOP) {
    // The tab length travels in the high byte of the low word, in place of other flags.
    tabChars = static_cast<int>((format >> 8) & 0xFF);
    format &= ~0xFF00u;
  }
  SelectedFont selected(*dc);
  RealizedFont& font = selected.font();
  const FontMetrics& m = font.metrics();
  Layout layout(font, format, tabChars);
  long long maxWidth = static_cast<long long>(lprc->right) - lprc->left;
  std::vector<Char> chars = Decode(TextArg(lpchText, cchText), !(format & DT_NOPREFIX));
  std::vector<Line> lines = BreakLines(std::move(chars), format, maxWidth, layout);

  int lineHeight = m.height() + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
  long long total = static_cast<long long>(lines.size()) * lineHeight;
  long long top = lprc->top;
  bool single = format & DT_SINGLELINE;
  if (single && (format & DT_BOTTOM))
    top = static_cast<long long>(lprc->bottom) - lineHeight;
  else if (single && (format & DT_VCENTER))
    top = lprc->top + (static_cast<long long>(lprc->bottom) - lprc->top - lineHeight) / 2;
  int result =
      DeviceContext::Clamp(single && (format & (DT_VCENTER | DT_BOTTOM)) ? top + lineHeight - lprc->top : total);

  if (format & DT_CALCRECT) {
    long long widest = 0;
    for (const Line& line : lines) widest = std::max(widest, layout.width(line));
    lprc->right = DeviceContext::Clamp(lprc->left + widest);
    lprc->bottom = DeviceContext::Clamp(lprc->top + total);
    // Measuring reports the height of the text, wherever it would be placed.
    return DeviceContext::Clamp(total);
  }

  Painter painter(*dc);
  if (!(format & DT_NOCLIP)) painter.limit(dc->toSurface(*lprc));
  if (painter.empty()) return result;
  std::uint32_t color = PixelFromColorRef(dc->state.textColor & kRgbMask);
  std::uint32_t bk = PixelFromColorRef(dc->state.bkColor & kRgbMask);
  bool opaque = dc->state.bkMode == OPAQUE;
  bool glyphs = !(format & DT_PREFIXONLY), underlines = !(format & DT_HIDEPREFIX);
  int visibleRight = std::min(dc->clipBounds.right, painter.limitRect().right);
  int visibleBottom = std::min(dc->clipBounds.bottom, painter.limitRect().bottom);
  int sx0 = dc->sx(0), sy0 = dc->sy(0);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    long long y = sy0 + top + static_cast<long long>(n) * lineHeight;
    if (y >= visibleBottom) break;
    if (y + lineHeight <= dc->clipBounds.top) continue;
    const Line& line = lines[n];
    long long width = layout.width(line);
    long long x = lprc->left;
    if (format & DT_RIGHT)
      x = lprc->right - width;
    else if (format & DT_CENTER)
      x = lprc->left + (maxWidth - width) / 2;
    int left = DeviceContext::Clamp(sx0 + x), baseline = DeviceContext::Clamp(y + m.ascent);
    int cellTop = DeviceContext::Clamp(y);
    if (opaque && glyphs)
      painter.fill(RECT{left, cellTop, DeviceContext::Clamp(left + width), cellTop + m.height()}, bk);
    long long pen = left;
    for (const Char& c : line) {
      if (pen - m.maxCharWidth > visibleRight) break;
      int a = layout.advance(c, pen - left);
      int px = static_cast<int>(pen);
      if (glyphs) DrawGlyph(painter, font.glyph(c.cp), px, baseline, color);
      if (c.underline && underlines)
        painter.fill(RECT{px, baseline + m.underlineOffset, px + a, baseline + m.underlineOffset + 1}, color);
      pen += a;
    }
    if (glyphs) DrawDecorations(painter, selected.log(), m, left, DeviceContext::Clamp(left + width), baseline, color);
  }
  return result;
}
