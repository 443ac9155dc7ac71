/*
 * Does set arithmetic on regions kept as lists of rectangles. SubtractInto is the core: add cuts
 * the new rectangle down by the stored ones and appends what is left, while subtract cuts the
 * stored ones. The forms taking a Region apply the rectangle form piece by piece, except
 * intersect, which pairs the two lists directly. Adding and cutting leave neither overlaps nor
 * empty rectangles, which empty() and the rectangle count depend on.
 */
#include "platform/gdi/region.h"

#include <algorithm>

namespace platform::gdi {
namespace {

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT Intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Appends the parts of `a` outside `b` (at most four bands) to `out`.
void SubtractInto(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  RECT i = Intersection(a, b);
  if (IsEmpty(i)) {
    out.push_back(a);
    return;
  }
  // The bands above and below take the full width of a, the side bands just the height of the
  // overlap, so they stay disjoint. (0,0,10,10) minus (3,3,6,6) gives (0,0,10,3), (0,6,10,10),
  // (0,3,3,6) and (6,3,10,6).
  if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
  if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
  if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
  if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

}  // namespace

RECT Region::bounds() const {
  if (m_rects.empty()) return RECT{0, 0, 0, 0};
  // Starts from a real rectangle, since starting from zeros would pull the origin into the box.
  RECT b = m_rects.front();
  for (const RECT& r : m_rects) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

void Region::add(const RECT& r) {
  // SubtractInto would pass an empty rectangle through as a piece, and empty() would then be
  // wrong.
  if (IsEmpty(r)) return;
  // Keep the rectangles disjoint: add only the parts of r not yet covered.
  std::vector<RECT> pieces{r};
  for (const RECT& existing : m_rects) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) SubtractInto(p, existing, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  m_rects.insert(m_rects.end(), pieces.begin(), pieces.end());
}

void Region::add(const Region& other) {
  for (const RECT& r : other.m_rects) add(r);
}

void Region::subtract(const RECT& r) {
  if (IsEmpty(r)) return;
  std::vector<RECT> next;
  next.reserve(m_rects.size());
  for (const RECT& a : m_rects) SubtractInto(a, r, next);
  m_rects.swap(next);
}

void Region::subtract(const Region& other) {
  for (const RECT& r : other.m_rects) subtract(r);
}

void Region::intersect(const RECT& r) {
  std::vector<RECT> next;
  for (const RECT& a : m_rects) {
    RECT i = Intersection(a, r);
    if (!IsEmpty(i)) next.push_back(i);
  }
  m_rects.swap(next);
}

void Region::intersect(const Region& other) {
  std::vector<RECT> next;
  for (const RECT& a : m_rects)
    for (const RECT& b : other.m_rects) {
      RECT i = Intersection(a, b);
      // Overlaps of two disjoint sets are themselves disjoint, so no trip through add is needed.
      if (!IsEmpty(i)) next.push_back(i);
    }
  m_rects.swap(next);
}

void Region::offset(int dx, int dy) {
  for (RECT& r : m_rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

bool Region::contains(int x, int y) const {
  for (const RECT& r : m_rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

bool Region::intersects(const RECT& r) const {
  for (const RECT& a : m_rects)
    if (!IsEmpty(Intersection(a, r))) return true;
  return false;
}

}  // namespace platform::gdi
