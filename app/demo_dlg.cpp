/*
 * Runs a dialog that shows one of two data managers in a property box. Opening it attaches the box
 * control, then gives each manager its own record and shows the static one. The radio buttons swap
 * the manager in the box, and the exit button has both managers write their records back before it
 * ends the dialog.
 */
#include "app/demo_dlg.h"

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD) {}

void CAboutDlg::DoDataExchange(CDataExchange*) {}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CDemoDlg::CDemoDlg(CWnd* pParent) : CDialog(CDemoDlg::IDD, pParent) {
  m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

void CDemoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROPERTY_BOX, m_wndPropertyBox);
  // Only the buttons' state is exchanged: which manager is shown is set by the handlers.
  int nManager = 1;
  // DDX_Radio counts from 0 within the group, so 1 checks the static button, matching the manager
  // that OnInitDialog shows.
  DDX_Radio(pDX, IDC_RADIO_ADAPTABLE, nManager);
}

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDC_EXIT, OnExit)
  ON_BN_CLICKED(IDC_RADIO_ADAPTABLE, OnRadioAdaptable)
  ON_BN_CLICKED(IDC_RADIO_STATIC, OnRadioStatic)
END_MESSAGE_MAP()

BOOL CDemoDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_wndPropertyBox to its control, so it must
  // come before the box is given a manager.
  CDialog::OnInitDialog();

  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu != nullptr) {
    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    if (!strAboutMenu.IsEmpty()) {
      pSysMenu->AppendMenu(MF_SEPARATOR);
      pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
  }

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  m_staticManager.SetData(&m_staticData);
  m_wndPropertyBox.SetDataManager(&m_staticManager);
  m_adaptableManager.SetData(&m_adaptableData);
  return TRUE;
}

void CDemoDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0x0013
  // still matches 0x0010.
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

void CDemoDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    // Adding 1 rounds an odd gap up: a width of 35 and an icon of 32 give 4 / 2 = 2.
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
  } else {
    CDialog::OnPaint();
  }
}

HCURSOR CDemoDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CDemoDlg::OnExit() {
  m_staticManager.GetData(&m_staticData);
  m_adaptableManager.GetData(&m_adaptableData);
  // The base version is named because this class's own OnOK does nothing and would leave the
  // dialog open.
  CDialog::OnOK();
}

void CDemoDlg::OnRadioAdaptable() {
  m_wndPropertyBox.ResetContent();
  m_wndPropertyBox.SetDataManager(&m_adaptableManager);
}

void CDemoDlg::OnRadioStatic() {
  m_wndPropertyBox.ResetContent();
  m_wndPropertyBox.SetDataManager(&m_staticManager);
}

// Return reaches this when no control takes it; the main dialog stays open.
void CDemoDlg::OnOK() {}
