// Menus and their items behind checked HMENU handles: creation, destruction, and the item
// functions, by position or by command id (searched in popups too).
#include <algorithm>
#include <cstring>

#include "platform/base/handle_table.h"
#include "platform/user/controls/menu.h"

namespace platform::user::menu {
namespace {

// One table, built on first use, owns the menus; an HMENU is only a key into it. The 32-bit width
// matters, since MakeItem and FindById cut a popup handle to a UINT and must lose nothing by it.
HandleTable<Menu>& Table() {
  static HandleTable<Menu> table{HandleKind::Menu, HandleWidth::k32};
  return table;
}

std::uintptr_t Key(HMENU h) { return reinterpret_cast<std::uintptr_t>(h); }

// How deep popups may nest below a menu; deeper trees are refused, as the platform refuses
// them.
constexpr int kMaxDepth = 30;

HMENU Create(bool popup) {
  auto menu = std::make_unique<Menu>();
  menu->isPopup = popup;
  return reinterpret_cast<HMENU>(Table().insert(std::move(menu)));
}

// A popup item's id is its menu handle as a UINT (handles fit in 32 bits), so it is found
// by command too.
bool FindById(Menu* menu, UINT id, Found* out, int depth) {
  if (depth > kMaxDepth) return false;
  // The menu's own items are tried before any popup is entered, so a command here wins over the
  // same id further down. Among the popups the first match in item order wins.
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& item = menu->items[i];
    if (!item.separator() && static_cast<UINT>(item.id) == id) {
      *out = {menu, i};
      return true;
    }
  }
  for (const MenuItem& item : menu->items)
    if (Menu* sub = Get(item.popup()); sub && FindById(sub, id, out, depth + 1)) return true;
  return false;
}

// How many levels of popups hang below a menu (0 for a menu without popups).
int Height(HMENU hMenu, int depth) {
  Menu* menu = Get(hMenu);
  // A handle that no longer names a menu counts as having nothing below it. The depth check bounds
  // the recursion, so the result is at most kMaxDepth + 1, which is enough for CanHang to refuse
  // the tree.
  if (!menu || depth > kMaxDepth) return 0;
  int most = 0;
  for (const MenuItem& item : menu->items)
    if (item.popup()) most = std::max(most, 1 + Height(item.popup(), depth + 1));
  return most;
}

// Whether `inner` is `outer` or one of its popups, so that adding it would make a cycle.
bool Contains(HMENU outer, HMENU inner, int depth) {
  // Compared before the lookup, so a menu counts as containing itself and cannot be hung under
  // itself.
  if (outer == inner) return true;
  Menu* menu = Get(outer);
  if (!menu || depth > kMaxDepth) return false;
  for (const MenuItem& item : menu->items)
    if (item.popup() && Contains(item.popup(), inner, depth + 1)) return true;
  return false;
}

// A new item from the flags of AppendMenu & co.; false for what menus here do not draw
// (bitmaps, owner-drawn items) and for a bad popup handle.
bool MakeItem(HMENU parent, UINT flags, UINT_PTR idOrPopup, LPCTSTR text, MenuItem* out) {
  // Each refusal returns before *out is written, so callers can give up without having changed a
  // menu.
  if (flags & (MF_BITMAP | MF_OWNERDRAW)) return false;
  MenuItem item;
  item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK |
                        MF_MENUBARBREAK | MF_RIGHTJUSTIFY | MF_HILITE);
  if (item.separator()) {
    // A separator keeps only its kind and its break flags. MF_POPUP is dropped here and the id,
    // handle and text arguments are ignored, so a separator never takes hold of a popup.
    item.flags &= MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK;
    *out = item;
    return true;
  }
  if (item.flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idOrPopup);
    if (!CanHang(parent, sub)) return false;
    item.submenu = sub;
  }
  // A popup's id is its handle as a UINT; a command keeps the low word, as on the platform.
  item.id = (item.flags & MF_POPUP) ? static_cast<UINT_PTR>(static_cast<UINT>(idOrPopup))
                                    : static_cast<UINT_PTR>(static_cast<WORD>(idOrPopup));
  // A null text is legal for the caller but must not be assigned to a std::string.
  if (text) item.text = text;
  *out = item;
  return true;
}

BOOL Destroy(HMENU hMenu, int depth) {
  // The menu leaves the table before its popups are visited, so a popup reached a second time is
  // no longer found and the recursion stops there. The local pointer keeps the items alive for the
  // loop below.
  std::unique_ptr<Menu> menu = Table().remove(Key(hMenu));
  if (!menu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (depth <= kMaxDepth)
    for (const MenuItem& item : menu->items)
      if (item.popup()) Destroy(item.popup(), depth + 1);
  return TRUE;
}

BOOL RemoveItem(HMENU hMenu, UINT position, UINT flags, bool destroyPopup) {
  Found f;
  if (!Find(hMenu, position, flags, &f)) return FALSE;
  // Read before the erase, which destroys the item. The menu in f may be a popup below hMenu when
  // the search went by command.
  HMENU popup = f.menu->items[f.index].popup();
  f.menu->items.erase(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index));
  if (destroyPopup && popup) Destroy(popup, 0);
  return TRUE;
}

}  // namespace

Menu* Get(HMENU hMenu) { return Table().get(Key(hMenu)); }

// Get with the last error set on failure, for the functions that report a bad handle; Get alone
// stays silent.
Menu* Checked(HMENU hMenu) {
  Menu* menu = Get(hMenu);
  if (!menu) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return menu;
}

// By position only this menu is searched; without MF_BYPOSITION the number is a command id and
// popups are searched as well. On success the result holds a bare pointer and an index, good only
// until that menu's items change or it is destroyed.
bool Find(HMENU hMenu, UINT position, UINT flags, Found* out) {
  Menu* menu = Checked(hMenu);
  if (!menu) return false;
  if (flags & MF_BYPOSITION) {
    if (position >= menu->items.size()) return false;
    *out = {menu, position};
    return true;
  }
  return FindById(menu, position, out, 0);
}

bool CanHang(HMENU parent, HMENU sub) {
  // Hanging adds one level to the height of the popup: one with 29 levels below it gives 30 and
  // passes, one with 30 gives 31 and is refused. Contains takes the popup as the outer menu,
  // because a loop arises when the parent already lies inside it.
  return Checked(sub) && !Contains(sub, parent, 0) && Height(sub, 0) + 1 <= kMaxDepth;
}

}  // namespace platform::user::menu

using platform::user::menu::Checked;
using platform::user::menu::Get;
using platform::user::menu::MenuItem;

HMENU CreateMenu() { return platform::user::menu::Create(false); }
HMENU CreatePopupMenu() { return platform::user::menu::Create(true); }
BOOL DestroyMenu(HMENU hMenu) { return platform::user::menu::Destroy(hMenu, 0); }
// Goes through Get, so asking about a dead handle leaves the last error alone.
BOOL IsMenu(HMENU hMenu) { return Get(hMenu) != nullptr; }

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem) {
  auto* menu = Checked(hMenu);
  MenuItem item;
  if (!menu || !platform::user::menu::MakeItem(hMenu, uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  menu->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem) {
  auto* menu = Checked(hMenu);
  MenuItem item;
  if (!menu || !platform::user::menu::MakeItem(hMenu, uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  if (uFlags & MF_BYPOSITION) {
    // Any position past the end appends: with 3 items, 0xFFFFFFFF becomes 3.
    std::size_t at = uPosition >= menu->items.size() ? menu->items.size() : uPosition;
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
  }
  platform::user::menu::Found f;
  if (!platform::user::menu::Find(hMenu, uPosition, uFlags, &f)) return FALSE;
  // The new item goes before the match, in whichever menu holds it. An unknown command fails
  // rather than appending.
  f.menu->items.insert(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index), std::move(item));
  return TRUE;
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem) {
  platform::user::menu::Found f;
  MenuItem item;
  if (!platform::user::menu::Find(hMnu, uPosition, uFlags, &f)) {
    // The platform answers success for the task-list command on any menu, item or not.
    return !(uFlags & MF_BYPOSITION) && uPosition == SC_TASKLIST && Get(hMnu) ? TRUE : FALSE;
  }
  // The replacement is built in full before the old item is touched, so a refused one leaves the
  // menu as it was.
  if (!platform::user::menu::MakeItem(hMnu, uFlags, uIDNewItem, lpNewItem, &item)) return FALSE;
  MenuItem& old = f.menu->items[f.index];
  HMENU oldPopup = old.popup();
  // The flags passed in cannot express the default mark, so it is carried over from the old item.
  item.isDefault = old.isDefault;
  old = std::move(item);
  // The old popup goes with its item, unless the caller passed the same handle again: then the new
  // item still uses it.
  if (oldPopup && oldPopup != old.popup()) platform::user::menu::Destroy(oldPopup, 0);
  return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  return platform::user::menu::RemoveItem(hMenu, uPosition, uFlags, true);
}

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
  return platform::user::menu::RemoveItem(hMenu, uPosition, uFlags, false);
}

DWORD EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  platform::user::menu::Found f;
  if (!platform::user::menu::Find(hMenu, uIDEnableItem, uEnable, &f)) return static_cast<DWORD>(-1);
  MenuItem& item = f.menu->items[f.index];
  DWORD previous = item.flags & (MF_GRAYED | MF_DISABLED);
  // uEnable serves twice, for the lookup in Find and for the new state, so only the two state bits
  // are taken from it. Neither bit set means enabled. An item with MF_GRAYED given MF_BYPOSITION |
  // MF_DISABLED ends with MF_DISABLED alone, and MF_GRAYED is returned.
  item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  platform::user::menu::Found f;
  if (!platform::user::menu::Find(hMenu, uIDCheckItem, uCheck, &f)) return static_cast<DWORD>(-1);
  MenuItem& item = f.menu->items[f.index];
  DWORD previous = item.flags & MF_CHECKED;
  // As in EnableMenuItem, the mask keeps the lookup flag out of the item; without MF_CHECKED the
  // mark is cleared.
  item.flags = (item.flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
  return previous;
}

int GetMenuItemCount(HMENU hMenu) {
  auto* menu = Checked(hMenu);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
  auto* menu = Checked(hMenu);
  if (!menu || nPos < 0 || static_cast<std::size_t>(nPos) >= menu->items.size()) return static_cast<UINT>(-1);
  const MenuItem& item = menu->items[static_cast<std::size_t>(nPos)];
  // Popup items do carry an id, their handle, which FindById matches, but callers get -1 for them.
  if (item.popup()) return static_cast<UINT>(-1);
  return static_cast<UINT>(item.id);
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  auto* menu = Checked(hMenu);
  if (!menu || nPos < 0 || static_cast<std::size_t>(nPos) >= menu->items.size()) return nullptr;
  return menu->items[static_cast<std::size_t>(nPos)].popup();
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPTSTR lpString, int cchMax, UINT flags) {
  platform::user::menu::Found f;
  if (!platform::user::menu::Find(hMenu, uIDItem, flags, &f)) {
    // Leaves an empty string for callers that read the buffer without looking at the result.
    if (lpString && cchMax > 0) lpString[0] = '\0';
    return 0;
  }
  const std::string& text = f.menu->items[f.index].text;
  int length = static_cast<int>(text.size());
  // A null buffer asks for the length, whatever cchMax is, so this test comes before the one on
  // cchMax.
  if (!lpString) return length;
  if (cchMax <= 0) return 0;
  // One place is kept for the terminator, which the result does not count: "Open" with cchMax 3
  // copies "Op" and returns 2.
  int n = length < cchMax - 1 ? length : cchMax - 1;
  std::memcpy(lpString, text.data(), static_cast<std::size_t>(n));
  lpString[n] = '\0';
  return n;
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  platform::user::menu::Found f;
  if (!platform::user::menu::Find(hMenu, uId, uFlags, &f)) return static_cast<UINT>(-1);
  const MenuItem& item = f.menu->items[f.index];
  UINT state = item.flags | (item.isDefault ? MF_DEFAULT : 0);
  // For a popup the second byte holds its item count, so flags above the low byte, MF_DEFAULT
  // among them, are cleared first. A popup with 3 items and no other flags gives 0x310. If the
  // popup has been destroyed, the plain flags are returned.
  if (auto* sub = Get(item.popup())) state = (state & 0xff) | (static_cast<UINT>(sub->items.size()) << 8);
  return state;
}
