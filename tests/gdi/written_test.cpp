// The written area of a context: what the window system shows again after a paint.
#include "tests/support/gdi_fixture.h"

namespace {

using gdi_test::Canvas;

bool Covers(const platform::gdi::Region& region, const RECT& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (!region.contains(x, y)) return false;
  return true;
}

long Area(const platform::gdi::Region& region) {
  long area = 0;
  for (const RECT& r : region.rects()) area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  return area;
}

TEST(WrittenRegion, HoldsWhatThePrimitivesWroteWithinTheClip) {
  Canvas c(200, 180);
  EXPECT_TRUE(platform::gdi::TakeWrittenRegion(c.dc).empty());

  RECT row{17, 32, 108, 47};
  FillRect(c.dc, &row, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  MoveToEx(c.dc, 16, 0, nullptr);
  LineTo(c.dc, 16, 180);
  RECT outside{300, 300, 320, 320};
  FillRect(c.dc, &outside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

  platform::gdi::Region written = platform::gdi::TakeWrittenRegion(c.dc);
  EXPECT_TRUE(Covers(written, row));
  EXPECT_TRUE(Covers(written, RECT{16, 0, 17, 180}));
  // A row and a one-pixel column, not the whole context.
  EXPECT_EQ(Area(written), (108 - 17) * 15 + 180);
  // Asked again: nothing new was written.
  EXPECT_TRUE(platform::gdi::TakeWrittenRegion(c.dc).empty());
}

TEST(WrittenRegion, ManyPrimitivesFoldIntoTheirBounds) {
  Canvas c(200, 180);
  for (int i = 0; i < 100; ++i) SetPixel(c.dc, i, i, RGB(0, 0, 0));
  platform::gdi::Region written = platform::gdi::TakeWrittenRegion(c.dc);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(written.contains(i, i)) << i;
  EXPECT_LE(Area(written), 100L * 100);
}

}  // namespace
