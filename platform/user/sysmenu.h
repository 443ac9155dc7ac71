// The window system's entry into the menu module for a window's system menu: the default
// window procedure calls this for a click on the system-menu icon and for Alt+Space.
#pragma once

#include "platform/api.h"

namespace platform::user {

// Opens the window's system menu at `screenPoint` (its top-left corner) and, when the user
// chooses an entry, sends the window WM_SYSCOMMAND with the entry's id.
void ShowSystemMenu(HWND hwnd, POINT screenPoint);

}  // namespace platform::user
