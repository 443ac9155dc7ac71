// The edit control's view: character widths, the formatting rectangle, hit testing, the
// caret, horizontal scrolling and drawing.
#include <algorithm>
#include <string>

#include "platform/user/controls/edit_state.h"
#include "platform/user/controls/edit_text.h"

namespace platform::user::edit {

namespace {

HFONT FontOf(const Edit& e) { return e.font ? e.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// ---- Measuring ---------------------------------------------------------------------------

// A memory context holding the edit's font, made when the first width is needed.
class Measurer {
 public:
  explicit Measurer(const Edit& e) : m_font(FontOf(e)) {}
  ~Measurer() {
    if (!m_dc) return;
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
  }
  Measurer(const Measurer&) = delete;
  Measurer& operator=(const Measurer&) = delete;

  int width(char32_t c) {
    if (!m_dc) {
      m_dc = CreateCompatibleDC(nullptr);
      if (!m_dc) return 0;
      m_old = SelectObject(m_dc, m_font);
    }
    std::string glyph;
    unicode::AppendUtf8(glyph, c);
    SIZE size{};
    if (!GetTextExtentPoint32(m_dc, glyph.c_str(), static_cast<int>(glyph.size()), &size)) return 0;
    return static_cast<int>(size.cx);
  }

 private:
  HFONT m_font;
  HDC m_dc = nullptr;
  HGDIOBJ m_old = nullptr;
};

// The width of character `c` as shown: a password shows its mask character instead.
int Advance(Edit& e, char32_t c, bool password, Measurer& measurer) {
  if (password) c = kPasswordChar;
  auto it = e.advances.find(c);
  if (it == e.advances.end()) it = e.advances.emplace(c, measurer.width(c)).first;
  return it->second;
}

// Fills xs for the current text, measuring each character once per font.
const std::vector<int>& Offsets(Edit& e) {
  const bool password = HasStyle(e, ES_PASSWORD);
  if (e.xsValid && e.xsPassword == password) return e.xs;
  Measurer measurer(e);
  e.xs.resize(e.text.size() + 1);
  e.xs[0] = 0;
  for (std::size_t i = 0; i < e.text.size(); ++i) e.xs[i + 1] = e.xs[i] + Advance(e, e.text[i], password, measurer);
  e.xsValid = true;
  e.xsPassword = password;
  return e.xs;
}

int FormatWidth(const Edit& e) {
  RECT r = FormatRect(e);
  return r.right - r.left;
}

// The character boundary nearest to pixel `x` of the text (0 at the text's start).
int BoundaryNearest(Edit& e, int x) {
  const std::vector<int>& xs = Offsets(e);
  auto it = std::upper_bound(xs.begin(), xs.end(), x);
  if (it == xs.begin()) return 0;
  if (it == xs.end()) return Length(e);
  const int i = static_cast<int>(it - xs.begin()) - 1;  // xs[i] <= x < xs[i + 1]
  return (x - xs[i] < xs[i + 1] - x) ? i : i + 1;
}

// The character whose cell holds pixel `x` of the text, clamped to the text.
int CharUnder(Edit& e, int x) {
  const std::vector<int>& xs = Offsets(e);
  auto it = std::upper_bound(xs.begin(), xs.end(), x);
  const int i = static_cast<int>(it - xs.begin()) - 1;
  return std::clamp(i, 0, std::max(0, Length(e) - 1));
}

POINT CaretPoint(Edit& e) {
  RECT f = FormatRect(e);
  return POINT{f.left + OffsetOf(e, e.caret) - e.scrollX, f.top};
}

void DrawRun(Edit& e, HDC dc, int from, int to, int originX, int top) {
  if (from >= to) return;
  std::string run;
  if (HasStyle(e, ES_PASSWORD))
    run.assign(static_cast<std::size_t>(to - from), static_cast<char>(kPasswordChar));
  else
    run = edit_text::Encode(std::u32string_view(e.text).substr(from, to - from));
  TextOut(dc, originX + OffsetOf(e, from), top, run.c_str(), static_cast<int>(run.size()));
}

}  // namespace

void MeasureFont(Edit& e) {
  e.advances.clear();
  e.xsValid = false;
  e.lineHeight = 0;
  e.aveCharWidth = 0;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, FontOf(e));
  TEXTMETRIC tm{};
  if (GetTextMetrics(dc, &tm)) {
    e.lineHeight = tm.tmHeight;
    e.aveCharWidth = tm.tmAveCharWidth;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
}

int TextWidth(Edit& e) { return Offsets(e).back(); }
int OffsetOf(Edit& e, int index) { return Offsets(e)[std::clamp(index, 0, Length(e))]; }

RECT InsideBorder(const Edit& e) {
  RECT r{};
  GetClientRect(e.hwnd, &r);
  if (e.border) {
    InflateRect(&r, -2, -2);
  } else if (GetWindowLong(e.hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
    InflateRect(&r, -1, 0);
    if (r.bottom - r.top >= e.lineHeight + 2) ++r.top;
  }
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

RECT FormatRect(const Edit& e) {
  RECT r = InsideBorder(e);
  r.left += e.leftMargin;
  r.right -= e.rightMargin;
  if (r.right < r.left) r.right = r.left;
  r.bottom = r.top + std::min<LONG>(e.lineHeight, r.bottom - r.top);
  return r;
}

int FontMargin(const Edit& e) { return e.aveCharWidth / 2; }

bool RoomForMargins(const Edit& e, int left, int right) {
  RECT r = InsideBorder(e);
  return r.right - r.left >= left + right + 2 * e.aveCharWidth;
}

int CharAtClientX(Edit& e, int clientX) { return CharUnder(e, clientX - FormatRect(e).left + e.scrollX); }

int BoundaryAtClientX(Edit& e, int clientX) { return BoundaryNearest(e, clientX - FormatRect(e).left + e.scrollX); }

// How many characters of `insert` fit into the width when the selection is replaced,
// for edits without ES_AUTOHSCROLL; the text must leave room for the caret after it.
std::size_t CharsThatFit(Edit& e, const std::u32string& insert) {
  Measurer measurer(e);
  const bool password = HasStyle(e, ES_PASSWORD);
  int width = TextWidth(e) - (OffsetOf(e, SelEnd(e)) - OffsetOf(e, SelStart(e)));
  const int available = FormatWidth(e);
  std::size_t count = 0;
  for (char32_t c : insert) {
    const int w = Advance(e, c, password, measurer);
    if (width + w >= available) break;
    width += w;
    ++count;
  }
  return count;
}

// ---- Caret and scrolling -----------------------------------------------------------------

void PlaceCaret(Edit& e) {
  if (!e.focused) return;
  POINT p = CaretPoint(e);
  SetCaretPos(p.x, p.y);
}

void CreateOwnCaret(Edit& e) {
  CreateCaret(e.hwnd, nullptr, 1, e.lineHeight);
  PlaceCaret(e);
  ShowCaret(e.hwnd);
}

// Keeps the caret inside the formatting rectangle. Keyboard and programmatic moves jump
// a quarter of the width past the edge, as the classic control does, so typing does not
// scroll on every character; a mouse drag scrolls only as far as the pointer went.
void ScrollCaretIntoView(Edit& e, ScrollMode mode) {
  int scroll = e.scrollX;
  if (!HasStyle(e, ES_AUTOHSCROLL)) {
    scroll = 0;
  } else {
    const int width = FormatWidth(e);
    const int cx = OffsetOf(e, e.caret);
    if (TextWidth(e) < width) {
      scroll = 0;
    } else if (cx - scroll >= width) {
      scroll = mode == ScrollMode::Jump ? cx - width * 3 / 4 : cx - std::max(0, width - 1);
    } else if (cx < scroll) {
      scroll = mode == ScrollMode::Jump ? std::max(0, cx - width / 4) : cx;
    }
    scroll = std::max(0, scroll);
  }
  if (scroll != e.scrollX) {
    e.scrollX = scroll;
    Invalidate(e);
  }
  PlaceCaret(e);
}

// ---- Drawing -----------------------------------------------------------------------------

// Asks the parent for the colours: it sets the DC's text and background colours and
// returns the background brush. Read-only and disabled edits ask as statics do.
HBRUSH ControlColors(const Edit& e, HDC dc) {
  const bool asStatic = HasStyle(e, ES_READONLY) || !IsWindowEnabled(e.hwnd);
  const int background = asStatic ? COLOR_3DFACE : COLOR_WINDOW;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  HBRUSH brush = nullptr;
  if (HWND parent = e.parent)
    brush = reinterpret_cast<HBRUSH>(SendMessage(parent, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                 reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(e.hwnd)));
  return brush ? brush : GetSysColorBrush(background);
}

void Draw(Edit& e, HDC dc) {
  RECT client{};
  GetClientRect(e.hwnd, &client);
  HBRUSH brush = ControlColors(e, dc);
  FillRect(dc, &client, brush);
  if (e.border) FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  if (!IsWindowEnabled(e.hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));

  const int saved = SaveDC(dc);
  SelectObject(dc, FontOf(e));
  const RECT f = FormatRect(e);
  IntersectClipRect(dc, f.left, f.top, f.right, f.bottom);
  const int originX = f.left - e.scrollX;
  // Only the characters that meet the formatting rectangle are drawn.
  const int first = CharUnder(e, e.scrollX);
  const int last = std::min(Length(e), CharUnder(e, e.scrollX + (f.right - f.left)) + 1);
  int s = std::clamp(SelStart(e), first, last), t = std::clamp(SelEnd(e), first, last);
  if (!SelectionShown(e)) s = t = last;
  DrawRun(e, dc, first, s, originX, f.top);
  DrawRun(e, dc, t, last, originX, f.top);
  if (s < t) {
    RECT band{originX + OffsetOf(e, s), f.top, originX + OffsetOf(e, t), f.top + e.lineHeight};
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkMode(dc, TRANSPARENT);
    DrawRun(e, dc, s, t, originX, f.top);
  }
  RestoreDC(dc, saved);
}

}  // namespace platform::user::edit
