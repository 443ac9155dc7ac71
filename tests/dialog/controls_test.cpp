// Buttons and statics: a click only counts when released over the button, automatic radio
// buttons clear the others of their group, Space clicks, BM_ and STM_ messages, statics are
// transparent to the mouse, and a few pixels of the classic look.
#include "tests/support/dialog_fixture.h"

namespace dialogtest {
namespace {

using T = display::InputEvent::Type;

class ControlsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | WS_VISIBLE;
    t.x = 20;
    t.y = 20;
    t.cx = 200;
    t.cy = 100;
    t.items = {
        Item("BUTTON", 1, "&Push", 10, 10, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
        Item("BUTTON", 2, "&First", 10, 30, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP),
        Item("BUTTON", 3, "&Second", 10, 42, 50, 10, BS_AUTORADIOBUTTON),
        Item("BUTTON", 4, "T&hird", 10, 54, 50, 10, BS_AUTORADIOBUTTON),
        Item("BUTTON", 5, "&Check", 80, 30, 50, 10, BS_AUTOCHECKBOX | WS_GROUP),
        Item("STATIC", 6, "Label", 80, 50, 50, 8, SS_LEFT),
        Item("BUTTON", 7, "&Group", 140, 5, 55, 60, BS_GROUPBOX | BS_CENTER),
    };
    tmpl = t;
    dlg = CreateDialogIndirectParam(nullptr, &tmpl, nullptr, RecordingDlgProc, 0);
    ASSERT_NE(dlg, nullptr);
    Pump(dlg);
  }
  HWND Ctl(int id) const { return GetDlgItem(dlg, id); }
  UINT Check(int id) const { return IsDlgButtonChecked(dlg, id); }
  bool Pushed(int id) const { return (SendMessage(Ctl(id), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
  int Clicks(int id) const {
    int n = 0;
    for (const Command& c : Commands()) n += c.id == id && c.code == BN_CLICKED;
    return n;
  }
  POINT Outside(int id) const {
    RECT r;
    GetWindowRect(Ctl(id), &r);
    return {r.right + 30, r.bottom + 30};
  }

  DialogTemplate tmpl;
  HWND dlg = nullptr;
};

TEST_F(ControlsTest, ClickCountsOnlyWhenReleasedOverTheButton) {
  POINT on = CentreOf(Ctl(1));
  Mouse(T::MouseDown, on);
  Pump(dlg);
  EXPECT_EQ(GetFocus(), Ctl(1));  // the focus moves on button-down
  EXPECT_EQ(GetCapture(), Ctl(1));
  EXPECT_TRUE(Pushed(1));
  Mouse(T::MouseMove, Outside(1));
  Pump(dlg);
  EXPECT_FALSE(Pushed(1));
  Mouse(T::MouseMove, on);
  Pump(dlg);
  EXPECT_TRUE(Pushed(1));
  Mouse(T::MouseMove, Outside(1));
  Mouse(T::MouseUp, Outside(1));
  Pump(dlg);
  EXPECT_EQ(Clicks(1), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Pushed(1));

  screen().advanceClock(1000);
  Click(on);
  Pump(dlg);
  EXPECT_EQ(Clicks(1), 1);
  EXPECT_EQ(Commands().back(), (Command{1, BN_CLICKED, Ctl(1)}));
}

TEST_F(ControlsTest, AutomaticRadioButtonsClearTheOthersOfTheirGroup) {
  struct Step {
    int click;
    UINT first, second, third;
  };
  const Step steps[] = {{2, 1, 0, 0}, {4, 0, 0, 1}, {3, 0, 1, 0}, {3, 0, 1, 0}};
  for (const Step& s : steps) {
    screen().advanceClock(1000);
    Click(CentreOf(Ctl(s.click)));
    Pump(dlg);
    EXPECT_EQ(Check(2), s.first);
    EXPECT_EQ(Check(3), s.second);
    EXPECT_EQ(Check(4), s.third);
  }
  // Each click notifies, also on the button already checked; the check box outside the
  // group keeps its state.
  EXPECT_EQ(Clicks(3), 2);
  EXPECT_EQ(Check(5), BST_UNCHECKED);
}

TEST_F(ControlsTest, SpaceAndBmClickClickAsTheMouseDoes) {
  SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Ctl(5)), TRUE);
  KeyEvent(true, VK_SPACE, 0, " ");
  Pump(dlg);
  EXPECT_TRUE(Pushed(5));
  EXPECT_EQ(Check(5), BST_UNCHECKED);
  KeyEvent(false, VK_SPACE, 0);
  Pump(dlg);
  EXPECT_EQ(Check(5), BST_CHECKED);
  EXPECT_EQ(Clicks(5), 1);

  SendMessage(Ctl(3), BM_CLICK, 0, 0);
  EXPECT_EQ(Check(3), BST_CHECKED);
  EXPECT_EQ(Clicks(3), 1);
  EnableWindow(Ctl(1), FALSE);
  SendMessage(Ctl(1), BM_CLICK, 0, 0);
  EXPECT_EQ(Clicks(1), 0);
}

TEST_F(ControlsTest, ButtonMessages) {
  // BM_SETCHECK sets the one button only; push buttons have no check.
  CheckDlgButton(dlg, 2, BST_CHECKED);
  CheckDlgButton(dlg, 3, BST_CHECKED);
  EXPECT_EQ(Check(2), BST_CHECKED);
  EXPECT_EQ(Check(3), BST_CHECKED);
  CheckRadioButton(dlg, 2, 4, 4);
  EXPECT_EQ(Check(2), BST_UNCHECKED);
  EXPECT_EQ(Check(3), BST_UNCHECKED);
  EXPECT_EQ(Check(4), BST_CHECKED);
  SendMessage(Ctl(1), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(Ctl(1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // A plain check box has no third state.
  SendMessage(Ctl(5), BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(Check(5), BST_UNCHECKED);

  SendMessage(Ctl(1), BM_SETSTATE, TRUE, 0);
  EXPECT_TRUE(Pushed(1));
  SendMessage(Ctl(1), BM_SETSTATE, FALSE, 0);
  EXPECT_FALSE(Pushed(1));
  SendMessage(Ctl(1), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessage(Ctl(1), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

  struct Code {
    int id;
    LRESULT code;
  };
  const Code codes[] = {{2, DLGC_BUTTON | DLGC_RADIOBUTTON}, {5, DLGC_BUTTON}, {6, DLGC_STATIC}, {7, DLGC_STATIC}};
  for (const Code& c : codes) EXPECT_EQ(SendMessage(Ctl(c.id), WM_GETDLGCODE, 0, 0), c.code) << c.id;
}

TEST_F(ControlsTest, StaticsAndGroupBoxesAreTransparentToTheMouse) {
  POINT label = CentreOf(Ctl(6));
  EXPECT_EQ(SendMessage(Ctl(6), WM_NCHITTEST, 0, MAKELPARAM(label.x, label.y)), HTTRANSPARENT);
  EXPECT_EQ(WindowFromPoint(label), dlg);
  RECT group;
  GetWindowRect(Ctl(7), &group);
  POINT inside{group.left + 10, group.top + 30};
  EXPECT_EQ(WindowFromPoint(inside), dlg);
  SetWindowLong(Ctl(6), GWL_STYLE, GetWindowLong(Ctl(6), GWL_STYLE) | SS_NOTIFY);
  EXPECT_EQ(WindowFromPoint(label), Ctl(6));
}

TEST_F(ControlsTest, IconStaticTakesTheIconSize) {
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  ASSERT_NE(icon, nullptr);
  HWND st =
      CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ICON, 5, 5, 10, 10, dlg, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessage(st, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(st, STM_GETICON, 0, 0)), icon);
  RECT r;
  GetClientRect(st, &r);
  EXPECT_EQ(r.right, 32);
  EXPECT_EQ(r.bottom, 32);
}

// A few pixels of the classic look, read from the screen after painting.
TEST_F(ControlsTest, ClassicLook) {
  auto pixel = [&](HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return platform::gdi::ColorRefFromPixel(screen().presented().at(p.x, p.y));
  };
  RECT r;
  GetClientRect(Ctl(1), &r);
  // The focused push button looks default: a black frame around the raised edge.
  ASSERT_EQ(GetFocus(), Ctl(1));
  EXPECT_EQ(pixel(Ctl(1), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(pixel(Ctl(1), 1, 1), GetSysColor(COLOR_3DHILIGHT));
  // With the focus elsewhere and no default id (the button's id is IDOK, the default id until
  // another is set): white top-left, black bottom-right, the face inside.
  SendMessage(dlg, DM_SETDEFID, 0, 0);
  SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Ctl(5)), TRUE);
  Pump(dlg);
  EXPECT_EQ(pixel(Ctl(1), 0, 0), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(pixel(Ctl(1), r.right - 1, r.bottom - 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(pixel(Ctl(1), 3, r.bottom / 2), GetSysColor(COLOR_3DFACE));
  // Pushed: the shadow frame inside the black default frame.
  SendMessage(Ctl(1), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  SendMessage(Ctl(1), BM_SETSTATE, TRUE, 0);
  Pump(dlg);
  EXPECT_EQ(pixel(Ctl(1), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(pixel(Ctl(1), 1, 1), GetSysColor(COLOR_3DSHADOW));
  // The group box's etched line runs through the caption's middle, broken by the caption.
  RECT g;
  GetClientRect(Ctl(7), &g);
  TEXTMETRIC tm;
  SIZE caption;
  HDC dc = GetDC(Ctl(7));
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(Ctl(7), WM_GETFONT, 0, 0)));
  GetTextMetrics(dc, &tm);
  GetTextExtentPoint32(dc, "Group", 5, &caption);
  ReleaseDC(Ctl(7), dc);
  int line = tm.tmHeight / 2;
  int captionLeft = 8 + (g.right - 16 - caption.cx) / 2;
  EXPECT_EQ(pixel(Ctl(7), 2, line), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(pixel(Ctl(7), 2, line + 1), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(pixel(Ctl(7), captionLeft - 4, line), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(pixel(Ctl(7), captionLeft - 1, line), GetSysColor(COLOR_3DFACE));
}

}  // namespace
}  // namespace dialogtest
