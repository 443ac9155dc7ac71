// A box with more rows than fit: the in-place control follows its row while the rows scroll,
// is hidden while its row is out of view, and what is typed goes to the item of that row.
#include <string>

#include "inplace/in_place_combo_box.h"
#include "inplace/in_place_edit.h"
#include "tests/support/box_harness.h"

namespace {

// "Items" { "Item 0" .. "Item 39" }, each with the value "value N", and a choice "Choice"
// after "Item 35" (row 37).
class ManyItemsManager : public CDataManager {
 public:
  ManyItemsManager() {
    CPropertyItemCategory* pItems = AddCategory(_T("Items"));
    for (int n = 0; n < 40; ++n) {
      auto* pItem = new CPropertyItemString(CString(("Item " + std::to_string(n)).c_str()));
      pItem->m_strValue = CString(("value " + std::to_string(n)).c_str());
      pItems->AddItem(pItem, static_cast<BYTE>(n + 1));
      if (n == 35) pItems->AddItem(new CPropertyItemListYesNo(_T("Choice")), 100);
    }
  }
  BOOL SetData(CDataDefinition*) override { return TRUE; }
  BOOL GetData(CDataDefinition*) override { return TRUE; }
};

class BoxScrollTest : public BoxHarness {
 protected:
  void SetUp() override {
    BoxHarness::SetUp();
    m_box.SetDataManager(&m_manager);
    Pump();
  }

  void Wheel(int notches) {
    InputEvent e;
    e.type = InputEvent::Type::MouseWheel;
    e.wheelDelta = notches * WHEEL_DELTA;
    Display().inject(e);
    Pump();
  }
  // A click on the down arrow of the box's scroll bar.
  void ClickDownArrow() {
    CRect window;
    m_box.GetWindowRect(&window);
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    CPoint pt(window.right - 2 - cx / 2, window.bottom - 2 - cx / 2);
    m_box.ScreenToClient(&pt);
    Click(pt.x, pt.y);
  }

  // The control stands on the value column of its row while that row is in view, and is
  // hidden while it is not.
  void ExpectControlOnItsRow(const char* what) {
    CWnd* pControl = m_box.m_pWndInPlaceControl;
    ASSERT_NE(pControl, nullptr) << what;
    CRect row;
    const bool bInView = m_box.GetItemRect(m_box.m_nInPlaceIndex, &row) == 1;
    EXPECT_EQ(pControl->IsWindowVisible() != FALSE, bInView) << what;
    CRect value(row);
    m_box.GetValueRect(value);
    CRect rect;
    pControl->GetWindowRect(&rect);
    m_box.ScreenToClient(&rect);
    // The edit leaves a pixel free at the top and the bottom, the combo box none.
    const int nInset = pControl->IsKindOf(RUNTIME_CLASS(CInPlaceComboBoxImp)) ? 0 : 1;
    EXPECT_EQ(rect.left, value.left) << what;
    EXPECT_EQ(rect.top, value.top + nInset) << what;
  }

  CString Value(int nRow) { return static_cast<CPropertyItemString*>(m_box.GetPropertyItem(nRow))->m_strValue; }

  ManyItemsManager m_manager;
};

TEST_F(BoxScrollTest, TheControlFollowsItsRowAndHidesOutOfView) {
  ASSERT_EQ(m_box.GetCount(), 42);
  Click(150, 2 * 16 + 8);  // "Item 1", row 2
  ASSERT_EQ(m_box.m_nInPlaceIndex, 2);
  ExpectControlOnItsRow("placed");

  Wheel(-1);
  EXPECT_EQ(m_box.GetTopIndex(), 3);
  ExpectControlOnItsRow("the wheel scrolled its row out of view");
  Wheel(1);
  EXPECT_EQ(m_box.GetTopIndex(), 0);
  ExpectControlOnItsRow("the wheel brought it back");
  ClickDownArrow();
  EXPECT_EQ(m_box.GetTopIndex(), 1);
  ExpectControlOnItsRow("the scroll bar moved the rows up by one");
  m_box.SetTopIndex(30);
  ExpectControlOnItsRow("the top row set far below");
  m_box.SetTopIndex(0);
  ExpectControlOnItsRow("the top row set back");

  // Typing in the edit, then the wheel: the wheel goes from the edit to the box, the edit
  // hides with its row, and the typed text is in the item of that row.
  Key(VK_RETURN);
  ASSERT_EQ(CWnd::GetFocus(), m_box.m_pWndInPlaceControl);
  Key(VK_END);
  Display().inject([] {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = "!";
    return e;
  }());
  Pump();
  Wheel(-3);
  ExpectControlOnItsRow("the wheel while editing");
  EXPECT_EQ(Value(2), CString(_T("value 1!")));
  for (int nRow : {1, 3, 11, 12}) EXPECT_EQ(Value(nRow), CString(("value " + std::to_string(nRow - 1)).c_str()));

  // Keys in the box move the selection and the control with it.
  m_box.SetFocus();
  Key(VK_NEXT);
  ExpectControlOnItsRow("page down");
  EXPECT_EQ(m_box.m_nInPlaceIndex, m_box.GetCurSel());
}

TEST_F(BoxScrollTest, TheDropDownOpensBelowTheComboBoxWhereTheRowsTookIt) {
  m_box.SetFocus();
  Key(VK_END);
  ASSERT_EQ(m_box.GetTopIndex(), 31);
  Click(150, (37 - 31) * 16 + 8);  // "Choice", row 37
  ASSERT_EQ(m_box.m_nInPlaceIndex, 37);
  Wheel(1);
  ASSERT_EQ(m_box.GetTopIndex(), 28);
  ExpectControlOnItsRow("the wheel moved the combo box's row down");
  Key(VK_RETURN);
  Key(VK_F4);
  auto* pCombo = static_cast<CInPlaceComboBoxImp*>(m_box.m_pWndInPlaceControl);
  ASSERT_TRUE(pCombo->m_wndList.IsWindowVisible());
  CRect combo, list;
  pCombo->GetWindowRect(&combo);
  pCombo->m_wndList.GetWindowRect(&list);
  EXPECT_EQ(list.left, combo.left);
  EXPECT_EQ(list.top, combo.bottom + 1);
  Key(VK_ESCAPE);
  EXPECT_FALSE(pCombo->m_wndList.IsWindowVisible());
}

}  // namespace
