// What the in-place combo box tells assistive technology: a combo box (its value the choice
// the edit shows, expanded while the drop-down list is open) whose two children are its edit
// and its drop-down list, windows that stand in them. The combo box hands it out for
// WM_GETOBJECT; it reads the windows when asked and keeps nothing of them.
#pragma once

#include "platform/framework.h"

class CInPlaceComboBoxImp;

class CInPlaceComboBoxAccessible : public IAccessible {
 public:
  explicit CInPlaceComboBoxAccessible(CInPlaceComboBoxImp* pCombo) : m_pCombo(pCombo) {}

  // The children: the edit, then the drop-down list.
  enum { CHILD_EDIT = 1, CHILD_LIST = 2, CHILD_COUNT = 2 };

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

 private:
  bool IsValid(LONG idChild);
  bool IsOpen();

  CInPlaceComboBoxImp* m_pCombo;
};
