/*
 * Turns one input command into a list of display events and keeps the InputState in step with
 * them. The mouse and wheel functions share the remembered pointer position, and the key and
 * typing functions share the held modifiers. Every event gets a modifier mask built from the held
 * keys and the two lock flags, which are read here but not changed. State changes come before the
 * event that reports them, so commands must be built in the order in which they are to be played.
 */
#include "tools/demo_script/input_events.h"

#include <cstdlib>
#include <string>

#include "platform/base/unicode.h"
#include "platform/user/user_api.h"

namespace demo_script {
namespace {

using platform::display::kModAlt;
using platform::display::kModCapsLock;
using platform::display::kModCtrl;
using platform::display::kModNumLock;
using platform::display::kModShift;
using platform::display::MouseButton;
using Type = InputEvent::Type;

// The order in which modifiers are pressed. ReleaseModifiers walks it backwards, so the keys come
// up nested: Shift, Ctrl down, then Ctrl, Shift up.
constexpr std::uint32_t kModifierOrder[] = {kModShift, kModCtrl, kModAlt};
constexpr int kWheelDelta = 120;  // one wheel step

// The modifier bit a key stands for itself, 0 for other keys.
std::uint32_t OwnModifier(std::uint8_t vk) {
  switch (vk) {
    case VK_SHIFT:
      return kModShift;
    case VK_CONTROL:
      return kModCtrl;
    case VK_MENU:
      return kModAlt;
    default:
      return 0;
  }
}

// The lock bits are added only to the mask of an event. They stay out of heldModifiers, which the
// press and release code takes to mean keys that are physically down.
std::uint32_t Modifiers(std::uint32_t held, const InputState& state) {
  return held | (state.numLock ? static_cast<std::uint32_t>(kModNumLock) : 0u) |
         (state.capsLock ? static_cast<std::uint32_t>(kModCapsLock) : 0u);
}

InputEvent KeyEvent(Type type, const PhysicalKey& key, std::uint32_t modifiers, const InputState& state,
                    std::uint32_t time) {
  InputEvent ev;
  ev.type = type;
  ev.time = time;
  ev.vk = key.virtualKey(state.numLock);
  ev.scanCode = key.scan;
  ev.extended = key.extended;
  ev.modifiers = Modifiers(modifiers, state);
  return ev;
}

InputEvent MouseEvent(Type type, MouseButton button, int x, int y, const InputState& state, std::uint32_t time) {
  InputEvent ev;
  ev.type = type;
  ev.time = time;
  ev.x = x;
  ev.y = y;
  ev.button = button;
  ev.modifiers = Modifiers(state.heldModifiers, state);
  return ev;
}

// Presses each modifier of `mods` that is not held yet; the key's own bit is set on its
// own key-down event.
void PressModifiers(std::uint32_t mods, InputState& state, std::vector<InputEvent>& out, std::uint32_t time) {
  for (std::uint32_t bit : kModifierOrder) {
    // A modifier held since an earlier command gets no second key-down.
    if (!(mods & bit) || (state.heldModifiers & bit)) continue;
    state.heldModifiers |= bit;
    out.push_back(KeyEvent(Type::KeyDown, ModifierKey(bit), state.heldModifiers, state, time));
  }
}

void ReleaseModifiers(std::uint32_t mods, InputState& state, std::vector<InputEvent>& out, std::uint32_t time) {
  // The start index 2 is the last entry of kModifierOrder and must change with the array's length.
  for (int i = 2; i >= 0; --i) {
    const std::uint32_t bit = kModifierOrder[i];
    if (!(mods & bit) || !(state.heldModifiers & bit)) continue;
    // Cleared before the event is built, so a modifier's key-up no longer shows its own bit.
    state.heldModifiers &= ~bit;
    out.push_back(KeyEvent(Type::KeyUp, ModifierKey(bit), state.heldModifiers, state, time));
  }
}

}  // namespace

std::vector<InputEvent> MouseEvents(MouseAction action, int x, int y, InputState& state) {
  std::vector<InputEvent> out;
  // The first mouse command gives a move even to (0, 0), because the stored coordinates mean
  // nothing until cursorKnown is set.
  if (!state.cursorKnown || state.cursorX != x || state.cursorY != y)
    out.push_back(MouseEvent(Type::MouseMove, MouseButton::Left, x, y, state, 0));
  state.cursorKnown = true;
  state.cursorX = x;
  state.cursorY = y;
  const MouseButton button = action == MouseAction::RightClick    ? MouseButton::Right
                             : action == MouseAction::MiddleClick ? MouseButton::Middle
                                                                  : MouseButton::Left;
  auto add = [&](Type type, std::uint32_t time) { out.push_back(MouseEvent(type, button, x, y, state, time)); };
  switch (action) {
    case MouseAction::Click:
    case MouseAction::RightClick:
    case MouseAction::MiddleClick:
      add(Type::MouseDown, 0);
      add(Type::MouseUp, 0);
      break;
    case MouseAction::DoubleClick:
      add(Type::MouseDown, 0);
      add(Type::MouseUp, 10);
      add(Type::MouseDown, 20);
      add(Type::MouseUp, 30);
      break;
    // InputState has no field for pressed buttons, so pairing a Down with its Up is left to the
    // caller.
    case MouseAction::Down:
      add(Type::MouseDown, 0);
      break;
    case MouseAction::Up:
      add(Type::MouseUp, 0);
      break;
    case MouseAction::Move:
      break;
  }
  return out;
}

std::vector<InputEvent> WheelEvents(int notches, int x, int y, InputState& state) {
  std::vector<InputEvent> out = MouseEvents(MouseAction::Move, x, y, state);
  // The sign goes into the delta and the count into the loop: -3 gives three events of -120 at 0,
  // 10 and 20 ms. With 0 notches only the possible move remains.
  const int step = notches > 0 ? kWheelDelta : -kWheelDelta;
  for (int i = 0; i < std::abs(notches); ++i) {
    InputEvent ev = MouseEvent(Type::MouseWheel, MouseButton::Left, x, y, state, static_cast<std::uint32_t>(10 * i));
    ev.wheelDelta = step;
    out.push_back(std::move(ev));
  }
  return out;
}

std::vector<InputEvent> TextEvents(std::string_view bytes, const InputState& state) {
  InputEvent ev;
  ev.type = Type::Text;
  // The bytes are copied as given, without the decoding that TypeEvents does.
  ev.text = std::string(bytes);
  ev.modifiers = Modifiers(state.heldModifiers, state);
  return {std::move(ev)};
}

std::vector<InputEvent> ResizeEvents(int width, int height, const InputState& state) {
  InputEvent ev;
  ev.type = Type::Resize;
  ev.width = width;
  ev.height = height;
  ev.modifiers = Modifiers(state.heldModifiers, state);
  return {std::move(ev)};
}

std::vector<InputEvent> HostFocusEvents(bool gained, const InputState& state) {
  InputEvent ev;
  ev.type = gained ? Type::FocusGained : Type::FocusLost;
  // Losing the focus does not release held modifiers. The state is const here, and the event
  // reports them as they stand.
  ev.modifiers = Modifiers(state.heldModifiers, state);
  return {std::move(ev)};
}

std::vector<InputEvent> KeyEvents(KeyAction action, const KeyChord& chord, InputState& state) {
  std::vector<InputEvent> out;
  // Non-zero when the chord's key is itself a modifier, such as Shift alone. PressModifiers
  // handles only the chord's modifiers, so this bit is set and cleared by hand below. The release
  // mask that follows must be worked out before PressModifiers changes heldModifiers: with Ctrl
  // already held, a press of Ctrl+Shift+A releases Shift and leaves Ctrl down.
  const std::uint32_t own = OwnModifier(chord.key.vk);
  // A press releases only the modifiers it pressed itself; a key-up releases the chord's.
  const std::uint32_t release = action == KeyAction::Up ? chord.modifiers : chord.modifiers & ~state.heldModifiers;
  if (action != KeyAction::Up) {
    PressModifiers(chord.modifiers, state, out, 0);
    if (own) state.heldModifiers |= own;
    out.push_back(KeyEvent(Type::KeyDown, chord.key, state.heldModifiers, state, 0));
  }
  // The key comes up before its modifiers, so its key-up still carries them in the mask.
  if (action != KeyAction::Down) {
    if (own) state.heldModifiers &= ~own;
    out.push_back(KeyEvent(Type::KeyUp, chord.key, state.heldModifiers, state, 0));
    ReleaseModifiers(release, state, out, 0);
  }
  return out;
}

std::vector<InputEvent> TypeEvents(std::string_view utf8, InputState& state) {
  std::vector<InputEvent> out;
  std::uint32_t time = 0;
  // The loop step advances only the time, also after `continue`; DecodeNext advances i.
  for (std::size_t i = 0; i < utf8.size(); time += 10) {
    const std::size_t start = i;
    const char32_t cp = platform::unicode::DecodeNext(utf8, i);
    const std::string text(utf8.substr(start, i - start));
    std::optional<CharacterKey> key = KeyForCharacter(cp);
    if (!key) {
      InputEvent ev;
      ev.type = Type::Text;
      ev.time = time;
      // A replacement character is encoded afresh instead of copying the input, so bytes that did
      // not decode are not passed on.
      ev.text = cp == platform::unicode::kReplacement ? platform::unicode::Encode({&cp, 1}) : text;
      ev.modifiers = Modifiers(state.heldModifiers, state);
      out.push_back(std::move(ev));
      continue;
    }
    // Caps Lock makes a letter's key type the other case: Shift then gives the lower one.
    const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    // The comparison works as an exclusive or. With Caps Lock on, 'a' needs Shift (false != true)
    // and 'A' does not (true != true); digits and signs keep the key's own rule.
    const bool needsShift = key->shift != (letter && state.capsLock);
    // A Shift held by an earlier command is neither pressed again here nor released after the
    // character.
    const bool pressShift = needsShift && !(state.heldModifiers & kModShift);
    if (pressShift) PressModifiers(kModShift, state, out, time);
    InputEvent down = KeyEvent(Type::KeyDown, key->key, state.heldModifiers, state, time);
    if (cp >= 0x20) down.text = text;  // Tab's character comes from TranslateMessage
    out.push_back(std::move(down));
    out.push_back(KeyEvent(Type::KeyUp, key->key, state.heldModifiers, state, time));
    if (pressShift) ReleaseModifiers(kModShift, state, out, time);
  }
  return out;
}

}  // namespace demo_script
