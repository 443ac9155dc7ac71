// A program on the headless display maps none of the SDL display's libraries: SDL and Xlib
// are loaded only when the SDL display opens.
#include <fstream>
#include <string>

#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

TEST_F(UserTest, TheHeadlessDisplayMapsNeitherSdlNorXlib) {
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, {0, 0, 40, 30});
  ASSERT_NE(hwnd, nullptr);
  UpdateWindow(hwnd);
  std::ifstream maps("/proc/self/maps");
  ASSERT_TRUE(maps.is_open());
  std::string line;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("libSDL2"), std::string::npos) << line;
    EXPECT_EQ(line.find("libX11"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace usertest
