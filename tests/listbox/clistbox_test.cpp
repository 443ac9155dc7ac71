// CListBox: its members reach the control, and the owner-draw requests that the parent
// reflects reach its virtuals.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework.h"
#include "platform/user/pending_messages.h"
#include "tests/support/test_display.h"

namespace {

// Records each reflected request, so that a test can tell which virtuals ran and with what data.
class RecordingListBox : public CListBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    ++measured;
    mis->itemHeight = 20;
  }
  // A three-way comparison of the item data, which gives ascending order.
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
    ++compared;
    return cis->itemData1 < cis->itemData2 ? -1 : (cis->itemData1 > cis->itemData2 ? 1 : 0);
  }
  void DeleteItem(LPDELETEITEMSTRUCT dis) override { deleted.push_back(dis->itemData); }

  std::vector<UINT> drawn;
  int measured = 0;
  int compared = 0;
  std::vector<ULONG_PTR> deleted;
};

class CListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::TestDisplay();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), _T("parent"), WS_POPUP | WS_VISIBLE, 10, 10, 300, 200,
                                nullptr, nullptr));
  }
  // Runs after the test's own box is gone but while the parent still exists, so leftover messages
  // are handled before the next test.
  void TearDown() override { platform::user::PumpPendingMessages(); }

  CWnd parent;
};

TEST_F(CListBoxTest, OwnerDrawRequestsReachTheVirtuals) {
  RecordingListBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOINTEGRALHEIGHT,
                         CRect(0, 0, 100, 100), &parent, 7));
  EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CListBox)));
  EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CWnd)));
  // A fixed-height owner-draw box asks for its height once, while it is being created. The
  // override therefore has to be reachable before Create returns.
  EXPECT_EQ(box.measured, 1);
  EXPECT_EQ(box.GetItemHeight(0), 20);

  // Sorted rows without strings are ordered by CompareItem.
  for (ULONG_PTR data : {30u, 10u, 20u}) box.AddString(reinterpret_cast<LPCTSTR>(data));
  // The "strings" added are the numbers 30, 10 and 20 themselves. Without LBS_HASSTRINGS the box
  // keeps the value as item data and does not read through it.
  EXPECT_GT(box.compared, 0);
  EXPECT_EQ(box.GetItemData(0), 10u);
  EXPECT_EQ(box.GetItemData(1), 20u);
  EXPECT_EQ(box.GetItemData(2), 30u);

  box.Invalidate();
  box.UpdateWindow();
  // Three rows of 20 pixels fit in the height of 100, so one paint draws each row once, from the
  // top.
  EXPECT_EQ(box.drawn, (std::vector<UINT>{0, 1, 2}));

  // Returns the number of rows left, not an index. Row 1 held 20 after sorting.
  EXPECT_EQ(box.DeleteString(1), 2);
  EXPECT_EQ(box.deleted, (std::vector<ULONG_PTR>{20}));
}

TEST_F(CListBoxTest, MembersSendTheirMessages) {
  CListBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 120, 64), &parent, 8));
  // Without LBS_SORT a string goes to the end, and the result is its index. Inserting "gamma" at 0
  // then gives the order gamma, alpha, beta.
  EXPECT_EQ(box.AddString(_T("alpha")), 0);
  EXPECT_EQ(box.AddString(_T("beta")), 1);
  EXPECT_EQ(box.InsertString(0, _T("gamma")), 0);
  EXPECT_EQ(box.GetCount(), 3);

  CString text;
  box.GetText(2, text);
  EXPECT_STREQ(static_cast<LPCTSTR>(text), _T("beta"));
  EXPECT_EQ(box.GetTextLen(2), 4);
  // An index past the end leaves the string empty rather than holding the earlier "beta".
  box.GetText(5, text);
  EXPECT_TRUE(text.IsEmpty());

  int value = 0;
  EXPECT_NE(box.SetItemDataPtr(1, &value), LB_ERR);
  EXPECT_EQ(box.GetItemDataPtr(1), &value);

  // Starting from -1 searches from the first row. The match is by prefix and ignores case, so "BE"
  // finds "beta" in row 2.
  EXPECT_EQ(box.FindString(-1, _T("BE")), 2);
  EXPECT_EQ(box.FindStringExact(-1, _T("alpha")), 1);
  EXPECT_EQ(box.SelectString(-1, _T("g")), 0);
  EXPECT_EQ(box.GetCurSel(), 0);
  EXPECT_EQ(box.SetCurSel(2), 2);
  EXPECT_EQ(box.GetCaretIndex(), 2);

  CRect rect;
  EXPECT_NE(box.GetItemRect(1, &rect), LB_ERR);
  int h = box.GetItemHeight(0);
  EXPECT_EQ(rect.top, h);
  // Starts as TRUE so that the FALSE below proves the call wrote it.
  BOOL outside = TRUE;
  EXPECT_EQ(box.ItemFromPoint(CPoint(5, h + 1), outside), 1u);
  EXPECT_FALSE(outside);
  // Three rows end at 3 * h, so one pixel further is below the last of them.
  box.ItemFromPoint(CPoint(5, 3 * h + 1), outside);
  EXPECT_TRUE(outside);

  EXPECT_EQ(box.DeleteString(0), 2);
  box.ResetContent();
  EXPECT_EQ(box.GetCount(), 0);
  EXPECT_EQ(box.GetCurSel(), LB_ERR);
}

}  // namespace
