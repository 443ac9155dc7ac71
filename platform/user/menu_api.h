// Menus: popup menus and their items, the system menu of a window, and the modal menu
// loop of TrackPopupMenu. Names, numeric values and results are the platform's.
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/user/user_api.h"

#define MF_END 0x00000080L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_SYSMENU 0x00002000L

// A popup menu window's menu.
#define MN_GETHMENU 0x01E1

#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_HORPOSANIMATION 0x0400L
#define TPM_NOANIMATION 0x4000L

// WM_MENUCHAR results (HIWORD)
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;  // screen rectangle the menu must not cover
};
typedef TPMPARAMS* LPTPMPARAMS;

// ---- Menus and items --------------------------------------------------------------------
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, recursively, the popup menus of its items.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// uIDNewItem is the item's command id, or its popup menu (an HMENU) with MF_POPUP.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
// uPosition is an id (MF_BYCOMMAND, searched in popups too) or a position (MF_BYPOSITION;
// (UINT)-1 appends).
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem);
// DeleteMenu destroys an item's popup menu; RemoveMenu leaves it to the caller.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// The previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED, MF_CHECKED/MF_UNCHECKED), or
// (DWORD)-1 when there is no such item.
DWORD EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
int GetMenuItemCount(HMENU hMenu);  // -1 for a bad menu
// The id of the item at a position; (UINT)-1 for a popup item or a bad position.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// Copies the item's text (at most cchMax - 1 bytes, then a null) and returns its length;
// with a null buffer returns the length only.
int GetMenuString(HMENU hMenu, UINT uIDItem, LPTSTR lpString, int cchMax, UINT flags);
// The item's MF_ flags; for a popup item the high byte holds its item count. (UINT)-1 when
// there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);

// ---- Item information -------------------------------------------------------------------
#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE 0x00000000L
#define MFS_DEFAULT MF_DEFAULT

struct MENUITEMINFO {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPTSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFO* LPMENUITEMINFO;
typedef const MENUITEMINFO* LPCMENUITEMINFO;

// The fields the mask names, of the item by position or by command id. A popup item may
// carry an id of its own (MIIM_ID with MIIM_SUBMENU). Bitmap and owner-drawn items are
// refused. cbSize must be sizeof(MENUITEMINFO).
BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii);
BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii);
BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmii);

// ---- The system menu --------------------------------------------------------------------
// The window's system menu, created on first use with the default entries for its styles.
// bRevert TRUE restores the default menu and returns null.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);

// ---- The menu loop -----------------------------------------------------------------------
// Shows the popup menu at (x, y) (screen), runs the modal menu loop and, when an item is
// chosen, posts WM_COMMAND with its id to hWnd (returning TRUE), or returns the id with
// TPM_RETURNCMD (0 when nothing was chosen). Only one menu loop runs at a time.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm);
// Closes the running menu loop, as if the user had pressed Escape enough times.
// The item's rectangle in screen coordinates; FALSE while no open popup shows the menu.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
BOOL EndMenu();

namespace platform {

// What a tool or test sees of the innermost popup of the running menu loop.
struct OpenMenuItem {
  std::string text;  // the item's text ('&' and '\t' included); empty for a separator
  UINT id;           // the command id; (UINT)-1 for a submenu
  UINT flags;        // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
  RECT rect;         // screen coordinates
  bool highlighted;
};
// Empty when no menu is open.
std::vector<OpenMenuItem> OpenMenuItems();
// The innermost open popup window, null when no menu is open.
HWND OpenMenuWindow();

}  // namespace platform
