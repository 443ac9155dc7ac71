// Read-only views into window-system state that the platform's API keeps to itself, for
// tools that report what the program shows (demo-script). Nothing here changes any state.
#pragma once

#include <optional>

#include "platform/base/wintypes.h"

namespace platform::user::query {

// The result EndDialog gave a dialog; nullopt while it runs or when hDlg is no dialog.
std::optional<INT_PTR> DialogResult(HWND hDlg);

// The menu that a popup-menu window (class "#32768") shows; null for any other window.
HMENU PopupMenuOf(HWND hwndPopup);
// The screen rectangle of the item at position nPos of a popup-menu window; false when
// the window is none or has no such item.
bool PopupMenuItemRect(HWND hwndPopup, int nPos, RECT* rect);

}  // namespace platform::user::query
