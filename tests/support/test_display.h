// The headless display a test program runs on: installed by the first call, 640x480 unless
// the program asks for another size first.
#pragma once

#include "platform/display/headless/headless_display.h"

namespace test_support {

platform::display::HeadlessDisplay& TestDisplay(int width = 640, int height = 480);

}  // namespace test_support
