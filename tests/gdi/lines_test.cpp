#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;

namespace {

std::vector<POINT> BlackPixels(const Canvas& canvas) {
  std::vector<POINT> out;
  for (int y = 0; y < canvas.surface.height; ++y)
    for (int x = 0; x < canvas.surface.width; ++x)
      if (canvas.at(x, y) == kBlack) out.push_back(POINT{x, y});
  return out;
}

}  // namespace

// Every octant (and the axes and diagonals between them): the line starts at its first point,
// leaves out its end point, has one pixel per step of its major axis, and stays connected and
// within half a pixel of the ideal line.
TEST(GdiLines, EveryOctantLeavesOutTheEndPoint) {
  const POINT ends[] = {{20, 10}, {20, 14}, {20, 20}, {14, 20}, {10, 20}, {6, 20}, {0, 20},  {0, 14}, {0, 10}, {0, 6},
                        {0, 0},   {6, 0},   {10, 0},  {14, 0},  {20, 0},  {20, 6}, {17, 13}, {3, 19}, {1, 8},  {13, 2}};
  for (POINT end : ends) {
    Canvas canvas(21, 21);
    MoveToEx(canvas.dc, 10, 10, nullptr);
    ASSERT_TRUE(LineTo(canvas.dc, end.x, end.y));
    long dx = end.x - 10, dy = end.y - 10;
    long steps = std::max(std::labs(dx), std::labs(dy));
    std::vector<POINT> px = BlackPixels(canvas);
    SCOPED_TRACE(testing::Message() << "to " << end.x << "," << end.y);
    EXPECT_EQ(static_cast<long>(px.size()), steps);
    EXPECT_EQ(canvas.at(10, 10), kBlack);
    EXPECT_EQ(canvas.at(end.x, end.y), kWhite);
    for (POINT p : px) {
      // Distance from the ideal line, measured along the minor axis, is at most 1/2.
      long cross = std::labs((p.x - 10) * dy - (p.y - 10) * dx);
      EXPECT_LE(2 * cross, steps) << p.x << "," << p.y;
    }
    POINT where{-1, -1};
    GetCurrentPositionEx(canvas.dc, &where);
    EXPECT_EQ(where.x, end.x);
    EXPECT_EQ(where.y, end.y);
  }
}

TEST(GdiLines, PlusSignStrokes) {
  // The 5-pixel strokes of a +/- box: (cx-2,cy)-(cx+3,cy) covers cx-2..cx+2.
  Canvas canvas(17, 17);
  MoveToEx(canvas.dc, 6, 8, nullptr);
  LineTo(canvas.dc, 11, 8);
  MoveToEx(canvas.dc, 8, 6, nullptr);
  LineTo(canvas.dc, 8, 11);
  EXPECT_EQ(canvas.row(8, 4, 13), "..#####..");
  for (int y = 4; y < 13; ++y) EXPECT_EQ(canvas.at(8, y) == kBlack, y >= 6 && y <= 10) << y;
  EXPECT_EQ(canvas.count(kBlack), 9);
}

TEST(GdiLines, PenStylesAndWidths) {
  struct Case {
    int style, width, bkMode;
    const char* row;  // row 2, x 0..23, '#' pen colour
    COLORREF gap;     // expected colour of the first gap pixel
  } cases[] = {
      {PS_SOLID, 1, OPAQUE, "####################....", RGB(0, 0, 0)},
      {PS_DOT, 1, OPAQUE, "#.#.#.#.#.#.#.#.#.#.....", RGB(0, 255, 0)},
      {PS_DOT, 1, TRANSPARENT, "#.#.#.#.#.#.#.#.#.#.....", RGB(255, 255, 255)},
      {PS_DASH, 1, TRANSPARENT, "##################......", RGB(255, 255, 255)},
      {PS_NULL, 1, OPAQUE, "........................", RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    Canvas canvas(24, 5);
    HPEN pen = CreatePen(c.style, c.width, kBlack);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    SetBkColor(canvas.dc, RGB(0, 255, 0));
    SetBkMode(canvas.dc, c.bkMode);
    MoveToEx(canvas.dc, 0, 2, nullptr);
    LineTo(canvas.dc, 20, 2);
    EXPECT_EQ(canvas.row(2, 0, 24), c.row) << c.style << "/" << c.bkMode;
    if (c.style == PS_DOT) {
      EXPECT_EQ(canvas.at(1, 2), c.gap);
    }
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
  }
}

TEST(GdiLines, WidePenIsASquareStampCentredOnTheLine) {
  Canvas canvas(12, 8);
  HPEN pen = CreatePen(PS_SOLID, 3, kBlack);
  SelectObject(canvas.dc, pen);
  MoveToEx(canvas.dc, 2, 3, nullptr);
  LineTo(canvas.dc, 8, 3);
  EXPECT_EQ(canvas.picture(),
            "............\n"
            "............\n"
            ".#########..\n"
            ".#########..\n"
            ".#########..\n"
            "............\n"
            "............\n"
            "............\n");
  SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(GdiLines, XorPenTwiceRestoresAndFarEndPointsAreCheap) {
  Canvas canvas(16, 16);
  SetROP2(canvas.dc, R2_NOT);
  MoveToEx(canvas.dc, 0, 0, nullptr);
  LineTo(canvas.dc, 15, 9);
  EXPECT_GT(canvas.count(kBlack), 0);
  MoveToEx(canvas.dc, 0, 0, nullptr);
  LineTo(canvas.dc, 15, 9);
  EXPECT_EQ(canvas.count(kBlack), 0);
  SetROP2(canvas.dc, R2_COPYPEN);
  // End points far outside the surface: only the visible part is walked, and the visible
  // pixels are those of the whole line.
  MoveToEx(canvas.dc, -2000000000, 5, nullptr);
  LineTo(canvas.dc, 2000000000, 5);
  EXPECT_EQ(canvas.row(5, 0, 16), "################");
  MoveToEx(canvas.dc, -1000000, -1000000, nullptr);
  LineTo(canvas.dc, 1000000, 1000000);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(canvas.at(i, i), kBlack) << i;
}

// Horizontal and vertical solid lines, either way round, through a clip with a hole and
// with a ROP2 mode: the same pixels as any line, the end point left out.
TEST(GdiLines, AxisLinesThroughAClipWithAHole) {
  Canvas canvas(16, 16);
  ExcludeClipRect(canvas.dc, 4, 0, 8, 16);
  MoveToEx(canvas.dc, 14, 3, nullptr);
  LineTo(canvas.dc, 1, 3);
  EXPECT_EQ(canvas.row(3, 0, 16), "..##....#######.");
  MoveToEx(canvas.dc, 9, 15, nullptr);
  LineTo(canvas.dc, 9, 10);
  for (int y = 4; y < 16; ++y) EXPECT_EQ(canvas.at(9, y) == kBlack, y >= 11) << y;
  MoveToEx(canvas.dc, 5, 12, nullptr);
  LineTo(canvas.dc, 5, 14);
  EXPECT_EQ(canvas.at(5, 12), kWhite);
  SetROP2(canvas.dc, R2_NOT);
  MoveToEx(canvas.dc, 0, 3, nullptr);
  LineTo(canvas.dc, 16, 3);
  EXPECT_EQ(canvas.row(3, 0, 16), "##.............#");
}
