// Clipped pixel access for the primitives: everything a primitive writes goes through here,
// in surface coordinates, intersected with the context's clip. Rectangles exclude their right
// and bottom edges.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <type_traits>

#include "platform/gdi/dc.h"

namespace platform::gdi {

inline constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// A pen's binary raster operation (R2_x) on one pixel.
inline std::uint32_t ApplyRop2(int rop2, std::uint32_t dst, std::uint32_t pen) {
  if (rop2 == R2_COPYPEN) return pen;
  unsigned table = static_cast<unsigned>(rop2 - 1);
  std::uint32_t out = 0;
  if (table & 1) out |= ~pen & ~dst;
  if (table & 2) out |= ~pen & dst;
  if (table & 4) out |= pen & ~dst;
  if (table & 8) out |= pen & dst;
  return out & kRgbMask;
}

inline RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}
inline bool IsEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

class Painter {
 public:
  explicit Painter(DeviceContext& dc) : m_dc(dc), m_surface(*dc.surface) {
    // The surface may have been resized since the clip was computed.
    const RECT& b = dc.clipBounds;
    if (b.right > m_surface.width || b.bottom > m_surface.height || b.left < 0 || b.top < 0) dc.updateClip();
  }

  ~Painter() {
    if (m_written.left < m_written.right) m_dc.noteWritten(m_written);
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  DeviceContext& dc() { return m_dc; }
  Surface& surface() { return m_surface; }
  bool empty() const { return m_dc.clip.empty() || IsEmptyRect(Intersect(m_dc.clipBounds, m_limit)); }
  // Narrows this painter's writes to r as well (surface coordinates), e.g. to a text rectangle.
  void limit(const RECT& r) { m_limit = Intersect(m_limit, r); }
  const RECT& limitRect() const { return m_limit; }

  // Calls fn(part) for each non-empty piece of the surface rectangle r inside the clip.
  template <typename F>
  void forParts(const RECT& r, F&& fn) {
    RECT bounded = Intersect(Intersect(r, m_dc.clipBounds), m_limit);
    if (IsEmptyRect(bounded)) return;
    grow(bounded);
    for (const RECT& c : m_dc.clip.rects()) {
      RECT part = Intersect(bounded, c);
      if (!IsEmptyRect(part)) fn(part);
    }
  }

  // Calls fn(row, x0, x1) or fn(row, x0, x1, y) for each clipped horizontal span of the
  // surface rectangle r, where row points at the first pixel of row y.
  template <typename F>
  void forSpans(const RECT& r, F&& fn) {
    forParts(r, [&](const RECT& part) {
      for (int y = part.top; y < part.bottom; ++y) {
        if constexpr (std::is_invocable_v<F, std::uint32_t*, int, int, int>)
          fn(m_surface.row(y), part.left, part.right, y);
        else
          fn(m_surface.row(y), part.left, part.right);
      }
    });
  }

  void fill(const RECT& r, std::uint32_t pixel) {
    forParts(r, [&](const RECT& part) {
      const auto width = static_cast<std::size_t>(part.right - part.left);
      const auto stride = static_cast<std::size_t>(m_surface.width);
      std::uint32_t* p = m_surface.row(part.top) + part.left;
      // Columns (the grid lines) are common: one store a row, without a fill's set-up.
      if (width == 1) {
        for (int y = part.top; y < part.bottom; ++y, p += stride) *p = pixel;
        return;
      }
      // wmemset is the C library's fill of 32-bit units, vectorised for the machine it runs on.
      static_assert(sizeof(wchar_t) == sizeof(std::uint32_t));
      for (int y = part.top; y < part.bottom; ++y, p += stride)
        std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel), width);
    });
  }

  void xorFill(const RECT& r, std::uint32_t pixel) {
    forSpans(r, [pixel](std::uint32_t* row, int x0, int x1) {
      for (int x = x0; x < x1; ++x) row[x] = (row[x] ^ pixel) & kRgbMask;
    });
  }
  void invert(const RECT& r) { xorFill(r, kRgbMask); }

  bool visible(int x, int y) const {
    const RECT& b = m_dc.clipBounds;
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return false;
    if (x < m_limit.left || x >= m_limit.right || y < m_limit.top || y >= m_limit.bottom) return false;
    return m_dc.clip.rects().size() == 1 || m_dc.clip.contains(x, y);
  }
  std::uint32_t& at(int x, int y) {
    grow(RECT{x, y, x + 1, y + 1});
    return m_surface.row(y)[x];
  }

  void plot(int x, int y, std::uint32_t pixel) {
    if (visible(x, y)) at(x, y) = pixel;
  }
  void plotRop2(int x, int y, std::uint32_t pen, int rop2) {
    if (!visible(x, y)) return;
    std::uint32_t& p = at(x, y);
    p = ApplyRop2(rop2, p, pen);
  }

 private:
  void grow(const RECT& r) {
    m_written.left = std::min(m_written.left, r.left);
    m_written.top = std::min(m_written.top, r.top);
    m_written.right = std::max(m_written.right, r.right);
    m_written.bottom = std::max(m_written.bottom, r.bottom);
  }

  DeviceContext& m_dc;
  Surface& m_surface;
  RECT m_limit{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  // Bounds of what this primitive wrote (empty while left >= right).
  RECT m_written{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
};

}  // namespace platform::gdi
