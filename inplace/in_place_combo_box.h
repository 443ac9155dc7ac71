// The drop-down combo box laid over a choice item's value column, built from plain
// windows: an edit on the left, a drawn button on the right, and a drop-down list that is a
// child of the dialog. Every choice the user takes is committed at once.
#pragma once

#include "inplace/in_place_combo_box_access.h"
#include "platform/framework.h"

// Width of a scroll-bar arrow, read once at start-up: the combo box's button width, the
// amount the edit is narrower than the combo box, and the height of a drop-down row.
extern int g_cxScrollArrow;

#define WM_DROPDOWN_CANCEL (WM_USER + 4)
#define WM_DROPDOWN_SELECT (WM_USER + 5)
#define WM_DROPDOWN_STEP (WM_USER + 6)
#define WM_DROPDOWN_OPEN (WM_USER + 7)

class CInPlaceComboEdit : public CEdit {
 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};

class CInPlaceComboList : public CListBox {
 public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Releases the capture and tells the owner (the combo box) to select or cancel.
  void EndDropDown(BOOL bSelect);

 protected:
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CInPlaceComboBoxImp : public CWnd {
  DECLARE_DYNAMIC(CInPlaceComboBoxImp)

 public:
  CInPlaceComboBoxImp() = default;
  ~CInPlaceComboBoxImp() override;

  // Creates the combo box over `rect` as child 1 of pParent; null when it cannot be created.
  static CInPlaceComboBoxImp* CreateInstance(CWnd* pParent, CRect& rect);

  void MoveControl(CRect& rect);
  void ResetContent();
  void AddString(LPCTSTR lpszText, DWORD_PTR dwItemData);
  int SetCurSel(int nIndex, BOOL bCommit);
  void ResizeDropDown();

  int m_nCurSel = -1;
  CInPlaceComboEdit m_wndEdit;
  CInPlaceComboList m_wndList;
  CInPlaceComboBoxAccessible m_accessible{this};

 protected:
  // Shows the drop-down list below the combo box, with the focus and the mouse capture.
  void OpenDropDown();
  void CloseDropDown();
  void UpdateEditText(int nIndex);
  CRect GetButtonRect();
  void CommitToOwner();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg LRESULT OnDropDownSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropDownCancel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropDownStep(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDropDownOpen(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
