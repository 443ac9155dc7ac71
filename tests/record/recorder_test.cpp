// The recorder's lines for each kind of input: display events in, demo-script text out.
#include "platform/user/record/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/user_api.h"

namespace platform::user::record {
namespace {

using display::InputEvent;
using display::MouseButton;
using Type = InputEvent::Type;

// Keeps the two streams of a sink apart: `text` is what has been written for good, `held` is what
// the recorder may still reword.
class CollectingSink : public ScriptSink {
 public:
  // Appends, so `text` grows into the whole script.
  void write(std::string_view lines) override { text += lines; }
  // Replaces instead of appending: a call carries all that is held back at that moment, and an
  // empty one means nothing is.
  void pending(std::string_view lines) override { held = std::string(lines); }
  std::string text;
  std::string held;
};

// Sets the button on moves and wheel events too, where the default Left stays.
InputEvent Mouse(Type type, int x, int y, std::uint32_t time, MouseButton button = MouseButton::Left) {
  InputEvent ev;
  ev.type = type;
  ev.x = x;
  ev.y = y;
  ev.time = time;
  ev.button = button;
  return ev;
}
InputEvent Move(int x, int y, std::uint32_t t) { return Mouse(Type::MouseMove, x, y, t); }
InputEvent Down(int x, int y, std::uint32_t t) { return Mouse(Type::MouseDown, x, y, t); }
InputEvent Up(int x, int y, std::uint32_t t) { return Mouse(Type::MouseUp, x, y, t); }
// The delta is in Windows units of 120 a notch, positive for away from the user: -240 in the table
// comes out as `wheel -2`.
InputEvent Wheel(int delta, int x, int y, std::uint32_t t) {
  InputEvent ev = Mouse(Type::MouseWheel, x, y, t);
  ev.wheelDelta = delta;
  return ev;
}

// `text` is what the press typed and `modifiers` the state reported with the event. `extended`
// tells keys with the same scan code apart: with Num Lock off, VK_HOME with scan 0x47 is recorded
// as NUMPAD7 when it is false and as HOME when it is true.
InputEvent Key(bool down, std::uint8_t vk, std::uint16_t scan, std::uint32_t t, std::string text = {},
               std::uint32_t modifiers = 0, bool extended = false) {
  InputEvent ev;
  ev.type = down ? Type::KeyDown : Type::KeyUp;
  ev.vk = vk;
  ev.scanCode = scan;
  ev.extended = extended;
  ev.time = t;
  ev.text = std::move(text);
  ev.modifiers = modifiers;
  return ev;
}
InputEvent Other(Type type, std::uint32_t t, std::string text = {}, int width = 0, int height = 0) {
  InputEvent ev;
  ev.type = type;
  ev.time = t;
  ev.text = std::move(text);
  ev.width = width;
  ev.height = height;
  return ev;
}

constexpr std::uint32_t kShift = display::kModShift;
// Num Lock and Caps Lock are states, not keys held down. The recorder writes `numlock` or
// `capslock` only when a key event reports a state other than the last one, starting from off;
// rows without these bits therefore expect no such line.
constexpr std::uint32_t kNum = display::kModNumLock;
constexpr std::uint32_t kCaps = display::kModCapsLock;

// One call of Recorder::note: the event and what the window system knew about its surroundings.
// Rows that give only an event use the default context, which counts as over our window.
struct Step {
  InputEvent event;
  EventContext context{};
};
Step Outside(InputEvent ev) {
  Step s{std::move(ev)};
  s.context.overOurWindow = false;
  return s;
}
// With the focus in a password edit the script must not hold what was typed. A star stands for a
// character, not a byte: the table's three bytes C3 A9 74 are two characters and give `text **`.
Step InPassword(InputEvent ev) {
  Step s{std::move(ev)};
  s.context.passwordFocus = true;
  return s;
}

// A host event about a top-level window at (100, 50)-(400, 250) whose caption centre is
// (250, 60).
Step OnWindow(InputEvent ev, bool sizable = false) {
  Step s{std::move(ev)};
  // The window's place before the event, from which the recorder works out the drag. A move to
  // (130, 40) is 30 right and 10 up, so the caption point (250, 60) goes to (280, 50). A size of
  // 320x220 is 20 more each way than 300x200, so the corner goes from (399, 249), the last pixel
  // inside the rectangle, to (419, 269). A move to (100, 50) changes nothing and gives no line.
  s.context.window = RECT{100, 50, 400, 250};
  s.context.caption = POINT{250, 60};
  s.context.sizable = sizable;
  return s;
}
// Puts the pair in both width and height and x and y, so one helper serves WindowSized, which is
// about a size, and WindowMoved, which is about a position.
InputEvent Host(Type type, int a, int b, std::uint32_t t) {
  InputEvent ev = Other(type, t, {}, a, b);
  ev.x = a;
  ev.y = b;
  ev.window = 1;
  return ev;
}
InputEvent DeadKey(std::uint8_t vk, std::uint16_t scan, std::uint32_t t) {
  InputEvent ev = Key(true, vk, scan, t);
  // Marks the press as one that types nothing by itself. It gets no line; the accented letter
  // arrives as the text of the next key.
  ev.typesNothing = true;
  return ev;
}

struct Case {
  const char* what;
  std::vector<Step> steps;
  const char* lines;  // after the header, once the recording has ended
};

TEST(Recorder, WritesEachKindOfInput) {
  // Times are in milliseconds. A gap of more than 1000 becomes a `wait` for the rest: a release at
  // 150 and a press at 3650 are 3500 apart, hence `wait 2500`. `after` counts from the previous
  // press, not its release: presses at 100 and 300 give `after 200`, while presses at 100 and 700
  // are too far apart for a double click and get none. A double click is written at the first
  // press's position, so the small move to (11, 21) between the clicks disappears.
  const Case cases[] = {
      {"a press and release in place is a click", {{Down(10, 20, 100)}, {Up(10, 20, 180)}}, "click screen:10,20\n"},
      {"two clicks within the double-click time are a double click",
       {{Down(10, 20, 100)}, {Up(10, 20, 150)}, {Move(11, 21, 200)}, {Down(11, 21, 300)}, {Up(11, 21, 350)}},
       "dblclick screen:10,20\n"},
      {"two clicks further apart in time stay two",
       {{Down(10, 20, 100)}, {Up(10, 20, 150)}, {Down(10, 20, 700)}, {Up(10, 20, 750)}},
       "click screen:10,20\nclick screen:10,20\n"},
      {"a pause longer than the script's second is waited for",
       {{Down(10, 20, 100)}, {Up(10, 20, 150)}, {Down(50, 60, 3650)}, {Up(50, 60, 3700)}},
       "click screen:10,20\nwait 2500\nclick screen:50,60\n"},
      {"a drag keeps every move, and its timing while a double click may follow",
       {{Down(10, 20, 100)}, {Move(30, 20, 120)}, {Move(60, 25, 700)}, {Up(60, 25, 720)}},
       "down screen:10,20\nafter 20\nmove screen:30,20\nmove screen:60,25\nup screen:60,25\n"},
      {"a press soon after another keeps its timing, for the window system to judge",
       {{Down(10, 20, 100)},
        {Up(10, 20, 150)},
        {Down(40, 20, 300)},
        {Up(40, 20, 350)},
        {Mouse(Type::MouseDown, 7, 8, 420, MouseButton::Right)},
        {Mouse(Type::MouseUp, 7, 8, 430, MouseButton::Right)},
        {Mouse(Type::MouseDown, 7, 8, 600, MouseButton::Right)},
        {Mouse(Type::MouseUp, 7, 8, 610, MouseButton::Right)}},
       "click screen:10,20\nafter 200\nclick screen:40,20\nafter 120\nrclick screen:7,8\nafter 180\nrclick "
       "screen:7,8\n"},
      {"a drag from a double click presses again as soon",
       {{Down(10, 20, 100)}, {Up(10, 20, 150)}, {Down(10, 20, 300)}, {Move(30, 20, 320)}, {Up(30, 20, 340)}},
       "click screen:10,20\nafter 200\ndown screen:10,20\nmove screen:30,20\nup screen:30,20\n"},
      {"hovering keeps where the pointer came to rest",
       {{Move(1, 1, 100)},
        {Move(2, 2, 110)},
        {Move(3, 3, 120)},
        {Key(true, VK_TAB, 0x0F, 130)},
        {Key(false, VK_TAB, 0x0F, 140)}},
       "move screen:3,3\nkey TAB\n"},
      {"nothing outside our windows",
       {Outside(Move(900, 900, 100)),
        Outside(Down(900, 900, 110)),
        {Up(5, 5, 120)},
        Outside(Wheel(120, 900, 900, 130))},
       ""},
      {"keys with a modifier held",
       {{Key(true, VK_SHIFT, 0x2A, 100, {}, kShift)},
        {Key(true, VK_TAB, 0x0F, 110, {}, kShift)},
        {Key(false, VK_TAB, 0x0F, 120, {}, kShift)},
        {Key(false, VK_SHIFT, 0x2A, 130)}},
       "keydown SHIFT\nkey TAB\nkeyup SHIFT\n"},
      {"a held key repeats",
       {{Key(true, VK_DOWN, 0x50, 100, {}, 0, true)},
        {Key(true, VK_DOWN, 0x50, 600, {}, 0, true)},
        {Key(false, VK_DOWN, 0x50, 650, {}, 0, true)}},
       "keydown DOWN\nkey DOWN\n"},
      {"typed characters are typed, their keys' releases with them",
       {{Key(true, 'A', 0x1E, 100, "a")},
        {Key(true, 'B', 0x30, 110, "b")},
        {Key(false, 'A', 0x1E, 120)},
        {Key(false, 'B', 0x30, 130)},
        {Key(true, VK_OEM_MINUS, 0x0C, 140, "-")},
        {Key(false, VK_OEM_MINUS, 0x0C, 150)},
        {Key(true, VK_SPACE, 0x39, 160, " ")},
        {Key(false, VK_SPACE, 0x39, 170)}},
       "type a\ntype b\ntype -\nkey SPACE\n"},
      {"a password edit gets placeholders",
       {InPassword(Key(true, 'S', 0x1F, 100, "s")), InPassword(Key(false, 'S', 0x1F, 110)),
        InPassword(Key(true, 'Q', 0x10, 120)), InPassword(Key(false, 'Q', 0x10, 130)),
        InPassword(Other(Type::Text, 140, "\xC3\xA9t"))},
       "type *\ntype *\ntext **\n"},
      {"the keypad follows Num Lock",
       {{Key(true, VK_NUMPAD7, 0x47, 100, {}, kNum)},
        {Key(false, VK_NUMPAD7, 0x47, 110, {}, kNum)},
        {Key(true, VK_HOME, 0x47, 120)},
        {Key(false, VK_HOME, 0x47, 130)},
        {Key(true, VK_HOME, 0x47, 140, {}, 0, true)},
        {Key(false, VK_HOME, 0x47, 150, {}, 0, true)}},
       "numlock on\nkey NUMPAD7\nnumlock off\nkey NUMPAD7\nkey HOME\n"},
      {"wheel steps, raw text, a resize",
       {{Wheel(-240, 40, 50, 100)},
        {Other(Type::Text, 110,
               "\xFF"
               "a\\")},
        {Other(Type::Resize, 120, {}, 800, 600)}},
       "wheel -2 screen:40,50\ntext \\xffa\\\\\nresize 800x600\n"},
      {"a right or middle press is a click of its button where it was pressed",
       {{Mouse(Type::MouseDown, 7, 8, 100, MouseButton::Right)},
        {Move(9, 9, 110)},
        {Mouse(Type::MouseUp, 9, 9, 120, MouseButton::Right)},
        {Mouse(Type::MouseDown, 5, 6, 1700, MouseButton::Middle)},
        {Move(9, 9, 1710)},
        {Mouse(Type::MouseUp, 9, 9, 1720, MouseButton::Middle)}},
       "rclick screen:7,8\nwait 580\nmclick screen:5,6\n"},
      {"Caps Lock's state comes before the input it was on for, its key is no input",
       {{Key(true, VK_CAPITAL, 0x3A, 100, {}, kCaps)},
        {Key(false, VK_CAPITAL, 0x3A, 110, {}, kCaps)},
        {Key(true, 'A', 0x1E, 120, "A", kCaps)},
        {Key(false, 'A', 0x1E, 130, {}, kCaps)},
        {Key(true, VK_CAPITAL, 0x3A, 140)},
        {Key(false, VK_CAPITAL, 0x3A, 150)},
        {Key(true, VK_TAB, 0x0F, 160)},
        {Key(false, VK_TAB, 0x0F, 170)}},
       "capslock on\ntype A\ncapslock off\nkey TAB\n"},
      {"the window manager's moves and sizes are drags of the caption and the corner",
       {OnWindow(Host(Type::WindowMoved, 100, 50, 100)), OnWindow(Host(Type::WindowMoved, 130, 40, 110)),
        OnWindow(Host(Type::WindowSized, 320, 220, 120), true), OnWindow(Host(Type::WindowSized, 320, 220, 130))},
       "# the window manager moved a window: by its caption\n"
       "down screen:250,60\nmove screen:280,50\nup screen:280,50\n"
       "# the window manager resized a window: by its bottom-right corner\n"
       "down screen:399,249\nmove screen:419,269\nup screen:419,269\n"
       "# the window manager resized a window without a sizing border\n"},
      {"a dead key is in the text of the key after it",
       {{DeadKey(VK_OEM_7, 0x28, 100)},
        {Key(false, VK_OEM_7, 0x28, 110)},
        {Key(true, 'E', 0x12, 120, "\xC3\xA9")},
        {Key(false, 'E', 0x12, 130)}},
       "type \xC3\xA9\n"},
      {"the host window losing the focus and getting it back",
       {{Other(Type::FocusLost, 100)}, {Other(Type::FocusGained, 4100)}},
       "hostfocus off\nwait 3000\nhostfocus on\n"},
      {"what the script has no word for becomes a comment",
       {{Key(true, VK_LWIN, 0x5B, 100, {}, 0, true)}, {Other(Type::Close, 110)}},
       "# key 0x5b pressed: the script has no name for it\n# the host asked to close the window\nkey alt+F4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollectingSink sink;
    // The 0 is the time the first gap is counted from. The rows' first events come at 100 or so,
    // well under a second later, and so get no `wait`.
    Recorder recorder(sink, 0);
    recorder.begin(SIZE{640, 480}, "in a test");
    // Taken before the first event, so that the header can be cut off below and the rows list only
    // their own lines.
    const std::string header = sink.text;
    EXPECT_EQ(header, "screen 640x480\n# recorded in a test\n");
    for (const Step& s : c.steps) recorder.note(s.event, s.context);
    // Needed before comparing: a last click is still held back, as a second one could make it a
    // double click, and only the end of the recording writes it out.
    recorder.end();
    // Also right for a row that records nothing: a substring starting exactly at the end of the
    // text is empty, not an error.
    EXPECT_EQ(sink.text.substr(header.size()), c.lines);
    // Whatever was written must also have left the pending text, or it would be there twice.
    EXPECT_EQ(sink.held, "");
  }
}

// What is held back waiting for the next event is always in the sink's pending text, as it
// would be written, so that a crash loses none of it.
TEST(Recorder, HeldBackLinesArePending) {
  CollectingSink sink;
  Recorder recorder(sink, 0);
  // No begin() here, so there is no header in the way. 2100 after the start is 1100 past the
  // script's second, hence `wait 1100`. The press is held because it may yet turn into a click or
  // a drag.
  recorder.note(Down(10, 20, 2100), {});
  EXPECT_EQ(sink.text, "");
  EXPECT_EQ(sink.held, "wait 1100\ndown screen:10,20\n");
  recorder.note(Up(10, 20, 2150), {});
  // The held text is reworded, not added to: the `down` line has become a `click`. It still waits,
  // since a double click may follow.
  EXPECT_EQ(sink.held, "wait 1100\nclick screen:10,20\n");
  recorder.note(Down(10, 20, 2300), {});
  // The second press comes 200 after the first, but until its release it could also begin a drag,
  // so both readings stay open and the click is kept as it was.
  EXPECT_EQ(sink.held, "wait 1100\nclick screen:10,20\nafter 200\ndown screen:10,20\n");
  recorder.note(Up(10, 20, 2350), {});
  // The release in place settles it: click, `after` and `down` fold into one `dblclick`, and the
  // `wait` before them stays. Nothing that follows can change this, so it is written without end()
  // and the pending text is emptied.
  EXPECT_EQ(sink.text, "wait 1100\ndblclick screen:10,20\n");
  EXPECT_EQ(sink.held, "");
}

}  // namespace
}  // namespace platform::user::record
