/*
 * Exercises the state a device context carries and how long it lives: its defaults, the stack of
 * saved states, clipping under moving origins, refusal after deletion, and drawing through a
 * memory context. Most tests draw on a Canvas, whose pixels can be read back. Two build a context
 * directly over a Surface, which lets them choose the device origin and the allowed region, or
 * delete the context while the surface still exists. Each test sets up its own contexts, so no
 * state passes from one to the next.
 */
#include <gtest/gtest.h>

#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kWhite;

TEST(GdiDc, FreshContextDefaults) {
  Canvas canvas(8, 8);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetTextColor(canvas.dc), kBlack);
  EXPECT_EQ(GetBkColor(canvas.dc), kWhite);
  EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
  // Starting from -1 means the zeros checked below must have been written by the call.
  POINT p{-1, -1};
  GetCurrentPositionEx(canvas.dc, &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(GetObjectType(canvas.dc), static_cast<DWORD>(OBJ_DC));
}

TEST(GdiDc, SaveAndRestoreLevels) {
  Canvas canvas(8, 8);
  HDC dc = canvas.dc;
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(1, 0, 0));
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(2, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  IntersectClipRect(dc, 0, 0, 2, 2);
  EXPECT_EQ(SaveDC(dc), 3);
  SetTextColor(dc, RGB(3, 0, 0));

  // Each save returns the new depth, and a negative argument counts back from the top. This pops
  // the third save, made when the colour was RGB(2, 0, 0) and the clip already 2 wide.
  EXPECT_TRUE(RestoreDC(dc, -1));  // back to level 3's state
  EXPECT_EQ(GetTextColor(dc), RGB(2, 0, 0));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 2);
  EXPECT_TRUE(RestoreDC(dc, 1));  // absolute level 1 drops level 2 with it
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 8);
  EXPECT_FALSE(RestoreDC(dc, -1));  // nothing left
  EXPECT_FALSE(RestoreDC(dc, 0));
  // Restoring level 1 used that level up too, so numbering starts again at 1. The two failed
  // restores that follow must leave this level in place for the last one.
  EXPECT_EQ(SaveDC(dc), 1);
  EXPECT_FALSE(RestoreDC(dc, 2));
  EXPECT_FALSE(RestoreDC(dc, -2));
  EXPECT_TRUE(RestoreDC(dc, -1));
}

TEST(GdiDc, ClipAndOriginsInLogicalCoordinates) {
  platform::gdi::Surface surface(40, 40, 0);
  // A context whose device origin is at (10,10) on the surface, allowed (5,5)-(30,30).
  HDC dc = platform::gdi::CreateSurfaceDC(&surface, POINT{10, 10}, platform::gdi::Region(RECT{5, 5, 30, 30}));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // Clip boxes come back in logical units: device left 5 minus origin 10 is -5, and bottom 30 - 10
  // is 20.
  EXPECT_EQ(box.left, -5);
  EXPECT_EQ(box.bottom, 20);
  SetViewportOrgEx(dc, 3, 4, nullptr);
  GetClipBox(dc, &box);
  // The viewport origin adds to the context's own, putting logical zero at device (13,14): 5 - 13
  // = -8 and 5 - 14 = -9.
  EXPECT_EQ(box.left, -8);
  EXPECT_EQ(box.top, -9);
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 10, 10), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(dc, 2, 2, 4, 4), COMPLEXREGION);
  EXPECT_TRUE(PtVisible(dc, 1, 1));
  EXPECT_FALSE(PtVisible(dc, 3, 3));
  // The right edge is exclusive, so x = 10 lies just outside the 0 to 10 clip.
  EXPECT_FALSE(PtVisible(dc, 10, 1));
  // The clip stays where it was on the device when the origin moves again.
  SetViewportOrgEx(dc, 0, 0, nullptr);
  GetClipBox(dc, &box);
  // The clip's corner is still at device (13,14), now measured from (10,10).
  EXPECT_EQ(box.left, 3);
  EXPECT_EQ(box.top, 4);
  EXPECT_EQ(IntersectClipRect(dc, 100, 100, 101, 101), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  RECT r{0, 0, 40, 40};
  // Filling under an empty clip still succeeds; it just leaves the pixels at 0.
  EXPECT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
  for (std::uint32_t p : surface.pixels) EXPECT_EQ(p, 0u);
  platform::gdi::DeleteSurfaceDC(dc);
}

TEST(GdiDc, DestroyedContextIsRefused) {
  platform::gdi::Surface surface(4, 4);
  HDC dc = platform::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, platform::gdi::Region(RECT{0, 0, 4, 4}));
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // Each call reports the dead handle with its own failure value: CLR_INVALID, null, FALSE or 0.
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(LineTo(dc, 3, 3));
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_EQ(SaveDC(dc), 0);
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(platform::gdi::CreateSurfaceDC(nullptr, POINT{0, 0}, platform::gdi::Region()), nullptr);
}

TEST(GdiDc, MemoryContextDrawsOnItsBitmap) {
  Canvas screen(8, 8);
  HDC mem = CreateCompatibleDC(screen.dc);
  ASSERT_NE(mem, nullptr);
  EXPECT_EQ(GetObjectType(mem), static_cast<DWORD>(OBJ_MEMDC));
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc, 4, 4);
  HGDIOBJ old = SelectObject(mem, bitmap);
  ASSERT_NE(old, nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);  // already selected elsewhere
  EXPECT_EQ(SelectObject(screen.dc, bitmap), nullptr);
  RECT r{0, 0, 4, 4};
  FillRect(mem, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SetPixel(mem, 1, 1, RGB(255, 0, 0));
  EXPECT_TRUE(BitBlt(screen.dc, 2, 2, 4, 4, mem, 0, 0, SRCCOPY));
  // Source pixel (1,1) lands at (2+1, 2+1); the copy covers 2 to 5 on both axes, so (6,6) stays
  // white.
  EXPECT_EQ(screen.at(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(screen.at(2, 2), kBlack);
  EXPECT_EQ(screen.at(6, 6), kWhite);
  // A bitmap cannot be deleted while selected; putting the old one back releases it.
  EXPECT_FALSE(DeleteObject(bitmap));
  SelectObject(mem, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(other);
  DeleteDC(mem);
}
