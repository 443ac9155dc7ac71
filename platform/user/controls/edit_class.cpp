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
#include "platform/user/controls/edit_state.h"
#include "platform/user/controls/edit_text.h"

namespace platform::user {

namespace edit {
namespace {

// Notifications go to the parent named at creation, the owner of a top-level edit too.
void Notify(const Edit& e, WORD code) {
  if (!e.created || !e.parent) return;
  const auto id = static_cast<WORD>(GetWindowLongPtr(e.hwnd, GWLP_ID));
  SendMessage(e.parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(e.hwnd));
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

// The selection is replaced by the clipboard's text, and deleted when it holds none.
void Paste(Edit& e) {
  if (HasStyle(e, ES_READONLY)) return;
  if (!OpenClipboard(e.hwnd)) return;
  std::string text;
  if (const char* data = static_cast<const char*>(GetClipboardData(CF_TEXT))) text = data;
  CloseClipboard();
  // A single line takes the clipboard's first line only.
  text = text.substr(0, text.find_first_of("\r\n"));
  ReplaceSelection(e, edit_text::Decode(text), Change::Other);
}

// ---- Context menu ------------------------------------------------------------------------

// The classic context menu; each entry's id is the message that does its work, sent to the
// edit when the entry is chosen (Select All as EM_SETSEL).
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
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
      SendMessage(e.hwnd, command, 0, 0);
      break;
    case EM_SETSEL:
      SendMessage(e.hwnd, EM_SETSEL, 0, -1);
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

void ApplyMargins(Edit& e, int left, int right) {
  e.leftMargin = left;
  e.rightMargin = right;
  ScrollCaretIntoView(e);
  Invalidate(e);
}

// A word of lParam that is EC_USEFONTINFO takes that margin from the font; an edit too
// narrow for the font's margins keeps the margins it has.
LRESULT OnSetMargins(Edit& e, UINT flags, LPARAM lParam) {
  WORD leftWord = LOWORD(lParam), rightWord = HIWORD(lParam);
  if (flags == EC_USEFONTINFO) {  // the older form: both margins from the font
    flags = EC_LEFTMARGIN | EC_RIGHTMARGIN;
    leftWord = rightWord = EC_USEFONTINFO;
  }
  auto margin = [&e](WORD word) {
    return word == EC_USEFONTINFO ? FontMargin(e) : std::max(0, static_cast<int>(static_cast<short>(word)));
  };
  const int left = (flags & EC_LEFTMARGIN) ? margin(leftWord) : e.leftMargin;
  const int right = (flags & EC_RIGHTMARGIN) ? margin(rightWord) : e.rightMargin;
  const bool fromFont = ((flags & EC_LEFTMARGIN) && leftWord == EC_USEFONTINFO) ||
                        ((flags & EC_RIGHTMARGIN) && rightWord == EC_USEFONTINFO);
  if (fromFont && !RoomForMargins(e, left, right)) return 0;
  ApplyMargins(e, left, right);
  return 0;
}

// The index just past the last character has no character to answer for.
LRESULT OnPosFromChar(Edit& e, WPARAM index) {
  if (index >= static_cast<WPARAM>(Length(e))) return -1;
  RECT f = FormatRect(e);
  const int x = f.left + OffsetOf(e, static_cast<int>(index)) - e.scrollX;
  return MAKELRESULT(static_cast<short>(x), static_cast<short>(f.top));
}

LRESULT OnCharFromPos(Edit& e, LPARAM point) { return MAKELRESULT(BoundaryAtClientX(e, GET_X_LPARAM(point)), 0); }

// ---- Window messages: lifecycle ----------------------------------------------------------

// The text lives in the control alone: the window record never gets a copy. A WS_BORDER is
// taken off the style and drawn by the control inside its client area. An edit that already
// has its state (a second WM_NCCREATE) keeps it, text and all.
LRESULT OnNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
  if (HeldState<Edit>(hwnd) || !cs) return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
  auto e = MakeState<Edit>();
  e->hwnd = hwnd;
  e->parent = cs->hwndParent;
  if (!AttachControlState(hwnd, e)) return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
  CREATESTRUCT nameless = *cs;
  nameless.lpszName = nullptr;
  LRESULT result = DefWindowProc(hwnd, WM_NCCREATE, wParam, reinterpret_cast<LPARAM>(&nameless));
  if (!result) return FALSE;
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (style & WS_BORDER) {
    e->border = true;
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~static_cast<DWORD>(WS_BORDER)));
    if (!e->alive()) return FALSE;
  }
  SetText(*e, (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) ? cs->lpszName : "");
  return result;
}

LRESULT OnCreate(Edit& e) {
  MeasureFont(e);
  e.created = true;
  return 0;
}

// The text goes with the control: from here the window has none.
LRESULT OnNcDestroy(HWND hwnd, Edit& e, WPARAM wParam, LPARAM lParam) {
  if (e.tracking && GetCapture() == hwnd) ReleaseCapture();
  e.created = false;
  e.text.clear();
  e.utf8.clear();
  e.xsValid = false;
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

// A new font brings its own margins, when the edit is wide enough for them.
LRESULT OnSetFont(Edit& e, HFONT font, BOOL redraw) {
  e.font = font;
  MeasureFont(e);
  if (RoomForMargins(e, FontMargin(e), FontMargin(e))) e.leftMargin = e.rightMargin = FontMargin(e);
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

// ---- Word steps ----------------------------------------------------------------------------

// The byte offset of character `index` in the UTF-8 text, and the character at a byte offset.
int ByteOffset(const Edit& e, int index) {
  return static_cast<int>(
      edit_text::Encode(std::u32string_view(e.text).substr(0, static_cast<std::size_t>(index))).size());
}

int CharIndex(const std::string& utf8, int offset) {
  int index = 0;
  for (int i = 0; i < offset; ++i)
    index += (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0xC0) != 0x80;
  return index;
}

// A step of the application's word-break procedure from character `pos`; the procedure
// counts in the text's bytes and gets a copy it may write to.
int CallWordBreak(Edit& e, int pos, int code) {
  std::string buffer = e.utf8;
  const int size = static_cast<int>(buffer.size());
  const int result = e.wordBreak(buffer.data(), ByteOffset(e, pos), size, code);
  return CharIndex(e.utf8, std::clamp(result, 0, size));
}

int PreviousWord(Edit& e, int pos) {
  return e.wordBreak ? CallWordBreak(e, pos, WB_LEFT) : edit_text::PreviousWordStart(e.text, pos);
}

int NextWord(Edit& e, int pos) {
  return e.wordBreak ? CallWordBreak(e, pos, WB_RIGHT) : edit_text::NextWordStart(e.text, pos);
}

// The word a double click on character `pos` selects.
std::pair<int, int> WordAround(Edit& e, int pos) {
  if (!e.wordBreak || Length(e) == 0) return edit_text::WordAt(e.text, pos);
  const int start = CallWordBreak(e, std::min(pos + 1, Length(e)), WB_LEFT);
  const int end = CallWordBreak(e, pos, WB_RIGHT);
  return {std::min(start, end), std::max(start, end)};
}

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

// The caret to a word step's end; the application's procedure may have destroyed the edit.
void MoveCaretToWord(Edit& e, int to, bool extend) {
  if (e.alive()) MoveCaretTo(e, to, extend);
}

LRESULT OnKeyDown(Edit& e, WPARAM vk) {
  const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
  const bool selection = SelStart(e) != SelEnd(e);
  switch (vk) {
    case VK_LEFT:
    case VK_UP:  // a single line takes Up as Left
      if (ctrl)
        MoveCaretToWord(e, PreviousWord(e, e.caret), shift);
      else if (selection && !shift)
        MoveCaretTo(e, SelStart(e), false);
      else
        MoveCaretTo(e, e.caret - 1, shift);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (ctrl)
        MoveCaretToWord(e, NextWord(e, e.caret), shift);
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
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
      return 1;  // the platform's single-line edit answers 1 and leaves these keys alone
    default:
      break;
  }
  return 0;
}

// The control characters of Ctrl+A, C, V, X and Z, as TranslateMessage makes them.
constexpr char32_t kSelectAllChar = 0x01, kCopyChar = 0x03, kPasteChar = 0x16, kCutChar = 0x18, kUndoChar = 0x1A;

// Every character is answered with 1, whether it was typed, obeyed or ignored.
LRESULT OnChar(Edit& e, WPARAM code) {
  const auto c = static_cast<char32_t>(code);
  switch (c) {
    case '\b':
      Backspace(e);
      return 1;
    case kSelectAllChar:
      SetSelection(e, 0, Length(e));
      ScrollCaretIntoView(e);
      return 1;
    case kCopyChar:
      Copy(e);
      return 1;
    case kPasteChar:
      Paste(e);
      return 1;
    case kCutChar:
      Cut(e);
      return 1;
    case kUndoChar:
      if (!HasStyle(e, ES_READONLY)) Undo(e);
      return 1;
    default:
      break;
  }
  // Other control characters and values that are no character.
  if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 1;
  if (HasStyle(e, ES_READONLY) || (HasStyle(e, ES_NUMBER) && (c < '0' || c > '9'))) {
    MessageBeep(kBeep);
    return 1;
  }
  ReplaceSelection(e, std::u32string(1, c), Change::Typing);
  return 1;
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
  auto [start, end] = WordAround(e, CharAtClientX(e, x));
  if (!e.alive()) return 0;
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

// The menu opens at the point given (where the right button came up, since DefWindowProc
// turns that into WM_CONTEXTMENU), or at the edit's centre for the keyboard's (-1, -1),
// once the edit has the focus.
LRESULT OnContextMenu(Edit& e, LPARAM lParam) {
  if (!TakeFocus(e)) return 0;
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (screen.x == -1 && screen.y == -1) {
    RECT r{};
    GetWindowRect(e.hwnd, &r);
    screen = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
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
  StateRef<Edit> state = HeldState<Edit>(hwnd);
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
      return OnSetMargins(e, static_cast<UINT>(wParam), lParam);
    case EM_GETMARGINS:
      return MAKELRESULT(e.leftMargin, e.rightMargin);
    case EM_GETLIMITTEXT:
      return e.limit;
    case EM_POSFROMCHAR:
      return OnPosFromChar(e, wParam);
    case EM_CHARFROMPOS:
      return OnCharFromPos(e, lParam);
    case EM_SETWORDBREAKPROC:
      e.wordBreak = reinterpret_cast<EDITWORDBREAKPROC>(lParam);
      return 1;
    case EM_GETWORDBREAKPROC:
      return reinterpret_cast<LRESULT>(e.wordBreak);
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
    case WM_CONTEXTMENU:
      return OnContextMenu(e, lParam);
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
