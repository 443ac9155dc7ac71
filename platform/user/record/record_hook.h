// The window system's one call into the recorder: every display event, as it is taken from
// the display, before it is turned into messages.
#pragma once

#include "platform/display/display.h"

namespace platform::user::record {

// Records `ev` when the session is being recorded (PLATFORM_RECORD on the SDL display).
void Note(const display::InputEvent& ev);

}  // namespace platform::user::record
