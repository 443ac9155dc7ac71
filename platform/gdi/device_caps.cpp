/*
 * Answers capability queries with fixed values for a raster display, except the size, which comes
 * from the context's surface; an unknown handle or index gives 0.
 */
#include "platform/gdi/dc.h"

namespace {

constexpr int kDotsPerInch = 96;
constexpr int kBitsPerPixel = 32;

}  // namespace

int GetDeviceCaps(HDC hdc, int index) {
  const platform::gdi::DeviceContext* dc = platform::gdi::LookupDC(hdc);
  if (!dc) return 0;
  switch (index) {
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZRES:
      // A new memory context reports 1, its stock bitmap's width.
      return dc->surface ? dc->surface->width : 0;
    case VERTRES:
      return dc->surface ? dc->surface->height : 0;
    case BITSPIXEL:
      return kBitsPerPixel;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;  // more than 8 bits per pixel
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kDotsPerInch;
    default:
      return 0;
  }
}
