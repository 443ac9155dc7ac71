// The button control's state and its painter, shared by its behaviour and drawing files.
#pragma once

#include "platform/api.h"
#include "platform/user/control_state.h"

namespace platform::user::button {

struct ButtonState : ControlState {
  static constexpr ControlKind kKind = ControlKind::Button;
  ButtonState() : ControlState(kKind) {}

  UINT state = 0;                 // BST_CHECKED / BST_INDETERMINATE, BST_PUSHED, BST_FOCUS
  HFONT font = nullptr;           // from WM_SETFONT; null draws with the system font
  bool tracking = false;          // the left button went down on us; we hold the capture
  bool spaceDown = false;         // pushed by the Space key, clicked when it comes up
  bool takingMouseFocus = false;  // inside our own button-down, while we take the focus
  bool userButton = false;        // created BS_USERBUTTON (its style reads back BS_PUSHBUTTON)
};

// The button's type: style & BS_TYPEMASK.
inline UINT TypeOf(HWND hwnd) { return static_cast<UINT>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
inline bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
inline bool IsCheckBox(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
inline bool IsPush(UINT type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON; }

// Paints the whole button into hdc (client coordinates), leaving its font selected there;
// stops when a call-out destroys it.
void Paint(HWND hwnd, HDC hdc, const ButtonState& st);
// Draws a focus change at once: an owner-drawn button gets WM_DRAWITEM with ODA_FOCUS, the
// others repaint.
void DrawFocusChange(HWND hwnd, const ButtonState& st);

}  // namespace platform::user::button
