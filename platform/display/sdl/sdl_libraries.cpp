// The SDL and Xlib functions the SDL display calls, each passed on to the library loaded by
// LoadSdlLibraries. The program links these instead of the libraries themselves.
#include "platform/display/sdl/sdl_libraries.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// One shared library the forwarders below look into. A null handle means that it is not loaded yet
// or that the last attempt failed. Nothing here closes a handle again, so an entry once found
// stays good until the program ends.
struct Library {
  const char* name;
  void* handle;
};

// These are the versioned names that run-time packages install; the plain .so names usually come
// only with the development packages.
Library g_sdl{"libSDL2-2.0.so.0", nullptr};
Library g_x11{"libX11.so.6", nullptr};

// A library already loaded returns at once and leaves `error` alone, so calling again costs next
// to nothing. After a failure the handle is still null, and the next call tries again.
bool Load(Library& library, std::string& error) {
  if (library.handle != nullptr) return true;
  // RTLD_NOW resolves the library's own references here, so a broken dependency shows as a failed
  // load with a reason and not at some later call. RTLD_LOCAL keeps its symbols out of the global
  // scope.
  library.handle = dlopen(library.name, RTLD_NOW | RTLD_LOCAL);
  if (library.handle != nullptr) return true;
  // dlerror forgets its message once it is read, so it is called once and the result kept; it can
  // also give null, which must not reach a std::string.
  const char* reason = dlerror();
  error = std::string(library.name) + " cannot be loaded (" + (reason != nullptr ? reason : "unknown") + ")";
  return false;
}

// The display opens only after LoadSdlLibraries succeeded, so a function missing here is a
// fault of the program's own, reported before anything reads a null entry.
template <typename Fn>
Fn Entry(Library& library, const char* name) {
  // Both libraries are loaded here, whichever of them is asked for; once they are, this costs two
  // null tests. The function returns only with a usable pointer, since a failure prints its reason
  // and aborts, so the forwarders check nothing themselves.
  std::string error;
  if (!platform::display::sdl::LoadSdlLibraries(error)) {
    std::fprintf(stderr, "sdl: %s\n", error.c_str());
    std::abort();
  }
  // A lookup by handle searches that library and its dependencies, not the program. It therefore
  // finds the library's function and not the forwarder of the same name below, which would end up
  // calling itself.
  void* entry = dlsym(library.handle, name);
  if (entry == nullptr) {
    std::fprintf(stderr, "sdl: %s has no %s\n", library.name, name);
    std::abort();
  }
  // POSIX allows this cast from a data pointer to a function pointer. Fn comes from the header's
  // declaration, so the header compiled against must match the library found at run time.
  return reinterpret_cast<Fn>(entry);
}

}  // namespace

namespace platform::display::sdl {

// The && stops at the first failure, so `error` names the library that failed. If only libX11 is
// missing, SDL stays loaded and the next call goes straight on to libX11.
bool LoadSdlLibraries(std::string& error) { return Load(g_sdl, error) && Load(g_x11, error); }

// Opens a connection of its own for this one question and closes it again, so it needs no SDL
// window. Its Xlib calls go through the forwarders below: with DISPLAY set they load both
// libraries, and a library that cannot be loaded ends the program. A caller that wants to handle
// that case calls LoadSdlLibraries first.
std::optional<X11Property> X11RootWindowProperty(const char* name, unsigned long type, long maxLongs) {
  // Without DISPLAY there is no server to ask, and the libraries stay unloaded.
  const char* display_name = std::getenv("DISPLAY");
  if (display_name == nullptr || *display_name == '\0') return std::nullopt;
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  std::optional<X11Property> found;
  // True asks for an existing atom only. None then means that no client has ever used the name, so
  // no window can have the property, and the server is not made to keep a new atom.
  const Atom atom = XInternAtom(display, name, True);
  Atom actual = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // Success alone proves little: the call also succeeds for an absent property (`actual` is None)
  // and for one of another type (`actual` is that type, with no items). What lies beyond maxLongs
  // units is only counted in `after`.
  if (atom != None &&
      XGetWindowProperty(display, DefaultRootWindow(display), atom, 0, maxLongs, False, type, &actual, &format, &items,
                         &after, &data) == Success &&
      actual == type && data != nullptr) {
    // Xlib hands items of format 32 as longs, whatever the size of a long. Where a long has 8
    // bytes, one window id (format 32, 1 item) makes 8 bytes of data, while 5 items of format 8
    // make 5.
    const std::size_t size = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
    found = X11Property{format, items, std::string(reinterpret_cast<const char*>(data), items * size)};
  }
  // Xlib may allocate `data` even when the type did not match, so it is freed outside the branch
  // above; `found` holds its own copy by now.
  if (data != nullptr) XFree(data);
  XCloseDisplay(display);
  return found;
}

}  // namespace platform::display::sdl

// Each function finds its entry once, on its first call.
#define PC_ENTRY(library, fn) static const auto real = Entry<decltype(&fn)>(library, #fn)

// Each forwarder has the name and signature its header declares, and with them C linkage, so
// callers link to it unchanged. `real` is a function-local static, which the language initialises
// once even when two threads arrive together.
SDL_bool SDL_SetHint(const char* name, const char* value) {
  PC_ENTRY(g_sdl, SDL_SetHint);
  return real(name, value);
}
int SDL_InitSubSystem(Uint32 flags) {
  PC_ENTRY(g_sdl, SDL_InitSubSystem);
  return real(flags);
}
void SDL_QuitSubSystem(Uint32 flags) {
  PC_ENTRY(g_sdl, SDL_QuitSubSystem);
  real(flags);
}
// Of no use for a failed load, since it needs SDL loaded itself and would abort; that reason comes
// from LoadSdlLibraries.
const char* SDL_GetError(void) {
  PC_ENTRY(g_sdl, SDL_GetError);
  return real();
}
// Memory that SDL allocated, such as the text from SDL_GetClipboardText, has to go back through
// here and not through the program's own free().
void SDL_free(void* mem) {
  PC_ENTRY(g_sdl, SDL_free);
  real(mem);
}
Uint32 SDL_GetTicks(void) {
  PC_ENTRY(g_sdl, SDL_GetTicks);
  return real();
}
const char* SDL_GetCurrentVideoDriver(void) {
  PC_ENTRY(g_sdl, SDL_GetCurrentVideoDriver);
  return real();
}
int SDL_GetNumVideoDisplays(void) {
  PC_ENTRY(g_sdl, SDL_GetNumVideoDisplays);
  return real();
}
int SDL_GetDisplayBounds(int displayIndex, SDL_Rect* rect) {
  PC_ENTRY(g_sdl, SDL_GetDisplayBounds);
  return real(displayIndex, rect);
}
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
  PC_ENTRY(g_sdl, SDL_GetDisplayUsableBounds);
  return real(displayIndex, rect);
}
int SDL_GetDisplayDPI(int displayIndex, float* ddpi, float* hdpi, float* vdpi) {
  PC_ENTRY(g_sdl, SDL_GetDisplayDPI);
  return real(displayIndex, ddpi, hdpi, vdpi);
}
void SDL_UnionRect(const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result) {
  PC_ENTRY(g_sdl, SDL_UnionRect);
  real(A, B, result);
}

// Events and the keyboard.
int SDL_PollEvent(SDL_Event* event) {
  PC_ENTRY(g_sdl, SDL_PollEvent);
  return real(event);
}
int SDL_WaitEvent(SDL_Event* event) {
  PC_ENTRY(g_sdl, SDL_WaitEvent);
  return real(event);
}
int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  PC_ENTRY(g_sdl, SDL_WaitEventTimeout);
  return real(event, timeout);
}
int SDL_PushEvent(SDL_Event* event) {
  PC_ENTRY(g_sdl, SDL_PushEvent);
  return real(event);
}
void SDL_StartTextInput(void) {
  PC_ENTRY(g_sdl, SDL_StartTextInput);
  real();
}
SDL_Keymod SDL_GetModState(void) {
  PC_ENTRY(g_sdl, SDL_GetModState);
  return real();
}
SDL_Window* SDL_GetKeyboardFocus(void) {
  PC_ENTRY(g_sdl, SDL_GetKeyboardFocus);
  return real();
}
char* SDL_GetClipboardText(void) {
  PC_ENTRY(g_sdl, SDL_GetClipboardText);
  return real();
}
int SDL_SetClipboardText(const char* text) {
  PC_ENTRY(g_sdl, SDL_SetClipboardText);
  return real(text);
}

// Windows.
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  PC_ENTRY(g_sdl, SDL_CreateWindow);
  return real(title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) {
  PC_ENTRY(g_sdl, SDL_DestroyWindow);
  real(window);
}
Uint32 SDL_GetWindowID(SDL_Window* window) {
  PC_ENTRY(g_sdl, SDL_GetWindowID);
  return real(window);
}
SDL_Window* SDL_GetWindowFromID(Uint32 id) {
  PC_ENTRY(g_sdl, SDL_GetWindowFromID);
  return real(id);
}
void SDL_SetWindowTitle(SDL_Window* window, const char* title) {
  PC_ENTRY(g_sdl, SDL_SetWindowTitle);
  real(window, title);
}
const char* SDL_GetWindowTitle(SDL_Window* window) {
  PC_ENTRY(g_sdl, SDL_GetWindowTitle);
  return real(window);
}
void SDL_SetWindowIcon(SDL_Window* window, SDL_Surface* icon) {
  PC_ENTRY(g_sdl, SDL_SetWindowIcon);
  real(window, icon);
}
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  PC_ENTRY(g_sdl, SDL_GetWindowSize);
  real(window, w, h);
}
void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
  PC_ENTRY(g_sdl, SDL_SetWindowSize);
  real(window, w, h);
}
void SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
  PC_ENTRY(g_sdl, SDL_GetWindowPosition);
  real(window, x, y);
}
void SDL_SetWindowPosition(SDL_Window* window, int x, int y) {
  PC_ENTRY(g_sdl, SDL_SetWindowPosition);
  real(window, x, y);
}
void SDL_ShowWindow(SDL_Window* window) {
  PC_ENTRY(g_sdl, SDL_ShowWindow);
  real(window);
}
void SDL_RaiseWindow(SDL_Window* window) {
  PC_ENTRY(g_sdl, SDL_RaiseWindow);
  real(window);
}
int SDL_SetWindowModalFor(SDL_Window* modal_window, SDL_Window* parent_window) {
  PC_ENTRY(g_sdl, SDL_SetWindowModalFor);
  return real(modal_window, parent_window);
}
int SDL_SetWindowHitTest(SDL_Window* window, SDL_HitTest callback, void* callback_data) {
  PC_ENTRY(g_sdl, SDL_SetWindowHitTest);
  return real(window, callback, callback_data);
}
// The caller fills info->version first, with SDL_VERSION: the library uses it to tell which layout
// of the structure the program was compiled with.
SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
  PC_ENTRY(g_sdl, SDL_GetWindowWMInfo);
  return real(window, info);
}

// Surfaces.
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
  // The surface belongs to the window and goes stale when the window is resized, so it is fetched
  // again then and never given to SDL_FreeSurface.
  PC_ENTRY(g_sdl, SDL_GetWindowSurface);
  return real(window);
}
int SDL_UpdateWindowSurface(SDL_Window* window) {
  PC_ENTRY(g_sdl, SDL_UpdateWindowSurface);
  return real(window);
}
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
  PC_ENTRY(g_sdl, SDL_UpdateWindowSurfaceRects);
  return real(window, rects, numrects);
}
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
  PC_ENTRY(g_sdl, SDL_CreateRGBSurfaceWithFormat);
  return real(flags, width, height, depth, format);
}
void SDL_FreeSurface(SDL_Surface* surface) {
  PC_ENTRY(g_sdl, SDL_FreeSurface);
  real(surface);
}
int SDL_LockSurface(SDL_Surface* surface) {
  PC_ENTRY(g_sdl, SDL_LockSurface);
  return real(surface);
}
void SDL_UnlockSurface(SDL_Surface* surface) {
  PC_ENTRY(g_sdl, SDL_UnlockSurface);
  real(surface);
}
int SDL_ConvertPixels(int width, int height, Uint32 src_format, const void* src, int src_pitch, Uint32 dst_format,
                      void* dst, int dst_pitch) {
  PC_ENTRY(g_sdl, SDL_ConvertPixels);
  return real(width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch);
}

// Xlib, for the root window's properties (a window manager's mark, the accessibility bus's
// address), window icons and windows that go while SDL still uses them.
Display* XOpenDisplay(const char* display_name) {
  PC_ENTRY(g_x11, XOpenDisplay);
  return real(display_name);
}
int XCloseDisplay(Display* display) {
  PC_ENTRY(g_x11, XCloseDisplay);
  return real(display);
}
int XFlush(Display* display) {
  PC_ENTRY(g_x11, XFlush);
  return real(display);
}
int XFree(void* data) {
  PC_ENTRY(g_x11, XFree);
  return real(data);
}
Atom XInternAtom(Display* display, const char* atom_name, Bool only_if_exists) {
  PC_ENTRY(g_x11, XInternAtom);
  return real(display, atom_name, only_if_exists);
}
int XGetWindowProperty(Display* display, Window w, Atom property, long long_offset, long long_length, Bool del,
                       Atom req_type, Atom* actual_type_return, int* actual_format_return, unsigned long* nitems_return,
                       unsigned long* bytes_after_return, unsigned char** prop_return) {
  PC_ENTRY(g_x11, XGetWindowProperty);
  return real(display, w, property, long_offset, long_length, del, req_type, actual_type_return, actual_format_return,
              nitems_return, bytes_after_return, prop_return);
}
int XChangeProperty(Display* display, Window w, Atom property, Atom type, int format, int mode,
                    const unsigned char* data, int nelements) {
  PC_ENTRY(g_x11, XChangeProperty);
  return real(display, w, property, type, format, mode, data, nelements);
}
// Xlib has one error handler for the whole process. Loading a library that is already loaded gives
// the same copy, so a handler set here also gets the errors of SDL's connections when SDL uses
// this libX11.
XErrorHandler XSetErrorHandler(XErrorHandler handler) {
  PC_ENTRY(g_x11, XSetErrorHandler);
  return real(handler);
}
