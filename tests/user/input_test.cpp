// Mouse and keyboard routing: clicks, double clicks, capture, activation by click, keys
// and the characters TranslateMessage makes of them.
#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

using platform::user::MessageSpy;
using T = platform::display::InputEvent::Type;
namespace display = platform::display;

// The button messages that the click tests pass to Trace, so that activation, hit-test and paint
// traffic stays out of the expected sequences.
const std::vector<UINT> kButtons{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP};

// The popup has no border, so its client area starts at (100, 50) on the screen. That puts a at
// (110, 60) to (160, 110) and b at (170, 60) to (220, 110); the click points and expected
// coordinates in the tests below depend on these numbers.
class InputTest : public UserTest {
 protected:
  void SetUp() override {
    top = Create(WS_POPUP | WS_VISIBLE, {100, 50, 300, 200});
    // Only a gets the class that allows double clicks; b has the plain class, which the case
    // "class without CS_DBLCLKS" relies on.
    a = Create(WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, top, nullptr, 1, kDblClass);
    b = Create(WS_CHILD | WS_VISIBLE, {70, 10, 120, 60}, top, nullptr, 2, kClass);
    platform::user::PumpPendingMessages();
  }
  HWND top{}, a{}, b{};
};

// One press and release. The offset counts from a fixed base point in the chosen window, not from
// the previous step.
struct ClickStep {
  int dx, dy;  // from the first click
  int waitMs;  // before this press
  bool onB;    // press on window b instead of a
};

struct ClickCase {
  const char* name;
  std::vector<ClickStep> steps;
  Seq expected;
};

TEST_F(InputTest, ClicksBecomeDoubleClicksOnlyAsThePlatformMakesThem) {
  // A second click pairs with the first after 500 ms but not after 501, and one pixel away but not
  // three. A double click uses up its pair, so the third click is a plain press again. A click on
  // b breaks a pair on a even when a is clicked again 10 ms later.
  const ClickCase cases[] = {
      {"one click", {{0, 0, 0, false}}, {"a WM_LBUTTONDOWN", "a WM_LBUTTONUP"}},
      {"double click",
       {{0, 0, 0, false}, {1, 1, 100, false}},
       {"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_LBUTTONDBLCLK", "a WM_LBUTTONUP"}},
      {"third click starts again",
       {{0, 0, 0, false}, {0, 0, 100, false}, {0, 0, 100, false}},
       {"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_LBUTTONDBLCLK", "a WM_LBUTTONUP", "a WM_LBUTTONDOWN",
        "a WM_LBUTTONUP"}},
      {"too slow",
       {{0, 0, 0, false}, {0, 0, 501, false}},
       {"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_LBUTTONDOWN", "a WM_LBUTTONUP"}},
      {"just in time",
       {{0, 0, 0, false}, {0, 0, 500, false}},
       {"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_LBUTTONDBLCLK", "a WM_LBUTTONUP"}},
      {"too far",
       {{0, 0, 0, false}, {3, 0, 10, false}},
       {"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "a WM_LBUTTONDOWN", "a WM_LBUTTONUP"}},
      {"another window in between",
       {{0, 0, 0, false}, {0, 0, 10, true}, {0, 0, 10, false}},
       {"a WM_LBUTTONDOWN", "a WM_LBUTTONUP", "b WM_LBUTTONDOWN", "b WM_LBUTTONUP", "a WM_LBUTTONDOWN",
        "a WM_LBUTTONUP"}},
      {"class without CS_DBLCLKS",
       {{0, 0, 0, true}, {0, 0, 10, true}},
       {"b WM_LBUTTONDOWN", "b WM_LBUTTONUP", "b WM_LBUTTONDOWN", "b WM_LBUTTONUP"}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Ten seconds is far beyond the 500 ms limit, so the last click of one case cannot pair with
    // the first click of the next.
    display().advanceClock(10000);
    MessageSpy spy;
    for (const ClickStep& s : c.steps) {
      display().advanceClock(static_cast<std::uint32_t>(s.waitMs));
      // The base points (130, 80) and (190, 80) each lie 20 pixels in from the left edge of a and
      // b, so the small offsets of the steps never leave the window.
      int x = (s.onB ? 190 : 130) + s.dx, y = 80 + s.dy;
      Click(x, y);
    }
    platform::user::PumpPendingMessages();
    EXPECT_EQ(Trace(spy, {{a, "a"}, {b, "b"}}, kButtons), c.expected);
  }
}

TEST_F(InputTest, ClientMessagesCarryClientCoordinatesAndButtonFlags) {
  std::vector<MSG> seen;
  // The hook writes to a local vector by reference, so it has to be removed before the test
  // returns. That is done ahead of the first ASSERT, which would leave the function early.
  int spyId = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
    if (r.hwnd == a && (r.message == WM_LBUTTONDOWN || r.message == WM_MOUSEMOVE || r.message == WM_LBUTTONUP))
      seen.push_back(MSG{r.hwnd, r.message, r.wParam, r.lParam, 0, {}});
  });
  Mouse(T::MouseMove, 125, 75);
  Mouse(T::MouseDown, 125, 75);
  Mouse(T::MouseUp, 126, 77);
  platform::user::PumpPendingMessages();
  platform::user::RemoveSpyHook(spyId);
  ASSERT_EQ(seen.size(), 3u);
  // Window a's client area starts at (110, 60) on the screen.
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_MOUSEMOVE));
  // The move comes before the press, so no button flag is set yet.
  EXPECT_EQ(seen[0].wParam, 0u);
  // The press at (125, 75) less the client origin (110, 60) gives (15, 15).
  EXPECT_EQ(GET_X_LPARAM(seen[1].lParam), 15);
  EXPECT_EQ(GET_Y_LPARAM(seen[1].lParam), 15);
  // The flags give the state after the event: the press already counts its own button, and the
  // release below no longer does.
  EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(GET_X_LPARAM(seen[2].lParam), 16);
  EXPECT_EQ(seen[2].wParam, 0u);
}

TEST_F(InputTest, CaptureTakesEveryMouseMessageWhereverThePointerIs) {
  SetCapture(a);
  EXPECT_EQ(GetCapture(), a);
  std::vector<LPARAM> where;
  int spyId = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
    if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP) {
      // Checked inside the hook, so a button message that reaches any window other than a fails,
      // even though both clicks are outside a.
      EXPECT_EQ(r.hwnd, a);
      where.push_back(r.lParam);
    }
  });
  Click(190, 80);  // over b
  Click(20, 20);   // outside the top-level window altogether
  platform::user::PumpPendingMessages();
  platform::user::RemoveSpyHook(spyId);
  ASSERT_EQ(where.size(), 4u);
  // Coordinates stay relative to a: 190 - 110 = 80 for the click over b. The second click gives 20
  // - 110 = -90 and 20 - 60 = -40, so they must be read as signed values. Entries 0 and 1 are the
  // first click's press and release, 2 and 3 the second's.
  EXPECT_EQ(GET_X_LPARAM(where[0]), 80);
  EXPECT_EQ(GET_X_LPARAM(where[2]), -90);
  EXPECT_EQ(GET_Y_LPARAM(where[2]), -40);

  MessageSpy spy;
  SetCapture(b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  // The window losing the capture is told, and lParam names the window that takes it, or is 0 when
  // it is just released. This is an ASSERT because the lines below index the records.
  ASSERT_EQ(Trace(spy, {{a, "a"}, {b, "b"}}), (Seq{"a WM_CAPTURECHANGED", "b WM_CAPTURECHANGED"}));
  EXPECT_EQ(spy.records()[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(spy.records()[1].lParam, 0);
}

TEST_F(InputTest, AClickOnAnInactiveWindowActivatesItFirst) {
  // The newest popup becomes the active one. It lies below the click point, so the click still
  // lands on a.
  HWND other = Create(WS_POPUP | WS_VISIBLE, {0, 210, 50, 230});
  EXPECT_EQ(GetActiveWindow(), other);
  MessageSpy spy;
  Click(130, 80);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetActiveWindow(), top);
  // The question goes to a, the window under the pointer, and its default handling passes it on to
  // the parent. Only after the old window is deactivated and top activated does a get the press.
  EXPECT_EQ(Trace(spy, {{a, "a"}, {top, "top"}, {other, "other"}},
                  {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (Seq{"a WM_MOUSEACTIVATE", "top WM_MOUSEACTIVATE", "other WM_ACTIVATE", "top WM_ACTIVATE",
                 "a WM_LBUTTONDOWN", "a WM_LBUTTONUP"}));
}

TEST_F(InputTest, MouseActivateCanEatTheClick) {
  HWND other = Create(WS_POPUP | WS_VISIBLE, {0, 210, 50, 230});
  // On the screen this child covers (230, 60) to (280, 110), so the click at (250, 80) hits it.
  HWND eater = Create(WS_CHILD | WS_VISIBLE, {130, 10, 180, 60}, top, [](HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_MOUSEACTIVATE ? std::optional<LRESULT>(MA_NOACTIVATEANDEAT) : std::nullopt;
  });
  MessageSpy spy;
  Click(250, 80);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetActiveWindow(), other);
  // Only the press is eaten; the release still arrives, so a handler can see a button go up that
  // it never saw go down.
  EXPECT_EQ(Trace(spy, {{eater, "e"}}, kButtons), Seq{"e WM_LBUTTONUP"});
}

TEST_F(InputTest, ADisabledTopLevelWindowGetsNoInput) {
  SetFocus(a);
  EnableWindow(top, FALSE);
  // The focus staying on a matters for the key below: a is enabled and focused, and still gets
  // nothing because its top-level window is disabled.
  EXPECT_EQ(GetFocus(), a);  // only the disabled window itself would lose the focus
  MessageSpy spy;
  Click(130, 80);
  Key(true, 'A');
  platform::user::PumpPendingMessages();
  EXPECT_EQ(Trace(spy, {{a, "a"}, {top, "top"}}, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_SYSKEYDOWN}), Seq{});
  EnableWindow(top, TRUE);
}

TEST_F(InputTest, WheelGoesToTheFocusAndUpToItsParent) {
  SetFocus(a);
  MessageSpy spy;
  platform::display::InputEvent ev;
  ev.type = T::MouseWheel;
  // The point (5, 5) is outside top, so the wheel can only have reached a through the focus.
  ev.x = 5;
  ev.y = 5;
  ev.wheelDelta = -120;
  display().inject(ev);
  platform::user::PumpPendingMessages();
  ASSERT_EQ(Trace(spy, {{a, "a"}, {top, "top"}}, {WM_MOUSEWHEEL}), (Seq{"a WM_MOUSEWHEEL", "top WM_MOUSEWHEEL"}));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(spy.records()[0].wParam), -120);
}

// The modifiers travel with each key event, while the lock keys are set as a state of the display.
struct KeyCase {
  const char* name;
  std::uint8_t vk;
  std::uint32_t modifiers;
  std::uint32_t locks;
  std::string text;  // what the host said the key typed
  Seq expected;      // messages with their wParam
};

TEST_F(InputTest, KeysAndTheCharactersTheyType) {
  // The wParam of a key message is the virtual key, that of a character message the character.
  // Ctrl turns a letter into its control code, 'C' being 67 - 64 = 3. The bytes C3 A9 are UTF-8
  // for character 233, which replaces the "e" the key alone would type.
  const KeyCase cases[] = {
      {"letter", 'A', 0, 0, "", {"WM_KEYDOWN 65", "WM_CHAR 97", "WM_KEYUP 65"}},
      {"shifted letter", 'A', display::kModShift, 0, "", {"WM_KEYDOWN 65", "WM_CHAR 65", "WM_KEYUP 65"}},
      {"caps lock", 'A', 0, display::kModCapsLock, "", {"WM_KEYDOWN 65", "WM_CHAR 65", "WM_KEYUP 65"}},
      {"ctrl+letter", 'C', display::kModCtrl, 0, "", {"WM_KEYDOWN 67", "WM_CHAR 3", "WM_KEYUP 67"}},
      {"alt+letter", 'A', display::kModAlt, 0, "", {"WM_SYSKEYDOWN 65", "WM_SYSCHAR 97", "WM_SYSKEYUP 65"}},
      {"shifted digit", '2', display::kModShift, 0, "", {"WM_KEYDOWN 50", "WM_CHAR 64", "WM_KEYUP 50"}},
      {"oem key", VK_OEM_PERIOD, 0, 0, "", {"WM_KEYDOWN 190", "WM_CHAR 46", "WM_KEYUP 190"}},
      {"keypad digit with num lock",
       VK_NUMPAD7,
       0,
       display::kModNumLock,
       "",
       {"WM_KEYDOWN 103", "WM_CHAR 55", "WM_KEYUP 103"}},
      {"keypad digit without num lock", VK_NUMPAD7, 0, 0, "", {"WM_KEYDOWN 103", "WM_KEYUP 103"}},
      {"keypad plus", VK_ADD, 0, 0, "", {"WM_KEYDOWN 107", "WM_CHAR 43", "WM_KEYUP 107"}},
      {"return", VK_RETURN, 0, 0, "", {"WM_KEYDOWN 13", "WM_CHAR 13", "WM_KEYUP 13"}},
      {"escape", VK_ESCAPE, 0, 0, "", {"WM_KEYDOWN 27", "WM_CHAR 27", "WM_KEYUP 27"}},
      {"backspace", VK_BACK, 0, 0, "", {"WM_KEYDOWN 8", "WM_CHAR 8", "WM_KEYUP 8"}},
      {"arrow types nothing", VK_LEFT, 0, 0, "", {"WM_KEYDOWN 37", "WM_KEYUP 37"}},
      {"F10 is a system key", VK_F10, 0, 0, "", {"WM_SYSKEYDOWN 121", "WM_SYSKEYUP 121"}},
      {"text from the host wins", 'E', 0, 0, "\xC3\xA9", {"WM_KEYDOWN 69", "WM_CHAR 233", "WM_KEYUP 69"}},
      {"ctrl+alt is not a system key",
       'Q',
       display::kModCtrl | display::kModAlt,
       0,
       "",
       {"WM_KEYDOWN 81", "WM_KEYUP 81"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(a);
    display().setLockState(c.locks);
    Seq got;
    // The range from WM_KEYFIRST to WM_KEYLAST takes in the character messages as well as the key
    // messages, so an unexpected character also fails the case.
    int spyId = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
      if (r.hwnd == a && r.message >= WM_KEYFIRST && r.message <= WM_KEYLAST)
        got.push_back(platform::user::MessageName(r.message) + " " + std::to_string(r.wParam));
    });
    Key(true, c.vk, c.modifiers, c.text);
    Key(false, c.vk, c.modifiers);
    platform::user::PumpPendingMessages();
    platform::user::RemoveSpyHook(spyId);
    EXPECT_EQ(got, c.expected);
  }
  display().setLockState(0);
}

TEST_F(InputTest, KeyMessageParametersAndKeyState) {
  SetFocus(a);
  std::vector<platform::user::SpyRecord> keys;
  SHORT shiftInHandler = 0;
  int spyId = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
    if (r.hwnd != a) return;
    // WM_SYSKEYUP is not collected. X is released without Alt, so its release has to come as
    // WM_KEYUP to make up the five records expected below.
    if (r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_SYSKEYDOWN) keys.push_back(r);
    // No event for the Shift key itself is injected; its state comes from the modifiers of the B
    // events.
    if (r.message == WM_KEYDOWN && r.wParam == 'B') shiftInHandler = GetKeyState(VK_SHIFT);
  });
  Key(true, 'B', display::kModShift);
  Key(true, 'B', display::kModShift, "", true);
  Key(false, 'B', display::kModShift);
  Key(true, 'X', display::kModAlt);
  Key(false, 'X');
  platform::user::PumpPendingMessages();
  platform::user::RemoveSpyHook(spyId);
  ASSERT_EQ(keys.size(), 5u);
  // Keeps the low 32 bits, so that a key-up value with its top bit set compares equal even where
  // LPARAM is wider and signed.
  auto bits = [](LPARAM lp) { return static_cast<DWORD>(lp); };
  // The low word is the repeat count and bits 16 to 23 the scan code. Bit 29 is the context code,
  // bit 30 the previous state and bit 31 the transition, hence 0x40000000 + 0x80000000 in the
  // key-up value.
  EXPECT_EQ(bits(keys[0].lParam), 0x001E0001u);  // repeat 1, scan code, nothing else
  EXPECT_EQ(bits(keys[1].lParam), 0x401E0001u);  // previous state: a repeat
  EXPECT_EQ(bits(keys[2].lParam), 0xC01E0001u);  // key up: previous state and transition
  EXPECT_EQ(bits(keys[3].lParam), 0x201E0001u);  // Alt held: context code
  // GetKeyState reports a pressed key in the high bit, which makes the SHORT negative.
  EXPECT_LT(shiftInHandler, 0);
}

TEST_F(InputTest, HostTextGoesToTheFocusAsCharacters) {
  SetFocus(b);
  platform::display::InputEvent ev;
  ev.type = T::Text;
  ev.text = "h\xE2\x82\xAC";
  // The event waits until the pump below, so the hook can still be added after it.
  display().inject(ev);
  Seq got;
  int spyId = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
    if (r.hwnd == b && r.message == WM_CHAR) got.push_back(std::to_string(r.wParam));
  });
  platform::user::PumpPendingMessages();
  platform::user::RemoveSpyHook(spyId);
  // One message for each character, not each byte: the three bytes E2 82 AC make the single
  // character 8364.
  EXPECT_EQ(got, (Seq{"104", "8364"}));
}

TEST_F(InputTest, HostTextTypesOnlyWellFormedCharacters) {
  SetFocus(b);
  platform::display::InputEvent ev;
  // The literal below is in pieces because a hex escape takes every hex digit that follows, and
  // "a" is one: "\xAFa" would be read as a single escape.
  ev.type = T::Text;
  // An overlong '/', a surrogate, a stray continuation byte and a cut-short sequence.
  ev.text = "\xC0\xAF" "a" "\xED\xA0\x80\x80\xE2\x82";
  display().inject(ev);
  Seq got;
  int spyId = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
    if (r.hwnd == b && r.message == WM_CHAR) got.push_back(std::to_string(r.wParam));
  });
  platform::user::PumpPendingMessages();
  platform::user::RemoveSpyHook(spyId);
  // Malformed bytes type nothing, not even a replacement character, and do not swallow the valid
  // "a" (97) between them.
  EXPECT_EQ(got, (Seq{"97"}));
}

TEST_F(InputTest, KeysWithoutFocusGoToTheActiveWindowAsSystemKeys) {
  // This clears the focus but leaves top active, which the next line confirms before any key is
  // sent.
  SetFocus(nullptr);
  ASSERT_EQ(GetActiveWindow(), top);
  MessageSpy spy;
  Key(true, 'A');
  Key(false, 'A');
  platform::user::PumpPendingMessages();
  // Without a focus the keys become system keys although Alt is not held, and the character
  // follows as WM_SYSCHAR. The plain messages are in the filter so that a stray WM_KEYDOWN or
  // WM_CHAR would show.
  EXPECT_EQ(Trace(spy, {{top, "top"}}, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_CHAR}),
            (Seq{"top WM_SYSKEYDOWN", "top WM_SYSCHAR", "top WM_SYSKEYUP"}));
}

}  // namespace
}  // namespace usertest
