// Key and mouse sequences against text, caret and selection.
#include <algorithm>
#include <sstream>

#include "platform/user/spy.h"

#include "tests/support/edit_fixture.h"

namespace edit_test {
namespace {

// Steps, separated by spaces: "type:TEXT", "key:NAME" with "shift+" / "ctrl+" prefixes,
// "click:N", "shiftclick:N", "drag:N-M", "dbl:N" (N, M character boundaries; dbl clicks
// just right of boundary N, inside character N).
struct Case {
  const char* name;
  DWORD style;
  const char* text;
  // The order counts: the caret goes to selEnd even when it is the smaller. The row with 4, 1
  // selects 1 to 4 with the caret at 1.
  int selStart, selEnd;
  const char* steps;
  const char* expectedText;
  // In ascending order whichever way the selection was made, and counted in characters, not bytes.
  int expectedStart, expectedEnd;
  int expectedCaret;  // -1: not checked
};

// Looks the name up in a fixed table; letters use their upper-case character as the key code. An
// unknown name fails the test without stopping it and gives 0, so a key needed by a new step must
// be added here first.
BYTE KeyCode(const std::string& name) {
  static const std::pair<const char*, BYTE> keys[] = {
      {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},   {"HOME", VK_HOME},     {"END", VK_END}, {"BACK", VK_BACK},
      {"DELETE", VK_DELETE}, {"UP", VK_UP},         {"DOWN", VK_DOWN},     {"A", 'A'},      {"Z", 'Z'},
      {"TAB", VK_TAB},       {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE},
  };
  for (const auto& [n, vk] : keys)
    if (name == n) return vk;
  ADD_FAILURE() << "unknown key " << name;
  return 0;
}

// Adds a small step language to the edit fixture, so that a table row can hold a whole input
// sequence as one string.
class EditInputTest : public EditTest {
 protected:
  // Runs the steps in order against the fixture's current edit, so MakeEdit has to come first.
  // Steps are split at whitespace, so typed text cannot contain a space. An unknown kind of step
  // is reported as a failure and the rest still run.
  void Run(const std::string& steps) {
    std::istringstream in(steps);
    std::string step;
    while (in >> step) {
      // Only the first colon separates kind from argument. Without one, find gives npos and npos +
      // 1 wraps to 0, so both parts become the whole step.
      const auto colon = step.find(':');
      const std::string kind = step.substr(0, colon), arg = step.substr(colon + 1);
      if (kind == "type") {
        Type(arg);
      } else if (kind == "key") {
        bool shift = false, ctrl = false;
        std::string name = arg;
        // Strips prefixes until none is left, so they may come in either order: "ctrl+shift+LEFT"
        // loses "ctrl+", then "shift+", and leaves "LEFT". A search by rfind from position 0
        // matches only at the start of the name.
        for (;;) {
          if (name.rfind("shift+", 0) == 0) {
            shift = true;
            name = name.substr(6);
          } else if (name.rfind("ctrl+", 0) == 0) {
            ctrl = true;
            name = name.substr(5);
          } else {
            break;
          }
        }
        Key(KeyCode(name), shift, ctrl);
      } else if (kind == "click") {
        Click(ScreenAtChar(std::stoi(arg)));
      } else if (kind == "shiftclick") {
        const POINT pt = ScreenAtChar(std::stoi(arg));
        // Shift is given twice, as a key that goes down before the click and as a modifier on each
        // mouse event, the way a real keyboard and mouse would report it.
        const std::uint32_t shift = platform::display::kModShift;
        InputEvent key;
        key.type = InputEvent::Type::KeyDown;
        key.vk = VK_SHIFT;
        key.modifiers = shift;
        Inject(key);
        Mouse(InputEvent::Type::MouseMove, pt, shift);
        Mouse(InputEvent::Type::MouseDown, pt, shift);
        Mouse(InputEvent::Type::MouseUp, pt, shift);
        key.type = InputEvent::Type::KeyUp;
        // The release itself carries no modifier, since Shift is no longer held once it is up.
        // Leaving it set could make later steps look shifted.
        key.modifiers = 0;
        Inject(key);
        Pump();
      } else if (kind == "drag") {
        // The first number is where the button goes down and the second where it comes up, so
        // "drag:5-2" runs to the left and leaves the caret at 2.
        const auto dash = arg.find('-');
        Drag(ScreenAtChar(std::stoi(arg.substr(0, dash))), ScreenAtChar(std::stoi(arg.substr(dash + 1))));
      } else if (kind == "dbl") {
        POINT pt = ScreenAtChar(std::stoi(arg));
        // One pixel to the right moves the point off the boundary shared with the character
        // before. "dbl:5" in "one two three" thus lands in the "w" and selects "two", 4 to 7.
        pt.x += 1;
        DoubleClick(pt);
      } else {
        ADD_FAILURE() << "unknown step " << step;
      }
    }
  }
};

// Each row gets an edit of its own, so rows may be added or reordered freely. Positions count
// characters: the multi-byte sample is 10 bytes long (1 + 2 + 3 + 4) but has only 4 positions to
// step over. Word steps land on the first character of a word, past all blanks: in "one two
// three" ctrl+right goes from 0 to 4 and then to 9.
TEST_F(EditInputTest, SequencesGiveTextAndSelection) {
  const Case cases[] = {
      {"typing into an empty edit", ES_AUTOHSCROLL, "", 0, 0, "type:abc", "abc", 3, 3, 3},
      {"typing replaces the selection", ES_AUTOHSCROLL, "hello", 1, 4, "type:X", "hXo", 2, 2, 2},
      {"backspace at the start does nothing", ES_AUTOHSCROLL, "abc", 0, 0, "key:BACK", "abc", 0, 0, 0},
      {"backspace at the end", ES_AUTOHSCROLL, "abc", 3, 3, "key:BACK", "ab", 2, 2, 2},
      {"backspace removes the selection", ES_AUTOHSCROLL, "abcdef", 1, 4, "key:BACK", "aef", 1, 1, 1},
      {"delete at the end does nothing", ES_AUTOHSCROLL, "abc", 3, 3, "key:DELETE", "abc", 3, 3, 3},
      {"delete at the start", ES_AUTOHSCROLL, "abc", 0, 0, "key:DELETE", "bc", 0, 0, 0},
      {"delete removes the selection", ES_AUTOHSCROLL, "abcdef", 4, 1, "key:DELETE", "aef", 1, 1, 1},
      {"shift+right extends", ES_AUTOHSCROLL, "abcdef", 1, 1, "key:shift+RIGHT key:shift+RIGHT", "abcdef", 1, 3, 3},
      {"shift+left extends backwards", ES_AUTOHSCROLL, "abcdef", 3, 3, "key:shift+LEFT key:shift+LEFT", "abcdef", 1, 3,
       1},
      {"shift+left shrinks a forward selection", ES_AUTOHSCROLL, "abcdef", 1, 4, "key:shift+LEFT", "abcdef", 1, 3, 3},
      {"left collapses to the selection's start", ES_AUTOHSCROLL, "abcdef", 1, 4, "key:LEFT", "abcdef", 1, 1, 1},
      {"right collapses to the selection's end", ES_AUTOHSCROLL, "abcdef", 1, 4, "key:RIGHT", "abcdef", 4, 4, 4},
      {"left at the start stays", ES_AUTOHSCROLL, "abc", 0, 0, "key:LEFT", "abc", 0, 0, 0},
      {"ctrl+right steps over words", ES_AUTOHSCROLL, "one two  three", 0, 0, "key:ctrl+RIGHT key:ctrl+RIGHT",
       "one two  three", 9, 9, 9},
      {"ctrl+left steps back over words", ES_AUTOHSCROLL, "one two  three", 14, 14, "key:ctrl+LEFT key:ctrl+LEFT",
       "one two  three", 4, 4, 4},
      {"ctrl+shift+left selects a word", ES_AUTOHSCROLL, "one two", 7, 7, "key:ctrl+shift+LEFT", "one two", 4, 7, 4},
      {"home and end", ES_AUTOHSCROLL, "abc", 1, 1, "key:END", "abc", 3, 3, 3},
      {"home", ES_AUTOHSCROLL, "abc", 2, 2, "key:HOME", "abc", 0, 0, 0},
      {"shift+home selects to the start", ES_AUTOHSCROLL, "abc", 2, 2, "key:shift+HOME", "abc", 0, 2, 0},
      {"shift+end selects to the end", ES_AUTOHSCROLL, "abc", 1, 1, "key:shift+END", "abc", 1, 3, 3},
      {"ctrl+a selects all", ES_AUTOHSCROLL, "abc", 1, 1, "key:ctrl+A", "abc", 0, 3, 3},
      {"a click places the caret", ES_AUTOHSCROLL, "abcdef", 0, 6, "click:2", "abcdef", 2, 2, 2},
      {"shift+click extends from the anchor", ES_AUTOHSCROLL, "abcdef", 1, 1, "shiftclick:4", "abcdef", 1, 4, 4},
      {"a drag selects", ES_AUTOHSCROLL, "abcdef", 0, 0, "drag:1-4", "abcdef", 1, 4, 4},
      {"a drag to the left selects", ES_AUTOHSCROLL, "abcdef", 0, 0, "drag:5-2", "abcdef", 2, 5, 2},
      {"a double click selects a word", ES_AUTOHSCROLL, "one two three", 0, 0, "dbl:5", "one two three", 4, 7, 7},
      {"typing after a click inserts there", ES_AUTOHSCROLL, "ac", 0, 0, "click:1 type:b", "abc", 2, 2, 2},
      {"undo takes back a typed run, undo again redoes", ES_AUTOHSCROLL, "x", 1, 1, "type:abc key:ctrl+Z", "x", 1, 1,
       1},
      {"undo twice", ES_AUTOHSCROLL, "x", 1, 1, "type:abc key:ctrl+Z key:ctrl+Z", "xabc", 4, 4, 4},
      {"control characters are not typed", ES_AUTOHSCROLL, "ab", 2, 2, "key:TAB key:RETURN key:ESCAPE", "ab", 2, 2, 2},
      {"read-only refuses typing and deleting", ES_AUTOHSCROLL | ES_READONLY, "ab", 2, 2, "type:x key:BACK", "ab", 2, 2,
       2},
      {"read-only still moves", ES_AUTOHSCROLL | ES_READONLY, "ab", 2, 2, "key:LEFT", "ab", 1, 1, 1},
      {"number takes digits only", ES_AUTOHSCROLL | ES_NUMBER, "", 0, 0, "type:1a2", "12", 2, 2, 2},
      {"uppercase", ES_AUTOHSCROLL | ES_UPPERCASE, "", 0, 0, "type:ab\xC3\xA9", "AB\xC3\x89", 3, 3, 3},
      {"lowercase", ES_AUTOHSCROLL | ES_LOWERCASE, "", 0, 0, "type:AB", "ab", 2, 2, 2},
      // Multi-byte text: each step is one character, whatever its length in bytes.
      {"right over multi-byte characters", ES_AUTOHSCROLL, "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 0, 0,
       "key:shift+RIGHT key:shift+RIGHT key:shift+RIGHT", "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 0, 3, 3},
      {"backspace removes whole characters", ES_AUTOHSCROLL, "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 4, 4,
       "key:BACK key:BACK", "a\xC3\xA9", 2, 2, 2},
      {"typed multi-byte characters", ES_AUTOHSCROLL, "", 0, 0, "type:\xE2\x82\xAC\xF0\x9D\x84\x9E key:LEFT type:x",
       "\xE2\x82\xACx\xF0\x9D\x84\x9E", 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEdit(c.style, c.text);
    SetSel(c.selStart, c.selEnd);
    Run(c.steps);
    EXPECT_EQ(Text(), c.expectedText);
    // The pair is ordered and does not tell which end moves. Shift+left twice from 3 and
    // shift+right twice from 1 both give 1 to 3, and only the caret check below tells them apart.
    EXPECT_EQ(Sel(), std::make_pair(c.expectedStart, c.expectedEnd));
    if (c.expectedCaret >= 0) {
      // The caret is compared by its x position in pixels, so this has to run while the edit still
      // exists to answer for the boundary.
      POINT caret{};
      ASSERT_TRUE(GetCaretPos(&caret));
      EXPECT_EQ(caret.x, BoundaryX(c.expectedCaret));
    }
    // The edit goes before the next row makes another, so no focus, caret or undo state is carried
    // over.
    DestroyWindow(edit);
    Pump();
  }
}

TEST_F(EditInputTest, ClickTakesTheFocusWithoutSelectingAll) {
  MakeEdit(ES_AUTOHSCROLL, "abcdef");
  // The focus is moved away first, so that the click has to bring it back.
  SetFocus(parent);
  Pump();
  Click(ScreenAtChar(3));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Sel(), std::make_pair(3, 3));
  // The capture that a press may take for dragging must be gone once the button is up; otherwise
  // later mouse input would still go to the edit.
  EXPECT_EQ(GetCapture(), nullptr);
}

// Each row opens the menu by a right click with "el" of "hello" selected, then presses one
// mnemonic. Cut leaves "hlo" with the caret at 1; paste puts "XY" in place of "el", giving "hXYlo"
// with the caret at 3.
TEST_F(EditInputTest, ContextMenuCommands) {
  struct Case {
    const char* name;
    DWORD style;
    BYTE key;  // the mnemonic pressed in the open menu
    const char* text;
    std::pair<int, int> sel;
    const char* clipboard;
  };
  const Case cases[] = {
      {"select all", ES_AUTOHSCROLL, 'A', "hello", {0, 5}, "XY"},
      {"copy", ES_AUTOHSCROLL, 'C', "hello", {1, 3}, "el"},
      {"cut", ES_AUTOHSCROLL, 'T', "hlo", {1, 1}, "el"},
      {"paste", ES_AUTOHSCROLL, 'P', "hXYlo", {3, 3}, "XY"},
      {"delete", ES_AUTOHSCROLL, 'D', "hlo", {1, 1}, "XY"},
      {"a greyed entry does nothing", ES_AUTOHSCROLL | ES_READONLY, 'T', "hello", {1, 3}, "XY"},
      {"escape closes the menu", ES_AUTOHSCROLL, VK_ESCAPE, "hello", {1, 3}, "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEdit(c.style, "hello");
    // Set again for each row because copy and cut overwrite it. An expected clipboard of "XY"
    // therefore means that the entry left it alone.
    Display().setClipboardText("XY");
    SetSel(1, 3);
    const POINT pt = ScreenAtChar(4);
    const auto right = platform::display::MouseButton::Right;
    Mouse(InputEvent::Type::MouseMove, pt);
    Mouse(InputEvent::Type::MouseDown, pt, 0, right);
    Mouse(InputEvent::Type::MouseUp, pt, 0, right);
    // Escape after the key closes a menu that the key left open; the edit ignores it.
    for (BYTE vk : {c.key, BYTE{VK_ESCAPE}}) {
      InputEvent key;
      key.type = InputEvent::Type::KeyDown;
      key.vk = vk;
      Inject(key);
      key.type = InputEvent::Type::KeyUp;
      Inject(key);
    }
    Pump();
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Sel(), c.sel);
    EXPECT_EQ(Display().clipboardText(), c.clipboard);
    // Wherever the input went while the menu was open, the edit has the focus again afterwards.
    EXPECT_EQ(GetFocus(), edit);
    DestroyWindow(edit);
    Pump();
  }
}

// Compares the built-in word rule with DashBreaks on the same text. The built-in rule stops after
// the blank at 2 and at the dash itself, so ctrl+left from 12 gives 11. The procedure stops just
// behind each dash, at 6 and 12, and passes over the blanks: a double click at 9 selects "gh" (9
// to 11) by the first rule and "ef gh-" (6 to 12) by the second.
TEST_F(EditInputTest, WordStepsAndDoubleClicksUseTheWordBreakProcedure) {
  struct Case {
    const char* name;
    // True installs DashBreaks; false leaves the new edit with the built-in rule.
    bool proc;
    int caret;
    const char* steps;
    std::pair<int, int> sel;
  };
  // "ab cd-ef gh-ij": dashes at 5 and 11.
  const Case cases[] = {
      {"ctrl+right, built in", false, 0, "key:ctrl+RIGHT", {3, 3}},
      {"ctrl+right, the procedure's", true, 0, "key:ctrl+RIGHT", {6, 6}},
      {"ctrl+right twice", true, 0, "key:ctrl+RIGHT key:ctrl+RIGHT", {12, 12}},
      {"ctrl+left, built in", false, 12, "key:ctrl+LEFT", {11, 11}},
      {"ctrl+left, the procedure's", true, 12, "key:ctrl+LEFT", {6, 6}},
      {"ctrl+shift+left selects", true, 12, "key:ctrl+shift+LEFT", {6, 12}},
      {"double click, built in", false, 0, "dbl:9", {9, 11}},
      {"double click, the procedure's", true, 0, "dbl:9", {6, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEdit(ES_AUTOHSCROLL, "ab cd-ef gh-ij");
    // Set on each new edit before any key arrives, since the procedure belongs to the one control
    // and does not outlive it.
    if (c.proc) SendMessage(edit, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(&DashBreaks));
    SetSel(c.caret, c.caret);
    Run(c.steps);
    EXPECT_EQ(Sel(), c.sel);
    DestroyWindow(edit);
    Pump();
  }
}

// The menu is opened by WM_CONTEXTMENU, however it comes: from the right button-up through
// DefWindowProc, or sent. The edit takes the focus first; its entries reach the edit as
// its messages, Select All as EM_SETSEL, and none as WM_COMMAND.
TEST_F(EditInputTest, ContextMenuOpensOnWmContextMenu) {
  // Static because a lambda can become a plain WNDPROC only if it captures nothing; the subclass
  // procedure reaches both values this way.
  static WNDPROC original = nullptr;
  static bool swallow = false;
  struct Case {
    const char* name;
    bool rightClick;  // else WM_CONTEXTMENU is sent
    LPARAM at;        // for the sent message: a screen point, or -1 for the keyboard's
    bool swallowed;   // a subclass keeps WM_CONTEXTMENU from the edit
    std::pair<int, int> sel;
  };
  const Case cases[] = {
      {"a right click", true, 0, false, {0, 5}},
      {"sent with a point", false, MAKELPARAM(60, 40), false, {0, 5}},
      {"sent from the keyboard", false, -1, false, {0, 5}},
      {"a right click whose WM_CONTEXTMENU is kept from the edit", true, 0, true, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEdit(ES_AUTOHSCROLL, "hello");
    SetSel(1, 3);
    // With the focus elsewhere, the later focus check shows that opening the menu took it.
    SetFocus(parent);
    Pump();
    swallow = c.swallowed;
    // Read before the subclass goes in, since the new procedure passes its messages on to this
    // one. The subclass is not removed again: it ends with the window at the end of the row.
    original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(edit, GWLP_WNDPROC));
    SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                       return m == WM_CONTEXTMENU && swallow ? 0 : CallWindowProc(original, h, m, w, l);
                     }));
    // Created after the selection and focus are set up, so that an EM_SETSEL from the setup cannot
    // pass for the one Select All sends.
    platform::user::MessageSpy spy;
    const auto right = platform::display::MouseButton::Right;
    if (c.rightClick) {
      const POINT pt = ScreenAtChar(4);
      Mouse(InputEvent::Type::MouseMove, pt);
      Mouse(InputEvent::Type::MouseDown, pt, 0, right);
      Mouse(InputEvent::Type::MouseUp, pt, 0, right);
    }
    // Escape follows the mnemonic so that a menu still open is closed and the test does not hang
    // in it.
    for (BYTE vk : {BYTE{'A'}, BYTE{VK_ESCAPE}}) {
      InputEvent key;
      key.type = InputEvent::Type::KeyDown;
      key.vk = vk;
      Inject(key);
      key.type = InputEvent::Type::KeyUp;
      Inject(key);
    }
    // Sent only after the keys are in place: an open menu runs its own message loop, and the call
    // does not come back until something closes the menu.
    if (!c.rightClick) SendMessage(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), c.at);
    Pump();
    EXPECT_EQ(Sel(), c.sel);
    const std::vector<UINT> editMessages = spy.messagesOf(edit);
    auto has = [&](UINT m) { return std::find(editMessages.begin(), editMessages.end(), m) != editMessages.end(); };
    // Holds for the swallowed row as well: the message does arrive at the window, and the subclass
    // then keeps it from the edit's own procedure.
    EXPECT_TRUE(has(WM_CONTEXTMENU));
    if (!c.swallowed) {
      EXPECT_EQ(GetFocus(), edit);
      EXPECT_TRUE(has(EM_SETSEL));
    }
    EXPECT_FALSE(has(WM_COMMAND));
    // Select All changes no text, so the focus notifications are the only ones accepted.
    for (WORD code : log.codes()) EXPECT_TRUE(code == EN_SETFOCUS || code == EN_KILLFOCUS) << code;
    DestroyWindow(edit);
    Pump();
  }
}

}  // namespace
}  // namespace edit_test
