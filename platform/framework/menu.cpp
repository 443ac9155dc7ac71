/*
 * Ties CMenu objects to HMENUs through one handle map and passes menu operations on to the Win32
 * functions of the same names. Creation goes through Attach and destruction through Detach, which
 * keep m_hMenu and the map's permanent entry in step. Submenus and system menus come back through
 * FromHandle, as temporary wrappers unless a permanent object exists.
 */
#include "platform/framework/menu.h"

#include "platform/framework/handle_map.h"

namespace {

// Made on first use, the map registers itself through HandleMapBase, so the pump's idle sweep
// covers menus too. The lambda lets the map clear m_hMenu before it deletes a temporary; otherwise
// ~CMenu would destroy a menu the wrapper does not own.
platform::framework::HandleMap<CMenu>& MenuMap() {
  static platform::framework::HandleMap<CMenu> map(
      [](CMenu& menu, void* handle) { menu.m_hMenu = static_cast<HMENU>(handle); });
  return map;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() {
  if (m_hMenu) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) { return MenuMap().FromHandle<CMenu>(hMenu); }

void CMenu::DeleteTempMap() { MenuMap().DeleteTemporaries(0); }

BOOL CMenu::Attach(HMENU hMenu) {
  if (m_hMenu || !hMenu || !::IsMenu(hMenu)) return FALSE;
  // Refuses a handle that another object already stands for; m_hMenu is still null then, so this
  // object's destructor leaves the menu alone.
  if (!MenuMap().SetPermanent(hMenu, this)) return FALSE;
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) MenuMap().RemovePermanent(h, this);
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detach runs first, so no map entry outlives the handle, whose value the system may reuse.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
// Unlike DeleteMenu, this leaves an item's submenu alive, with its handle still usable.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // A null buffer asks for the length only: 4 characters lead to a 5-character buffer, with room
  // for the terminator.
  int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  LPTSTR buffer = rString.GetBuffer(n + 1);
  n = ::GetMenuString(m_hMenu, nIDItem, buffer, n + 1, nFlags);
  rString.ReleaseBuffer(n);
  return n;
}
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
