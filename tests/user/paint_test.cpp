// Painting on the headless screen: overlapping windows, partial invalidation, the damage
// presented to the display, and the paint messages.
#include <functional>
#include <optional>

#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

using platform::user::MessageSpy;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

std::uint32_t Pixel(COLORREF c) { return platform::gdi::PixelFromColorRef(c); }

// A handler that paints its whole client area in one colour and counts its paints.
Handler Solid(COLORREF color, int* paints = nullptr, std::vector<RECT>* painted = nullptr) {
  return [=](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rc, brush);  // deliberately the whole client: the clip keeps it in bounds
    DeleteObject(brush);
    EndPaint(h, &ps);
    if (paints) ++*paints;
    if (painted) painted->push_back(ps.rcPaint);
    return 0;
  };
}

class PaintTest : public UserTest {
 protected:
  std::uint32_t At(int x, int y) { return display().presented().at(x, y); }
};

TEST_F(PaintTest, OverlappingChildrenShowTheUpperOneWhateverThePaintOrder) {
  for (bool redFirst : {true, false}) {
    SCOPED_TRACE(redFirst ? "red painted first" : "blue painted first");
    HWND top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 200, 150}, nullptr, Solid(kGreen));
    HWND red = Create(WS_CHILD | WS_VISIBLE, {10, 10, 110, 110}, top, Solid(kRed));
    HWND blue = Create(WS_CHILD | WS_VISIBLE, {60, 60, 160, 140}, top, Solid(kBlue));  // created later: above
    platform::user::PumpPendingMessages();
    // Repaint both, in the order under test, straight through their procedures.
    for (HWND h : redFirst ? std::vector<HWND>{red, blue} : std::vector<HWND>{blue, red}) {
      InvalidateRect(h, nullptr, TRUE);
      UpdateWindow(h);
    }
    platform::user::PresentDamage();
    EXPECT_EQ(At(20, 20), Pixel(kRed));
    EXPECT_EQ(At(80, 80), Pixel(kBlue));  // the overlap belongs to the upper window
    EXPECT_EQ(At(150, 130), Pixel(kBlue));
    EXPECT_EQ(At(5, 5), Pixel(kGreen));  // the parent never paints over its children
    EXPECT_EQ(At(180, 20), Pixel(kGreen));
    EXPECT_EQ(At(250, 200), platform::gdi::PixelFromColorRef(GetSysColor(COLOR_BACKGROUND)));
    // Bringing the lower one up changes who owns the overlap.
    SetWindowPos(red, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    platform::user::PumpPendingMessages();
    EXPECT_EQ(At(80, 80), Pixel(kRed));
    EXPECT_EQ(At(150, 130), Pixel(kBlue));
    DestroyWindow(top);
    platform::user::PumpPendingMessages();
    EXPECT_EQ(At(80, 80), platform::gdi::PixelFromColorRef(GetSysColor(COLOR_BACKGROUND)));
  }
}

// Where a parent does not clip its children, what a child leaves unpainted shows the
// parent's painting once both are repainted (a window that covered them goes away); a
// child that is not itself repainted keeps its pixels.
TEST_F(PaintTest, WhatAChildLeavesUnpaintedShowsItsParent) {
  HWND top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 200, 150}, nullptr, Solid(kGreen));
  // Never erases, and paints the lower half of its client area only.
  Handler lowerHalf = [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_ERASEBKGND) return 1;
    if (msg != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    rc.top = rc.bottom / 2;
    HBRUSH brush = CreateSolidBrush(kRed);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    EndPaint(h, &ps);
    return 0;
  };
  HWND child = Create(WS_CHILD | WS_VISIBLE, {20, 20, 120, 120}, top, lowerHalf);
  // A grandchild in the upper half that is not repainted below keeps its pixels too.
  HWND grandchild = Create(WS_CHILD | WS_VISIBLE, {60, 5, 90, 25}, child, Solid(kBlue));
  HWND cover = Create(WS_POPUP | WS_VISIBLE, {10, 10, 150, 140}, nullptr, Solid(kBlue));
  platform::user::PumpPendingMessages();
  ASSERT_EQ(At(50, 30), Pixel(kBlue));
  DestroyWindow(cover);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(At(50, 30), Pixel(kGreen));
  EXPECT_EQ(At(50, 100), Pixel(kRed));
  EXPECT_EQ(At(90, 35), Pixel(kBlue));

  Handlers()[top] = Solid(kRed);
  InvalidateRect(top, nullptr, TRUE);
  InvalidateRect(child, nullptr, FALSE);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(At(5, 5), Pixel(kRed));
  EXPECT_EQ(At(50, 30), Pixel(kRed));
  EXPECT_EQ(At(90, 35), Pixel(kBlue));  // the grandchild was not repainted
  (void)grandchild;
}

TEST_F(PaintTest, PartialInvalidationRepaintsOnlyThatPart) {
  int paints = 0;
  std::vector<RECT> painted;
  HWND top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr, Solid(kGreen, &paints, &painted));
  platform::user::PumpPendingMessages();
  ASSERT_EQ(paints, 1);
  EXPECT_EQ(At(50, 50), Pixel(kGreen));
  // Change what the window would paint, then invalidate a part of it only.
  PendingHandler() = nullptr;
  SetWindowLongPtr(top, GWLP_USERDATA, 0);
  Handlers()[top] = Solid(kRed, &paints, &painted);
  RECT part{10, 20, 30, 40};
  InvalidateRect(top, &part, FALSE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_TRUE(EqualRect(&update, &part));
  std::size_t before = display().presentedPixels();
  platform::user::PumpPendingMessages();
  ASSERT_EQ(paints, 2);
  EXPECT_TRUE(EqualRect(&painted.back(), &part));
  EXPECT_EQ(At(10, 20), Pixel(kRed));
  EXPECT_EQ(At(29, 39), Pixel(kRed));
  EXPECT_EQ(At(30, 39), Pixel(kGreen));
  EXPECT_EQ(At(9, 20), Pixel(kGreen));
  EXPECT_EQ(At(50, 50), Pixel(kGreen));
  // Only what was drawn is presented.
  EXPECT_EQ(display().presentedPixels() - before, 20u * 20u);
  EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
  // Nothing invalid: nothing painted, nothing presented.
  std::size_t presents = display().presentCount();
  platform::user::PumpPendingMessages();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(display().presentCount(), presents);
}

// A parent that does not clip its children paints over them, so invalidating it under a
// child invalidates that child too; with WS_CLIPCHILDREN the child stays valid.
TEST_F(PaintTest, InvalidatingAParentInvalidatesTheChildrenItPaintsOver) {
  struct Row {
    DWORD parentStyle;
    int underPaints, asidePaints;
  };
  const Row rows[] = {{0, 1, 0}, {WS_CLIPCHILDREN, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.parentStyle);
    int under = 0, aside = 0;
    HWND top = Create(WS_POPUP | WS_VISIBLE | row.parentStyle, {0, 0, 100, 100}, nullptr, Solid(kGreen));
    Create(WS_CHILD | WS_VISIBLE, {10, 10, 40, 40}, top, Solid(kRed, &under));
    Create(WS_CHILD | WS_VISIBLE, {60, 60, 90, 90}, top, Solid(kBlue, &aside));
    platform::user::PumpPendingMessages();
    under = aside = 0;
    RECT part{0, 0, 20, 20};
    InvalidateRect(top, &part, TRUE);
    UpdateWindow(top);
    EXPECT_EQ(under, row.underPaints);
    EXPECT_EQ(aside, row.asidePaints);
    DestroyWindow(top);
  }
}

// The region forms of invalidation: only the region's area waits to be painted.
TEST_F(PaintTest, RegionsInvalidateTheirArea) {
  HWND top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, nullptr, Solid(kGreen));
  struct Row {
    const char* name;
    std::function<void(HRGN)> invalidate;
  };
  const Row rows[] = {
      {"InvalidateRgn", [&](HRGN r) { InvalidateRgn(top, r, FALSE); }},
      {"RedrawWindow with a region", [&](HRGN r) { RedrawWindow(top, nullptr, r, RDW_INVALIDATE); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::user::PumpPendingMessages();
    HRGN area = CreateRectRgn(10, 10, 20, 20);
    HRGN more = CreateRectRgn(50, 50, 60, 60);
    CombineRgn(area, area, more, RGN_OR);
    row.invalidate(area);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(top, update, FALSE), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(update, area));
    ValidateRgn(top, more);
    RECT box, expected{10, 10, 20, 20};
    GetUpdateRect(top, &box, FALSE);
    EXPECT_TRUE(EqualRect(&box, &expected));
    for (HRGN r : {area, more, update}) DeleteObject(r);
  }
}

TEST_F(PaintTest, MovingAWindowRepaintsWhatItUncovers) {
  HWND back = Create(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, nullptr, Solid(kGreen));
  int paints = 0;
  HWND front = Create(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}, nullptr, Solid(kRed, &paints));
  platform::user::PumpPendingMessages();
  EXPECT_EQ(At(20, 20), Pixel(kRed));
  MoveWindow(front, 100, 100, 50, 50, TRUE);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(At(20, 20), Pixel(kGreen));
  EXPECT_EQ(At(120, 120), Pixel(kRed));
  EXPECT_EQ(paints, 2);
  // Hiding shows what lies below (and activates it, which raises it); showing again
  // repaints the window.
  ShowWindow(front, SW_HIDE);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(At(120, 120), Pixel(kGreen));
  ShowWindow(front, SW_SHOW);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(At(120, 120), Pixel(kRed));
  (void)back;
}

// A framed window that grows keeps its client bits, but where its old border stood is now
// client area and is painted; the border is drawn at its new place.
TEST_F(PaintTest, GrowingAFramedWindowPaintsOverItsOldBorder) {
  HWND top = Create(WS_POPUP | WS_VISIBLE | WS_THICKFRAME, {10, 10, 110, 90}, nullptr, Solid(kGreen));
  platform::user::PumpPendingMessages();
  RECT client{};
  GetClientRect(top, &client);
  POINT corner{client.right, client.bottom};  // just outside the client area: the old border
  ClientToScreen(top, &corner);
  ASSERT_NE(At(corner.x, corner.y), Pixel(kGreen));
  SetWindowPos(top, nullptr, 0, 0, 150, 130, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(At(corner.x, corner.y), Pixel(kGreen));
  EXPECT_EQ(At(corner.x, corner.y - 20), Pixel(kGreen));
  EXPECT_EQ(At(corner.x - 20, corner.y), Pixel(kGreen));
  EXPECT_NE(At(10 + 150 - 1, 10 + 130 - 1), Pixel(kGreen));
}

TEST_F(PaintTest, AWindowMovedWithoutRepaintTakesItsPixelsAlong) {
  HWND parent = Create(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}, nullptr, Solid(kGreen));
  int paints = 0;
  HWND child = Create(WS_CHILD | WS_VISIBLE, {10, 10, 60, 30}, parent, Solid(kRed, &paints));
  // A sibling above the new place keeps its own pixels.
  HWND above = Create(WS_CHILD | WS_VISIBLE, {40, 100, 80, 140}, parent, Solid(kBlue));
  platform::user::PumpPendingMessages();
  ASSERT_EQ(paints, 1);
  MoveWindow(child, 10, 110, 50, 20, FALSE);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(paints, 1);                  // not painted again...
  EXPECT_EQ(At(20, 115), Pixel(kRed));   // ...yet shown at its new place
  EXPECT_EQ(At(50, 115), Pixel(kBlue));  // under the sibling above it
  EXPECT_EQ(At(20, 15), Pixel(kGreen));  // and the parent shows where it stood
  (void)above;
}

TEST_F(PaintTest, PaintMessagesComeAfterInputAndParentsBeforeChildren) {
  HWND top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND child = Create(WS_CHILD | WS_VISIBLE, {10, 10, 50, 50}, top);
  MessageSpy spy;
  PostMessage(child, WM_USER, 0, 0);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(Trace(spy, {{top, "top"}, {child, "child"}}, {WM_USER, WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}),
            (Seq{"child 0x0400", "top WM_PAINT", "top WM_NCPAINT", "top WM_ERASEBKGND", "child WM_PAINT",
                 "child WM_NCPAINT", "child WM_ERASEBKGND"}));
}

TEST_F(PaintTest, AHandlerThatNeverValidatesIsNotAskedForever) {
  int paints = 0;
  HWND top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr, [&](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_PAINT) {
      ++paints;
      return std::optional<LRESULT>(0);
    }
    return std::optional<LRESULT>();
  });
  platform::user::PumpPendingMessages();
  EXPECT_EQ(paints, 1);
  InvalidateRect(top, nullptr, TRUE);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(paints, 2);
}

TEST_F(PaintTest, EraseUsesTheClassBrushAndBeginPaintReportsIt) {
  BOOL erased = -1;
  HWND top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 40, 40}, nullptr, [&](HWND h, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_PAINT) return std::optional<LRESULT>();
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    erased = ps.fErase;
    EndPaint(h, &ps);
    return std::optional<LRESULT>(0);
  });
  platform::user::PumpPendingMessages();
  EXPECT_EQ(erased, FALSE);  // DefWindowProc erased with COLOR_WINDOW + 1
  EXPECT_EQ(At(20, 20), platform::gdi::PixelFromColorRef(GetSysColor(COLOR_WINDOW)));
  (void)top;
}

// The window's client area is (11,11)-(59,49) on the screen; regions are in screen
// coordinates, clip boxes in the context's.
TEST_F(PaintTest, GetDCExGivesTheClientOrTheWindowContextNarrowedByARegion) {
  HWND w = Create(WS_POPUP | WS_VISIBLE | WS_BORDER, {10, 10, 60, 50});
  HWND dead = Create(WS_POPUP, {0, 0, 10, 10});
  ASSERT_TRUE(w && dead);
  DestroyWindow(dead);
  RECT client{}, window{};
  GetClientRect(w, &client);
  GetWindowRect(w, &window);
  OffsetRect(&window, -window.left, -window.top);
  struct Case {
    const char* name;
    HWND hwnd;
    std::optional<RECT> region;
    DWORD flags;
    RECT clip;             // the context's clip box, when one is made
    DWORD error;           // the last error, when none is
    bool taken;            // the platform deleted the region with the context
    POINT hidden{-1, -1};  // a point of the clip box the context does not draw on
  };
  const Case cases[] = {
      {"DCX_CACHE: the client area", w, std::nullopt, DCX_CACHE, client, 0, false},
      {"DCX_CACHE with the clipping flags", w, std::nullopt, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS, client, 0,
       false},
      {"DCX_WINDOW: the whole window", w, std::nullopt, DCX_WINDOW | DCX_CACHE, window, 0, false},
      {"DCX_INTERSECTRGN: the client within the region",
       w,
       RECT{0, 0, 31, 21},
       DCX_CACHE | DCX_INTERSECTRGN,
       {0, 0, 20, 10},
       0,
       true},
      {"DCX_EXCLUDERGN: the client less the region",
       w,
       RECT{0, 0, 31, 60},
       DCX_CACHE | DCX_EXCLUDERGN,
       {20, 0, 48, 38},
       0,
       true},
      {"DCX_EXCLUDERGN: a hole in the client", w, RECT{30, 30, 35, 35}, DCX_EXCLUDERGN, client, 0, true, {20, 20}},
      {"DCX_WINDOW | DCX_INTERSECTRGN: the frame's top edge",
       w,
       RECT{0, 10, 100, 11},
       DCX_WINDOW | DCX_INTERSECTRGN,
       {0, 0, 50, 1},
       0,
       true},
      {"a region without a region flag is left alone", w, RECT{0, 0, 31, 21}, DCX_CACHE, client, 0, false},
      {"a window that is gone", dead, std::nullopt, DCX_CACHE, {}, ERROR_INVALID_WINDOW_HANDLE, false},
      {"a window that is gone keeps the caller's region",
       dead,
       RECT{0, 0, 5, 5},
       DCX_INTERSECTRGN,
       {},
       ERROR_INVALID_WINDOW_HANDLE,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HRGN region = c.region ? CreateRectRgnIndirect(&*c.region) : nullptr;
    SetLastError(0);
    HDC dc = GetDCEx(c.hwnd, region, c.flags);
    if (c.error) {
      EXPECT_EQ(dc, nullptr);
      EXPECT_EQ(GetLastError(), c.error);
    } else {
      ASSERT_NE(dc, nullptr);
      RECT box{};
      GetClipBox(dc, &box);
      EXPECT_TRUE(EqualRect(&box, &c.clip)) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
      if (c.hidden.x >= 0) {
        EXPECT_FALSE(PtVisible(dc, c.hidden.x, c.hidden.y));
      }
      EXPECT_EQ(ReleaseDC(c.hwnd, dc), 1);
    }
    if (!region) continue;
    RECT left{};
    EXPECT_EQ(GetRgnBox(region, &left) == ERROR, c.taken);
    if (!c.taken) {
      EXPECT_TRUE(DeleteObject(region));
    }
  }
  // A region handle no call made, and the region of WM_NCPAINT's wParam 1, are no regions.
  for (HRGN bogus : {reinterpret_cast<HRGN>(0x1234), reinterpret_cast<HRGN>(1)}) {
    SetLastError(0);
    EXPECT_EQ(GetDCEx(w, bogus, DCX_WINDOW | DCX_INTERSECTRGN), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
}

}  // namespace
}  // namespace usertest
