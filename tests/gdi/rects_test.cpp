/*
 * Checks the filling, framing, inverting and copying of rectangles, and single pixels at the edge
 * of a clip. Most tests draw on a small canvas and compare it with a text picture, in which '#'
 * marks black unless another colour is passed. Counts of a second colour cover what the picture
 * cannot show, such as the interior fill. Right and bottom edges are exclusive throughout, so a
 * rectangle from 1 to 5 covers pixels 1 to 4.
 */
#include <gtest/gtest.h>

#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;

namespace {
HBRUSH Stock(int i) { return static_cast<HBRUSH>(GetStockObject(i)); }
}  // namespace

TEST(GdiRects, FrameRectDrawsOnePixelInside) {
  struct Case {
    RECT r;
    const char* picture;
  } cases[] = {
      {{1, 1, 6, 5}, "......\n.#####\n.#...#\n.#...#\n.#####\n......\n"},
      {{0, 0, 1, 1}, "#.....\n......\n......\n......\n......\n......\n"},
      {{2, 2, 2, 5}, "......\n......\n......\n......\n......\n......\n"},
      {{4, 3, 8, 8}, "......\n......\n......\n....##\n....#.\n....#.\n"},
  };
  // The empty rectangle still returns success but draws nothing. The last case runs past the 6x6
  // surface, so its right and bottom sides, at 7, are missing from the picture.
  for (const Case& c : cases) {
    Canvas canvas(6, 6);
    EXPECT_TRUE(FrameRect(canvas.dc, &c.r, Stock(BLACK_BRUSH)));
    EXPECT_EQ(canvas.picture(), c.picture);
  }
}

TEST(GdiRects, FillRectIsClippedAndTakesSysColorValues) {
  Canvas canvas(8, 8);
  IntersectClipRect(canvas.dc, 2, 2, 6, 6);
  RECT r{-10, 4, 100, 100};
  // A system colour index plus one may stand in for a brush handle; the added one keeps index 0
  // distinct from a null handle.
  EXPECT_TRUE(FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
  EXPECT_EQ(canvas.count(RGB(0, 0, 128)), 8);  // x 2..5, y 4..5
  EXPECT_EQ(canvas.at(2, 4), RGB(0, 0, 128));
  EXPECT_EQ(canvas.at(6, 4), kWhite);
  EXPECT_EQ(canvas.at(2, 3), kWhite);
  EXPECT_EQ(FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(26)), 0);  // 25: no such colour
  EXPECT_EQ(FillRect(canvas.dc, nullptr, Stock(BLACK_BRUSH)), 0);
  EXPECT_TRUE(FillRect(canvas.dc, &r, Stock(NULL_BRUSH)));
  RECT inverted{5, 5, 3, 3};
  EXPECT_TRUE(FillRect(canvas.dc, &inverted, Stock(BLACK_BRUSH)));
  // The inverted rectangle was filled with black, so a count of zero shows that it was treated as
  // empty and not normalised.
  EXPECT_EQ(canvas.count(kBlack), 0);
}

// The category box of a property row: white fill, black frame of (4,4,13,13), and the
// minus stroke through its centre.
TEST(GdiRects, CategoryBoxOfARow) {
  // The grey background differs from both the white fill and the black frame, so the check at (3,
  // 8) can tell that nothing spilled outside the box.
  Canvas canvas(20, 16, RGB(192, 192, 192));
  RECT box{4, 4, 13, 13};
  FillRect(canvas.dc, &box, Stock(WHITE_BRUSH));
  FrameRect(canvas.dc, &box, Stock(BLACK_BRUSH));
  MoveToEx(canvas.dc, 6, 8, nullptr);
  LineTo(canvas.dc, 11, 8);
  EXPECT_EQ(canvas.row(3, 3, 14), "...........");
  EXPECT_EQ(canvas.row(4, 3, 14), ".#########.");
  EXPECT_EQ(canvas.row(7, 3, 14), ".#.......#.");
  // The string starts at x = 3, one pixel left of the box. The stroke covers x 6 to 10, leaving
  // one white pixel on either side before the frame at 4 and 12.
  EXPECT_EQ(canvas.row(8, 3, 14), ".#.#####.#.");
  EXPECT_EQ(canvas.row(12, 3, 14), ".#########.");
  EXPECT_EQ(canvas.row(13, 3, 14), "...........");
  EXPECT_EQ(canvas.at(5, 5), kWhite);
  EXPECT_EQ(canvas.at(11, 11), kWhite);
  EXPECT_EQ(canvas.at(3, 8), RGB(192, 192, 192));
}

TEST(GdiRects, RectangleOutlineAndInterior) {
  struct Case {
    int pen, brush;
    const char* outline;  // '#' black
    int gray;             // pixels in the brush colour
  } cases[] = {
      {BLACK_PEN, GRAY_BRUSH, "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n", 4},
      {NULL_PEN, GRAY_BRUSH, "......\n......\n......\n......\n......\n......\n", 9},
      {BLACK_PEN, NULL_BRUSH, "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n", 0},
  };
  // The rectangle covers 4x4 pixels, so a one-pixel outline leaves 2x2 = 4 for the brush. Without
  // an outline the fill is 3x3 = 9, one pixel short at the right and bottom.
  for (const Case& c : cases) {
    Canvas canvas(6, 6);
    SelectObject(canvas.dc, GetStockObject(c.pen));
    SelectObject(canvas.dc, GetStockObject(c.brush));
    EXPECT_TRUE(Rectangle(canvas.dc, 1, 1, 5, 5));
    EXPECT_EQ(canvas.picture(), c.outline);
    EXPECT_EQ(canvas.count(RGB(128, 128, 128)), c.gray);
  }
}

TEST(GdiRects, WidePensOutlineRectangles) {
  // An inside-frame pen keeps its whole width inside; a plain wide pen is centred on the edge.
  struct Case {
    int style;
    const char* picture;
    int interior;
  } cases[] = {
      {PS_INSIDEFRAME, "........\n.######.\n.######.\n.##..##.\n.##..##.\n.######.\n.######.\n........\n", 4},
      {PS_SOLID, "#######.\n#######.\n##...##.\n##...##.\n##...##.\n#######.\n#######.\n........\n", 9},
  };
  // The covered pixels run from 1 to 6. The inside-frame pen takes 1-2 and 5-6, leaving 2x2
  // inside; the centred pen takes 0-1 and 5-6, leaving 3x3.
  for (const Case& c : cases) {
    Canvas canvas(8, 8);
    HPEN pen = CreatePen(c.style, 2, kBlack);
    SelectObject(canvas.dc, pen);
    SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
    Rectangle(canvas.dc, 1, 1, 7, 7);
    EXPECT_EQ(canvas.picture(), c.picture) << c.style;
    EXPECT_EQ(canvas.count(RGB(128, 128, 128)), c.interior) << c.style;
    // The pen has to leave the context first, since a selected object cannot be deleted.
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

TEST(GdiRects, InvertPatBltAndBlit) {
  Canvas canvas(6, 2);
  RECT r{0, 0, 3, 1};
  InvertRect(canvas.dc, &r);
  EXPECT_EQ(canvas.row(0, 0, 6), "###...");
  InvertRect(canvas.dc, &r);
  EXPECT_EQ(canvas.count(kBlack), 0);

  SelectObject(canvas.dc, GetStockObject(GRAY_BRUSH));
  EXPECT_TRUE(PatBlt(canvas.dc, 4, 2, -2, -2, PATCOPY));  // negative extents flip the rectangle
  EXPECT_EQ(canvas.row(1, 0, 6, RGB(128, 128, 128)), "..##..");
  EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 6, 1, BLACKNESS));
  EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 2, 1, DSTINVERT));
  EXPECT_EQ(canvas.row(0, 0, 6), "..####");
  EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 6, 1, WHITENESS));
  EXPECT_EQ(canvas.row(0, 0, 6, kWhite), "######");
  EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 1, 1, PATINVERT));
  // The grey brush is still selected, and 255 XOR 128 is 127 in each channel.
  EXPECT_EQ(canvas.at(0, 0), RGB(127, 127, 127));
  EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 1, 1, 0x12345678));

  // Overlapping copy within one surface reads the source before writing.
  Canvas strip(6, 1);
  SetPixel(strip.dc, 0, 0, RGB(1, 1, 1));
  SetPixel(strip.dc, 1, 0, RGB(2, 2, 2));
  // Source x 0..2 goes to x 1..3. Copying left to right in place would overwrite x = 1 before it
  // was read and smear the first colour across the strip.
  EXPECT_TRUE(BitBlt(strip.dc, 1, 0, 3, 1, strip.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(strip.at(1, 0), RGB(1, 1, 1));
  EXPECT_EQ(strip.at(2, 0), RGB(2, 2, 2));
  EXPECT_EQ(strip.at(3, 0), kWhite);
  EXPECT_FALSE(BitBlt(strip.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(GdiRects, PixelsOutsideTheClip) {
  Canvas canvas(4, 4);
  IntersectClipRect(canvas.dc, 0, 0, 2, 2);
  EXPECT_EQ(SetPixel(canvas.dc, 1, 1, RGB(5, 6, 7)), RGB(5, 6, 7));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(5, 6, 7));
  // The pixel lies on the 4x4 surface but outside the clip, so both the write and the read report
  // CLR_INVALID.
  EXPECT_EQ(SetPixel(canvas.dc, 3, 3, RGB(5, 6, 7)), CLR_INVALID);
  EXPECT_EQ(GetPixel(canvas.dc, 3, 3), CLR_INVALID);
  EXPECT_EQ(canvas.at(3, 3), kWhite);
}
