/*
 * Checks how a property box maps categories and their items to list rows: the value part of a row,
 * lookup by row, expanding and collapsing, and the control placed over a row. Three of the tests
 * fill the box from a static manager, which gives seven rows with the categories at rows 0 and 4.
 * The row numbers expected in them count from that fill.
 */
#include <gtest/gtest.h>

#include "tests/support/box_fixture.h"

namespace {

// Widths 200 and 201 both start the value at 111, so an odd pixel goes to the value side. A row
// starting at 10 shifts the result to 121. At width 9 the left edge, 16, lies beyond the right
// one, and the rectangle stays inverted.
TEST(ValueRect, SplitsTheRowAfterTheMarginColumn) {
  CPropertyBox box;
  struct Case {
    CRect in, out;
  } cases[] = {
      {{0, 0, 200, 16}, {111, 0, 200, 15}},
      {{0, 0, 201, 16}, {111, 0, 201, 15}},
      {{0, 0, 9, 16}, {16, 0, 9, 15}},  // a negative width halves toward zero
      {{10, 32, 210, 48}, {121, 32, 210, 47}},
  };
  for (const Case& c : cases) {
    CRect r = c.in;
    box.GetValueRect(r);
    EXPECT_EQ(r, c.out) << c.in.left << "," << c.in.right;
  }
}

class BoxRowsTest : public BoxFixture {};

TEST_F(BoxRowsTest, GetPropertyItemOutsideTheRowsIsNull) {
  CStaticDataManager manager;
  m_box.SetDataManager(&manager);
  EXPECT_EQ(m_box.GetPropertyItem(-1), nullptr);
  EXPECT_EQ(m_box.GetPropertyItem(m_box.GetCount()), nullptr);
  EXPECT_EQ(m_box.GetPropertyItem(0), manager.GetCategory(0));
  // Item data keeps the whole 64-bit pointer.
  EXPECT_EQ(reinterpret_cast<CPropertyItem*>(m_box.GetItemData(1)), manager.GetCategory(0)->FindItem(1));
}

TEST_F(BoxRowsTest, CategoryWithoutVisibleItemsTogglesOnlyItsFlag) {
  CPropertyItemCategory empty(_T("Empty"));
  m_box.SendMessage(LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(&empty));
  int nIndex = 0;
  m_box.ExpandCategory(&empty, nIndex);
  EXPECT_EQ(nIndex, 0);
  EXPECT_TRUE(empty.m_bExpanded);
  EXPECT_EQ(m_box.GetCount(), 1);
  m_box.CollapseCategory(&empty, 0);
  EXPECT_FALSE(empty.m_bExpanded);
  EXPECT_EQ(m_box.GetCount(), 1);
}

TEST_F(BoxRowsTest, CollapseAtTheTopMovesTheLaterRowsUp) {
  CStaticDataManager manager;
  m_box.SetDataManager(&manager);
  m_box.CollapseCategory(manager.GetCategory(0), 0);
  // Each deletion pulls the next item up into row 1, so the same index goes three times.
  EXPECT_EQ(m_box.m_deleted, (std::vector<UINT>{1, 1, 1}));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"General", "Data", "Db data node", "History"}));
  int nIndex = 0;
  m_box.ExpandCategory(manager.GetCategory(0), nIndex);
  // The index comes back as the last inserted row: 0 plus three items.
  EXPECT_EQ(nIndex, 3);
  EXPECT_EQ(m_box.GetCount(), 7);
}

TEST_F(BoxRowsTest, SelectingACategoryDeletesTheControlInPlace) {
  CStaticDataManager manager;
  m_box.SetDataManager(&manager);
  auto* pControl = new CWnd;
  ASSERT_TRUE(pControl->Create(nullptr, _T(""), WS_CHILD | WS_VISIBLE, CRect(111, 1, 200, 14), &m_box, 1));
  // The handle is kept because pControl must not be used once OnSelchange has run.
  HWND hControl = pControl->GetSafeHwnd();
  m_box.m_pWndInPlaceControl = pControl;
  m_box.SetCurSel(0);
  m_box.OnSelchange();
  EXPECT_EQ(m_box.m_pWndInPlaceControl, nullptr);
  EXPECT_FALSE(::IsWindow(hControl));
  EXPECT_EQ(m_box.m_nInPlaceIndex, 0);
  // No control in place: selecting a category again changes nothing.
  m_box.SetCurSel(4);
  m_box.OnSelchange();
  EXPECT_EQ(m_box.m_pWndInPlaceControl, nullptr);
  EXPECT_EQ(m_box.m_nInPlaceIndex, 4);
}

}  // namespace
