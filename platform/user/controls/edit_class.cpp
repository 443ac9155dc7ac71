// The EDIT class: a single-line edit control. Text is held as code points (edit_text.h),
// so caret and selection count characters; the window text going in and out is UTF-8.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/base/invariant.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/edit_api.h"
#include "platform/user/controls/edit_state.h"
#include "platform/user/controls/edit_text.h"

namespace platform::user {

namespace edit {
namespace {

void Notify(const Edit& e, WORD code) {
  if (!e.created) return;
  HWND parent = GetParent(e.hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(e.hwnd), code), reinterpret_cast<LPARAM>(e.hwnd));
}

enum class Change { Typing, Other };

// ---- Text changes ------------------------------------------------------------------------

void SetSelection(Edit& e, int anchor, int caret) {
  const int n = Length(e);
  anchor = std::clamp(anchor, 0, n);
  caret = std::clamp(caret, 0, n);
  e.typingRun = false;
  if (anchor == e.anchor && caret == e.caret) return;
  const bool visibleChange = SelectionShown(e) && (anchor != caret || e.anchor != e.caret);
  e.anchor = anchor;
  e.caret = caret;
  if (visibleChange) Invalidate(e);
}

void TextChanged(Edit& e) {
  PLATFORM_ASSERT(e.anchor >= 0 && e.caret >= 0 && e.anchor <= Length(e) && e.caret <= Length(e),
                  "the selection lies within the text");
  e.utf8 = edit_text::Encode(e.text);
  e.xsValid = false;
  Invalidate(e);
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, e.hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void ApplyCase(const Edit& e, std::u32string& text) {
  if (HasStyle(e, ES_UPPERCASE))
    for (char32_t& c : text) c = unicode::ToUpper(c);
  else if (HasStyle(e, ES_LOWERCASE))
    for (char32_t& c : text) c = unicode::FoldCase(c);
}

// Replaces the selection with `insert`: the case styles, the limit and (without
// ES_AUTOHSCROLL) the width cut it to what fits, and EN_MAXTEXT says so. Returns whether
// the text changed. Notifications go out last, once the state is whole, since the parent
// may do anything in response.
bool ReplaceSelection(Edit& e, std::u32string insert, Change kind, bool canUndo = true) {
  ApplyCase(e, insert);
  const int s = SelStart(e), t = SelEnd(e);
  bool truncated = false;
  bool tooWide = false;
  const long long room = std::max(0LL, static_cast<long long>(e.limit) - (Length(e) - (t - s)));
  if (static_cast<long long>(insert.size()) > room) {
    insert.resize(static_cast<std::size_t>(room));
    truncated = true;
  }
  if (!HasStyle(e, ES_AUTOHSCROLL)) {
    std::size_t fit = CharsThatFit(e, insert);
    if (fit < insert.size()) {
      insert.resize(fit);
      truncated = tooWide = true;
    }
  }
  const bool changes = !insert.empty() || s != t;
  if (changes) {
    if (!(kind == Change::Typing && e.typingRun && s == t)) e.undo = UndoState{e.text, e.anchor, e.caret};
    e.canUndo = canUndo;
    e.text.replace(static_cast<std::size_t>(s), static_cast<std::size_t>(t - s), insert);
    e.anchor = e.caret = s + static_cast<int>(insert.size());
    e.typingRun = kind == Change::Typing;
    e.modified = true;
    TextChanged(e);
    ScrollCaretIntoView(e);
  }
  if (tooWide) MessageBeep(kBeep);
  if (truncated) Notify(e, EN_MAXTEXT);
  if (changes) {
    Notify(e, EN_UPDATE);
    Notify(e, EN_CHANGE);
  }
  return changes;
}

void DeleteRange(Edit& e, int from, int to) {
  SetSelection(e, from, to);
  ReplaceSelection(e, {}, Change::Other);
}

bool Undo(Edit& e) {
  if (!e.canUndo) return false;
  UndoState now{e.text, e.anchor, e.caret};
  e.text = std::move(e.undo.text);
  e.anchor = std::clamp(e.undo.anchor, 0, Length(e));
  e.caret = std::clamp(e.undo.caret, 0, Length(e));
  e.undo = std::move(now);  // undoing again redoes
  e.typingRun = false;
  e.modified = true;
  TextChanged(e);
  ScrollCaretIntoView(e);
  Notify(e, EN_UPDATE);
  Notify(e, EN_CHANGE);
  return true;
}

void SetText(Edit& e, LPCTSTR text) {
  e.text = edit_text::Decode(text ? std::string_view(text) : std::string_view());
  ApplyCase(e, e.text);
  e.anchor = e.caret = 0;
  e.scrollX = 0;
  e.canUndo = false;
  e.typingRun = false;
  e.modified = false;
  TextChanged(e);
  PlaceCaret(e);
}

// ---- Clipboard ---------------------------------------------------------------------------

void Copy(Edit& e) {
  if (SelStart(e) == SelEnd(e) || HasStyle(e, ES_PASSWORD)) return;
  const std::string text = edit_text::Encode(std::u32string_view(e.text).substr(SelStart(e), SelEnd(e) - SelStart(e)));
  if (!OpenClipboard(e.hwnd)) return;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (char* p = mem ? static_cast<char*>(GlobalLock(mem)) : nullptr) {
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
  } else if (mem) {
    GlobalFree(mem);
  }
  CloseClipboard();
}

void Clear(Edit& e) {
  if (HasStyle(e, ES_READONLY) || SelStart(e) == SelEnd(e)) return;
  ReplaceSelection(e, {}, Change::Other);
}

void Cut(Edit& e) {
  if (HasStyle(e, ES_READONLY) || HasStyle(e, ES_PASSWORD)) return;
  Copy(e);
  Clear(e);
}

void Paste(Edit& e) {
  if (HasStyle(e, ES_READONLY) || !IsClipboardFormatAvailable(CF_TEXT)) return;
  if (!OpenClipboard(e.hwnd)) return;
  std::string text;
  if (const char* data = static_cast<const char*>(GetClipboardData(CF_TEXT))) text = data;
  CloseClipboard();
  // A single line takes the clipboard's first line only.
  text = text.substr(0, text.find_first_of("\r\n"));
  ReplaceSelection(e, edit_text::Decode(text), Change::Other);
}

// ---- Context menu ------------------------------------------------------------------------

// The classic context menu; each entry's id is the message that does its work.
void ContextMenu(Edit& e, POINT screen) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool selection = SelStart(e) != SelEnd(e);
  const bool readOnly = HasStyle(e, ES_READONLY), password = HasStyle(e, ES_PASSWORD);
  const bool all = SelStart(e) == 0 && SelEnd(e) == Length(e);
  auto entry = [&](bool enabled, UINT id, LPCTSTR text) {
    AppendMenu(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
  };
  entry(e.canUndo && !readOnly, WM_UNDO, "&Undo");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  entry(selection && !readOnly && !password, WM_CUT, "Cu&t");
  entry(selection && !password, WM_COPY, "&Copy");
  entry(!readOnly && IsClipboardFormatAvailable(CF_TEXT), WM_PASTE, "&Paste");
  entry(selection && !readOnly, WM_CLEAR, "&Delete");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  entry(!all, EM_SETSEL, "Select &All");
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.x,
                     screen.y, 0, e.hwnd, nullptr));
  DestroyMenu(menu);
  if (!e.alive()) return;
  switch (command) {
    case WM_UNDO:
      Undo(e);
      break;
    case WM_CUT:
      Cut(e);
      break;
    case WM_COPY:
      Copy(e);
      break;
    case WM_PASTE:
      Paste(e);
      break;
    case WM_CLEAR:
      Clear(e);
      break;
    case EM_SETSEL:
      SetSelection(e, 0, Length(e));
      ScrollCaretIntoView(e);
      break;
    default:
      break;
  }
}

// ---- Control messages --------------------------------------------------------------------

LRESULT OnGetSel(Edit& e, DWORD* start, DWORD* end) {
  const int s = SelStart(e), t = SelEnd(e);
  if (start) *start = static_cast<DWORD>(s);
  if (end) *end = static_cast<DWORD>(t);
  // Positions past 16 bits do not fit the packed result.
  if (s > 0xFFFF || t > 0xFFFF) return -1;
  return MAKELRESULT(s, t);
}

LRESULT OnSetSel(Edit& e, int start, int end) {
  const int n = Length(e);
  if (start == -1) {
    start = end = e.caret;
  } else {
    // The platform reads both as unsigned: any other negative value means the end.
    start = start < 0 ? n : std::min(start, n);
    end = end < 0 ? n : std::min(end, n);
  }
  SetSelection(e, start, end);
  PlaceCaret(e);
  return 0;
}

LRESULT OnGetRect(Edit& e, RECT* rect) {
  if (rect) *rect = FormatRect(e);
  return 0;
}

LRESULT OnScrollCaret(Edit& e) {
  ScrollCaretIntoView(e);
  return TRUE;
}

LRESULT OnLineIndex(int line) { return (line == -1 || line == 0) ? 0 : -1; }

LRESULT OnLineLength(Edit& e, int index) {
  if (index == -1) return Length(e) - (SelEnd(e) - SelStart(e));
  return Length(e);
}

LRESULT OnReplaceSel(Edit& e, BOOL canUndo, LPCTSTR text) {
  if (!text) return 0;
  ReplaceSelection(e, edit_text::Decode(text), Change::Other, canUndo);
  if (!canUndo) e.canUndo = false;
  return 0;
}

// The buffer's first WORD holds its size; the line is copied without a terminator.
LRESULT OnGetLine(Edit& e, LPTSTR buffer) {
  if (!buffer) return 0;
  WORD size;
  std::memcpy(&size, buffer, sizeof size);
  std::size_t count = std::min<std::size_t>(size, e.utf8.size());
  while (count > 0 && count < e.utf8.size() && unicode::IsContinuation(static_cast<unsigned char>(e.utf8[count])))
    --count;
  std::memcpy(buffer, e.utf8.data(), count);
  return static_cast<LRESULT>(count);
}

LRESULT OnLimitText(Edit& e, WPARAM max) {
  e.limit = (max == 0 || max > static_cast<WPARAM>(kMaximumLimit)) ? kMaximumLimit : static_cast<int>(max);
  return 0;
}

LRESULT OnSetReadOnly(Edit& e, BOOL readOnly) {
  DWORD style = Style(e);
  style = readOnly ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
  SetWindowLong(e.hwnd, GWL_STYLE, static_cast<LONG>(style));
  Invalidate(e);
  return TRUE;
}

LRESULT OnSetMargins(Edit& e, UINT flags, int left, int right) {
  if (flags == EC_USEFONTINFO) {
    e.leftMargin = e.rightMargin = e.aveCharWidth / 2;
  } else {
    if (flags & EC_LEFTMARGIN) e.leftMargin = std::max(0, left);
    if (flags & EC_RIGHTMARGIN) e.rightMargin = std::max(0, right);
  }
  ScrollCaretIntoView(e);
  Invalidate(e);
  return 0;
}

// The character index past the end is answered too: it is where the caret goes there.
LRESULT OnPosFromChar(Edit& e, WPARAM index) {
  if (index > static_cast<WPARAM>(Length(e))) return -1;
  RECT f = FormatRect(e);
  const int x = f.left + OffsetOf(e, static_cast<int>(index)) - e.scrollX;
  return MAKELRESULT(static_cast<short>(x), static_cast<short>(f.top));
}

LRESULT OnCharFromPos(Edit& e, LPARAM point) { return MAKELRESULT(BoundaryAtClientX(e, GET_X_LPARAM(point)), 0); }

// ---- Window messages: lifecycle ----------------------------------------------------------

// An edit that already has its state (a second WM_NCCREATE) keeps it, text and all.
LRESULT OnNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (HeldState<Edit>(hwnd)) return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
  auto e = std::make_shared<Edit>();
  e->hwnd = hwnd;
  if (!AttachControlState(hwnd, e)) return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
  LRESULT result = DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
  if (!result) return FALSE;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  SetText(*e, (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) ? cs->lpszName : "");
  return result;
}

LRESULT OnCreate(Edit& e) {
  MeasureFont(e);
  e.created = true;
  return 0;
}

LRESULT OnNcDestroy(HWND hwnd, Edit& e, WPARAM wParam, LPARAM lParam) {
  if (e.tracking && GetCapture() == hwnd) ReleaseCapture();
  e.created = false;
  return DefWindowProc(hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT OnSetTextMessage(Edit& e, LPCTSTR text) {
  SetText(e, text);
  // A single-line edit reports WM_SETTEXT as a change, as if typed.
  Notify(e, EN_UPDATE);
  Notify(e, EN_CHANGE);
  return TRUE;
}

LRESULT OnGetText(Edit& e, WPARAM size, LPTSTR buffer) {
  if (!buffer || size == 0) return 0;
  std::size_t count = std::min<std::size_t>(size - 1, e.utf8.size());
  // A character that does not fit whole is left out.
  while (count > 0 && count < e.utf8.size() && unicode::IsContinuation(static_cast<unsigned char>(e.utf8[count])))
    --count;
  std::memcpy(buffer, e.utf8.data(), count);
  buffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT OnSetFont(Edit& e, HFONT font, BOOL redraw) {
  e.font = font;
  MeasureFont(e);
  if (e.focused) {
    DestroyCaret();
    CreateOwnCaret(e);
  }
  ScrollCaretIntoView(e);
  if (redraw) Invalidate(e);
  return 0;
}

// A changed style may change the mask, the case or the scrolling: show the text anew.
LRESULT OnStyleChanged(Edit& e) {
  ScrollCaretIntoView(e);
  Invalidate(e);
  return 0;
}

LRESULT OnSize(Edit& e) {
  ScrollCaretIntoView(e);
  Invalidate(e);
  return 0;
}

// ---- Window messages: paint --------------------------------------------------------------

LRESULT OnPaint(Edit& e) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(e.hwnd, &ps);
  if (dc) {
    Draw(e, dc);
    EndPaint(e.hwnd, &ps);
  }
  return 0;
}

LRESULT OnEraseBkgnd(Edit& e, HDC dc) {
  if (!dc) return 0;
  if (e.focused) HideCaret(e.hwnd);
  RECT client{};
  GetClientRect(e.hwnd, &client);
  const int saved = SaveDC(dc);
  FillRect(dc, &client, ControlColors(e, dc));
  RestoreDC(dc, saved);
  if (e.focused) ShowCaret(e.hwnd);
  return 1;
}

// ---- Window messages: focus --------------------------------------------------------------

LRESULT OnSetFocus(Edit& e) {
  e.focused = true;
  CreateOwnCaret(e);
  if (SelStart(e) != SelEnd(e) && !HasStyle(e, ES_NOHIDESEL)) Invalidate(e);
  Notify(e, EN_SETFOCUS);
  return 0;
}

LRESULT OnKillFocus(Edit& e) {
  e.focused = false;
  if (e.tracking) {
    e.tracking = false;
    if (GetCapture() == e.hwnd) ReleaseCapture();
  }
  DestroyCaret();
  if (SelStart(e) != SelEnd(e) && !HasStyle(e, ES_NOHIDESEL)) Invalidate(e);
  Notify(e, EN_KILLFOCUS);
  return 0;
}

// ---- Window messages: keyboard -----------------------------------------------------------

bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

void MoveCaretTo(Edit& e, int to, bool extend) {
  SetSelection(e, extend ? e.anchor : to, to);
  ScrollCaretIntoView(e);
}

void Backspace(Edit& e) {
  if (HasStyle(e, ES_READONLY)) {
    MessageBeep(kBeep);
  } else if (SelStart(e) != SelEnd(e)) {
    ReplaceSelection(e, {}, Change::Other);
  } else if (e.caret > 0) {
    DeleteRange(e, e.caret - 1, e.caret);
  }
}

void DeleteForward(Edit& e) {
  if (HasStyle(e, ES_READONLY)) {
    MessageBeep(kBeep);
  } else if (SelStart(e) != SelEnd(e)) {
    ReplaceSelection(e, {}, Change::Other);
  } else if (e.caret < Length(e)) {
    DeleteRange(e, e.caret, e.caret + 1);
  }
}

LRESULT OnKeyDown(Edit& e, WPARAM vk) {
  const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
  const bool selection = SelStart(e) != SelEnd(e);
  switch (vk) {
    case VK_LEFT:
    case VK_UP:  // a single line takes Up as Left
      if (ctrl)
        MoveCaretTo(e, edit_text::PreviousWordStart(e.text, e.caret), shift);
      else if (selection && !shift)
        MoveCaretTo(e, SelStart(e), false);
      else
        MoveCaretTo(e, e.caret - 1, shift);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (ctrl)
        MoveCaretTo(e, edit_text::NextWordStart(e.text, e.caret), shift);
      else if (selection && !shift)
        MoveCaretTo(e, SelEnd(e), false);
      else
        MoveCaretTo(e, e.caret + 1, shift);
      break;
    case VK_HOME:
      MoveCaretTo(e, 0, shift);
      break;
    case VK_END:
      MoveCaretTo(e, Length(e), shift);
      break;
    case VK_DELETE:
      if (shift)
        Cut(e);
      else
        DeleteForward(e);
      break;
    case VK_INSERT:
      if (shift)
        Paste(e);
      else if (ctrl)
        Copy(e);
      break;
    case 'A':
      if (ctrl) {
        SetSelection(e, 0, Length(e));
        ScrollCaretIntoView(e);
      }
      break;
    case 'C':
      if (ctrl) Copy(e);
      break;
    case 'V':
      if (ctrl) Paste(e);
      break;
    case 'X':
      if (ctrl) Cut(e);
      break;
    case 'Z':
      if (ctrl && !HasStyle(e, ES_READONLY)) Undo(e);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT OnChar(Edit& e, WPARAM code) {
  const auto c = static_cast<char32_t>(code);
  if (c == '\b') {
    Backspace(e);
    return 0;
  }
  // Control characters (Ctrl+letters among them) and values that are no character.
  if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  if (HasStyle(e, ES_READONLY) || (HasStyle(e, ES_NUMBER) && (c < '0' || c > '9'))) {
    MessageBeep(kBeep);
    return 0;
  }
  ReplaceSelection(e, std::u32string(1, c), Change::Typing);
  return 0;
}

// ---- Window messages: mouse --------------------------------------------------------------

// Takes the focus on a click; false when it did not come (or the window went away).
bool TakeFocus(Edit& e) {
  if (GetFocus() != e.hwnd) SetFocus(e.hwnd);
  return e.alive() && GetFocus() == e.hwnd;
}

LRESULT OnLButtonDown(Edit& e, WPARAM keys, int x) {
  if (!TakeFocus(e)) return 0;
  const int at = BoundaryAtClientX(e, x);
  MoveCaretTo(e, at, (keys & MK_SHIFT) != 0);
  e.tracking = true;
  SetCapture(e.hwnd);
  return 0;
}

LRESULT OnLButtonDblClk(Edit& e, int x) {
  if (!TakeFocus(e)) return 0;
  auto [start, end] = edit_text::WordAt(e.text, CharAtClientX(e, x));
  SetSelection(e, start, end);
  ScrollCaretIntoView(e);
  return 0;
}

LRESULT OnMouseMove(Edit& e, int x) {
  if (!e.tracking || GetCapture() != e.hwnd) return 0;
  SetSelection(e, e.anchor, BoundaryAtClientX(e, x));
  ScrollCaretIntoView(e, ScrollMode::Minimal);
  return 0;
}

LRESULT OnLButtonUp(Edit& e) {
  if (!e.tracking) return 0;
  e.tracking = false;
  if (GetCapture() == e.hwnd) ReleaseCapture();
  return 0;
}

// The menu opens where the button is released, after the click took the focus.
LRESULT OnRButtonUp(Edit& e, int x, int y) {
  if (!TakeFocus(e)) return 0;
  POINT screen{x, y};
  ClientToScreen(e.hwnd, &screen);
  ContextMenu(e, screen);
  return 0;
}

LRESULT OnCaptureLost(Edit& e) {
  e.tracking = false;
  return 0;
}

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) return OnNcCreate(hwnd, wParam, lParam);
  // Held for the whole message: a notification may destroy the window under our feet.
  std::shared_ptr<Edit> state = HeldState<Edit>(hwnd);
  if (!state) return DefWindowProc(hwnd, msg, wParam, lParam);
  Edit& e = *state;
  switch (msg) {
    // Control messages.
    case EM_GETSEL:
      return OnGetSel(e, reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL:
      return OnSetSel(e, static_cast<int>(wParam), static_cast<int>(lParam));
    case EM_GETRECT:
      return OnGetRect(e, reinterpret_cast<RECT*>(lParam));
    case EM_SCROLLCARET:
      return OnScrollCaret(e);
    case EM_GETMODIFY:
      return e.modified;
    case EM_SETMODIFY:
      e.modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return 1;
    case EM_LINEINDEX:
      return OnLineIndex(static_cast<int>(wParam));
    case EM_LINELENGTH:
      return OnLineLength(e, static_cast<int>(wParam));
    case EM_REPLACESEL:
      return OnReplaceSel(e, static_cast<BOOL>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case EM_GETLINE:
      return OnGetLine(e, reinterpret_cast<LPTSTR>(lParam));
    case EM_LIMITTEXT:
      return OnLimitText(e, wParam);
    case EM_CANUNDO:
      return e.canUndo;
    case EM_UNDO:
    case WM_UNDO:
      return Undo(e);
    case EM_EMPTYUNDOBUFFER:
      e.canUndo = false;
      return 0;
    case EM_SETREADONLY:
      return OnSetReadOnly(e, static_cast<BOOL>(wParam));
    case EM_SETMARGINS:
      return OnSetMargins(e, static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
                          static_cast<short>(HIWORD(lParam)));
    case EM_GETMARGINS:
      return MAKELRESULT(e.leftMargin, e.rightMargin);
    case EM_GETLIMITTEXT:
      return e.limit;
    case EM_POSFROMCHAR:
      return OnPosFromChar(e, wParam);
    case EM_CHARFROMPOS:
      return OnCharFromPos(e, lParam);
    // Lifecycle.
    case WM_CREATE:
      return OnCreate(e);
    case WM_NCDESTROY:
      return OnNcDestroy(hwnd, e, wParam, lParam);
    case WM_SETTEXT:
      return OnSetTextMessage(e, reinterpret_cast<LPCTSTR>(lParam));
    case WM_GETTEXT:
      return OnGetText(e, wParam, reinterpret_cast<LPTSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(e.utf8.size());
    case WM_SETFONT:
      return OnSetFont(e, reinterpret_cast<HFONT>(wParam), static_cast<BOOL>(LOWORD(lParam)));
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(e.font);
    case WM_SIZE:
      return OnSize(e);
    case WM_STYLECHANGED:
      return OnStyleChanged(e);
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Paint.
    case WM_PAINT:
      return OnPaint(e);
    case WM_ERASEBKGND:
      return OnEraseBkgnd(e, reinterpret_cast<HDC>(wParam));
    case WM_ENABLE:
      Invalidate(e);
      return 0;
    // Focus.
    case WM_SETFOCUS:
      return OnSetFocus(e);
    case WM_KILLFOCUS:
      return OnKillFocus(e);
    // Keyboard and clipboard.
    case WM_KEYDOWN:
      return OnKeyDown(e, wParam);
    case WM_CHAR:
      return OnChar(e, wParam);
    case WM_CUT:
      Cut(e);
      return 0;
    case WM_COPY:
      Copy(e);
      return 0;
    case WM_PASTE:
      Paste(e);
      return 0;
    case WM_CLEAR:
      Clear(e);
      return 0;
    // Mouse.
    case WM_MOUSEMOVE:
      return OnMouseMove(e, GET_X_LPARAM(lParam));
    case WM_LBUTTONDOWN:
      return OnLButtonDown(e, wParam, GET_X_LPARAM(lParam));
    case WM_LBUTTONUP:
      return OnLButtonUp(e);
    case WM_LBUTTONDBLCLK:
      return OnLButtonDblClk(e, GET_X_LPARAM(lParam));
    case WM_RBUTTONUP:
      return OnRButtonUp(e, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      return OnCaptureLost(e);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace
}  // namespace edit

void RegisterEditClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = edit::EditWndProc;
  wc.lpszClassName = "EDIT";
  RegisterClass(&wc);
}

}  // namespace platform::user
