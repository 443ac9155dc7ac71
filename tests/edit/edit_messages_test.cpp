// The control's messages, notifications, limit and clipboard.
#include <algorithm>

#include "platform/user/controls/edit_api.h"
#include "platform/user/spy.h"
#include "tests/support/edit_fixture.h"

namespace edit_test {
namespace {

using EditMessagesTest = EditTest;

TEST_F(EditMessagesTest, SetSelClampsAndOrders) {
  struct Case {
    int start, end;
    std::pair<int, int> sel;
    int caret;
  };
  const Case cases[] = {
      {0, -1, {0, 5}, 5}, {2, 1, {1, 2}, 1},  {3, 100, {3, 5}, 5}, {100, 2, {2, 5}, 2},
      {-7, 2, {2, 5}, 2}, {4, -3, {4, 5}, 5}, {0, 0, {0, 0}, 0},   {5, 5, {5, 5}, 5},
  };
  MakeEdit(ES_AUTOHSCROLL, "hello");
  for (const Case& c : cases) {
    SetSel(c.start, c.end);
    EXPECT_EQ(Sel(), c.sel) << c.start << "," << c.end;
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, GET_X_LPARAM(SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(c.caret), 0)));
  }
  // A start of -1 removes the selection and leaves the caret where it was.
  SetSel(1, 3);
  SetSel(-1, 0);
  EXPECT_EQ(Sel(), std::make_pair(3, 3));
  // The packed result, with and without the out-pointers.
  SetSel(1, 4);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELRESULT(1, 4));
  EXPECT_TRUE(log.notes.empty()) << "selection changes do not notify";
}

TEST_F(EditMessagesTest, SetTextResetsSelectionUndoAndModify) {
  MakeEdit(ES_AUTOHSCROLL, "hello");
  SetSel(5, 5);
  Type("!");
  SetSel(1, 3);
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
  log.notes.clear();

  EXPECT_TRUE(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("xyz")));
  EXPECT_EQ(Text(), "xyz");
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
  EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(log.notes.back().from, edit);
}

TEST_F(EditMessagesTest, UserChangesNotifyAndSetModify) {
  MakeEdit(ES_AUTOHSCROLL, "ab");
  SetSel(2, 2);
  Type("c");
  EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  SendMessage(edit, EM_SETMODIFY, FALSE, 0);
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  log.notes.clear();
  Key(VK_LEFT);
  EXPECT_TRUE(log.notes.empty());
}

TEST_F(EditMessagesTest, InvalidUtf8BecomesReplacementCharacters) {
  MakeEdit(ES_AUTOHSCROLL, "");
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\xFF\xC3z"));
  EXPECT_EQ(Text(), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 0, 0), 4);
  // Pasted bytes get the same treatment.
  Display().setClipboardText("\x80!");
  SetSel(4, 4);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(), "a\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD!");
  EXPECT_EQ(Sel(), std::make_pair(6, 6));
}

TEST_F(EditMessagesTest, GetTextNeverSplitsACharacter) {
  MakeEdit(ES_AUTOHSCROLL, "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 6);
  struct Case {
    WPARAM size;
    const char* expected;
  };
  const Case cases[] = {{1, ""}, {2, "a"}, {3, "a"}, {4, "a\xC3\xA9"}, {6, "a\xC3\xA9"}, {7, "a\xC3\xA9\xE2\x82\xAC"}};
  for (const Case& c : cases) {
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    LRESULT n = SendMessage(edit, WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::string(buffer), c.expected) << c.size;
    EXPECT_EQ(n, static_cast<LRESULT>(std::string(c.expected).size()));
  }
}

TEST_F(EditMessagesTest, LimitCutsTypedAndPastedText) {
  MakeEdit(ES_AUTOHSCROLL, "");
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 30000);
  SendMessage(edit, EM_LIMITTEXT, 5, 0);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 5);
  Type("abcdefg");
  EXPECT_EQ(Text(), "abcde");
  EXPECT_EQ(log.count(EN_MAXTEXT), 2);

  // Paste into a selection: what is selected makes room.
  SetSel(1, 3);
  Display().setClipboardText("123456");
  log.notes.clear();
  Key('V', false, true);
  EXPECT_EQ(Text(), "a12de");
  EXPECT_EQ(Sel(), std::make_pair(3, 3));
  EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));

  // The limit does not apply to WM_SETTEXT, and 0 means the largest limit.
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("longer than five"));
  EXPECT_EQ(Text(), "longer than five");
  SendMessage(edit, EM_SETLIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditMessagesTest, ClipboardKeys) {
  struct Case {
    const char* name;
    BYTE vk;
    bool shift, ctrl;
    const char* text;
    const char* clipboard;
  };
  const Case cases[] = {
      {"ctrl+c copies", 'C', false, true, "hello", "el"},
      {"ctrl+insert copies", VK_INSERT, false, true, "hello", "el"},
      {"ctrl+x cuts", 'X', false, true, "hlo", "el"},
      {"shift+delete cuts", VK_DELETE, true, false, "hlo", "el"},
      {"ctrl+v pastes", 'V', false, true, "hXYlo", "XY"},
      {"shift+insert pastes", VK_INSERT, true, false, "hXYlo", "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEdit(ES_AUTOHSCROLL, "hello");
    Display().setClipboardText("XY");
    SetSel(1, 3);
    Key(c.vk, c.shift, c.ctrl);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Display().clipboardText(), c.clipboard);
    DestroyWindow(edit);
  }
}

TEST_F(EditMessagesTest, ClipboardMessagesAndTheirLimits) {
  MakeEdit(ES_AUTOHSCROLL, "secret");
  // Pasting into a single line keeps the first line.
  Display().setClipboardText("one\r\ntwo");
  SetSel(0, -1);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(), "one");
  // Copying nothing leaves the clipboard alone; clear deletes without copying.
  SetSel(1, 1);
  SendMessage(edit, WM_COPY, 0, 0);
  EXPECT_EQ(Display().clipboardText(), "one\r\ntwo");
  SetSel(0, 1);
  SendMessage(edit, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(), "ne");
  EXPECT_EQ(Display().clipboardText(), "one\r\ntwo");
  // A read-only edit copies but neither cuts, clears nor pastes.
  SendMessage(edit, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLong(edit, GWL_STYLE) & ES_READONLY);
  SetSel(0, -1);
  SendMessage(edit, WM_CUT, 0, 0);
  SendMessage(edit, WM_CLEAR, 0, 0);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(), "ne");
  SendMessage(edit, WM_COPY, 0, 0);
  EXPECT_EQ(Display().clipboardText(), "ne");
  DestroyWindow(edit);
  // A password edit shows no text to the clipboard.
  MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "pw");
  SetSel(0, -1);
  SendMessage(edit, WM_COPY, 0, 0);
  SendMessage(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Display().clipboardText(), "ne");
  EXPECT_EQ(Text(), "pw");
}

TEST_F(EditMessagesTest, ReplaceSelAndUndo) {
  MakeEdit(ES_AUTOHSCROLL, "hello");
  SetSel(1, 4);
  SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("EYYY"));
  EXPECT_EQ(Text(), "hEYYYo");
  EXPECT_EQ(Sel(), std::make_pair(5, 5));
  EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
  EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(Text(), "hello");
  EXPECT_EQ(Sel(), std::make_pair(1, 4));
  EXPECT_TRUE(SendMessage(edit, WM_UNDO, 0, 0));
  EXPECT_EQ(Text(), "hEYYYo");
  // Without undo the buffer is emptied.
  SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
  EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessage(edit, EM_UNDO, 0, 0));
  EXPECT_EQ(Text(), "hEYYY!o");
}

TEST_F(EditMessagesTest, GeometryMessages) {
  MakeEdit(ES_AUTOHSCROLL, "abc");
  RECT r{};
  SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 199);
  SendMessage(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(4, 6));
  EXPECT_EQ(SendMessage(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(4, 6));
  SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 4);
  EXPECT_EQ(r.right, 194);
  // Positions rise along the text and map back to the same characters.
  int previous = -1;
  for (int i = 0; i <= 3; ++i) {
    LRESULT pos = SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(i), 0);
    const int x = GET_X_LPARAM(pos);
    EXPECT_GT(x, previous);
    EXPECT_EQ(GET_Y_LPARAM(pos), 0);
    EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, 5))), i);
    previous = x;
  }
  EXPECT_EQ(GET_X_LPARAM(SendMessage(edit, EM_POSFROMCHAR, 0, 0)), 4);
  EXPECT_EQ(SendMessage(edit, EM_POSFROMCHAR, 4, 0), -1);
  EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(190, 5))), 3);
  EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(-20, 5))), 0);
  SetSel(1, 2);
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 0, 0), 3);
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 2);
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditMessagesTest, BadArgumentsGetDefinedResults) {
  MakeEdit(ES_AUTOHSCROLL, "abc");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 10, 0), 0);
  char one = 'x';
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&one)), 0);
  EXPECT_EQ(one, 'x');
  SendMessage(edit, EM_REPLACESEL, TRUE, 0);
  SendMessage(edit, EM_GETRECT, 0, 0);
  SendMessage(edit, WM_SETTEXT, 0, 0);
  EXPECT_EQ(Text(), "");
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1000000), static_cast<LPARAM>(1) << 40);
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
  EXPECT_EQ(SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(-1), 0), -1);

  // A megabyte goes in whole through WM_SETTEXT; typing past the limit is refused.
  const std::string big(1 << 20, 'm');
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(big.c_str()));
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 1 << 20);
  SetSel(1 << 20, 1 << 20);
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), -1) << "positions past 16 bits";
  EXPECT_EQ(Sel(), std::make_pair(1 << 20, 1 << 20));
  log.notes.clear();
  Type("x");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 1 << 20);
  EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_MAXTEXT}));
  SendMessage(edit, EM_SCROLLCARET, 0, 0);
  UpdateWindow(edit);

  // A destroyed edit is no window any more.
  HWND gone = edit;
  DestroyWindow(gone);
  EXPECT_EQ(SendMessage(gone, EM_GETSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(gone, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(EditMessagesTest, ParentMayDestroyTheEditInAnyNotification) {
  for (WORD code : {EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_SETFOCUS, EN_KILLFOCUS}) {
    SCOPED_TRACE(code);
    MakeEdit(ES_AUTOHSCROLL, "a");
    SendMessage(edit, EM_LIMITTEXT, 1, 0);
    SetSel(0, 0);
    log.destroyOn = code;
    if (code == EN_SETFOCUS) {
      SetFocus(parent);
      SetFocus(edit);
    } else if (code == EN_KILLFOCUS) {
      SetFocus(parent);
    } else {
      Key(VK_DELETE);  // EN_UPDATE, EN_CHANGE
      Type("bc");      // EN_MAXTEXT for "c"
    }
    Pump();
    EXPECT_FALSE(IsWindow(edit));
    log.destroyOn = 0;
  }
}

TEST_F(EditMessagesTest, KillFocusNotifiesBeforeTheNextWindowGetsTheFocus) {
  MakeEdit(ES_AUTOHSCROLL, "abc");
  HWND other = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId + 1)), nullptr, nullptr);
  platform::user::MessageSpy spy;
  log.notes.clear();
  SetFocus(other);
  std::vector<std::pair<HWND, UINT>> seen;
  for (const platform::user::SpyRecord& r : spy.records()) {
    const bool killNote = r.hwnd == parent && r.message == WM_COMMAND && HIWORD(r.wParam) == EN_KILLFOCUS;
    const bool focusNote = r.hwnd == parent && r.message == WM_COMMAND && HIWORD(r.wParam) == EN_SETFOCUS;
    if ((r.hwnd == edit && r.message == WM_KILLFOCUS) || (r.hwnd == other && r.message == WM_SETFOCUS))
      seen.emplace_back(r.hwnd, r.message);
    else if (killNote || focusNote)
      seen.emplace_back(reinterpret_cast<HWND>(r.lParam), r.message + HIWORD(r.wParam));
  }
  const std::vector<std::pair<HWND, UINT>> expected = {
      {edit, WM_KILLFOCUS},
      {edit, WM_COMMAND + EN_KILLFOCUS},
      {other, WM_SETFOCUS},
      {other, WM_COMMAND + EN_SETFOCUS},
  };
  EXPECT_EQ(seen, expected);
  // The focus does not change the selection.
  SetSel(1, 2);
  SetFocus(edit);
  EXPECT_EQ(Sel(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace edit_test
