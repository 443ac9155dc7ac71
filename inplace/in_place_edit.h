// The edit laid over a text item's value column; it commits whenever it loses the focus.
#pragma once

#include "platform/framework.h"

class CInPlaceEdit : public CEdit {
 public:
  explicit CInPlaceEdit(const CString& strText);
  ~CInPlaceEdit() override = default;

  // Shows the text, all of it selected, the caret scrolled into view.
  void SetText(const CString& strText);
  // Moves the edit onto the rectangle less one pixel at the top and bottom, without repaint.
  void MoveControl(CRect& rect);
  virtual void OnEndEdit();

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  CString m_strText;

  DECLARE_MESSAGE_MAP()
};

// The in-place edit of a text item.
class CInPlaceEditPropItemString : public CInPlaceEdit {
  DECLARE_DYNAMIC(CInPlaceEditPropItemString)

 public:
  explicit CInPlaceEditPropItemString(const CString& strText) : CInPlaceEdit(strText) {}

  // Creates the edit over `rect` (less a pixel at top and bottom) as child 1 of pParent;
  // null when the window cannot be created.
  static CInPlaceEditPropItemString* CreateInstance(const CString& strText, CWnd* pParent, CRect& rect, DWORD dwStyle);

  void OnEndEdit() override;
};

// Takes the focus back to `pTarget` on Tab, Return or Escape, dropping the key's own
// pending key-up or character so that the window receiving the focus does not act on it.
// Shared by the in-place edit and the combo box's edit; true when the key was consumed.
bool InPlaceLeaveOnKey(MSG* pMsg, CWnd* pTarget);
