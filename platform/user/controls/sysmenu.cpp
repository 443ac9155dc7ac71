// The system menu: one per window, made on first use with the default entries for the
// window's styles, its entries greyed as the window's state requires each time it opens,
// and shown under the system-menu icon.
#include <utility>

#include "platform/user/controls/menu.h"
#include "platform/user/sysmenu.h"
#include "platform/user/window.h"

namespace platform::user::menu {
namespace {

// A window with a dialog frame and neither a sizing border nor the boxes gets the short
// menu (Move and Close), as the platform gives dialog boxes.
bool ShortMenu(HWND hwnd) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  LONG ex = GetWindowLong(hwnd, GWL_EXSTYLE);
  return (ex & WS_EX_DLGMODALFRAME) && !(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

HMENU MakeDefault(HWND hwnd) {
  HMENU m = CreatePopupMenu();
  if (!ShortMenu(hwnd)) AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
  if (!ShortMenu(hwnd)) {
    AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  }
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
  Menu* menu = Get(m);
  menu->isSystem = true;
  menu->items.back().isDefault = true;
  return m;
}

// Greys what does not apply to the window as it is now.
void UpdateStates(HWND hwnd, HMENU m) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  bool iconic = IsIconic(hwnd) != FALSE;
  bool zoomed = IsZoomed(hwnd) != FALSE;
  auto set = [&](UINT id, bool enabled) { EnableMenuItem(m, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); };
  set(SC_RESTORE, iconic || zoomed);
  set(SC_MOVE, !zoomed);
  set(SC_SIZE, (style & WS_THICKFRAME) && !iconic && !zoomed);
  set(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !iconic);
  set(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !zoomed);
}

}  // namespace
}  // namespace platform::user::menu

// The menu is kept on the window's record, which destroys it with the window.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  using namespace platform::user::menu;
  platform::user::Window* w = platform::user::W(hWnd);
  if (!w) return nullptr;
  if (w->systemMenu && !IsMenu(w->systemMenu)) w->systemMenu = nullptr;  // the program destroyed it
  if (bRevert) {
    if (w->systemMenu) DestroyMenu(std::exchange(w->systemMenu, nullptr));
    return nullptr;
  }
  if (!(w->style & WS_SYSMENU)) return nullptr;
  if (!w->systemMenu) {
    w->systemMenu = MakeDefault(hWnd);
    UpdateStates(hWnd, w->systemMenu);
  }
  return w->systemMenu;
}

namespace platform::user {

void ShowSystemMenu(HWND hwnd, POINT screenPoint) {
  HMENU m = GetSystemMenu(hwnd, FALSE);
  if (!m) return;
  menu::UpdateStates(hwnd, m);
  // Opened from the keyboard (Alt+Space) rather than by a click: the first item is highlighted.
  bool keyboard = GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0;
  bool shown = false;
  menu::Track(m, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, screenPoint, hwnd, nullptr, false, keyboard, &shown);
}

}  // namespace platform::user
