// The edit control's state, shared by its message handlers (edit_class.cpp) and its view
// (edit_view.cpp: measuring, scrolling, the caret and drawing).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/api.h"
#include "platform/user/control_state.h"

namespace platform::user::edit {

inline constexpr int kDefaultLimit = 30000;       // single-line edits start with this many characters
inline constexpr int kMaximumLimit = 0x7FFFFFFE;  // EM_LIMITTEXT 0 means this
inline constexpr UINT kBeep = 0;                  // MB_OK, the default beep
inline constexpr char32_t kPasswordChar = '*';

struct UndoState {
  std::u32string text;  // the text before the change
  int anchor = 0;       // and its selection
  int caret = 0;
};

// Notifications (WM_COMMAND), WM_CTLCOLOREDIT, focus changes and the context menu may
// destroy the edit; after each the handler checks alive().
struct Edit : ControlState {
  static constexpr ControlKind kKind = ControlKind::Edit;
  Edit() : ControlState(kKind) {}

  HWND hwnd = nullptr;                         // the control
  HWND parent = nullptr;                       // the parent named at creation: notifications and colours go there
  bool border = false;                         // created with WS_BORDER, which the control draws in its client area
  EDITWORDBREAKPROC wordBreak = nullptr;       // EM_SETWORDBREAKPROC; null for the built-in word steps
  std::u32string text;                         // the characters
  std::string utf8;                            // the same text as UTF-8, what WM_GETTEXT hands out
  int anchor = 0;                              // the selection's fixed end, where Shift-extension starts from
  int caret = 0;                               // the selection's moving end, where the caret stands
  int limit = kDefaultLimit;                   // most characters the user may enter
  int scrollX = 0;                             // pixels of text scrolled out at the left (ES_AUTOHSCROLL)
  int leftMargin = 0;                          // pixels between the border's inside and the text
  int rightMargin = 0;                         // and between the text and the right side
  HFONT font = nullptr;                        // WM_SETFONT's font, not owned; null draws with the system font
  int lineHeight = 0;                          // the font's height: the text line and the caret
  int aveCharWidth = 0;                        // the font's average width, for EC_USEFONTINFO margins
  std::unordered_map<char32_t, int> advances;  // widths of characters measured in `font`
  std::vector<int> xs;                         // xs[i]: pixel offset of character i from the text's start
  bool xsValid = false;                        // xs matches text and font
  bool xsPassword = false;                     // xs was measured with the password mask
  bool modified = false;                       // EM_GETMODIFY
  bool canUndo = false;                        // `undo` holds a change to take back
  UndoState undo;                              // the one level of undo
  bool typingRun = false;                      // the last change was typing, which the next typed character joins
  bool focused = false;                        // the edit holds the focus and the caret
  bool tracking = false;                       // the left button is down in the edit and drags the selection
  bool created = false;                        // WM_CREATE has run; no notifications before that
};

// ---- Small queries -----------------------------------------------------------------------

inline DWORD Style(const Edit& e) { return static_cast<DWORD>(GetWindowLong(e.hwnd, GWL_STYLE)); }
inline bool HasStyle(const Edit& e, DWORD bits) { return (Style(e) & bits) != 0; }
inline int Length(const Edit& e) { return static_cast<int>(e.text.size()); }
inline int SelStart(const Edit& e) { return e.anchor < e.caret ? e.anchor : e.caret; }
inline int SelEnd(const Edit& e) { return e.anchor < e.caret ? e.caret : e.anchor; }
inline bool SelectionShown(const Edit& e) { return e.focused || HasStyle(e, ES_NOHIDESEL); }
inline void Invalidate(const Edit& e) { InvalidateRect(e.hwnd, nullptr, FALSE); }

// ---- The view (edit_view.cpp) ------------------------------------------------------------

// Measures the font's metrics and forgets every cached width.
void MeasureFont(Edit& e);
int TextWidth(Edit& e);
// Pixel offset of the boundary before character `index` from the text's start.
int OffsetOf(Edit& e, int index);
// How many characters of `insert` fit into the width when they replace the selection.
std::size_t CharsThatFit(Edit& e, const std::u32string& insert);
// The client area inside the border the control draws (WS_BORDER: 2 pixels; with
// WS_EX_CLIENTEDGE 1 at the sides, and 1 at the top once the line fits with room to spare).
RECT InsideBorder(const Edit& e);
// The formatting rectangle: one line at the top of InsideBorder less the margins, as high as
// the font (or what there is of the client area).
RECT FormatRect(const Edit& e);
// The margin EC_USEFONTINFO takes from the font, and whether the edit is wide enough for
// margins `left` and `right` with about two average characters between them.
int FontMargin(const Edit& e);
bool RoomForMargins(const Edit& e, int left, int right);
// The character whose cell holds client x, clamped to the text.
int CharAtClientX(Edit& e, int clientX);
// The character boundary nearest to client x.
int BoundaryAtClientX(Edit& e, int clientX);

void PlaceCaret(Edit& e);
void CreateOwnCaret(Edit& e);
enum class ScrollMode { Jump, Minimal };
void ScrollCaretIntoView(Edit& e, ScrollMode mode = ScrollMode::Jump);

// Asks the parent for the colours (it sets the DC's) and returns the background brush.
HBRUSH ControlColors(const Edit& e, HDC dc);
void Draw(Edit& e, HDC dc);

}  // namespace platform::user::edit
