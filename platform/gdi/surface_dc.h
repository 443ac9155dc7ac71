// How the window system (and tests) obtain device contexts on a surface, and the other
// entry points of the drawing layer that are ours rather than the API's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

// A device context that draws into `surface`. `origin` is where logical (0,0) lies on the
// surface; `clip` is in surface coordinates and bounds every pixel the context writes (the
// context's own IntersectClipRect/ExcludeClipRect narrow it further). The surface must
// outlive the context. A fresh context holds the black 1-pixel pen, the white brush, the
// system font, black text on a white background, OPAQUE mode and position (0,0).
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip);
// Releases a context made by CreateSurfaceDC (DeleteDC does the same).
void DeleteSurfaceDC(HDC hdc);
// Re-targets an existing context (used by GetDC-style contexts that are kept).
void ResetSurfaceDC(HDC hdc, POINT origin, const Region& clip);
// What the context's drawing has written since it was made or last asked, in surface
// coordinates and within its clip, so that only that is shown again; then forgets it.
Region TakeWrittenRegion(HDC hdc);

// An icon from 32-bit pixels 0xAARRGGBB; alpha 0 is transparent, anything else opaque.
// `small` may be empty; DrawIcon uses the 32x32 image and DrawIconEx picks by size.
struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};
HICON CreateIconFromImages(const std::vector<IconImage>& images);
// The image of `icon` closest in size to side x side; false for a handle that is no icon.
bool IconImageNear(HICON icon, int side, IconImage& out);

// PNG output and input of a surface (libpng). False on any I/O or format error.
bool WritePng(const Surface& surface, const std::string& path);
bool ReadPng(const std::string& path, Surface& out);

}  // namespace platform::gdi
