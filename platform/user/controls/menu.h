// The menu module's shared parts: the menu objects behind HMENU, the popup window's layout
// and painter, and the modal menu loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/api.h"

namespace platform::user::menu {

struct MenuItem {
  UINT flags = 0;           // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, MF_MENUBREAK...
  UINT_PTR id = 0;          // the command id; a popup added by AppendMenu & co. has its handle as id
  HMENU submenu = nullptr;  // MF_POPUP: the popup menu
  ULONG_PTR data = 0;       // the application's value (MIIM_DATA)
  std::string text;         // the label; text after a '\t' is the accelerator, right-aligned
  bool isDefault = false;   // drawn bold (the system menu's Close)

  HMENU popup() const { return (flags & MF_POPUP) ? submenu : nullptr; }
  bool separator() const { return (flags & MF_SEPARATOR) != 0; }
  bool selectable() const { return !separator(); }
  bool enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
  bool isPopup = true;    // CreatePopupMenu rather than CreateMenu
  bool isSystem = false;  // a window's system menu: a choice sends WM_SYSCOMMAND
  std::vector<MenuItem> items;
};

// The menu behind a handle; null for a bad or destroyed handle.
Menu* Get(HMENU hMenu);
// The same, setting ERROR_INVALID_MENU_HANDLE when there is none.
Menu* Checked(HMENU hMenu);

// The item at a position (MF_BYPOSITION) or with a command id (searched in popups too).
struct Found {
  Menu* menu = nullptr;
  std::size_t index = 0;
};
bool Find(HMENU hMenu, UINT position, UINT flags, Found* out);
// Whether sub may become a popup of parent: a live menu that would make no cycle and no
// deeper nesting than the platform allows.
bool CanHang(HMENU parent, HMENU sub);

// Where a popup window of a menu puts its items (client coordinates).
struct Layout {
  SIZE size{};
  std::vector<RECT> items;
};
Layout Measure(const Menu& menu);
void Paint(HDC hdc, const Menu& menu, const Layout& layout, int selected);
// The item of the layout at a client point, -1 for none.
int ItemAt(const Layout& layout, POINT client);

// One open popup of the running menu loop: the state the "#32768" window paints.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  Layout layout;
  int selected = -1;    // the highlighted item, -1 for none
  int parentItem = -1;  // the item of the level below that opened this one
};

// Runs the menu loop for hMenu at screen point pt (aligned by the TPM_ flags, kept off
// `exclude`) for owner; returns the chosen command id, 0 for none; *shown is false when no
// menu could be opened. `fromTrackPopup` is what WM_ENTERMENULOOP tells the owner;
// `keyboard` opens the menu with its first item highlighted.
UINT Track(HMENU hMenu, UINT flags, POINT pt, HWND owner, const RECT* exclude, bool fromTrackPopup, bool keyboard,
           bool* shown);

// Ends the running menu loop when hwnd owns it (WM_CANCELMODE reaching its DefWindowProc).
void CancelFor(HWND owner);

}  // namespace platform::user::menu
