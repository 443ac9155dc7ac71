// GDI objects (pens, brushes, fonts, bitmaps) behind checked handles, and the stock objects.
#pragma once

#include <memory>
#include <variant>

#include "platform/base/handle_table.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

class RealizedFont;

struct PenObject {
  LOGPEN log{};
};

struct BrushObject {
  LOGBRUSH log{};
};

struct FontObject {
  LOGFONT log{};
  std::shared_ptr<RealizedFont> realized;  // looked up on first use
};

struct BitmapObject {
  Surface surface;
  int selections = 0;  // a bitmap can be selected into one memory context at a time
};

struct RegionObject {
  Region region;  // logical coordinates of whoever uses it
};

struct GdiObject {
  std::variant<PenObject, BrushObject, FontObject, BitmapObject, RegionObject> data;
  bool stock = false;  // stock and system-colour objects ignore DeleteObject
};

// Device contexts and saved states hold these references; an object whose reference is
// held anywhere but in the table is in use and refuses deletion.
using ObjectRef = std::shared_ptr<GdiObject>;

// The object behind a handle, or null for a handle that is not (or no longer) an object.
ObjectRef LookupObject(HGDIOBJ handle);
HGDIOBJ InsertObject(GdiObject object);
// A solid brush that DeleteObject leaves alone (the system-colour brushes).
HBRUSH InsertStockBrush(COLORREF color);

template <typename T>
T* As(const ObjectRef& ref) {
  return ref ? std::get_if<T>(&ref->data) : nullptr;
}

// The region behind an HRGN, null for a handle that is not a live region.
Region* RegionOf(HRGN hrgn);

// The realized font of a font object, looked up on first use.
RealizedFont& Realize(FontObject& font);

// The small integers (COLOR_x + 1) that FillRect and friends accept in place of a brush.
bool IsSysColorBrushValue(HBRUSH brush);

// The fill colour of a brush as a surface pixel; false for a null or invalid brush.
bool BrushPixel(HBRUSH brush, std::uint32_t* pixel);

}  // namespace platform::gdi
