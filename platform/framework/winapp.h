// CWinApp: the application object, one per program, and the entry point that runs it.
#pragma once

#include <string>

#include "platform/framework/wnd.h"

// The command of the framework's help entry.
#define ID_HELP 0xE146

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // The program's one application object; a null name takes the program's file name.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  CWnd* m_pMainWnd = nullptr;      // the main window; cleared when it goes
  LPCTSTR m_pszAppName = nullptr;  // the application's name
  LPCTSTR m_pszExeName = nullptr;  // the program's file name, without directories
  HINSTANCE m_hInstance = nullptr;
  LPTSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWDEFAULT;

  virtual BOOL InitApplication();
  // The program's start; FALSE ends the program without entering the message loop.
  virtual BOOL InitInstance();
  // The message loop, until WM_QUIT; returns ExitInstance's result.
  virtual int Run();
  // Idle work while the queue is empty; TRUE asks for more calls (lCount counts them).
  virtual BOOL OnIdle(LONG lCount);
  // The program's exit code: the code of the WM_QUIT that ended the loop, 0 without one.
  virtual int ExitInstance();
  // Offers a queued message to the windows it is for (the PreTranslateMessage walk).
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  // A stock icon (IDI_APPLICATION, ...).
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
  // The standard controls already have the three-dimensional look: TRUE.
  BOOL Enable3dControls();

  // ID_HELP: no help file belongs to the program, so there is nothing to show.
  afx_msg void OnHelp();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend int AfxWinMain(HINSTANCE, HINSTANCE, LPTSTR, int);
  std::string m_strAppName;
  std::string m_strExeName;
  int m_nQuitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Ole control containment; the platform has no ActiveX controls, so there is nothing to set up.
void AfxEnableControlContainer();
// The module that holds a resource: the program's only one.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
// Runs the application object: InitApplication and InitInstance, then the message loop when
// InitInstance returns TRUE; the result is the program's exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
