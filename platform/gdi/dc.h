// Device contexts: where a context draws (surface, origin, visible region) and the state that
// SaveDC saves (objects, colours, modes, position, origins, the context's own clip).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

struct DcState {
  ObjectRef pen;                // the selected pen
  ObjectRef brush;              // the selected brush
  ObjectRef font;               // the selected font
  ObjectRef bitmap;             // memory contexts: the selected bitmap (its surface is drawn on)
  HGDIOBJ penHandle = nullptr;  // the handles SelectObject returns for the objects above
  HGDIOBJ brushHandle = nullptr;
  HGDIOBJ fontHandle = nullptr;
  HGDIOBJ bitmapHandle = nullptr;
  COLORREF textColor = 0;       // text colour
  COLORREF bkColor = 0xFFFFFF;  // background colour: opaque text cells, styled-pen gaps
  int bkMode = OPAQUE;          // OPAQUE or TRANSPARENT
  int rop2 = R2_COPYPEN;        // how pens combine with the destination
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT pos{0, 0};                 // current position (logical)
  POINT viewportOrg{0, 0};         // device point of the window origin
  POINT windowOrg{0, 0};           // logical point at the viewport origin
  std::optional<Region> metaClip;  // the context's own clip, device coordinates; none = all
};

struct DeviceContext {
  Surface* surface = nullptr;   // the surface drawn into
  POINT origin{0, 0};           // surface point of device (0,0)
  Region visible;               // surface coordinates: what the owner lets this context touch
  Region clip;                  // visible intersected with the meta clip (surface coordinates)
  RECT clipBounds{0, 0, 0, 0};  // bounds of clip, for quick rejection
  bool memory = false;          // made by CreateCompatibleDC
  DcState state;
  std::vector<DcState> saved;  // SaveDC stack, oldest first
  std::vector<RECT> written;   // surface rectangles the primitives wrote, for the damage

  // Adds what one primitive wrote; past a few dozen the rectangles fold into their bounds.
  void noteWritten(const RECT& r);

  // Logical to surface coordinates, held within +-2^29 so that sums and differences of the
  // results cannot overflow whatever the caller passed.
  int sx(int x) const { return Clamp(static_cast<long long>(x) - state.windowOrg.x + state.viewportOrg.x + origin.x); }
  int sy(int y) const { return Clamp(static_cast<long long>(y) - state.windowOrg.y + state.viewportOrg.y + origin.y); }
  RECT toSurface(const RECT& r) const { return RECT{sx(r.left), sy(r.top), sx(r.right), sy(r.bottom)}; }
  // Device to logical offset: logical = device + deviceToLogical.
  POINT deviceToLogical() const {
    return POINT{state.windowOrg.x - state.viewportOrg.x, state.windowOrg.y - state.viewportOrg.y};
  }
  void updateClip();

  static int Clamp(long long v) {
    constexpr long long kLimit = 1LL << 29;
    return static_cast<int>(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
  }
};

// The context behind a handle, or null.
DeviceContext* LookupDC(HDC hdc);
// OBJ_DC, OBJ_MEMDC, or 0 when `hdc` is not a context.
DWORD DcObjectType(HDC hdc);

}  // namespace platform::gdi
