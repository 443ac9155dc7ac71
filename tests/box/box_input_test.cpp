#include "tests/support/box_harness.h"

BEGIN_MESSAGE_MAP(TestControl, CWnd)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

using Names = std::vector<std::string>;
const Names kStaticRows = {"General", "Name", "Description", "Data binding", "Data", "Db data node", "History"};

class BoxInputTest : public BoxHarness {
 protected:
  void SetUp() override {
    BoxHarness::SetUp();
    m_box.SetDataManager(&m_manager);
    Pump();
  }
  CStaticDataManager m_manager;
};

TEST_F(BoxInputTest, MouseInTheMarginTogglesCategories) {
  struct Case {
    const char* what;
    bool doubleClick;
    int x, y;
    size_t rows;  // rows after the input
    int selection;
  } cases[] = {
      {"x 17 on a category only selects", false, 17, 8, 7, 0},
      {"x 16 on a category toggles", false, 16, 8, 4, 0},
      {"x 16 again expands", false, 16, 8, 7, 0},
      {"the margin of an item row selects it", false, 8, 24, 7, 1},
      {"a double click outside the margin toggles once", true, 60, 8, 4, 0},
      {"a double click in the margin toggles twice", true, 8, 8, 4, 0},
      {"expanded again", true, 60, 8, 7, 0},
  };
  for (const Case& c : cases) {
    if (c.doubleClick)
      DoubleClick(c.x, c.y);
    else
      Click(c.x, c.y);
    EXPECT_EQ(static_cast<size_t>(m_box.GetCount()), c.rows) << c.what;
    EXPECT_EQ(m_box.GetCurSel(), c.selection) << c.what;
    EXPECT_EQ(m_box.m_nInPlaceIndex, c.selection) << c.what;
  }
  EXPECT_EQ(RowNames(), kStaticRows);
}

TEST_F(BoxInputTest, KeysOnCategoryAndItemRows) {
  m_box.SetFocus();
  struct Case {
    const char* what;
    int selection;
    UINT vk;
    BOOL consumed;
    size_t rows;
  } cases[] = {
      {"keypad plus on an expanded category", 0, VK_ADD, TRUE, 7},
      {"Return collapses", 0, VK_RETURN, TRUE, 4},
      {"keypad minus on a collapsed category", 0, VK_SUBTRACT, TRUE, 4},
      {"keypad plus expands", 0, VK_ADD, TRUE, 7},
      {"keypad minus collapses", 0, VK_SUBTRACT, TRUE, 4},
      {"Return expands", 0, VK_RETURN, TRUE, 7},
      {"Tab on a category is not the box's", 0, VK_TAB, FALSE, 7},
      {"Tab on an item without a control", 1, VK_TAB, TRUE, 7},
      {"Return on an item without a control", 1, VK_RETURN, TRUE, 7},
      {"an arrow key is left to the list box", 1, VK_DOWN, FALSE, 7},
  };
  for (const Case& c : cases) {
    m_box.SetCurSel(c.selection);
    m_box.m_nInPlaceIndex = c.selection;  // a selection the box has heard of, with no control
    EXPECT_EQ(Offer(c.vk), c.consumed) << c.what;
    EXPECT_EQ(static_cast<size_t>(m_box.GetCount()), c.rows) << c.what;
    EXPECT_EQ(CWnd::GetFocus(), &m_box) << c.what;
  }
}

TEST_F(BoxInputTest, LetterSearchCyclesThroughRowsByFirstLetter) {
  m_box.SetFocus();
  struct Case {
    int before;  // selection before the key, -1 for none
    UINT vk;
    int after;
  } cases[] = {
      {-1, 'D', 2}, {2, 'D', 3}, {3, 'D', 4}, {5, 'D', 2},  // wraps to the first D
      {6, 'H', 6},                                         // the last row is found again
      {-1, 'H', 6},  {4, 'Z', 4},                          // no match: consumed, unchanged
      {0, VK_NUMPAD4, 2},                                  // 0x64 is 'd' in the code page
      {0, VK_F1, 0},                                       // 0x70 is 'p': no row
      {3, 'g', 0},                                         // compared without regard to case
  };
  for (const Case& c : cases) {
    m_box.SetCurSel(c.before);
    EXPECT_TRUE(Offer(c.vk)) << c.vk;
    EXPECT_EQ(m_box.GetCurSel(), c.after) << c.vk;
  }
  // Digits are not letters: the key goes on.
  EXPECT_FALSE(Offer('1'));
  // With the focus elsewhere the box leaves letters alone.
  m_other.SetFocus();
  m_box.SetCurSel(0);
  EXPECT_FALSE(Offer('D'));
  EXPECT_EQ(m_box.GetCurSel(), 0);
}

class BoxCommitTest : public BoxHarness {
 protected:
  void SetUp() override {
    BoxHarness::SetUp();
    m_box.SetDataManager(&m_manager);
    Pump();
  }
  TestManager m_manager;
};

TEST_F(BoxCommitTest, NothingToCommitWithoutControlOrRow) {
  EXPECT_FALSE(m_box.CommitInPlaceControl());
  Click(60, 24);  // "Apple" places its control
  ASSERT_NE(m_box.m_pWndInPlaceControl, nullptr);
  m_box.m_nInPlaceIndex = -1;
  EXPECT_FALSE(m_box.CommitInPlaceControl());
  EXPECT_EQ(m_manager.m_pApple->m_nReads, 0);
  EXPECT_TRUE(m_manager.m_changedRows.empty());
}

TEST_F(BoxCommitTest, TabGivesTheControlTheFocusAndLeavingCommits) {
  Click(60, 24);
  ASSERT_NE(m_box.m_pWndInPlaceControl, nullptr);
  EXPECT_EQ(m_box.m_nInPlaceIndex, 1);
  Key(VK_TAB);
  EXPECT_EQ(CWnd::GetFocus(), m_box.m_pWndInPlaceControl);
  m_other.SetFocus();
  EXPECT_EQ(m_manager.m_pApple->m_nReads, 1);
  EXPECT_EQ(m_manager.m_changedRows, (std::vector<int>{1}));
  // A commit leaves the control in place; committing again tells the manager again.
  EXPECT_NE(m_box.m_pWndInPlaceControl, nullptr);
  EXPECT_TRUE(m_box.CommitInPlaceControl());
  EXPECT_EQ(m_manager.m_changedRows, (std::vector<int>{1, 1}));
}

TEST_F(BoxCommitTest, CommitNestedInAButtonDownThenToggle) {
  Click(60, 24);
  m_box.m_pWndInPlaceControl->SetFocus();
  // The button-down in the margin of "Alpha": the box takes the focus (commit 1), then the
  // toggle commits again (commit 2), deletes the control and collapses the category.
  Click(8, 8);
  EXPECT_EQ(m_manager.m_pApple->m_nReads, 2);
  EXPECT_EQ(m_manager.m_changedRows, (std::vector<int>{1, 1}));
  EXPECT_EQ(m_box.m_pWndInPlaceControl, nullptr);
  EXPECT_EQ(m_manager.m_pApple->m_nDestroyed, 1);
  EXPECT_EQ(RowNames(), (Names{"Alpha", "Berry", "Banana"}));
  // The button-up moved the in-place row to the category.
  EXPECT_EQ(m_box.m_nInPlaceIndex, 0);
}

TEST_F(BoxCommitTest, ResetContentDropsControlRowsAndSelection) {
  Click(60, 24);
  HWND hControl = m_box.m_pWndInPlaceControl->GetSafeHwnd();
  m_box.ResetContent();
  EXPECT_FALSE(::IsWindow(hControl));
  EXPECT_EQ(m_box.m_pWndInPlaceControl, nullptr);
  EXPECT_EQ(m_box.m_nInPlaceIndex, -1);
  EXPECT_EQ(m_box.GetCount(), 0);
  EXPECT_EQ(m_box.GetCurSel(), LB_ERR);
  EXPECT_EQ(m_box.m_pDataManager, &m_manager);
}

}  // namespace
