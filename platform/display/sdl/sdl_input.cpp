/*
 * Turns SDL key, text, mouse, window and quit events into InputEvents, one SDL event at a time and
 * in the order SDL gave them. SDL reports a key press and the text it types separately, so a press
 * that may type is held in SdlInputState until its text arrives or another handled event shows
 * that none will. A focus loss is held in the same way, to see whether a gain follows. What is
 * still held after the last event comes out only through FlushPending. The state also carries the
 * modifiers of the last key event and what was learnt about right Alt.
 */
#include "platform/display/sdl/sdl_input.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/base/unicode.h"
#include "platform/base/virtual_keys.h"

namespace platform::display::sdl {
namespace {

// What a physical key is on the platform: its virtual key (and the one it has with Num Lock
// on, for the keypad), its set-1 scan code, and whether it may type a character.
struct KeyInfo {
  // Zero means that the table gives no virtual key; unless the layout's symbol supplies one, OnKey
  // drops the event.
  std::uint8_t vk = 0;
  std::uint8_t vkNumLock = 0;  // non-zero: keypad key whose virtual key follows Num Lock
  std::uint8_t scan = 0;
  bool extended = false;
  // True makes OnKey hold the press back for its text; false lets it out at once.
  bool types = true;
};

struct KeyEntry {
  SDL_Scancode scancode;
  KeyInfo info;
};

constexpr bool kNoText = false;

// Virtual keys here are those of the US layout; KeyCodeFromSdl replaces letters and digits by what
// the current layout gives. Keys that share a scan code are told apart by the extended flag:
// Return and keypad Enter are both 0x1C, and only the latter is extended. The order of entries
// does not matter, but of two entries for one SDL scan code the later would win.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_A, {'A', 0, 0x1E}},
    {SDL_SCANCODE_B, {'B', 0, 0x30}},
    {SDL_SCANCODE_C, {'C', 0, 0x2E}},
    {SDL_SCANCODE_D, {'D', 0, 0x20}},
    {SDL_SCANCODE_E, {'E', 0, 0x12}},
    {SDL_SCANCODE_F, {'F', 0, 0x21}},
    {SDL_SCANCODE_G, {'G', 0, 0x22}},
    {SDL_SCANCODE_H, {'H', 0, 0x23}},
    {SDL_SCANCODE_I, {'I', 0, 0x17}},
    {SDL_SCANCODE_J, {'J', 0, 0x24}},
    {SDL_SCANCODE_K, {'K', 0, 0x25}},
    {SDL_SCANCODE_L, {'L', 0, 0x26}},
    {SDL_SCANCODE_M, {'M', 0, 0x32}},
    {SDL_SCANCODE_N, {'N', 0, 0x31}},
    {SDL_SCANCODE_O, {'O', 0, 0x18}},
    {SDL_SCANCODE_P, {'P', 0, 0x19}},
    {SDL_SCANCODE_Q, {'Q', 0, 0x10}},
    {SDL_SCANCODE_R, {'R', 0, 0x13}},
    {SDL_SCANCODE_S, {'S', 0, 0x1F}},
    {SDL_SCANCODE_T, {'T', 0, 0x14}},
    {SDL_SCANCODE_U, {'U', 0, 0x16}},
    {SDL_SCANCODE_V, {'V', 0, 0x2F}},
    {SDL_SCANCODE_W, {'W', 0, 0x11}},
    {SDL_SCANCODE_X, {'X', 0, 0x2D}},
    {SDL_SCANCODE_Y, {'Y', 0, 0x15}},
    {SDL_SCANCODE_Z, {'Z', 0, 0x2C}},
    {SDL_SCANCODE_1, {'1', 0, 0x02}},
    {SDL_SCANCODE_2, {'2', 0, 0x03}},
    {SDL_SCANCODE_3, {'3', 0, 0x04}},
    {SDL_SCANCODE_4, {'4', 0, 0x05}},
    {SDL_SCANCODE_5, {'5', 0, 0x06}},
    {SDL_SCANCODE_6, {'6', 0, 0x07}},
    {SDL_SCANCODE_7, {'7', 0, 0x08}},
    {SDL_SCANCODE_8, {'8', 0, 0x09}},
    {SDL_SCANCODE_9, {'9', 0, 0x0A}},
    {SDL_SCANCODE_0, {'0', 0, 0x0B}},
    {SDL_SCANCODE_RETURN, {VK_RETURN, 0, 0x1C, false, kNoText}},
    {SDL_SCANCODE_ESCAPE, {VK_ESCAPE, 0, 0x01, false, kNoText}},
    {SDL_SCANCODE_BACKSPACE, {VK_BACK, 0, 0x0E, false, kNoText}},
    {SDL_SCANCODE_TAB, {VK_TAB, 0, 0x0F, false, kNoText}},
    {SDL_SCANCODE_SPACE, {VK_SPACE, 0, 0x39}},
    {SDL_SCANCODE_MINUS, {VK_OEM_MINUS, 0, 0x0C}},
    {SDL_SCANCODE_EQUALS, {VK_OEM_PLUS, 0, 0x0D}},
    {SDL_SCANCODE_LEFTBRACKET, {VK_OEM_4, 0, 0x1A}},
    {SDL_SCANCODE_RIGHTBRACKET, {VK_OEM_6, 0, 0x1B}},
    {SDL_SCANCODE_BACKSLASH, {VK_OEM_5, 0, 0x2B}},
    {SDL_SCANCODE_NONUSHASH, {VK_OEM_5, 0, 0x2B}},
    {SDL_SCANCODE_SEMICOLON, {VK_OEM_1, 0, 0x27}},
    {SDL_SCANCODE_APOSTROPHE, {VK_OEM_7, 0, 0x28}},
    {SDL_SCANCODE_GRAVE, {VK_OEM_3, 0, 0x29}},
    {SDL_SCANCODE_COMMA, {VK_OEM_COMMA, 0, 0x33}},
    {SDL_SCANCODE_PERIOD, {VK_OEM_PERIOD, 0, 0x34}},
    {SDL_SCANCODE_SLASH, {VK_OEM_2, 0, 0x35}},
    {SDL_SCANCODE_NONUSBACKSLASH, {VK_OEM_102, 0, 0x56}},
    {SDL_SCANCODE_CAPSLOCK, {VK_CAPITAL, 0, 0x3A, false, kNoText}},
    {SDL_SCANCODE_F1, {VK_F1, 0, 0x3B, false, kNoText}},
    {SDL_SCANCODE_F2, {VK_F2, 0, 0x3C, false, kNoText}},
    {SDL_SCANCODE_F3, {VK_F3, 0, 0x3D, false, kNoText}},
    {SDL_SCANCODE_F4, {VK_F4, 0, 0x3E, false, kNoText}},
    {SDL_SCANCODE_F5, {VK_F5, 0, 0x3F, false, kNoText}},
    {SDL_SCANCODE_F6, {VK_F6, 0, 0x40, false, kNoText}},
    {SDL_SCANCODE_F7, {VK_F7, 0, 0x41, false, kNoText}},
    {SDL_SCANCODE_F8, {VK_F8, 0, 0x42, false, kNoText}},
    {SDL_SCANCODE_F9, {VK_F9, 0, 0x43, false, kNoText}},
    {SDL_SCANCODE_F10, {VK_F10, 0, 0x44, false, kNoText}},
    {SDL_SCANCODE_F11, {VK_F11, 0, 0x57, false, kNoText}},
    {SDL_SCANCODE_F12, {VK_F12, 0, 0x58, false, kNoText}},
    {SDL_SCANCODE_PRINTSCREEN, {VK_SNAPSHOT, 0, 0x37, true, kNoText}},
    {SDL_SCANCODE_SCROLLLOCK, {VK_SCROLL, 0, 0x46, false, kNoText}},
    {SDL_SCANCODE_PAUSE, {VK_PAUSE, 0, 0x45, false, kNoText}},
    {SDL_SCANCODE_INSERT, {VK_INSERT, 0, 0x52, true, kNoText}},
    {SDL_SCANCODE_HOME, {VK_HOME, 0, 0x47, true, kNoText}},
    {SDL_SCANCODE_PAGEUP, {VK_PRIOR, 0, 0x49, true, kNoText}},
    {SDL_SCANCODE_DELETE, {VK_DELETE, 0, 0x53, true, kNoText}},
    {SDL_SCANCODE_END, {VK_END, 0, 0x4F, true, kNoText}},
    {SDL_SCANCODE_PAGEDOWN, {VK_NEXT, 0, 0x51, true, kNoText}},
    {SDL_SCANCODE_RIGHT, {VK_RIGHT, 0, 0x4D, true, kNoText}},
    {SDL_SCANCODE_LEFT, {VK_LEFT, 0, 0x4B, true, kNoText}},
    {SDL_SCANCODE_DOWN, {VK_DOWN, 0, 0x50, true, kNoText}},
    {SDL_SCANCODE_UP, {VK_UP, 0, 0x48, true, kNoText}},
    // Num Lock is extended and Pause is not, although both have scan code 0x45.
    {SDL_SCANCODE_NUMLOCKCLEAR, {VK_NUMLOCK, 0, 0x45, true, kNoText}},
    {SDL_SCANCODE_KP_DIVIDE, {VK_DIVIDE, 0, 0x35, true}},
    {SDL_SCANCODE_KP_MULTIPLY, {VK_MULTIPLY, 0, 0x37}},
    {SDL_SCANCODE_KP_MINUS, {VK_SUBTRACT, 0, 0x4A}},
    {SDL_SCANCODE_KP_PLUS, {VK_ADD, 0, 0x4E}},
    {SDL_SCANCODE_KP_ENTER, {VK_RETURN, 0, 0x1C, true, kNoText}},
    {SDL_SCANCODE_KP_1, {VK_END, VK_NUMPAD1, 0x4F}},
    {SDL_SCANCODE_KP_2, {VK_DOWN, VK_NUMPAD2, 0x50}},
    {SDL_SCANCODE_KP_3, {VK_NEXT, VK_NUMPAD3, 0x51}},
    {SDL_SCANCODE_KP_4, {VK_LEFT, VK_NUMPAD4, 0x4B}},
    {SDL_SCANCODE_KP_5, {VK_CLEAR, VK_NUMPAD5, 0x4C}},
    {SDL_SCANCODE_KP_6, {VK_RIGHT, VK_NUMPAD6, 0x4D}},
    {SDL_SCANCODE_KP_7, {VK_HOME, VK_NUMPAD7, 0x47}},
    {SDL_SCANCODE_KP_8, {VK_UP, VK_NUMPAD8, 0x48}},
    {SDL_SCANCODE_KP_9, {VK_PRIOR, VK_NUMPAD9, 0x49}},
    {SDL_SCANCODE_KP_0, {VK_INSERT, VK_NUMPAD0, 0x52}},
    {SDL_SCANCODE_KP_PERIOD, {VK_DELETE, VK_DECIMAL, 0x53}},
    {SDL_SCANCODE_APPLICATION, {VK_APPS, 0, 0x5D, true, kNoText}},
    {SDL_SCANCODE_LCTRL, {VK_CONTROL, 0, 0x1D, false, kNoText}},
    {SDL_SCANCODE_LSHIFT, {VK_SHIFT, 0, 0x2A, false, kNoText}},
    {SDL_SCANCODE_LALT, {VK_MENU, 0, 0x38, false, kNoText}},
    {SDL_SCANCODE_LGUI, {VK_LWIN, 0, 0x5B, true, kNoText}},
    {SDL_SCANCODE_RCTRL, {VK_CONTROL, 0, 0x1D, true, kNoText}},
    {SDL_SCANCODE_RSHIFT, {VK_SHIFT, 0, 0x36, false, kNoText}},
    {SDL_SCANCODE_RALT, {VK_MENU, 0, 0x38, true, kNoText}},
    {SDL_SCANCODE_RGUI, {VK_RWIN, 0, 0x5C, true, kNoText}},
    {SDL_SCANCODE_MODE, {VK_MENU, 0, 0x38, true, kNoText}},
};

// Looks a key up in an array indexed by SDL scan code, built from kKeys on the first call. A scan
// code in range but not listed gives a default KeyInfo: no virtual key, yet `types` is true, so a
// key that gets its virtual key from the layout's symbol is still held for its text. Out of range
// gives `none`, which never waits for text.
const KeyInfo& Info(SDL_Scancode scancode) {
  static const auto table = [] {
    std::array<KeyInfo, SDL_NUM_SCANCODES> t{};
    for (const KeyEntry& e : kKeys) t[e.scancode] = e.info;
    return t;
  }();
  static const KeyInfo none{0, 0, 0, false, false};
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? table[scancode] : none;
}

// Relies on SDL numbering the keypad keys from KP_DIVIDE to KP_PERIOD without a gap.
bool IsKeypad(SDL_Scancode scancode) {
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

// Floor division, so that positions left of or above the window stay there when scaled.
int Unscale(int v, int scale) { return v >= 0 ? v / scale : -((-v + scale - 1) / scale); }

// The first code point of UTF-8 text (0 when there is none or it is malformed).
char32_t FirstCodePoint(std::string_view text) {
  std::size_t i = 0;
  return text.empty() ? 0 : unicode::DecodeWellFormed(text, i).value_or(0);
}

// True when `text` is what the key gives by itself (or with Shift): Alt then only passed
// the character through, as right Alt does on layouts without AltGr.
bool IsKeysOwnCharacter(std::string_view text, SDL_Keycode sym) {
  // A symbol with the scan code bit names a key and not a character, so it proves nothing about
  // AltGr; the answer is then true, which leaves right Alt as it was.
  if (sym <= 0 || (sym & SDLK_SCANCODE_MASK)) return true;
  char32_t cp = FirstCodePoint(text);
  if (cp == static_cast<char32_t>(sym)) return true;
  // For the key 'q', both "q" and "Q" count as its own character, while "@" does not.
  return sym >= 'a' && sym <= 'z' && cp == static_cast<char32_t>(sym - 'a' + 'A');
}

void Emit(std::vector<InputEvent>& out, InputEvent event) { out.push_back(std::move(event)); }

// Sends the held key press, if there is one, and leaves nothing held. The reset is needed because
// moving the value out of an optional does not empty it, and the press would be sent again.
void ReleaseHeldKey(SdlInputState& state, std::vector<InputEvent>& out) {
  if (!state.heldKey) return;
  Emit(out, std::move(*state.heldKey));
  state.heldKey.reset();
  state.heldKeySym = SDLK_UNKNOWN;
}

// Key releases and keys that type nothing are sent straight away; a press that may type is only
// stored. TranslateSdlEvent has flushed any earlier press before this runs, so storing one does
// not overwrite another.
void OnKey(const SDL_KeyboardEvent& key, SdlInputState& state, std::vector<InputEvent>& out) {
  // Recorded before anything can return, since the text, mouse and window handlers take their
  // modifiers from here, even after a key that itself gives no event.
  state.mod = key.keysym.mod;
  KeyCode code = KeyCodeFromSdl(key.keysym.scancode, key.keysym.sym, (key.keysym.mod & KMOD_NUM) != 0);
  // A key the platform has no virtual key for makes no key message; its text still arrives.
  if (code.vk == 0) return;
  InputEvent event;
  event.type = key.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  event.time = key.timestamp;
  event.vk = code.vk;
  event.scanCode = code.scanCode;
  event.extended = code.extended;
  event.repeat = key.repeat != 0;
  event.modifiers = ModifiersFromSdl(key.keysym.mod, state.rightAltIsAltGr);
  // Only the press waits; text never belongs to a release.
  if (event.type == InputEvent::Type::KeyDown && Info(key.keysym.scancode).types) {
    state.heldKey = std::move(event);
    state.heldKeySym = key.keysym.sym;
    return;
  }
  Emit(out, std::move(event));
}

// Joins text to the key press held for it. Text that comes with Alt or Ctrl is dropped and the
// press goes out without it; text with no press held becomes a Text event of its own.
void OnText(const SDL_TextInputEvent& input, SdlInputState& state, std::vector<InputEvent>& out) {
  std::string_view text(input.text);
  if (text.empty()) return;
  const std::uint16_t mod = state.mod;
  bool altGr = (mod & KMOD_MODE) != 0 || ((mod & KMOD_RALT) && state.rightAltIsAltGr);
  // Learns from use whether right Alt is AltGr. If right Alt and Q type "@", the held symbol is
  // 'q' and the text is not its own character, so the layout must have a third level. Left Alt
  // must be up, as it would be a real Alt. Nothing in these handlers clears the flag again, so
  // later keys and mouse events follow it too.
  if (!altGr && state.heldKey && (mod & KMOD_RALT) && !(mod & KMOD_LALT) &&
      !IsKeysOwnCharacter(text, state.heldKeySym)) {
    // Right Alt typed a third-level character: it is AltGr on this layout.
    state.rightAltIsAltGr = true;
    // OnKey worked these out while right Alt still counted as Alt; without the update this first
    // AltGr character would go out as an Alt key.
    state.heldKey->modifiers = ModifiersFromSdl(mod, true);
    altGr = true;
  }
  // Computed after the check above, so that it sees a flag that was set just now.
  const std::uint32_t mods = ModifiersFromSdl(mod, state.rightAltIsAltGr);
  // With Alt or Ctrl held the key makes system keys or control characters, never text.
  if (!altGr && (mods & (kModAlt | kModCtrl))) {
    ReleaseHeldKey(state, out);
    return;
  }
  // The text travels inside the key press, so key and character reach the receiver as one event.
  if (state.heldKey) {
    state.heldKey->text = std::string(text);
    ReleaseHeldKey(state, out);
    return;
  }
  // No key is waiting, as when an input method commits text or a second piece of text follows one
  // key.
  InputEvent event;
  event.type = InputEvent::Type::Text;
  event.time = input.timestamp;
  event.modifiers = mods;
  event.text = std::string(text);
  Emit(out, std::move(event));
}

// The host window an event came from, or null when desktop windows are shown and the window
// is not (or no longer) one of them.
const HostOrigin* HostOf(std::uint32_t windowId, const SdlInputState& state) {
  static const HostOrigin whole{};
  // With no hosts registered a single window shows the whole screen, so the window id is not
  // looked at and one default origin serves.
  if (state.hosts.empty()) return &whole;
  auto it = state.hosts.find(windowId);
  return it == state.hosts.end() ? nullptr : &it->second;
}

// The screen position of a host window's pixel.
POINT ScreenPoint(const HostOrigin& host, int x, int y, int scale) {
  // With scale 2 and the window's origin at 100, host pixel -3 becomes -2 and so screen position
  // 98; plain division would give -1 and 99.
  return POINT{host.origin.x + Unscale(x, scale), host.origin.y + Unscale(y, scale)};
}

// Positions come out in screen coordinates, whichever host window the event belongs to. Events of
// a window that is not known are dropped.
void OnMouse(const SDL_Event& e, SdlInputState& state, std::vector<InputEvent>& out) {
  // The window id has to be read from the union member that matches the event type.
  const std::uint32_t windowId = e.type == SDL_MOUSEMOTION  ? e.motion.windowID
                                 : e.type == SDL_MOUSEWHEEL ? e.wheel.windowID
                                                            : e.button.windowID;
  const HostOrigin* host = HostOf(windowId, state);
  if (host == nullptr) return;
  InputEvent event;
  event.time = e.common.timestamp;
  event.modifiers = ModifiersFromSdl(state.mod, state.rightAltIsAltGr);
  if (e.type == SDL_MOUSEMOTION) {
    event.type = InputEvent::Type::MouseMove;
    POINT p = ScreenPoint(*host, e.motion.x, e.motion.y, state.scale);
    event.x = p.x;
    event.y = p.y;
  } else if (e.type == SDL_MOUSEWHEEL) {
    // SDL reports the opposite sign when the direction is flipped, so it is turned back here.
    int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
    // A purely horizontal scroll has no vertical steps and gives no event.
    if (steps == 0) return;
    event.type = InputEvent::Type::MouseWheel;
    // One wheel step is 120 units on the platform: two steps with a flipped direction give -240.
    event.wheelDelta = steps * 120;
    POINT p = ScreenPoint(*host, e.wheel.mouseX, e.wheel.mouseY, state.scale);
    event.x = p.x;
    event.y = p.y;
  } else {
    switch (e.button.button) {
      case SDL_BUTTON_LEFT:
        event.button = MouseButton::Left;
        break;
      case SDL_BUTTON_RIGHT:
        event.button = MouseButton::Right;
        break;
      case SDL_BUTTON_MIDDLE:
        event.button = MouseButton::Middle;
        break;
      // Other buttons, such as the side ones, give no event at all.
      default:
        return;
    }
    event.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
    POINT p = ScreenPoint(*host, e.button.x, e.button.y, state.scale);
    event.x = p.x;
    event.y = p.y;
  }
  Emit(out, std::move(event));
}

// Handles close, focus, move and size changes. What a size change means depends on whether the
// hosts show single windows or the whole screen.
void OnWindow(const SDL_WindowEvent& w, SdlInputState& state, std::vector<InputEvent>& out) {
  const HostOrigin* host = HostOf(w.windowID, state);
  if (host == nullptr) return;
  const bool perWindow = !state.hosts.empty();
  InputEvent event;
  event.time = w.timestamp;
  event.modifiers = ModifiersFromSdl(state.mod, state.rightAltIsAltGr);
  event.window = host->window;
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // Tells an SDL_QUIT that comes right after this that its Close has already been sent.
      state.closePending = true;
      event.type = InputEvent::Type::Close;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      event.type = InputEvent::Type::FocusLost;
      // Held and not sent, because a gain by another host window would cancel it. Otherwise the
      // next handled event or FlushPending sends it.
      state.focusLost = std::move(event);
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The focus went from one of the program's host windows to another: one activation.
      if (state.focusLost && state.focusLost->window != event.window) state.focusLost.reset();
      // Still here only if the same window lost and regained the focus; the loss must go out ahead
      // of the gain.
      if (state.focusLost) {
        Emit(out, std::move(*state.focusLost));
        state.focusLost.reset();
      }
      event.type = InputEvent::Type::FocusGained;
      break;
    case SDL_WINDOWEVENT_MOVED: {
      // Where the single window lies on the host has no meaning for the virtual screen.
      if (!perWindow) return;
      event.type = InputEvent::Type::WindowMoved;
      // Host position 250 with the desktop origin at 50 and scale 2 gives 100.
      event.x = Unscale(w.data1 - state.desktopOrigin.x, state.scale);
      event.y = Unscale(w.data2 - state.desktopOrigin.y, state.scale);
      break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      if (perWindow) {
        event.type = InputEvent::Type::WindowSized;
        // Part of a scaled pixel is cut off, and a window smaller than one scaled pixel still
        // counts as one.
        event.width = std::max(1, w.data1 / state.scale);
        event.height = std::max(1, w.data2 / state.scale);
        break;
      }
      int width = std::max(1, w.data1 / state.scale);
      int height = std::max(1, w.data2 / state.scale);
      // At scale 2, host widths 1600 and 1601 both give 800, so such a change is not reported.
      // Storing the new size below also silences repeated events for the same size.
      if (width == state.width && height == state.height) return;
      state.width = width;
      state.height = height;
      event.type = InputEvent::Type::Resize;
      event.width = width;
      event.height = height;
      break;
    }
    default:
      return;
  }
  Emit(out, std::move(event));
}

}  // namespace

std::uint32_t ModifiersFromSdl(std::uint16_t mod, bool rightAltIsAltGr) {
  std::uint32_t m = 0;
  if (mod & KMOD_SHIFT) m |= kModShift;
  if (mod & KMOD_CTRL) m |= kModCtrl;
  // Right Alt counts as Alt only while it is not known to be AltGr and SDL does not report the
  // mode key. Left Alt always counts.
  bool rightAlt = (mod & KMOD_RALT) && !rightAltIsAltGr && !(mod & KMOD_MODE);
  if ((mod & KMOD_LALT) || rightAlt) m |= kModAlt;
  if (mod & KMOD_NUM) m |= kModNumLock;
  if (mod & KMOD_CAPS) m |= kModCapsLock;
  if (mod & KMOD_SCROLL) m |= kModScrollLock;
  return m;
}

// Starts from the table's entry for the physical key and then lets Num Lock or the layout change
// the virtual key. The scan code and extended flag keep describing the position.
KeyCode KeyCodeFromSdl(SDL_Scancode scancode, SDL_Keycode sym, bool numLock) {
  const KeyInfo& info = Info(scancode);
  KeyCode code{info.vk, info.scan, info.extended};
  // Keypad 7 is VK_HOME, or VK_NUMPAD7 with Num Lock on; its scan code is 0x47 either way.
  if (info.vkNumLock != 0 && numLock) code.vk = info.vkNumLock;
  if (!IsKeypad(scancode)) {
    // Letters follow the layout (the symbol stays lower-case with Shift); so do digits
    // where the layout has them, else the top row's position gives them.
    if (sym >= 'a' && sym <= 'z') code.vk = static_cast<std::uint8_t>(sym - 'a' + 'A');
    if (sym >= '0' && sym <= '9') code.vk = static_cast<std::uint8_t>(sym);
  }
  return code;
}

// Sends whatever is being held: first the key press, then the focus loss. A press with Ctrl or Alt
// is not marked as typing nothing, since for such keys missing text is normal and does not point
// to a dead key.
void FlushPending(SdlInputState& state, std::vector<InputEvent>& out) {
  // SDL sends the text that a key types: a key that typed none (a dead key) types nothing,
  // where the US layout would give its own character.
  if (state.heldKey && !(state.heldKey->modifiers & (kModCtrl | kModAlt))) state.heldKey->typesNothing = true;
  ReleaseHeldKey(state, out);
  if (state.focusLost) {
    Emit(out, std::move(*state.focusLost));
    state.focusLost.reset();
  }
}

void TranslateSdlEvent(const SDL_Event& event, SdlInputState& state, std::vector<InputEvent>& out) {
  // Text must come before the flush below, which would send the held press without it and mark it
  // as typing nothing.
  if (event.type == SDL_TEXTINPUT) {
    OnText(event.text, state, out);
    return;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_WINDOWEVENT:
    case SDL_QUIT:
      break;
    default:
      // Returning before the flush keeps a held press waiting when such an event falls between the
      // key and its text.
      return;  // events that say nothing about input, such as text editing
  }
  // A focus change between host windows comes as a loss and a gain in a row.
  const bool focusGain = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
  if (focusGain) {
    // The loss is set aside so that FlushPending sends only the held key; OnWindow then compares
    // the loss with the window that gains the focus. The reset is needed because a moved-from
    // optional still holds a value.
    std::optional<InputEvent> lost = std::move(state.focusLost);
    state.focusLost.reset();
    FlushPending(state, out);
    state.focusLost = std::move(lost);
  } else {
    FlushPending(state, out);
  }
  // Read and cleared before dispatch, so the mark of a window close lasts only until the next
  // handled event. If that is SDL_QUIT it is swallowed; a second window close sets the mark
  // afresh.
  const bool closePending = state.closePending;
  state.closePending = false;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key, state, out);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      OnMouse(event, state, out);
      break;
    case SDL_WINDOWEVENT:
      OnWindow(event.window, state, out);
      break;
    case SDL_QUIT: {
      // The close button gives a window close and then SDL_QUIT: one Close in all.
      if (closePending) break;
      // A quit that no window close announced names no window, so `window` keeps its default.
      InputEvent close;
      close.type = InputEvent::Type::Close;
      close.time = event.quit.timestamp;
      Emit(out, std::move(close));
      break;
    }
  }
}

}  // namespace platform::display::sdl
