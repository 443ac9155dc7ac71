/*
 * A function-local static runs the installation once, so the size passed by later calls is
 * ignored.
 */
#include "tests/support/test_display.h"

namespace test_support {

platform::display::HeadlessDisplay& TestDisplay(int width, int height) {
  static platform::display::HeadlessDisplay& display = platform::display::InstallHeadlessDisplay(width, height);
  return display;
}

}  // namespace test_support
