// The display: the only source of input and the only sink of pixels. The window system owns
// the virtual screen (a Surface of size()) and hands the display the damaged rectangles to
// show; the display hands the window system raw input events in screen coordinates.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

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
    Text,       // UTF-8 text typed; never control characters
    Close,      // the host asked to close (window manager close button)
    Resize,     // the host window changed size: width, height of the virtual screen
    FocusLost,  // the host window lost the keyboard focus
    FocusGained,
    WindowMoved,  // the host moved `window`: x, y its new top-left corner on the screen
    WindowSized,  // the host resized `window`: width, height its new outer size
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
  // Close, FocusLost, FocusGained, WindowMoved, WindowSized: the top-level window (a
  // TopLevel id) whose host window it concerns; 0 when the one host window shows the
  // whole screen, and the event concerns the program.
  std::uintptr_t window = 0;
  // KeyDown: the host said that this press typed nothing (a dead key waiting for the next
  // key): TranslateMessage makes no character of it.
  bool typesNothing = false;
  // Text: the characters typed. KeyDown: what this key press typed, when the host told us
  // (empty otherwise; TranslateMessage then derives the character from the key and the
  // Shift, Ctrl and lock state with a US layout, including the control characters).
  std::string text;
  int width = 0;
  int height = 0;
};

// A visible top-level window as the window system describes it to a display that shows each
// in a host window of its own.
struct TopLevel {
  std::uintptr_t id = 0;     // its handle
  std::uintptr_t owner = 0;  // the owner's id, 0 for none: the host window is transient for it
  RECT rect{};               // screen coordinates
  std::string title;
  HICON iconBig = nullptr;
  HICON iconSmall = nullptr;
  bool popup = false;    // a menu or another captionless popup: it takes no focus from the host
  bool enabled = true;   // a disabled window refuses the host's focus (its modal dialog is up)
  bool sizable = false;  // it has a sizing border

  // Field by field: RECT has no comparison of its own.
  bool operator==(const TopLevel& o) const {
    auto key = [](const TopLevel& t) {
      return std::tie(t.id, t.owner, t.rect.left, t.rect.top, t.rect.right, t.rect.bottom, t.title, t.iconBig,
                      t.iconSmall, t.popup, t.enabled, t.sizable);
    };
    return key(*this) == key(o);
  }
};

// What a press at a point of a top-level window means to the host: its own (the window
// system handles it), or the start of a move or of a resize by the host's window manager.
enum class HostHit : std::uint8_t {
  Normal,
  Move,
  ResizeTopLeft,
  ResizeTop,
  ResizeTopRight,
  ResizeRight,
  ResizeBottomRight,
  ResizeBottom,
  ResizeBottomLeft,
  ResizeLeft,
};
// Asked by the display for a point (screen coordinates) of the top-level window `id`.
using HostHitTest = std::function<HostHit(std::uintptr_t id, POINT screen)>;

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
  // Whether that clock moves only when the display's driver moves it (the headless
  // display): a wait for a timer then ends at once instead of passing time.
  virtual bool virtualClock() const { return false; }
  virtual std::string clipboardText() = 0;
  virtual void setClipboardText(std::string_view text) = 0;
  // The caption of the main window, for the host window's title.
  virtual void setTitle(std::string_view title) = 0;
  // The current lock-key state (kModNumLock etc.) as the host reports it.
  virtual std::uint32_t lockState() const = 0;
  // True when the display shows each top-level window in a host window of its own: it is
  // then told of them before every present.
  virtual bool showsWindows() const { return false; }
  // The visible top-level windows, bottom of the z-order first, and the active one (0 for
  // none).
  virtual void showWindows(std::span<const TopLevel> /*windows*/, std::uintptr_t /*active*/) {}
  // How a press on a top-level window is to be handled; only a display with a host window
  // per top-level window asks.
  virtual void setHitTest(HostHitTest /*test*/) {}
  // Where the host desktop shows a rectangle of the screen (its coordinates are what a
  // screen reader is told), and the screen point at a desktop point. A display with no
  // desktop (headless) leaves both as they are.
  virtual RECT toDesktop(const RECT& screen) const { return screen; }
  virtual POINT fromDesktop(POINT desktop) const { return desktop; }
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
