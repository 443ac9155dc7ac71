// The accessible tree the bridge reads from the window system: the property box's rows as
// tree items with their values, the editor laid over a row as that row's child (and nowhere
// else), controls in the order the person tabs through them, and edits' text in characters.
#include <algorithm>
#include <string>
#include <vector>

#include "inplace/in_place_combo_box.h"
#include "platform/access/edit_text.h"
#include "platform/access/tree.h"
#include "tests/support/box_harness.h"

// The macros define TestControl's message map members, so they stand at global scope, outside the
// unnamed namespace below. The one entry routes WM_KILLFOCUS to the class's OnKillFocus.
BEGIN_MESSAGE_MAP(TestControl, CWnd)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

using namespace platform::access;
using namespace platform::access::atspi;

// Gives the box a data manager and pumps messages before a test body runs, so the rows can already
// be read as nodes. The manager is a member because the tests change its items while the box shows
// them.
class TreeTest : public BoxHarness {
 protected:
  void SetUp() override {
    BoxHarness::SetUp();
    m_box.SetDataManager(&m_manager);
    Pump();
  }
  // CHILDID_SELF makes the node stand for the window itself. A row's node has the same window
  // handle and differs in its child id alone.
  Node BoxNode() { return Node{m_box.GetSafeHwnd(), CHILDID_SELF}; }
  TestManager m_manager;
};

TEST_F(TreeTest, RowsAreTreeItemsWithValuesAsDescriptionsAndExpandedStates) {
  const std::vector<Node> rows = Children(BoxNode());
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(RoleOf(BoxNode()), kRoleTree);
  struct Row {
    std::string name;
    bool expandable;
    bool expanded;
  };
  // Top to bottom as shown: two expanded categories and the three items inside them.
  const Row expected[] = {{"Alpha", true, true},
                          {"Apple", false, false},
                          {"Avocado", false, false},
                          {"Berry", true, true},
                          {"Banana", false, false}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    // Child ids start at 1 because CHILDID_SELF is 0, so index 1, "Apple", has child id 2.
    // IndexInParent below goes back to counting from 0.
    EXPECT_EQ(rows[i], (Node{m_box.GetSafeHwnd(), static_cast<LONG>(i + 1)}));
    EXPECT_EQ(RoleOf(rows[i]), kRoleTreeItem);
    EXPECT_EQ(Name(rows[i]), expected[i].name);
    const StateSet s = States(rows[i]);
    EXPECT_EQ(static_cast<bool>(s & Bit(kStateExpandable)), expected[i].expandable);
    EXPECT_EQ(static_cast<bool>(s & Bit(kStateExpanded)), expected[i].expanded);
    EXPECT_TRUE(s & Bit(kStateShowing));
    EXPECT_EQ(Parent(rows[i]), BoxNode());
    EXPECT_EQ(IndexInParent(rows[i]), static_cast<int>(i));
  }
  // An item's value is what the row shows; a category has none.
  m_manager.m_pApple->m_strValue = _T("red");
  EXPECT_EQ(Description(rows[1]), "red");
  EXPECT_EQ(Description(rows[0]), "");
  EXPECT_EQ(DefaultAction(rows[0]), "Collapse");
  ASSERT_TRUE(DoDefaultAction(rows[0]));
  // The default action of an expanded category was "Collapse". Carrying it out takes "Apple" and
  // "Avocado" away, so the five rows become three: "Alpha", "Berry" and "Banana".
  EXPECT_TRUE(States(Node{m_box.GetSafeHwnd(), 1}) & Bit(kStateCollapsed));
  EXPECT_EQ(Children(BoxNode()).size(), 3u);
}

TEST_F(TreeTest, TheEditorOverARowIsThatRowsChildOnly) {
  // Rows are hit by position: the zero-based row index times the row height, plus 2 pixels to land
  // inside the row. Index 1 here is child id 2 in the node below.
  Click(100, 1 * m_box.GetItemHeight(0) + 2);  // "Apple"
  HWND editor = m_box.m_pWndInPlaceControl ? m_box.m_pWndInPlaceControl->GetSafeHwnd() : nullptr;
  // The pointer stays null if the click opened no editor, and the test must stop then, because a
  // node built from a null handle would not name an editor.
  ASSERT_NE(editor, nullptr);
  const Node apple{m_box.GetSafeHwnd(), 2};
  const Node edit{editor, CHILDID_SELF};
  EXPECT_EQ(Children(apple), std::vector<Node>{edit});
  EXPECT_EQ(Parent(edit), apple);
  EXPECT_EQ(IndexInParent(edit), 0);
  const std::vector<Node> boxChildren = Children(BoxNode());
  // The editor must have one place in the tree. If the box listed it too, walking down from the
  // box would contradict the answer Parent(edit) gives.
  EXPECT_EQ(std::count(boxChildren.begin(), boxChildren.end(), edit), 0);
  // With no name of its own it goes by its row's.
  EXPECT_EQ(Name(edit), "Apple");
  // Another row gets the editor; the first has no child any more.
  Click(100, 2 * m_box.GetItemHeight(0) + 2);
  // Child id 3 is "Avocado". The edit node from the first click is asked again, so the test relies
  // on the box using the same editor window for both rows.
  EXPECT_TRUE(Children(apple).empty());
  EXPECT_EQ(Parent(edit), (Node{m_box.GetSafeHwnd(), 3}));
}

TEST_F(TreeTest, ControlsComeInTheOrderTheyWereCreatedWithRolesNamesAndStates) {
  CButton group, radio1, radio2;
  CEdit edit;
  ASSERT_TRUE(group.Create(_T("Kind"), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(0, 260, 200, 300), &m_parent, 10));
  // WS_GROUP starts a radio group at this button. The edit created below has no WS_GROUP to end
  // that group, so it has to be left out for not being a radio button.
  ASSERT_TRUE(radio1.Create(_T("&One"), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, CRect(5, 270, 60, 285),
                            &m_parent, 11));
  ASSERT_TRUE(
      radio2.Create(_T("&Two"), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(70, 270, 130, 285), &m_parent, 12));
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(140, 270, 190, 285), &m_parent, 13));
  radio2.SetCheck(BST_CHECKED);
  std::vector<Node> controls = Children(Node{m_parent.GetSafeHwnd(), CHILDID_SELF});
  std::vector<Node> expected;
  // The fixture's two controls come first, then the new ones. The checks below use these
  // positions: 2 is the group box, 3 and 4 the radio buttons, 5 the edit.
  for (CWnd* w : std::initializer_list<CWnd*>{&m_box, &m_other, &group, &radio1, &radio2, &edit})
    expected.push_back(Node{w->GetSafeHwnd(), CHILDID_SELF});
  EXPECT_EQ(controls, expected);
  EXPECT_EQ(RoleOf(expected[2]), kRolePanel);
  EXPECT_EQ(Name(expected[2]), "Kind");
  EXPECT_EQ(RoleOf(expected[3]), kRoleRadioButton);
  // The ampersand that marks the access key is not part of the name.
  EXPECT_EQ(Name(expected[3]), "One");
  EXPECT_FALSE(States(expected[3]) & Bit(kStateChecked));
  EXPECT_TRUE(States(expected[4]) & Bit(kStateChecked));
  EXPECT_TRUE(States(expected[4]) & Bit(kStateCheckable));
  // The two radio buttons are one group; the read-only edit after them is no member of it.
  EXPECT_EQ(RadioGroupOf(expected[4]), (std::vector<Node>{expected[3], expected[4]}));
  EXPECT_TRUE(RadioGroupOf(expected[5]).empty());
  EXPECT_EQ(RoleOf(expected[5]), kRoleText);
  EXPECT_TRUE(States(expected[5]) & Bit(kStateReadOnly));
  EXPECT_FALSE(States(expected[5]) & Bit(kStateEditable));
  EXPECT_EQ(TextWindow(expected[5]), edit.GetSafeHwnd());
  // A hidden control is not there for the person.
  radio1.ShowWindow(SW_HIDE);
  controls = Children(Node{m_parent.GetSafeHwnd(), CHILDID_SELF});
  EXPECT_EQ(std::count(controls.begin(), controls.end(), expected[3]), 0);
  // A top-level window is a child of the application; a destroyed one's node is gone.
  const std::vector<Node> tops = Children(Node{});
  EXPECT_NE(std::find(tops.begin(), tops.end(), Node{m_parent.GetSafeHwnd(), CHILDID_SELF}), tops.end());
  EXPECT_EQ(Parent(Node{m_parent.GetSafeHwnd(), CHILDID_SELF}), Node{});
  // The node is just a handle and a child id, so the copy outlives the window. Asking about it
  // must still give an answer, the defunct state.
  const Node gone = expected[5];
  edit.DestroyWindow();
  EXPECT_FALSE(Alive(gone));
  EXPECT_TRUE(States(gone) & Bit(kStateDefunct));
}

TEST_F(TreeTest, AComboBoxIsItsRowsChildWithItsEditAndItsDropDownList) {
  CDataDefinition data;
  CStaticDataManager manager;
  manager.SetData(&data);
  m_box.SetDataManager(&manager);
  Pump();
  // Index 3 is the fourth row, child id 4 below.
  Click(100, 3 * m_box.GetItemHeight(0) + 2);  // "Data binding"
  // The cast gives null both when no editor opened and when another kind of editor did, so one
  // assertion covers both.
  auto* pCombo = dynamic_cast<CInPlaceComboBoxImp*>(m_box.m_pWndInPlaceControl);
  ASSERT_NE(pCombo, nullptr);
  const Node row{m_box.GetSafeHwnd(), 4};
  const Node combo{pCombo->GetSafeHwnd(), CHILDID_SELF};
  const Node edit{pCombo->m_wndEdit.GetSafeHwnd(), CHILDID_SELF};
  const Node list{pCombo->m_wndList.GetSafeHwnd(), CHILDID_SELF};
  EXPECT_EQ(Children(row), std::vector<Node>{combo});
  EXPECT_EQ(RoleOf(combo), kRoleComboBox);
  EXPECT_EQ(Name(combo), "Data binding");
  EXPECT_EQ(Description(combo), "No");
  EXPECT_EQ(Children(combo), (std::vector<Node>{edit, list}));
  EXPECT_EQ(Parent(edit), combo);
  EXPECT_EQ(Parent(list), combo);
  EXPECT_EQ(IndexInParent(list), 1);
  // While closed, the list is still a child of the combo box and merely lacks the showing state.
  EXPECT_TRUE(States(combo) & Bit(kStateCollapsed));
  EXPECT_FALSE(States(list) & Bit(kStateShowing));
  // Open, the list shows its choices and is still the combo box's, not the dialog's.
  pCombo->SendMessage(WM_DROPDOWN_OPEN, 0, 0);
  EXPECT_TRUE(States(combo) & Bit(kStateExpanded));
  EXPECT_TRUE(States(list) & Bit(kStateShowing));
  const std::vector<Node> dialog = Children(Node{m_parent.GetSafeHwnd(), CHILDID_SELF});
  EXPECT_EQ(std::count(dialog.begin(), dialog.end(), list), 0);
  const std::vector<Node> choices = Children(list);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_EQ(Name(choices[0]), "No");
  EXPECT_EQ(Name(choices[1]), "Yes");
  EXPECT_EQ(RoleOf(choices[1]), kRoleListItem);
  // The first parameter is the zero-based choice, so 1 picks "Yes". Picking also closes the list.
  pCombo->SendMessage(WM_DROPDOWN_SELECT, 1, 0);
  EXPECT_EQ(Description(combo), "Yes");
  EXPECT_TRUE(States(combo) & Bit(kStateCollapsed));
}

TEST(EditTextTest, OffsetsCountCharactersAndRunsFollowBoundaries) {
  const std::string text = "Größe – 5€ ok";
  // The text takes 19 bytes in UTF-8 but has 13 characters: ö and ß take two bytes, the dash and
  // the euro sign three.
  EXPECT_EQ(CharCount(text), 13);
  EXPECT_EQ(Slice(text, 2, 5), "öße");
  // An end of -1 means the end of the text. An end past the text is cut back to it, and an end
  // before the start gives an empty slice.
  EXPECT_EQ(Slice(text, 8, -1), "5€ ok");
  EXPECT_EQ(Slice(text, 11, 40), "ok");
  EXPECT_EQ(Slice(text, 9, 3), "");
  struct Case {
    int offset;
    Unit unit;
    std::string text;
    int start, end;
  };
  // A word run reaches to the start of the next word, so the space at offset 5 belongs to "Größe
  // ". At offset 13, the end of the text, the character run is empty while the word run is still
  // the last word.
  const Case cases[] = {
      {0, Unit::Char, "G", 0, 1},      {9, Unit::Char, "€", 9, 10},     {13, Unit::Char, "", 13, 13},
      {3, Unit::Word, "Größe ", 0, 6}, {5, Unit::Word, "Größe ", 0, 6}, {6, Unit::Word, "– ", 6, 8},
      {12, Unit::Word, "ok", 11, 13},  {13, Unit::Word, "ok", 11, 13},  {4, Unit::Line, text, 0, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const TextRun run = RunAt(text, c.offset, c.unit);
    EXPECT_EQ(run.text, c.text);
    EXPECT_EQ(run.start, c.start);
    EXPECT_EQ(run.end, c.end);
  }
}

}  // namespace
