#include <algorithm>
#include <cstdlib>
#include <map>
#include <span>
#include <utility>

#include "platform/gdi/pen_stroke.h"

namespace platform::gdi {
namespace {

// On/off run lengths of the styled cosmetic pens, starting with "on".
std::span<const int> StylePattern(UINT style) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {1, 1};  // a dotted pen alternates pixels
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    default:
      return {};
  }
}

long long CeilDiv(long long a, long long b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// Calls fn(x, y, i) for the i-th pixel of the Bresenham line from a to b, b left out. Steps
// whose major coordinate lies outside `window` are skipped without walking them, so a line
// with far-away end points costs no more than the part that can be seen.
template <typename F>
void Bresenham(POINT a, POINT b, const RECT& window, F&& fn) {
  long long dx = std::llabs(static_cast<long long>(b.x) - a.x), dy = std::llabs(static_cast<long long>(b.y) - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  bool xMajor = dx >= dy;
  long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  long long origin = xMajor ? a.x : a.y, step = xMajor ? sx : sy;
  long long lo = xMajor ? window.left : window.top, hi = xMajor ? window.right : window.bottom;
  // Steps i in [first, last) keep the major coordinate origin + step*i inside [lo, hi).
  long long first = step > 0 ? lo - origin : origin - hi + 1;
  long long last = step > 0 ? hi - origin : origin - lo + 1;
  first = std::max(first, 0LL);
  last = std::min(last, major);
  if (first >= last) return;
  long long err0 = major / 2;
  long long k = std::max(0LL, CeilDiv(first * minor - err0, major));  // minor steps taken so far
  long long err = err0 - first * minor + k * major;
  long long x = xMajor ? a.x + sx * first : a.x + sx * k;
  long long y = xMajor ? a.y + sy * k : a.y + sy * first;
  for (long long i = first; i < last; ++i) {
    fn(static_cast<int>(x), static_cast<int>(y), i);
    err -= minor;
    if (xMajor) {
      x += sx;
      if (err < 0) {
        y += sy;
        err += major;
      }
    } else {
      y += sy;
      if (err < 0) {
        x += sx;
        err += major;
      }
    }
  }
}

void StrokeThin(Painter& painter, POINT a, POINT b, const PenObject& pen) {
  DeviceContext& dc = painter.dc();
  std::uint32_t color = PixelFromColorRef(pen.log.lopnColor & kRgbMask);
  std::uint32_t background = PixelFromColorRef(dc.state.bkColor & kRgbMask);
  int rop2 = dc.state.rop2;
  // Quick rejection: nothing of the line's bounding box is visible.
  RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  if (IsEmptyRect(Intersect(box, dc.clipBounds))) return;
  std::span<const int> pattern = StylePattern(pen.log.lopnStyle);
  if (pattern.empty() && (a.x == b.x || a.y == b.y)) {
    // A solid horizontal or vertical line is a one-pixel rectangle (the end point left out),
    // filled span by span through the clip: grid lines cost a fill, not a plot per pixel.
    auto edge = [](long long v) { return static_cast<LONG>(std::clamp(v, -(1LL << 30), 1LL << 30)); };
    long long x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    RECT r = x0 == x1 ? (y0 < y1 ? RECT{edge(x0), edge(y0), edge(x0 + 1), edge(y1)}
                                 : RECT{edge(x0), edge(y1 + 1), edge(x0 + 1), edge(y0 + 1)})
                      : (x0 < x1 ? RECT{edge(x0), edge(y0), edge(x1), edge(y0 + 1)}
                                 : RECT{edge(x1 + 1), edge(y0), edge(x0 + 1), edge(y0 + 1)});
    if (rop2 == R2_COPYPEN)
      painter.fill(r, color);
    else
      painter.forSpans(r, [&](std::uint32_t* row, int x0, int x1) {
        for (int x = x0; x < x1; ++x) row[x] = ApplyRop2(rop2, row[x], color);
      });
    return;
  }
  if (pattern.empty()) {
    Bresenham(a, b, dc.clipBounds, [&](int x, int y, long long) { painter.plotRop2(x, y, color, rop2); });
    return;
  }
  int period = 0;
  for (int length : pattern) period += length;
  bool opaqueGaps = dc.state.bkMode == OPAQUE;
  Bresenham(a, b, dc.clipBounds, [&](int x, int y, long long i) {
    // Which run of the pattern step i falls in; even runs are dashes, odd runs gaps.
    int phase = static_cast<int>(i % period);
    std::size_t run = 0;
    while (phase >= pattern[run]) phase -= pattern[run++];
    if (run % 2 == 0)
      painter.plotRop2(x, y, color, rop2);
    else if (opaqueGaps)
      painter.plotRop2(x, y, background, rop2);
  });
}

void StrokeWide(Painter& painter, POINT a, POINT b, const PenObject& pen, int width) {
  DeviceContext& dc = painter.dc();
  std::uint32_t color = PixelFromColorRef(pen.log.lopnColor & kRgbMask);
  int lo = width / 2;
  RECT box{std::min(a.x, b.x) - lo, std::min(a.y, b.y) - lo, std::max(a.x, b.x) - lo + width,
           std::max(a.y, b.y) - lo + width};
  if (IsEmptyRect(Intersect(box, dc.clipBounds))) return;
  // The union of squares along a straight line is one span per row; collecting the spans
  // first writes each pixel once, so XOR-like ROP2 modes stay correct.
  std::map<int, std::pair<int, int>> spans;
  auto stamp = [&](int x, int y) {
    for (int row = y - lo; row < y - lo + width; ++row) {
      auto [it, fresh] = spans.try_emplace(row, x - lo, x - lo + width);
      if (!fresh) {
        it->second.first = std::min(it->second.first, x - lo);
        it->second.second = std::max(it->second.second, x - lo + width);
      }
    }
  };
  RECT window{dc.clipBounds.left - width, dc.clipBounds.top - width, dc.clipBounds.right + width,
              dc.clipBounds.bottom + width};
  Bresenham(a, b, window, [&](int x, int y, long long) { stamp(x, y); });
  if (b.x >= window.left && b.x < window.right && b.y >= window.top && b.y < window.bottom) stamp(b.x, b.y);
  int rop2 = dc.state.rop2;
  for (const auto& [y, span] : spans) {
    painter.forSpans(RECT{span.first, y, span.second, y + 1}, [&](std::uint32_t* row, int x0, int x1) {
      for (int x = x0; x < x1; ++x) row[x] = ApplyRop2(rop2, row[x], color);
    });
  }
}

}  // namespace

int PenWidth(const DeviceContext& dc) {
  auto* pen = As<PenObject>(dc.state.pen);
  if (!pen || pen->log.lopnStyle == PS_NULL) return 0;
  return std::max(1, static_cast<int>(pen->log.lopnWidth.x));
}

void StrokeLine(Painter& painter, POINT a, POINT b) {
  auto* pen = As<PenObject>(painter.dc().state.pen);
  int width = PenWidth(painter.dc());
  if (!pen || width == 0 || painter.empty()) return;
  if (width == 1)
    StrokeThin(painter, a, b, *pen);
  else
    StrokeWide(painter, a, b, *pen, width);
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.pos;
  dc->state.pos = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc || !lppt) return FALSE;
  *lppt = dc->state.pos;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  POINT from = dc->state.pos;
  dc->state.pos = POINT{x, y};
  Painter painter(*dc);
  StrokeLine(painter, POINT{dc->sx(from.x), dc->sy(from.y)}, POINT{dc->sx(x), dc->sy(y)});
  return TRUE;
}
