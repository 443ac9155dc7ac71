/*
 * Reaches past SDL to X11 for a window manager's mark on the root window, for errors about
 * destroyed windows, and for the connection and icons of a host window. The functions that take an
 * SDL window ask SDL for its native handles first and give up when the window is not an X11 one.
 * The error handler is shared by the whole process and keeps the one it replaced, to pass other
 * errors on.
 */
#include "platform/display/sdl/x11_window_manager.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/display/sdl/sdl_libraries.h"

namespace platform::display::sdl {

bool X11WindowManagerRuns() {
  const std::optional<X11Property> check = X11RootWindowProperty("_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
  return check && check->items == 1;
}

namespace {

XErrorHandler g_previousHandler = nullptr;

int ForgiveGoneWindows(::Display* display, XErrorEvent* error) {
  // Only BadWindow is swallowed; any other error still reaches the earlier handler, and Xlib's
  // default one ends the program.
  if (error->error_code == BadWindow) return 0;
  return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

}  // namespace

void X11SurviveGoneWindows() {
  // The null test keeps a second call from storing ForgiveGoneWindows as its own predecessor,
  // which would recurse without end on the next other error.
  if (g_previousHandler == nullptr) g_previousHandler = XSetErrorHandler(ForgiveGoneWindows);
}

bool X11SetIcons(SDL_Window* window, std::span<const gdi::IconImage> images) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (images.empty() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // Each image as its width, its height and its pixels, 0xAARRGGBB in a long each, as Xlib
  // hands properties of format 32.
  std::vector<unsigned long> data;
  for (const gdi::IconImage& image : images) {
    // Images follow one another with no separator, so `argb` must hold exactly width * height
    // pixels: a 16 x 16 image takes 2 + 256 = 258 entries.
    data.push_back(static_cast<unsigned long>(image.width));
    data.push_back(static_cast<unsigned long>(image.height));
    data.insert(data.end(), image.argb.begin(), image.argb.end());
  }
  ::Display* display = info.info.x11.display;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  XChangeProperty(display, info.info.x11.window, icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  // Xlib buffers requests; without the flush the icons could wait until something else uses the
  // connection.
  XFlush(display);
  return true;
}

// The descriptor still belongs to the X connection: a caller may poll it but must not close it.
int X11ConnectionFd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace platform::display::sdl
