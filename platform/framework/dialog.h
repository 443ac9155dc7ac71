// CDialog and dialog data exchange: the class library's dialog window, modal (DoModal) or
// modeless (Create), with OnInitDialog/OnOK/OnCancel and the DDX_ functions that move
// values between the dialog's controls and its members.
#pragma once

#include "platform/framework/wnd.h"

// Thrown by CDataExchange::Fail and caught by UpdateData.
class CUserException {};

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
  CWnd* m_pDlgWnd;          // the dialog
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;

  // The control with that id (remembered for Fail); throws when there is none.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Gives the focus back to the last control prepared (its text selected if it is an edit)
  // and abandons the exchange.
  [[noreturn]] void Fail();
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless: creates the dialog (visible if its template says so) and returns at once.
  using CWnd::Create;
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);
  // Modal: disables the owner (the parent given, else the main window), runs the dialog's
  // loop until EndDialog and returns its result; -1 when the dialog could not be made or the
  // loop ended on WM_QUIT.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  // Runs DoDataExchange: bSaveAndValidate TRUE reads the controls, FALSE fills them. FALSE
  // when a DDX/DDV function failed.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  void GotoDlgCtrl(CWnd* pWndCtrl);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT lpRect) const;

  // After the controls exist: runs the first data exchange (UpdateData(FALSE)); TRUE lets the
  // dialog manager give the focus to the first tab stop.
  virtual BOOL OnInitDialog();
  // Key and mouse messages of the dialog and its controls go through the dialog manager.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Commands the dialog does not handle go on to the application object.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  // IDOK: UpdateData(TRUE), then EndDialog(IDOK). IDCANCEL: EndDialog(IDCANCEL).
  afx_msg virtual void OnOK();
  afx_msg virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  void PostNcDestroy() override;

  LPCTSTR m_lpszTemplateName = nullptr;  // a MAKEINTRESOURCE id or a name
  CWnd* m_pParentWnd = nullptr;
  int m_nModalResult = -1;

  DECLARE_MESSAGE_MAP()

 private:
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
  LPCDLGTEMPLATE FindTemplate() const;
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent);
  void RunModalLoop();
  void ClearMainWindow();

  bool m_bContinueModal = false;  // the modal loop runs until EndDialog clears this
  bool m_bAutoCenter = false;     // a modal top-level dialog placed at (0,0) by its template
};

// The dialog procedure of the class library's dialogs: WM_INITDIALOG calls OnInitDialog.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Data exchange ----------------------------------------------------------------------
// Binds the control to the object: on the first exchange the control is subclassed by it.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The index of the checked button among the radio buttons of the group that starts at
// nIDC, -1 for none; on the way in, checks the indexed one and clears the others.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// An integer that does not parse makes the exchange fail.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
