// Placeholder until menus are written: the system menu does not open yet.
#include "platform/user/sysmenu.h"

namespace platform::user {

void ShowSystemMenu(HWND, POINT) {}

}  // namespace platform::user
