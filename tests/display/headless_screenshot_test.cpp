// Screenshots of the headless display, through the drawing layer's PNG output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/gdi/surface_dc.h"

namespace platform::display {
namespace {

TEST(HeadlessDisplay, ScreenshotWritesWhatWasPresented) {
  HeadlessDisplay display(16, 9);
  gdi::Surface screen(16, 9, 0x00FF00);
  screen.row(3)[5] = 0x0000FF;
  const RECT damage[] = {{0, 0, 16, 9}};
  display.present(screen, damage);
  // Of this process alone: other test programs may run at the same time.
  const std::string path = ::testing::TempDir() + "headless_screenshot_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(display.screenshot(path));
  gdi::Surface back;
  ASSERT_TRUE(gdi::ReadPng(path, back));
  EXPECT_EQ(back.width, 16);
  EXPECT_EQ(back.height, 9);
  EXPECT_EQ(back.pixels, display.presented().pixels);
  std::remove(path.c_str());
  EXPECT_FALSE(display.screenshot("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace platform::display
