// Icons: sets of images behind checked handles, drawn with their transparency.
#include <cstdlib>
#include <memory>

#include "platform/base/handle_table.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/surface_dc.h"

namespace platform::gdi {
namespace {

struct Icon {
  std::vector<IconImage> images;
};

// Never destroyed, like the other tables of this layer.
HandleTable<Icon>& Table() {
  static auto* table = new HandleTable<Icon>(HandleKind::Icon);
  return *table;
}

Icon* Lookup(HICON icon) { return Table().get(reinterpret_cast<std::uintptr_t>(icon)); }

constexpr int kMaxIconSide = 1024;

// The image closest in size to w x h; the larger one on a tie.
const IconImage& Closest(const Icon& icon, int w, int h) {
  const IconImage* best = &icon.images.front();
  long bestDistance = -1;
  for (const IconImage& image : icon.images) {
    long distance = std::labs(static_cast<long>(image.width) - w) + std::labs(static_cast<long>(image.height) - h);
    if (bestDistance < 0 || distance < bestDistance ||
        (distance == bestDistance && image.width * image.height > best->width * best->height)) {
      best = &image;
      bestDistance = distance;
    }
  }
  return *best;
}

}  // namespace

HICON CreateIconFromImages(const std::vector<IconImage>& images) {
  if (images.empty()) return nullptr;
  for (const IconImage& image : images) {
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxIconSide || image.height > kMaxIconSide ||
        image.argb.size() != static_cast<std::size_t>(image.width) * image.height)
      return nullptr;
  }
  auto icon = std::make_unique<Icon>();
  icon->images = images;
  return reinterpret_cast<HICON>(Table().insert(std::move(icon)));
}

bool IconImageNear(HICON icon, int side, IconImage& out) {
  const Icon* found = Lookup(icon);
  if (!found) return false;
  out = Closest(*found, side, side);
  return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT /*istepIfAniCur*/,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
  DeviceContext* dc = LookupDC(hdc);
  Icon* icon = Lookup(hIcon);
  if (!dc || !icon || !(diFlags & DI_NORMAL) || cxWidth < 0 || cyWidth < 0) return FALSE;
  // A zero size means the size of the image that suits the standard 32x32 best.
  const IconImage& natural = Closest(*icon, 32, 32);
  int w = cxWidth ? std::min(cxWidth, kMaxIconSide * 4) : natural.width;
  int h = cyWidth ? std::min(cyWidth, kMaxIconSide * 4) : natural.height;
  const IconImage& image = Closest(*icon, w, h);
  Painter painter(*dc);
  int x0 = dc->sx(xLeft), y0 = dc->sy(yTop);
  RECT dest{x0, y0, x0 + w, y0 + h};
  if (hbrFlickerFreeDraw) {
    std::uint32_t fill = 0;
    if (BrushPixel(hbrFlickerFreeDraw, &fill)) painter.fill(dest, fill);
  }
  bool useMask = diFlags & DI_MASK, useImage = diFlags & DI_IMAGE;
  painter.forSpans(dest, [&](std::uint32_t* row, int xa, int xb, int y) {
    // Nearest neighbour when the image is not the size drawn.
    int sy = static_cast<int>(static_cast<long long>(y - y0) * image.height / h);
    const std::uint32_t* src = image.argb.data() + static_cast<std::size_t>(sy) * image.width;
    for (int x = xa; x < xb; ++x) {
      std::uint32_t p = src[static_cast<long long>(x - x0) * image.width / w];
      bool opaque = (p >> 24) != 0;
      if (useMask && useImage) {
        if (opaque) row[x] = p & kRgbMask;
      } else if (useImage) {
        row[x] = opaque ? p & kRgbMask : 0;  // the image alone: transparent parts are black
      } else if (opaque) {
        row[x] = 0;  // the mask alone blackens the opaque parts
      }
    }
  });
  return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
  return DrawIconEx(hDC, X, Y, hIcon, 32, 32, 0, nullptr, DI_NORMAL);
}

BOOL DestroyIcon(HICON hIcon) { return Table().remove(reinterpret_cast<std::uintptr_t>(hIcon)) ? TRUE : FALSE; }
