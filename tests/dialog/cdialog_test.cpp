// The class library's dialog: DoModal with a control bound by DDX_Control, DDX_Radio both
// ways, OnOK/OnCancel and EndDialog's result, the owner disabled meanwhile, centring, and
// the application object's pieces.
#include "platform/framework.h"
#include "platform/framework/message_pump.h"
#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

// The radio ids run without a gap because CheckRadioButton takes a first and a last id and clears
// what lies between them. DDX_Radio is given just kRadio1 and finds the rest of the group by
// itself.
enum : int { kTemplate = 600, kProbe = 10, kRadio1 = 11, kRadio2 = 12, kRadio3 = 13, kAfter = 14 };

// The counter rises with each message that reaches this class's WindowProc, and PreSubclassWindow
// copies its value. A copy of 0 therefore means that the hook ran before the object had seen any
// message of the control.
class CProbeButton : public CButton {
 public:
  // Stays -1 if PreSubclassWindow never ran, which a 0 could not tell apart from a hook that ran
  // in time.
  int messagesBeforeSubclass = -1;
  int messages = 0;

 protected:
  void PreSubclassWindow() override { messagesBeforeSubclass = messages; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    ++messages;
    return CButton::WindowProc(message, wParam, lParam);
  }
};

class CTestDlg : public CDialog {
 public:
  explicit CTestDlg(CWnd* pParent = nullptr) : CDialog(kTemplate, pParent) {}
  CProbeButton m_probe;
  // A zero-based position in the radio group, not a control id: the initial 1 stands for kRadio2,
  // and 2 would stand for kRadio3.
  int m_nRadio = 1;
  int okCalls = 0;
  std::function<void(CTestDlg&)> onInit;

  BOOL OnInitDialog() override {
    // The base comes first because it runs the incoming exchange: m_probe is bound and the radio
    // buttons are set by the time onInit is called.
    CDialog::OnInitDialog();
    if (onInit) onInit(*this);
    return TRUE;
  }

 protected:
  // Runs for both directions of the exchange. DDX_Control subclasses while m_probe has no window
  // yet, so the outgoing pass leaves the binding alone; DDX_Radio sets the buttons from m_nRadio
  // on the way in and m_nRadio from the buttons on the way out.
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kProbe, m_probe);
    DDX_Radio(pDX, kRadio1, m_nRadio);
  }
  void OnOK() override {
    // Counted before the base call, which runs the outgoing exchange and ends the dialog.
    ++okCalls;
    CDialog::OnOK();
  }
};

class CDialogTest : public DialogTest {
 protected:
  // This static function hides the one in DialogTest, so the base version has to be called by
  // name. The template is registered once and serves every CTestDlg of the suite.
  static void SetUpTestSuite() {
    DialogTest::SetUpTestSuite();
    DialogTemplate t;
    // The template's x and y are left at their defaults, which the centring test depends on.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
    t.cx = 160;
    t.cy = 90;
    t.caption = "Test";
    // The order of the items matters: WS_GROUP on kRadio1 opens the radio group and WS_GROUP on
    // kAfter closes it, so the group is exactly the three radio buttons.
    t.items = {
        Item("BUTTON", kProbe, "&Probe", 5, 5, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
        Item("BUTTON", kRadio1, "One", 5, 25, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP),
        Item("BUTTON", kRadio2, "Two", 5, 37, 50, 10, BS_AUTORADIOBUTTON),
        Item("BUTTON", kRadio3, "Three", 5, 49, 50, 10, BS_AUTORADIOBUTTON),
        Item("STATIC", kAfter, "after the group", 60, 25, 60, 8, SS_LEFT | WS_GROUP),
        Item("BUTTON", IDOK, "OK", 100, 5, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        Item("BUTTON", IDCANCEL, "Cancel", 100, 23, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
    };
    platform::RegisterDialogResource(kTemplate, t);
  }

  void SetUp() override {
    DialogTest::SetUp();
    ownerTemplate.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    ownerTemplate.x = 10;
    ownerTemplate.y = 10;
    ownerTemplate.cx = 300;
    ownerTemplate.cy = 200;
    ASSERT_TRUE(owner.CreateIndirect(&ownerTemplate));
    // Messages left over from creating the owner are handled here, before a test queues its own
    // input.
    AfxPumpPendingMessages();
  }
  void TearDown() override {
    owner.DestroyWindow();
    DialogTest::TearDown();
  }
  static bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

  DialogTemplate ownerTemplate;
  CDialog owner;
};

TEST_F(CDialogTest, DoModalBindsExchangesAndReturnsTheResult) {
  CTestDlg dlg(&owner);
  bool ran = false;
  // DoModal does not return until the dialog ends, so the steps are handed over beforehand and run
  // from inside its loop. The second step comes after the first one's click has been handled.
  WhenIdle({[&] {
              ran = true;
              HWND h = dlg.GetSafeHwnd();
              // A failing ASSERT inside the lambda leaves just the lambda. The second step still
              // presses Enter, so DoModal can return.
              ASSERT_NE(h, nullptr);
              EXPECT_EQ(CWnd::FromHandlePermanent(h), &dlg);
              EXPECT_FALSE(owner.IsWindowEnabled());
              // DDX_Control subclassed the control on the first exchange, before its next message.
              EXPECT_EQ(dlg.m_probe.GetSafeHwnd(), ::GetDlgItem(h, kProbe));
              EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(h, kProbe)), &dlg.m_probe);
              EXPECT_EQ(dlg.m_probe.messagesBeforeSubclass, 0);
              EXPECT_GT(dlg.m_probe.messages, 0);
              // DDX_Radio on the way in: index 1 checked, the others cleared.
              EXPECT_FALSE(Checked(h, kRadio1));
              EXPECT_TRUE(Checked(h, kRadio2));
              EXPECT_FALSE(Checked(h, kRadio3));
              Click(CentreOf(::GetDlgItem(h, kRadio3)));
            },
            [&] {
              EXPECT_TRUE(Checked(dlg.GetSafeHwnd(), kRadio3));
              Press(VK_RETURN);  // the default button: OnOK
            }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Guards against a pass in which the checks inside the first step were never reached.
  EXPECT_TRUE(ran);
  EXPECT_EQ(dlg.okCalls, 1);
  EXPECT_EQ(dlg.m_nRadio, 2);  // DDX_Radio on the way out
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
  // The C++ button outlives its window; its handle must be cleared when the dialog's windows are
  // destroyed.
  EXPECT_EQ(dlg.m_probe.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(CDialogTest, CancelPathsSkipTheOutgoingExchange) {
  struct Case {
    const char* name;
    std::function<void(CTestDlg&)> end;
  };
  const Case cases[] = {
      {"Escape", [this](CTestDlg&) { Press(VK_ESCAPE); }},
      {"WM_CLOSE", [this](CTestDlg& d) { Post(d, WM_CLOSE); }},
      {"the close command", [this](CTestDlg& d) { Post(d, WM_SYSCOMMAND, SC_CLOSE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestDlg dlg(&owner);
    WhenIdle({[&] {
      // Makes the screen differ from the member: the first button is index 0 while m_nRadio is 1.
      // Had the outgoing exchange run, the member would be 0 afterwards, so finding 1 shows that
      // it was skipped.
      CheckRadioButton(dlg.GetSafeHwnd(), kRadio1, kRadio3, kRadio1);
      c.end(dlg);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.okCalls, 0);
    EXPECT_EQ(dlg.m_nRadio, 1);
    EXPECT_TRUE(owner.IsWindowEnabled());
  }
}

TEST_F(CDialogTest, EndDialogInOnInitDialogAndWmQuit) {
  CTestDlg early(&owner);
  // Ends the dialog before the modal loop has begun to wait, so no idle step is needed; DoModal
  // still has to hand back the 42.
  early.onInit = [](CTestDlg& d) { d.EndDialog(42); };
  EXPECT_EQ(early.DoModal(), 42);
  EXPECT_TRUE(owner.IsWindowEnabled());

  CTestDlg quit(&owner);
  WhenIdle({[&] {
    Post(quit, WM_NULL);
    PostQuitMessage(3);
  }});
  EXPECT_EQ(quit.DoModal(), -1);
  MSG msg;
  // The modal loop ends on WM_QUIT but must leave it for the loop outside. Taking it off the queue
  // here also keeps it from ending the modal loop of a later test.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(CDialogTest, ATemplateAtTheOriginIsCentredOverItsOwner) {
  CTestDlg dlg(&owner);
  RECT ownerRect, dlgRect{};
  owner.GetWindowRect(&ownerRect);
  // The rectangle is read while the dialog is up, since its window is gone once DoModal returns.
  WhenIdle({[&] {
    dlg.GetWindowRect(&dlgRect);
    Post(dlg, WM_COMMAND, IDOK);
  }});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // One pixel of slack covers integer halving. With an owner from 0 to 301 the centre is 150; a
  // dialog 200 wide has its centre at 150 when placed at 50 and at 151 when placed at 51, and both
  // pass.
  EXPECT_NEAR((dlgRect.left + dlgRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
  EXPECT_NEAR((dlgRect.top + dlgRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
}

// DoModal disables the owner before the modal dialog takes the focus; the owner's focused
// control, not its first tab stop, has the focus again afterwards.
TEST_F(CDialogTest, TheOwnersFocusedControlGetsTheFocusBack) {
  DialogTemplate t = ownerTemplate;
  t.style |= DS_SETFONT;
  t.items = {Item("BUTTON", 1, "First", 5, 5, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
             Item("BUTTON", 2, "Second", 5, 25, 50, 14, BS_PUSHBUTTON | WS_TABSTOP)};
  CDialog withControls;
  ASSERT_TRUE(withControls.CreateIndirect(&t));
  AfxPumpPendingMessages();
  // The second button is chosen because a dialog that picked its focus anew would land on the
  // first tab stop, and the test could not tell that from a restored focus.
  HWND second = ::GetDlgItem(withControls.GetSafeHwnd(), 2);
  ::SetFocus(second);
  CTestDlg dlg(&withControls);
  WhenIdle({[&] { Post(dlg, WM_COMMAND, IDCANCEL); }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(::GetFocus(), second);
  withControls.DestroyWindow();
}

// Alt+Space typed ahead of a modal dialog's first idle moment: the system key shows the
// dialog, so the system menu that opens belongs to a dialog on the screen.
TEST_F(CDialogTest, ASystemKeyTypedAheadShowsTheDialog) {
  constexpr int kHidden = 601;  // a template without WS_VISIBLE, shown by the modal loop
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = 100;
  t.cy = 40;
  t.items = {Item("BUTTON", IDOK, "OK", 5, 5, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP)};
  platform::RegisterDialogResource(kHidden, t);
  CDialog dlg(kHidden, &owner);
  bool visibleWithTheMenuOpen = false;
  // The first step runs while the system menu is open, and its Escape closes just the menu. The
  // second then cancels the dialog itself.
  WhenIdle({[&] {
              visibleWithTheMenuOpen = dlg.IsWindowVisible() != FALSE;
              Press(VK_ESCAPE);
            },
            [&] { Post(dlg, WM_COMMAND, IDCANCEL); }});
  AltPress(VK_SPACE);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(visibleWithTheMenuOpen);
}

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp(nullptr) {}
  int initCalls = 0;
  INT_PTR result = 0;

  BOOL InitInstance() override {
    ++initCalls;
    CTestDlg dlg;
    // The dialog is a local variable, so this pointer must not outlast it. The test checks that it
    // is null again once the dialog's window is gone.
    m_pMainWnd = &dlg;
    result = dlg.DoModal();
    // FALSE makes AfxWinMain skip the application's message loop and go straight to the exit code,
    // which is separate from the dialog's own result.
    return FALSE;
  }
};

TEST_F(CDialogTest, TheApplicationRunsItsMainDialogAndEnds) {
  // Constructing the object registers it as the application, so it has to exist before AfxGetApp
  // and AfxWinMain are called.
  CTestApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(app.m_pszAppName, app.m_pszExeName);  // a null name takes the program's
  // ID_HELP goes on to the application, which shows nothing; then the dialog is cancelled.
  WhenIdle({[this] { Post(GetActiveWindow(), WM_COMMAND, ID_HELP); },
            [this] { Post(GetActiveWindow(), WM_COMMAND, IDCANCEL); }});
  EXPECT_EQ(AfxWinMain(GetModuleHandle(nullptr), nullptr, nullptr, SW_SHOWDEFAULT), 0);
  EXPECT_EQ(app.initCalls, 1);
  EXPECT_EQ(app.result, IDCANCEL);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_TRUE(app.Enable3dControls());
  EXPECT_NE(app.LoadStandardIcon(IDI_APPLICATION), nullptr);
}

TEST_F(CDialogTest, SystemMenuThroughTheClassLibrary) {
  CTestDlg dlg(&owner);
  UINT count = 0;
  WhenIdle({[&] {
    CMenu* sys = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(sys, nullptr);
    sys->AppendMenu(MF_SEPARATOR);
    // The id has its low four bits clear, because the system uses those bits of a WM_SYSCOMMAND
    // value itself.
    sys->AppendMenu(MF_STRING, 0x10, "&About");
    count = sys->GetMenuItemCount();
    CString text;
    sys->GetMenuString(0x10, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&About");
    Post(dlg, WM_COMMAND, IDCANCEL);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(count, 5u);  // Move, separator, Close, separator, About

  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  popup.AppendMenu(MF_STRING, 5, "&Five");
  // The handle is kept because DestroyMenu clears the one in the object, and IsMenu still has to
  // be asked about it.
  HMENU h = popup.m_hMenu;
  EXPECT_EQ(CMenu::FromHandle(h), &popup);
  // F is the mnemonic of "&Five". With TPM_RETURNCMD the choice comes back as the return value,
  // the item's id 5.
  WhenIdle({[this] { Press('F', "f"); }});
  EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 50, 50, &owner), 5);
  EXPECT_TRUE(popup.DestroyMenu());
  EXPECT_FALSE(IsMenu(h));
}

}  // namespace
}  // namespace dialogtest
