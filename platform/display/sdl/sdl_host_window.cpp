/*
 * Copies the damaged parts of the virtual screen into a host window's surface, enlarging each
 * pixel to a square of m_scale by m_scale. The damage is clipped to what the window can show,
 * copyRows draws each remaining piece, and the touched host rectangles then go to SDL in one
 * update. Both scratch vectors are members, so their storage is reused from call to call.
 */
#include "platform/display/sdl/sdl_host_window.h"

#include <algorithm>
#include <cstring>

namespace platform::display::sdl {

// Copies screen rectangle `r` to the window's pixel `at` (host pixels).
void HostWindow::copyRows(SDL_Surface* target, const gdi::Surface& screen, const RECT& r, POINT at) {
  const int width = static_cast<int>(r.right - r.left);
  const int hostWidth = width * m_scale;
  // Screen rows are 32-bit XRGB: a surface of the same format takes a plain memcpy, any other goes
  // through SDL's conversion row by row.
  const bool direct = target->format->format == SDL_PIXELFORMAT_XRGB8888;
  auto* base = static_cast<std::uint8_t*>(target->pixels);
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* src = screen.row(y) + r.left;
    if (m_scale == 1) {
      m_row.assign(src, src + width);
    } else {
      m_row.resize(static_cast<std::size_t>(hostWidth));
      // At scale 3, source pixel 2 fills entries 6 to 8 of the row, which is then written three
      // times below.
      for (int x = 0; x < width; ++x) std::fill_n(m_row.begin() + x * m_scale, m_scale, src[x]);
    }
    for (int sy = 0; sy < m_scale; ++sy) {
      std::uint8_t* dst = base + static_cast<std::size_t>(at.y + (y - r.top) * m_scale + sy) * target->pitch +
                          static_cast<std::size_t>(at.x) * target->format->BytesPerPixel;
      if (direct) {
        std::memcpy(dst, m_row.data(), m_row.size() * sizeof(std::uint32_t));
      } else {
        SDL_ConvertPixels(hostWidth, 1, SDL_PIXELFORMAT_XRGB8888, m_row.data(), hostWidth * 4, target->format->format,
                          dst, target->pitch);
      }
    }
  }
}

void HostWindow::present(const gdi::Surface& screen, const RECT& area, std::span<const RECT> damage) {
  // Fetched anew on each call, since SDL invalidates the surface when the window is resized.
  SDL_Surface* target = SDL_GetWindowSurface(m_window.get());
  if (target == nullptr) return;
  // The window may be larger or smaller than its area while a resize is under way.
  const RECT shown{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                   std::min<LONG>({area.right, screen.width, area.left + target->w / m_scale}),
                   std::min<LONG>({area.bottom, screen.height, area.top + target->h / m_scale})};
  if (shown.left >= shown.right || shown.top >= shown.bottom) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  m_hostRects.clear();
  for (const RECT& d : damage) {
    RECT r{std::max(d.left, shown.left), std::max(d.top, shown.top), std::min(d.right, shown.right),
           std::min(d.bottom, shown.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) continue;
    // With the area's left edge at 100 and scale 2, screen column 110 lands on host column 20.
    const POINT at{static_cast<LONG>((r.left - area.left) * m_scale), static_cast<LONG>((r.top - area.top) * m_scale)};
    copyRows(target, screen, r, at);
    m_hostRects.push_back(SDL_Rect{static_cast<int>(at.x), static_cast<int>(at.y),
                                   static_cast<int>(r.right - r.left) * m_scale,
                                   static_cast<int>(r.bottom - r.top) * m_scale});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (!m_hostRects.empty()) {
    SDL_UpdateWindowSurfaceRects(m_window.get(), m_hostRects.data(), static_cast<int>(m_hostRects.size()));
  }
}

}  // namespace platform::display::sdl
