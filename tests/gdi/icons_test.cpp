/*
 * Checks how icons built from several images are drawn, by counting pixels of known colours on a
 * canvas. The two images differ in colour as well as size, so the colour that appears tells which
 * one was chosen. Their transparent left column shows up as a missing column in the counts.
 */
#include <gtest/gtest.h>

#include "tests/support/gdi_fixture.h"

using gdi_test::Canvas;
using gdi_test::kWhite;

namespace {

// A square image of one colour whose left column is transparent.
platform::gdi::IconImage Square(int size, std::uint32_t argb) {
  // The cast comes before the multiplication so that the product is computed in size_t rather than
  // int.
  platform::gdi::IconImage image{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, argb)};
  for (int y = 0; y < size; ++y) image.argb[static_cast<std::size_t>(y) * size] = 0;
  return image;
}

}  // namespace

TEST(GdiIcons, DrawIconUsesTheLargeImageAndItsTransparency) {
  HICON icon = platform::gdi::CreateIconFromImages({Square(16, 0xFF00FF00), Square(32, 0xFFFF0000)});
  ASSERT_NE(icon, nullptr);
  Canvas canvas(40, 40);
  ASSERT_TRUE(DrawIcon(canvas.dc, 4, 4, icon));
  EXPECT_EQ(canvas.count(RGB(255, 0, 0)), 32 * 31);
  EXPECT_EQ(canvas.at(4, 10), kWhite);  // the transparent column
  EXPECT_EQ(canvas.at(5, 10), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(36, 10), kWhite);
  ASSERT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(canvas.dc, 0, 0, icon));
}

TEST(GdiIcons, DrawIconExPicksTheClosestImageAndScales) {
  HICON icon = platform::gdi::CreateIconFromImages({Square(16, 0xFF00FF00), Square(32, 0xFFFF0000)});
  Canvas canvas(40, 40);
  DrawIconEx(canvas.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(canvas.count(RGB(0, 255, 0)), 16 * 15);
  EXPECT_EQ(canvas.count(RGB(255, 0, 0)), 0);
  // 20x20 is closest to 16x16, scaled up: the transparent column doubles at most.
  Canvas scaled(40, 40);
  // Sampling source column x * 16 / 20, rounded down, gives column 0 for both x = 0 and x = 1,
  // which leaves 18 green columns of 20 rows.
  DrawIconEx(scaled.dc, 0, 0, icon, 20, 20, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(scaled.count(RGB(0, 255, 0)), 20 * 18);
  // A flicker-free brush fills the whole cell first; the mask alone blackens opaque pixels.
  Canvas filled(40, 40);
  DrawIconEx(filled.dc, 0, 0, icon, 16, 16, 0, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), DI_NORMAL);
  EXPECT_EQ(filled.count(RGB(128, 128, 128)), 16);
  Canvas mask(40, 40);
  DrawIconEx(mask.dc, 0, 0, icon, 16, 16, 0, nullptr, DI_MASK);
  EXPECT_EQ(mask.count(RGB(0, 0, 0)), 16 * 15);
  EXPECT_FALSE(DrawIconEx(mask.dc, 0, 0, icon, 16, 16, 0, nullptr, 0));
  DestroyIcon(icon);
}

TEST(GdiIcons, MalformedImagesAreRefused) {
  EXPECT_EQ(platform::gdi::CreateIconFromImages({}), nullptr);
  EXPECT_EQ(platform::gdi::CreateIconFromImages({platform::gdi::IconImage{4, 4, {1, 2, 3}}}), nullptr);
  // An empty pixel list agrees with 0 * 4, so the zero width itself has to cause the refusal.
  EXPECT_EQ(platform::gdi::CreateIconFromImages({platform::gdi::IconImage{0, 4, {}}}), nullptr);
}
