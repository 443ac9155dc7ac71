// The mouse, keys and characters as a person gives them: injected into the headless display,
// routed, translated and dispatched.
#include <functional>

#include "tests/support/listbox_fixture.h"

namespace listbox_test {
namespace {

// Follows one click through its two halves: the press moves focus, capture and selection, and only
// the release sends LBN_SELCHANGE.
TEST_F(ListBoxTest, ClickTakesTheFocusThenSelectsThenNotifiesAtButtonUp) {
  MakeBox(kPropertyStyle, 80);
  Fill(5);
  SetFocus(holder);
  Pump();
  log.clear();

  Mouse(InputEvent::Type::MouseMove, RowPoint(2));
  Mouse(InputEvent::Type::MouseDown, RowPoint(2));
  Pump();
  EXPECT_EQ(GetFocus(), box);
  EXPECT_EQ(GetCapture(), box);
  EXPECT_EQ(CurSel(), 2);
  // The focus holder lost the focus before the box drew its new selection.
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events[0].message, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(log.events[0].from, holder);
  // Finds the first draw request made for a selection change. With none the index stops at the
  // size of the log, and the assertion below fails before it is used.
  std::size_t select = 0;
  while (select < log.events.size() &&
         !(log.events[select].message == WM_DRAWITEM && log.events[select].action == ODA_SELECT))
    ++select;
  ASSERT_LT(select, log.events.size());
  EXPECT_EQ(log.events[select].itemID, 2u);
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SETFOCUS}));

  Mouse(InputEvent::Type::MouseUp, RowPoint(2));
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
  EXPECT_EQ(log.of(WM_COMMAND).back().from, box);
  EXPECT_EQ(log.of(WM_COMMAND).back().ctlId, static_cast<UINT>(kBoxId));
  // Lets the double-click time run out, so that the next click on the same row counts as a single
  // one.
  Display().advanceClock(2000);

  // A click on the row already selected notifies again, without drawing it again.
  log.clear();
  Click(RowPoint(2));
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SELCHANGE}));
  EXPECT_TRUE(log.of(WM_DRAWITEM).empty());

  // Below the last row: the selection stays, the notification still comes.
  Send(LB_DELETESTRING, 4);
  Pump();
  log.clear();
  Click(Screen(50, 75));
  EXPECT_EQ(CurSel(), 2);
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, DoubleClickNotifiesWithoutSelectingAgain) {
  MakeBox(kPropertyStyle, 80);
  Fill(5);
  SetFocus(box);
  Pump();
  log.clear();
  DoubleClick(RowPoint(3));
  EXPECT_EQ(CurSel(), 3);
  // The first click sends LBN_SELCHANGE and the second only LBN_DBLCLK. No LBN_SETFOCUS appears
  // because the box had the focus before the log was cleared.
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SELCHANGE, LBN_DBLCLK}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionAndScrollsAtTheEdge) {
  MakeBox(kPropertyStyle, 80);
  Fill(10);
  Pump();
  log.clear();
  Mouse(InputEvent::Type::MouseMove, RowPoint(1));
  Mouse(InputEvent::Type::MouseDown, RowPoint(1));
  Mouse(InputEvent::Type::MouseMove, RowPoint(3));
  Pump();
  EXPECT_EQ(CurSel(), 3);
  // Both points lie below the box, whose height is 80. The two moves scroll two rows in all, so
  // rows 2 to 6 show and the selection sits on the bottom one, row 6.
  Mouse(InputEvent::Type::MouseMove, Screen(50, 90));
  Mouse(InputEvent::Type::MouseMove, Screen(50, 95));
  Pump();
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(CurSel(), 6);
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SETFOCUS}));  // nothing until the button is up
  Mouse(InputEvent::Type::MouseUp, Screen(50, 95));
  Pump();
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
}

TEST_F(ListBoxTest, LosingTheFocusDuringAPressEndsIt) {
  MakeBox(kPropertyStyle, 80);
  Fill(10);
  Pump();
  log.clear();
  Mouse(InputEvent::Type::MouseMove, RowPoint(2));
  Mouse(InputEvent::Type::MouseDown, RowPoint(2));
  Pump();
  ASSERT_EQ(GetCapture(), box);
  // Sends its messages before it returns, so the results are checked without pumping. The pending
  // LBN_SELCHANGE has to come before LBN_KILLFOCUS.
  SetFocus(holder);  // as Tab to another control would, with the button still held
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_KILLFOCUS}));
  // The release over another row changes nothing: the press ended with the focus.
  Mouse(InputEvent::Type::MouseMove, RowPoint(4));
  Mouse(InputEvent::Type::MouseUp, RowPoint(4));
  Pump();
  // A press that were still alive would have selected row 4 and notified a second time.
  EXPECT_EQ(CurSel(), 2);
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, AnchorIsTheRowTheUserLastSelected) {
  MakeBox(kPropertyStyle, 80);
  Fill(10);
  Pump();
  struct Step {
    const char* name;
    std::function<void()> act;
    LRESULT anchor;
  };
  // The steps share one box and build on each other, so their order matters. The anchor goes from
  // 3 to 4 to 9, the insertion at the top makes it 10, and deleting row 10 clears it.
  const Step steps[] = {
      {"a new box", [] {}, LB_ERR},
      {"LB_SETCURSEL leaves it", [&] { Send(LB_SETCURSEL, 2); }, LB_ERR},
      {"a click on row 3", [&] { Click(RowPoint(3)); }, 3},
      {"the Down arrow moves it with the caret", [] { Key(VK_DOWN); }, 4},
      {"End", [] { Key(VK_END); }, 9},
      {"a row inserted above shifts it", [&] { Send(LB_INSERTSTRING, 0, 0); }, 10},
      {"its row deleted", [&] { Send(LB_DELETESTRING, 10); }, LB_ERR},
      {"LB_SETANCHORINDEX", [&] { Send(LB_SETANCHORINDEX, 6); }, 6},
  };
  for (const Step& st : steps) {
    st.act();
    EXPECT_EQ(Send(LB_GETANCHORINDEX), st.anchor) << st.name;
  }
}

TEST_F(ListBoxTest, ButtonDownOutsideWhileCapturedTakesTheNearestRow) {
  MakeBox(kDropDownStyle | LBS_NOINTEGRALHEIGHT, 82);
  Fill(10);
  SetFocus(box);
  SetCapture(box);  // as the combo box does when it opens its drop-down list
  Pump();
  POINT below = Screen(50, 200);
  Mouse(InputEvent::Type::MouseMove, below);
  Mouse(InputEvent::Type::MouseDown, below);
  Pump();
  // The row height is asked for, not assumed, because the expected row depends on it.
  int rowHeight = static_cast<int>(Send(LB_GETITEMHEIGHT));
  RECT client{};
  GetClientRect(box, &client);
  // The last row that fits completely. With a client 82 high and rows of 16, 82 / 16 gives 5 and
  // so row 4, and the two-pixel strip of the next row is not chosen.
  EXPECT_EQ(CurSel(), client.bottom / rowHeight - 1);
  // The capture outlasts the press and is let go only at the release.
  EXPECT_EQ(GetCapture(), box);
  Mouse(InputEvent::Type::MouseUp, below);
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBoxTest, KeysMoveTheSelection) {
  // Paging keeps one row in common. From row 4 with top 0, Page Down makes row 4 the top and
  // selects row 8; from row 5 with top 5, Page Up makes row 5 the bottom and selects row 1.
  struct Case {
    const char* name;
    int start;  // selection before, -1 for none
    int top;
    BYTE key;
    int sel;  // afterwards
    int topAfter;
  };
  // 20 rows, 5 shown.
  const Case cases[] = {
      {"down", 2, 0, VK_DOWN, 3, 0},
      {"down scrolls", 4, 0, VK_DOWN, 5, 1},
      {"down at the end", 19, 15, VK_DOWN, 19, 15},
      {"down with none selects the caret row", -1, 0, VK_DOWN, 0, 0},
      {"up", 3, 0, VK_UP, 2, 0},
      {"up at the top", 0, 0, VK_UP, 0, 0},
      {"up scrolls", 5, 5, VK_UP, 4, 4},
      {"right is down", 2, 0, VK_RIGHT, 3, 0},
      {"left is up", 2, 0, VK_LEFT, 1, 0},
      {"page down to the page's end", 1, 0, VK_NEXT, 4, 0},
      {"page down from the page's end", 4, 0, VK_NEXT, 8, 4},
      {"page down near the end", 17, 15, VK_NEXT, 19, 15},
      {"page up to the page's top", 8, 5, VK_PRIOR, 5, 5},
      {"page up from the page's top", 5, 5, VK_PRIOR, 1, 1},
      {"home", 12, 10, VK_HOME, 0, 0},
      {"end", 3, 0, VK_END, 19, 15},
      {"other keys do nothing", 3, 0, VK_F5, 3, 0},
  };
  // The keys must move the selection the same way with and without LBS_NOTIFY; only the
  // notification differs.
  for (DWORD notify : {static_cast<DWORD>(LBS_NOTIFY), static_cast<DWORD>(0)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (notify ? " with LBS_NOTIFY" : ""));
      MakeBox(kOwnerDraw | WS_VSCROLL | notify, 80);
      Fill(20);
      // The selection goes first because setting it may scroll the box. The top index set
      // afterwards then decides what is shown.
      if (c.start >= 0) Send(LB_SETCURSEL, static_cast<WPARAM>(c.start));
      Send(LB_SETTOPINDEX, static_cast<WPARAM>(c.top));
      SetFocus(box);
      Pump();
      log.clear();
      Key(c.key);
      EXPECT_EQ(CurSel(), c.sel == -1 ? LB_ERR : c.sel);
      EXPECT_EQ(Top(), c.topAfter);
      // True for every navigation key in the table, even when the selection stays put: Down on the
      // last row still sends LBN_SELCHANGE.
      bool moved = c.key != VK_F5;
      EXPECT_EQ(log.codes(), moved && notify ? std::vector<UINT>{LBN_SELCHANGE} : std::vector<UINT>{});
      // Each case makes its own box, so the old one is removed here.
      DestroyWindow(box);
    }
  }
}

TEST_F(ListBoxTest, CharactersSelectByFirstLetterInABoxWithStrings) {
  MakeBox(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 80);
  for (const char* s : {"apple", "Banana", "avocado", "cherry", "blueberry"})
    Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SetFocus(box);
  Pump();
  log.clear();
  struct Step {
    BYTE key;
    int sel;
  };
  // The box is not sorted, so the rows keep the order of insertion. A letter searches from the row
  // after the selection and wraps round, ignoring case: B gives "Banana" (1), "blueberry" (4),
  // then "Banana" again.
  for (Step s : {Step{'B', 1}, Step{'B', 4}, Step{'B', 1}, Step{'A', 2}, Step{'C', 3}}) {
    Key(s.key);
    EXPECT_EQ(CurSel(), s.sel) << static_cast<char>(s.key);
  }
  // One notification for each of the five keys, including the one that wrapped.
  EXPECT_EQ(log.codes().size(), 5u);

  // An owner-draw box without strings leaves characters alone.
  MakeBox(kPropertyStyle);
  Fill(3);
  SetFocus(box);
  Pump();
  log.clear();
  Key('I');
  EXPECT_EQ(CurSel(), LB_ERR);
  EXPECT_TRUE(log.codes().empty());
  // The box still asks the dialog for characters, even though it does nothing with them here.
  EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// Goes through clicks, keys, a double-click and a loss of focus, and expects neither WM_COMMAND
// nor WM_DRAWITEM from any of them.
TEST_F(ListBoxTest, DropDownKindNeverNotifies) {
  MakeBox(kDropDownStyle, 98);
  Fill(12);
  SetFocus(box);
  Pump();
  Click(RowPoint(1));
  EXPECT_EQ(CurSel(), 1);
  Key(VK_DOWN);
  Key('i');
  DoubleClick(RowPoint(0));
  SetFocus(holder);
  Pump();
  EXPECT_TRUE(log.of(WM_COMMAND).empty());
  EXPECT_TRUE(log.of(WM_DRAWITEM).empty());
  // LB_SETCURSEL with -1 returns LB_ERR even when it works, so the cleared selection is checked
  // separately.
  EXPECT_EQ(Send(LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
  EXPECT_EQ(CurSel(), LB_ERR);
}

TEST_F(ListBoxTest, WheelScrollsThreeRowsPerNotch) {
  MakeBox(kPropertyStyle, 80);
  Fill(20);
  SetFocus(box);
  Pump();
  Mouse(InputEvent::Type::MouseMove, RowPoint(1));
  Mouse(InputEvent::Type::MouseWheel, RowPoint(1), -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Top(), 3);
  // Two notches in one event count in full: 3 + 2 * 3 gives top row 9.
  Mouse(InputEvent::Type::MouseWheel, RowPoint(1), -2 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Top(), 9);
  // Ten notches ask for 30 rows upwards from row 9, and the scroll stops at row 0.
  Mouse(InputEvent::Type::MouseWheel, RowPoint(1), 10 * WHEEL_DELTA);
  Pump();
  EXPECT_EQ(Top(), 0);
}

}  // namespace
}  // namespace listbox_test
