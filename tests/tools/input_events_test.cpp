/*
 * Checks how script commands become keyboard, mouse and host events by comparing them as text.
 * RunInput parses a script and passes its input commands, with one shared InputState, to the event
 * builders; Describe then renders each returned list as one string. The state carries held keys,
 * locks and the pointer position from one command to the next, so the order of the script's lines
 * decides the expected strings. Lock commands change the state and add no string of their own.
 */
#include "tools/demo_script/input_events.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/user/user_api.h"
#include "tools/demo_script/script.h"

namespace demo_script {
namespace {

using platform::display::kModAlt;
using platform::display::kModCapsLock;
using platform::display::kModCtrl;
using platform::display::kModNumLock;
using platform::display::kModShift;
using platform::display::MouseButton;
using Type = InputEvent::Type;

// One event as text: "kd 10 S" (key-down, vk in hex, modifier letters), "text é", "md L 5,6 @20".
std::string Describe(const InputEvent& ev) {
  // The letters come in a fixed order, S C A N K, whatever order the keys went down in, so Shift
  // under Caps Lock reads SK.
  std::string mods;
  if (ev.modifiers & kModShift) mods += 'S';
  if (ev.modifiers & kModCtrl) mods += 'C';
  if (ev.modifiers & kModAlt) mods += 'A';
  if (ev.modifiers & kModNumLock) mods += 'N';
  if (ev.modifiers & kModCapsLock) mods += 'K';
  char buf[64];
  switch (ev.type) {
    case Type::KeyDown:
    case Type::KeyUp:
      // An e directly after the two hex digits marks an extended key: 2ee is key 2e with the
      // extended flag, not a three-digit code.
      std::snprintf(buf, sizeof buf, "%s %02x%s%s%s", ev.type == Type::KeyDown ? "kd" : "ku", ev.vk,
                    ev.extended ? "e" : "", mods.empty() ? "" : " ", mods.c_str());
      // The text is joined on outside the buffer, so its length is not limited by the 64 bytes.
      return std::string(buf) + (ev.text.empty() ? "" : " '" + ev.text + "'");
    case Type::Text:
      return "text " + ev.text;
    case Type::Resize:
      return "resize " + std::to_string(ev.width) + "x" + std::to_string(ev.height);
    case Type::FocusLost:
      return "focus-lost";
    case Type::FocusGained:
      return "focus-gained";
    case Type::MouseWheel:
      // Wheel and mouse strings include the event time after the @; key strings leave it out, so
      // no expectation here covers key timing.
      std::snprintf(buf, sizeof buf, "mw %d %d,%d @%u%s%s", ev.wheelDelta, ev.x, ev.y, ev.time, mods.empty() ? "" : " ",
                    mods.c_str());
      return buf;
    // Moves, presses and releases share this branch. Whatever is neither a move nor a press prints
    // as mu.
    default: {
      const char* kind = ev.type == Type::MouseMove ? "mm" : ev.type == Type::MouseDown ? "md" : "mu";
      // A move names no button, even while one is held. For the rest, L is what remains after R
      // and M.
      const char* button = ev.type == Type::MouseMove         ? ""
                           : ev.button == MouseButton::Right  ? " R"
                           : ev.button == MouseButton::Middle ? " M"
                                                              : " L";
      std::snprintf(buf, sizeof buf, "%s%s %d,%d @%u%s%s", kind, button, ev.x, ev.y, ev.time, mods.empty() ? "" : " ",
                    mods.c_str());
      return buf;
    }
  }
}

std::string Describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& ev : events) out += (out.empty() ? "" : " | ") + Describe(ev);
  return out;
}

// Runs the input commands of a script against one keyboard and mouse state.
std::vector<std::string> RunInput(const char* script) {
  ScriptParse s = ParseScript(script);
  // A fatal ASSERT needs a function returning void, so a parse error is recorded here and the
  // commands that were parsed still run.
  EXPECT_TRUE(s.ok()) << s.error;
  InputState state;
  std::vector<std::string> out;
  for (const Command& c : s.commands) {
    switch (c.kind) {
      case Command::Kind::NumLock:
        state.numLock = c.on;
        break;
      case Command::Kind::CapsLock:
        state.capsLock = c.on;
        break;
      case Command::Kind::Key:
        // One command adds one string however many events it makes, so expected entries line up
        // with commands, not with events.
        out.push_back(Describe(KeyEvents(KeyAction::Press, c.chord, state)));
        break;
      case Command::Kind::KeyDown:
        out.push_back(Describe(KeyEvents(KeyAction::Down, c.chord, state)));
        break;
      case Command::Kind::KeyUp:
        out.push_back(Describe(KeyEvents(KeyAction::Up, c.chord, state)));
        break;
      case Command::Kind::Type:
        out.push_back(Describe(TypeEvents(c.text, state)));
        break;
      case Command::Kind::Click:
        out.push_back(Describe(MouseEvents(MouseAction::Click, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::DblClick:
        out.push_back(Describe(MouseEvents(MouseAction::DoubleClick, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::RClick:
        out.push_back(Describe(MouseEvents(MouseAction::RightClick, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::MClick:
        out.push_back(Describe(MouseEvents(MouseAction::MiddleClick, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::Down:
        out.push_back(Describe(MouseEvents(MouseAction::Down, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::Up:
        out.push_back(Describe(MouseEvents(MouseAction::Up, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::Move:
        out.push_back(Describe(MouseEvents(MouseAction::Move, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::Wheel:
        out.push_back(Describe(WheelEvents(c.notches, c.target.x, c.target.y, state)));
        break;
      case Command::Kind::Text:
        out.push_back(Describe(TextEvents(c.text, state)));
        break;
      case Command::Kind::Resize:
        out.push_back(Describe(ResizeEvents(c.width, c.height, state)));
        break;
      case Command::Kind::HostFocus:
        out.push_back(Describe(HostFocusEvents(c.on, state)));
        break;
      // Commands that are not input are passed over without a string.
      default:
        break;
    }
  }
  return out;
}

TEST(InputEvents, ModifiersGoDownFirstAndComeUpLast) {
  // Each event shows the modifiers as they stand after its own change. For ctrl+alt+DELETE the
  // Ctrl press already carries C, the Alt press makes it CA, the Alt release falls back to C, and
  // the Ctrl release carries none.
  const std::vector<std::string> expected = {
      "kd 10 S | kd 09 S | ku 09 S | ku 10",
      "kd 11 C | kd 12 CA | kd 2ee CA | ku 2ee CA | ku 12 C | ku 11",
      "kd 0de",
      // A held Shift is not pressed again and is kept by the chord that also names it.
      "kd 10 S",
      "kd 41 S | ku 41 S",
      "kd 09 S | ku 09 S",
      "ku 10",
      "kd 12 A | ku 12",
  };
  EXPECT_EQ(RunInput("key shift+tab\n"
                     "key ctrl+alt+DELETE\n"
                     "keydown ENTER\n"
                     "keydown shift\n"
                     "key a\n"
                     "key shift+tab\n"
                     "keyup shift\n"
                     "key alt\n"),
            expected);
}

TEST(InputEvents, KeypadDigitsFollowNumLock) {
  // Num Lock starts off in a new InputState, which is why the first NUMPAD7 gives 24 without an N.
  // Home from the keypad also lacks the e of an extended key.
  const std::vector<std::string> expected = {
      "kd 24 | ku 24",      // NUMPAD7 is Home
      "kd 67 N | ku 67 N",  // and VK_NUMPAD7 with Num Lock on
      "kd 6b N | ku 6b N",  // ADD does not depend on it
  };
  EXPECT_EQ(RunInput("key NUMPAD7\nnumlock on\nkey NUMPAD7\nkey ADD\n"), expected);
}

TEST(InputEvents, TypedCharactersAreKeyPresses) {
  // The first type command makes fifteen events in one string. B and ! bring their own Shift press
  // and release, é has no key here and becomes a single text event, and the tab is key 09 with no
  // text attached.
  const std::vector<std::string> expected = {
      "kd 41 'a' | ku 41 | kd 10 S | kd 42 S 'B' | ku 42 S | ku 10 | kd 20 ' ' | ku 20 | text \xC3\xA9 | "
      "kd 10 S | kd 31 S '!' | ku 31 S | ku 10 | kd 09 | ku 09",
      // With Shift held by keydown, Shift is not pressed again.
      "kd 10 S",
      "kd 43 S 'C' | ku 43 S",
  };
  EXPECT_EQ(RunInput("type aB \xC3\xA9!\t\nkeydown shift\ntype C\n"), expected);
}

// With Caps Lock on a letter's key types the capital and Shift the small letter; other keys
// keep their Shift, and every event carries the lock.
TEST(InputEvents, CapsLockTurnsTheCaseOfLettersOnly) {
  // The lock is cleared within the same script, so the last entry shows that both the K and the
  // capital disappear: a is plain 41 again.
  const std::vector<std::string> expected = {
      "kd 41 K 'A' | ku 41 K | kd 10 SK | kd 42 SK 'b' | ku 42 SK | ku 10 K | kd 10 SK | kd 31 SK '!' | ku 31 SK | "
      "ku 10 K | kd 31 K '1' | ku 31 K",
      "kd 41 'a' | ku 41",
  };
  EXPECT_EQ(RunInput("capslock on\ntype Ab!1\ncapslock off\ntype a\n"), expected);
}

// Overlong and surrogate forms are no characters: each of their bytes types U+FFFD.
TEST(InputEvents, MalformedTextTypesReplacementCharacters) {
  InputState state;
  // Calling TypeEvents directly gives it the raw bytes without the script parser. C0 AF is an
  // overlong slash and ED A0 80 encodes a surrogate, so two plus three bytes give five replacement
  // characters.
  EXPECT_EQ(Describe(TypeEvents("\xC0\xAF\xED\xA0\x80", state)),
            "text \xEF\xBF\xBD | text \xEF\xBF\xBD | text \xEF\xBF\xBD | text \xEF\xBF\xBD | text \xEF\xBF\xBD");
}

TEST(InputEvents, MouseMovesOnlyWhenThePointerIsElsewhere) {
  // Times are offsets within one command and start again at 0 for the next. The double click
  // spaces its four button events 10 apart, from 0 to 30. The second click at 5,6 needs no move
  // because the state remembers the pointer, and up 3,3 moves there before it releases.
  const std::vector<std::string> expected = {
      "mm 5,6 @0 | md L 5,6 @0 | mu L 5,6 @0",
      "md L 5,6 @0 | mu L 5,6 @0",
      "mm 7,8 @0 | md L 7,8 @0 | mu L 7,8 @10 | md L 7,8 @20 | mu L 7,8 @30",
      "mm 9,9 @0 | md R 9,9 @0 | mu R 9,9 @0",
      "md M 9,9 @0 | mu M 9,9 @0",
      "mm 1,1 @0 | md L 1,1 @0",
      "mm 2,2 @0",
      "mm 3,3 @0 | mu L 3,3 @0",
  };
  EXPECT_EQ(RunInput("click 5,6\nclick 5,6\ndblclick 7,8\nrclick 9,9\nmclick 9,9\ndown 1,1\nmove 2,2\nup 3,3\n"),
            expected);
}

// Wheel steps come 10 ms apart after a move to where they turn; raw text, a resize and the
// host's focus are one event each.
TEST(InputEvents, HostInputIsOneEventEach) {
  // Two notches down are two events of -120, not one of -240, and the second wheel command finds
  // the pointer already at 5,6. Raw text keeps the stray FF byte, where typed text would replace
  // it.
  const std::vector<std::string> expected = {
      "mm 5,6 @0 | mw -120 5,6 @0 | mw -120 5,6 @10",
      "mw 120 5,6 @0",
      "kd 10 S",
      "mw 120 5,6 @0 S",
      "text \xC3\xA9\xFF",
      "resize 800x600",
      "focus-lost",
      "focus-gained",
  };
  // The doubled backslashes leave the \x escapes for the script parser to decode.
  EXPECT_EQ(RunInput("wheel -2 5,6\nwheel 1 5,6\nkeydown shift\nwheel 1 5,6\ntext \\xc3\\xa9\\xff\nresize 800x600\n"
                     "hostfocus off\nhostfocus on\n"),
            expected);
}

}  // namespace
}  // namespace demo_script
