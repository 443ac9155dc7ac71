// The example's application object: runs the dialog and prints the record it ends with.
#include <cstdio>

#include "shapes/shape_dlg.h"

class CShapesApp : public CWinApp {
 public:
  CShapesApp() : CWinApp(nullptr) { RegisterShapeResources(); }

  BOOL InitInstance() override {
    CShapeDlg dlg;
    m_pMainWnd = &dlg;
    if (dlg.DoModal() == IDOK) std::printf("%s\n", static_cast<LPCTSTR>(dlg.Describe()));
    // The dialog has closed: end the program instead of entering the message loop.
    return FALSE;
  }
};

CShapesApp theApp;
