#include "platform/display/sdl/sdl_display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/display/sdl/sdl_host_window.h"
#include "platform/display/sdl/sdl_input.h"
#include "platform/display/sdl/sdl_libraries.h"
#include "platform/display/sdl/x11_window_manager.h"
#include "platform/display/wait_source.h"
#include "platform/gdi/font_resolver.h"
#include "platform/gdi/surface_dc.h"

namespace platform::display::sdl {
namespace {

constexpr const char* kNoDisplay = "no display: set DISPLAY or WAYLAND_DISPLAY, or PLATFORM_DISPLAY=headless";
// How long a key-down waits for the text it types when SDL has not queued it yet.
constexpr Uint32 kTextWaitMs = 10;
constexpr std::uint32_t kLockBits = kModNumLock | kModCapsLock | kModScrollLock;
// Positions asked of the host and not yet reported back, kept to tell them from its own.
constexpr std::size_t kMaxMovesAsked = 8;
constexpr int kBigIconSide = 32;
constexpr int kSmallIconSide = 16;
// While other work is watched, the longest one wait for it lasts before SDL's own queue is
// looked at again (events that SDL queues from threads of its own wake no descriptor; the
// display starts only SDL's video, whose events come over the X connection), and the step
// when the X connection's descriptor is not known.
constexpr int kWatchStepMs = 250;
constexpr int kBlindStepMs = 10;

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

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

SDL_HitTestResult HitOfHost(HostHit hit) {
  switch (hit) {
    case HostHit::Move:
      return SDL_HITTEST_DRAGGABLE;
    case HostHit::ResizeTopLeft:
      return SDL_HITTEST_RESIZE_TOPLEFT;
    case HostHit::ResizeTop:
      return SDL_HITTEST_RESIZE_TOP;
    case HostHit::ResizeTopRight:
      return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HostHit::ResizeRight:
      return SDL_HITTEST_RESIZE_RIGHT;
    case HostHit::ResizeBottomRight:
      return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case HostHit::ResizeBottom:
      return SDL_HITTEST_RESIZE_BOTTOM;
    case HostHit::ResizeBottomLeft:
      return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HostHit::ResizeLeft:
      return SDL_HITTEST_RESIZE_LEFT;
    case HostHit::Normal:
      break;
  }
  return SDL_HITTEST_NORMAL;
}

// An SDL surface holding an icon image (0xAARRGGBB), or null.
SDL_Surface* IconSurface(const gdi::IconImage& image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                image.argb.data() + static_cast<std::size_t>(y) * image.width,
                static_cast<std::size_t>(image.width) * 4);
  }
  return surface;
}

class SdlDisplay;

// A top-level window shown in a host window of its own.
struct Shown {
  SdlDisplay* display = nullptr;
  TopLevel window;  // as last told
  std::unique_ptr<HostWindow> host;
  RECT hostRect{};               // where the host has the window (screen coordinates)
  std::deque<POINT> movesAsked;  // positions asked of the host, not yet reported back
  bool full = true;              // the next present copies the whole rectangle
};

class SdlDisplay final : public Display {
 public:
  // `whole` is the one host window of a virtual desktop; null: a host window per top-level
  // window on a screen of `screen` whose origin is host pixel `desktopOrigin`.
  SdlDisplay(VideoSubsystem video, SIZE screen, int scale, POINT desktopOrigin, std::unique_ptr<HostWindow> whole)
      : m_video(std::move(video)),
        m_whole(std::move(whole)),
        m_width(screen.cx),
        m_height(screen.cy),
        m_scale(scale),
        m_desktopOrigin(desktopOrigin) {
    m_input.scale = scale;
    m_input.width = screen.cx;
    m_input.height = screen.cy;
    m_input.desktopOrigin = desktopOrigin;
    m_input.mod = static_cast<std::uint16_t>(SDL_GetModState());
    m_locks = ModifiersFromSdl(m_input.mod, false) & kLockBits;
  }
  ~SdlDisplay() override {
    m_shown.clear();  // the host windows go before the video subsystem
    m_whole.reset();
  }

  SIZE size() const override { return SIZE{m_width, m_height}; }
  void present(const gdi::Surface& screen, std::span<const RECT> damage) override;
  bool nextEvent(InputEvent& out, int timeoutMs) override;
  std::uint32_t now() const override { return SDL_GetTicks(); }
  std::string clipboardText() override;
  void setClipboardText(std::string_view text) override { SDL_SetClipboardText(std::string(text).c_str()); }
  void setTitle(std::string_view title) override {
    if (m_whole) SDL_SetWindowTitle(m_whole->get(), std::string(title).c_str());
  }
  // As of the last event handed out: SDL's own state has already seen every queued event.
  std::uint32_t lockState() const override { return m_locks; }
  bool showsWindows() const override { return !m_whole; }
  void showWindows(std::span<const TopLevel> windows, std::uintptr_t active) override;
  void setHitTest(HostHitTest test) override { m_hitTest = std::move(test); }
  RECT toDesktop(const RECT& screen) const override;
  POINT fromDesktop(POINT desktop) const override;

  HostHit hitTest(const Shown& shown, SDL_Point at) const;

 private:
  // Phases of showWindows.
  void closeHidden(std::span<const TopLevel> windows);
  void openHost(const TopLevel& window);
  void updateHost(Shown& shown, const TopLevel& window);
  void followActive(std::uintptr_t active);
  void setIcon(SDL_Window* host, const TopLevel& window);
  SDL_Point hostPosition(const RECT& r) const {
    return SDL_Point{m_desktopOrigin.x + static_cast<int>(r.left) * m_scale,
                     m_desktopOrigin.y + static_cast<int>(r.top) * m_scale};
  }
  Shown* shownBySdlId(Uint32 id);

  // Events.
  bool hostEcho(const SDL_Event& event);
  void handle(const SDL_Event& event);
  void drain();
  int waitWithSources(SDL_Event& event, int timeoutMs);
  int hostConnectionFd() const;

  VideoSubsystem m_video;                                    // released last: the windows go first
  std::unique_ptr<HostWindow> m_whole;                       // the virtual desktop's one host window
  std::map<std::uintptr_t, std::unique_ptr<Shown>> m_shown;  // desktop windows by top-level id
  std::uintptr_t m_active = 0;                               // the active top-level window as last told
  HostHitTest m_hitTest;
  int m_width;  // the virtual screen, as of the last event taken
  int m_height;
  int m_scale;  // host pixels per screen pixel, each way
  POINT m_desktopOrigin;
  SdlInputState m_input;                 // the event translation's state
  std::vector<InputEvent> m_translated;  // scratch for one translation
  std::deque<InputEvent> m_ready;        // translated events not yet taken
  std::uint32_t m_locks = 0;             // lock keys as of the last event handed out
};

SDL_HitTestResult SDLCALL HitTestCallback(SDL_Window* /*window*/, const SDL_Point* area, void* data) {
  const auto* shown = static_cast<const Shown*>(data);
  return HitOfHost(shown->display->hitTest(*shown, *area));
}

HostHit SdlDisplay::hitTest(const Shown& shown, SDL_Point at) const {
  if (!m_hitTest) return HostHit::Normal;
  const POINT screen{shown.window.rect.left + at.x / m_scale, shown.window.rect.top + at.y / m_scale};
  return m_hitTest(shown.window.id, screen);
}

void SdlDisplay::present(const gdi::Surface& screen, std::span<const RECT> damage) {
  if (m_whole) {
    m_whole->present(screen, RECT{0, 0, m_width, m_height}, damage);
    return;
  }
  for (auto& [id, shown] : m_shown) {
    const RECT& area = shown->window.rect;
    if (shown->full) {
      shown->full = false;
      const RECT all[] = {area};
      shown->host->present(screen, area, all);
    } else {
      shown->host->present(screen, area, damage);
    }
  }
}

void SdlDisplay::closeHidden(std::span<const TopLevel> windows) {
  for (auto it = m_shown.begin(); it != m_shown.end();) {
    bool listed = std::any_of(windows.begin(), windows.end(), [&](const TopLevel& w) { return w.id == it->first; });
    if (listed) {
      ++it;
      continue;
    }
    m_input.hosts.erase(it->second->host->id());
    it = m_shown.erase(it);
  }
}

void SdlDisplay::setIcon(SDL_Window* host, const TopLevel& window) {
  // The big icon's image near 32 pixels and the small one's near 16, each standing in for
  // the other when it is missing.
  std::vector<gdi::IconImage> images(2);
  const bool big = gdi::IconImageNear(window.iconBig ? window.iconBig : window.iconSmall, kBigIconSide, images[0]);
  const bool small =
      gdi::IconImageNear(window.iconSmall ? window.iconSmall : window.iconBig, kSmallIconSide, images[1]);
  if (!big) return;
  if (!small || (images[1].width == images[0].width && images[1].height == images[0].height)) images.pop_back();
  if (X11SetIcons(host, images)) return;
  if (SDL_Surface* surface = IconSurface(images[0])) {
    SDL_SetWindowIcon(host, surface);
    SDL_FreeSurface(surface);
  }
}

void SdlDisplay::openHost(const TopLevel& window) {
  const RECT& r = window.rect;
  const SDL_Point at = hostPosition(r);
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  if (window.popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  if (window.sizable && !window.popup) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* sdlWindow =
      SDL_CreateWindow(window.title.c_str(), at.x, at.y, std::max(1, static_cast<int>(r.right - r.left) * m_scale),
                       std::max(1, static_cast<int>(r.bottom - r.top) * m_scale), flags);
  if (sdlWindow == nullptr) return;  // the window stays unshown; the program goes on
  auto shown = std::make_unique<Shown>();
  shown->display = this;
  shown->window = window;
  shown->host = std::make_unique<HostWindow>(sdlWindow, m_scale);
  shown->hostRect = r;
  if (window.owner != 0) {
    if (auto owner = m_shown.find(window.owner); owner != m_shown.end())
      SDL_SetWindowModalFor(sdlWindow, owner->second->host->get());
  }
  setIcon(sdlWindow, window);
  if (!window.popup) SDL_SetWindowHitTest(sdlWindow, HitTestCallback, shown.get());
  m_input.hosts[shown->host->id()] = HostOrigin{window.id, POINT{r.left, r.top}};
  SDL_ShowWindow(sdlWindow);
  m_shown[window.id] = std::move(shown);
}

void SdlDisplay::updateHost(Shown& shown, const TopLevel& window) {
  SDL_Window* host = shown.host->get();
  if (window.title != shown.window.title) SDL_SetWindowTitle(host, window.title.c_str());
  if (window.iconBig != shown.window.iconBig || window.iconSmall != shown.window.iconSmall) setIcon(host, window);
  const RECT& r = window.rect;
  if (!SameRect(r, shown.window.rect)) {
    if (r.left != shown.hostRect.left || r.top != shown.hostRect.top) {
      const SDL_Point at = hostPosition(r);
      SDL_SetWindowPosition(host, at.x, at.y);
      shown.movesAsked.push_back(POINT{r.left, r.top});
      if (shown.movesAsked.size() > kMaxMovesAsked) shown.movesAsked.pop_front();
    }
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    if (w != shown.hostRect.right - shown.hostRect.left || h != shown.hostRect.bottom - shown.hostRect.top) {
      SDL_SetWindowSize(host, std::max(1, static_cast<int>(w) * m_scale), std::max(1, static_cast<int>(h) * m_scale));
      shown.full = true;
    }
    shown.hostRect = r;
    m_input.hosts[shown.host->id()].origin = POINT{r.left, r.top};
  }
  shown.window = window;
}

void SdlDisplay::followActive(std::uintptr_t active) {
  if (active == m_active) return;
  m_active = active;
  auto it = m_shown.find(active);
  if (it == m_shown.end() || it->second->window.popup) return;
  SDL_Window* host = it->second->host->get();
  if (SDL_GetKeyboardFocus() != host) SDL_RaiseWindow(host);
}

void SdlDisplay::showWindows(std::span<const TopLevel> windows, std::uintptr_t active) {
  if (m_whole) return;
  closeHidden(windows);
  for (const TopLevel& window : windows) {
    auto it = m_shown.find(window.id);
    if (it == m_shown.end()) {
      openHost(window);
    } else {
      updateHost(*it->second, window);
    }
  }
  followActive(active);
}

Shown* SdlDisplay::shownBySdlId(Uint32 id) {
  for (auto& [key, shown] : m_shown)
    if (shown->host->id() == id) return shown.get();
  return nullptr;
}

// The host's report of a position this display asked for: the window system has it already.
// Anything else the host did by itself (its window manager moved the window) is news.
bool SdlDisplay::hostEcho(const SDL_Event& event) {
  if (m_whole || event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_MOVED) return false;
  Shown* shown = shownBySdlId(event.window.windowID);
  if (shown == nullptr) return false;
  const POINT at{(event.window.data1 - m_desktopOrigin.x) / m_scale,
                 (event.window.data2 - m_desktopOrigin.y) / m_scale};
  auto asked = std::find_if(shown->movesAsked.begin(), shown->movesAsked.end(),
                            [&](const POINT& p) { return p.x == at.x && p.y == at.y; });
  if (asked != shown->movesAsked.end()) {
    shown->movesAsked.erase(shown->movesAsked.begin(), asked + 1);
    return true;
  }
  shown->movesAsked.clear();
  const LONG w = shown->hostRect.right - shown->hostRect.left, h = shown->hostRect.bottom - shown->hostRect.top;
  shown->hostRect = RECT{at.x, at.y, at.x + w, at.y + h};
  m_input.hosts[shown->host->id()].origin = at;
  return false;
}

void SdlDisplay::handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      // The window surface keeps the last frame; show it again.
      case SDL_WINDOWEVENT_EXPOSED:
        if (m_whole) {
          m_whole->refresh();
        } else if (Shown* shown = shownBySdlId(event.window.windowID)) {
          shown->host->refresh();
        }
        break;
      // SDL brings its modifier state up to date on focus-in without key events.
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_input.mod = static_cast<std::uint16_t>(SDL_GetModState());
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (Shown* shown = shownBySdlId(event.window.windowID)) {
          const LONG w = event.window.data1 / m_scale, h = event.window.data2 / m_scale;
          shown->hostRect.right = shown->hostRect.left + w;
          shown->hostRect.bottom = shown->hostRect.top + h;
          shown->full = true;
          // The size asked for: the window system has it already.
          if (w == shown->window.rect.right - shown->window.rect.left &&
              h == shown->window.rect.bottom - shown->window.rect.top)
            return;
        }
        break;
      default:
        break;
    }
  }
  if (hostEcho(event)) return;
  m_translated.clear();
  TranslateSdlEvent(event, m_input, m_translated);
  for (InputEvent& e : m_translated) m_ready.push_back(std::move(e));
}

void SdlDisplay::drain() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (!m_input.heldKey && !m_input.focusLost) return;
  if (SDL_WaitEventTimeout(&event, kTextWaitMs)) {
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
  }
  m_translated.clear();
  FlushPending(m_input, m_translated);
  for (InputEvent& e : m_translated) m_ready.push_back(std::move(e));
}

// The host pixel where the screen's origin is shown: the desktop's origin, or where the
// window manager put the one host window of a virtual desktop.
POINT HostOrigin(const HostWindow* whole, POINT desktopOrigin) {
  if (whole == nullptr) return desktopOrigin;
  int x = 0, y = 0;
  SDL_GetWindowPosition(whole->get(), &x, &y);
  return POINT{x, y};
}

RECT SdlDisplay::toDesktop(const RECT& screen) const {
  const POINT o = HostOrigin(m_whole.get(), m_desktopOrigin);
  return RECT{o.x + screen.left * m_scale, o.y + screen.top * m_scale, o.x + screen.right * m_scale,
              o.y + screen.bottom * m_scale};
}

POINT SdlDisplay::fromDesktop(POINT desktop) const {
  const POINT o = HostOrigin(m_whole.get(), m_desktopOrigin);
  return POINT{(desktop.x - o.x) / m_scale, (desktop.y - o.y) / m_scale};
}

// The X connection of the host windows, or -1 (no window yet, or not X11).
int SdlDisplay::hostConnectionFd() const {
  SDL_Window* any = m_whole ? m_whole->get() : nullptr;
  if (any == nullptr && !m_shown.empty()) any = m_shown.begin()->second->host->get();
  return any != nullptr ? X11ConnectionFd(any) : -1;
}

// One wait for an SDL event or a watched descriptor: SDL's queue first (which also reads
// what the X connection has brought), then poll() on the X connection and the watched
// descriptors for at most one step. 1 with an event; 0 when the time ran out or watched
// work ran (TakeWaitSourceWake then says so).
int SdlDisplay::waitWithSources(SDL_Event& event, int timeoutMs) {
  if (SDL_PollEvent(&event)) return 1;
  std::vector<pollfd> fds = WaitSourceFds();
  const int x = hostConnectionFd();
  if (x >= 0) fds.push_back(pollfd{x, POLLIN, 0});
  const int step = x >= 0 ? kWatchStepMs : kBlindStepMs;
  const int wait = timeoutMs < 0 ? step : std::min(timeoutMs, step);
  if (poll(fds.data(), fds.size(), wait) > 0 && RunReadyWaitSources(fds)) return 0;
  if (SDL_PollEvent(&event)) return 1;
  return timeoutMs == 0 ? 0 : -1;
}

bool SdlDisplay::nextEvent(InputEvent& out, int timeoutMs) {
  const Uint32 start = SDL_GetTicks();
  while (m_ready.empty()) {
    SDL_Event event;
    int got = 0;
    const Uint32 elapsed = SDL_GetTicks() - start;
    const int remaining = timeoutMs < 0                               ? -1
                          : elapsed >= static_cast<Uint32>(timeoutMs) ? 0
                                                                      : timeoutMs - static_cast<int>(elapsed);
    if (HasWaitSources()) {
      got = waitWithSources(event, remaining);
      if (got < 0) continue;  // a step passed with nothing: wait on
    } else if (remaining < 0) {
      got = SDL_WaitEvent(&event);
    } else {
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

// SDL's choice of video driver, made before it probes: with only an X server named, only
// X11, so that a server that is not there gives our one line and not the complaints of the
// other drivers tried after it.
void ChooseVideoDriver() {
  const bool onlyX11 =
      !Set(std::getenv("SDL_VIDEODRIVER")) && Set(std::getenv("DISPLAY")) && !Set(std::getenv("WAYLAND_DISPLAY"));
  SDL_SetHint(SDL_HINT_VIDEODRIVER, onlyX11 ? "x11" : nullptr);
}

// The union of the monitors, in host pixels.
SDL_Rect DesktopBounds() {
  SDL_Rect all{0, 0, 0, 0};
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) != 0) continue;
    if (all.w == 0) {
      all = r;
    } else {
      SDL_UnionRect(&all, &r, &all);
    }
  }
  if (all.w == 0) all = SDL_Rect{0, 0, 640, 480};
  return all;
}

float MonitorDpi() {
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) dpi = 96;
  return dpi;
}

std::unique_ptr<Display> OpenDesktopWindows(VideoSubsystem video, const DisplayConfig& config) {
  const SDL_Rect bounds = DesktopBounds();
  const int scale = config.scale != 0 ? config.scale : ScaleForMonitor(MonitorDpi(), 1, 1, 0, 0);
  const SIZE screen{std::clamp(bounds.w / scale, kMinScreenSide, kMaxScreenSide),
                    std::clamp(bounds.h / scale, kMinScreenSide, kMaxScreenSide)};
  // Each window closes by itself; none ends the program by being the last.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_StartTextInput();
  return std::make_unique<SdlDisplay>(std::move(video), screen, scale, POINT{bounds.x, bounds.y}, nullptr);
}

std::unique_ptr<Display> OpenVirtualDesktop(VideoSubsystem video, const DisplayConfig& config, std::string& error) {
  int scale = config.scale;
  if (scale == 0) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    scale = ScaleForMonitor(MonitorDpi(), config.width, config.height, usable.w, usable.h);
  }
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width * scale,
                                        config.height * scale, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = std::string("no display: cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_StartTextInput();
  return std::make_unique<SdlDisplay>(std::move(video), SIZE{config.width, config.height}, scale, POINT{0, 0},
                                      std::make_unique<HostWindow>(window, scale));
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
  // Loading SDL and connecting to the window system mostly waits; fontconfig's start-up, the
  // larger part of ours before the first frame, runs meanwhile.
  gdi::ResolveDialogFontsAhead();
  if (std::string reason; !LoadSdlLibraries(reason)) {
    error = "no display: " + reason;
    return nullptr;
  }
  // Without this the window surface goes through OpenGL, which on a software renderer costs
  // far more than copying the damaged rectangles.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A click that activates the window also reaches it, as on the desktop we present.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A program on the desktop leaves the screen saver alone; SDL would hold it off for as long
  // as its video runs, and asks the session bus to on the way.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Without a server to name SDL would probe them all (and print on the way) before settling
  // on its offscreen driver; say so at once instead.
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const char* x11 = std::getenv("DISPLAY");
  if (!Set(requested) && !Set(x11) && !Set(std::getenv("WAYLAND_DISPLAY"))) {
    error = kNoDisplay;
    return nullptr;
  }
  ChooseVideoDriver();
  // Before SDL's X11 driver starts, so that it takes our handler for the one to restore.
  X11SurviveGoneWindows();
  VideoSubsystem video;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
    if (!Set(requested) && Set(x11) && !Set(std::getenv("WAYLAND_DISPLAY")))
      error = std::string(kNoDisplay) + " (no X server answers at DISPLAY=" + x11 + ")";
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
  if (config.virtualDesktop) return OpenVirtualDesktop(std::move(video), config, error);
  // Windows of their own need a host that places them, and a window manager that moves them
  // when their caption is dragged; without either they are shown on a virtual desktop.
  const char* unplaced = nullptr;
  if (std::strcmp(driver, "wayland") == 0) unplaced = "this Wayland session does not let programs place windows";
  if (std::strcmp(driver, "x11") == 0 && !X11WindowManagerRuns()) unplaced = "no window manager runs on this X display";
  if (unplaced != nullptr) {
    std::fprintf(stderr, "sdl: %s: showing a %dx%d virtual desktop (PLATFORM_DESKTOP=WxH sizes it)\n", unplaced,
                 config.width, config.height);
    return OpenVirtualDesktop(std::move(video), config, error);
  }
  return OpenDesktopWindows(std::move(video), config);
}

}  // namespace platform::display::sdl
