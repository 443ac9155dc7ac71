// The LB_ messages and their return values.
#include <cstring>

#include "tests/support/listbox_fixture.h"

namespace listbox_test {
namespace {

// Each case runs on a box of its own, so the cases don't depend on their order. Besides the
// answer, the count and the selection are checked afterwards, so a message that fails must also
// leave both as they were.
TEST_F(ListBoxTest, MessageTable) {
  const DWORD strings = LBS_NOINTEGRALHEIGHT;
  // "b" sorts before the filled rows, so a sorted add answers 0 where an unsorted one, after three
  // rows, answers 3.
  const DWORD sorted = LBS_SORT | LBS_NOINTEGRALHEIGHT;
  static const char kB[] = "b", kItem1Upper[] = "ITEM1", kItem[] = "item", kItem2[] = "item2", kNone[] = "zzz";
  auto text = [](const char* s) { return reinterpret_cast<LPARAM>(s); };
  struct Case {
    const char* name;
    DWORD style;
    int rows;    // filled by Fill()
    int cursel;  // selected before the message, -1 for none
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    int count;  // afterwards
    int sel;    // afterwards
  };
  // WPARAM is unsigned, so -1 travels as all ones. The messages read it differently: an insert
  // appends, a search starts at the first row, and LB_SETCURSEL clears the selection.
  const WPARAM minus1 = static_cast<WPARAM>(-1);
  const Case cases[] = {
      {"add to empty", strings, 0, -1, LB_ADDSTRING, 0, text(kB), 0, 1, -1},
      {"add appends", strings, 3, -1, LB_ADDSTRING, 0, text(kB), 3, 4, -1},
      {"add sorts with LBS_SORT", sorted, 3, -1, LB_ADDSTRING, 0, text(kB), 0, 4, -1},
      {"sorted add moves the selection", sorted, 3, 1, LB_ADDSTRING, 0, text(kB), 0, 4, 2},
      {"insert -1 appends", strings, 3, -1, LB_INSERTSTRING, minus1, text(kB), 3, 4, -1},
      {"insert at the end", strings, 3, -1, LB_INSERTSTRING, 3, text(kB), 3, 4, -1},
      {"insert past the end", strings, 3, 1, LB_INSERTSTRING, 4, text(kB), LB_ERR, 3, 1},
      {"insert before the selection", strings, 3, 1, LB_INSERTSTRING, 0, text(kB), 0, 4, 2},
      {"insert after the selection", strings, 3, 1, LB_INSERTSTRING, 2, text(kB), 2, 4, 1},
      {"insert does not sort", sorted, 3, -1, LB_INSERTSTRING, 3, text(kB), 3, 4, -1},
      {"delete returns the count left", strings, 3, 2, LB_DELETESTRING, 1, 0, 2, 2, 1},
      {"delete the selected row", strings, 3, 1, LB_DELETESTRING, 1, 0, 2, 2, -1},
      {"delete past the end", strings, 3, 1, LB_DELETESTRING, 3, 0, LB_ERR, 3, 1},
      {"delete -1", strings, 3, 1, LB_DELETESTRING, minus1, 0, LB_ERR, 3, 1},
      {"reset", strings, 3, 1, LB_RESETCONTENT, 0, 0, LB_OKAY, 0, -1},
      {"count", strings, 3, -1, LB_GETCOUNT, 0, 0, 3, 3, -1},
      {"cursel with none", strings, 3, -1, LB_GETCURSEL, 0, 0, LB_ERR, 3, -1},
      {"cursel", strings, 3, 2, LB_GETCURSEL, 0, 0, 2, 3, 2},
      {"setcursel returns the index", strings, 3, -1, LB_SETCURSEL, 1, 0, 1, 3, 1},
      {"setcursel -1 clears and answers LB_ERR", strings, 3, 1, LB_SETCURSEL, minus1, 0, LB_ERR, 3, -1},
      {"setcursel past the end changes nothing", strings, 3, 1, LB_SETCURSEL, 3, 0, LB_ERR, 3, 1},
      {"setcursel on an empty box", strings, 0, -1, LB_SETCURSEL, 0, 0, LB_ERR, 0, -1},
      {"getitemdata past the end", kOwnerDraw, 3, -1, LB_GETITEMDATA, 3, 0, LB_ERR, 3, -1},
      {"getitemdata", kOwnerDraw, 3, -1, LB_GETITEMDATA, 2, 0, static_cast<LRESULT>(ListBoxTest::kData + 2), 3, -1},
      {"setitemdata past the end", strings, 3, -1, LB_SETITEMDATA, 5, 7, LB_ERR, 3, -1},
      {"gettextlen", strings, 3, -1, LB_GETTEXTLEN, 1, 0, 5, 3, -1},
      {"gettextlen past the end", strings, 3, -1, LB_GETTEXTLEN, 3, 0, LB_ERR, 3, -1},
      {"gettextlen without strings", kOwnerDraw, 3, -1, LB_GETTEXTLEN, 0, 0, sizeof(ULONG_PTR), 3, -1},
      {"gettext without a buffer", strings, 3, -1, LB_GETTEXT, 0, 0, LB_ERR, 3, -1},
      {"getsel on the selected row", strings, 3, 1, LB_GETSEL, 1, 0, 1, 3, 1},
      {"getsel on another row", strings, 3, 1, LB_GETSEL, 0, 0, 0, 3, 1},
      {"getsel past the end", strings, 3, 1, LB_GETSEL, 3, 0, LB_ERR, 3, 1},
      {"setsel on a single-selection box", strings, 3, 1, LB_SETSEL, TRUE, 2, LB_ERR, 3, 1},
      {"findstring ignores case", strings, 3, -1, LB_FINDSTRING, minus1, text(kItem1Upper), 1, 3, -1},
      {"findstring starts after wParam", strings, 3, -1, LB_FINDSTRING, 0, text(kItem), 1, 3, -1},
      {"findstring wraps around", strings, 3, -1, LB_FINDSTRING, 2, text(kItem), 0, 3, -1},
      {"findstring finds nothing", strings, 3, -1, LB_FINDSTRING, minus1, text(kNone), LB_ERR, 3, -1},
      {"findstringexact wants the whole", strings, 3, -1, LB_FINDSTRINGEXACT, minus1, text(kItem), LB_ERR, 3, -1},
      {"findstringexact", strings, 3, -1, LB_FINDSTRINGEXACT, minus1, text(kItem2), 2, 3, -1},
      {"selectstring selects", strings, 3, -1, LB_SELECTSTRING, minus1, text(kItem2), 2, 3, 2},
      {"selectstring finds nothing", strings, 3, 1, LB_SELECTSTRING, minus1, text(kNone), LB_ERR, 3, 1},
      {"settopindex past the end", strings, 3, -1, LB_SETTOPINDEX, 3, 0, LB_ERR, 3, -1},
      {"itemheight of an owner-draw box", kOwnerDraw, 3, -1, LB_GETITEMHEIGHT, 0, 0, 16, 3, -1},
      {"setitemheight too high", kOwnerDraw, 3, -1, LB_SETITEMHEIGHT, 0, 256, LB_ERR, 3, -1},
      {"caret of an empty box", strings, 0, -1, LB_GETCARETINDEX, 0, 0, 0, 0, -1},
      {"caret follows the selection", strings, 3, 2, LB_GETCARETINDEX, 0, 0, 2, 3, 2},
      {"setcaretindex past the end", strings, 3, -1, LB_SETCARETINDEX, 3, 0, LB_ERR, 3, -1},
      {"listboxinfo: the rows shown whole", kOwnerDraw, 3, -1, LB_GETLISTBOXINFO, 0, 0, 5, 3, -1},
      {"listboxinfo of a box without rows", kOwnerDraw, 0, -1, LB_GETLISTBOXINFO, 0, 0, 5, 0, -1},
  };
  // In "sorted add moves the selection", row 1 of three is selected and "b" goes in at 0. The
  // answer is 0, the count becomes 4, and the selection follows its row to 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeBox(c.style);
    Fill(c.rows);
    // The selection has to come after the fill, because an index without a row is refused.
    if (c.cursel >= 0) Send(LB_SETCURSEL, static_cast<WPARAM>(c.cursel));
    EXPECT_EQ(Send(c.msg, c.wParam, c.lParam), c.result);
    // The function must agree with the message. Both cases expect 5, with three rows and with
    // none, so the number is the room in the box and not the rows present.
    if (c.msg == LB_GETLISTBOXINFO) {
      EXPECT_EQ(GetListBoxInfo(box), static_cast<DWORD>(c.result));
    }
    EXPECT_EQ(Send(LB_GETCOUNT), c.count);
    // The table writes -1 for no selection, where the box answers LB_ERR.
    EXPECT_EQ(CurSel(), c.sel == -1 ? LB_ERR : c.sel);
    DestroyWindow(box);
  }
}

TEST_F(ListBoxTest, RowsWithoutStringsKeepFullPointers) {
  MakeBox(kOwnerDraw);
  // The value needs more than 32 bits, so on a 64-bit build a row that kept only the lower half
  // would fail. On a 32-bit build the cast cuts it first, and the comparisons still hold.
  const ULONG_PTR big = static_cast<ULONG_PTR>(0x123456789ABCDEF0ull);
  EXPECT_EQ(Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), static_cast<LPARAM>(big)), 0);
  // Inserting at 0 pushes the first row down, so from here row 1 holds big and row 0 holds big +
  // 8.
  EXPECT_EQ(Send(LB_INSERTSTRING, 0, static_cast<LPARAM>(big + 8)), 0);
  EXPECT_EQ(static_cast<ULONG_PTR>(Send(LB_GETITEMDATA, 1)), big);
  EXPECT_EQ(static_cast<ULONG_PTR>(Send(LB_GETITEMDATA, 0)), big + 8);
  // Without strings LB_GETTEXT copies the item data and the search compares it.
  ULONG_PTR copied = 0;
  EXPECT_EQ(Send(LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&copied)), static_cast<LRESULT>(sizeof(ULONG_PTR)));
  EXPECT_EQ(copied, big);
  // Here lParam is the value itself, not a pointer to it. Row 0 differs by 8, so the search has to
  // go on to row 1.
  EXPECT_EQ(Send(LB_FINDSTRING, static_cast<WPARAM>(-1), static_cast<LPARAM>(big)), 1);
  // The inverted value has its top bit set on a 64-bit build, so this also covers data that is
  // negative as an LPARAM.
  EXPECT_EQ(Send(LB_SETITEMDATA, 0, static_cast<LPARAM>(~big)), TRUE);
  EXPECT_EQ(static_cast<ULONG_PTR>(Send(LB_GETITEMDATA, 0)), ~big);
}

TEST_F(ListBoxTest, StringsAreCopiedWhole) {
  MakeBox(LBS_NOINTEGRALHEIGHT);
  std::string big(1 << 20, 'x');
  // A capital at the front lets the search for "q" at the end match this row only by ignoring
  // case.
  big[0] = 'Q';
  EXPECT_EQ(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(big.c_str())), 0);
  EXPECT_EQ(Send(LB_ADDSTRING, 0, 0), 1);  // a null string is an empty row
  EXPECT_EQ(Send(LB_GETTEXTLEN, 0), static_cast<LRESULT>(big.size()));
  EXPECT_EQ(Send(LB_GETTEXTLEN, 1), 0);
  // LB_GETTEXT writes a terminating null that its answer doesn't count, so the buffer needs one
  // byte more than the length.
  std::string out(big.size() + 1, '\0');
  EXPECT_EQ(Send(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(out.data())), static_cast<LRESULT>(big.size()));
  EXPECT_EQ(std::strcmp(out.c_str(), big.c_str()), 0);
  EXPECT_EQ(Send(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("q")), 0);
}

// The search folds letters past ASCII too: a searched small letter finds its capital.
TEST_F(ListBoxTest, FindStringFoldsLatinLetters) {
  MakeBox(LBS_NOINTEGRALHEIGHT);
  // The rows are UTF-8 bytes in octal escapes. These end after three digits, whereas a hexadecimal
  // escape would take the "c" of "clair" as a further digit.
  for (const char* row : {"apple", "\303\211clair", "\305\275ito"})  // Éclair, Žito
    Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  const WPARAM all = static_cast<WPARAM>(-1);
  EXPECT_EQ(Send(LB_FINDSTRING, all, reinterpret_cast<LPARAM>("\303\251")), 1);             // é
  // Folding is needed both ways here: the small first letter must match a capital, and the
  // capitals "ITO" the row's small letters.
  EXPECT_EQ(Send(LB_FINDSTRINGEXACT, all, reinterpret_cast<LPARAM>("\305\276ITO")), 2);     // žITO
  EXPECT_EQ(Send(LB_FINDSTRING, all, reinterpret_cast<LPARAM>("\303\251clair!")), LB_ERR);  // longer than the row
}

TEST_F(ListBoxTest, ItemRectsAndPointsFollowTheTopRow) {
  MakeBox(kOwnerDraw, 88);  // 5 whole rows of 16 and half of a sixth
  Fill(20);
  EXPECT_EQ(Send(LB_SETTOPINDEX, 5), LB_OKAY);
  EXPECT_EQ(Top(), 5);
  RECT client{};
  GetClientRect(box, &client);
  // Every row's rectangle is filled; the answer is 1 only for a row at least partly shown.
  struct RectCase {
    int row;
    LONG top;
    LRESULT result;
  };
  // A row's top is (row - 5) * 16: row 2 gives -48 and row 10 gives 80, which is still inside the
  // 88 pixels. Row 4 ends exactly at 0 and row 11 starts at 96, so neither counts as shown.
  for (RectCase c : {RectCase{2, -48, 0}, RectCase{4, -16, 0}, RectCase{5, 0, 1}, RectCase{9, 64, 1},
                     RectCase{10, 80, 1}, RectCase{11, 96, 0}, RectCase{19, 224, 0}}) {
    // A fresh rectangle for each row keeps the values of the row before from passing for an
    // answer.
    RECT r{};
    EXPECT_EQ(Send(LB_GETITEMRECT, static_cast<WPARAM>(c.row), reinterpret_cast<LPARAM>(&r)), c.result) << c.row;
    EXPECT_EQ(r.top, c.top) << c.row;
    EXPECT_EQ(r.bottom, c.top + 16) << c.row;
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, client.right);
  }
  RECT r{};
  EXPECT_EQ(Send(LB_GETITEMRECT, 20, reinterpret_cast<LPARAM>(&r)), LB_ERR);

  struct PointCase {
    int x, y;
    int row;
    int outside;
  };
  // Inside the box the row is y / 16 + 5, so y 17 gives 6 and y 87 gives 10. Outside it the
  // nearest shown row is answered with the flag set; x -3 leaves the row to y, so y 20 still gives
  // 6.
  const PointCase points[] = {
      {10, 0, 5, 0},  {10, 17, 6, 0}, {10, 79, 9, 0},  {10, 87, 10, 0},
      {10, -5, 5, 1}, {-3, 20, 6, 1}, {10, 88, 10, 1}, {10, 300, 10, 1},  // below: the last row shown, in part
  };
  for (const PointCase& p : points) {
    // The low word of the answer is the row and the high word the outside flag. The coordinates
    // are packed into 16 bits each, so the negative ones work only if they are read back as
    // signed.
    LRESULT res = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(LOWORD(res), p.row) << p.x << "," << p.y;
    EXPECT_EQ(HIWORD(res), p.outside) << p.x << "," << p.y;
  }
  // With fewer rows than fit, a point under the last row answers that row, outside.
  MakeBox(kOwnerDraw, 88);
  Fill(3);
  // Three rows end at 48, so 50 is still in the client area and 200 is below it.
  for (int y : {50, 200}) {
    LRESULT res = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(10, y));
    EXPECT_EQ(LOWORD(res), 2) << y;
    EXPECT_EQ(HIWORD(res), 1) << y;
  }
  MakeBox(kOwnerDraw, 88);
  Fill(20);

  // The top row cannot go past the last page; LB_SETCURSEL scrolls its row into view.
  EXPECT_EQ(Send(LB_SETTOPINDEX, 19), LB_OKAY);
  // With 20 rows and 5 shown whole, the last page starts at 20 - 5 = 15.
  EXPECT_EQ(Top(), 15);
  EXPECT_EQ(Send(LB_SETCURSEL, 2), 2);
  // Row 2 lies above the view, so it becomes the top row.
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(Send(LB_SETCURSEL, 12), 12);
  // Row 12 lies below the view and becomes the last whole row: 12 - 5 + 1 = 8.
  EXPECT_EQ(Top(), 8);
}

TEST_F(ListBoxTest, InitStorageAnswersTheRoomAndNeverShrinksIt) {
  MakeBox(LBS_NOINTEGRALHEIGHT);
  struct Step {
    const char* name;
    int add;  // rows added first
    WPARAM reserve;
    LRESULT result;
  };
  // The steps share one box, so their order matters. The box holds 10 rows from the fourth step
  // on, which makes a request for 200 answer 210, and 250 more rows bring it to 260.
  const Step steps[] = {
      {"reserve 100", 0, 100, 100},
      {"a smaller request keeps it", 0, 0, 100},
      {"another smaller request", 0, 42, 100},
      {"rows added fill the room", 10, 0, 100},
      {"a larger request adds to the rows present", 0, 200, 210},
      {"more rows than reserved", 250, 0, 260},
      {"over a million rows is refused", 0, 0x100001, LB_ERRSPACE},
  };
  for (const Step& st : steps) {
    for (int i = 0; i < st.add; ++i) Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    EXPECT_EQ(Send(LB_INITSTORAGE, st.reserve, 0), st.result) << st.name;
  }
}

TEST_F(ListBoxTest, DeletingRowsPullsTheTopRowBack) {
  // 80 pixels show exactly 5 rows of 16.
  MakeBox(kOwnerDraw, 80);
  Fill(10);
  Send(LB_SETTOPINDEX, 5);
  Send(LB_SETCURSEL, 7);
  // Each delete takes the row that is first at that moment, so the selected row moves from 7 to 3.
  for (int i = 0; i < 4; ++i) Send(LB_DELETESTRING, 0);
  EXPECT_EQ(Top(), 1);  // 6 rows left, 5 shown
  EXPECT_EQ(CurSel(), 3);
  EXPECT_EQ(Send(LB_GETCARETINDEX), 3);
  // The item data shows that row 3 is the row once selected at 7, not merely that the index was
  // lowered.
  EXPECT_EQ(static_cast<ULONG_PTR>(Send(LB_GETITEMDATA, 3)), kData + 7);
}

TEST_F(ListBoxTest, StringBoxRowHeightComesFromTheFont) {
  MakeBox(LBS_NOINTEGRALHEIGHT);
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading, so tmHeight need not
  // be 24. It is therefore measured below rather than written as a number.
  lf.lfHeight = -24;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirect(&lf);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  // The font is still selected into this context, and DeleteObject fails on a selected font, so
  // the context has to go first.
  DeleteDC(dc);
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  EXPECT_EQ(Send(LB_GETITEMHEIGHT), tm.tmHeight);
  EXPECT_EQ(reinterpret_cast<HFONT>(Send(WM_GETFONT)), font);
  // WM_SETFONT does not hand over ownership of the font. The box goes first, so that it never
  // holds a deleted font.
  DestroyWindow(box);
  DeleteObject(font);
}

TEST_F(ListBoxTest, WithoutNoIntegralHeightTheWindowShowsWholeRows) {
  MakeBox(LBS_OWNERDRAWFIXED, 90);
  RECT client{};
  GetClientRect(box, &client);
  // The 90 pixels asked for are cut down to 5 rows of 16.
  EXPECT_EQ(client.bottom, 80);
  // Only at creation: a later size is the caller's, as a drop-down list sized to its rows.
  SetWindowPos(box, nullptr, 0, 0, 200, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(box, &client);
  EXPECT_EQ(client.bottom, 90);
  MakeBox(kOwnerDraw, 90);
  GetClientRect(box, &client);
  EXPECT_EQ(client.bottom, 90);
}

TEST_F(ListBoxTest, DestroyedBoxAnswersNothing) {
  MakeBox(LBS_NOINTEGRALHEIGHT);
  Fill(2);
  HWND dead = box;
  DestroyWindow(dead);
  // The handle no longer names a window, so SendMessage itself answers 0. For LB_ADDSTRING that 0
  // does not mean that a row went in at index 0.
  EXPECT_EQ(SendMessage(dead, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(dead, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), 0);
}

}  // namespace
}  // namespace listbox_test
