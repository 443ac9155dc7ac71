// CButton and CStatic: the class library's wrappers of the button and static controls.
#pragma once

#include "platform/framework/wnd.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  CButton() = default;

  // A "BUTTON" child window (WS_CHILD is added).
  // CWnd's Create stays callable beside the control's own (and hides no virtual of it).
  using CWnd::Create;
  virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  // The button's style word (the BS_ bits of its window style).
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
};

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  CStatic() = default;

  // A "STATIC" child window (WS_CHILD is added).
  using CWnd::Create;
  virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

  // STM_SETICON: returns the previous icon.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
};
