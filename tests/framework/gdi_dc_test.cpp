// CDC and the drawing objects on a memory surface, and CPaintDC in a window's WM_PAINT.
#include <cstdio>

#include "platform/gdi/surface_dc.h"
#include "tests/support/framework_fixture.h"

namespace framework_test {
namespace {

using platform::gdi::PixelFromColorRef;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class SurfaceDCTest : public ::testing::Test {
 protected:
  SurfaceDCTest() : surface(20, 10, PixelFromColorRef(kWhite)) {
    dc.Attach(platform::gdi::CreateSurfaceDC(&surface, POINT{0, 0}, platform::gdi::Region(RECT{0, 0, 20, 10})));
  }
  COLORREF At(int x, int y) const { return platform::gdi::ColorRefFromPixel(surface.at(x, y)); }

  // Declared before dc, so it is destroyed after it: the device context holds a pointer to this
  // surface.
  platform::gdi::Surface surface;
  CDC dc;
};

TEST_F(SurfaceDCTest, FillSolidRectLeavesItsColourAsBackground) {
  dc.SetBkColor(kBlue);
  // Right and bottom are exclusive, so columns 2 to 5 and rows 2 to 4 turn red.
  dc.FillSolidRect(CRect(2, 2, 6, 5), kRed);
  EXPECT_EQ(dc.GetBkColor(), kRed);
  EXPECT_EQ(At(2, 2), kRed);
  EXPECT_EQ(At(5, 4), kRed);
  EXPECT_EQ(At(6, 4), kWhite);
  EXPECT_EQ(At(5, 5), kWhite);

  // Covers columns 10 to 14 and rows 1 to 4. Blue takes the top and left, red the right and
  // bottom, and red wins the two shared corners at (14, 1) and (10, 4). The inside stays as it
  // was.
  dc.Draw3dRect(10, 1, 5, 4, kBlue, kRed);
  EXPECT_EQ(At(10, 1), kBlue);
  EXPECT_EQ(At(13, 1), kBlue);
  EXPECT_EQ(At(14, 1), kRed);
  EXPECT_EQ(At(10, 4), kRed);
  EXPECT_EQ(At(12, 2), kWhite);
  EXPECT_EQ(dc.GetBkColor(), kRed);
}

TEST_F(SurfaceDCTest, SelectedObjectsComeBackAsTheirKind) {
  // Kept outside the block so that the handle can be examined after the pen's destructor has run.
  HGDIOBJ penHandle;
  {
    CPen pen(PS_SOLID, 1, kBlue);
    penHandle = pen.m_hObject;
    ASSERT_NE(penHandle, nullptr);
    CPen* oldPen = dc.SelectObject(&pen);
    ASSERT_NE(oldPen, nullptr);
    EXPECT_TRUE(oldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(oldPen->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    // MoveTo returns the previous position. LineTo leaves out its end point, so column 3 is drawn
    // and column 4 is not.
    EXPECT_EQ(dc.MoveTo(0, 8), CPoint(0, 0));
    dc.LineTo(4, 8);
    EXPECT_EQ(At(3, 8), kBlue);
    EXPECT_EQ(At(4, 8), kWhite);
    // The old pen goes back before the block ends, as a pen should not be deleted while selected.
    // The returned pointer is the very object selected earlier, not a new wrapper.
    EXPECT_EQ(dc.SelectObject(oldPen), &pen);
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, ::GetStockObject(BLACK_PEN));

    LOGFONT lf{};
    lf.lfHeight = -20;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "MS Sans Serif");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* oldFont = dc.SelectObject(&font);
    ASSERT_NE(oldFont, nullptr);
    EXPECT_TRUE(oldFont->IsKindOf(RUNTIME_CLASS(CFont)));
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    LOGFONT back{};
    EXPECT_GT(dc.GetCurrentFont()->GetLogFont(&back), 0);
    EXPECT_EQ(back.lfHeight, -20);
    EXPECT_EQ(dc.SelectObject(oldFont), &font);
    EXPECT_NE(dc.GetCurrentFont(), &font);
  }
  // The pen went with its object.
  EXPECT_EQ(::GetObjectType(penHandle), 0u);
  // Frees the temporary wrappers made for handles without an object of their own, such as the
  // stock pen; pointers to them are invalid afterwards.
  AfxDeleteTempObjects();
}

TEST(GdiObjectTest, PointFontsAreSizedForTheScreen) {
  struct Case {
    int tenths;
    // At 96 pixels per inch the height is tenths * 96 / 720, rounded and negated: 80 gives 10.67,
    // so -11, and 100 gives 13.33, so -13.
    LONG height;
  } cases[] = {{80, -11}, {100, -13}, {120, -16}};
  for (const Case& c : cases) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(c.tenths, "MS Sans Serif"));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, c.height) << c.tenths;
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  }
  // An object that holds a handle does not take another one.
  CBrush brush(kRed);
  EXPECT_FALSE(brush.CreateSolidBrush(kBlue));
}

// Skips the erase and fills only an 8 by 8 corner, so the green pixels can come only from OnPaint.
class CPainted : public CWnd {
 protected:
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    // While it lives, the paint DC is the object registered for its handle, so the lookup finds it
    // instead of making a temporary one.
    EXPECT_EQ(CDC::FromHandle(dc.m_ps.hdc), &dc);
    dc.FillSolidRect(CRect(0, 0, 8, 8), RGB(0, 128, 0));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPainted, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

using PaintTest = FrameworkTest;

TEST_F(PaintTest, PaintDCDrawsIntoTheWindow) {
  CPainted painted;
  ASSERT_TRUE(painted.Create(nullptr, nullptr, WS_VISIBLE, CRect(4, 4, 40, 40), &top, 1));
  AfxPumpPendingMessages();
  CPoint origin(0, 0);
  // The presented surface is read in screen coordinates, so the client origin is converted first.
  // Offset 7 is the last green pixel in each direction and 8 lies just outside.
  painted.ClientToScreen(&origin);
  const platform::gdi::Surface& screen = Display().presented();
  EXPECT_EQ(screen.at(origin.x, origin.y), PixelFromColorRef(RGB(0, 128, 0)));
  EXPECT_EQ(screen.at(origin.x + 7, origin.y + 7), PixelFromColorRef(RGB(0, 128, 0)));
  EXPECT_NE(screen.at(origin.x + 8, origin.y + 8), PixelFromColorRef(RGB(0, 128, 0)));
}

}  // namespace
}  // namespace framework_test
