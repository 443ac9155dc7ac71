// What the soak and the fuzzers found or rely on in the platform: each case here failed
// (or did not exist) before its fix.
#include <gtest/gtest.h>

#include "platform/api.h"
#include "platform/user/pending_messages.h"
#include "tests/support/test_display.h"

namespace {

platform::display::HeadlessDisplay& Display() { return test_support::TestDisplay(); }

class MonkeyPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display();
    parent =
        CreateWindowEx(0, "STATIC", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override {
    DestroyWindow(parent);
    platform::user::PumpPendingMessages();
  }
  HWND parent = nullptr;
};

// LB_INITSTORAGE with a count no memory holds: out of space, not out of the process.
TEST_F(MonkeyPlatformTest, ListBoxRefusesStorageForMoreRowsThanMemoryHolds) {
  for (DWORD style : {DWORD{LBS_NOTIFY}, DWORD{LBS_OWNERDRAWFIXED}}) {
    HWND box = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 100, parent,
                              reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    for (WPARAM count : {WPARAM{0x7FFFFFFF}, ~WPARAM{0} / 2, ~WPARAM{0}})
      EXPECT_EQ(SendMessage(box, LB_INITSTORAGE, count, 0), LB_ERRSPACE) << count;
    EXPECT_EQ(SendMessage(box, LB_INITSTORAGE, 100, 0), 100);
    EXPECT_EQ(SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row")), 0);
    DestroyWindow(box);
  }
}

// The screen takes a Resize event's size when the window system takes the event.
TEST_F(MonkeyPlatformTest, HeadlessScreenTakesTheSizeOfAResizeEvent) {
  platform::display::InputEvent resize;
  resize.type = platform::display::InputEvent::Type::Resize;
  resize.width = 800;
  resize.height = 300;
  Display().inject(resize);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 300);
  EXPECT_EQ(Display().size().cx, 800);
  resize.width = 640;
  resize.height = 480;
  Display().inject(resize);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(Display().presented().height, 480);
}

}  // namespace
