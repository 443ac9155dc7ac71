// What the property box tells assistive technology: its rows as outline items with names,
// values and expanded states, the in-place control as the window of the selected row, the
// toggle as the categories' default action, and the events of a toggle and a commit.
#include <string>
#include <vector>

#include "tests/support/box_harness.h"

namespace {

// Compared by value, so that recorded events can be searched for and matched as whole sequences.
struct Event {
  DWORD event;
  LONG idChild;
  bool operator==(const Event&) const = default;
};
std::vector<Event> g_events;
HWND g_watched = nullptr;

// The hook passes no context pointer, so the recorder reaches its target and its log through
// globals. It drops events of other windows and of parts other than the client area.
void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD, DWORD) {
  if (hwnd == g_watched && idObject == OBJID_CLIENT) g_events.push_back({event, idChild});
}

class BoxAccessTest : public BoxHarness {
 protected:
  // The hook comes last, so filling the box leaves nothing in the log. If the ASSERT fails, the
  // test body is skipped but TearDown still runs, with m_hook null.
  void SetUp() override {
    BoxHarness::SetUp();
    m_manager.SetData(&m_data);
    m_box.SetDataManager(&m_manager);
    ASSERT_EQ(AccessibleObjectFromWindow(m_box.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), &m_object), S_OK);
    g_watched = m_box.GetSafeHwnd();
    g_events.clear();
    m_hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Record, 0, 0, WINEVENT_INCONTEXT);
  }
  void TearDown() override {
    // Unhooked before the harness tears down, so that destroying windows no longer reaches the
    // recorder.
    UnhookWinEvent(m_hook);
    BoxHarness::TearDown();
  }
  std::string Name(LONG child) {
    std::string s;
    EXPECT_EQ(m_object->get_accName(child, &s), S_OK);
    return s;
  }
  // Any result but S_OK reads as "(none)", which lets category rows share a table with items; an
  // empty value reported with S_OK stays "".
  std::string Value(LONG child) {
    std::string s;
    return m_object->get_accValue(child, &s) == S_OK ? s : "(none)";
  }
  DWORD State(LONG child) {
    DWORD state = 0;
    EXPECT_EQ(m_object->get_accState(child, &state), S_OK);
    return state;
  }

  CDataDefinition m_data;
  CStaticDataManager m_manager;
  std::unique_ptr<IAccessible> m_object;
  HWINEVENTHOOK m_hook = nullptr;
};

TEST_F(BoxAccessTest, RowsAreOutlineItemsWithNamesValuesAndExpandedStates) {
  LONG count = 0;
  ASSERT_EQ(m_object->get_accChildCount(&count), S_OK);
  // Fatal, because the loop below indexes rows by this count.
  ASSERT_EQ(count, 7);
  DWORD role = 0;
  EXPECT_EQ(m_object->get_accRole(CHILDID_SELF, &role), S_OK);
  EXPECT_EQ(role, static_cast<DWORD>(ROLE_SYSTEM_OUTLINE));
  struct Row {
    std::string name, value;
    DWORD expanded;
  };
  const std::vector<Row> rows = {{"General", "(none)", STATE_SYSTEM_EXPANDED},
                                 {"Name", "XXyy", 0},
                                 {"Description", "Only sample", 0},
                                 {"Data binding", "No", 0},
                                 {"Data", "(none)", STATE_SYSTEM_EXPANDED},
                                 {"Db data node", "TABLE.COLUMN", 0},
                                 {"History", "No", 0}};
  // Child ids start at 1 and rows at 0: child 5 is rows[4], "Data".
  for (LONG i = 1; i <= count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Name(i), rows[i - 1].name);
    EXPECT_EQ(Value(i), rows[i - 1].value);
    // The mask keeps only these two bits, so 0 means an item is neither expanded nor collapsed.
    EXPECT_EQ(State(i) & (STATE_SYSTEM_EXPANDED | STATE_SYSTEM_COLLAPSED), rows[i - 1].expanded);
    EXPECT_EQ(m_object->get_accRole(i, &role), S_OK);
    EXPECT_EQ(role, static_cast<DWORD>(ROLE_SYSTEM_OUTLINEITEM));
  }
  std::string text;
  // The first id past the seven rows.
  EXPECT_EQ(m_object->get_accName(8, &text), E_INVALIDARG);
}

TEST_F(BoxAccessTest, TheSelectedRowHoldsTheInPlaceControlAndKeepsTheFocusInIt) {
  // One and a half row heights down is the middle of the second row: at a height of 16, y is 24.
  Click(150, m_box.GetItemHeight(0) + m_box.GetItemHeight(0) / 2);  // the value of "Name"
  ASSERT_EQ(m_box.GetCurSel(), 1);
  ASSERT_NE(m_box.m_pWndInPlaceControl, nullptr);
  // Row 1 is child 2; its neighbour, child 3, has no window.
  EXPECT_EQ(m_object->accChildWindow(2), m_box.m_pWndInPlaceControl->GetSafeHwnd());
  EXPECT_EQ(m_object->accChildWindow(3), nullptr);
  m_box.m_pWndInPlaceControl->SetFocus();
  EXPECT_TRUE(State(2) & STATE_SYSTEM_SELECTED);
  EXPECT_TRUE(State(2) & STATE_SYSTEM_FOCUSED);
  EXPECT_FALSE(State(3) & STATE_SYSTEM_FOCUSED);
  // The selection as the list box announced it.
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), Event{EVENT_OBJECT_SELECTION, 2}), g_events.end());
}

TEST_F(BoxAccessTest, TheDefaultActionTogglesACategoryAndSaysSo) {
  std::string action;
  ASSERT_EQ(m_object->get_accDefaultAction(5, &action), S_OK);
  EXPECT_EQ(action, "Collapse");
  EXPECT_EQ(m_object->get_accDefaultAction(2, &action), S_OK);
  // The string still held "Collapse" from the call above, so this also shows that the call
  // overwrites it.
  EXPECT_EQ(action, "");
  EXPECT_EQ(m_object->accDoDefaultAction(2), DISP_E_MEMBERNOTFOUND);
  // Cleared here so that the log holds only what the toggle raises.
  g_events.clear();
  ASSERT_EQ(m_object->accDoDefaultAction(5), S_OK);
  // Only rows after "Data" go, so id 5 still names it in the checks below.
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"General", "Name", "Description", "Data binding", "Data"}));
  EXPECT_TRUE(State(5) & STATE_SYSTEM_COLLAPSED);
  EXPECT_EQ(m_object->get_accDefaultAction(5, &action), S_OK);
  EXPECT_EQ(action, "Expand");
  // "Data, collapsed": its state changed, and the rows after it are others.
  std::vector<Event> toggle;
  for (const Event& e : g_events)
    if (e.event == EVENT_OBJECT_STATECHANGE || e.event == EVENT_OBJECT_REORDER) toggle.push_back(e);
  // The order counts: first the state change of the row, then the reorder of the whole outline.
  EXPECT_EQ(toggle, (std::vector<Event>{{EVENT_OBJECT_STATECHANGE, 5}, {EVENT_OBJECT_REORDER, CHILDID_SELF}}));
}

TEST_F(BoxAccessTest, ACommitAnnouncesTheRowsNewValue) {
  Click(150, m_box.GetItemHeight(0) + m_box.GetItemHeight(0) / 2);
  ASSERT_NE(m_box.m_pWndInPlaceControl, nullptr);
  m_box.m_pWndInPlaceControl->SetWindowText(_T("Other"));
  // Cleared after the text is set, so that the first entry comes from the commit and not from the
  // edit.
  g_events.clear();
  m_box.CommitInPlaceControl();
  EXPECT_EQ(Value(2), "Other");
  // Fatal, since front() on an empty vector is undefined.
  ASSERT_FALSE(g_events.empty());
  // The value change has to come first; later events are left open.
  EXPECT_EQ(g_events.front(), (Event{EVENT_OBJECT_VALUECHANGE, 2}));
}

}  // namespace
