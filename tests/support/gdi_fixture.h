// A small surface with a context on it, and helpers to read its pixels as COLORREFs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/surface_dc.h"

namespace gdi_test {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

class Canvas {
 public:
  Canvas(int w, int h, COLORREF fill = kWhite)
      : surface(w, h, platform::gdi::PixelFromColorRef(fill)),
        dc(platform::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, platform::gdi::Region(RECT{0, 0, w, h}))) {}
  ~Canvas() { platform::gdi::DeleteSurfaceDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF at(int x, int y) const { return platform::gdi::ColorRefFromPixel(surface.at(x, y)); }
  // The pixels of row y from x0 to x1-1 as a string: '#' for `ink`, '.' for anything else.
  std::string row(int y, int x0, int x1, COLORREF ink = kBlack) const {
    std::string s;
    for (int x = x0; x < x1; ++x) s += at(x, y) == ink ? '#' : '.';
    return s;
  }
  // The whole picture, rows joined by '\n'.
  std::string picture(COLORREF ink = kBlack) const {
    std::string s;
    for (int y = 0; y < surface.height; ++y) s += row(y, 0, surface.width, ink) + "\n";
    return s;
  }
  int count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < surface.height; ++y)
      for (int x = 0; x < surface.width; ++x) n += at(x, y) == color;
    return n;
  }

  platform::gdi::Surface surface;
  HDC dc;
};

}  // namespace gdi_test
