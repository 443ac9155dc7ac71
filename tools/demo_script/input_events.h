// The display events of one input command, as a person's mouse and keyboard would make
// them. Each event's `time` is its offset in milliseconds from the start of the command;
// the runner adds the clock.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/display/display.h"
#include "tools/demo_script/keys.h"

namespace demo_script {

using platform::display::InputEvent;

// What the keyboard and the mouse hold between commands.
struct InputState {
  std::uint32_t heldModifiers = 0;  // kModShift/kModCtrl/kModAlt pressed by keydown and not released
  bool numLock = false;
  bool capsLock = false;
  bool cursorKnown = false;  // false until the first mouse event
  int cursorX = 0;
  int cursorY = 0;
};

enum class MouseAction { Click, DoubleClick, RightClick, MiddleClick, Down, Up, Move };
enum class KeyAction { Press, Down, Up };

// A move to (x, y) when the pointer is not there yet, then the buttons; dblclick is down,
// up, down, up 10 ms apart.
std::vector<InputEvent> MouseEvents(MouseAction action, int x, int y, InputState& state);

// The chord's modifiers go down first and come up last; a press is down then up. Keypad
// keys give their Num Lock virtual key when Num Lock is on.
std::vector<InputEvent> KeyEvents(KeyAction action, const KeyChord& chord, InputState& state);

// Each character as the key press that types it on a US keyboard (Shift around it when it
// needs Shift; Caps Lock turns that round for letters), the key-down carrying the character
// as its text; a character that no key
// types arrives as a Text event. Characters are 10 ms apart.
std::vector<InputEvent> TypeEvents(std::string_view utf8, InputState& state);

// A move to (x, y) when the pointer is not there yet, then `notches` wheel steps of 120,
// 10 ms apart (positive away from the person).
std::vector<InputEvent> WheelEvents(int notches, int x, int y, InputState& state);

// One Text event with these bytes, as a display hands over what a keyboard or an input
// method typed without a key of its own.
std::vector<InputEvent> TextEvents(std::string_view bytes, const InputState& state);

// The host resizing the screen: one Resize event.
std::vector<InputEvent> ResizeEvents(int width, int height, const InputState& state);

// The host's window losing the keyboard focus to another program, or getting it back: one
// FocusLost or FocusGained event.
std::vector<InputEvent> HostFocusEvents(bool gained, const InputState& state);

}  // namespace demo_script
