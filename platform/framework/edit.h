// CEdit: the class library's wrapper of the EDIT control; each member sends one message.
#pragma once

#include "platform/framework/wnd.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  CEdit() = default;
  ~CEdit() override = default;

  using CWnd::Create;
  // Creates the control (class "EDIT") as child nID of pParentWnd.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL CanUndo() const;
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  void GetRect(LPRECT lpRect) const;
  // The selection as MAKELONG(start, end).
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void SetMargins(UINT nLeft, UINT nRight);
  DWORD GetMargins() const;
  void SetLimitText(UINT nMax);
  UINT GetLimitText() const;
  CPoint PosFromChar(UINT nChar) const;
  // The character nearest to the point in the low word, the line in the high word.
  int CharFromPos(CPoint pt) const;
  // Copies the line into lpszBuffer, whose first WORD gives its size; no terminator.
  int GetLine(int nIndex, LPTSTR lpszBuffer) const;
  int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;

  void EmptyUndoBuffer();
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  void LimitText(int nChars = 0);
  void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL Undo();

  void Clear();
  void Copy();
  void Cut();
  void Paste();
};
