// Rectangles: fills, frames, inversion, Rectangle, pixels, pattern and bit blocks.
#include <vector>

#include "platform/gdi/pen_stroke.h"

namespace platform::gdi {
namespace {

// Reads the selected brush as one pixel value. False means there is no solid colour to paint with,
// because the object is no brush or its style is not BS_SOLID; the callers then skip the fill and
// still report success.
bool BrushOf(const DeviceContext& dc, std::uint32_t* pixel) {
  auto* brush = As<BrushObject>(dc.state.brush);
  if (!brush || brush->log.lbStyle != BS_SOLID) return false;
  *pixel = PixelFromColorRef(brush->log.lbColor & kRgbMask);
  return true;
}

void FillRop2(Painter& painter, const RECT& r, std::uint32_t color) {
  int rop2 = painter.dc().state.rop2;
  // Plain overwriting needs no look at the destination, so it goes straight to fill. The other
  // modes combine with the pixel already there, and the row pointer from forSpans is indexed by
  // the same columns as x0 and x1.
  if (rop2 == R2_COPYPEN) return painter.fill(r, color);
  painter.forSpans(r, [&](std::uint32_t* row, int x0, int x1) {
    for (int x = x0; x < x1; ++x) row[x] = ApplyRop2(rop2, row[x], color);
  });
}

// A block operation that reads only the pattern and the destination.
bool PatternBlit(DeviceContext& dc, const RECT& r, DWORD rop) {
  Painter painter(dc);
  std::uint32_t brush = 0;
  switch (rop) {
    case PATCOPY:
      // Without a solid brush nothing is drawn, yet the operation counts as handled.
      if (BrushOf(dc, &brush)) painter.fill(r, brush);
      return true;
    case PATINVERT:
      if (BrushOf(dc, &brush)) painter.xorFill(r, brush);
      return true;
    case DSTINVERT:
      painter.invert(r);
      return true;
    case BLACKNESS:
      painter.fill(r, 0);
      return true;
    case WHITENESS:
      painter.fill(r, kRgbMask);
      return true;
    // A code not listed here leaves the surface untouched and makes PatBlt, and BitBlt through it,
    // return FALSE.
    default:
      return false;
  }
}

// Chooses the path in BitBlt: codes outside this list go to PatBlt and lose their source context,
// so a code added to Combine must be added here too.
bool NeedsSource(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

std::uint32_t Combine(DWORD rop, std::uint32_t dst, std::uint32_t src) {
  switch (rop) {
    case SRCPAINT:
      return dst | src;
    case SRCAND:
      return dst & src;
    case SRCINVERT:
      return (dst ^ src) & kRgbMask;
    case NOTSRCCOPY:
      // The complement also sets the unused top byte, so it is masked off: ~0x00FF8000 is
      // 0xFF007FFF and is stored as 0x00007FFF.
      return ~src & kRgbMask;
    // SRCCOPY, the one code NeedsSource admits that has no case above, lands here.
    default:
      return src;
  }
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  Painter painter(*dc);
  int px = dc->sx(x), py = dc->sy(y);
  // The visibility test comes before at(), so a clipped position is not used as an index and the
  // caller gets CLR_INVALID.
  if (!painter.visible(px, py)) return CLR_INVALID;
  painter.at(px, py) = PixelFromColorRef(color & kRgbMask);
  return color & kRgbMask;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return CLR_INVALID;
  Painter painter(*dc);
  int px = dc->sx(x), py = dc->sy(y);
  if (!painter.visible(px, py)) return CLR_INVALID;
  return ColorRefFromPixel(painter.at(px, py));
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = LookupDC(hDC);
  if (!dc || !lprc) return 0;
  // hbr may be a system colour value instead of an object handle, and such a value must not be
  // looked up. For a handle, the null brush is caught here as a success that draws nothing, before
  // a BrushPixel failure is reported as 0.
  if (!IsSysColorBrushValue(hbr)) {
    auto* brush = As<BrushObject>(LookupObject(hbr));
    if (!brush) return 0;
    if (brush->log.lbStyle == BS_NULL) return 1;
  }
  std::uint32_t pixel = 0;
  if (!BrushPixel(hbr, &pixel)) return 0;
  Painter painter(*dc);
  painter.fill(dc->toSurface(*lprc), pixel);
  return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = LookupDC(hDC);
  if (!dc || !lprc) return 0;
  std::uint32_t pixel = 0;
  if (!BrushPixel(hbr, &pixel)) {
    auto* brush = As<BrushObject>(LookupObject(hbr));
    // Tells the null brush, which succeeds without drawing, from a handle that is no usable brush.
    return brush && brush->log.lbStyle == BS_NULL ? 1 : 0;
  }
  RECT r = dc->toSurface(*lprc);
  if (IsEmptyRect(r)) return 1;
  Painter painter(*dc);
  // One pixel along the inside of each edge.
  painter.fill(RECT{r.left, r.top, r.right, r.top + 1}, pixel);
  painter.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
  // The side bands skip the first and last rows, which are already painted: for (10,10)-(20,15)
  // they cover rows 11 to 13.
  painter.fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, pixel);
  painter.fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, pixel);
  return 1;
}

BOOL InvertRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = LookupDC(hDC);
  if (!dc || !lprc) return FALSE;
  Painter painter(*dc);
  painter.invert(dc->toSurface(*lprc));
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  RECT r = dc->toSurface(RECT{left, top, right, bottom});
  Painter painter(*dc);
  if (painter.empty() || IsEmptyRect(r)) return TRUE;
  int width = PenWidth(*dc);
  std::uint32_t brush = 0;
  bool fill = BrushOf(*dc, &brush);
  if (width == 0) {
    // With a null pen the rectangle is one pixel smaller in each direction.
    if (fill) FillRop2(painter, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, brush);
    return TRUE;
  }
  auto* pen = As<PenObject>(dc->state.pen);
  // The outline runs through (left, top) and (right-1, bottom-1); an inside-frame pen moves
  // it inwards so that its whole width stays inside the rectangle.
  RECT path{r.left, r.top, r.right - 1, r.bottom - 1};
  if (pen->log.lopnStyle == PS_INSIDEFRAME && width > 1) {
    // A band reaches width / 2 pixels before the path and (width - 1) / 2 after it, so each side
    // moves in by its own amount. For (10,10)-(20,20) and width 4 the path runs from 12 to 18, and
    // the bands cover columns 10 to 13 and 16 to 19, flush with the edges.
    path = RECT{r.left + width / 2, r.top + width / 2, r.right - 1 - (width - 1) / 2, r.bottom - 1 - (width - 1) / 2};
    // A pen too wide for the rectangle would make the path cross itself, so it collapses to the
    // middle.
    if (path.left > path.right) path.left = path.right = (r.left + r.right - 1) / 2;
    if (path.top > path.bottom) path.top = path.bottom = (r.top + r.bottom - 1) / 2;
  }
  // Bands start lo before the path. For a path from 10 to 19 and width 3, lo is 1: the left band
  // covers 9 to 11, the right one 18 to 20, and the interior 12 to 17. Fill and outline must not
  // overlap, because under a mode such as R2_XORPEN a second write would change the pixel again.
  int lo = width / 2;
  RECT interior{path.left - lo + width, path.top - lo + width, path.right - lo, path.bottom - lo};
  if (fill && !IsEmptyRect(interior)) FillRop2(painter, interior, brush);
  if (width == 1) {
    POINT corners[] = {
        {path.left, path.top}, {path.right, path.top}, {path.right, path.bottom}, {path.left, path.bottom}};
    // The modulo leads the last side back to the first corner.
    for (int i = 0; i < 4; ++i) StrokeLine(painter, corners[i], corners[(i + 1) % 4]);
    return TRUE;
  }
  // Wide outline: four bands made disjoint, so every pixel is written once.
  Region outline;
  outline.add(RECT{path.left - lo, path.top - lo, path.right - lo + width, path.top - lo + width});
  outline.add(RECT{path.left - lo, path.bottom - lo, path.right - lo + width, path.bottom - lo + width});
  outline.add(RECT{path.left - lo, path.top - lo, path.left - lo + width, path.bottom - lo + width});
  outline.add(RECT{path.right - lo, path.top - lo, path.right - lo + width, path.bottom - lo + width});
  std::uint32_t color = PixelFromColorRef(pen->log.lopnColor & kRgbMask);
  for (const RECT& band : outline.rects()) FillRop2(painter, band, color);
  return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  // The sums are 64-bit so that x + w cannot overflow. A negative extent is turned round: x 10
  // with w -4 covers columns 6 to 9.
  long long l = x, t = y, r = static_cast<long long>(x) + w, b = static_cast<long long>(y) + h;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  RECT sr{dc->sx(DeviceContext::Clamp(l)), dc->sy(DeviceContext::Clamp(t)), dc->sx(DeviceContext::Clamp(r)),
          dc->sy(DeviceContext::Clamp(b))};
  return PatternBlit(*dc, sr, rop) ? TRUE : FALSE;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  // Codes without a source leave before hdcSrc is looked up, so it may be null for them.
  if (!NeedsSource(rop)) return PatBlt(hdc, x, y, cx, cy, rop);
  DeviceContext* src = LookupDC(hdcSrc);
  if (!src) return FALSE;
  // Unlike in PatBlt, a negative size is not mirrored: it copies nothing and succeeds.
  if (cx <= 0 || cy <= 0) return TRUE;
  cx = std::min(cx, 1 << 16);
  cy = std::min(cy, 1 << 16);
  Painter painter(*dc);
  long long dx = dc->sx(x), dy = dc->sy(y);
  long long sx = src->sx(x1), sy = src->sy(y1);
  auto clamp = DeviceContext::Clamp;
  // Only the part whose source lies on the source surface is copied.
  RECT dest = Intersect(RECT{clamp(dx), clamp(dy), clamp(dx + cx), clamp(dy + cy)},
                        RECT{clamp(dx - sx), clamp(dy - sy), clamp(dx - sx + src->surface->width),
                             clamp(dy - sy + src->surface->height)});
  // Clipping before the allocation keeps the block no larger than the part that can show.
  dest = Intersect(dest, dc->clipBounds);
  if (IsEmptyRect(dest)) return TRUE;
  // Read the source block first: source and destination may be the same surface.
  int w = dest.right - dest.left, h = dest.bottom - dest.top;
  std::vector<std::uint32_t> block(static_cast<std::size_t>(w) * h);
  for (int row = 0; row < h; ++row) {
    const std::uint32_t* from = src->surface->row(static_cast<int>(dest.top - dy + sy + row)) + (dest.left - dx + sx);
    std::copy(from, from + w, block.begin() + static_cast<std::ptrdiff_t>(row) * w);
  }
  painter.forSpans(dest, [&](std::uint32_t* row, int x0, int x1, int py) {
    const std::uint32_t* from = block.data() + static_cast<std::ptrdiff_t>(py - dest.top) * w;
    // row is indexed by surface column, the block by column within dest, hence the subtraction.
    for (int px = x0; px < x1; ++px) row[px] = Combine(rop, row[px], from[px - dest.left]);
  });
  return TRUE;
}
