// Region objects (HRGN): rectangles combined with AND, OR, XOR and DIFF, their queries, and a
// context's own clip region (SelectClipRgn, GetClipRgn), in device coordinates.
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace platform::gdi {
namespace {

// Judges by the number of rectangles stored, so it relies on Region holding no empty ones.
int TypeOf(const Region& region) {
  if (region.empty()) return NULLREGION;
  return region.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Corners may come in either order; unsorted ones would count as empty and be dropped by Region.
RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

// Gives a pointer to the region inside the object, so changes through it change the object itself.
// Null for a handle that is no region, which the callers check for.
Region* RegionOf(HRGN hrgn) {
  ObjectRef ref = LookupObject(hrgn);
  auto* object = As<RegionObject>(ref);
  return object ? &object->region : nullptr;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  return static_cast<HRGN>(InsertObject(GdiObject{RegionObject{Region(Normalized(x1, y1, x2, y2))}}));
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
  Region* r = RegionOf(hrgn);
  if (!r) return FALSE;
  *r = Region(Normalized(left, top, right, bottom));
  return TRUE;
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  Region* dst = RegionOf(hrgnDst);
  Region* a = RegionOf(hrgnSrc1);
  if (!dst || !a) return ERROR;
  // A copy needs no second source, so it is settled before hrgnSrc2 is looked up and that handle
  // may be null.
  if (iMode == RGN_COPY) {
    *dst = *a;
    return TypeOf(*dst);
  }
  Region* b = RegionOf(hrgnSrc2);
  if (!b) return ERROR;
  // Works on a copy because the destination may be one of the sources, and so that an unknown mode
  // returns with the destination unchanged.
  Region result = *a;
  switch (iMode) {
    case RGN_AND:
      result.intersect(*b);
      break;
    case RGN_OR:
      result.add(*b);
      break;
    case RGN_DIFF:
      result.subtract(*b);
      break;
    case RGN_XOR: {
      // XOR is the union less the overlap. The overlap is taken first, from the untouched sources:
      // columns 0 to 9 with 5 to 14 share 5 to 9, leaving 0 to 4 and 10 to 14.
      Region both = *a;
      both.intersect(*b);
      result.add(*b);
      result.subtract(both);
      break;
    }
    default:
      return ERROR;
  }
  *dst = std::move(result);
  return TypeOf(*dst);
}

int OffsetRgn(HRGN hrgn, int x, int y) {
  Region* r = RegionOf(hrgn);
  if (!r) return ERROR;
  r->offset(x, y);
  return TypeOf(*r);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  Region* r = RegionOf(hrgn);
  if (!r || !lprc) return ERROR;
  *lprc = r->bounds();
  return TypeOf(*r);
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
  Region* r = RegionOf(hrgn);
  return r && r->contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect) {
  Region* r = RegionOf(hrgn);
  return r && lprect && r->intersects(*lprect) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2) {
  Region* a = RegionOf(hrgn1);
  Region* b = RegionOf(hrgn2);
  if (!a || !b) return ERROR;
  // The same area can be cut into different rectangles, so the lists are not compared; the regions
  // are equal when neither has anything outside the other.
  Region onlyA = *a;
  onlyA.subtract(*b);
  Region onlyB = *b;
  onlyB.subtract(*a);
  return onlyA.empty() && onlyB.empty() ? TRUE : FALSE;
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  // A null region removes the context's own clip, while a bad handle fails and leaves it as it
  // was.
  if (!hrgn) {
    dc->state.metaClip.reset();
  } else {
    Region* r = RegionOf(hrgn);
    if (!r) return ERROR;
    dc->state.metaClip = *r;  // a copy: the caller may change or delete its region
  }
  // Must follow the change to metaClip, and the type returned is that of dc->clip afterwards, not
  // of the region passed in.
  dc->updateClip();
  return TypeOf(dc->clip);
}

int GetClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext* dc = LookupDC(hdc);
  Region* r = RegionOf(hrgn);
  if (!dc || !r) return -1;
  // With no clip region set the caller's region is left alone; 0 tells this apart from the error
  // value -1.
  if (!dc->state.metaClip) return 0;
  *r = *dc->state.metaClip;
  return 1;
}
