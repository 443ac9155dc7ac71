#include "platform/display/sdl/sdl_display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "platform/display/sdl/sdl_input.h"

namespace platform::display::sdl {
namespace {

constexpr const char* kNoDisplay = "no display: set DISPLAY or WAYLAND_DISPLAY, or PLATFORM_DISPLAY=headless";
// How long a key-down waits for the text it types when SDL has not queued it yet.
constexpr Uint32 kTextWaitMs = 10;
constexpr std::uint32_t kLockBits = kModNumLock | kModCapsLock | kModScrollLock;

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Owns SDL's video subsystem for the lifetime of the display.
struct VideoSubsystem {
  bool initialised = false;
  VideoSubsystem() = default;
  VideoSubsystem(VideoSubsystem&& other) noexcept : initialised(std::exchange(other.initialised, false)) {}
  VideoSubsystem& operator=(VideoSubsystem&&) = delete;
  ~VideoSubsystem() {
    if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

class SdlDisplay final : public Display {
 public:
  SdlDisplay(VideoSubsystem video, SDL_Window* window, int width, int height, int scale)
      : m_video(std::move(video)), m_window(window), m_width(width), m_height(height), m_scale(scale) {
    m_input.scale = scale;
    m_input.width = width;
    m_input.height = height;
    m_input.mod = static_cast<std::uint16_t>(SDL_GetModState());
    m_locks = ModifiersFromSdl(m_input.mod, false) & kLockBits;
  }

  SIZE size() const override { return SIZE{m_width, m_height}; }
  void present(const gdi::Surface& screen, std::span<const RECT> damage) override;
  bool nextEvent(InputEvent& out, int timeoutMs) override;
  std::uint32_t now() const override { return SDL_GetTicks(); }
  std::string clipboardText() override;
  void setClipboardText(std::string_view text) override { SDL_SetClipboardText(std::string(text).c_str()); }
  void setTitle(std::string_view title) override { SDL_SetWindowTitle(m_window.get(), std::string(title).c_str()); }
  // As of the last event handed out: SDL's own state has already seen every queued event.
  std::uint32_t lockState() const override { return m_locks; }

 private:
  void handle(const SDL_Event& event);
  void drain();
  void copyRows(SDL_Surface* target, const gdi::Surface& screen, const RECT& r);

  VideoSubsystem m_video;                               // released last: the window goes first
  std::unique_ptr<SDL_Window, WindowDeleter> m_window;  // the host window
  int m_width;                                          // the virtual screen, as of the last event taken
  int m_height;
  int m_scale;                           // host pixels per screen pixel, each way
  SdlInputState m_input;                 // the event translation's state
  std::vector<InputEvent> m_translated;  // scratch for one translation
  std::deque<InputEvent> m_ready;        // translated events not yet taken
  std::vector<SDL_Rect> m_hostRects;     // scratch: damage in host pixels
  std::vector<std::uint32_t> m_row;      // scratch: one scaled row
  std::uint32_t m_locks = 0;             // lock keys as of the last event handed out
};

void SdlDisplay::copyRows(SDL_Surface* target, const gdi::Surface& screen, const RECT& r) {
  const int width = static_cast<int>(r.right - r.left);
  const int hostWidth = width * m_scale;
  const bool direct = target->format->format == SDL_PIXELFORMAT_XRGB8888;
  auto* base = static_cast<std::uint8_t*>(target->pixels);
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* src = screen.row(y) + r.left;
    if (m_scale == 1) {
      m_row.assign(src, src + width);
    } else {
      m_row.resize(static_cast<std::size_t>(hostWidth));
      for (int x = 0; x < width; ++x) std::fill_n(m_row.begin() + x * m_scale, m_scale, src[x]);
    }
    for (int sy = 0; sy < m_scale; ++sy) {
      std::uint8_t* dst = base + static_cast<std::size_t>(y * m_scale + sy) * target->pitch +
                          static_cast<std::size_t>(r.left * m_scale) * target->format->BytesPerPixel;
      if (direct) {
        std::memcpy(dst, m_row.data(), m_row.size() * sizeof(std::uint32_t));
      } else {
        SDL_ConvertPixels(hostWidth, 1, SDL_PIXELFORMAT_XRGB8888, m_row.data(), hostWidth * 4, target->format->format,
                          dst, target->pitch);
      }
    }
  }
}

void SdlDisplay::present(const gdi::Surface& screen, std::span<const RECT> damage) {
  SDL_Surface* target = SDL_GetWindowSurface(m_window.get());
  if (target == nullptr) return;
  // The host window may be larger or smaller than the screen while a resize is under way.
  const int width = std::min({screen.width, m_width, target->w / m_scale});
  const int height = std::min({screen.height, m_height, target->h / m_scale});
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  m_hostRects.clear();
  for (const RECT& d : damage) {
    RECT r{std::max<LONG>(d.left, 0), std::max<LONG>(d.top, 0), std::min<LONG>(d.right, width),
           std::min<LONG>(d.bottom, height)};
    if (r.left >= r.right || r.top >= r.bottom) continue;
    copyRows(target, screen, r);
    m_hostRects.push_back(SDL_Rect{static_cast<int>(r.left) * m_scale, static_cast<int>(r.top) * m_scale,
                                   static_cast<int>(r.right - r.left) * m_scale,
                                   static_cast<int>(r.bottom - r.top) * m_scale});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (!m_hostRects.empty()) {
    SDL_UpdateWindowSurfaceRects(m_window.get(), m_hostRects.data(), static_cast<int>(m_hostRects.size()));
  }
}

void SdlDisplay::handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      // The window surface keeps the last frame; show it again.
      case SDL_WINDOWEVENT_EXPOSED:
        SDL_UpdateWindowSurface(m_window.get());
        break;
      // SDL brings its modifier state up to date on focus-in without key events.
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_input.mod = static_cast<std::uint16_t>(SDL_GetModState());
        break;
      default:
        break;
    }
  }
  m_translated.clear();
  TranslateSdlEvent(event, m_input, m_translated);
  for (InputEvent& e : m_translated) m_ready.push_back(std::move(e));
}

void SdlDisplay::drain() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (!m_input.heldKey) return;
  if (SDL_WaitEventTimeout(&event, kTextWaitMs)) {
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
  }
  m_translated.clear();
  FlushHeldKey(m_input, m_translated);
  for (InputEvent& e : m_translated) m_ready.push_back(std::move(e));
}

bool SdlDisplay::nextEvent(InputEvent& out, int timeoutMs) {
  const Uint32 start = SDL_GetTicks();
  while (m_ready.empty()) {
    SDL_Event event;
    int got = 0;
    if (timeoutMs < 0) {
      got = SDL_WaitEvent(&event);
    } else {
      const Uint32 elapsed = SDL_GetTicks() - start;
      const int remaining = elapsed >= static_cast<Uint32>(timeoutMs) ? 0 : timeoutMs - static_cast<int>(elapsed);
      got = remaining == 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, remaining);
    }
    if (!got) break;
    handle(event);
    drain();
  }
  if (m_ready.empty()) return false;
  out = std::move(m_ready.front());
  m_ready.pop_front();
  m_locks = out.modifiers & kLockBits;
  if (out.type == InputEvent::Type::Resize) {
    m_width = out.width;
    m_height = out.height;
  }
  return true;
}

std::string SdlDisplay::clipboardText() {
  char* text = SDL_GetClipboardText();
  std::string result = text != nullptr ? text : "";
  SDL_free(text);
  return result;
}

}  // namespace

int ScaleForMonitor(float dpi, int width, int height, int usableWidth, int usableHeight) {
  int scale = 1;
  if (std::isfinite(dpi) && dpi > 0) scale = static_cast<int>(std::lround(dpi / 96.0f));
  scale = std::clamp(scale, 1, kMaxScale);
  while (scale > 1 &&
         ((usableWidth > 0 && width * scale > usableWidth) || (usableHeight > 0 && height * scale > usableHeight))) {
    --scale;
  }
  return scale;
}

std::unique_ptr<Display> OpenSdlDisplay(const DisplayConfig& config, std::string& error) {
  // Without this the window surface goes through OpenGL, which on a software renderer costs
  // far more than copying the damaged rectangles.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A click that activates the window also reaches it, as on the desktop we present.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without a server to name SDL would probe them all (and print on the way) before settling
  // on its offscreen driver; say so at once instead.
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (!Set(requested) && !Set(std::getenv("DISPLAY")) && !Set(std::getenv("WAYLAND_DISPLAY"))) {
    error = kNoDisplay;
    return nullptr;
  }
  VideoSubsystem video;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  video.initialised = true;
  // With no X server SDL quietly picks its offscreen driver; nobody would see the window.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr ||
      (std::strcmp(driver, "offscreen") == 0 && (requested == nullptr || std::strcmp(requested, "offscreen") != 0))) {
    error = kNoDisplay;
    return nullptr;
  }
  int scale = config.scale;
  if (scale == 0) {
    float dpi = 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) dpi = 96;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    scale = ScaleForMonitor(dpi, config.width, config.height, usable.w, usable.h);
  }
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width * scale,
                                        config.height * scale, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = std::string("no display: cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_StartTextInput();
  return std::make_unique<SdlDisplay>(std::move(video), window, config.width, config.height, scale);
}

}  // namespace platform::display::sdl
