// The LISTBOX control's state and the functions its files share: listbox_class.cpp (window
// procedure and the LB_ messages), listbox_view.cpp (geometry, scrolling, drawing) and
// listbox_input.cpp (focus, keys, mouse).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api.h"
#include "platform/user/control_state.h"
#include "platform/user/controls/listbox_rows.h"

namespace platform::user::listbox {

// Everything the owner is sent (WM_CTLCOLORLISTBOX, WM_DRAWITEM, WM_MEASUREITEM,
// WM_COMPAREITEM, WM_DELETEITEM, WM_COMMAND) may change the rows or destroy the box: after
// each, the box checks alive() and reads rows, selection and caret afresh.
struct ListBox : ControlState {
  static constexpr ControlKind kKind = ControlKind::ListBox;
  ListBox() : ControlState(kKind) {}

  HWND hwnd = nullptr;
  HWND owner = nullptr;        // the parent at creation: gets WM_DRAWITEM, WM_MEASUREITEM, WM_COMMAND
  UINT id = 0;                 // control id, for notifications and the owner-draw structures
  DWORD style = 0;             // style at creation; WS_VSCROLL there means the box manages a bar
  ListBoxRows rows;            // item data and strings
  int selected = -1;           // the selected row, -1 for none
  int caret = 0;               // the row with the focus rectangle
  int anchor = -1;             // the row the user last selected (LB_GETANCHORINDEX), -1 for none
  int storage = 0;             // rows LB_INITSTORAGE has made room for, present ones included
  int top = 0;                 // the first row shown
  int itemHeight = 16;         // height of every row
  HFONT font = nullptr;        // WM_SETFONT; null for the system font
  bool focused = false;        // between WM_SETFOCUS and WM_KILLFOCUS
  bool redraw = true;          // WM_SETREDRAW; off while LBS_NOREDRAW
  bool captured = false;       // the box took the capture on a button-down and awaits the up
  int wheelRemainder = 0;      // wheel delta not yet turned into rows
  bool scrollPending = false;  // the bar has not yet been given the latest row changes
  // A row whose owner is being told that it goes (WM_DELETEITEM), one for each deletion in
  // progress, on its stack, innermost first. Kept in step with the rows the owner inserts
  // and deletes meanwhile; -1 once the owner deleted it.
  struct BeingDeleted {
    int index;
    BeingDeleted* outer;
  };
  BeingDeleted* beingDeleted = nullptr;
  // A run of row changes (inserts and deletes with no other message to the box between
  // them) reads the box's size and style once: neither changes without a message to the
  // box (WM_NCCALCSIZE, WM_STYLECHANGING), and any other message ends the run.
  struct RowRun {
    bool active = false;
    RECT client{};
    DWORD style = 0;
    int pageSize = 1;  // from the client height and the row height, which hold still too
    // The run has made the client area invalid from `invalidFrom` down, across its width,
    // while the paint epoch read `epoch`: a band inside it is invalid already, with its
    // erase, and needs no InvalidateRect.
    bool invalidKnown = false;
    LONG invalidFrom = 0;
    std::uint64_t epoch = 0;
  } run;

  int count() const { return static_cast<int>(rows.size()); }
  bool ownerDraw() const { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
  bool hasStrings() const { return !ownerDraw() || (style & LBS_HASSTRINGS) != 0; }
  bool notify() const { return (GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY) != 0; }
};

// The system font's cell height, which an owner-draw box offers its owner as the row height.
constexpr int kSystemFontCellHeight = 16;

// ---- listbox_view.cpp ---------------------------------------------------------------------
void BeginRowChange(ListBox& lb);  // a row change starts or continues the run
void EndRun(ListBox& lb);          // any other message, or a change of the bar, ends it
RECT ClientRect(const ListBox& lb);
int PageSize(const ListBox& lb);  // rows that fit whole in the client area, at least 1
int MaxTop(const ListBox& lb);
RECT ItemRect(const ListBox& lb, int index);
int FontHeight(HFONT font);
void UpdateScroll(ListBox& lb);
void TrimToWholeRows(ListBox& lb);  // at creation, without LBS_NOINTEGRALHEIGHT
void InvalidateAll(ListBox& lb);
void InvalidateFrom(ListBox& lb, int index);  // the row and everything below it
bool SetTop(ListBox& lb, int top);            // clamps; true when the top changed
void MakeVisible(ListBox& lb, int index);
void DrawRow(ListBox& lb, int index, UINT action);  // now, through a window DC
void Paint(ListBox& lb);
void EraseBackground(ListBox& lb, HDC hdc);
// Moves the caret to `index` and, with `select`, the selection too, drawing the rows
// concerned (ODA_FOCUS for the caret rows while focused, ODA_SELECT for the selection).
void MoveCaret(ListBox& lb, int index, bool select);
void SetSelection(ListBox& lb, int index);  // -1 clears; the caret is left alone then

// ---- listbox_input.cpp --------------------------------------------------------------------
void Notify(ListBox& lb, int code);
// Selects `index` as a click, a drag or a key does: the caret, the selection and the anchor.
void SelectByUser(ListBox& lb, int index);
void OnSetFocus(ListBox& lb);
void OnKillFocus(ListBox& lb);
void OnKeyDown(ListBox& lb, UINT vk);
void OnChar(ListBox& lb, UINT ch);
void OnLButtonDown(ListBox& lb, POINT pt);
void OnLButtonUp(ListBox& lb);
void OnLButtonDblClk(ListBox& lb);
void OnMouseMove(ListBox& lb, POINT pt);
void OnCaptureChanged(ListBox& lb, HWND newCapture);
void OnMouseWheel(ListBox& lb, int delta);
void OnVScroll(ListBox& lb, int action);
// The first row from `start + 1` on, wrapping around, whose string begins with (or, with
// `exact`, equals) `text` regardless of case; -1 when none. Boxes without strings compare
// item data with `data` instead.
int FindString(const ListBox& lb, int start, const char* text, ULONG_PTR data, bool exact);

}  // namespace platform::user::listbox
