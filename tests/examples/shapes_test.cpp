// The example's own manager and dialog: its record in, the rows it shows, a committed choice
// that hides a row and rewrites the summary, and its record out on OK.
#include <string>
#include <vector>

#include "shapes/shape_dlg.h"
#include "tests/support/dialog_fixture.h"

namespace {

class ShapesExampleTest : public dialogtest::DialogTest {
 protected:
  static void SetUpTestSuite() {
    DialogTest::SetUpTestSuite();
    RegisterShapeResources();
  }

  static std::vector<std::string> RowNames(CPropertyBox& box) {
    std::vector<std::string> names;
    for (int i = 0; i < box.GetCount(); ++i) names.emplace_back(box.GetPropertyItem(i)->m_strName);
    return names;
  }
  static std::string Summary(CShapeDlg& dlg) {
    CString text;
    dlg.GetDlgItemText(IDC_SHAPE_SUMMARY, text);
    return std::string(text);
  }
};

TEST_F(ShapesExampleTest, EditsItsOwnRecordAndReactsToCommits) {
  CShapeDlg dlg;
  dlg.m_record.strName = _T("Moon");
  WhenIdle({[&] {
              EXPECT_EQ(RowNames(dlg.m_wndBox),
                        (std::vector<std::string>{"Shape", "Name", "Kind", "Fill", "Filled", "Colour"}));
              EXPECT_EQ(Summary(dlg), "A filled yellow circle named Moon");
              // Select "Filled" (row 4) and step its choice from Yes to No in the combo box.
              for (int i = 0; i < 5; ++i) Press(VK_DOWN);
              Press(VK_TAB);
              Press(VK_UP);
            },
            [&] {
              EXPECT_EQ(RowNames(dlg.m_wndBox), (std::vector<std::string>{"Shape", "Name", "Kind", "Fill", "Filled"}));
              EXPECT_EQ(Summary(dlg), "An empty circle named Moon");
              Click(CentreOf(::GetDlgItem(dlg.GetSafeHwnd(), IDOK)));
            }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(dlg.m_record.bFilled);
  EXPECT_EQ(std::string(dlg.m_record.strName), "Moon");
  EXPECT_EQ(std::string(dlg.m_record.strColour), "Yellow");  // a hidden item keeps its value
}

}  // namespace
