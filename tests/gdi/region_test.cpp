// Regions: the combinations and their types, the queries, and a context's own clip region
// (a copy, kept after the region is deleted, removed by a null region).
#include <functional>

#include "platform/base/rect_api.h"
#include "tests/support/gdi_fixture.h"

namespace {

// Squares a and b overlap in 5..10 on both axes, while far touches neither. Each row combines a
// with a second region and checks the returned type, the bounding box and some sample points. The
// box alone is not enough: for "or", the point (12, 2) is inside the box but outside the area.
TEST(RegionTest, CombinationsAndQueries) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN far = CreateRectRgn(20, 20, 30, 30);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  struct Row {
    const char* name;
    HRGN second;
    int mode;
    int type;
    RECT box;
    std::vector<std::pair<POINT, bool>> points;
  };
  const Row rows[] = {
      {"and", b, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {{{7, 7}, true}, {{2, 2}, false}}},
      {"or", b, RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {{{2, 2}, true}, {{12, 12}, true}, {{12, 2}, false}}},
      {"diff", b, RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {{{2, 2}, true}, {{7, 7}, false}}},
      {"xor", b, RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {{{2, 2}, true}, {{7, 7}, false}, {{12, 12}, true}}},
      {"copy", nullptr, RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {{{9, 9}, true}, {{10, 10}, false}}},
      {"and of disjoint regions", far, RGN_AND, NULLREGION, {0, 0, 0, 0}, {{{2, 2}, false}}},
      {"a bad mode", b, 9, ERROR, {0, 0, 0, 0}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The output region is shared by the rows, so it is emptied first to keep one row's result
    // from passing for the next.
    SetRectRgn(out, 0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, row.second, row.mode), row.type);
    // A failed combination has no defined result here, so its box and points are not examined.
    if (row.type == ERROR) continue;
    RECT box;
    EXPECT_EQ(GetRgnBox(out, &box), row.type);
    EXPECT_TRUE(EqualRect(&box, &row.box));
    for (auto& [pt, inside] : row.points)
      EXPECT_EQ(PtInRegion(out, pt.x, pt.y) != FALSE, inside) << pt.x << "," << pt.y;
  }
  // The destination may be a source; EqualRgn compares areas, not how they were built.
  CombineRgn(out, a, b, RGN_OR);
  HRGN rebuilt = CreateRectRgn(0, 0, 10, 10);
  CombineRgn(rebuilt, rebuilt, b, RGN_OR);
  EXPECT_TRUE(EqualRgn(out, rebuilt));
  // The shift keeps the shape, hence the same type, but moves the area, so the regions no longer
  // compare equal.
  EXPECT_EQ(OffsetRgn(rebuilt, 1, 0), COMPLEXREGION);
  EXPECT_FALSE(EqualRgn(out, rebuilt));
  EXPECT_EQ(GetObjectType(a), static_cast<DWORD>(OBJ_REGION));
  for (HRGN r : {a, b, far, out, rebuilt}) EXPECT_TRUE(DeleteObject(r));
  // The handles were all deleted by the loop above, so combining them must fail.
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), ERROR);
}

TEST(RegionTest, ClipRegionOfAContext) {
  gdi_test::Canvas canvas(20, 20, gdi_test::kBlack);
  HDC dc = canvas.dc;
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 0 when no clip region is set and 1 when it has copied one into the region
  // passed in, which must already exist.
  EXPECT_EQ(GetClipRgn(dc, probe), 0);
  HRGN clip = CreateRectRgn(5, 5, 10, 10);
  EXPECT_EQ(SelectClipRgn(dc, clip), SIMPLEREGION);
  DeleteObject(clip);  // the context keeps its own copy
  RECT all{0, 0, 20, 20};
  // The fill covers the whole black canvas, so any pixel still black was held back by the clip.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(canvas.at(7, 7), gdi_test::kWhite);
  EXPECT_EQ(canvas.at(2, 2), gdi_test::kBlack);
  ASSERT_EQ(GetClipRgn(dc, probe), 1);
  RECT box, expected{5, 5, 10, 10};
  GetRgnBox(probe, &box);
  EXPECT_TRUE(EqualRect(&box, &expected));
  // Removing the clip leaves the whole surface, a single rectangle, which is why the result is
  // SIMPLEREGION and not NULLREGION.
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc, probe), 0);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(canvas.at(2, 2), gdi_test::kWhite);
  DeleteObject(probe);
}

}  // namespace
