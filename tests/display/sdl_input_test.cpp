// SDL events in, display input events out, as a table over synthetic SDL events.
#include "platform/display/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace platform::display::sdl {
namespace {

// Builds a keyboard event with the fields a real one carries: scancode says where the key sits,
// sym what the layout puts there, and the two may differ. The "letter by layout" row pairs the Q
// position with 'a' and expects vk=41 but sc=10. mod is the modifier state at the time of this
// event, so a row must give it on every key it applies to.
SDL_Event Key(bool down, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  // A fixed non-zero stamp, so that a test can tell that the translated event took its time from
  // the key; the release test below checks for this 100.
  e.key.timestamp = 100;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}
// Shorthands that keep the tables readable. They can't express auto-repeat, so the repeat row
// calls Key directly.
SDL_Event Down(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0) { return Key(true, sc, sym, mod); }
SDL_Event Up(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0) { return Key(false, sc, sym, mod); }

// Text arrives as an event of its own, separate from the key that produced it, so a typed letter
// in the tables is a Down followed by a Text.
SDL_Event Text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.timestamp = 100;
  // SDL's text field is a fixed array inside the event, so the copy is bounded by its size and
  // stays terminated; a longer string would be cut short.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
  return e;
}

// The position is in host pixels relative to the window, before any scaling. No window id is set
// here; From adds one where a test needs it.
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Button(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The first argument is the vertical wheel step; x and my are where the pointer is, not a
// horizontal scroll. With flipped set, SDL reports the step with its sign reversed, which is why a
// step of -1 flipped is expected to give the same +120 as a plain step of 1.
SDL_Event Wheel(int y, int x, int my, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  e.wheel.mouseX = x;
  e.wheel.mouseY = my;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// What d1 and d2 mean depends on the event: a position for SDL_WINDOWEVENT_MOVED, a width and
// height for SDL_WINDOWEVENT_SIZE_CHANGED, and nothing for close or focus.
SDL_Event Window(Uint8 what, int d1 = 0, int d2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = d1;
  e.window.data2 = d2;
  return e;
}

// The same event as it comes from the SDL window `id`.
SDL_Event From(Uint32 id, SDL_Event e) {
  // Each event kind keeps its window id in its own member of the SDL_Event union, so the member
  // must be chosen by type. Kinds not listed, such as keys, text and wheel, come back unchanged;
  // add a case before wrapping one of those in From.
  switch (e.type) {
    case SDL_MOUSEMOTION:
      e.motion.windowID = id;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.button.windowID = id;
      break;
    case SDL_WINDOWEVENT:
      e.window.windowID = id;
      break;
    default:
      break;
  }
  return e;
}

SDL_Event Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// Pads to at least two digits, so 9 prints as "09", the form the expected strings use.
std::string Hex(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X", v);
  return buf;
}

// One line per event, listing only what matters for its type.
std::string Describe(const InputEvent& e) {
  using T = InputEvent::Type;
  auto at = [&] { return " " + std::to_string(e.x) + "," + std::to_string(e.y); };
  // Window 0 stands for no particular window and prints nothing, so the same close reads "close"
  // in the first table and "close of 2222" in the second.
  auto of = [&] { return e.window ? " of " + std::to_string(e.window) : std::string(); };
  // Indexed by the numeric value of the event's button, so the order here must match the order of
  // that enum.
  const char* buttons[] = {"l", "r", "m"};
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
      std::string s = e.type == T::KeyDown ? "down" : "up";
      s += " vk=" + Hex(e.vk) + " sc=" + Hex(e.scanCode);
      // The optional parts are appended in a fixed order: ext, rep, shift, ctrl, alt, num, text,
      // nothing. Expected strings must follow it, as in "down vk=11 sc=1D ext +shift +ctrl". Caps
      // Lock and Scroll Lock are not printed, so a table row can't check them.
      if (e.extended) s += " ext";
      if (e.repeat) s += " rep";
      if (e.modifiers & kModShift) s += " +shift";
      if (e.modifiers & kModCtrl) s += " +ctrl";
      if (e.modifiers & kModAlt) s += " +alt";
      if (e.modifiers & kModNumLock) s += " +num";
      if (!e.text.empty()) s += " text=" + e.text;
      // Different from merely having no text: Tab prints neither a text nor this mark, while a
      // dead key or a keypad key without Num Lock carries the mark.
      if (e.typesNothing) s += " nothing";
      return s;
    }
    case T::Text:
      return "text " + e.text;
    case T::MouseMove:
      return "move" + at();
    case T::MouseDown:
      return std::string(buttons[static_cast<int>(e.button)]) + "down" + at();
    case T::MouseUp:
      return std::string(buttons[static_cast<int>(e.button)]) + "up" + at();
    case T::MouseWheel:
      return "wheel " + std::to_string(e.wheelDelta) + at();
    case T::Close:
      return "close" + of();
    case T::Resize:
      return "resize " + std::to_string(e.width) + "x" + std::to_string(e.height);
    case T::FocusLost:
      return "focus-lost" + of();
    case T::FocusGained:
      return "focus-gained" + of();
    case T::WindowMoved:
      return "moved" + of() + at();
    case T::WindowSized:
      return "sized" + of() + " " + std::to_string(e.width) + "x" + std::to_string(e.height);
  }
  // Reached when the type matches no case above; the "?" then fails the comparison instead of
  // passing unnoticed.
  return "?";
}

// in is fed one event at a time in order, and out is everything expected from the whole sequence,
// not one line per input. Rows that leave scale out run at 1.
struct Case {
  const char* name;
  std::vector<SDL_Event> in;
  std::vector<std::string> out;
  int scale = 1;
};

TEST(SdlInput, TranslatesEventsAsTheWindowSystemExpects) {
  const Uint16 num = KMOD_NUM;
  // Fewer lines than inputs is often the point of a row: a key and its text merge into one line, a
  // close button's close and quit give one "close", and an extra mouse button gives none. Scaled
  // positions round down, not toward zero: at scale 2, 101 becomes 50 and -3 becomes -2. Sizes
  // 801x600 and 800x601 both halve to 400x300, so one resize is expected.
  const Case cases[] = {
      {"letter",
       {Down(SDL_SCANCODE_A, 'a'), Text("a"), Up(SDL_SCANCODE_A, 'a')},
       {"down vk=41 sc=1E text=a", "up vk=41 sc=1E"}},
      {"shifted letter keeps the upper-case key",
       {Down(SDL_SCANCODE_A, 'a', KMOD_LSHIFT), Text("A")},
       {"down vk=41 sc=1E +shift text=A"}},
      {"letter by layout, scan code by position", {Down(SDL_SCANCODE_Q, 'a'), Text("a")}, {"down vk=41 sc=10 text=a"}},
      {"digit", {Down(SDL_SCANCODE_1, '1'), Text("1")}, {"down vk=31 sc=02 text=1"}},
      {"digit row of a layout without digits", {Down(SDL_SCANCODE_1, '&'), Text("&")}, {"down vk=31 sc=02 text=&"}},
      {"tab", {Down(SDL_SCANCODE_TAB, SDLK_TAB)}, {"down vk=09 sc=0F"}},
      {"shift+tab", {Down(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)}, {"down vk=09 sc=0F +shift"}},
      {"return", {Down(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {"down vk=0D sc=1C"}},
      {"keypad enter is an extended return", {Down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {"down vk=0D sc=1C ext"}},
      {"escape",
       {Down(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Up(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)},
       {"down vk=1B sc=01", "up vk=1B sc=01"}},
      {"backspace", {Down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {"down vk=08 sc=0E"}},
      {"keypad 1 with num lock",
       {Down(SDL_SCANCODE_KP_1, SDLK_KP_1, num), Text("1")},
       {"down vk=61 sc=4F +num text=1"}},
      {"keypad 1 without num lock", {Down(SDL_SCANCODE_KP_1, SDLK_KP_1)}, {"down vk=23 sc=4F nothing"}},
      {"keypad 5 without num lock", {Down(SDL_SCANCODE_KP_5, SDLK_KP_5)}, {"down vk=0C sc=4C nothing"}},
      {"keypad point with num lock",
       {Down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, num), Text(".")},
       {"down vk=6E sc=53 +num text=."}},
      {"keypad point without num lock", {Down(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)}, {"down vk=2E sc=53 nothing"}},
      {"keypad operators",
       {Down(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), Text("+"), Down(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS), Text("-"),
        Down(SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY), Text("*"), Down(SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE),
        Text("/")},
       {"down vk=6B sc=4E text=+", "down vk=6D sc=4A text=-", "down vk=6A sc=37 text=*",
        "down vk=6F sc=35 ext text=/"}},
      {"function key", {Down(SDL_SCANCODE_F1, SDLK_F1)}, {"down vk=70 sc=3B"}},
      {"arrows and the navigation cluster are extended",
       {Down(SDL_SCANCODE_UP, SDLK_UP), Down(SDL_SCANCODE_LEFT, SDLK_LEFT), Down(SDL_SCANCODE_DELETE, SDLK_DELETE),
        Down(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)},
       {"down vk=26 sc=48 ext", "down vk=25 sc=4B ext", "down vk=2E sc=53 ext", "down vk=22 sc=51 ext"}},
      {"modifier keys",
       {Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
        Down(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL | KMOD_LSHIFT)},
       {"down vk=10 sc=2A +shift", "down vk=11 sc=1D ext +shift +ctrl"}},
      {"alt+letter types nothing",
       {Down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), Down(SDL_SCANCODE_F, 'f', KMOD_LALT), Text("f")},
       {"down vk=12 sc=38 +alt", "down vk=46 sc=21 +alt"}},
      {"text without its key while alt is held",
       {Down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), Text("x")},
       {"down vk=12 sc=38 +alt"}},
      {"ctrl+digit types nothing", {Down(SDL_SCANCODE_1, '1', KMOD_LCTRL), Text("1")}, {"down vk=31 sc=02 +ctrl"}},
      {"right alt on a layout without AltGr is alt",
       {Down(SDL_SCANCODE_A, 'a', KMOD_RALT), Text("a")},
       {"down vk=41 sc=1E +alt"}},
      {"AltGr reported as mode switch", {Down(SDL_SCANCODE_Q, 'q', KMOD_MODE), Text("@")}, {"down vk=51 sc=10 text=@"}},
      {"AltGr learned from right alt's third-level text",
       {Down(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT), Down(SDL_SCANCODE_Q, 'q', KMOD_RALT), Text("@"),
        Down(SDL_SCANCODE_E, 'e', KMOD_RALT), Text("\xE2\x82\xAC")},
       {"down vk=12 sc=38 ext +alt", "down vk=51 sc=10 text=@", "down vk=45 sc=12 text=\xE2\x82\xAC"}},
      {"text without a key", {Text("\xC3\xA9")}, {"text \xC3\xA9"}},
      {"dead key gives a key without text",
       {Down(SDL_SCANCODE_APOSTROPHE, SDLK_UNKNOWN), Down(SDL_SCANCODE_E, 'e'), Text("\xC3\xA9")},
       {"down vk=DE sc=28 nothing", "down vk=45 sc=12 text=\xC3\xA9"}},
      // A German layout's acute accent: the key's own character would be the US layout's "=".
      {"dead key types nothing, its composed character comes once",
       {Down(SDL_SCANCODE_EQUALS, '='), Up(SDL_SCANCODE_EQUALS, '='), Down(SDL_SCANCODE_E, 'e'), Text("\xC3\xA9"),
        Up(SDL_SCANCODE_E, 'e')},
       {"down vk=BB sc=0D nothing", "up vk=BB sc=0D", "down vk=45 sc=12 text=\xC3\xA9", "up vk=45 sc=12"}},
      {"ctrl+key without text still makes its control character",
       {Down(SDL_SCANCODE_C, 'c', KMOD_LCTRL)},
       {"down vk=43 sc=2E +ctrl"}},
      {"key repeat",
       {Key(true, SDL_SCANCODE_A, 'a', 0, true), Text("a"), Key(true, SDL_SCANCODE_LEFT, SDLK_LEFT, 0, true)},
       {"down vk=41 sc=1E rep text=a", "down vk=25 sc=4B ext rep"}},
      {"key with no virtual key",
       {Down(SDL_SCANCODE_UNKNOWN, 0x2603), Text("\xE2\x98\x83"), Up(SDL_SCANCODE_UNKNOWN, 0x2603)},
       {"text \xE2\x98\x83"}},
      {"mouse at scale 2",
       {Motion(101, 51), Motion(-3, -1), Button(true, SDL_BUTTON_LEFT, 20, 20), Button(false, SDL_BUTTON_RIGHT, 21, 21),
        Button(true, SDL_BUTTON_X1, 0, 0)},
       {"move 50,25", "move -2,-1", "ldown 10,10", "rup 10,10"},
       2},
      {"wheel",
       {Wheel(1, 40, 60), Wheel(-1, 40, 60, true), Wheel(-2, 0, 0), Wheel(0, 0, 0)},
       {"wheel 120 20,30", "wheel 120 20,30", "wheel -240 0,0"},
       2},
      {"close button: one close", {Window(SDL_WINDOWEVENT_CLOSE), Quit()}, {"close"}},
      {"quit alone", {Quit()}, {"close"}},
      {"close twice",
       {Window(SDL_WINDOWEVENT_CLOSE), Quit(), Motion(1, 1), Window(SDL_WINDOWEVENT_CLOSE), Quit()},
       {"close", "move 1,1", "close"}},
      {"resize in screen pixels",
       {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 801, 600), Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 601)},
       {"resize 400x300"},
       2},
      {"focus",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_EXPOSED)},
       {"focus-lost", "focus-gained"}},
  };
  for (const Case& c : cases) {
    // State is new for each row because translation remembers things between events, such as a
    // held key or that right alt has turned out to be AltGr; sharing it would make rows depend on
    // their order.
    SdlInputState state;
    state.scale = c.scale;
    std::vector<InputEvent> out;
    for (const SDL_Event& e : c.in) TranslateSdlEvent(e, state, out);
    // A row may end on a key-down that is still waiting for its text. Without this flush after the
    // last input, that key would be missing from the result.
    FlushPending(state, out);
    std::vector<std::string> got;
    for (const InputEvent& e : out) got.push_back(Describe(e));
    // Comparing the complete lists catches extra, missing and reordered events alike. A mismatch
    // doesn't stop the loop, and the name tells which row failed.
    EXPECT_EQ(got, c.out) << c.name;
  }
}

// A host window per top-level window: positions on the screen from each window's origin, the
// window each window event concerns, and one activation when the focus goes from one of the
// program's windows to another.
TEST(SdlInput, DesktopWindowsTranslateByTheirHostWindow) {
  // No scale field here: all rows run at 2, against the same two host windows set up in the loop
  // below.
  struct WindowCase {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<std::string> out;
  } cases[] = {
      {"mouse over two windows, at scale 2",
       {From(7, Motion(10, 4)), From(8, Button(true, SDL_BUTTON_LEFT, 0, 0)), From(7, Motion(-40, -6))},
       {"move 105,52", "ldown 300,200", "move 80,47"}},
      {"events of a window not shown are dropped", {From(9, Motion(1, 1)), From(9, Window(SDL_WINDOWEVENT_CLOSE))}, {}},
      {"close and host moves and sizes name their window",
       {From(8, Window(SDL_WINDOWEVENT_CLOSE)), From(7, Window(SDL_WINDOWEVENT_MOVED, 1010, 520)),
        From(7, Window(SDL_WINDOWEVENT_SIZE_CHANGED, 401, 300))},
       {"close of 2222", "moved of 1111 5,10", "sized of 1111 200x150"}},
      {"focus from one window to another",
       {From(7, Window(SDL_WINDOWEVENT_FOCUS_LOST)), From(8, Window(SDL_WINDOWEVENT_FOCUS_GAINED))},
       {"focus-gained of 2222"}},
      {"focus away from the program",
       {From(8, Window(SDL_WINDOWEVENT_FOCUS_LOST)), From(7, Motion(0, 0))},
       {"focus-lost of 2222", "move 100,50"}},
  };
  for (const WindowCase& c : cases) {
    SdlInputState state;
    state.scale = 2;
    // Host moves are reported in desktop pixels, so the origin is subtracted before scaling: a
    // move to 1010,520 gives (1010-1000)/2 = 5 and (520-500)/2 = 10. Sizes ignore the origin, so
    // 401x300 gives 200x150.
    state.desktopOrigin = POINT{1000, 500};
    // The key is the SDL window id and the first value is the id the translated events report. The
    // point is the window's origin in screen pixels, added after scaling: motion at 10,4 in window
    // 7 gives 100+5, 50+2, and -40,-6 gives 80,47. Id 9 is deliberately absent, so its events are
    // expected to vanish.
    state.hosts[7] = HostOrigin{1111, POINT{100, 50}};
    state.hosts[8] = HostOrigin{2222, POINT{300, 200}};
    std::vector<InputEvent> out;
    for (const SDL_Event& e : c.in) TranslateSdlEvent(e, state, out);
    // A focus loss may be held back too, since a gain by another of the program's windows should
    // replace it: 7 losing and 8 gaining yields just the gain. When a mouse motion follows
    // instead, the loss comes out ahead of it.
    FlushPending(state, out);
    std::vector<std::string> got;
    for (const InputEvent& e : out) got.push_back(Describe(e));
    EXPECT_EQ(got, c.out) << c.name;
  }
}

// Walks through the holding step by step, where the tables above see just the final output.
TEST(SdlInput, KeyDownWaitsForItsTextAndIsReleasedByTheNextEvent) {
  SdlInputState state;
  std::vector<InputEvent> out;
  TranslateSdlEvent(Down(SDL_SCANCODE_B, 'b'), state, out);
  // Nothing comes out yet, because whether B types anything isn't known until the next event is
  // seen.
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(state.heldKey.has_value());
  TranslateSdlEvent(Motion(5, 5), state, out);
  // The motion releases the key and is then delivered itself, giving two events with the key
  // first. This is an ASSERT because the lines below index into out.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(Describe(out[0]), "down vk=42 sc=30 nothing");
  // The time is that of the key press, not of the motion that released it, which was built without
  // a stamp.
  EXPECT_EQ(out[0].time, 100u);
  EXPECT_FALSE(state.heldKey.has_value());
}

TEST(SdlInput, LockStateFollowsSdlModifiers) {
  // All three locks are passed together, so a lock that is dropped or mapped to another's bit
  // changes the result.
  EXPECT_EQ(ModifiersFromSdl(KMOD_NUM | KMOD_CAPS | KMOD_SCROLL, false), kModNumLock | kModCapsLock | kModScrollLock);
  // With the second argument true, right alt counts as AltGr and adds no modifier; otherwise
  // characters typed with it would look like alt combinations.
  EXPECT_EQ(ModifiersFromSdl(KMOD_RALT, true), 0u);
  // Left alt still counts when both are held, so the AltGr rule must mask out the right key alone.
  EXPECT_EQ(ModifiersFromSdl(KMOD_RALT | KMOD_LALT, true), static_cast<std::uint32_t>(kModAlt));
}

}  // namespace
}  // namespace platform::display::sdl
