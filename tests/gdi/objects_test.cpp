/*
 * Checks the life of GDI handles: what deletion does to stock, selected and already deleted
 * objects, and what can be read back from a live one. A handle's state is observed through return
 * values, mainly those of DeleteObject, GetObject and GetObjectType. Objects a test creates are
 * deselected before they are deleted, because deletion is refused while a context or one of its
 * saved states holds them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;

// DeleteObject reports success on a stock object but leaves it alive, so the same handle must come
// back afterwards and still have a type.
TEST(GdiObjects, StockObjectsSurviveDeleteObject) {
  for (int i : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT}) {
    HGDIOBJ stock = GetStockObject(i);
    ASSERT_NE(stock, nullptr) << i;
    EXPECT_TRUE(DeleteObject(stock)) << i;
    EXPECT_EQ(GetStockObject(i), stock) << i;
    EXPECT_NE(GetObjectType(stock), 0u) << i;
  }
  HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
  EXPECT_TRUE(DeleteObject(face));
  LOGBRUSH lb{};
  ASSERT_EQ(GetObject(face, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_3DFACE));
  // Index 9 is a gap in the stock object numbering, so it fails just as a negative index does.
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GdiObjects, DeletedHandleIsRefusedEverywhere) {
  Canvas canvas(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(canvas.dc, pen), nullptr);
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0);
  EXPECT_EQ(GetObjectType(pen), 0u);
  RECT r{0, 0, 2, 2};
  EXPECT_EQ(FillRect(canvas.dc, &r, reinterpret_cast<HBRUSH>(pen)), 0);
  // A handle of another kind, and garbage, are refused too.
  EXPECT_EQ(SelectObject(canvas.dc, reinterpret_cast<HGDIOBJ>(canvas.dc)), nullptr);
  // This value was not returned by any create call, so the lookup has to reject it without
  // treating it as a pointer.
  EXPECT_EQ(SelectObject(canvas.dc, reinterpret_cast<HGDIOBJ>(std::uintptr_t{0x1234})), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(GdiObjects, SelectedObjectIsNotDeletedUntilDeselected) {
  Canvas canvas(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  HGDIOBJ old = SelectObject(canvas.dc, brush);
  EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  // A saved state holds it as well.
  SaveDC(canvas.dc);
  // The brush is no longer current after this call, but the state saved just before still refers
  // to it, so the next delete fails too.
  EXPECT_EQ(SelectObject(canvas.dc, old), brush);
  EXPECT_FALSE(DeleteObject(brush));
  RestoreDC(canvas.dc, -1);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), brush);
  // Restoring consumed the saved state and made the brush current again; this removes the last
  // hold on it, and deletion then succeeds.
  SelectObject(canvas.dc, old);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiObjects, GetObjectReturnsWhatWasCreated) {
  HPEN pen = CreatePen(PS_DOT, 3, RGB(9, 8, 7));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
  // A buffer one byte too short yields 0 rather than a partial copy.
  EXPECT_EQ(GetObject(pen, sizeof lp - 1, &lp), 0);
  DeleteObject(pen);

  LOGFONT in{};
  in.lfHeight = -11;
  in.lfWeight = FW_BOLD;
  in.lfItalic = 1;
  std::strcpy(in.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirect(&in);
  LOGFONT out{};
  ASSERT_EQ(GetObject(font, sizeof out, &out), static_cast<int>(sizeof out));
  // The comparison includes the bytes after the face name's terminator; they match because the
  // input was zeroed before the name was copied in.
  EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  DeleteObject(font);

  LOGFONT gui{};
  GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  EXPECT_STREQ(gui.lfFaceName, "MS Shell Dlg");
  EXPECT_EQ(gui.lfHeight, -11);

  LOGBRUSH hatched{BS_HATCHED, 0, 0};
  EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
  EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
}

TEST(GdiObjects, SysColorsFollowTheClassicScheme) {
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {
      {COLOR_WINDOW, RGB(255, 255, 255)},          {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
      {COLOR_HIGHLIGHT, RGB(0, 0, 128)},           {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_3DFACE, RGB(192, 192, 192)},          {COLOR_3DSHADOW, RGB(128, 128, 128)},
      {COLOR_3DHIGHLIGHT, RGB(255, 255, 255)},     {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
      {COLOR_3DLIGHT, RGB(223, 223, 223)},         {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
      {COLOR_INACTIVECAPTION, RGB(128, 128, 128)}, {COLOR_INACTIVECAPTIONTEXT, RGB(192, 192, 192)},
      {COLOR_DESKTOP, RGB(0, 128, 128)},           {COLOR_GRAYTEXT, RGB(128, 128, 128)},
      {COLOR_INFOBK, RGB(255, 255, 225)},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
  // An unknown index gives 0, which is also the value of real black entries such as
  // COLOR_WINDOWTEXT. The null brush below is what tells the two apart.
  EXPECT_EQ(GetSysColor(25), 0u);
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(1000), 0u);
  EXPECT_EQ(GetSysColorBrush(25), nullptr);
}
