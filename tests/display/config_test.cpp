// PLATFORM_DISPLAY, PLATFORM_SCREEN and PLATFORM_SCALE: accepted values and the one-line
// refusals.
#include "platform/display/config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/display/display.h"

namespace platform::display {
namespace {

// Checks how display settings are parsed and then applied. ParseDisplayConfig takes the values as
// plain strings and returns a variant holding either a DisplayConfig or an error message, so its
// tests need no environment. The later tests go through the process-wide current display: they set
// the variables, drop the current display with SetCurrent(nullptr), and only then let Current()
// read the environment. Those that open a display in this process drop it again at the end.
TEST(DisplayConfig, AcceptsGoodValues) {
  using K = DisplayConfig::Kind;
  // Null and empty both count as unset and give SDL, 640 by 480 and scale 0. The limits themselves
  // are accepted: 64 and 8192 for either side, 1 and 8 for the scale.
  struct Good {
    const char* display;
    const char* screen;
    const char* scale;
    K kind;
    int width, height, scaleOut;
  } cases[] = {
      {nullptr, nullptr, nullptr, K::Sdl, 640, 480, 0},       {"", "", "", K::Sdl, 640, 480, 0},
      {"sdl", "800x600", "2", K::Sdl, 800, 600, 2},           {"headless", "64x8192", "1", K::Headless, 64, 8192, 1},
      {"headless", "8192x64", "8", K::Headless, 8192, 64, 8},
  };
  for (const Good& c : cases) {
    auto parsed = ParseDisplayConfig(c.display, c.screen, c.scale);
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the string; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<DisplayConfig>(parsed))
        << (c.screen ? c.screen : "(null)") << ": " << std::get<std::string>(parsed);
    const auto& config = std::get<DisplayConfig>(parsed);
    EXPECT_EQ(config.kind, c.kind);
    EXPECT_EQ(config.width, c.width);
    EXPECT_EQ(config.height, c.height);
    EXPECT_EQ(config.scale, c.scaleOut);
  }
}

TEST(DisplayConfig, RefusesBadValuesWithOneLineNamingTheVariable) {
  // A size that cannot be read as two numbers gets the format message, and one that can but lies
  // outside 64 to 8192 gets the range message. "-640x480" is therefore a range error, while
  // "+640x480" and the overflowing "99999999999x480" are format errors.
  struct Bad {
    const char* display;
    const char* screen;
    const char* scale;
    // Compared in full. A line break in the value is shown as a question mark, so "2\n" is quoted
    // as "2?" and the message stays on one line.
    std::string message;
  } cases[] = {
      {"x11", nullptr, nullptr, "PLATFORM_DISPLAY: expected sdl or headless, got \"x11\""},
      {"Headless", nullptr, nullptr, "PLATFORM_DISPLAY: expected sdl or headless, got \"Headless\""},
      {nullptr, "abc", nullptr, "PLATFORM_SCREEN: expected WxH such as 640x480, got \"abc\""},
      {nullptr, "640", nullptr, "PLATFORM_SCREEN: expected WxH such as 640x480, got \"640\""},
      {nullptr, "640x", nullptr, "PLATFORM_SCREEN: expected WxH such as 640x480, got \"640x\""},
      {nullptr, "640x480x2", nullptr, "PLATFORM_SCREEN: expected WxH such as 640x480, got \"640x480x2\""},
      {nullptr, " 640x480", nullptr, "PLATFORM_SCREEN: expected WxH such as 640x480, got \" 640x480\""},
      {nullptr, "+640x480", nullptr, "PLATFORM_SCREEN: expected WxH such as 640x480, got \"+640x480\""},
      {nullptr, "99999999999x480", nullptr, "PLATFORM_SCREEN: expected WxH such as 640x480, got \"99999999999x480\""},
      {nullptr, "63x480", nullptr, "PLATFORM_SCREEN: expected WxH with each side from 64 to 8192, got \"63x480\""},
      {nullptr, "640x8193", nullptr, "PLATFORM_SCREEN: expected WxH with each side from 64 to 8192, got \"640x8193\""},
      {nullptr, "-640x480", nullptr, "PLATFORM_SCREEN: expected WxH with each side from 64 to 8192, got \"-640x480\""},
      {nullptr, nullptr, "0", "PLATFORM_SCALE: expected an integer from 1 to 8, got \"0\""},
      {nullptr, nullptr, "9", "PLATFORM_SCALE: expected an integer from 1 to 8, got \"9\""},
      {nullptr, nullptr, "1.5", "PLATFORM_SCALE: expected an integer from 1 to 8, got \"1.5\""},
      {nullptr, nullptr, "two", "PLATFORM_SCALE: expected an integer from 1 to 8, got \"two\""},
      {nullptr, nullptr, "2\n", "PLATFORM_SCALE: expected an integer from 1 to 8, got \"2?\""},
  };
  for (const Bad& c : cases) {
    auto parsed = ParseDisplayConfig(c.display, c.screen, c.scale);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.message;
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

TEST(DisplayConfig, EitherSizeAsksForTheVirtualDesktop) {
  // Either size turns the virtual desktop on, and with both the desktop's wins: "800x600" with
  // "1024x768" gives 1024 by 768. Empty strings leave it off.
  struct Case {
    const char* screen;
    const char* desktop;
    bool virtualDesktop;
    int width, height;
  } cases[] = {
      {nullptr, nullptr, false, 640, 480},      {"", "", false, 640, 480},
      {nullptr, "1024x768", true, 1024, 768},   {"800x600", nullptr, true, 800, 600},
      {"800x600", "1024x768", true, 1024, 768},
  };
  for (const Case& c : cases) {
    auto parsed = ParseDisplayConfig("sdl", c.screen, nullptr, c.desktop);
    ASSERT_TRUE(std::holds_alternative<DisplayConfig>(parsed)) << std::get<std::string>(parsed);
    const auto& config = std::get<DisplayConfig>(parsed);
    EXPECT_EQ(config.virtualDesktop, c.virtualDesktop) << (c.desktop ? c.desktop : "(null)");
    EXPECT_EQ(config.width, c.width);
    EXPECT_EQ(config.height, c.height);
  }
  // The desktop size is refused in the same words as the screen size, but under its own variable's
  // name.
  auto bad = ParseDisplayConfig("sdl", nullptr, nullptr, "big");
  ASSERT_TRUE(std::holds_alternative<std::string>(bad));
  EXPECT_EQ(std::get<std::string>(bad), "PLATFORM_DESKTOP: expected WxH such as 640x480, got \"big\"");
}

TEST(DisplayConfig, LongValueIsCutToKeepOneLine) {
  // About a million digits; the message must stay under 120 characters, so only part of the value
  // can be quoted.
  std::string value(1 << 20, '9');
  auto parsed = ParseDisplayConfig(nullptr, nullptr, value.c_str());
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_LT(std::get<std::string>(parsed).size(), 120u);
}

TEST(DisplayConfigDeathTest, CurrentRefusesABadValueWithStatus2) {
  // The threadsafe style runs the test program afresh for the child instead of only forking. The
  // variables set in the statement below stay in that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("PLATFORM_DISPLAY", "headless", 1);
        setenv("PLATFORM_SCREEN", "abc", 1);
        SetCurrent(nullptr);
        Current();
      },
      testing::ExitedWithCode(2), "^PLATFORM_SCREEN: expected WxH such as 640x480, got \"abc\"\n$");
}

TEST(DisplayConfig, HeadlessFromTheEnvironmentSaysOnceThatItNeedsADriver) {
  setenv("PLATFORM_DISPLAY", "headless", 1);
  SetCurrent(nullptr);
  InputEvent event;
  // Capture starts before the first wait, since that is when the hint is printed. The second wait
  // must add nothing to it.
  testing::internal::CaptureStderr();
  // A timeout of -1 means no limit, yet without an idle handler the headless display returns false
  // at once instead of blocking.
  EXPECT_FALSE(Current().nextEvent(event, -1));
  EXPECT_FALSE(Current().nextEvent(event, -1));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "PLATFORM_DISPLAY=headless: the headless screen needs a driver to give it input, such as "
            "build/tools/demo-script\n");
  SetCurrent(nullptr);
}

TEST(DisplayConfig, CurrentOpensTheHeadlessDisplayOfTheRequestedSize) {
  setenv("PLATFORM_DISPLAY", "headless", 1);
  setenv("PLATFORM_SCREEN", "320x200", 1);
  SetCurrent(nullptr);
  EXPECT_FALSE(HasCurrent());
  // Current() opens the display on first use; HasCurrent() only reports, as the checks on either
  // side show.
  SIZE size = Current().size();
  EXPECT_TRUE(HasCurrent());
  EXPECT_EQ(size.cx, 320);
  EXPECT_EQ(size.cy, 200);
  // The environment outlives the test, so a later one in the same process would otherwise open at
  // 320 by 200.
  unsetenv("PLATFORM_SCREEN");
  SetCurrent(nullptr);
}

}  // namespace
}  // namespace platform::display
