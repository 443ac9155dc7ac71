// What the property box tells assistive technology: an outline whose rows are the categories
// (expandable, expanded or collapsed) and their items (a name and the value the row shows),
// with the in-place control as the window that stands in the selected row. The box hands it
// out for WM_GETOBJECT; it reads the box's rows when asked and keeps nothing of them.
#pragma once

#include "platform/framework.h"

class CPropertyBox;
class CPropertyItem;

class CPropertyBoxAccessible : public IAccessible {
 public:
  explicit CPropertyBoxAccessible(CPropertyBox* pBox) : m_pBox(pBox) {}

  HRESULT get_accChildCount(LONG* pcountChildren) override;
  HRESULT get_accName(LONG idChild, std::string* pszName) override;
  HRESULT get_accValue(LONG idChild, std::string* pszValue) override;
  HRESULT get_accDescription(LONG idChild, std::string* pszDescription) override;
  HRESULT get_accRole(LONG idChild, DWORD* pdwRole) override;
  HRESULT get_accState(LONG idChild, DWORD* pdwState) override;
  HRESULT get_accKeyboardShortcut(LONG idChild, std::string* pszKeyboardShortcut) override;
  HRESULT get_accDefaultAction(LONG idChild, std::string* pszDefaultAction) override;
  HRESULT get_accFocus(LONG* pidChild) override;
  HRESULT get_accSelection(LONG* pidChild) override;
  HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, LONG idChild) override;
  HRESULT accDoDefaultAction(LONG idChild) override;
  HRESULT put_accValue(LONG idChild, const std::string& szValue) override;
  HWND accChildWindow(LONG idChild) override;

  // The text a row shows for an item's value when the row is not selected.
  static CString ValueText(CPropertyItem* pItem);

 private:
  // The row's item for child id n (row n - 1); null for the box itself or a bad id.
  CPropertyItem* Row(LONG idChild);
  bool IsValid(LONG idChild);

  CPropertyBox* m_pBox;
};
