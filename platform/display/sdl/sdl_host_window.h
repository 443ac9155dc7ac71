// One SDL window showing a rectangle of the virtual screen at an integer scale: the whole
// screen on a virtual desktop, one top-level window's rectangle otherwise.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/gdi/surface.h"

namespace platform::display::sdl {

class HostWindow {
 public:
  HostWindow(SDL_Window* window, int scale) : m_window(window), m_scale(scale) {}

  SDL_Window* get() const { return m_window.get(); }
  std::uint32_t id() const { return SDL_GetWindowID(m_window.get()); }
  // Copies the parts of `damage` inside `area` (the screen rectangle this window shows)
  // into the window and shows them.
  void present(const gdi::Surface& screen, const RECT& area, std::span<const RECT> damage);
  // Shows again what the window surface holds (after the host exposed the window).
  void refresh() { SDL_UpdateWindowSurface(m_window.get()); }

 private:
  struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  };
  void copyRows(SDL_Surface* target, const gdi::Surface& screen, const RECT& r, POINT at);

  std::unique_ptr<SDL_Window, Deleter> m_window;
  int m_scale;
  std::vector<SDL_Rect> m_hostRects;  // scratch: damage in host pixels
  std::vector<std::uint32_t> m_row;   // scratch: one scaled row
};

}  // namespace platform::display::sdl
