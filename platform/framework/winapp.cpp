/*
 * Runs the program around one application object, which its constructor records in g_app.
 * AfxWinMain needs that object to exist already; it stores the start parameters, hooks the
 * thread's window events and calls InitApplication, InitInstance and Run. Destroying the main
 * window during Run makes the hook post WM_QUIT, which ends the loop and leads to ExitInstance.
 */
#include "platform/framework/winapp.h"

#include <errno.h>

#include "platform/framework/message_pump.h"

namespace {

CWinApp* g_app = nullptr;  // the program's application object
HHOOK g_mainWindowHook = nullptr;
bool g_running = false;  // Run's loop is running

// When the main window is destroyed the application forgets it and, inside the message
// loop, the program ends.
LRESULT CALLBACK MainWindowHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND && g_app && g_app->m_pMainWnd &&
      g_app->m_pMainWnd->GetSafeHwnd() == reinterpret_cast<HWND>(wParam)) {
    g_app->m_pMainWnd = nullptr;
    // Outside Run no WM_QUIT is posted, so the window AfxWinMain destroys after a failed start
    // leaves none in the queue.
    if (g_running) ::PostQuitMessage(0);
  }
  return ::CallNextHookEx(g_mainWindowHook, code, wParam, lParam);
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  g_app = this;
  m_strExeName = program_invocation_short_name ? program_invocation_short_name : "";
  m_strAppName = lpszAppName ? lpszAppName : m_strExeName;
  // These point into the member strings and hold only while those strings stay unchanged.
  m_pszExeName = m_strExeName.c_str();
  m_pszAppName = m_strAppName.c_str();
}

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::OnIdle(LONG) {
  AfxDeleteTempObjects();
  return FALSE;
}

int CWinApp::Run() {
  g_running = true;
  MSG msg{};
  for (;;) {
    // The count restarts at 0 for each message. If OnIdle returns TRUE for 0 and 1 and FALSE for
    // 2, GetMessage waits after three calls; a message arriving earlier cuts them short.
    for (LONG idle = 0; !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idle); ++idle) {
    }
    if (!::GetMessage(&msg, nullptr, 0, 0)) break;
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
  }
  g_running = false;
  // The last message is WM_QUIT, whose wParam is the posted code: PostQuitMessage(3) makes
  // m_nQuitCode 3.
  m_nQuitCode = static_cast<int>(msg.wParam);
  return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nQuitCode; }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return AfxPreTranslateMessage(pMsg); }

HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
  return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }

BOOL CWinApp::Enable3dControls() { return TRUE; }

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

void AfxEnableControlContainer() {}

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR) { return AfxGetResourceHandle(); }

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
  CWinApp* app = AfxGetApp();
  if (!app) return -1;
  app->m_hInstance = hInstance;
  app->m_lpCmdLine = lpCmdLine;
  app->m_nCmdShow = nCmdShow;
  // Installed before InitInstance, so that m_pMainWnd is also cleared when the main window is
  // destroyed during the start.
  g_mainWindowHook = ::SetWindowsHookEx(WH_CBT, MainWindowHook, nullptr, ::GetCurrentThreadId());
  int code;
  if (!app->InitApplication() || !app->InitInstance()) {
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    code = app->ExitInstance();
  } else {
    code = app->Run();
  }
  ::UnhookWindowsHookEx(g_mainWindowHook);
  g_mainWindowHook = nullptr;
  return code;
}
