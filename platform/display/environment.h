// The display a process opens by itself, from PLATFORM_DISPLAY and the variables that go
// with it, and the recording PLATFORM_RECORD asks of a session on the SDL display.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"

namespace platform::display {

// Opens the display the environment names; a bad value or no display available prints one
// line on stderr and exits with status 2. Current() opens its display through this.
std::unique_ptr<Display> OpenFromEnvironment();

// PLATFORM_RECORD's file, opened for writing when the display opened from the environment
// is the SDL display (the variable is not looked at otherwise).
struct RecordRequest {
  int fd = -1;      // the file, truncated; the recorder takes it over
  std::string how;  // how the session is shown, for the recording's first lines
};
// The request, once; null when there is none or it has been taken.
std::unique_ptr<RecordRequest> TakeRecordRequest();

}  // namespace platform::display
