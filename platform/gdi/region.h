// A region as a set of disjoint rectangles (right and bottom exclusive). Enough for clip
// regions, visible regions of windows and update regions; sizes stay small in practice.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace platform::gdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r) { add(r); }

  bool empty() const { return m_rects.empty(); }
  const std::vector<RECT>& rects() const { return m_rects; }
  RECT bounds() const;  // (0,0,0,0) when empty

  void clear() { m_rects.clear(); }
  void add(const RECT& r);       // union with r
  void add(const Region& other);
  void subtract(const RECT& r);
  void subtract(const Region& other);
  void intersect(const RECT& r);
  void intersect(const Region& other);
  void offset(int dx, int dy);
  bool contains(int x, int y) const;
  bool intersects(const RECT& r) const;

 private:
  std::vector<RECT> m_rects;
};

}  // namespace platform::gdi
