// What an owner-draw box asks its owner: the row height at creation, and the draw and
// delete requests with their actions, states and rectangles.
#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/listbox_fixture.h"

namespace listbox_test {
namespace {

struct Draw {
  UINT itemID;
  UINT action;
  UINT state;
  bool operator==(const Draw&) const = default;
};

std::vector<Draw> Draws(const Log& log) {
  std::vector<Draw> out;
  for (const Event& e : log.of(WM_DRAWITEM)) out.push_back({e.itemID, e.action, e.state});
  return out;
}

void PrintTo(const Draw& d, std::ostream* os) {
  *os << "{" << static_cast<int>(d.itemID) << ", action " << d.action << ", state " << d.state << "}";
}

TEST_F(ListBoxTest, AsksItsOwnerForTheRowHeightOnceAtCreation) {
  MakeBox(kPropertyStyle);
  std::vector<Event> measures = log.of(WM_MEASUREITEM);
  ASSERT_EQ(measures.size(), 1u);
  EXPECT_EQ(measures[0].ctlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(measures[0].ctlId, static_cast<UINT>(kBoxId));
  EXPECT_EQ(measures[0].itemID, 0u);
  EXPECT_EQ(measures[0].height, 16u);
  EXPECT_EQ(Send(LB_GETITEMHEIGHT), 16);

  // A font does not change an owner-draw box's rows.
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
  EXPECT_EQ(Send(LB_GETITEMHEIGHT), 16);
  EXPECT_EQ(log.of(WM_MEASUREITEM).size(), 1u);

  // The owner's answer is the height.
  log.measureAnswer = 21;
  MakeBox(kPropertyStyle);
  EXPECT_EQ(Send(LB_GETITEMHEIGHT), 21);
  // A plain box asks nobody.
  log.clear();
  MakeBox(kDropDownStyle);
  EXPECT_TRUE(log.of(WM_MEASUREITEM).empty());
}

TEST_F(ListBoxTest, PaintDrawsTheRowsShownWithTheirStates) {
  MakeBox(kOwnerDraw, 72);  // four and a half rows
  Fill(8);
  Send(LB_SETTOPINDEX, 1);
  Send(LB_SETCURSEL, 2);
  Pump();
  log.clear();
  InvalidateRect(box, nullptr, TRUE);
  UpdateWindow(box);
  std::vector<Event> draws = log.of(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 5u);
  RECT client{};
  GetClientRect(box, &client);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const Event& e = draws[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(e.ctlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(e.ctlId, static_cast<UINT>(kBoxId));
    EXPECT_EQ(e.from, box);
    EXPECT_EQ(e.itemID, i + 1);
    EXPECT_EQ(e.action, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(e.state, e.itemID == 2 ? static_cast<UINT>(ODS_SELECTED) : 0u);
    EXPECT_EQ(e.data, kData + e.itemID);
    EXPECT_EQ(e.rect.top, static_cast<LONG>(i) * 16);
    EXPECT_EQ(e.rect.right, client.right);
  }
}

TEST_F(ListBoxTest, SelectionChangeRedrawsOnlyTheTwoRowsConcerned) {
  MakeBox(kOwnerDraw);
  Fill(5);
  Send(LB_SETCURSEL, 1);
  Pump();
  log.clear();
  EXPECT_EQ(Send(LB_SETCURSEL, 3), 3);
  Pump();
  EXPECT_EQ(Draws(log), (std::vector<Draw>{{1, ODA_SELECT, 0}, {3, ODA_SELECT, ODS_SELECTED}}));
  // Drawn at once, on a context clipped to the client area rather than to the row.
  RECT client{};
  GetClientRect(box, &client);
  for (const Event& e : log.of(WM_DRAWITEM)) {
    EXPECT_EQ(e.clip.top, client.top);
    EXPECT_EQ(e.clip.bottom, client.bottom);
  }
  EXPECT_TRUE(log.codes().empty());  // LB_SETCURSEL sends no notification

  log.clear();
  Send(LB_SETCURSEL, 3);
  Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
  Pump();
  EXPECT_EQ(Draws(log), (std::vector<Draw>{{3, ODA_SELECT, 0}}));
}

TEST_F(ListBoxTest, FocusIsDrawnOnTheCaretRow) {
  MakeBox(kPropertyStyle);
  Fill(5);
  Send(LB_SETCURSEL, 2);
  Pump();
  log.clear();
  SetFocus(box);
  SetFocus(holder);
  Pump();
  std::vector<Draw> expected{{2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}, {2, ODA_FOCUS, ODS_SELECTED}};
  EXPECT_EQ(Draws(log), expected);
  EXPECT_EQ(log.codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_KILLFOCUS}));

  // With the focus, moving the selection moves the focus rectangle with it.
  SetFocus(box);
  Pump();
  log.clear();
  Send(LB_SETCURSEL, 4);
  Pump();
  expected = {{2, ODA_FOCUS, ODS_SELECTED},
              {2, ODA_SELECT, 0},
              {4, ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
              {4, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}};
  EXPECT_EQ(Draws(log), expected);
}

TEST_F(ListBoxTest, EmptyBoxGettingTheFocusDrawsANoRowFocus) {
  MakeBox(kOwnerDraw);
  log.clear();
  SetFocus(box);
  Pump();
  std::vector<Event> draws = log.of(WM_DRAWITEM);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].itemID, static_cast<UINT>(-1));
  EXPECT_EQ(draws[0].action, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(draws[0].state, static_cast<UINT>(ODS_FOCUS));
  EXPECT_EQ(draws[0].data, 0u);
  EXPECT_TRUE(log.codes().empty());  // no LBS_NOTIFY
}

TEST_F(ListBoxTest, InsertsAndDeletesRepaintFromTheirRowDown) {
  MakeBox(kOwnerDraw, 96);  // 6 rows
  Fill(10);
  Pump();
  log.clear();
  Send(LB_INSERTSTRING, 3, static_cast<LPARAM>(kData + 100));
  Pump();
  std::vector<UINT> rows;
  for (const Event& e : log.of(WM_DRAWITEM)) rows.push_back(e.itemID);
  EXPECT_EQ(rows, (std::vector<UINT>{3, 4, 5}));

  log.clear();
  Send(LB_DELETESTRING, 4);
  Pump();
  rows.clear();
  for (const Event& e : log.of(WM_DRAWITEM)) rows.push_back(e.itemID);
  EXPECT_EQ(rows, (std::vector<UINT>{4, 5}));

  // Below the rows shown nothing is drawn.
  log.clear();
  Send(LB_INSERTSTRING, 8, static_cast<LPARAM>(kData + 101));
  Send(LB_DELETESTRING, 9);
  Pump();
  EXPECT_TRUE(log.of(WM_DRAWITEM).empty());
}

TEST_F(ListBoxTest, OwnerIsToldOfEveryRowThatGoes) {
  MakeBox(kOwnerDraw);
  Fill(4);
  log.clear();
  EXPECT_EQ(Send(LB_DELETESTRING, 1), 3);
  std::vector<Event> deletes = log.of(WM_DELETEITEM);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].ctlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(deletes[0].ctlId, static_cast<UINT>(kBoxId));
  EXPECT_EQ(deletes[0].itemID, 1u);
  EXPECT_EQ(deletes[0].data, kData + 1);
  EXPECT_EQ(deletes[0].from, box);

  log.clear();
  Send(LB_RESETCONTENT);
  EXPECT_EQ(log.of(WM_DELETEITEM).size(), 3u);

  Fill(2);
  log.clear();
  DestroyWindow(box);
  EXPECT_EQ(log.of(WM_DELETEITEM).size(), 2u);

  // A plain box tells only of rows that carry item data.
  MakeBox(kDropDownStyle);
  Fill(3);
  Send(LB_SETITEMDATA, 2, 42);
  log.clear();
  Send(LB_RESETCONTENT);
  std::vector<Event> plain = log.of(WM_DELETEITEM);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].data, 42u);
}

// An owner that, told of one row going, deletes another row itself: the row asked for goes,
// and every row that goes is told of exactly once, so an owner that frees its item data on
// WM_DELETEITEM frees nothing twice and leaks nothing.
WNDPROC g_deletingParentProc = nullptr;
bool g_deleteFirstRow = false;
LRESULT CALLBACK DeletesTheFirstRowOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DELETEITEM && g_deleteFirstRow) {
    g_deleteFirstRow = false;
    SendMessage(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem, LB_DELETESTRING, 0, 0);
  }
  return CallWindowProc(g_deletingParentProc, hwnd, msg, wParam, lParam);
}

TEST_F(ListBoxTest, RowsGoingAreToldOfOnceWhileTheOwnerDeletesRows) {
  g_deletingParentProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DeletesTheFirstRowOwner)));
  struct Case {
    const char* name;
    void (*remove)(HWND box);
    std::vector<ULONG_PTR> told;  // item data, sorted
    std::vector<ULONG_PTR> left;
  };
  const Case cases[] = {
      {"LB_DELETESTRING",
       [](HWND b) { EXPECT_EQ(SendMessage(b, LB_DELETESTRING, 2, 0), 3); },
       {kData, kData + 2},
       {kData + 1, kData + 3, kData + 4}},
      {"LB_RESETCONTENT",
       [](HWND b) { EXPECT_EQ(SendMessage(b, LB_RESETCONTENT, 0, 0), LB_OKAY); },
       {kData, kData + 1, kData + 2, kData + 3, kData + 4},
       {}},
      {"DestroyWindow", [](HWND b) { DestroyWindow(b); }, {kData, kData + 1, kData + 2, kData + 3, kData + 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBox(kOwnerDraw);
    Fill(5);
    log.clear();
    g_deleteFirstRow = true;
    c.remove(box);
    std::vector<ULONG_PTR> told;
    for (const Event& e : log.of(WM_DELETEITEM)) told.push_back(e.data);
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, c.told);
    std::vector<ULONG_PTR> left;
    for (LRESULT i = 0; i < Send(LB_GETCOUNT); ++i) left.push_back(static_cast<ULONG_PTR>(Send(LB_GETITEMDATA, i)));
    EXPECT_EQ(left, c.left);
    DestroyWindow(box);
  }
}

// An owner that, told of a row going, inserts a row above it: the row asked for goes, not
// the one the insert moved into its place, and no row is told of twice.
WNDPROC g_insertingParentProc = nullptr;
bool g_insertFirstRow = false;
constexpr ULONG_PTR kInserted = 0x1050;  // item data of the row the owner inserts
LRESULT CALLBACK InsertsAFirstRowOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DELETEITEM && g_insertFirstRow) {
    g_insertFirstRow = false;
    SendMessage(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem, LB_INSERTSTRING, 0,
                static_cast<LPARAM>(kInserted));
  }
  return CallWindowProc(g_insertingParentProc, hwnd, msg, wParam, lParam);
}

TEST_F(ListBoxTest, RowGoingIsTheOneAskedForWhileTheOwnerInsertsAboveIt) {
  g_insertingParentProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InsertsAFirstRowOwner)));
  struct Case {
    UINT message;
    WPARAM index;
    std::vector<ULONG_PTR> told;  // item data, in order
    std::vector<ULONG_PTR> left;
  };
  const Case cases[] = {
      {LB_DELETESTRING, 2, {kData + 2}, {kInserted, kData, kData + 1, kData + 3}},
      {LB_RESETCONTENT, 0, {kData + 3, kData + 2, kData + 1, kData}, {kInserted}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    MakeBox(kOwnerDraw);
    Fill(4);
    log.clear();
    g_insertFirstRow = true;
    Send(c.message, c.index);
    std::vector<ULONG_PTR> told;
    for (const Event& e : log.of(WM_DELETEITEM)) told.push_back(e.data);
    EXPECT_EQ(told, c.told);
    std::vector<ULONG_PTR> left;
    for (LRESULT i = 0; i < Send(LB_GETCOUNT); ++i) left.push_back(static_cast<ULONG_PTR>(Send(LB_GETITEMDATA, i)));
    EXPECT_EQ(left, c.left);
    DestroyWindow(box);
  }
}

// Rows inserted below the client area in a run, into a box without strings whose bar is
// already shown: a selection, caret or anchor after them still moves down, and a row
// inserted in view is still repainted.
TEST_F(ListBoxTest, RowsInsertedBelowTheViewStillMoveWhatFollowsThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, WPARAM>> setup;  // leaves row 8 in `get` alone, with the top at 0
    UINT get;                                    // what must have moved from 8 to 10
  };
  const Case cases[] = {
      {"selection", {{LB_SETCURSEL, 8}, {LB_SETCARETINDEX, 0}}, LB_GETCURSEL},
      {"caret", {{LB_SETCARETINDEX, 8}, {LB_SETTOPINDEX, 0}}, LB_GETCARETINDEX},
      {"anchor", {{LB_SETANCHORINDEX, 8}}, LB_GETANCHORINDEX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBox(kOwnerDraw | WS_VSCROLL);  // 5 rows
    Fill(10);
    for (auto [msg, index] : c.setup) Send(msg, index);
    Pump();
    ASSERT_EQ(Top(), 0);
    Send(LB_INSERTSTRING, 6, static_cast<LPARAM>(kData + 100));
    Send(LB_INSERTSTRING, 7, static_cast<LPARAM>(kData + 101));
    EXPECT_EQ(Send(c.get), 10);
    DestroyWindow(box);
  }

  MakeBox(kOwnerDraw | WS_VSCROLL);
  Fill(10);
  Pump();
  log.clear();
  Send(LB_INSERTSTRING, 8, static_cast<LPARAM>(kData + 100));
  Send(LB_INSERTSTRING, 2, static_cast<LPARAM>(kData + 101));
  Pump();
  std::vector<UINT> rows;
  for (const Event& e : log.of(WM_DRAWITEM)) rows.push_back(e.itemID);
  EXPECT_EQ(rows, (std::vector<UINT>{2, 3, 4}));
}

// An owner that, told of a row below the client area going, inserts rows above it in the
// same run: the row asked for goes.
int g_insertBeforeGoing = 0;  // rows the owner inserts at row 6, at the next WM_DELETEITEM
LRESULT CALLBACK InsertsBelowTheViewOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DELETEITEM)
    for (; g_insertBeforeGoing > 0; --g_insertBeforeGoing)
      SendMessage(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem, LB_INSERTSTRING, 6,
                  static_cast<LPARAM>(kInserted));
  return CallWindowProc(g_insertingParentProc, hwnd, msg, wParam, lParam);
}

TEST_F(ListBoxTest, RowGoingIsTheOneAskedForWhileTheOwnerInsertsBelowTheView) {
  g_insertingParentProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InsertsBelowTheViewOwner)));
  MakeBox(kOwnerDraw | WS_VSCROLL);  // 5 rows
  Fill(10);
  Pump();
  log.clear();
  g_insertBeforeGoing = 2;
  EXPECT_EQ(Send(LB_DELETESTRING, 8), 11);
  std::vector<ULONG_PTR> told;
  for (const Event& e : log.of(WM_DELETEITEM)) told.push_back(e.data);
  EXPECT_EQ(told, (std::vector<ULONG_PTR>{kData + 8}));
  EXPECT_EQ(Send(LB_GETITEMDATA, 8), static_cast<LRESULT>(kData + 6));
  EXPECT_EQ(Send(LB_GETITEMDATA, 9), static_cast<LRESULT>(kData + 7));
  EXPECT_EQ(Send(LB_GETITEMDATA, 10), static_cast<LRESULT>(kData + 9));
}

// An owner that validates the box while it is told of a row going, in the middle of a run
// of deletes: the rows from the deleted one down are invalid again afterwards, and painted.
WNDPROC g_validatingParentProc = nullptr;
void (*g_validate)(HWND box) = nullptr;
LRESULT CALLBACK ValidatesTheBoxOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DELETEITEM && g_validate) g_validate(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem);
  return CallWindowProc(g_validatingParentProc, hwnd, msg, wParam, lParam);
}

TEST_F(ListBoxTest, RunOfDeletesInvalidatesAgainWhatTheOwnerValidated) {
  g_validatingParentProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ValidatesTheBoxOwner)));
  struct Case {
    const char* name;
    void (*validate)(HWND box);
  };
  const Case cases[] = {
      {"ValidateRect", [](HWND b) { ValidateRect(b, nullptr); }},
      {"ValidateRgn",
       [](HWND b) {
         HRGN all = CreateRectRgn(0, 0, 1000, 1000);
         ValidateRgn(b, all);
         DeleteObject(all);
       }},
      {"RedrawWindow", [](HWND b) { RedrawWindow(b, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE); }},
      {"BeginPaint",
       [](HWND b) {
         PAINTSTRUCT ps{};
         BeginPaint(b, &ps);
         EndPaint(b, &ps);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBox(kOwnerDraw, 96);  // 6 rows
    Fill(10);
    Pump();
    g_validate = nullptr;
    Send(LB_DELETESTRING, 1);
    g_validate = c.validate;
    Send(LB_DELETESTRING, 1);
    g_validate = nullptr;
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(box, &update, FALSE));
    EXPECT_EQ(update.top, 16);
    EXPECT_EQ(update.bottom, 96);
    log.clear();
    Pump();
    std::vector<UINT> rows;
    for (const Event& e : log.of(WM_DRAWITEM)) rows.push_back(e.itemID);
    EXPECT_EQ(rows, (std::vector<UINT>{1, 2, 3, 4, 5}));
    DestroyWindow(box);
  }
}

// An owner that draws down the whole client area with every row, as the property box draws
// its margin line: a repaint keeps that drawing below the last row, the same as a row drawn
// on a selection change does, rather than painting the background over it.
WNDPROC g_loggingParentProc = nullptr;
LRESULT CALLBACK FullHeightLineOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    RECT client{};
    GetClientRect(dis->hwndItem, &client);
    RECT line{4, client.top, 5, client.bottom};
    FillRect(dis->hDC, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  return CallWindowProc(g_loggingParentProc, hwnd, msg, wParam, lParam);
}

TEST_F(ListBoxTest, RepaintKeepsWhatTheOwnerDrewBelowTheLastRow) {
  g_loggingParentProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FullHeightLineOwner)));
  MakeBox(kOwnerDraw, 80);
  Fill(2);
  UpdateWindow(box);
  HDC dc = GetDC(box);
  const COLORREF black = RGB(0, 0, 0);
  EXPECT_EQ(GetPixel(dc, 4, 60), black);
  Send(LB_SETCURSEL, 1);
  EXPECT_EQ(GetPixel(dc, 4, 60), black);
  // The lower part alone, as when a window that covered it goes away.
  RECT lower{0, 20, 200, 80};
  InvalidateRect(box, &lower, TRUE);
  UpdateWindow(box);
  EXPECT_EQ(GetPixel(dc, 4, 60), black);
  EXPECT_EQ(GetPixel(dc, 20, 60), GetSysColor(COLOR_WINDOW));
  ReleaseDC(box, dc);
}

TEST_F(ListBoxTest, RowsWithStringsAreDrawnByTheBox) {
  MakeBox(LBS_NOINTEGRALHEIGHT, 80);
  Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Wide WWW"));
  Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Wide WWW"));
  Send(LB_SETCURSEL, 1);
  UpdateWindow(box);
  const int h = static_cast<int>(Send(LB_GETITEMHEIGHT));
  HDC dc = GetDC(box);
  auto count = [&](int row, COLORREF color, int left, int right) {
    int n = 0;
    for (int y = row * h; y < (row + 1) * h; ++y)
      for (int x = left; x < right; ++x) n += GetPixel(dc, x, y) == color;
    return n;
  };
  const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  EXPECT_GT(count(0, text, 0, 100), 0);
  EXPECT_EQ(count(0, window, 0, 2), 2 * h);  // the text is inset 2 pixels
  EXPECT_EQ(count(0, highlight, 0, 200), 0);
  EXPECT_GT(count(1, highlightText, 0, 100), 0);
  EXPECT_EQ(count(1, highlight, 150, 200), 50 * h);
  EXPECT_EQ(count(3, window, 0, 200), 200 * h);  // below the rows

  // With the focus, a focus rectangle rims the caret row.
  SetFocus(box);
  Pump();
  EXPECT_LT(count(1, highlight, 150, 200), 50 * h);
  EXPECT_EQ(count(0, highlight, 0, 200), 0);
  ReleaseDC(box, dc);
}

}  // namespace
}  // namespace listbox_test
