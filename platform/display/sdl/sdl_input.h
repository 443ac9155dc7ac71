// SDL events to the display's input events: a pure translation over a small state, so that
// it can be tested with synthetic SDL events and no window.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/display.h"

namespace platform::display::sdl {

// A host window as the translation sees it: the top-level window it shows (0 for the one
// host window of a virtual desktop) and where its top-left pixel is on the virtual screen.
struct HostOrigin {
  std::uintptr_t window = 0;
  POINT origin{};
};

struct SdlInputState {
  int scale = 1;  // host pixels per virtual-screen pixel
  // Desktop windows: the host windows by SDL window id, and where the virtual screen's
  // origin lies on the host's desktop (host pixels). Events of a window not listed are
  // dropped. Empty: one host window shows the whole virtual screen.
  std::unordered_map<std::uint32_t, HostOrigin> hosts;
  POINT desktopOrigin{};
  std::uint16_t mod = 0;                  // SDL modifier state as of the last key event
  std::optional<InputEvent> heldKey;      // a key-down waiting for the text it may type
  SDL_Keycode heldKeySym = SDLK_UNKNOWN;  // that key's symbol, to tell AltGr text from Alt
  bool rightAltIsAltGr = false;           // learned when right Alt first typed a third-level character
  bool closePending = false;              // a window close was sent; swallow the SDL_QUIT that follows
  std::optional<InputEvent> focusLost;    // held: dropped when another host window gains the focus
  int width = 0;                          // virtual-screen size last reported, to drop repeats
  int height = 0;
};

// Translates one SDL event, appending what it produces to `out` (often nothing, sometimes
// a held event and the event itself). A key-down that may type is held in `state` until
// the next event shows whether SDL_TEXTINPUT follows it; a host window's focus loss is held
// until the next event shows whether another of the program's host windows gains it.
void TranslateSdlEvent(const SDL_Event& event, SdlInputState& state, std::vector<InputEvent>& out);
// Releases what is held: a key-down with no text typed nothing, unless Ctrl or Alt was
// held (the platform then makes control characters and system characters of the key).
// Call when no further SDL event came in time.
void FlushPending(SdlInputState& state, std::vector<InputEvent>& out);

// Display modifier bits (kModShift...) for an SDL modifier state.
std::uint32_t ModifiersFromSdl(std::uint16_t mod, bool rightAltIsAltGr);

// The virtual key, set-1 scan code and extended flag of an SDL key.
struct KeyCode {
  std::uint8_t vk = 0;
  std::uint16_t scanCode = 0;
  bool extended = false;
};
KeyCode KeyCodeFromSdl(SDL_Scancode scancode, SDL_Keycode sym, bool numLock);

}  // namespace platform::display::sdl
