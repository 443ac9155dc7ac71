/*
 * Answers accessibility queries about the property box by reading its rows at the moment of each
 * call. Child id 0 is the box itself and id n is row n - 1. Calls that take an id check it with
 * IsValid first; where the item matters, Row looks it up and AsCategory tells categories from
 * value items. accDoDefaultAction is the one call that changes the box, through the box's own
 * selection and toggle methods.
 */
#include "box/property_box_access.h"

#include "box/property_box.h"

namespace {

CPropertyItemCategory* AsCategory(CPropertyItem* pItem) {
  return pItem != nullptr && pItem->IsKindOf(RUNTIME_CLASS(CPropertyItemCategory))
             ? static_cast<CPropertyItemCategory*>(pItem)
             : nullptr;
}

}  // namespace

CString CPropertyBoxAccessible::ValueText(CPropertyItem* pItem) {
  if (pItem == nullptr) return CString();
  if (pItem->IsKindOf(RUNTIME_CLASS(CPropertyItemString))) return static_cast<CPropertyItemString*>(pItem)->m_strValue;
  if (pItem->IsKindOf(RUNTIME_CLASS(CPropertyItemList))) {
    auto* pList = static_cast<CPropertyItemList*>(pItem);
    // An index outside the item's table can give null, which becomes empty text: CShapeKindItem
    // has entries 0 to 2, so an m_nItem of 3 yields an empty value.
    LPCTSTR lpszText = pList->GetChoiceText(pList->m_nItem);
    return lpszText != nullptr ? CString(lpszText) : CString();
  }
  return CString();
}

// The upper bound is inclusive because ids run one ahead of rows: with 5 rows, ids 0 to 5 pass and
// 6 fails. Without a window every id fails, so code past this check can count on the box having a
// handle.
bool CPropertyBoxAccessible::IsValid(LONG idChild) {
  return m_pBox->GetSafeHwnd() != nullptr && idChild >= 0 && idChild <= m_pBox->GetCount();
}

CPropertyItem* CPropertyBoxAccessible::Row(LONG idChild) {
  return idChild > 0 && IsValid(idChild) ? m_pBox->GetPropertyItem(idChild - 1) : nullptr;
}

HRESULT CPropertyBoxAccessible::get_accChildCount(LONG* pcountChildren) {
  if (pcountChildren == nullptr) return E_INVALIDARG;
  *pcountChildren = m_pBox->GetSafeHwnd() != nullptr ? m_pBox->GetCount() : 0;
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accName(LONG idChild, std::string* pszName) {
  if (pszName == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  CPropertyItem* pItem = Row(idChild);
  if (idChild == CHILDID_SELF) {
    CString strText;
    m_pBox->GetWindowText(strText);
    *pszName = static_cast<LPCTSTR>(strText);
  } else {
    *pszName = pItem != nullptr ? static_cast<LPCTSTR>(pItem->m_strName) : "";
  }
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accValue(LONG idChild, std::string* pszValue) {
  if (pszValue == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  CPropertyItem* pItem = Row(idChild);
  // Categories and the box itself have no value.
  if (pItem == nullptr || AsCategory(pItem) != nullptr) return DISP_E_MEMBERNOTFOUND;
  *pszValue = static_cast<LPCTSTR>(ValueText(pItem));
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accDescription(LONG idChild, std::string* pszDescription) {
  if (pszDescription == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  pszDescription->clear();
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accRole(LONG idChild, DWORD* pdwRole) {
  if (pdwRole == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  *pdwRole = idChild == CHILDID_SELF ? ROLE_SYSTEM_OUTLINE : ROLE_SYSTEM_OUTLINEITEM;
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accState(LONG idChild, DWORD* pdwState) {
  if (pdwState == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  // True only while the box's own window has the focus; focus inside the in-place control is
  // looked for separately, on the selected row.
  const bool bFocused = ::GetFocus() == m_pBox->GetSafeHwnd();
  if (idChild == CHILDID_SELF) {
    DWORD dwState = STATE_SYSTEM_FOCUSABLE;
    if (bFocused) dwState |= STATE_SYSTEM_FOCUSED;
    if (!m_pBox->IsWindowVisible()) dwState |= STATE_SYSTEM_INVISIBLE;
    if (!m_pBox->IsWindowEnabled()) dwState |= STATE_SYSTEM_UNAVAILABLE;
    *pdwState = dwState;
    return S_OK;
  }
  DWORD dwState = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  const int nRow = idChild - 1;
  if (m_pBox->GetCurSel() == nRow) {
    dwState |= STATE_SYSTEM_SELECTED;
    // The row keeps the focus while its in-place control (or the control's edit) has it.
    HWND hwndEditor = accChildWindow(idChild);
    HWND hwndFocus = ::GetFocus();
    const bool bInEditor = hwndEditor != nullptr && (hwndFocus == hwndEditor || ::IsChild(hwndEditor, hwndFocus));
    if (bFocused || bInEditor) dwState |= STATE_SYSTEM_FOCUSED;
  }
  if (CPropertyItemCategory* pCategory = AsCategory(Row(idChild)))
    dwState |= pCategory->m_bExpanded ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
  CRect rect;
  // A return of 0 is read as a row scrolled out of view. The row keeps its other states, and
  // accLocation still answers for it.
  if (m_pBox->GetItemRect(nRow, &rect) == 0) dwState |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
  *pdwState = dwState;
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accKeyboardShortcut(LONG idChild, std::string* pszKeyboardShortcut) {
  if (pszKeyboardShortcut == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  pszKeyboardShortcut->clear();
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accDefaultAction(LONG idChild, std::string* pszDefaultAction) {
  if (pszDefaultAction == nullptr || !IsValid(idChild)) return E_INVALIDARG;
  // The action is named for what it will do, so an expanded category answers Collapse. Items and
  // the box get an empty name, and accDoDefaultAction refuses those same ids.
  CPropertyItemCategory* pCategory = AsCategory(Row(idChild));
  *pszDefaultAction = pCategory == nullptr ? "" : pCategory->m_bExpanded ? "Collapse" : "Expand";
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accFocus(LONG* pidChild) {
  if (pidChild == nullptr) return E_INVALIDARG;
  if (::GetFocus() != m_pBox->GetSafeHwnd()) return S_FALSE;
  // With the focus on the box but no row selected, the box itself is reported; row 0 selected
  // gives id 1.
  const int nSel = m_pBox->GetCurSel();
  *pidChild = nSel >= 0 ? nSel + 1 : CHILDID_SELF;
  return S_OK;
}

HRESULT CPropertyBoxAccessible::get_accSelection(LONG* pidChild) {
  if (pidChild == nullptr) return E_INVALIDARG;
  const int nSel = m_pBox->GetSafeHwnd() != nullptr ? m_pBox->GetCurSel() : -1;
  if (nSel < 0) return S_FALSE;
  *pidChild = nSel + 1;
  return S_OK;
}

HRESULT CPropertyBoxAccessible::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, LONG idChild) {
  if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr || !IsValid(idChild))
    return E_INVALIDARG;
  CRect rect;
  if (idChild == CHILDID_SELF) {
    m_pBox->GetWindowRect(&rect);
  } else {
    m_pBox->GetItemRect(idChild - 1, &rect);
    // Item rectangles are in client coordinates, while GetWindowRect above already gives screen
    // ones, so only rows are converted.
    m_pBox->ClientToScreen(&rect);
  }
  *pxLeft = rect.left;
  *pyTop = rect.top;
  *pcxWidth = rect.Width();
  *pcyHeight = rect.Height();
  return S_OK;
}

HRESULT CPropertyBoxAccessible::accDoDefaultAction(LONG idChild) {
  if (!IsValid(idChild)) return E_INVALIDARG;
  // Refused before the selection is touched, so asking this of an item or the box changes nothing.
  if (AsCategory(Row(idChild)) == nullptr) return DISP_E_MEMBERNOTFOUND;
  // As a double click does: the row is selected first, then toggled.
  m_pBox->SetCurSel(idChild - 1);
  // SetCurSel sends no LBN_SELCHANGE, so the box's selection handling has to be called by hand.
  m_pBox->OnSelchange();
  m_pBox->ToggleCategory(idChild - 1, nullptr);
  return S_OK;
}

HRESULT CPropertyBoxAccessible::put_accValue(LONG idChild, const std::string&) {
  // Values change through the row's in-place control, which has an object of its own.
  return IsValid(idChild) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
}

HWND CPropertyBoxAccessible::accChildWindow(LONG idChild) {
  // Id 0 is refused up front, as 0 - 1 would match an m_nInPlaceIndex of -1. Id 4 gets the window
  // only while m_nInPlaceIndex is 3.
  if (idChild <= 0 || !IsValid(idChild) || idChild - 1 != m_pBox->m_nInPlaceIndex) return nullptr;
  return m_pBox->m_pWndInPlaceControl != nullptr ? m_pBox->m_pWndInPlaceControl->GetSafeHwnd() : nullptr;
}
