// What the box leaves on the screen after its rows change must be what a full repaint of the
// same state draws: the category's +/- box, and the margin line below the last row.
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/box_harness.h"

namespace {

class BoxRepaintTest : public BoxHarness {
 protected:
  void SetUp() override {
    BoxHarness::SetUp();
    m_box.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
  }

  // The box's client area as presented on the screen.
  std::vector<std::uint32_t> Shown() {
    CRect client;
    m_box.GetClientRect(&client);
    m_box.ClientToScreen(&client);
    const auto& screen = Display().presented();
    std::vector<std::uint32_t> pixels;
    for (int y = client.top; y < client.bottom; ++y)
      for (int x = client.left; x < client.right; ++x) pixels.push_back(screen.at(x, y));
    return pixels;
  }

  // Compares what is shown with a full repaint of the box and its in-place control.
  void ExpectFullRepaintChangesNothing(const char* what) {
    Pump();
    const std::vector<std::uint32_t> before = Shown();
    m_box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const std::vector<std::uint32_t> after = Shown();
    ASSERT_EQ(before.size(), after.size());
    int nDiffer = 0;
    for (std::size_t i = 0; i < before.size(); ++i) nDiffer += before[i] != after[i] ? 1 : 0;
    EXPECT_EQ(nDiffer, 0) << what << ": pixels that a full repaint changes";
  }
};

TEST_F(BoxRepaintTest, TogglesAndDeletionsLeaveWhatAFullRepaintDraws) {
  CStaticDataManager manager;
  m_box.SetDataManager(&manager);
  Pump();
  m_box.SetFocus();
  // Rows: General 0 {Name, Description, Data binding}, Data 4 {Db data node, History}.
  struct Case {
    const char* what;
    std::function<void()> input;
    int rows;
  } cases[] = {
      {"a margin click collapses the first category", [&] { Click(8, 8); }, 4},
      {"a margin click expands it", [&] { Click(8, 8); }, 7},
      {"a double click collapses the last category", [&] { DoubleClick(60, 4 * 16 + 8); }, 5},
      {"a double click expands it", [&] { DoubleClick(60, 4 * 16 + 8); }, 7},
      {"Return collapses the last category", [&] { Key(VK_RETURN); }, 5},
      {"keypad plus expands it", [&] { Key(VK_ADD); }, 7},
      {"keypad minus collapses it", [&] { Key(VK_SUBTRACT); }, 5},
      {"Return expands it", [&] { Key(VK_RETURN); }, 7},
  };
  for (const Case& c : cases) {
    c.input();
    EXPECT_EQ(m_box.GetCount(), c.rows) << c.what;
    ExpectFullRepaintChangesNothing(c.what);
  }
}

TEST_F(BoxRepaintTest, ManagerDeletingTheLastRowsLeavesTheMarginLine) {
  CAdaptableDataManager manager;
  m_box.SetDataManager(&manager);
  Pump();
  // "Data binding" (row 3) through its combo box: Return gives it the focus, the arrows
  // step and commit; Yes shows "Data" and "Data format" below, No takes them away again.
  Click(150, 3 * 16 + 8);
  Key(VK_RETURN);
  Key(VK_DOWN);
  ASSERT_EQ(m_box.GetCount(), 10);
  ExpectFullRepaintChangesNothing("Data binding Yes");
  Key(VK_UP);
  ASSERT_EQ(m_box.GetCount(), 4);
  ExpectFullRepaintChangesNothing("Data binding No");
}

}  // namespace
