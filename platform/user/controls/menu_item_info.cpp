// The item-information calls: GetMenuItemInfo, SetMenuItemInfo and InsertMenuItem read and
// change an item field by field (MIIM_*), including a popup item with an id of its own.
#include <algorithm>
#include <cstring>

#include "platform/user/controls/menu.h"

namespace platform::user::menu {
namespace {

constexpr UINT kTypeFlags = MFT_SEPARATOR | MFT_MENUBREAK | MFT_MENUBARBREAK | MFT_RIGHTJUSTIFY | MFT_RADIOCHECK;
constexpr UINT kStateFlags = MFS_GRAYED | MFS_CHECKED | MFS_HILITE;

bool SizeIsValid(const MENUITEMINFO* mii) {
  if (mii && mii->cbSize == sizeof(MENUITEMINFO)) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

// The fields of `mii` that its mask names, applied to `item` of `menu`; false (and the item
// unchanged) for what menus here do not draw or a bad popup.
bool Apply(HMENU menu, MenuItem& item, const MENUITEMINFO& mii) {
  MenuItem next = item;
  UINT mask = mii.fMask;
  if (mask & MIIM_TYPE) {
    // The old field: the type, and the text when it is a string item.
    if (mii.fType & (MFT_BITMAP | MFT_OWNERDRAW)) return false;
    next.flags = (next.flags & ~kTypeFlags) | (mii.fType & kTypeFlags);
    if (!(mii.fType & MFT_SEPARATOR)) next.text = mii.dwTypeData ? mii.dwTypeData : "";
  }
  if (mask & MIIM_FTYPE) {
    if (mii.fType & (MFT_BITMAP | MFT_OWNERDRAW)) return false;
    next.flags = (next.flags & ~kTypeFlags) | (mii.fType & kTypeFlags);
  }
  if (mask & MIIM_STRING) next.text = mii.dwTypeData ? mii.dwTypeData : "";
  if ((mask & MIIM_BITMAP) && mii.hbmpItem) return false;
  if (mask & MIIM_STATE) {
    next.flags = (next.flags & ~kStateFlags) | (mii.fState & kStateFlags);
    next.isDefault = (mii.fState & MFS_DEFAULT) != 0;
  }
  if (mask & MIIM_ID) next.id = mii.wID;
  if (mask & MIIM_SUBMENU) {
    if (mii.hSubMenu && !CanHang(menu, mii.hSubMenu)) return false;
    next.submenu = mii.hSubMenu;
    next.flags = mii.hSubMenu ? (next.flags | MF_POPUP) : (next.flags & ~MF_POPUP);
  }
  if (mask & MIIM_DATA) next.data = mii.dwItemData;
  item = std::move(next);
  return true;
}

// Copies the item's text into the caller's buffer as the platform does: cch in is the
// buffer's size, out the length copied; with no buffer, cch receives the whole length.
void CopyText(const MenuItem& item, MENUITEMINFO& mii) {
  UINT length = static_cast<UINT>(item.text.size());
  if (!mii.dwTypeData) {
    mii.cch = length;
    return;
  }
  if (mii.cch == 0) return;
  UINT n = std::min(length, mii.cch - 1);
  std::memcpy(mii.dwTypeData, item.text.data(), n);
  mii.dwTypeData[n] = '\0';
  mii.cch = n;
}

}  // namespace
}  // namespace platform::user::menu

using namespace platform::user::menu;

BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii) {
  if (!SizeIsValid(lpmii)) return FALSE;
  Found f;
  if (!Find(hmenu, item, fByPosition ? MF_BYPOSITION : MF_BYCOMMAND, &f)) {
    if (Get(hmenu)) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  const MenuItem& it = f.menu->items[f.index];
  UINT mask = lpmii->fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) lpmii->fType = it.flags & kTypeFlags;
  if (mask & MIIM_TYPE) {
    if (!it.separator()) CopyText(it, *lpmii);
  } else if (mask & MIIM_STRING) {
    CopyText(it, *lpmii);
  }
  if (mask & MIIM_STATE) lpmii->fState = (it.flags & kStateFlags) | (it.isDefault ? MFS_DEFAULT : 0);
  if (mask & MIIM_ID) lpmii->wID = static_cast<UINT>(it.id);
  if (mask & MIIM_SUBMENU) lpmii->hSubMenu = it.popup();
  if (mask & MIIM_DATA) lpmii->dwItemData = it.data;
  if (mask & MIIM_CHECKMARKS) lpmii->hbmpChecked = lpmii->hbmpUnchecked = nullptr;
  if (mask & MIIM_BITMAP) lpmii->hbmpItem = nullptr;
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii) {
  if (!SizeIsValid(lpmii)) return FALSE;
  Found f;
  if (!Find(hmenu, item, fByPositon ? MF_BYPOSITION : MF_BYCOMMAND, &f)) {
    if (Get(hmenu)) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  MenuItem& it = f.menu->items[f.index];
  if (!Apply(hmenu, it, *lpmii)) return FALSE;
  // One default item to a menu.
  if ((lpmii->fMask & MIIM_STATE) && it.isDefault)
    for (MenuItem& other : f.menu->items)
      if (&other != &it) other.isDefault = false;
  return TRUE;
}

BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmii) {
  if (!SizeIsValid(lpmii)) return FALSE;
  Menu* menu = Get(hmenu);
  if (!menu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  MenuItem fresh;
  if (!Apply(hmenu, fresh, *lpmii)) return FALSE;
  if (fByPosition) {
    std::size_t at = std::min<std::size_t>(item, menu->items.size());
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(fresh));
    return TRUE;
  }
  Found f;
  if (!Find(hmenu, item, MF_BYCOMMAND, &f)) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  f.menu->items.insert(f.menu->items.begin() + static_cast<std::ptrdiff_t>(f.index), std::move(fresh));
  return TRUE;
}
