// The in-place editors on a property box, with input injected through the headless display.
#include <gtest/gtest.h>

#include <vector>

#include "box/property_box.h"
#include "inplace/in_place_combo_box.h"
#include "inplace/in_place_edit.h"
#include "platform/framework.h"
#include "platform/framework/message_pump.h"
#include "tests/support/property_box_window.h"
#include "tests/support/test_display.h"

namespace {

using platform::display::InputEvent;

// "General" { "Text", "Choice" }.
class SmallManager : public CDataManager {
 public:
  // The category takes row 0, "Text" row 1 and "Choice" row 2. With rows 16 pixels high, y = 24
  // lies in "Text" and y = 40 in "Choice", which the clicks below rely on.
  SmallManager() {
    CPropertyItemCategory* pGeneral = AddCategory(_T("General"));
    pGeneral->AddItem(m_pText = new CPropertyItemString(_T("Text")), 1);
    pGeneral->AddItem(m_pChoice = new CPropertyItemListYesNo(_T("Choice")), 3);
  }
  // Both exchanges succeed without moving data, so the tests set and read the items' members
  // directly.
  BOOL SetData(CDataDefinition*) override { return TRUE; }
  BOOL GetData(CDataDefinition*) override { return TRUE; }
  CPropertyItemString* m_pText;
  CPropertyItemListYesNo* m_pChoice;
};

class InPlaceTest : public ::testing::Test {
 protected:
  // Static, so that a lambda can call it without capturing the fixture.
  static platform::display::HeadlessDisplay& Display() { return test_support::TestDisplay(); }
  void SetUp() override {
    Display();
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(test_support::CreatePropertyBox(m_dialog, m_box, CRect(0, 0, 320, 240)));
    m_box.SetDataManager(&m_manager);
    AfxPumpPendingMessages();
  }
  void TearDown() override {
    // The windows go while the dialog, box and manager objects all still exist. Left to the
    // destructors, the manager would go first, being declared last.
    test_support::DestroyPropertyBox(m_dialog, m_box);
    AfxPumpPendingMessages();
  }
  // Only queues the event. The caller pumps, so several keys can be waiting before the first is
  // handled.
  void Key(InputEvent::Type type, BYTE vk) {
    InputEvent e;
    e.type = type;
    e.vk = vk;
    Display().inject(e);
  }
  // Takes client coordinates of the box and injects screen coordinates. The clock moves on a
  // second first, so that two calls in a row do not make a double-click.
  void Click(int x, int y) {
    CPoint pt(x, y);
    m_box.ClientToScreen(&pt);
    InputEvent e;
    e.x = pt.x;
    e.y = pt.y;
    Display().advanceClock(1000);
    e.type = InputEvent::Type::MouseDown;
    Display().inject(e);
    e.type = InputEvent::Type::MouseUp;
    Display().inject(e);
    AfxPumpPendingMessages();
  }

  CWnd m_dialog;
  CPropertyBox m_box;
  SmallManager m_manager;
};

TEST_F(InPlaceTest, LeavingTheEditKeepsAKeyPressedRightAfter) {
  Click(150, 24);  // "Text"
  ASSERT_NE(m_box.m_pWndInPlaceControl, nullptr);
  m_box.m_pWndInPlaceControl->SetFocus();
  // Tab and, before its key-up, Down: the Tab's own key-up may go, the Down must not.
  Key(InputEvent::Type::KeyDown, VK_TAB);
  // Both keys go down before either comes up. The Tab hands the focus from the edit to the box,
  // and the Down then has to move the selection from row 1 to row 2.
  Key(InputEvent::Type::KeyDown, VK_DOWN);
  Key(InputEvent::Type::KeyUp, VK_DOWN);
  Key(InputEvent::Type::KeyUp, VK_TAB);
  AfxPumpPendingMessages();
  EXPECT_EQ(CWnd::GetFocus(), &m_box);
  EXPECT_EQ(m_box.GetCurSel(), 2);
}

TEST_F(InPlaceTest, AComboShowingNoChoiceLeavesTheItemsValue) {
  // Set before the click, because the click creates the combo box from the item's value.
  m_manager.m_pChoice->m_nItem = 7;  // outside the table: the combo box selects nothing
  Click(150, 40);
  auto* pCombo = dynamic_cast<CInPlaceComboBoxImp*>(m_box.m_pWndInPlaceControl);
  ASSERT_NE(pCombo, nullptr);
  EXPECT_EQ(pCombo->m_nCurSel, -1);
  // The commit reports success although the combo box has no selection to store, and the 7 must
  // survive it.
  EXPECT_TRUE(m_box.CommitInPlaceControl());
  EXPECT_EQ(m_manager.m_pChoice->m_nItem, 7);
  // Taking "no row" from the drop-down keeps the choice shown and commits it unchanged.
  pCombo->SetCurSel(1, FALSE);
  pCombo->SendMessage(WM_DROPDOWN_SELECT, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(pCombo->m_nCurSel, 1);
  EXPECT_EQ(m_manager.m_pChoice->m_nItem, 1);
}

// The worst moment for a deletion: the list is visible and holds the capture when its owner goes
// away.
TEST_F(InPlaceTest, DeletingTheComboWhileItsListIsOpenLeavesNoCaptureOrFocusBehind) {
  Click(150, 40);
  auto* pCombo = dynamic_cast<CInPlaceComboBoxImp*>(m_box.m_pWndInPlaceControl);
  ASSERT_NE(pCombo, nullptr);
  CRect combo;
  pCombo->GetWindowRect(&combo);
  InputEvent e;
  // Four pixels in from the right edge is on the drop-down button. The press alone opens the list,
  // and the release is held back until the end.
  e.x = combo.right - 4;
  e.y = combo.CenterPoint().y;
  Display().advanceClock(1000);
  e.type = InputEvent::Type::MouseDown;
  Display().inject(e);
  AfxPumpPendingMessages();
  // The handle is kept because pCombo must not be used once ResetContent has removed the control.
  HWND hList = pCombo->m_wndList.GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(hList));
  ASSERT_EQ(::GetCapture(), hList);
  m_box.ResetContent();
  EXPECT_FALSE(::IsWindow(hList));
  EXPECT_EQ(::GetCapture(), nullptr);
  HWND hFocus = ::GetFocus();
  EXPECT_TRUE(hFocus == nullptr || ::IsWindow(hFocus));
  // The release belonging to the earlier press arrives when neither the combo box nor its list
  // exists, and must be handled without them.
  e.type = InputEvent::Type::MouseUp;
  Display().inject(e);
  AfxPumpPendingMessages();
}

// A dialog whose handling of the focus empties the box (as restoring its focus to an
// unchecked radio button clicks it, and the demo then switches managers).
class EmptyingParent : public CWnd {
 public:
  // While this is null the focus is only counted. A test sets it once its own setup is done.
  CPropertyBox* m_pBox = nullptr;
  int m_nFocus = 0;

 protected:
  // Emptying the box destroys the in-place control, so if the focus passes through the dialog
  // while the list closes, the combo box disappears in the middle of its own message.
  afx_msg void OnSetFocus(CWnd*) {
    ++m_nFocus;
    if (m_pBox != nullptr) m_pBox->ResetContent();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EmptyingParent, CWnd)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

TEST_F(InPlaceTest, ClosingTheDropDownLeavesTheFocusInTheComboBox) {
  EmptyingParent dialog;
  ASSERT_TRUE(dialog.CreateEx(0, nullptr, _T("dialog"), WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 240), nullptr, 0));
  CPropertyBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                         CRect(0, 0, 200, 180), &dialog, 1000));
  SmallManager manager;
  box.SetDataManager(&manager);
  box.SetCurSel(2);
  // Setting the selection from code sends no notification, so the handler that creates the
  // in-place control is called directly.
  box.OnSelchange();
  auto* pCombo = dynamic_cast<CInPlaceComboBoxImp*>(box.m_pWndInPlaceControl);
  ASSERT_NE(pCombo, nullptr);
  pCombo->m_wndList.ShowWindow(SW_SHOW);
  pCombo->m_wndList.SetFocus();
  // Armed only now, with the count cleared, so that focus changes during the setup neither empty
  // the box nor count.
  dialog.m_pBox = &box;
  dialog.m_nFocus = 0;
  pCombo->SendMessage(WM_DROPDOWN_SELECT, 1, 0);
  EXPECT_EQ(dialog.m_nFocus, 0);
  // Compares the pointers before pCombo is used again, since a wrong focus route would have
  // deleted the combo box.
  ASSERT_EQ(box.m_pWndInPlaceControl, pCombo);
  EXPECT_EQ(CWnd::GetFocus(), &pCombo->m_wndEdit);
  EXPECT_FALSE(pCombo->m_wndList.IsWindowVisible());
  EXPECT_EQ(manager.m_pChoice->m_nItem, 1);

  // A second click on the button hides the focused list the same way.
  pCombo->m_wndList.ShowWindow(SW_SHOW);
  pCombo->m_wndList.SetFocus();
  CRect client;
  pCombo->GetClientRect(&client);
  pCombo->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 2, client.Height() / 2));
  EXPECT_EQ(dialog.m_nFocus, 0);
  ASSERT_EQ(box.m_pWndInPlaceControl, pCombo);
  EXPECT_FALSE(pCombo->m_wndList.IsWindowVisible());
  // Disarmed first, because destroying the windows can give the dialog the focus once more.
  dialog.m_pBox = nullptr;
  box.ResetContent();
  box.DestroyWindow();
  dialog.DestroyWindow();
}

TEST_F(InPlaceTest, TheEditCoversTheValueRectangleLessAPixelAtTopAndBottom) {
  Click(150, 24);
  CRect rect;
  m_box.m_pWndInPlaceControl->GetWindowRect(&rect);
  m_box.ScreenToClient(&rect);
  CRect client;
  m_box.GetClientRect(&client);
  // The row spans 16 to 32 and the edit 17 to 30. The value column starts halfway across what lies
  // right of the 16-pixel margin: in a client 320 wide, 16 + 152 + 3 gives a left edge of 171.
  CRect expected(16 + (client.right - 16) / 2 + 3, 16 + 1, client.right, 32 - 2);
  EXPECT_EQ(rect, expected);
}

// The value's pixels as the row draws them and as the control laid over it shows them.
TEST_F(InPlaceTest, TheControlShowsItsTextWhereTheRowDrewTheValue) {
  // An 8-point dialog font like the demo's, whose line fits the row as the box centres it.
  m_box.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
  m_manager.m_pText->m_strValue = _T("XXyy");
  m_manager.m_pChoice->m_nItem = 1;
  struct Case {
    const char* name;
    int rowTop;
  };
  for (const Case& c : {Case{"the edit of a text item", 16}, Case{"the combo box of a choice item", 32}}) {
    SCOPED_TRACE(c.name);
    m_box.Invalidate();
    m_box.UpdateWindow();
    AfxPumpPendingMessages();
    CRect client;
    m_box.GetClientRect(&client);
    // The value column short of the combo box's button.
    CRect value(client.Width() / 2, c.rowTop + 1, client.right - 20, c.rowTop + 14);
    m_box.ClientToScreen(&value);
    // Collects the black pixels on the screen, row by row. The fixed order lets two results be
    // compared as plain vectors.
    auto ink = [&value] {
      const platform::gdi::Surface& screen = Display().presented();
      std::vector<CPoint> points;
      for (int y = value.top; y < value.bottom; ++y)
        for (int x = value.left; x < value.right; ++x)
          if (screen.at(x, y) == 0x000000) points.emplace_back(x, y);
      return points;
    };
    // Taken before the click, while no control covers this row.
    const std::vector<CPoint> drawn = ink();
    // Without any ink the final comparison would pass on two empty lists.
    ASSERT_FALSE(drawn.empty());
    Click(150, c.rowTop + 8);
    ASSERT_NE(m_box.m_pWndInPlaceControl, nullptr);
    m_box.m_pWndInPlaceControl->UpdateWindow();
    AfxPumpPendingMessages();
    EXPECT_EQ(ink(), drawn);
  }
}

}  // namespace
