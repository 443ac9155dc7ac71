// The dialog manager over a small dialog: Tab order, arrows in groups, Return and Escape,
// mnemonics with and without Alt, and the default-button look following the focus.
#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

enum : int { kName = 100, kEdit = 101, kOne = 102, kTwo = 103, kList = 104, kApply = 105 };

// A static label, an edit, two radio buttons without tab stops, a list box and three push
// buttons (OK the default).
DialogTemplate SmallTemplate() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
  t.x = 10;
  t.y = 10;
  t.cx = 200;
  t.cy = 120;
  t.caption = "Small";
  t.items = {
      Item("STATIC", kName, "&Name:", 5, 5, 40, 8, SS_LEFT),
      Item("EDIT", kEdit, "hello", 50, 5, 80, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
      Item("BUTTON", kOne, "&One", 5, 22, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP),
      Item("BUTTON", kTwo, "&Two", 50, 22, 40, 10, BS_AUTORADIOBUTTON),
      Item("LISTBOX", kList, "", 5, 36, 120, 60, WS_TABSTOP | WS_GROUP | WS_BORDER | LBS_NOTIFY),
      Item("BUTTON", kApply, "&Apply", 140, 36, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP),
      Item("BUTTON", IDOK, "OK", 140, 54, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Item("BUTTON", IDCANCEL, "Cancel", 140, 72, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
  };
  return t;
}

class DialogManagerTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    tmpl = SmallTemplate();
    dlg = CreateDialogIndirectParam(nullptr, &tmpl, nullptr, RecordingDlgProc, 0);
    ASSERT_NE(dlg, nullptr);
    Pump(dlg);
  }
  HWND Ctl(int id) const { return GetDlgItem(dlg, id); }
  int FocusId() const { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }
  void Focus(int id) {
    SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Ctl(id)), TRUE);
    Pump(dlg);
    Commands().clear();
  }
  bool Checked(int id) const { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

  DialogTemplate tmpl;
  HWND dlg = nullptr;
};

TEST_F(DialogManagerTest, FirstTabStopHasTheFocusAndTabWalksTheTabStops) {
  EXPECT_EQ(FocusId(), kEdit);
  // Radios without WS_TABSTOP are skipped; the walk wraps around both ways.
  const int forward[] = {kList, kApply, IDOK, IDCANCEL, kEdit, kList};
  for (int expected : forward) {
    Press(VK_TAB);
    Pump(dlg);
    EXPECT_EQ(FocusId(), expected);
  }
  const int backward[] = {kEdit, IDCANCEL, IDOK};
  for (int expected : backward) {
    ShiftPress(VK_TAB);
    Pump(dlg);
    EXPECT_EQ(FocusId(), expected);
  }
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogManagerTest, TabbingIntoAnEditSelectsItsText) {
  Focus(kList);
  SendMessage(Ctl(kEdit), EM_SETSEL, 2, 2);
  ShiftPress(VK_TAB);
  Pump(dlg);
  ASSERT_EQ(FocusId(), kEdit);
  DWORD start = 0, end = 0;
  SendMessage(Ctl(kEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);
}

TEST_F(DialogManagerTest, TabStopsSkipHiddenAndDisabledControls) {
  EnableWindow(Ctl(kList), FALSE);
  ShowWindow(Ctl(kApply), SW_HIDE);
  EXPECT_EQ(GetNextDlgTabItem(dlg, Ctl(kEdit), FALSE), Ctl(IDOK));
  EXPECT_EQ(GetNextDlgTabItem(dlg, Ctl(IDOK), TRUE), Ctl(kEdit));
}

TEST_F(DialogManagerTest, ArrowsMoveFocusAndCheckWithinTheRadioGroup) {
  // Giving an unchecked radio the focus does not check it; an arrow key reaching one checks
  // and clicks it.
  Focus(kOne);
  ASSERT_EQ(FocusId(), kOne);
  EXPECT_FALSE(Checked(kOne));
  struct Step {
    std::uint8_t vk;
    int focus;
    int checked;
    int other;
  };
  const Step steps[] = {
      {VK_DOWN, kTwo, kTwo, kOne}, {VK_DOWN, kOne, kOne, kTwo},  // cyclic: the list box starts the next group
      {VK_UP, kTwo, kTwo, kOne},   {VK_LEFT, kOne, kOne, kTwo}, {VK_RIGHT, kTwo, kTwo, kOne},
  };
  for (const Step& s : steps) {
    Press(s.vk);
    Pump(dlg);
    EXPECT_EQ(FocusId(), s.focus);
    EXPECT_TRUE(Checked(s.checked));
    EXPECT_FALSE(Checked(s.other));
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back(), (Command{s.checked, BN_CLICKED, Ctl(s.checked)}));
  }
}

TEST_F(DialogManagerTest, ArrowsMoveAmongPushButtonsButNotOutOfAControlThatWantsThem) {
  Focus(kApply);
  Press(VK_DOWN);
  Pump(dlg);
  EXPECT_EQ(FocusId(), IDOK);
  Press(VK_UP);
  Pump(dlg);
  EXPECT_EQ(FocusId(), kApply);
  Focus(kList);
  Press(VK_DOWN);
  Pump(dlg);
  EXPECT_EQ(FocusId(), kList);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogManagerTest, ReturnAndEscapeGoToTheRightButton) {
  struct Case {
    int focus;
    std::uint8_t vk;
    int command;
  };
  const Case cases[] = {
      {kApply, VK_RETURN, kApply},      // the focused push button
      {IDCANCEL, VK_RETURN, IDCANCEL},  // even when it is not the default one
      {IDOK, VK_RETURN, IDOK},          // the default push button itself
      {kList, VK_RETURN, IDOK},         // elsewhere: the default button
      {kEdit, VK_RETURN, IDOK},        {kTwo, VK_RETURN, IDOK},      {kApply, VK_ESCAPE, IDCANCEL},
      {kList, VK_ESCAPE, IDCANCEL},    {kEdit, VK_ESCAPE, IDCANCEL},
  };
  for (const Case& c : cases) {
    Focus(c.focus);
    Press(c.vk);
    Pump(dlg);
    SCOPED_TRACE(testing::Message() << "focus " << c.focus << " key " << int(c.vk));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0], (Command{c.command, BN_CLICKED, Ctl(c.command)}));
  }
}

TEST_F(DialogManagerTest, MnemonicsWithAndWithoutAlt) {
  struct Case {
    const char* name;
    int focus;
    std::uint8_t vk;
    bool alt;
    int command;  // the command it sends, 0 for none
    int focusAfter;
  };
  const Case cases[] = {
      {"push button by its letter", IDCANCEL, 'A', false, kApply, kApply},
      {"radio by its letter", IDCANCEL, 'T', false, kTwo, kTwo},
      {"static moves to the next tab stop", IDCANCEL, 'N', false, 0, kEdit},
      {"list box wants characters", kList, 'A', false, 0, kList},
      {"but not with Alt", kList, 'A', true, kApply, kApply},
      {"edit wants characters", kEdit, 'O', false, 0, kEdit},
      {"radio with Alt from the edit", kEdit, 'O', true, kOne, kOne},
      {"a letter nobody has", IDCANCEL, 'Q', false, 0, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Focus(c.focus);
    if (c.alt)
      AltPress(c.vk);
    else
      Press(c.vk, std::string(1, static_cast<char>(c.vk + 32)));
    Pump(dlg);
    EXPECT_EQ(FocusId(), c.focusAfter);
    if (c.command) {
      ASSERT_EQ(Commands().size(), 1u);
      EXPECT_EQ(Commands()[0], (Command{c.command, BN_CLICKED, Ctl(c.command)}));
    } else {
      EXPECT_TRUE(Commands().empty());
    }
  }
  // The edit took its letter as text.
  char text[32];
  GetDlgItemText(dlg, kEdit, text, sizeof text);
  EXPECT_STREQ(text, "o");
}

TEST_F(DialogManagerTest, DefaultLookFollowsTheFocusedPushButton) {
  auto type = [&](int id) { return GetWindowLong(Ctl(id), GWL_STYLE) & BS_TYPEMASK; };
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
  Focus(kApply);
  EXPECT_EQ(type(kApply), BS_DEFPUSHBUTTON);
  EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
  EXPECT_EQ(SendMessage(Ctl(kApply), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  Focus(kList);
  EXPECT_EQ(type(kApply), BS_PUSHBUTTON);
  EXPECT_EQ(type(IDOK), BS_DEFPUSHBUTTON);
  SendMessage(dlg, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(type(IDCANCEL), BS_DEFPUSHBUTTON);
  EXPECT_EQ(type(IDOK), BS_PUSHBUTTON);
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
}

// The demo's kind of dialog: no default button and no IDOK control, radios without tab
// stops, so the list box has the first focus and Return sends the default id, IDOK, with no
// control.
TEST_F(DialogTest, WithoutADefaultButtonReturnSendsIdok) {
  DialogTemplate t;
  t.extended = true;
  t.style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
  t.cx = 216;
  t.cy = 193;
  t.items = {
      Item("BUTTON", -1, "Data manager type", 7, 7, 202, 28, BS_GROUPBOX | BS_CENTER),
      Item("BUTTON", 1013, "&Adaptable", 39, 18, 48, 10, BS_AUTORADIOBUTTON | WS_GROUP),
      Item("BUTTON", 1014, "&Static", 132, 18, 34, 10, BS_AUTORADIOBUTTON),
      Item("LISTBOX", 1000, "", 7, 40, 202, 124, WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY),
      Item("BUTTON", 1011, "E&xit", 82, 172, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
  };
  HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  Pump(dlg);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 1000));
  EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, 1000)), 1000);
  // An extended template keeps the static's id -1 whole.
  EXPECT_EQ(GetDlgCtrlID(GetWindow(GetWindow(dlg, GW_CHILD), GW_HWNDLAST)), -1);
  Press(VK_RETURN);
  Pump(dlg);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0], (Command{IDOK, BN_CLICKED, nullptr}));
  Commands().clear();
  // Exit with Alt+X, then the focus is on it and Return clicks it.
  AltPress('X');
  Press(VK_RETURN);
  Pump(dlg);
  HWND exitButton = GetDlgItem(dlg, 1011);
  EXPECT_EQ(Commands(), (std::vector<Command>{{1011, BN_CLICKED, exitButton}, {1011, BN_CLICKED, exitButton}}));
}

TEST_F(DialogTest, WmCloseSendsIdcancel) {
  DialogTemplate t = SmallTemplate();
  HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0);
  SendMessage(dlg, WM_CLOSE, 0, 0);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0], (Command{IDCANCEL, BN_CLICKED, GetDlgItem(dlg, IDCANCEL)}));
  // The close box does the same through SC_CLOSE.
  Commands().clear();
  SendMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].id, IDCANCEL);
}

}  // namespace
}  // namespace dialogtest
