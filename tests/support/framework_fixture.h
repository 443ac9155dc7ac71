// Framework windows on the headless display: a visible top-level window made by the class
// library, and a log that the test windows' handlers write into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/framework/handle_map.h"
#include "platform/framework/message_pump.h"
#include "tests/support/test_display.h"

namespace framework_test {

using Log = std::vector<std::string>;

inline platform::display::HeadlessDisplay& Display() { return test_support::TestDisplay(); }

// How many temporary objects the three handle maps hold.
inline std::size_t TemporaryCount() {
  return platform::framework::WindowMap().TemporaryCount() + platform::framework::DCMap().TemporaryCount() +
         platform::framework::GdiObjectMap().TemporaryCount();
}

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display();
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr));
    AfxPumpPendingMessages();
  }
  void TearDown() override {
    top.DestroyWindow();
    AfxPumpPendingMessages();
    EXPECT_EQ(TemporaryCount(), 0u);
  }

  CWnd top;
};

}  // namespace framework_test
