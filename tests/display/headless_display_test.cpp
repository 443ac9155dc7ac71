// The headless display: scripted input, the virtual clock, damage-only presents and
// screenshots.
#include "platform/display/headless/headless_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::display {
namespace {

// Drives a HeadlessDisplay directly, with no windows or message loop. Events go in through inject
// and come out of nextEvent in the same order, time moves when advanceClock is called, and present
// copies damaged pixels into a surface that the tests read back. Key builds the bare key press
// used as input, leaving the other fields at their defaults.
InputEvent Key(std::uint8_t vk) {
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.vk = vk;
  return e;
}

TEST(HeadlessDisplay, QueuesInjectedEventsStampedWithTheClock) {
  HeadlessDisplay display(100, 80);
  EXPECT_EQ(display.size().cx, 100);
  EXPECT_EQ(display.size().cy, 80);
  const std::uint32_t start = display.now();
  display.inject(Key('A'));
  display.advanceClock(250);
  // With keepTime the event keeps its own 7, though the clock is already past start + 250 when it
  // is queued. Order follows injection, not time, so B still comes between A and C.
  InputEvent stamped = Key('B');
  stamped.time = 7;
  display.inject(stamped, /*keepTime=*/true);
  display.inject(Key('C'));
  EXPECT_TRUE(display.hasPendingInput());

  std::vector<std::pair<int, std::uint32_t>> got;
  InputEvent e;
  while (display.nextEvent(e, -1)) got.emplace_back(e.vk, e.time);
  EXPECT_EQ(got, (std::vector<std::pair<int, std::uint32_t>>{{'A', start}, {'B', 7}, {'C', start + 250}}));
  EXPECT_FALSE(display.hasPendingInput());
}

TEST(HeadlessDisplay, AsksTheIdleHandlerOnceWhenTheProgramWaits) {
  HeadlessDisplay display(64, 64);
  InputEvent e;
  EXPECT_FALSE(display.nextEvent(e, -1));  // no handler: nothing, and no block

  // The handler injects on its first call only, so the later wait of 50 asks it again and still
  // returns false.
  int calls = 0;
  display.setIdleHandler([&] {
    if (++calls == 1) display.inject(Key('Q'));
  });
  ASSERT_TRUE(display.nextEvent(e, -1));
  EXPECT_EQ(e.vk, 'Q');
  EXPECT_FALSE(display.nextEvent(e, 0));  // a poll does not ask
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(display.nextEvent(e, 50));
  EXPECT_EQ(calls, 2);

  display.inject(Key('R'));
  ASSERT_TRUE(display.nextEvent(e, -1));
  EXPECT_EQ(calls, 2);  // not asked while input is queued
}

TEST(HeadlessDisplay, PresentCopiesOnlyTheDamageClippedToTheScreen) {
  HeadlessDisplay display(8, 6);
  gdi::Surface screen(8, 6, 0x112233);
  // Right and bottom edges are exclusive. The first rectangle covers 2 pixels, the second is
  // clipped to 2 by 2 at the corner, the third to the single pixel at 0,0, and the fourth has no
  // width: 2 + 4 + 1 = 7.
  const RECT damage[] = {{1, 1, 3, 2}, {6, 4, 20, 20}, {-5, -5, 1, 1}, {4, 4, 4, 9}};
  display.present(screen, damage);
  EXPECT_EQ(display.presentCount(), 1u);
  EXPECT_EQ(display.presentedPixels(), 2u + 4u + 1u);
  std::string rows;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) rows += display.presented().at(x, y) == 0x112233 ? '#' : '.';
    rows += '\n';
  }
  EXPECT_EQ(rows,
            "#.......\n"
            ".##.....\n"
            "........\n"
            "........\n"
            "......##\n"
            "......##\n");

  // A screen smaller than the display (during a resize) is read only where it exists.
  gdi::Surface small(2, 2, 0x445566);
  const RECT all[] = {{0, 0, 8, 6}};
  display.present(small, all);
  EXPECT_EQ(display.presented().at(1, 1), 0x445566u);
  // Column 2 lies outside the 2 by 2 source, so this pixel keeps the colour of the first present.
  EXPECT_EQ(display.presented().at(2, 1), 0x112233u);
  EXPECT_EQ(display.presentCount(), 2u);
}

TEST(HeadlessDisplay, InstallMakesItTheCurrentDisplay) {
  HeadlessDisplay& display = InstallHeadlessDisplay(200, 100);
  // Both names mean the same object, so what is set through one is read through the other below.
  EXPECT_EQ(&Current(), &display);
  display.setTitle("Main");
  Current().setClipboardText("copied");
  EXPECT_EQ(display.title(), "Main");
  EXPECT_EQ(Current().clipboardText(), "copied");
  display.setLockState(kModNumLock);
  EXPECT_EQ(Current().lockState(), static_cast<std::uint32_t>(kModNumLock));
  SetCurrent(nullptr);
}

}  // namespace
}  // namespace platform::display
