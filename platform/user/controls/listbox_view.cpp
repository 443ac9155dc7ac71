// The list box's view: row geometry, the scroll position and bar, and drawing. Owner-draw
// rows are drawn by the owner through WM_DRAWITEM; rows with strings are drawn here.
#include <algorithm>
#include <cstring>

#include "platform/user/controls/listbox_state.h"
#include "platform/user/window.h"

namespace platform::user::listbox {

namespace {

bool Drawable(const ListBox& lb) { return lb.redraw && lb.alive() && IsWindowVisible(lb.hwnd); }

// A row to draw: one that exists, or -1 for the focus of an empty owner-draw box.
bool RowToDraw(const ListBox& lb, int index) {
  return index < lb.count() && (index >= 0 || (lb.ownerDraw() && lb.count() == 0));
}

// Selects the box's font and asks the owner for the background brush (WM_CTLCOLORLISTBOX,
// which also sets the context's colours); returns the brush.
HBRUSH PrepareDC(const ListBox& lb, HDC hdc) {
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      SendMessage(lb.owner, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(lb.hwnd)));
  return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

UINT RowState(const ListBox& lb, int index) {
  UINT state = 0;
  if (index >= 0 && index == lb.selected) state |= ODS_SELECTED;
  if (lb.focused && index == lb.caret) state |= ODS_FOCUS;
  if (!IsWindowEnabled(lb.hwnd)) state |= ODS_DISABLED;
  return state;
}

void DrawStringRow(const ListBox& lb, HDC hdc, int index, const RECT& r, HBRUSH background) {
  UINT state = RowState(lb, index);
  bool selected = (state & ODS_SELECTED) != 0;
  COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetTextColor(hdc);
  COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor(hdc);
  if (state & ODS_DISABLED) text = GetSysColor(COLOR_GRAYTEXT);
  FillRect(hdc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : background);
  COLORREF oldText = SetTextColor(hdc, text);
  COLORREF oldBack = SetBkColor(hdc, back);
  RECT textRect = r;
  textRect.left += 2;
  const std::string& s = lb.rows[static_cast<std::size_t>(index)].text;
  DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetTextColor(hdc, oldText);
  SetBkColor(hdc, oldBack);
  if (state & ODS_FOCUS) DrawFocusRect(hdc, &r);
}

// One row into a prepared context: owner-draw rows through the owner, others here. Index
// -1 is the focus request of an empty owner-draw box.
void DrawRowInto(ListBox& lb, HDC hdc, int index, UINT action, HBRUSH background) {
  RECT r = ItemRect(lb, index < 0 ? lb.top : index);
  if (lb.ownerDraw()) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = lb.id;
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = index < 0 ? (lb.focused ? ODS_FOCUS : 0) : RowState(lb, index);
    dis.hwndItem = lb.hwnd;
    dis.hDC = hdc;
    dis.rcItem = r;
    dis.itemData = index < 0 ? 0 : lb.rows[static_cast<std::size_t>(index)].data;
    SendMessage(lb.owner, WM_DRAWITEM, lb.id, reinterpret_cast<LPARAM>(&dis));
  } else if (index >= 0) {
    DrawStringRow(lb, hdc, index, r, background);
  }
}

int RowsThatFit(const RECT& client, int itemHeight) {
  return std::max(1, static_cast<int>(client.bottom - client.top) / itemHeight);
}

// Invalidates the client area from `y` down (with its erase). A run of row changes
// invalidates the same band, or a smaller one, row after row: while nothing has validated
// any window since the run's last InvalidateRect, nor given one a child, the band is
// invalid still and the call would add nothing. A box with children it does not clip
// invalidates them too, so it always calls.
bool KnownInvalidBelow(const ListBox& lb, LONG y) {
  return lb.run.invalidKnown && y >= lb.run.invalidFrom && lb.run.epoch == PaintEpoch();
}

[[gnu::noinline]] void InvalidateBelow(ListBox& lb, LONG y) {
  const RECT c = ClientRect(lb);
  if (y >= c.bottom) return;
  const RECT area{0, std::max(y, c.top), c.right, c.bottom};
  InvalidateRect(lb.hwnd, &area, TRUE);
  if (!lb.run.active) return;
  const Window* w = W(lb.hwnd);
  lb.run.invalidKnown = w && (w->children.empty() || (w->style & WS_CLIPCHILDREN));
  lb.run.invalidFrom = area.top;
  lb.run.epoch = PaintEpoch();
}

}  // namespace

void BeginRowChange(ListBox& lb) {
  if (lb.run.active) return;
  lb.run.client = RECT{0, 0, 0, 0};
  GetClientRect(lb.hwnd, &lb.run.client);
  lb.run.style = static_cast<DWORD>(GetWindowLong(lb.hwnd, GWL_STYLE));
  lb.run.pageSize = RowsThatFit(lb.run.client, lb.itemHeight);
  lb.run.invalidKnown = false;
  lb.run.active = true;
}

void EndRun(ListBox& lb) {
  lb.run.active = false;
  lb.run.invalidKnown = false;
}

RECT ClientRect(const ListBox& lb) {
  if (lb.run.active) return lb.run.client;
  RECT r{0, 0, 0, 0};
  GetClientRect(lb.hwnd, &r);
  return r;
}

int PageSize(const ListBox& lb) {
  if (lb.run.active) return lb.run.pageSize;
  return RowsThatFit(ClientRect(lb), lb.itemHeight);
}

int MaxTop(const ListBox& lb) { return std::max(0, lb.count() - PageSize(lb)); }

RECT ItemRect(const ListBox& lb, int index) {
  RECT c = ClientRect(lb);
  LONG top = static_cast<LONG>(index - lb.top) * lb.itemHeight;
  return RECT{0, top, c.right, top + lb.itemHeight};
}

int FontHeight(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return kSystemFontCellHeight;
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRIC tm{};
  int height = GetTextMetrics(dc, &tm) && tm.tmHeight > 0 ? tm.tmHeight : kSystemFontCellHeight;
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return std::min(height, 255);
}

void UpdateScroll(ListBox& lb) {
  if (!(lb.style & WS_VSCROLL) || !lb.redraw || !lb.alive()) return;
  RECT before = ClientRect(lb);
  LONG widthBefore = before.right;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (GetWindowLong(lb.hwnd, GWL_STYLE) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = std::max(lb.count() - 1, 0);
  si.nPage = static_cast<UINT>(std::max(1, static_cast<int>(before.bottom - before.top) / lb.itemHeight));
  si.nPos = lb.top;
  SetScrollInfo(lb.hwnd, SB_VERT, &si, TRUE);
  // A bar that came or went changed the client width.
  EndRun(lb);
  // The bar came or went: the rows span the client width, so all of them change.
  if (lb.alive() && ClientRect(lb).right != widthBefore) InvalidateAll(lb);
}

void TrimToWholeRows(ListBox& lb) {
  if (!lb.alive() || (GetWindowLong(lb.hwnd, GWL_STYLE) & LBS_NOINTEGRALHEIGHT)) return;
  RECT c = ClientRect(lb);
  int height = c.bottom - c.top;
  int remaining = height % lb.itemHeight;
  if (height <= lb.itemHeight || remaining == 0) return;
  RECT w{};
  GetWindowRect(lb.hwnd, &w);
  SetWindowPos(lb.hwnd, nullptr, 0, 0, w.right - w.left, (w.bottom - w.top) - remaining,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void InvalidateAll(ListBox& lb) {
  if (!lb.redraw || !lb.alive()) return;
  if (!lb.run.active)
    InvalidateRect(lb.hwnd, nullptr, TRUE);
  else if (!KnownInvalidBelow(lb, lb.run.client.top))
    InvalidateBelow(lb, lb.run.client.top);
}

void InvalidateFrom(ListBox& lb, int index) {
  const LONG y = static_cast<LONG>(index - lb.top) * lb.itemHeight;
  if (KnownInvalidBelow(lb, y) || !lb.redraw || !lb.alive()) return;
  if (lb.run.active && y >= lb.run.client.bottom) return;
  InvalidateBelow(lb, y);
}

bool SetTop(ListBox& lb, int top) {
  top = std::clamp(top, 0, MaxTop(lb));
  if (top == lb.top) return false;
  lb.top = top;
  UpdateScroll(lb);
  InvalidateAll(lb);
  return true;
}

void MakeVisible(ListBox& lb, int index) {
  if (index < 0 || index >= lb.count()) return;
  if (index < lb.top)
    SetTop(lb, index);
  else if (index >= lb.top + PageSize(lb))
    SetTop(lb, index - PageSize(lb) + 1);
}

void DrawRow(ListBox& lb, int index, UINT action) {
  if (!Drawable(lb) || !RowToDraw(lb, index)) return;
  RECT c = ClientRect(lb);
  RECT r = ItemRect(lb, index < 0 ? lb.top : index);
  if (r.bottom <= c.top || r.top >= c.bottom) return;
  HDC hdc = GetDC(lb.hwnd);
  if (!hdc) return;
  HGDIOBJ oldFont = lb.font ? SelectObject(hdc, lb.font) : nullptr;
  HBRUSH background = PrepareDC(lb, hdc);
  // The owner ran: the box or the row may be gone.
  if (lb.alive() && RowToDraw(lb, index)) DrawRowInto(lb, hdc, index, action, background);
  if (oldFont) SelectObject(hdc, oldFont);
  ReleaseDC(lb.hwnd, hdc);
}

void Paint(ListBox& lb) {
  PAINTSTRUCT ps{};
  HDC hdc = BeginPaint(lb.hwnd, &ps);
  if (!hdc) return;
  if (lb.redraw) {
    HGDIOBJ oldFont = lb.font ? SelectObject(hdc, lb.font) : nullptr;
    HBRUSH background = PrepareDC(lb, hdc);
    if (!lb.alive()) {
      EndPaint(lb.hwnd, &ps);
      return;
    }
    RECT c = ClientRect(lb);
    // Below the last row: the background, as the erase left it or fresh when not erased.
    // Filled before the rows, since an owner may draw there with every row.
    RECT rest{c.left, std::max(ItemRect(lb, lb.count()).top, c.top), c.right, c.bottom};
    if (rest.top < rest.bottom) FillRect(hdc, &rest, background);
    for (int i = lb.top; i < lb.count() && lb.alive(); ++i) {
      RECT r = ItemRect(lb, i);
      if (r.top >= c.bottom) break;
      if (r.bottom <= ps.rcPaint.top || r.top >= ps.rcPaint.bottom) continue;
      DrawRowInto(lb, hdc, i, ODA_DRAWENTIRE, background);
    }
    if (oldFont) SelectObject(hdc, oldFont);
  }
  EndPaint(lb.hwnd, &ps);
}

void EraseBackground(ListBox& lb, HDC hdc) {
  HBRUSH background = PrepareDC(lb, hdc);
  RECT c = ClientRect(lb);
  FillRect(hdc, &c, background);
}

// Every drawing asks the owner, who may change the rows: after each, the move goes on only
// while the box and the row are still there.
void MoveCaret(ListBox& lb, int index, bool select) {
  auto gone = [&] { return !lb.alive() || index >= lb.count(); };
  if (index < 0 || index >= lb.count()) return;
  int oldCaret = lb.caret;
  int oldSelected = lb.selected;
  lb.caret = index;
  MakeVisible(lb, index);
  if (gone()) return;
  // The old caret row loses its focus rectangle while it still shows the old selection.
  bool caretMoved = oldCaret != index;
  if (lb.focused && caretMoved) DrawRow(lb, oldCaret, ODA_FOCUS);
  if (gone()) return;
  if (select) lb.selected = index;
  if (lb.selected != oldSelected) {
    if (oldSelected >= 0) DrawRow(lb, oldSelected, ODA_SELECT);
    if (gone()) return;
    DrawRow(lb, lb.selected, ODA_SELECT);
  }
  if (lb.focused && caretMoved && !gone()) DrawRow(lb, lb.caret, ODA_FOCUS);
  if (gone()) return;
  // Assistive technology hears of the new selection and of the row that has the focus.
  const HWND hwnd = lb.hwnd;
  if (lb.selected != oldSelected && lb.selected >= 0)
    NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd, OBJID_CLIENT, lb.selected + 1);
  if (lb.focused && caretMoved && !gone()) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, index + 1);
}

void SetSelection(ListBox& lb, int index) {
  if (index >= 0) {
    MoveCaret(lb, index, true);
    return;
  }
  int old = lb.selected;
  lb.selected = -1;
  if (old >= 0) DrawRow(lb, old, ODA_SELECT);
}

}  // namespace platform::user::listbox
