// What the dialog manager's files and the dialog controls (buttons) share: the dialog's
// private record and the walks over a dialog's controls.
#pragma once

#include <memory>
#include <vector>

#include "platform/api.h"
#include "platform/user/control_state.h"

namespace platform::user::dialog {

// The dialog manager's record of one dialog window, on the window's record. The font the
// dialog made from its template goes with it.
struct DialogInfo : ControlState {
  static constexpr ControlKind kKind = ControlKind::Dialog;
  DialogInfo() : ControlState(kKind) {}
  ~DialogInfo() override {
    if (ownsFont && font) DeleteObject(font);
  }

  HWND hwnd = nullptr;           // the dialog this record belongs to
  HFONT font = nullptr;          // the dialog's font (the template's, or WM_SETFONT's)
  bool ownsFont = false;         // made from the template: deleted with the dialog
  int baseX = 0;                 // dialog base units of the font: average character width
  int baseY = 0;                 //   and character height
  UINT defId = IDOK;             // the default id (DM_SETDEFID): IDOK until something else is set
  HWND focusSave = nullptr;      // the control that had the focus when the dialog went inactive
  bool ended = false;            // EndDialog has been called
  INT_PTR result = 0;            // EndDialog's result
  HWND disabledOwner = nullptr;  // the owner the modal loop disabled, enabled again by EndDialog
};

// The record of a dialog window; null when hwnd is not a dialog. For a quick look: a caller
// that sends messages while it uses the record holds it with HeldState<DialogInfo>.
DialogInfo* Info(HWND hwnd);
// Gives hwnd a record (DefDlgProc does on WM_NCCREATE); returns the existing one if any, and
// null for a window whose class lacks the dialog's extra bytes.
StateRef<DialogInfo> AttachInfo(HWND hwnd);

// The dialog base units of a font (null: the system font): the average width of the
// letters A-Z and a-z, rounded as the platform rounds it, and the character height.
SIZE BaseUnits(HFONT font);

// A window's children in creation order (the dialog's tab order).
std::vector<HWND> Children(HWND parent);
// The siblings of hCtl's group, hCtl included, in tab order: from the WS_GROUP control at or
// before it to the one before the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND hCtl);

// Moves the focus to a control as the dialog manager does: an edit's text is selected.
void SetFocusToControl(HWND hCtl);
// The control a dialog gives the focus first: its first tab stop, else its first visible
// enabled control.
HWND FirstFocusControl(HWND hDlg);
// Makes the default-button look follow the focus: a focused push button looks default, and
// when the focus is elsewhere the dialog's default button (DM_GETDEFID) does.
void UpdateDefaultLook(HWND hDlg, HWND hFocus);

// The control's WM_GETDLGCODE answer.
UINT DlgCode(HWND hwnd, const MSG* msg = nullptr);
// Whether a control's own style makes it a candidate for the focus (visible, enabled),
// whatever the state of the dialog itself.
bool CanTakeFocus(HWND hwnd);

}  // namespace platform::user::dialog
