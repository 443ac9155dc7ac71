// The control's messages, notifications, limit and clipboard.
#include <algorithm>
#include <functional>

#include "platform/user/spy.h"
#include "tests/support/edit_fixture.h"

namespace edit_test {
namespace {

using EditMessagesTest = EditTest;

// Any negative end stands for the end of the text, and so does a start below -1 or past the end.
// The two are then put in order: (-7, 2) on "hello" becomes 5 and 2, selected as 2 to 5. A start
// of exactly -1 is different and is checked apart from the table.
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
    // The caret follows the second argument even when that is the smaller one: (2, 1) selects 1 to
    // 2 with the caret at 1.
    EXPECT_EQ(caret.x, BoundaryX(c.caret));
  }
  // A start of -1 removes the selection and leaves the caret where it was.
  SetSel(1, 3);
  // The selection 1 to 3 had its caret at 3, so dropping it leaves 3 to 3; the second argument is
  // ignored.
  SetSel(-1, 0);
  EXPECT_EQ(Sel(), std::make_pair(3, 3));
  // The packed result, with and without the out-pointers.
  SetSel(1, 4);
  // With both pointers null the answer is all in the result, the start in the low word and the end
  // in the high word.
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELRESULT(1, 4));
  EXPECT_TRUE(log.notes.empty()) << "selection changes do not notify";
}

TEST_F(EditMessagesTest, SetTextResetsSelectionUndoAndModify) {
  MakeEdit(ES_AUTOHSCROLL, "hello");
  SetSel(5, 5);
  // Typing sets the modify flag and fills the undo buffer, and both are checked before WM_SETTEXT.
  // Without that, the checks after it would also pass on an edit that never reset anything.
  Type("!");
  SetSel(1, 3);
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
  // Drops the notifications of the typed character, so that the list below holds only what
  // WM_SETTEXT sends.
  log.notes.clear();

  EXPECT_TRUE(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("xyz")));
  EXPECT_EQ(Text(), "xyz");
  EXPECT_EQ(Sel(), std::make_pair(0, 0));
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));
  EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
  EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(log.notes.back().from, edit);
}

// One typed character sends EN_UPDATE and then EN_CHANGE, once each, and sets the modify flag.
// Clearing the flag through EM_SETMODIFY works, and a key that only moves the caret notifies
// nothing.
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
  // 0xFF can never start a UTF-8 character, and 0xC3 needs a continuation byte that "z" is not.
  // Each bad byte becomes one U+FFFD (EF BF BD), the "z" is kept, and the text has 4 characters.
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("a\xFF\xC3z"));
  EXPECT_EQ(Text(), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 0, 0), 4);
  // Pasted bytes get the same treatment.
  Display().setClipboardText("\x80!");
  SetSel(4, 4);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(), "a\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD!");
  // The lone continuation byte 0x80 turns into one character and "!" is another, so the caret
  // moves from 4 to 6.
  EXPECT_EQ(Sel(), std::make_pair(6, 6));
}

// The text takes 1 + 2 + 3 = 6 bytes. The buffer size includes the terminator, so size 3 has room
// for 2 bytes: the "a" fits, the two-byte character after it does not and is left out whole. Size
// 6 leaves 5 bytes, enough for the first two characters (3 bytes) but not for the three-byte one;
// size 7 holds everything.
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
    // Filled with a visible character so that a missing terminator shows up as extra "#" in the
    // comparison instead of passing on a buffer that happened to be zero.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    LRESULT n = SendMessage(edit, WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::string(buffer), c.expected) << c.size;
    // The result counts the bytes copied, without the terminator.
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
  // Each refused character notifies on its own: with a limit of 5, "f" and "g" give one EN_MAXTEXT
  // apiece.
  EXPECT_EQ(log.count(EN_MAXTEXT), 2);

  // Paste into a selection: what is selected makes room.
  SetSel(1, 3);
  Display().setClipboardText("123456");
  log.notes.clear();
  Key('V', false, true);
  // Taking "bc" out of "abcde" leaves 3 characters, so 2 of the 6 pasted ones fit under the limit
  // of 5. The paste is cut short, not refused, and EN_MAXTEXT comes before the notifications of
  // the change.
  EXPECT_EQ(Text(), "a12de");
  EXPECT_EQ(Sel(), std::make_pair(3, 3));
  EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));

  // The limit does not apply to WM_SETTEXT, and 0 means the largest limit.
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("longer than five"));
  EXPECT_EQ(Text(), "longer than five");
  SendMessage(edit, EM_SETLIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// Ctrl+X, C, V and Z reach the edit as the control characters TranslateMessage makes of
// them; Shift+Delete, Ctrl+Insert and Shift+Insert as keys.
TEST_F(EditMessagesTest, ClipboardKeysAndCharacters) {
  struct Case {
    const char* name;
    DWORD style;
    const char* clipboardBefore;
    // Does the row's action; it is given the edit, which holds "hello" with "el" selected.
    std::function<void(HWND)> act;
    const char* text;
    const char* clipboard;
  };
  // Copies its arguments into the function it returns. That function runs later, from the table,
  // when references to them would dangle.
  auto key = [](BYTE vk, bool shift, bool ctrl) { return [=](HWND) { Key(vk, shift, ctrl); }; };
  // Sends the characters straight to the edit, with no key and no TranslateMessage involved. The
  // codes are the letters' places in the alphabet: 3 is Ctrl+C, 22 is Ctrl+V, 24 is Ctrl+X and 26
  // is Ctrl+Z. Each must answer 1.
  auto chars = [](std::vector<WPARAM> codes) {
    return [=](HWND h) {
      for (WPARAM c : codes) EXPECT_EQ(SendMessage(h, WM_CHAR, c, 0), 1) << c;
    };
  };
  // Ctrl held while the key arrives untranslated: the key itself does nothing.
  auto untranslated = [](BYTE vk) {
    return [=](HWND h) {
      // Ctrl goes down as real input so that the keyboard state shows it held. The key after it is
      // sent directly, so TranslateMessage never sees it and no control character follows.
      InputEvent ctrl;
      ctrl.type = InputEvent::Type::KeyDown;
      ctrl.vk = VK_CONTROL;
      ctrl.modifiers = platform::display::kModCtrl;
      Inject(ctrl);
      Pump();
      SendMessage(h, WM_KEYDOWN, vk, 0);
      // Ctrl has to come up again, or the keys of the next row would arrive with it held.
      ctrl.type = InputEvent::Type::KeyUp;
      ctrl.modifiers = 0;
      Inject(ctrl);
      Pump();
    };
  };
  const DWORD plain = ES_AUTOHSCROLL, password = ES_AUTOHSCROLL | ES_PASSWORD;
  const Case cases[] = {
      {"ctrl+c copies", plain, "XY", key('C', false, true), "hello", "el"},
      {"ctrl+insert copies", plain, "XY", key(VK_INSERT, false, true), "hello", "el"},
      {"ctrl+x cuts", plain, "XY", key('X', false, true), "hlo", "el"},
      {"shift+delete cuts", plain, "XY", key(VK_DELETE, true, false), "hlo", "el"},
      {"ctrl+v pastes", plain, "XY", key('V', false, true), "hXYlo", "XY"},
      {"shift+insert pastes", plain, "XY", key(VK_INSERT, true, false), "hXYlo", "XY"},
      {"character 24 cuts", plain, "XY", chars({24}), "hlo", "el"},
      {"character 3 copies", plain, "XY", chars({3}), "hello", "el"},
      {"character 22 pastes", plain, "XY", chars({22}), "hXYlo", "XY"},
      {"character 26 undoes", plain, "XY", chars({22, 26}), "hello", "XY"},
      {"a second 26 redoes", plain, "XY", chars({22, 26, 26}), "hXYlo", "XY"},
      {"ctrl+z undoes the paste", plain, "XY",
       [](HWND) {
         Key('V', false, true);
         Key('Z', false, true);
       },
       "hello", "XY"},
      {"pasting an empty clipboard deletes the selection", plain, "", chars({22}), "hlo", ""},
      {"password: 24 does not cut", password, "XY", chars({24}), "hello", "XY"},
      {"password: 3 does not copy", password, "XY", chars({3}), "hello", "XY"},
      {"password: 22 still pastes", password, "XY", chars({22}), "hXYlo", "XY"},
      {"password: an empty clipboard deletes the selection", password, "", chars({22}), "hlo", ""},
      {"ctrl+x as an untranslated key does nothing", plain, "XY", untranslated('X'), "hello", "XY"},
      {"ctrl+v as an untranslated key does nothing", plain, "XY", untranslated('V'), "hello", "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEdit(c.style, "hello");
    // Has to come before the action in each row, since earlier rows leave their own text on the
    // clipboard.
    Display().setClipboardText(c.clipboardBefore);
    SetSel(1, 3);
    c.act(edit);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Display().clipboardText(), c.clipboard);
    DestroyWindow(edit);
  }
}

// The first edit is carried through several steps, and so is the clipboard, so each expected value
// depends on the steps before it.
TEST_F(EditMessagesTest, ClipboardMessagesAndTheirLimits) {
  MakeEdit(ES_AUTOHSCROLL, "secret");
  // Pasting into a single line keeps the first line.
  Display().setClipboardText("one\r\ntwo");
  SetSel(0, -1);
  SendMessage(edit, WM_PASTE, 0, 0);
  // Only the edit drops the second line; the clipboard still holds both, as the next check shows.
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
  // The message also changes the window style, so code that reads the style sees the state the
  // message set.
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
  // "ne" is what the read-only edit copied last. Finding it still there shows that neither message
  // put the password on the clipboard, and the text check below shows that the refused cut deleted
  // nothing either.
  EXPECT_EQ(Display().clipboardText(), "ne");
  EXPECT_EQ(Text(), "pw");
}

// Replacing "ell" (1 to 4) with four characters leaves the caret at 1 + 4 = 5. Undo restores the
// old text together with its selection, and a second undo, here through WM_UNDO, puts the
// replacement back.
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

// The rows share one edit and their order matters: the position query needs the text to be still
// "abc", so it comes before the typed "x", and each query for the word-break procedure reads what
// the row before it set.
TEST_F(EditMessagesTest, AnswersToKeysCharactersAndQueries) {
  struct Case {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
  };
  const auto proc = reinterpret_cast<LPARAM>(&DashBreaks);
  const Case cases[] = {
      {"the position just past the last character", EM_POSFROMCHAR, 3, 0, -1},
      {"setting a word-break procedure", EM_SETWORDBREAKPROC, 0, proc, 1},
      {"getting it back", EM_GETWORDBREAKPROC, 0, 0, proc},
      {"setting none", EM_SETWORDBREAKPROC, 0, 0, 1},
      {"getting none back", EM_GETWORDBREAKPROC, 0, 0, 0},
      {"a typed character", WM_CHAR, 'x', 0, 1},
      {"Return as a character", WM_CHAR, '\r', 0, 1},
      {"Tab as a character", WM_CHAR, '\t', 0, 1},
      {"a control code", WM_CHAR, 0x02, 0, 1},
      {"the Return key", WM_KEYDOWN, VK_RETURN, 0, 1},
      {"the Escape key", WM_KEYDOWN, VK_ESCAPE, 0, 1},
      {"the Tab key", WM_KEYDOWN, VK_TAB, 0, 1},
      {"an arrow key", WM_KEYDOWN, VK_LEFT, 0, 0},
  };
  MakeEdit(ES_AUTOHSCROLL, "abc");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new spy for each row, so that the check on the parent covers this one message only.
    platform::user::MessageSpy spy;
    EXPECT_EQ(SendMessage(edit, c.msg, c.wParam, c.lParam), c.result);
    if (c.msg == WM_KEYDOWN) {
      // Keys that mean something to a dialog, such as Return, Escape and Tab, must not be passed
      // on or turned into a message to the parent.
      EXPECT_TRUE(spy.messagesOf(parent).empty());
    }
  }
}

// Notifications go to the window named as parent at creation: the owner of a top-level
// edit, and the first parent of a child moved to another.
TEST_F(EditMessagesTest, NotificationsGoToTheParentNamedAtCreation) {
  // A second window that could receive the notifications, so that a wrong receiver shows as a
  // different `to`.
  HWND other = CreateWindowEx(0, "EditTestParent", "other", WS_POPUP | WS_VISIBLE, 20, 200, 300, 60, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  struct Case {
    const char* name;
    DWORD style;
    bool reparent;  // moved under `other` after creation
  };
  const Case cases[] = {
      {"a child", WS_CHILD | WS_VISIBLE, false},
      {"an owned popup", WS_POPUP | WS_VISIBLE, false},
      {"an owned overlapped window", WS_VISIBLE, false},
      {"a child moved to another parent", WS_CHILD | WS_VISIBLE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu parameter is a control id only for a child window. For the popup and overlapped
    // rows it would be taken as a menu handle, so they pass 0.
    edit = CreateWindowEx(0, "EDIT", "ab", c.style | ES_AUTOHSCROLL, 10, 10, 100, 20, parent,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>((c.style & WS_CHILD) ? kEditId : 0)), nullptr,
                          nullptr);
    ASSERT_NE(edit, nullptr);
    if (c.reparent) SetParent(edit, other);
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    SetFocus(edit);
    Pump();
    // Creation and the focus change may have notified already; only the typing is to be counted.
    log.notes.clear();
    Type("xyz");  // "abx" fills the limit: the rest is refused
    // "x" is accepted and gives one EN_UPDATE and EN_CHANGE; "y" and "z" are refused and give one
    // EN_MAXTEXT each.
    EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_MAXTEXT}));
    for (const Notification& n : log.notes) {
      EXPECT_EQ(n.to, parent);
      EXPECT_EQ(n.from, edit);
    }
    DestroyWindow(edit);
  }
  DestroyWindow(other);
}

// The formatting rectangle is one line at the top of the client area, inside the border the
// control draws itself.
TEST_F(EditMessagesTest, FormattingRectangleIsOneLineInsideTheBorder) {
  // Measures the line height with a memory DC, independently of the control. The expected
  // rectangles are built from it and hold for whatever size the system font has.
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  DeleteDC(dc);
  const LONG h = tm.tmHeight;
  struct Case {
    const char* name;
    DWORD style, exStyle;
    int width, height;  // of the window
    RECT client, format;
  };
  // WS_BORDER leaves the client area at full window size and moves the rectangle in by 2 on each
  // side, so 200 becomes 2 to 198. WS_EX_CLIENTEDGE takes 2 off each side of the client area
  // itself, 200 to 196, and the rectangle moves in by 1. With only h of client height left, that
  // inset is given up at the top so that a full line still fits. On the 1x1 edit the right and
  // bottom stop at the left and top, giving an empty rectangle, not an inverted one.
  const Case cases[] = {
      {"plain", 0, 0, 200, h + 6, {0, 0, 200, h + 6}, {0, 0, 200, h}},
      {"plain, lower than the font", 0, 0, 200, h - 4, {0, 0, 200, h - 4}, {0, 0, 200, h - 4}},
      {"a border inside the client area", WS_BORDER, 0, 200, h + 6, {0, 0, 200, h + 6}, {2, 2, 198, 2 + h}},
      {"a 1x1 edit with a border", WS_BORDER, 0, 1, 1, {0, 0, 1, 1}, {2, 2, 2, 2}},
      {"a client edge, tall enough", 0, WS_EX_CLIENTEDGE, 200, h + 6, {0, 0, 196, h + 2}, {1, 1, 195, 1 + h}},
      {"a client edge, too low for the top inset", 0, WS_EX_CLIENTEDGE, 200, h + 4, {0, 0, 196, h}, {1, 0, 195, h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit = CreateWindowEx(c.exStyle, "EDIT", "abc", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | c.style, 10, 10, c.width,
                          c.height, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    RECT client{}, format{};
    GetClientRect(edit, &client);
    SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(EqualRect(&client, &c.client)) << client.right << "x" << client.bottom;
    EXPECT_TRUE(EqualRect(&format, &c.format))
        << format.left << "," << format.top << "," << format.right << "," << format.bottom;
    // The text starts at the formatting rectangle.
    if (c.width > 10) {
      // The 1x1 edit is left out, as its rectangle has no room for text.
      EXPECT_EQ(SendMessage(edit, EM_POSFROMCHAR, 0, 0), MAKELRESULT(c.format.left, c.format.top));
    }
    DestroyWindow(edit);
  }
  // The border is drawn on the client area's outermost pixels.
  edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 40, 20, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
  // Forces the painting now; otherwise the pixels would be read before the border is drawn.
  UpdateWindow(edit);
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), window = GetSysColor(COLOR_WINDOW);
  // One pixel each from the corner, the right edge and the bottom edge of a 40 by 20 window.
  for (POINT p : {POINT{0, 0}, POINT{39, 10}, POINT{20, 19}}) EXPECT_EQ(Pixel(p.x, p.y), frame) << p.x << "," << p.y;
  // The border is one pixel wide although the rectangle keeps 2 away from the edge, so the pixel
  // next to it is plain background.
  EXPECT_EQ(Pixel(1, 1), window);
}

TEST_F(EditMessagesTest, MarginsComeFromTheFontWhereTheyFit) {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  DeleteDC(dc);
  // The margin the font gives is half its average character width, rounded down.
  const int m = tm.tmAveCharWidth / 2;
  ASSERT_GT(m, 0);
  // With both font margins taken off, exactly one average character is left, which is too little
  // for them to be accepted.
  const int narrow = 2 * m + tm.tmAveCharWidth;  // less than both margins and two characters
  // Asks for the font's margin on both sides. The flags in wParam decide which half is used, so a
  // message with only EC_LEFTMARGIN leaves the right margin at 4.
  const LPARAM fromFont = MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO);
  const WPARAM both = EC_LEFTMARGIN | EC_RIGHTMARGIN;
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT));
  struct Case {
    const char* name;
    int width;
    std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> messages;  // after EM_SETMARGINS 3, 4
    LRESULT margins;
  };
  // The width test applies only to margins taken from the font: on the narrow edit those keep the
  // old 3 and 4, while explicit ones are taken as given. WM_SETFONT behaves like asking for the
  // font's margins on both sides, including the refusal when the edit is too narrow.
  const Case cases[] = {
      {"explicit margins", 200, {}, MAKELRESULT(3, 4)},
      {"both from the font", 200, {{EM_SETMARGINS, {both, fromFont}}}, MAKELRESULT(m, m)},
      {"the left from the font", 200, {{EM_SETMARGINS, {EC_LEFTMARGIN, fromFont}}}, MAKELRESULT(m, 4)},
      {"the font's left and an explicit right",
       200,
       {{EM_SETMARGINS, {both, MAKELPARAM(EC_USEFONTINFO, 7)}}},
       MAKELRESULT(m, 7)},
      {"too narrow for the font's", narrow, {{EM_SETMARGINS, {both, fromFont}}}, MAKELRESULT(3, 4)},
      {"explicit margins on a narrow edit", narrow, {{EM_SETMARGINS, {both, MAKELPARAM(1, 2)}}}, MAKELRESULT(1, 2)},
      {"a new font sets the font's", 200, {{WM_SETFONT, {font, TRUE}}}, MAKELRESULT(m, m)},
      {"a new font on a narrow edit keeps them", narrow, {{WM_SETFONT, {font, TRUE}}}, MAKELRESULT(3, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEdit(ES_AUTOHSCROLL, "abc", c.width);
    EXPECT_EQ(SendMessage(edit, EM_GETMARGINS, 0, 0), 0) << "a new edit has none";
    // Gives every row the same known margins to start from, so that a side left unchanged can be
    // told from one that was reset to 0.
    SendMessage(edit, EM_SETMARGINS, both, MAKELPARAM(3, 4));
    for (const auto& [msg, args] : c.messages) SendMessage(edit, msg, args.first, args.second);
    EXPECT_EQ(SendMessage(edit, EM_GETMARGINS, 0, 0), c.margins);
    RECT r{};
    SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, LOWORD(c.margins));
    // The formatting rectangle follows the margins at once: 3 and 4 on a width of 200 give 3 to
    // 196.
    EXPECT_EQ(r.right, c.width - HIWORD(c.margins));
    DestroyWindow(edit);
  }
}

TEST_F(EditMessagesTest, GeometryMessages) {
  MakeEdit(ES_AUTOHSCROLL, "abc");
  SendMessage(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(4, 6));
  EXPECT_EQ(SendMessage(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(4, 6));
  // Positions rise along the text and map back to the same characters.
  int previous = -1;
  for (int i = 0; i < 3; ++i) {
    LRESULT pos = SendMessage(edit, EM_POSFROMCHAR, static_cast<WPARAM>(i), 0);
    const int x = GET_X_LPARAM(pos);
    EXPECT_GT(x, previous);
    EXPECT_EQ(GET_Y_LPARAM(pos), 0);
    // The y of 5 lies inside the line. Asking with the x just received has to give back character
    // i, so the two messages must agree on where a character starts.
    EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, 5))), i);
    previous = x;
  }
  // The first character starts at the left margin, not at the edge of the client area.
  EXPECT_EQ(GET_X_LPARAM(SendMessage(edit, EM_POSFROMCHAR, 0, 0)), 4);
  // A point right of the text gives the position after the last character, 3, and a point left of
  // it gives 0; neither is an error.
  EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(190, 5))), 3);
  EXPECT_EQ(LOWORD(SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(-20, 5))), 0);
  SetSel(1, 2);
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, 0, 0), 3);
  // An index of -1 asks for the characters outside the selection: one of the three is selected, so
  // 2 remain.
  EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 2);
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

// The text lives in the control: still there in WM_DESTROY, gone after WM_NCDESTROY.
TEST_F(EditMessagesTest, TextIsGoneOnceTheControlIsDestroyed) {
  static WNDPROC original = nullptr;
  static std::vector<std::pair<LRESULT, std::string>> seen;
  // The list is static so that the captureless window procedure can reach it. It outlives the
  // test, so a repeated run in the same process has to start by emptying it.
  seen.clear();
  MakeEdit(ES_AUTOHSCROLL, "abc");
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(edit, GWLP_WNDPROC));
  SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                     // The control handles the message first, so the query below sees the state it
                     // leaves behind. That query passes through this procedure again, but as
                     // WM_GETTEXT, so it does not recurse further.
                     LRESULT r = CallWindowProc(original, h, msg, w, l);
                     if (msg == WM_DESTROY || msg == WM_NCDESTROY) {
                       // Starts with other text, so that an answer that never touched the buffer
                       // would show as "junk" instead of an empty string.
                       char buffer[16] = "junk";
                       LRESULT n = SendMessage(h, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
                       seen.emplace_back(n, buffer);
                     }
                     return r;
                   }));
  DestroyWindow(edit);
  // WM_DESTROY comes before WM_NCDESTROY, so the first entry still has the text and the second
  // does not.
  const std::vector<std::pair<LRESULT, std::string>> expected = {{3, "abc"}, {0, ""}};
  EXPECT_EQ(seen, expected);
}

TEST_F(EditMessagesTest, BadArgumentsGetDefinedResults) {
  MakeEdit(ES_AUTOHSCROLL, "abc");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 10, 0), 0);
  char one = 'x';
  // A size of 0 leaves no room even for a terminator, so the one byte must stay as it was.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&one)), 0);
  EXPECT_EQ(one, 'x');
  // These two pass a null pointer and have no result to check; they only have to return. The
  // WM_SETTEXT after them takes null as empty text.
  SendMessage(edit, EM_REPLACESEL, TRUE, 0);
  SendMessage(edit, EM_GETRECT, 0, 0);
  SendMessage(edit, WM_SETTEXT, 0, 0);
  EXPECT_EQ(Text(), "");
  // On empty text every position is clamped to 0, including an end of 1 << 40 that does not fit in
  // 32 bits.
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
  // The text is already longer than the limit, so the character is refused with EN_MAXTEXT alone
  // and the length stays the same.
  Type("x");
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 1 << 20);
  EXPECT_EQ(log.codes(), (std::vector<WORD>{EN_MAXTEXT}));
  // Scrolls to a caret at the far end of the megabyte and paints there; nothing is checked beyond
  // getting through it.
  SendMessage(edit, EM_SCROLLCARET, 0, 0);
  UpdateWindow(edit);

  // A destroyed edit is no window any more.
  HWND gone = edit;
  DestroyWindow(gone);
  EXPECT_EQ(SendMessage(gone, EM_GETSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(gone, WM_GETTEXTLENGTH, 0, 0), 0);
}

// The parent destroys the edit while the edit is still inside the call that sent the notification.
// The control therefore must not use its own state after such a call returns without making sure
// it still exists.
TEST_F(EditMessagesTest, ParentMayDestroyTheEditInAnyNotification) {
  for (WORD code : {EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_SETFOCUS, EN_KILLFOCUS}) {
    SCOPED_TRACE(code);
    MakeEdit(ES_AUTOHSCROLL, "a");
    SendMessage(edit, EM_LIMITTEXT, 1, 0);
    SetSel(0, 0);
    // Set only after the edit is ready, so that a notification from the setup does not destroy it
    // early.
    log.destroyOn = code;
    if (code == EN_SETFOCUS) {
      // The edit has to lose the focus first, because setting it on the window that already has it
      // would send no EN_SETFOCUS.
      SetFocus(parent);
      SetFocus(edit);
    } else if (code == EN_KILLFOCUS) {
      SetFocus(parent);
    } else {
      // Deleting the "a" raises the first two codes, and for those the edit is already gone when
      // the typing starts. For EN_MAXTEXT the key empties the text, "b" then fills the limit of 1
      // and "c" is refused.
      Key(VK_DELETE);  // EN_UPDATE, EN_CHANGE
      Type("bc");      // EN_MAXTEXT for "c"
    }
    Pump();
    EXPECT_FALSE(IsWindow(edit));
    // Cleared before the next row, whose setup could otherwise set off the old code.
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
  // Holds focus messages and notifications in one list, to compare their order. A notification is
  // entered under the edit that sent it, taken from lParam, with WM_COMMAND plus its code as the
  // number, so EN_KILLFOCUS and EN_SETFOCUS stay distinct.
  std::vector<std::pair<HWND, UINT>> seen;
  for (const platform::user::SpyRecord& r : spy.records()) {
    const bool killNote = r.hwnd == parent && r.message == WM_COMMAND && HIWORD(r.wParam) == EN_KILLFOCUS;
    const bool focusNote = r.hwnd == parent && r.message == WM_COMMAND && HIWORD(r.wParam) == EN_SETFOCUS;
    if ((r.hwnd == edit && r.message == WM_KILLFOCUS) || (r.hwnd == other && r.message == WM_SETFOCUS))
      seen.emplace_back(r.hwnd, r.message);
    else if (killNote || focusNote)
      seen.emplace_back(reinterpret_cast<HWND>(r.lParam), r.message + HIWORD(r.wParam));
  }
  // The old edit finishes completely, its notification included, before the new one hears of the
  // focus. A parent that checks a field in EN_KILLFOCUS relies on this order.
  const std::vector<std::pair<HWND, UINT>> expected = {
      {edit, WM_KILLFOCUS},
      {edit, WM_COMMAND + EN_KILLFOCUS},
      {other, WM_SETFOCUS},
      {other, WM_COMMAND + EN_SETFOCUS},
  };
  EXPECT_EQ(seen, expected);
  // The focus does not change the selection.
  SetSel(1, 2);
  // The selection was set while the edit lacked the focus, and it has to survive the focus coming
  // back.
  SetFocus(edit);
  EXPECT_EQ(Sel(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace edit_test
