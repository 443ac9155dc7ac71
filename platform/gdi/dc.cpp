/*
 * Keeps device contexts behind HDC handles and implements the calls that create, select into,
 * save, clip and query them. Calls on an existing handle go through LookupDC or the table it
 * reads, and do nothing when the handle is unknown. What SaveDC copies lives in DcState; the
 * surface, origin and visible region stay outside it. Clip queries read a cached region, so code
 * that changes the surface, origin, visible region or meta clip must call updateClip afterwards.
 */
#include "platform/gdi/dc.h"

#include <algorithm>

#include "platform/base/handle_table.h"
#include "platform/gdi/surface_dc.h"

namespace platform::gdi {
namespace {

// Owns one context, so a pointer from LookupDC must not be kept past DeleteDC on that handle.
struct DcSlot {
  std::unique_ptr<DeviceContext> dc;
};

// The tables of this layer are never destroyed: code running during static destruction
// elsewhere (a window system releasing its contexts) may still call in.
HandleTable<DcSlot>& Table() {
  static auto* table = new HandleTable<DcSlot>(HandleKind::DeviceContext);
  return *table;
}

// A clip rectangle that stands for "everything" before the context's first clip call.
constexpr RECT kEverything{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

// Memory contexts start on this 1x1 bitmap; it is shared and never deleted.
HBITMAP StockBitmap() {
  // The initialiser runs on the first call only; later calls return the same handle.
  static HBITMAP bitmap = [] {
    GdiObject object{BitmapObject{Surface(1, 1, 0), 0}};
    // This flag lets SelectObject put the bitmap into several memory contexts at once.
    object.stock = true;
    return static_cast<HBITMAP>(InsertObject(std::move(object)));
  }();
  return bitmap;
}

Region SurfaceBounds(const Surface& surface) { return Region(RECT{0, 0, surface.width, surface.height}); }

// Stores a pen, brush or font together with its handle, so that the next selection can return it.
// Other kinds are ignored here; SelectObject deals with bitmaps and regions before it gets this
// far.
void Select(DcState& state, HGDIOBJ handle, ObjectRef ref) {
  if (As<PenObject>(ref)) {
    state.pen = std::move(ref);
    state.penHandle = handle;
  } else if (As<BrushObject>(ref)) {
    state.brush = std::move(ref);
    state.brushHandle = handle;
  } else if (As<FontObject>(ref)) {
    state.font = std::move(ref);
    state.fontHandle = handle;
  }
}

// Leaves the bitmap unset; CreateCompatibleDC adds one for memory contexts.
DcState DefaultState() {
  DcState state;
  for (int stock : {BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT}) {
    HGDIOBJ handle = GetStockObject(stock);
    Select(state, handle, LookupObject(handle));
  }
  return state;
}

// Points a memory context at the surface of its selected bitmap.
void AttachBitmapSurface(DeviceContext& dc) {
  auto* bitmap = As<BitmapObject>(dc.state.bitmap);
  // The pointer leads into the object held by state.bitmap, so this must run again whenever that
  // reference changes, and updateClip after it.
  dc.surface = &bitmap->surface;
  dc.visible = SurfaceBounds(bitmap->surface);
}

// SelectObject reads this count to refuse a bitmap that another memory context holds.
void CountSelection(const ObjectRef& bitmap, int delta) {
  if (auto* b = As<BitmapObject>(bitmap)) b->selections += delta;
}

// The clip is computed before the handle exists, so callers never see a context with a stale one.
HDC Insert(std::unique_ptr<DeviceContext> dc) {
  dc->updateClip();
  auto slot = std::make_unique<DcSlot>();
  slot->dc = std::move(dc);
  return reinterpret_cast<HDC>(Table().insert(std::move(slot)));
}

int RegionType(const Region& region) {
  if (region.empty()) return NULLREGION;
  return region.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Leaves out the surface origin, because the meta clip is kept in device coordinates. With window
// origin 10 and viewport origin 30, d is -20 and logical 5 becomes device 25.
RECT LogicalToDevice(const DeviceContext& dc, int left, int top, int right, int bottom) {
  POINT d = dc.deviceToLogical();
  return RECT{left - d.x, top - d.y, right - d.x, bottom - d.y};
}

}  // namespace

void DeviceContext::noteWritten(const RECT& r) {
  constexpr std::size_t kMaxRects = 32;
  written.push_back(r);
  // The 33rd rectangle triggers the fold, which keeps the list short at the price of covering
  // pixels nobody wrote.
  if (written.size() <= kMaxRects) return;
  RECT b = written.front();
  for (const RECT& w : written) {
    b.left = std::min(b.left, w.left);
    b.top = std::min(b.top, w.top);
    b.right = std::max(b.right, w.right);
    b.bottom = std::max(b.bottom, w.bottom);
  }
  written.assign(1, b);
}

// Starts again from the visible region instead of narrowing the old clip, so that the clip can
// also grow, as after RestoreDC.
void DeviceContext::updateClip() {
  clip = visible;
  if (surface) clip.intersect(RECT{0, 0, surface->width, surface->height});
  if (state.metaClip) {
    // A copy is shifted to surface coordinates; shifting the stored region would add the origin
    // again on each update.
    Region meta = *state.metaClip;
    meta.offset(origin.x, origin.y);
    clip.intersect(meta);
  }
  clipBounds = clip.bounds();
}

DeviceContext* LookupDC(HDC hdc) {
  DcSlot* slot = Table().get(reinterpret_cast<std::uintptr_t>(hdc));
  return slot ? slot->dc.get() : nullptr;
}

DWORD DcObjectType(HDC hdc) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return 0;
  return dc->memory ? OBJ_MEMDC : OBJ_DC;
}

// The surface is borrowed and must outlive its use through the context. Since `memory` stays
// false, SelectObject refuses bitmaps here.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip) {
  if (!surface) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->surface = surface;
  dc->origin = origin;
  dc->visible = clip;
  dc->state = DefaultState();
  return Insert(std::move(dc));
}

void DeleteSurfaceDC(HDC hdc) { DeleteDC(hdc); }

// Empties the list, so a rectangle is reported once. The result is cut to the clip in force now,
// so call this before ResetSurfaceDC replaces that clip.
Region TakeWrittenRegion(HDC hdc) {
  Region written;
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return written;
  for (const RECT& r : dc->written) written.add(r);
  dc->written.clear();
  written.intersect(dc->clip);
  return written;
}

void ResetSurfaceDC(HDC hdc, POINT origin, const Region& clip) {
  DeviceContext* dc = LookupDC(hdc);
  // A memory context takes its surface and visible region from its bitmap, so it cannot be
  // retargeted.
  if (!dc || dc->memory) return;
  dc->origin = origin;
  dc->visible = clip;
  // The context's own clip was in the old target's device coordinates; it does not carry over.
  dc->state.metaClip.reset();
  dc->updateClip();
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC CreateCompatibleDC(HDC hdc) {
  // Null is accepted, but a handle that is not a context fails. The source is only checked; no
  // state is copied from it.
  if (hdc && !LookupDC(hdc)) return nullptr;
  auto dc = std::make_unique<DeviceContext>();
  dc->memory = true;
  dc->state = DefaultState();
  dc->state.bitmapHandle = StockBitmap();
  dc->state.bitmap = LookupObject(StockBitmap());
  // Needs the bitmap set just above, and must precede Insert, which computes the clip from the
  // surface.
  AttachBitmapSurface(*dc);
  return Insert(std::move(dc));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (!LookupDC(hdc) || cx < 0 || cy < 0) return nullptr;
  // A 0x0 request gives the 1x1 stock bitmap, as on the platform. Sizes are bounded so that
  // a bad argument fails instead of exhausting memory.
  if (cx == 0 || cy == 0) return StockBitmap();
  // The product is taken in 64 bits because 65536 x 65536 would overflow an int. 8192 x 8192 is
  // exactly 2^26 and passes; 8193 x 8192 fails.
  if (static_cast<long long>(cx) * cy > (1LL << 26)) return nullptr;
  return static_cast<HBITMAP>(InsertObject(GdiObject{BitmapObject{Surface(cx, cy, 0), 0}}));
}

BOOL DeleteDC(HDC hdc) {
  DcSlot* slot = Table().get(reinterpret_cast<std::uintptr_t>(hdc));
  if (!slot) return FALSE;
  // Must come before the removal, while the context's state can still be reached; it frees the
  // bitmap for selection elsewhere.
  CountSelection(slot->dc->state.bitmap, -1);
  Table().remove(reinterpret_cast<std::uintptr_t>(hdc));
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = LookupDC(hdc);
  ObjectRef ref = LookupObject(h);
  if (!dc || !ref) return nullptr;
  DcState& s = dc->state;
  // Selecting a region sets the clip region; the result is the region's type.
  if (As<RegionObject>(ref))
    return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
  if (As<BitmapObject>(ref)) {
    if (!dc->memory) return nullptr;
    auto* bitmap = As<BitmapObject>(ref);
    // Reselecting the current bitmap succeeds here; the count test below would refuse it, as this
    // context already holds it.
    if (ref == s.bitmap) return s.bitmapHandle;
    // A bitmap is selected into one memory context at a time (the stock one excepted).
    if (bitmap->selections > 0 && !ref->stock) return nullptr;
    HGDIOBJ previous = s.bitmapHandle;
    // The old bitmap is counted down before its reference is overwritten, and the new one counted
    // up before the move empties `ref`.
    CountSelection(s.bitmap, -1);
    CountSelection(ref, +1);
    s.bitmap = std::move(ref);
    s.bitmapHandle = h;
    AttachBitmapSurface(*dc);
    dc->updateClip();
    return previous;
  }
  // Read before Select, which overwrites the handle and takes `ref`.
  HGDIOBJ previous = As<PenObject>(ref) ? s.penHandle : As<BrushObject>(ref) ? s.brushHandle : s.fontHandle;
  Select(s, h, std::move(ref));
  return previous;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return dc->state.penHandle;
    case OBJ_BRUSH:
      return dc->state.brushHandle;
    case OBJ_FONT:
      return dc->state.fontHandle;
    case OBJ_BITMAP:
      return dc->state.bitmapHandle;
    default:
      return nullptr;
  }
}

// Returns the new depth, so the first save gives 1 and 0 is left to mean failure.
int SaveDC(HDC hdc) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || nSavedDC == 0) return FALSE;
  // Positive: the absolute level SaveDC returned; negative: relative to the latest save.
  int count = static_cast<int>(dc->saved.size());
  // With three saves, 3 and -1 both give index 2, and -3 gives 0; 4 and -4 fall outside and fail
  // without changing anything.
  int index = nSavedDC > 0 ? nSavedDC - 1 : count + nSavedDC;
  if (index < 0 || index >= count) return FALSE;
  CountSelection(dc->state.bitmap, -1);
  dc->state = std::move(dc->saved[static_cast<std::size_t>(index)]);
  // Drops the restored level and every later one: restoring level 1 of three empties the stack.
  dc->saved.resize(static_cast<std::size_t>(index));
  CountSelection(dc->state.bitmap, +1);
  // The restored state may hold another bitmap, so the surface is repointed before the clip is
  // rebuilt from it.
  if (dc->memory) AttachBitmapSurface(*dc);
  dc->updateClip();
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  // Stored as given; DrawText masks the value when it turns it into a pixel.
  return std::exchange(dc->state.textColor, color);
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->state.bkColor, color);
}

COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = LookupDC(hdc);
  // An unknown mode leaves the old one in place; 0 is neither mode, so it can signal failure.
  if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC hdc) {
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.bkMode : 0;
}

int SetROP2(HDC hdc, int rop2) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return std::exchange(dc->state.rop2, rop2);
}

int GetROP2(HDC hdc) {
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.rop2 : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return GDI_ERROR;
  // TA_CENTER and TA_BASELINE include the bits of TA_RIGHT and TA_BOTTOM, so those survive the
  // mask. Other bits are dropped: 0x106 is stored as 6.
  return std::exchange(dc->state.textAlign, align & (TA_UPDATECP | TA_CENTER | TA_BASELINE));
}

UINT GetTextAlign(HDC hdc) {
  DeviceContext* dc = LookupDC(hdc);
  return dc ? dc->state.textAlign : GDI_ERROR;
}

namespace {

// Shared by the window and viewport setters; `which` picks the field. No updateClip is needed,
// since the clip is not kept in logical coordinates.
BOOL SetOrigin(HDC hdc, POINT DcState::*which, int x, int y, bool relative, LPPOINT lppt) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->state.*which;
  // The old origin is handed out before it is replaced; a null `lppt` just skips this.
  if (lppt) *lppt = p;
  p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL GetOrigin(HDC hdc, POINT DcState::*which, LPPOINT lppt) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->state.*which;
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &DcState::viewportOrg, x, y, false, lppt);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt) { return GetOrigin(hdc, &DcState::viewportOrg, lppt); }
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &DcState::viewportOrg, x, y, true, lppt);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &DcState::windowOrg, x, y, false, lppt);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT lppt) { return GetOrigin(hdc, &DcState::windowOrg, lppt); }
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  return SetOrigin(hdc, &DcState::windowOrg, x, y, true, lppt);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  RECT r = LogicalToDevice(*dc, left, top, right, bottom);
  if (!dc->state.metaClip) dc->state.metaClip = Region(kEverything);
  dc->state.metaClip->intersect(r);
  dc->updateClip();
  // The type describes the effective clip, visible region included, not the meta clip alone.
  return RegionType(dc->clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return ERROR;
  RECT r = LogicalToDevice(*dc, left, top, right, bottom);
  // Subtraction needs a region to start from, so an absent clip first becomes the whole plane.
  if (!dc->state.metaClip) dc->state.metaClip = Region(kEverything);
  dc->state.metaClip->subtract(r);
  dc->updateClip();
  return RegionType(dc->clip);
}

int GetClipBox(HDC hdc, LPRECT lprect) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lprect) return ERROR;
  if (dc->clip.empty()) {
    *lprect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  const RECT& b = dc->clipBounds;
  // The surface position of logical 0 is the full offset. With viewport origin 5 and surface
  // origin 100, dx is 105, so a clip starting at surface 105 reports left 0.
  int dx = dc->sx(0), dy = dc->sy(0);
  *lprect = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
  return RegionType(dc->clip);
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  return dc->clip.contains(dc->sx(x), dc->sy(y)) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* lprect) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lprect) return FALSE;
  // Any overlap with the clip is enough; the rectangle need not be wholly visible.
  return dc->clip.intersects(dc->toSurface(*lprect)) ? TRUE : FALSE;
}
