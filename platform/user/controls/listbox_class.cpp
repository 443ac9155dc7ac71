// The LISTBOX window class: the window procedure and the LB_ messages, with the platform's
// return values. Two kinds matter most: owner-draw fixed boxes without strings, whose item
// data is the caller's pointer, and plain boxes that keep strings and draw themselves.
#include <algorithm>
#include <cstring>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/listbox_state.h"
#include "platform/user/scrollbar.h"

namespace platform::user::listbox {

namespace {

// The bar learns of row changes lazily: a run of inserts or deletes (a category expanded or
// collapsed) hands it the range once, when something looks at the bar or before the next
// present. A bar that comes or goes is updated at once, since that changes the client width.
void FlushScroll(ListBox& lb) {
  if (!lb.scrollPending) return;
  lb.scrollPending = false;
  UpdateScroll(lb);
}

void SyncScroll(HWND hwnd) {
  if (StateRef<ListBox> lb = HeldState<ListBox>(hwnd)) FlushScroll(*lb);
}

[[gnu::noinline]] void UpdateOrRequestScroll(ListBox& lb) {
  if (!(lb.style & WS_VSCROLL) || !lb.redraw || !lb.alive()) return;
  DWORD style = lb.run.active ? lb.run.style : static_cast<DWORD>(GetWindowLong(lb.hwnd, GWL_STYLE));
  bool shown = (style & WS_VSCROLL) != 0;
  if ((style & LBS_DISABLENOSCROLL) || shown != (lb.count() > PageSize(lb))) {
    lb.scrollPending = false;
    UpdateScroll(lb);
    return;
  }
  if (!lb.scrollPending) {
    lb.scrollPending = true;
    scrollbar::RequestSync(lb.hwnd);
  }
}

// Within a run the bar already waits for the values: only its coming or going is news.
bool ScrollAlreadyWaits(const ListBox& lb) {
  return lb.scrollPending && lb.run.active && !(lb.run.style & LBS_DISABLENOSCROLL) &&
         ((lb.run.style & WS_VSCROLL) != 0) == (lb.count() > lb.run.pageSize);
}

void ScheduleScroll(ListBox& lb) {
  if (ScrollAlreadyWaits(lb)) return;
  UpdateOrRequestScroll(lb);
}

bool AsksAboutRows(UINT msg) {
  switch (msg) {
    case LB_GETCOUNT:
    case LB_GETITEMDATA:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETCURSEL:
    case LB_GETSEL:
    case LB_GETTOPINDEX:
    case LB_GETCARETINDEX:
    case LB_GETITEMHEIGHT:
    case LB_GETITEMRECT:
      return true;
    default:
      return false;
  }
}

bool ValidIndex(const ListBox& lb, WPARAM index) {
  return static_cast<INT_PTR>(index) >= 0 && static_cast<INT_PTR>(index) < lb.count();
}

ListBoxRows::Ref Row(ListBox& lb, WPARAM index) { return lb.rows[static_cast<std::size_t>(index)]; }

// The row leaves the box; the indexes that name rows follow. Most rows that go are below
// the selection, caret, anchor and top, and then nothing but the rows changes.
void RemoveRow(ListBox& lb, int index) {
  lb.rows.erase(static_cast<std::size_t>(index));
  if (lb.selected >= index) lb.selected = lb.selected == index ? -1 : lb.selected - 1;
  if (lb.caret >= index)
    lb.caret = std::clamp(lb.caret > index ? lb.caret - 1 : lb.caret, 0, std::max(lb.count() - 1, 0));
  if (lb.anchor >= index) lb.anchor = lb.anchor == index ? -1 : lb.anchor - 1;
  for (ListBox::BeingDeleted* d = lb.beingDeleted; d; d = d->outer) {
    if (d->index == index)
      d->index = -1;
    else if (d->index > index)
      --d->index;
  }
  if (lb.top > 0) lb.top = std::min(lb.top, MaxTop(lb));
}

// Deletes a row, telling the owner first (WM_DELETEITEM, for owner-draw rows and rows with
// item data) while the row is still in the box, as the platform does. The owner may insert
// and delete rows meanwhile: the row goes from wherever that left it, and a row the owner
// deletes while it is told of it goes without being told of twice.
void DeleteRow(ListBox& lb, int index) {
  const ULONG_PTR data = lb.rows.data(static_cast<std::size_t>(index));
  bool told = false;
  for (const ListBox::BeingDeleted* d = lb.beingDeleted; d && !told; d = d->outer) told = d->index == index;
  int at = index;
  if (!told && (lb.ownerDraw() || data != 0)) {
    ListBox::BeingDeleted self{index, lb.beingDeleted};
    lb.beingDeleted = &self;
    DELETEITEMSTRUCT dis{ODT_LISTBOX, lb.id, static_cast<UINT>(index), lb.hwnd, data};
    SendMessage(lb.owner, WM_DELETEITEM, lb.id, reinterpret_cast<LPARAM>(&dis));
    lb.beingDeleted = self.outer;
    if (!lb.alive() || self.index < 0) return;
    at = self.index;
  }
  RemoveRow(lb, at);
}

// Where LB_ADDSTRING puts a row in an LBS_SORT box: after the rows that do not sort after it.
int SortedPosition(ListBox& lb, LPARAM lParam) {
  int lo = 0, hi = lb.count();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    int cmp;
    if (lb.hasStrings()) {
      const char* s = lParam ? reinterpret_cast<const char*>(lParam) : "";
      std::string a(s), b = lb.rows[static_cast<std::size_t>(mid)].text;
      for (char& c : a) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
      for (char& c : b) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
      cmp = a.compare(b);
    } else {
      COMPAREITEMSTRUCT cis{ODT_LISTBOX,
                            lb.id,
                            lb.hwnd,
                            static_cast<UINT>(-1),
                            static_cast<ULONG_PTR>(lParam),
                            static_cast<UINT>(mid),
                            lb.rows[static_cast<std::size_t>(mid)].data,
                            0};
      cmp = static_cast<int>(SendMessage(lb.owner, WM_COMPAREITEM, lb.id, reinterpret_cast<LPARAM>(&cis)));
      if (!lb.alive()) return -1;
    }
    if (cmp < 0)
      hi = mid;
    else
      lo = mid + 1;
    // The owner ran while it compared: the rows may be fewer now.
    hi = std::min(hi, lb.count());
  }
  return std::min(lo, lb.count());
}

// Out of line, so that a row of item data alone pays nothing for the string.
[[gnu::noinline]] void InsertTextRow(ListBox& lb, std::size_t index, LPARAM lParam) {
  lb.rows.insert(index, ListBoxRow{0, lParam ? reinterpret_cast<const char*>(lParam) : ""});
}

// ---- LB_ messages, in numeric order ------------------------------------------------------

// Moves the selection, caret, anchor and the rows being deleted that lie at or after a row
// just inserted at `index`, then brings the bar and the repaint up to date.
[[gnu::noinline]] LRESULT FinishInsert(ListBox& lb, int index) {
  if (lb.selected >= index) ++lb.selected;
  if (lb.caret >= index && lb.count() > 1) ++lb.caret;
  lb.caret = std::min(lb.caret, lb.count() - 1);
  if (lb.anchor >= index) ++lb.anchor;
  for (ListBox::BeingDeleted* d = lb.beingDeleted; d; d = d->outer)
    if (d->index >= index) ++d->index;
  ScheduleScroll(lb);
  InvalidateFrom(lb, index);
  return index;
}

[[gnu::noinline]] LRESULT InsertTextRowAndFinish(ListBox& lb, int index, LPARAM lParam) {
  InsertTextRow(lb, static_cast<std::size_t>(index), lParam);
  return FinishInsert(lb, index);
}

// True when a row just inserted at `index` changes nothing else: no selection, caret,
// anchor or row being deleted at or after it (the caret then stays within the rows), the
// bar already waits for the run's values, and the row lies below the client area.
bool InsertChangesNothingElse(const ListBox& lb, int index) {
  return lb.selected < index && lb.caret < index && lb.anchor < index && !lb.beingDeleted && ScrollAlreadyWaits(lb) &&
         static_cast<LONG>(index - lb.top) * lb.itemHeight >= lb.run.client.bottom;
}

LRESULT OnInsertString(ListBox& lb, int index, LPARAM lParam) {
  const int before = lb.count();
  if (index == -1) index = before;
  if (index < 0 || index > before) return LB_ERR;
  if (lb.hasStrings()) return InsertTextRowAndFinish(lb, index, lParam);
  lb.rows.insert(static_cast<std::size_t>(index), static_cast<ULONG_PTR>(lParam));
  if (InsertChangesNothingElse(lb, index)) return index;
  return FinishInsert(lb, index);
}

LRESULT OnAddString(ListBox& lb, LPARAM lParam) {
  int index = (lb.style & LBS_SORT) ? SortedPosition(lb, lParam) : lb.count();
  if (index < 0) return LB_ERR;
  return OnInsertString(lb, index, lParam);
}

LRESULT OnDeleteString(ListBox& lb, WPARAM wParam) {
  if (!ValidIndex(lb, wParam)) return LB_ERR;
  int index = static_cast<int>(wParam);
  const int oldTop = lb.top;
  DeleteRow(lb, index);
  if (!lb.alive()) return LB_ERR;
  if (lb.top != oldTop) InvalidateAll(lb);
  ScheduleScroll(lb);
  InvalidateFrom(lb, index);
  return lb.count();
}

// Deletes every row, last to first, so that the selection, caret, anchor and top follow
// (a box sent WM_DESTROY lives on). Rows the owner adds meanwhile stay: the box deletes
// no more rows than it had.
void DeleteAllRows(ListBox& lb) {
  for (int n = lb.count(); n > 0 && lb.count() > 0 && lb.alive(); --n) DeleteRow(lb, lb.count() - 1);
  if (lb.rows.empty()) lb.rows.clear();  // gives back the buffer
  lb.storage = 0;
}

LRESULT OnResetContent(ListBox& lb) {
  DeleteAllRows(lb);
  UpdateScroll(lb);
  InvalidateAll(lb);
  return LB_OKAY;
}

LRESULT OnSetCurSel(ListBox& lb, WPARAM wParam) {
  INT_PTR index = static_cast<INT_PTR>(wParam);
  if (index == -1) {
    SetSelection(lb, -1);
    return LB_ERR;  // the platform clears the selection and still answers LB_ERR
  }
  if (!ValidIndex(lb, wParam)) return LB_ERR;
  SetSelection(lb, static_cast<int>(index));
  return index;
}

LRESULT OnGetText(ListBox& lb, WPARAM wParam, LPARAM lParam) {
  if (!ValidIndex(lb, wParam) || !lParam) return LB_ERR;
  ListBoxRows::Ref row = Row(lb, wParam);
  if (!lb.hasStrings()) {
    std::memcpy(reinterpret_cast<void*>(lParam), &row.data, sizeof(row.data));
    return sizeof(row.data);
  }
  std::memcpy(reinterpret_cast<char*>(lParam), row.text.c_str(), row.text.size() + 1);
  return static_cast<LRESULT>(row.text.size());
}

LRESULT OnGetTextLen(ListBox& lb, WPARAM wParam) {
  if (!ValidIndex(lb, wParam)) return LB_ERR;
  return lb.hasStrings() ? static_cast<LRESULT>(Row(lb, wParam).text.size()) : sizeof(ULONG_PTR);
}

LRESULT OnSelectString(ListBox& lb, WPARAM wParam, LPARAM lParam) {
  int found = FindString(lb, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const char*>(lParam),
                         static_cast<ULONG_PTR>(lParam), false);
  if (found < 0) return LB_ERR;
  SetSelection(lb, found);
  return found;
}

LRESULT OnFindString(ListBox& lb, WPARAM wParam, LPARAM lParam, bool exact) {
  int found = FindString(lb, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const char*>(lParam),
                         static_cast<ULONG_PTR>(lParam), exact);
  return found < 0 ? LB_ERR : found;
}

LRESULT OnSetTopIndex(ListBox& lb, WPARAM wParam) {
  INT_PTR index = static_cast<INT_PTR>(wParam);
  if (index < 0 || index >= std::max(lb.count(), 1)) return LB_ERR;
  SetTop(lb, static_cast<int>(index));
  return LB_OKAY;
}

// The rectangle is filled for any row; the answer says whether any of it is in view.
LRESULT OnGetItemRect(ListBox& lb, WPARAM wParam, LPARAM lParam) {
  if (!ValidIndex(lb, wParam) || !lParam) return LB_ERR;
  RECT r = ItemRect(lb, static_cast<int>(wParam));
  *reinterpret_cast<RECT*>(lParam) = r;
  RECT c = ClientRect(lb);
  return r.bottom > c.top && r.top < c.bottom ? 1 : 0;
}

LRESULT OnSetAnchorIndex(ListBox& lb, WPARAM wParam) {
  if (!ValidIndex(lb, wParam)) return LB_ERR;
  lb.anchor = static_cast<int>(wParam);
  return LB_OKAY;
}

// The room grows to the rows present plus those asked for, and never shrinks.
LRESULT OnInitStorage(ListBox& lb, WPARAM wParam) {
  if (wParam > 0x100000) return LB_ERRSPACE;  // room for more than a million rows is refused, as memory would
  int wanted = lb.count() + static_cast<int>(wParam);
  if (wanted > lb.storage) {
    lb.rows.reserve(static_cast<std::size_t>(wanted - lb.count()));
    lb.storage = wanted;
  }
  return std::max(lb.storage, lb.count());
}

LRESULT OnSetCaretIndex(ListBox& lb, WPARAM wParam) {
  if (!ValidIndex(lb, wParam)) return LB_ERR;
  MoveCaret(lb, static_cast<int>(wParam), false);
  return LB_OKAY;
}

LRESULT OnSetItemHeight(ListBox& lb, LPARAM lParam) {
  int height = LOWORD(lParam);
  if (height == 0 || height > 255) return LB_ERR;
  lb.itemHeight = height;
  lb.top = std::min(lb.top, MaxTop(lb));
  UpdateScroll(lb);
  InvalidateAll(lb);
  return LB_OKAY;
}

LRESULT OnItemFromPoint(ListBox& lb, LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT c = ClientRect(lb);
  if (lb.count() == 0) return MAKELRESULT(0, 1);
  WORD outside = PtInRect(&c, pt) ? 0 : 1;
  // Below the client area: the last row shown, even in part.
  int lastShown = std::min(lb.count() - 1, lb.top + std::max(0, static_cast<int>(c.bottom) - 1) / lb.itemHeight);
  int row = pt.y < 0 ? lb.top : pt.y >= c.bottom ? lastShown : lb.top + static_cast<int>(pt.y) / lb.itemHeight;
  if (row >= lb.count()) {
    row = lb.count() - 1;
    outside = 1;
  }
  return MAKELRESULT(row, outside);
}

// ---- Window messages ---------------------------------------------------------------------

void OnCreate(ListBox& lb, const CREATESTRUCT* cs) {
  lb.owner = cs->hwndParent;
  lb.id = (cs->style & WS_CHILD) ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs->hMenu)) : 0;
  if (lb.ownerDraw()) {
    // The owner decides the row height; it is offered the system font's cell.
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, lb.id, 0, static_cast<UINT>(ClientRect(lb).right), kSystemFontCellHeight, 0};
    SendMessage(lb.owner, WM_MEASUREITEM, lb.id, reinterpret_cast<LPARAM>(&mis));
    lb.itemHeight = std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
  } else {
    lb.itemHeight = FontHeight(nullptr);
  }
  if (!lb.alive()) return;
  if (lb.style & WS_VSCROLL) scrollbar::SetSyncHandler(lb.hwnd, SyncScroll);
  UpdateScroll(lb);
  // Whole rows only, once: later sizes are the caller's (a drop-down list is sized to its rows).
  TrimToWholeRows(lb);
}

void OnSetFont(ListBox& lb, HFONT font, BOOL redraw) {
  lb.font = font;
  // An owner-draw fixed box keeps the height its owner chose.
  if (!lb.ownerDraw()) lb.itemHeight = FontHeight(font);
  lb.top = std::min(lb.top, MaxTop(lb));
  UpdateScroll(lb);
  if (redraw) InvalidateAll(lb);
}

void OnSize(ListBox& lb) {
  lb.top = std::min(lb.top, MaxTop(lb));
  UpdateScroll(lb);
  InvalidateAll(lb);
}

void OnSetRedraw(ListBox& lb, bool on) {
  lb.redraw = on;
  if (!on) return;
  UpdateScroll(lb);
  InvalidateAll(lb);
}

// Every message but a row change. Such a message may look at the bar, so the bar gets the
// values first. Questions about the rows (an owner's GetCount while rows go) neither look at the bar
// nor change the box, so they leave a run as it is.
[[gnu::noinline]] LRESULT OnOtherMessage(ListBox& lb, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!AsksAboutRows(msg)) {
    EndRun(lb);
    if (lb.scrollPending) FlushScroll(lb);
  }

  switch (msg) {
    case LB_RESETCONTENT:
      return OnResetContent(lb);
    case LB_SETSEL:
      return LB_ERR;  // single selection: the platform refuses
    case LB_SETCURSEL:
      return OnSetCurSel(lb, wParam);
    case LB_GETSEL:
      return ValidIndex(lb, wParam) ? (static_cast<int>(wParam) == lb.selected ? 1 : 0) : LB_ERR;
    case LB_GETCURSEL:
      return lb.selected >= 0 ? lb.selected : LB_ERR;
    case LB_GETTEXT:
      return OnGetText(lb, wParam, lParam);
    case LB_GETTEXTLEN:
      return OnGetTextLen(lb, wParam);
    case LB_GETCOUNT:
      return lb.count();
    case LB_SELECTSTRING:
      return OnSelectString(lb, wParam, lParam);
    case LB_GETTOPINDEX:
      return lb.top;
    case LB_FINDSTRING:
      return OnFindString(lb, wParam, lParam, false);
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
      return LB_ERR;  // multiple selection only
    case LB_SETTOPINDEX:
      return OnSetTopIndex(lb, wParam);
    case LB_GETITEMRECT:
      return OnGetItemRect(lb, wParam, lParam);
    case LB_GETITEMDATA:
      return ValidIndex(lb, wParam) ? static_cast<LRESULT>(Row(lb, wParam).data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!ValidIndex(lb, wParam)) return LB_ERR;
      Row(lb, wParam).data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case LB_SETCARETINDEX:
      return OnSetCaretIndex(lb, wParam);
    case LB_GETCARETINDEX:
      return lb.caret;
    case LB_SETANCHORINDEX:
      return OnSetAnchorIndex(lb, wParam);
    case LB_GETANCHORINDEX:
      return lb.anchor;
    case LB_SETITEMHEIGHT:
      return OnSetItemHeight(lb, lParam);
    case LB_GETITEMHEIGHT:
      return lb.itemHeight;
    case LB_FINDSTRINGEXACT:
      return OnFindString(lb, wParam, lParam, true);
    case LB_INITSTORAGE:
      return OnInitStorage(lb, wParam);
    case LB_ITEMFROMPOINT:
      return OnItemFromPoint(lb, lParam);
    case LB_GETLISTBOXINFO:
      return PageSize(lb);

    // Lifecycle.
    case WM_CREATE:
      OnCreate(lb, reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_DESTROY:
      DeleteAllRows(lb);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      OnSize(lb);
      return 0;
    case WM_SETFONT:
      OnSetFont(lb, reinterpret_cast<HFONT>(wParam), LOWORD(lParam));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(lb.font);
    case WM_SETREDRAW:
      OnSetRedraw(lb, wParam != 0);
      return 0;
    case WM_ENABLE:
      InvalidateAll(lb);
      return 0;

    // Paint.
    case WM_ERASEBKGND:
      EraseBackground(lb, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
      Paint(lb);
      return 0;

    // Focus and keyboard.
    case WM_SETFOCUS:
      OnSetFocus(lb);
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(lb);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      OnKeyDown(lb, static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      OnChar(lb, static_cast<UINT>(wParam));
      return 0;

    // Mouse and scrolling.
    case WM_LBUTTONDOWN:
      OnLButtonDown(lb, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(lb);
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(lb);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(lb, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_CAPTURECHANGED:
      OnCaptureChanged(lb, reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnMouseWheel(lb, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_VSCROLL:
      OnVScroll(lb, LOWORD(wParam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // A box that already has its state (a second WM_NCCREATE) keeps it, rows and all.
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    if (cs && !HeldState<ListBox>(hwnd)) {
      auto lb = MakeState<ListBox>();
      lb->hwnd = hwnd;
      lb->style = static_cast<DWORD>(cs->style);
      lb->redraw = (cs->style & LBS_NOREDRAW) == 0;
      AttachControlState(hwnd, std::move(lb));
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  // Held for the whole message: whatever it sends out may destroy the box.
  StateRef<ListBox> keep = HeldState<ListBox>(hwnd);
  if (!keep) return DefWindowProc(hwnd, msg, wParam, lParam);
  ListBox& lb = *keep;
  // A row change starts or continues a run; anything else ends it.
  switch (msg) {
    case LB_ADDSTRING:
      BeginRowChange(lb);
      return OnAddString(lb, lParam);
    case LB_INSERTSTRING:
      BeginRowChange(lb);
      return OnInsertString(lb, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
    case LB_DELETESTRING:
      BeginRowChange(lb);
      return OnDeleteString(lb, wParam);
    default:
      return OnOtherMessage(lb, hwnd, msg, wParam, lParam);
  }
}

}  // namespace

}  // namespace platform::user::listbox

namespace platform::user {

void RegisterListBoxClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = listbox::ListBoxProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = "LISTBOX";
  RegisterClass(&wc);
}

}  // namespace platform::user

DWORD GetListBoxInfo(HWND hwnd) { return static_cast<DWORD>(SendMessage(hwnd, LB_GETLISTBOXINFO, 0, 0)); }
