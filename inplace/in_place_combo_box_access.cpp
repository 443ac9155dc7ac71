/*
 * Turns accessibility queries into reads of the combo box, its edit and its list. A child id picks
 * the window: CHILDID_SELF the combo box, 1 the edit, 2 the list. Calls that take an id check it
 * with IsValid before they touch a window. Whether the list is visible decides the expanded state
 * and the name and effect of the default action, which goes back to the combo box as a posted
 * message for its own handlers to carry out.
 */
#include "inplace/in_place_combo_box_access.h"

#include "inplace/in_place_combo_box.h"

bool CInPlaceComboBoxAccessible::IsValid(LONG idChild) {
  // CHILDID_SELF is 0, so ids 0, 1 and 2 pass while -1 and 3 fail. Once the combo box has no
  // window, no id passes.
  return m_pCombo->GetSafeHwnd() != nullptr && idChild >= CHILDID_SELF && idChild <= CHILD_COUNT;
}

bool CInPlaceComboBoxAccessible::IsOpen() {
  // The handle is tested first, so visibility is not asked of a list that has no window.
  return m_pCombo->m_wndList.GetSafeHwnd() != nullptr && m_pCombo->m_wndList.IsWindowVisible();
}

HRESULT CInPlaceComboBoxAccessible::get_accChildCount(LONG* pcountChildren) {
  if (pcountChildren == nullptr) return E_INVALIDARG;
  *pcountChildren = m_pCombo->GetSafeHwnd() != nullptr ? CHILD_COUNT : 0;
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accName(LONG idChild, std::string* pszName) {
  if (pszName == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  // The combo box has no label of its own: the row it stands in names it.
  pszName->clear();
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accValue(LONG idChild, std::string* pszValue) {
  if (pszValue == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  // The list has no value of its own; the edit and the combo box both report the edit's text.
  if (idChild == CHILD_LIST) return DISP_E_MEMBERNOTFOUND;
  CString strText;
  m_pCombo->m_wndEdit.GetWindowText(strText);
  *pszValue = static_cast<LPCTSTR>(strText);
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accDescription(LONG idChild, std::string* pszDescription) {
  if (pszDescription == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  pszDescription->clear();
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accRole(LONG idChild, DWORD* pdwRole) {
  if (pdwRole == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  *pdwRole = idChild == CHILD_EDIT ? ROLE_SYSTEM_TEXT : idChild == CHILD_LIST ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_COMBOBOX;
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accState(LONG idChild, DWORD* pdwState) {
  if (pdwState == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  HWND hwnd = idChild == CHILD_EDIT   ? m_pCombo->m_wndEdit.GetSafeHwnd()
              : idChild == CHILD_LIST ? m_pCombo->m_wndList.GetSafeHwnd()
                                      : m_pCombo->GetSafeHwnd();
  DWORD dwState = STATE_SYSTEM_FOCUSABLE;
  if (!::IsWindowVisible(hwnd)) dwState |= STATE_SYSTEM_INVISIBLE;
  HWND hwndFocus = ::GetFocus();
  // With the focus in the edit, both the edit and the combo box report it. The list is a child of
  // the dialog, so IsChild fails for it and an open list with the focus marks only itself.
  if (hwndFocus == hwnd || (idChild == CHILDID_SELF && ::IsChild(hwnd, hwndFocus))) dwState |= STATE_SYSTEM_FOCUSED;
  if (idChild == CHILDID_SELF)
    dwState |= STATE_SYSTEM_HASPOPUP | (IsOpen() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED);
  *pdwState = dwState;
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accKeyboardShortcut(LONG idChild, std::string* pszKeyboardShortcut) {
  if (pszKeyboardShortcut == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  // F4 and Alt+Down open and close the list.
  *pszKeyboardShortcut = idChild == CHILDID_SELF ? "Alt+Down" : "";
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accDefaultAction(LONG idChild, std::string* pszDefaultAction) {
  if (pszDefaultAction == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  *pszDefaultAction = idChild != CHILDID_SELF ? "" : IsOpen() ? "Close" : "Open";
  return S_OK;
}

// When the focus is on none of the three windows the answer is S_FALSE and *pidChild is left
// unwritten, so callers must check the result first.
HRESULT CInPlaceComboBoxAccessible::get_accFocus(LONG* pidChild) {
  if (pidChild == nullptr) return E_INVALIDARG;
  HWND hwndFocus = ::GetFocus();
  if (hwndFocus == m_pCombo->m_wndEdit.GetSafeHwnd())
    *pidChild = CHILD_EDIT;
  else if (hwndFocus == m_pCombo->m_wndList.GetSafeHwnd())
    *pidChild = CHILD_LIST;
  else if (hwndFocus == m_pCombo->GetSafeHwnd())
    *pidChild = CHILDID_SELF;
  else
    return S_FALSE;
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::get_accSelection(LONG* pidChild) {
  if (pidChild == nullptr) return E_INVALIDARG;
  return S_FALSE;
}

HRESULT CInPlaceComboBoxAccessible::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                                LONG idChild) {
  if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr || !IsValid(idChild))
    return E_INVALIDARG;
  // The casts give the three branches one common type; the edit and list pointers do not convert
  // to each other.
  CWnd* pWnd = idChild == CHILD_EDIT   ? static_cast<CWnd*>(&m_pCombo->m_wndEdit)
               : idChild == CHILD_LIST ? static_cast<CWnd*>(&m_pCombo->m_wndList)
                                       : static_cast<CWnd*>(m_pCombo);
  CRect rect;
  // Screen coordinates suit all three windows, although the list has a different parent from the
  // edit.
  pWnd->GetWindowRect(&rect);
  *pxLeft = rect.left;
  *pyTop = rect.top;
  *pcxWidth = rect.Width();
  *pcyHeight = rect.Height();
  return S_OK;
}

// S_OK means the request was queued, not that the list has already opened or closed. The message
// is chosen at the time of the call; a second open request does nothing, because OnDropDownOpen
// checks visibility again.
HRESULT CInPlaceComboBoxAccessible::accDoDefaultAction(LONG idChild) {
  if (!IsValid(idChild)) return E_INVALIDARG;
  if (idChild != CHILDID_SELF) return DISP_E_MEMBERNOTFOUND;
  // Posted, as the keys' request is sent from the message loop: opening takes the focus and
  // the mouse capture.
  m_pCombo->PostMessage(IsOpen() ? WM_DROPDOWN_CANCEL : WM_DROPDOWN_OPEN, 0, 0);
  return S_OK;
}

HRESULT CInPlaceComboBoxAccessible::put_accValue(LONG idChild, const std::string&) {
  // A choice is taken from the list, which has an object of its own.
  return IsValid(idChild) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
}

HWND CInPlaceComboBoxAccessible::accChildWindow(LONG idChild) {
  if (!IsValid(idChild)) return nullptr;
  if (idChild == CHILD_EDIT) return m_pCombo->m_wndEdit.GetSafeHwnd();
  if (idChild == CHILD_LIST) return m_pCombo->m_wndList.GetSafeHwnd();
  // CHILDID_SELF is a valid id but names no child, so it gets null as a bad id does.
  return nullptr;
}
