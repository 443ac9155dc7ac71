// The list box's input: focus, keys, characters, the mouse, the wheel and its scroll bar.
// A selection the user changes is announced to the owner with LBN_SELCHANGE (LBS_NOTIFY);
// a click announces it at button-up, after the capture is released.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/unicode.h"
#include "platform/user/controls/listbox_state.h"

namespace platform::user::listbox {

namespace {

constexpr int kWheelRowsPerNotch = 3;

// Whether the row's text begins with `prefix` (is it, when `exact`), in either case.
bool StartsWith(std::string_view s, std::string_view prefix, bool exact) {
  std::size_t i = 0, k = 0;
  while (k < prefix.size()) {
    if (i >= s.size()) return false;
    if (unicode::FoldCase(unicode::DecodeNext(s, i)) != unicode::FoldCase(unicode::DecodeNext(prefix, k))) return false;
  }
  return !exact || i == s.size();
}

// The row under a client point, clamped to the rows when `nearest`; -1 for none.
int RowAt(const ListBox& lb, POINT pt, bool nearest) {
  if (lb.count() == 0) return -1;
  RECT c = ClientRect(lb);
  if (!nearest) {
    if (pt.y < c.top || pt.y >= c.bottom) return -1;
    int row = lb.top + static_cast<int>(pt.y) / lb.itemHeight;
    return row < lb.count() ? row : -1;
  }
  int lastShown = std::min(lb.count() - 1, lb.top + PageSize(lb) - 1);
  if (pt.y < c.top) return lb.top;
  if (pt.y >= c.bottom) return lastShown;
  return std::min(lb.top + static_cast<int>(pt.y) / lb.itemHeight, lb.count() - 1);
}

}  // namespace

void Notify(ListBox& lb, int code) {
  if (!lb.alive()) return;
  SendMessage(lb.owner, WM_COMMAND, MAKEWPARAM(lb.id, code), reinterpret_cast<LPARAM>(lb.hwnd));
}

void SelectByUser(ListBox& lb, int index) {
  if (index < 0 || index >= lb.count()) return;
  MoveCaret(lb, index, true);
  lb.anchor = index;
}

void OnSetFocus(ListBox& lb) {
  lb.focused = true;
  DrawRow(lb, lb.count() == 0 ? -1 : lb.caret, ODA_FOCUS);
  if (lb.notify()) Notify(lb, LBN_SETFOCUS);
}

void OnKillFocus(ListBox& lb) {
  // A press still held ends here: the selection it made is announced and the button-up
  // that follows changes nothing.
  if (lb.captured) {
    lb.captured = false;
    if (GetCapture() == lb.hwnd) ReleaseCapture();
    if (lb.notify()) Notify(lb, LBN_SELCHANGE);
    if (!lb.alive()) return;
  }
  lb.focused = false;
  DrawRow(lb, lb.count() == 0 ? -1 : lb.caret, ODA_FOCUS);
  if (lb.notify()) Notify(lb, LBN_KILLFOCUS);
}

void OnKeyDown(ListBox& lb, UINT vk) {
  int count = lb.count();
  if (count == 0) return;
  int page = PageSize(lb);
  // With nothing selected the first key selects the caret row itself.
  int caret = std::clamp(lb.caret, 0, count - 1);
  bool none = lb.selected < 0;
  int target;
  switch (vk) {
    case VK_UP:
    case VK_LEFT:
      target = none ? caret : caret - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      target = none ? caret : caret + 1;
      break;
    case VK_PRIOR:
      // Page keys go to the edge of the page first, then a page further.
      target = caret > lb.top ? lb.top : caret - (page - 1);
      break;
    case VK_NEXT: {
      int bottom = lb.top + page - 1;
      target = caret < bottom ? bottom : caret + (page - 1);
      break;
    }
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    default:
      return;
  }
  SelectByUser(lb, std::clamp(target, 0, count - 1));
  if (lb.notify()) Notify(lb, LBN_SELCHANGE);
}

void OnChar(ListBox& lb, UINT ch) {
  if (!lb.hasStrings() || lb.count() == 0 || ch < 0x20) return;
  std::string prefix;
  unicode::AppendUtf8(prefix, ch);
  int found = FindString(lb, lb.caret, prefix.c_str(), 0, false);
  if (found < 0) return;
  SelectByUser(lb, found);
  if (lb.notify()) Notify(lb, LBN_SELCHANGE);
}

void OnLButtonDown(ListBox& lb, POINT pt) {
  // The focus first: a focused in-place edit commits before the selection moves, and may
  // change the rows while doing so, so everything below is read afresh.
  if (GetFocus() != lb.hwnd) SetFocus(lb.hwnd);
  if (!lb.alive()) return;
  RECT c = ClientRect(lb);
  bool inside = PtInRect(&c, pt) != 0;
  // Outside the client area (the box holds the capture) the nearest row is taken.
  int row = RowAt(lb, pt, !inside);
  if (row >= 0) SelectByUser(lb, row);
  if (!lb.alive()) return;
  lb.captured = true;
  SetCapture(lb.hwnd);
}

void OnLButtonUp(ListBox& lb) {
  if (!lb.captured) return;
  lb.captured = false;
  if (GetCapture() == lb.hwnd) ReleaseCapture();
  if (lb.notify()) Notify(lb, LBN_SELCHANGE);
}

void OnLButtonDblClk(ListBox& lb) {
  if (lb.notify()) Notify(lb, LBN_DBLCLK);
}

void OnMouseMove(ListBox& lb, POINT pt) {
  if (!lb.captured || lb.count() == 0) return;
  RECT c = ClientRect(lb);
  // Dragging past an edge scrolls one row per move.
  if (pt.y < c.top)
    SetTop(lb, lb.top - 1);
  else if (pt.y >= c.bottom)
    SetTop(lb, lb.top + 1);
  int row = RowAt(lb, pt, true);
  if (row >= 0 && row != lb.selected) SelectByUser(lb, row);
}

void OnCaptureChanged(ListBox& lb, HWND newCapture) {
  if (newCapture != lb.hwnd) lb.captured = false;
}

void OnMouseWheel(ListBox& lb, int delta) {
  lb.wheelRemainder += delta;
  int notches = lb.wheelRemainder / WHEEL_DELTA;
  if (notches == 0) return;
  lb.wheelRemainder -= notches * WHEEL_DELTA;
  int perNotch = std::min(kWheelRowsPerNotch, PageSize(lb));
  SetTop(lb, lb.top - notches * perNotch);
}

void OnVScroll(ListBox& lb, int action) {
  int page = PageSize(lb);
  switch (action) {
    case SB_LINEUP:
      SetTop(lb, lb.top - 1);
      break;
    case SB_LINEDOWN:
      SetTop(lb, lb.top + 1);
      break;
    case SB_PAGEUP:
      SetTop(lb, lb.top - page);
      break;
    case SB_PAGEDOWN:
      SetTop(lb, lb.top + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The full 32-bit position: wParam's high word cannot hold a large row count.
      SCROLLINFO si{};
      si.cbSize = sizeof(si);
      si.fMask = SIF_TRACKPOS;
      if (GetScrollInfo(lb.hwnd, SB_VERT, &si)) SetTop(lb, si.nTrackPos);
      break;
    }
    case SB_TOP:
      SetTop(lb, 0);
      break;
    case SB_BOTTOM:
      SetTop(lb, MaxTop(lb));
      break;
    default:
      break;
  }
}

int FindString(const ListBox& lb, int start, const char* text, ULONG_PTR data, bool exact) {
  int count = lb.count();
  if (count == 0) return -1;
  if (start < -1 || start >= count) start = -1;
  for (int n = 1; n <= count; ++n) {
    int i = (start + n) % count;
    ListBoxRows::ConstRef row = lb.rows[static_cast<std::size_t>(i)];
    if (lb.hasStrings() ? StartsWith(row.text, text ? text : "", exact) : row.data == data) return i;
  }
  return -1;
}

}  // namespace platform::user::listbox
