// The display: the only source of input and the only sink of pixels. The window system owns
// the virtual screen (a Surface of size()) and hands the display the damaged rectangles to
// show; the display hands the window system raw input events in screen coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"
#include "platform/gdi/surface.h"

namespace platform::display {

// Modifier and lock state carried by every input event.
enum Modifier : std::uint32_t {
  kModShift = 1u << 0,
  kModCtrl = 1u << 1,
  kModAlt = 1u << 2,  // left Alt, or right Alt when it is not AltGr
  kModNumLock = 1u << 8,
  kModCapsLock = 1u << 9,
  kModScrollLock = 1u << 10,
};

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
  enum class Type : std::uint8_t {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    KeyDown,  // vk, scanCode, extended, repeat
    KeyUp,
    Text,         // UTF-8 text typed; never control characters
    Close,        // the host asked to close (window manager close button)
    Resize,       // the host window changed size: width, height of the virtual screen
    FocusLost,    // the host window lost the keyboard focus
    FocusGained,
  };
  Type type = Type::MouseMove;
  std::uint32_t time = 0;  // ms on the display's clock
  int x = 0;               // mouse: screen position (may lie outside the screen while dragging)
  int y = 0;
  MouseButton button = MouseButton::Left;
  int wheelDelta = 0;  // multiples of 120, positive away from the user
  std::uint8_t vk = 0;
  std::uint16_t scanCode = 0;
  bool extended = false;
  bool repeat = false;
  std::uint32_t modifiers = 0;  // Modifier bits at the time of the event
  // Text: the characters typed. KeyDown: what this key press typed, when the host told us
  // (empty otherwise; TranslateMessage then derives the character from the key and the
  // Shift, Ctrl and lock state with a US layout, including the control characters).
  std::string text;
  int width = 0;
  int height = 0;
};

class Display {
 public:
  virtual ~Display() = default;

  virtual SIZE size() const = 0;
  // Shows the given rectangles of the screen surface (screen coordinates, already clipped).
  virtual void present(const gdi::Surface& screen, std::span<const RECT> damage) = 0;
  // Next input event. timeoutMs < 0 waits without limit, 0 polls; false when none came in
  // time. The window system polls while it has other work (posted messages, paint) and
  // waits only when it has none, after presenting. The headless display never blocks:
  // when the program waits with nothing queued it asks its idle handler.
  virtual bool nextEvent(InputEvent& out, int timeoutMs) = 0;
  // Milliseconds on the display's clock (virtual on the headless display).
  virtual std::uint32_t now() const = 0;
  virtual std::string clipboardText() = 0;
  virtual void setClipboardText(std::string_view text) = 0;
  // The caption of the main window, for the host window's title.
  virtual void setTitle(std::string_view title) = 0;
  // The current lock-key state (kModNumLock etc.) as the host reports it.
  virtual std::uint32_t lockState() const = 0;
};

// The display of this process, opened on first use from PLATFORM_DISPLAY ("sdl", the
// default, or "headless"), PLATFORM_SCREEN ("WxH", default 640x480) and PLATFORM_SCALE.
// A bad value or no display available prints one line on stderr and exits with status 2.
Display& Current();
// Replaces the current display (tests and tools install a headless display of their own).
void SetCurrent(std::unique_ptr<Display> display);
// True once a display has been opened or set.
bool HasCurrent();

}  // namespace platform::display
