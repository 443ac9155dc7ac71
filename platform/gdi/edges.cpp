// DrawEdge and DrawFocusRect.
#include "platform/gdi/edges.h"

#include "platform/gdi/pen_stroke.h"

namespace platform::gdi {
namespace {

std::uint32_t Sys(int index) { return PixelFromColorRef(GetSysColor(index)); }

struct Ring {
  bool present = false;
  std::uint32_t topLeft = 0, bottomRight = 0;
};

// The classic colours: a raised outer ring is 3D light over dark shadow, a raised inner ring
// highlight over shadow; sunken rings swap them, outer with inner. BF_SOFT (push buttons)
// puts the brighter colour outside. Flat and mono edges are one colour all round.
void RingColours(UINT edge, UINT flags, Ring& outer, Ring& inner) {
  bool soft = flags & BF_SOFT;
  if (edge & BDR_RAISEDOUTER)
    outer = Ring{true, Sys(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW)};
  else if (edge & BDR_SUNKENOUTER)
    outer = Ring{true, Sys(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)};
  if (edge & BDR_RAISEDINNER)
    inner = Ring{true, Sys(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW)};
  else if (edge & BDR_SUNKENINNER)
    inner = Ring{true, Sys(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT)};
  if (flags & BF_MONO) {
    if (outer.present) outer.topLeft = outer.bottomRight = Sys(COLOR_WINDOWFRAME);
    if (inner.present) inner.topLeft = inner.bottomRight = Sys(COLOR_WINDOW);
  } else if (flags & BF_FLAT) {
    if (outer.present) outer.topLeft = outer.bottomRight = Sys(COLOR_BTNSHADOW);
    if (inner.present) inner.topLeft = inner.bottomRight = Sys(COLOR_BTNFACE);
  }
  // A lone inner ring is drawn where the outer one would be.
  if (!outer.present) std::swap(outer, inner);
}

// One ring on the sides in `flags`; returns the rectangle inside it. The bottom and right
// lines span the full length, so they own the top-right and bottom-left corners.
RECT PaintRing(Painter& painter, RECT r, const Ring& ring, UINT flags) {
  if (!ring.present || IsEmptyRect(r)) return r;
  if (flags & BF_TOP) painter.fill(RECT{r.left, r.top, r.right, r.top + 1}, ring.topLeft);
  if (flags & BF_LEFT) painter.fill(RECT{r.left, r.top, r.left + 1, r.bottom}, ring.topLeft);
  if (flags & BF_BOTTOM) painter.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, ring.bottomRight);
  if (flags & BF_RIGHT) painter.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, ring.bottomRight);
  return RECT{r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
              r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

// A diagonal edge: a line between the corners named by the side flags (BF_TOP|BF_RIGHT
// ends at the top right), in the outer ring's colour and, one pixel further down or up, the
// inner ring's. A "/" line takes the top-left colour, a "\\" line the bottom-right one.
void PaintDiagonal(Painter& painter, const RECT& r, const Ring& outer, const Ring& inner, UINT flags) {
  if (IsEmptyRect(r)) return;
  int side = std::min(r.right - r.left, r.bottom - r.top);
  bool up = flags & BF_TOP, right = flags & BF_RIGHT;
  bool slash = up == right;
  for (int pass = 0; pass < 2; ++pass) {
    const Ring& ring = pass == 0 ? outer : inner;
    if (!ring.present) continue;
    std::uint32_t color = slash ? ring.topLeft : ring.bottomRight;
    // Only the steps whose column is visible are walked.
    const RECT& b = painter.dc().clipBounds;
    int first = right ? b.left - r.left : r.right - b.right;
    int last = right ? b.right - r.left : r.right - b.left;
    for (int i = std::max(0, first); i + pass < side && i < last; ++i) {
      int x = right ? r.left + i : r.right - 1 - i;
      int y = up ? r.bottom - 1 - i - pass : r.top + i + pass;
      painter.plot(x, y, color);
    }
  }
}

}  // namespace

RECT PaintEdge(Painter& painter, RECT r, UINT edge, UINT flags) {
  Ring outer, inner;
  RingColours(edge, flags, outer, inner);
  if (flags & BF_DIAGONAL) {
    PaintDiagonal(painter, r, outer, inner, flags);
    return r;
  }
  RECT in = PaintRing(painter, r, outer, flags);
  in = PaintRing(painter, in, inner, flags);
  if ((flags & BF_MIDDLE) && !IsEmptyRect(in)) painter.fill(in, Sys((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  return in;
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !qrc) return FALSE;
  Painter painter(*dc);
  RECT in = PaintEdge(painter, dc->toSurface(*qrc), edge, grfFlags);
  if ((grfFlags & BF_ADJUST) && !(grfFlags & BF_DIAGONAL)) {
    int dx = in.left - dc->sx(qrc->left), dy = in.top - dc->sy(qrc->top);
    int dr = dc->sx(qrc->right) - in.right, db = dc->sy(qrc->bottom) - in.bottom;
    *qrc = RECT{qrc->left + dx, qrc->top + dy, qrc->right - dr, qrc->bottom - db};
  }
  return TRUE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = LookupDC(hDC);
  if (!dc || !lprc) return FALSE;
  RECT r = dc->toSurface(*lprc);
  if (IsEmptyRect(r)) return TRUE;
  Painter painter(*dc);
  // Every other pixel of the frame, inverted, so that drawing it again takes it away.
  auto dot = [&](int x, int y) {
    if (((x - r.left) + (y - r.top)) % 2 == 0 && painter.visible(x, y)) painter.at(x, y) ^= kRgbMask;
  };
  // Only the visible stretch of each side is walked.
  const RECT& b = dc->clipBounds;
  for (int x = std::max(r.left, b.left); x < std::min(r.right, b.right); ++x) {
    dot(x, r.top);
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = std::max(r.top + 1, b.top); y < std::min(r.bottom - 1, b.bottom); ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}
