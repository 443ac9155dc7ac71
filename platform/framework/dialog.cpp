/*
 * Runs dialogs built from templates, modal or modeless, and moves values between their controls
 * and variables. Both ways of creating one meet in CreateDlgIndirect, which ties the object to its
 * window early enough for AfxDlgProc to find it on WM_INITDIALOG and call OnInitDialog. DoModal
 * then stays in RunModalLoop until EndDialog clears m_bContinueModal. UpdateData hands a
 * CDataExchange to DoDataExchange; the DDX functions fetch their control through it, and a
 * CUserException abandons the exchange.
 */
#include "platform/framework/dialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/framework/message_pump.h"
#include "platform/framework/winapp.h"

namespace {

// Controls follow each other in tab order from the bottom of the z-order up: new windows go
// on top of their siblings.
HWND NextInTabOrder(HWND hWnd) { return GetWindow(hWnd, GW_HWNDPREV); }

}  // namespace

// ---- CDataExchange --------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// The control is recorded only once it is found, and the edit flag is reset, so a check box
// prepared after an edit is not sent EM_SETSEL by Fail.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWnd = nullptr;
  m_pDlgWnd->GetDlgItem(nIDC, &hWnd);
  if (!hWnd) throw CUserException();
  m_hWndLastControl = hWnd;
  m_bEditLastControl = FALSE;
  return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWnd = PrepareCtrl(nIDC);
  // Has to follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return hWnd;
}

void CDataExchange::Fail() {
  // While filling controls there is no user input to correct, so the focus stays where it is.
  if (!m_bSaveAndValidate) throw CUserException();
  if (m_hWndLastControl) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  throw CUserException();
}

// ---- CDialog: creation ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

// Only the pointer is kept, so a name string must stay valid until FindTemplate has used it.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  ClearMainWindow();
  // The derived part of the object is already gone here, so virtual calls made while the window is
  // destroyed reach no derived override.
  if (m_hWnd) DestroyWindow();
}

// The application must not keep a main window that is gone.
void CDialog::ClearMainWindow() {
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

// The object is not deleted here: DoModal still reads m_nModalResult after DestroyWindow.
void CDialog::PostNcDestroy() { ClearMainWindow(); }

// Null, for a missing name or resource, makes CreateDlgIndirect return FALSE and DoModal return
// -1. The template is resource memory, so callers do not free it.
LPCDLGTEMPLATE CDialog::FindTemplate() const {
  if (!m_lpszTemplateName) return nullptr;
  HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC hResource = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
  if (!hResource) return nullptr;
  return static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(hInst, hResource)));
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, HWND hWndParent) {
  if (!lpDialogTemplate || m_hWnd) return FALSE;
  // The object is attached to the dialog window before its first message, so its message
  // map sees WM_SETFONT and WM_INITDIALOG.
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParam(AfxGetInstanceHandle(), lpDialogTemplate, hWndParent, AfxDlgProc, 0);
  AfxUnhookWindowCreate();
  if (hWnd && m_hWnd != hWnd) ::DestroyWindow(hWnd);  // the object could not be attached
  return hWnd && m_hWnd == hWnd;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  // A null parent keeps the one given to the constructor.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateIndirect(FindTemplate(), m_pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  // Cleared before creation, because AfxDlgProc reads it while the window is being created; a
  // modeless dialog keeps its template position.
  m_bAutoCenter = false;
  return CreateDlgIndirect(lpDialogTemplate, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr);
}

// ---- CDialog: the modal loop -----------------------------------------------------------------

INT_PTR CDialog::DoModal() {
  // Looked up before the owner is disabled, so this early return has nothing to restore.
  LPCDLGTEMPLATE lpTemplate = FindTemplate();
  if (!lpTemplate) return -1;
  // The owner: the parent given, else the main window, as its top-level window.
  HWND hWndParent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  if (!hWndParent)
    if (CWnd* main = AfxGetMainWnd(); main && main != this) hWndParent = main->GetSafeHwnd();
  // A child window given as parent is replaced by its top-level window, so the whole frame is
  // disabled and not just the child.
  if (hWndParent) hWndParent = ::GetAncestor(hWndParent, GA_ROOT);
  // Remembers whether this call did the disabling. An owner already disabled, for example by an
  // outer modal dialog, stays disabled afterwards.
  bool enableParent = false;
  if (hWndParent && ::IsWindowEnabled(hWndParent)) {
    ::EnableWindow(hWndParent, FALSE);
    enableParent = true;
  }

  // The result and the flag are set before creation because OnInitDialog may already call
  // EndDialog; the loop is then skipped and that result returned.
  m_nModalResult = -1;
  m_bContinueModal = true;
  m_bAutoCenter =
      !(lpTemplate->style & (WS_CHILD | DS_CENTER | DS_CENTERMOUSE)) && lpTemplate->x == 0 && lpTemplate->y == 0;
  if (CreateDlgIndirect(lpTemplate, hWndParent)) {
    if (m_bContinueModal) RunModalLoop();
    if (m_hWnd)
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  m_bContinueModal = false;
  m_bAutoCenter = false;
  // The owner is enabled before the dialog is destroyed; otherwise Windows could find it disabled
  // and activate another application's window.
  if (enableParent) ::EnableWindow(hWndParent, TRUE);
  HWND active = ::GetActiveWindow();
  // Activation moves to the owner only if the dialog or no window is active, so another window
  // activated meanwhile keeps it.
  if (hWndParent && (active == nullptr || (m_hWnd && active == m_hWnd))) ::SetActiveWindow(hWndParent);
  if (m_hWnd) DestroyWindow();
  return m_nModalResult;
}

void CDialog::RunModalLoop() {
  // A template without WS_VISIBLE is shown when the queue first runs empty, after the messages
  // already waiting have been handled.
  bool showOnIdle = !(GetStyle() & WS_VISIBLE);
  HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
  MSG msg{};
  // The window handle is tested too, so the loop also ends when the window goes without EndDialog;
  // the result is then still the -1 set by DoModal.
  while (m_bContinueModal && m_hWnd) {
    // PM_NOREMOVE only looks: the message stays queued for AfxPumpMessage, and msg keeps a copy
    // for the system key test.
    const bool waiting = ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
    if (!waiting) {
      if (showOnIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showOnIdle = false;
      }
      if (hWndOwner && !(GetStyle() & DS_NOIDLEMSG))
        ::SendMessage(hWndOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
    }
    const bool systemKey = waiting && msg.message == WM_SYSKEYDOWN;
    if (!AfxPumpMessage()) {
      ::PostQuitMessage(0);  // the loop that called DoModal must end too
      m_nModalResult = -1;
      return;
    }
    // A system key typed ahead shows the dialog before its first idle moment, so that the
    // system menu it may open next belongs to a dialog on the screen.
    if (showOnIdle && systemKey && m_hWnd) {
      ShowWindow(SW_SHOWNORMAL);
      UpdateWindow();
      showOnIdle = false;
    }
  }
}

// Does not leave the loop at once: RunModalLoop sees the cleared flag when the current handler
// returns, and DoModal then destroys the window if it still exists.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bContinueModal = false;
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

// ---- CDialog: messages and data ---------------------------------------------------------------

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
  // FALSE leaves the message to the default dialog handling.
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
  if (!dialog) return TRUE;
  RECT before{};
  ::GetWindowRect(hWnd, &before);
  // OnInitDialog may destroy the window or the object, so the handle must still map to this object
  // before m_bAutoCenter is read.
  BOOL result = dialog->OnInitDialog();
  // A modal dialog that its template puts at (0,0) and that OnInitDialog did not move is
  // centred over its owner, or on the screen without one, as the class library does.
  if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == dialog && dialog->m_bAutoCenter) {
    RECT after{};
    ::GetWindowRect(hWnd, &after);
    // All four edges are compared, so a dialog that OnInitDialog only resized is not centred
    // either.
    if (::EqualRect(&before, &after)) dialog->CenterWindow();
  }
  return result;
}

// An override that skips this version also skips the first filling of the controls.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed exchange leaves the dialog open, with the focus where Fail put it.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

// The exchange stops at the first failure, so variables read before it keep their new values.
// Exceptions of other types pass through to the caller.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  UINT m = pMsg->message;
  bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
  if (!input || !m_hWnd) return FALSE;
  // TRUE means the dialog manager has already processed the message, so the caller must not
  // dispatch it again.
  return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Only commands (not control notifications, not system commands) go on to the application.
  if (nCode != CN_COMMAND || nID >= 0xF000) return FALSE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  // The final 1 marks the first argument as a window handle; with 0, as in the two methods below,
  // it is a direction: 0 for next, 1 for previous.
  if (pWndCtrl && pWndCtrl->m_hWnd) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}
void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

// ---- Data exchange ------------------------------------------------------------------------------

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Later exchanges stop here, since the object already has its window.
  if (rControl.m_hWnd) return;
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) pDX->Fail();
}

// Walks the group in tab order and counts only radio buttons, so a label between them takes no
// index. With three buttons and the second checked, index is 1 when BM_GETCHECK succeeds and value
// becomes 1. The WS_GROUP test comes after the step to the next control, because the first button
// normally carries that style itself.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  do {
    if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = index;
      } else {
        ::SendMessage(hWndCtrl, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++index;
    }
    hWndCtrl = NextInTabOrder(hWndCtrl);
  } while (hWndCtrl && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    int n = ::GetWindowTextLength(hWndCtrl);
    LPTSTR buffer = value.GetBuffer(n + 1);
    int got = ::GetWindowText(hWndCtrl, buffer, n + 1);
    // Uses the count really copied, as GetWindowTextLength may report more than the text holds.
    value.ReleaseBuffer(got);
  } else {
    ::SetWindowText(hWndCtrl, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    char text[64];
    ::GetWindowText(hWndCtrl, text, sizeof text);
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // For "42 " the parse stops at the blank, the loop above skips it and 42 is accepted; "42x"
    // stops at the x and fails, as does an empty text. Fail does not return, so value then keeps
    // its old number.
    if (end == text || !end || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) pDX->Fail();
    value = static_cast<int>(parsed);
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    ::SetWindowText(hWndCtrl, text);
  }
}
