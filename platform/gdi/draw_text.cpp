// DrawText: prefix characters, line breaks and word wrapping, end ellipsis, tab expansion,
// alignment in the rectangle, clipping to it, and measuring (DT_CALCRECT). Lines are laid out
// one at a time as they are drawn, so that a long text costs what its rectangle shows of it.
#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/unicode.h"
#include "platform/gdi/text_render.h"

namespace platform::gdi {
namespace {

struct Char {
  char32_t cp;
  bool underline;  // the character after a single '&'
};
// A laid-out line: its characters and its width.
struct Line {
  std::span<const Char> chars;
  long long width = 0;
};

bool IsBlank(char32_t cp) { return cp == ' ' || cp == '\t'; }

// The characters to show, one at a time: '&' marks the next character, "&&" shows one '&'.
class CharReader {
 public:
  CharReader(std::string_view text, bool prefixes) : m_text(text), m_prefixes(prefixes) {}

  // The next character; false at the end of the text.
  bool take(Char& c) {
    if (m_hasAhead) {
      m_hasAhead = false;
      c = m_ahead;
      return true;
    }
    return decode(c);
  }
  // The character take() gives next, left for it.
  bool peek(Char& c) {
    if (!m_hasAhead) m_hasAhead = decode(m_ahead);
    c = m_ahead;
    return m_hasAhead;
  }

 private:
  bool decode(Char& c) {
    bool marked = false;
    while (m_at < m_text.size()) {
      const auto byte = static_cast<unsigned char>(m_text[m_at]);
      char32_t cp = byte < 0x80 ? (++m_at, byte) : unicode::DecodeNext(m_text, m_at);
      if (m_prefixes && cp == '&' && !marked) {
        if (m_at < m_text.size() && m_text[m_at] == '&') {
          ++m_at;
          c = Char{'&', false};
          return true;
        }
        marked = true;
        continue;
      }
      c = Char{cp, marked};
      return true;
    }
    return false;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
  bool m_prefixes;
  Char m_ahead{0, false};
  bool m_hasAhead = false;
};

class Layout {
 public:
  Layout(RealizedFont& font, UINT format, int tabChars) : m_font(font), m_expandTabs(format & DT_EXPANDTABS) {
    m_tabStop = std::max(1, tabChars * font.metrics().aveCharWidth);
  }

  // The advance of c when the line so far is x wide.
  int advance(const Char& c, long long x) { return advance(c, m_font.glyph(c.cp), x); }
  int advance(const Char& c, const Glyph& glyph, long long x) const {
    if (c.cp == '\t' && m_expandTabs) return static_cast<int>(m_tabStop - x % m_tabStop);
    return glyph.advance;
  }

  // A line that is wider than maxWidth, cut so that it fits with "..." after it (in `cut`).
  Line ellipsize(Line line, long long maxWidth, std::vector<Char>& cut) {
    if (line.width <= maxWidth) return line;
    long long dots = 3LL * m_font.advance('.');
    std::size_t keep = 0;
    long long x = 0;
    while (keep < line.chars.size()) {
      int a = advance(line.chars[keep], x);
      if (x + a + dots > maxWidth) break;
      x += a;
      ++keep;
    }
    cut.assign(line.chars.begin(), line.chars.begin() + static_cast<std::ptrdiff_t>(keep));
    for (int k = 0; k < 3; ++k) cut.push_back(Char{'.', false});
    return Line{cut, x + dots};
  }

 private:
  RealizedFont& m_font;
  bool m_expandTabs;
  int m_tabStop;
};

// The text's lines in order: paragraphs end at CR, LF or CR LF (the text is one paragraph with
// DT_SINGLELINE), DT_WORDBREAK wraps them, DT_END_ELLIPSIS cuts each line to the width. A
// wrapped line's characters are read only as far as the line goes, so the lines that are not
// asked for cost nothing. A line stays valid until the next call.
class LineBreaker {
 public:
  static constexpr long long kWhole = std::numeric_limits<long long>::max();

  LineBreaker(std::string_view text, UINT format, long long maxWidth, Layout& layout)
      : m_chars(text, !(format & DT_NOPREFIX)),
        m_layout(layout),
        m_maxWidth(maxWidth),
        m_single(format & DT_SINGLELINE),
        m_wrap(!m_single && (format & DT_WORDBREAK)),
        m_ellipsis(format & DT_END_ELLIPSIS) {
    // One line holds the whole text.
    if (m_single) m_read.reserve(text.size());
  }

  // The next line. With a `reach`, the caller asks for no line after this one and uses
  // neither its width nor its characters past that many pixels from its start: it is read only
  // as far.
  bool next(Line& line, long long reach = kWhole) {
    if (!m_inParagraph) {
      if (m_textEnded) return false;
      m_read.clear();
      m_at = 0;
      m_paragraphEnded = false;
      m_inParagraph = true;
    } else if (m_at > m_read.size() / 2) {
      // What earlier lines took is dropped, so that the buffer holds about one line.
      m_read.erase(m_read.begin(), m_read.begin() + static_cast<std::ptrdiff_t>(m_at));
      m_at = 0;
    }
    const std::size_t start = m_at;
    const Extent extent = m_wrap ? wrapEnd(start, reach) : paragraphEnd(reach);
    if (extent.cut) {
      m_inParagraph = false;
      m_textEnded = true;
      line = Line{std::span<const Char>(m_read).subspan(start, extent.end - start), extent.width};
      return true;
    }
    const bool broken = has(extent.end);
    m_at = extent.end;
    while (has(m_at) && IsBlank(m_read[m_at].cp)) ++m_at;
    // The blanks after a break open no line of their own.
    m_inParagraph = broken && has(m_at);
    line = Line{std::span<const Char>(m_read).subspan(start, extent.end - start), extent.width};
    if (m_ellipsis) line = m_layout.ellipsize(line, m_maxWidth, m_cut);
    return true;
  }

 private:
  // Whether the paragraph has a character at i, reading up to it.
  bool has(std::size_t i) {
    while (i >= m_read.size() && !m_paragraphEnded) readChar();
    return i < m_read.size();
  }
  void readChar() {
    Char c{};
    if (!m_chars.take(c)) {
      m_paragraphEnded = m_textEnded = true;
    } else if (!m_single && (c.cp == '\r' || c.cp == '\n')) {
      Char after{};
      if (c.cp == '\r' && m_chars.peek(after) && after.cp == '\n') m_chars.take(after);
      m_paragraphEnded = true;
    } else {
      m_read.push_back(c);
    }
  }
  // Where a line ends in m_read, and how wide it is.
  struct Extent {
    std::size_t end;
    long long width;
    bool cut = false;  // ended at the reach rather than where the line ends
  };

  // An unwrapped line is the whole paragraph.
  Extent paragraphEnd(long long reach) {
    long long x = 0;
    if (reach != kWhole) {
      for (std::size_t j = m_at; has(j); ++j) {
        x += m_layout.advance(m_read[j], x);
        if (x > reach) return Extent{j + 1, x, true};
      }
      return Extent{m_read.size(), x};
    }
    while (!m_paragraphEnded) readChar();
    for (std::size_t j = m_at; j < m_read.size(); ++j) x += m_layout.advance(m_read[j], x);
    return Extent{m_read.size(), x};
  }

  // Greedy word wrap: the line that starts at `start` ends before the blank run that precedes
  // the first word that would cross the width, or with the paragraph. A word longer than the
  // line is left whole, as the platform does.
  Extent wrapEnd(std::size_t start, long long reach) {
    std::optional<Extent> lastBreak;
    long long x = 0;
    std::size_t j = start;
    for (; has(j); ++j) {
      const bool blank = IsBlank(m_read[j].cp);
      if (blank && j > start && !IsBlank(m_read[j - 1].cp)) lastBreak = Extent{j, x};
      const int a = m_layout.advance(m_read[j], x);
      if (!blank && x + a > m_maxWidth && lastBreak) return *lastBreak;
      x += a;
      // Before any place to break, what has been read stays on this line whatever follows.
      if (x > reach && !lastBreak) return Extent{j + 1, x, true};
    }
    return Extent{j, x};
  }

  CharReader m_chars;
  Layout& m_layout;
  long long m_maxWidth;
  bool m_single, m_wrap, m_ellipsis;
  std::vector<Char> m_read;  // the current paragraph's characters read so far, from m_read[0]
  std::vector<Char> m_cut;
  std::size_t m_at = 0;  // where the next line starts in m_read
  bool m_inParagraph = false, m_paragraphEnded = false, m_textEnded = false;
};

// DT_CALCRECT: every line is laid out; the rectangle takes the widest line and the height of
// them all.
int Measure(LineBreaker& lines, int lineHeight, RECT& rc) {
  long long count = 0, widest = 0;
  for (Line line; lines.next(line); ++count) widest = std::max(widest, line.width);
  const long long total = count * lineHeight;
  rc.right = DeviceContext::Clamp(rc.left + widest);
  rc.bottom = DeviceContext::Clamp(rc.top + total);
  // Measuring reports the height of the text, wherever it would be placed.
  return DeviceContext::Clamp(total);
}

// Draws lines in the DC's text colour, each placed in the rectangle as the format says.
class LinePainter {
 public:
  LinePainter(DeviceContext& dc, Painter& painter, SelectedFont& selected, Layout& layout, UINT format, const RECT& rc)
      : m_painter(painter),
        m_selected(selected),
        m_font(selected.font()),
        m_m(selected.metrics()),
        m_layout(layout),
        m_format(format),
        m_rc(rc),
        m_color(PixelFromColorRef(dc.state.textColor & kRgbMask)),
        m_bk(PixelFromColorRef(dc.state.bkColor & kRgbMask)),
        m_opaque(dc.state.bkMode == OPAQUE),
        m_glyphs(!(format & DT_PREFIXONLY)),
        m_underlines(!(format & DT_HIDEPREFIX)),
        m_visibleLeft(std::max(dc.clipBounds.left, painter.limitRect().left)),
        m_visibleRight(std::min(dc.clipBounds.right, painter.limitRect().right)),
        m_sx0(dc.sx(0)) {}

  // Whether drawing a line needs its width: to place it, or for what spans it.
  bool usesWidth() const {
    return (m_format & (DT_CENTER | DT_RIGHT | DT_END_ELLIPSIS)) || (m_opaque && m_glyphs) ||
           m_selected.log().lfUnderline || m_selected.log().lfStrikeOut;
  }
  // How far from a line's start a character can still show.
  long long reach() const {
    return static_cast<long long>(m_visibleRight) + m_m.maxCharWidth - (static_cast<long long>(m_sx0) + m_rc.left);
  }

  // The line whose cell starts at surface row y.
  void draw(Line line, long long y) {
    const long long width = line.width;
    const long long maxWidth = static_cast<long long>(m_rc.right) - m_rc.left;
    long long x = m_rc.left;
    if (m_format & DT_RIGHT)
      x = m_rc.right - width;
    else if (m_format & DT_CENTER)
      x = m_rc.left + (maxWidth - width) / 2;
    int left = DeviceContext::Clamp(m_sx0 + x), baseline = DeviceContext::Clamp(y + m_m.ascent);
    int cellTop = DeviceContext::Clamp(y);
    if (m_opaque && m_glyphs)
      m_painter.fill(RECT{left, cellTop, DeviceContext::Clamp(left + width), cellTop + m_m.height()}, m_bk);
    long long pen = left;
    for (const Char& c : line.chars) {
      if (pen - m_m.maxCharWidth > m_visibleRight) break;
      const Glyph& glyph = m_font.glyph(c.cp);
      int a = m_layout.advance(c, glyph, pen - left);
      // A character wholly left of what shows only moves the pen.
      if (pen + std::max(a, glyph.left + glyph.width) <= m_visibleLeft) {
        pen += a;
        continue;
      }
      int px = static_cast<int>(pen);
      if (m_glyphs) DrawGlyph(m_painter, glyph, px, baseline, m_color);
      if (c.underline && m_underlines)
        m_painter.fill(RECT{px, baseline + m_m.underlineOffset, px + a, baseline + m_m.underlineOffset + 1}, m_color);
      pen += a;
    }
    if (m_glyphs)
      DrawDecorations(m_painter, m_selected.log(), m_m, left, DeviceContext::Clamp(left + width), baseline, m_color);
  }

 private:
  Painter& m_painter;
  SelectedFont& m_selected;
  RealizedFont& m_font;
  const FontMetrics& m_m;
  Layout& m_layout;
  UINT m_format;
  const RECT& m_rc;
  std::uint32_t m_color, m_bk;
  bool m_opaque, m_glyphs, m_underlines;
  int m_visibleLeft, m_visibleRight;
  int m_sx0;
};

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
  LineBreaker lines(TextArg(lpchText, cchText), format, static_cast<long long>(lprc->right) - lprc->left, layout);
  int lineHeight = m.height() + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
  if (format & DT_CALCRECT) return Measure(lines, lineHeight, *lprc);

  long long top = lprc->top;
  bool single = format & DT_SINGLELINE;
  if (single && (format & DT_BOTTOM))
    top = static_cast<long long>(lprc->bottom) - lineHeight;
  else if (single && (format & DT_VCENTER))
    top = lprc->top + (static_cast<long long>(lprc->bottom) - lprc->top - lineHeight) / 2;

  // One line: its height (from the rectangle's top when placed lower), whether or not it shows.
  const int singleHeight =
      DeviceContext::Clamp(format & (DT_VCENTER | DT_BOTTOM) ? top + lineHeight - lprc->top : lineHeight);

  Painter painter(*dc);
  if (!(format & DT_NOCLIP)) painter.limit(dc->toSurface(*lprc));
  if (single && painter.empty()) return singleHeight;
  LinePainter pen(*dc, painter, selected, layout, format, *lprc);
  const bool drawable = !painter.empty();
  const int visibleTop = dc->clipBounds.top;
  const int visibleBottom = std::min(dc->clipBounds.bottom, painter.limitRect().bottom);
  const long long sy0 = dc->sy(0);
  // The platform stops at the first line that starts below the rectangle, unless DT_NOCLIP;
  // the height returned is that of the lines laid out.
  const bool toTheEnd = single || (format & DT_NOCLIP);
  // The last line is read only as far as it can show, when nothing needs its width.
  const long long lastReach = pen.usesWidth() ? LineBreaker::kWhole : pen.reach();
  long long count = 0;
  for (Line line; toTheEnd || top + count * lineHeight < lprc->bottom; ++count) {
    const bool last = single || (!(format & DT_NOCLIP) && top + (count + 1) * lineHeight >= lprc->bottom);
    if (!lines.next(line, last ? lastReach : LineBreaker::kWhole)) break;
    const long long y = sy0 + top + count * lineHeight;
    if (drawable && y < visibleBottom && y + lineHeight > visibleTop) pen.draw(line, y);
  }
  return single ? singleHeight : DeviceContext::Clamp(count * lineHeight);
}
