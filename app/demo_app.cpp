#include "app/demo_app.h"

#include "app/demo_dlg.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CDemoApp::CDemoApp() : CWinApp(nullptr) { RegisterDemoResources(); }

CDemoApp theApp;

BOOL CDemoApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControls();

  CDemoDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  // The dialog has closed: end the program instead of entering the message loop.
  return FALSE;
}
