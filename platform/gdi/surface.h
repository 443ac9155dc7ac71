// A surface of 32-bit pixels, 0x00RRGGBB, rows top to bottom. The virtual screen is one
// surface; every device context draws into a surface through an origin and a clip region.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Surface() = default;
  Surface(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  void resize(int w, int h, std::uint32_t fill = 0) {
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * h, fill);
  }
  std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// COLORREF is 0x00BBGGRR; surface pixels are 0x00RRGGBB.
inline std::uint32_t PixelFromColorRef(std::uint32_t c) {
  return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff);
}
inline std::uint32_t ColorRefFromPixel(std::uint32_t p) {
  return ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff);
}

}  // namespace platform::gdi
