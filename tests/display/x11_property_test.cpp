// The X root window's properties as the SDL display (the window manager's mark) and the
// accessibility bridge (the bus address) read them, on Xvfb with xprop setting them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/sdl/sdl_libraries.h"
#include "tests/support/xvfb_session.h"

namespace {

using platform::display::sdl::X11Property;
using platform::display::sdl::X11RootWindowProperty;

// The predefined atoms of the X protocol (Xlib's XA_ names), without Xlib's macros, which
// gtest's names meet.
constexpr unsigned long kCardinal = 6, kString = 31, kWindow = 33;

TEST(X11RootWindowProperty, GivesThePropertyOfTheTypeAskedAndNothingElse) {
  if (!xvfb::OnPath("Xvfb") || !xvfb::OnPath("xprop")) GTEST_SKIP() << "needs Xvfb and xprop";
  xvfb::Child server;
  const std::string display = xvfb::StartXvfb(server, "64x64x24");
  ASSERT_FALSE(display.empty());
  int status = 0;
  xvfb::RunOnDisplay(display, "xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS unix:path=/tmp/a11y-bus", &status);
  ASSERT_EQ(status, 0);
  xvfb::RunOnDisplay(display, "xprop -root -f PC_TWO_NUMBERS 32c -set PC_TWO_NUMBERS 7,9", &status);
  ASSERT_EQ(status, 0);
  const char* saved = std::getenv("DISPLAY");
  const std::string before = saved ? saved : "";
  setenv("DISPLAY", display.c_str(), 1);

  const std::optional<X11Property> text = X11RootWindowProperty("AT_SPI_BUS", kString, 1024);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->format, 8);
  EXPECT_EQ(text->data, "unix:path=/tmp/a11y-bus");
  // Items of format 32 come a long each, as Xlib hands them.
  const std::optional<X11Property> numbers = X11RootWindowProperty("PC_TWO_NUMBERS", kCardinal, 16);
  ASSERT_TRUE(numbers);
  EXPECT_EQ(numbers->format, 32);
  ASSERT_EQ(numbers->items, 2u);
  ASSERT_EQ(numbers->data.size(), 2 * sizeof(long));
  long values[2];
  std::memcpy(values, numbers->data.data(), sizeof values);
  EXPECT_EQ(values[0], 7);
  EXPECT_EQ(values[1], 9);
  // Another type than the one asked, a property the root window does not carry, a name the
  // server has never heard of.
  EXPECT_FALSE(X11RootWindowProperty("AT_SPI_BUS", kWindow, 1));
  EXPECT_FALSE(X11RootWindowProperty("_NET_SUPPORTING_WM_CHECK", kWindow, 1));
  EXPECT_FALSE(X11RootWindowProperty("PC_NEVER_INTERNED_ANYWHERE", kString, 1));
  // No DISPLAY, no server to ask.
  unsetenv("DISPLAY");
  EXPECT_FALSE(X11RootWindowProperty("AT_SPI_BUS", kString, 1024));
  if (saved)
    setenv("DISPLAY", before.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace
