// The SDL2 display: a host window showing the virtual screen at an integer scale, and SDL
// keyboard and mouse events as the display's input.
#pragma once

#include <memory>
#include <string>

#include "platform/display/config.h"
#include "platform/display/display.h"

namespace platform::display::sdl {

// Opens the host window for `config` (its kind is not looked at). On failure returns null
// and sets `error` to one line saying why, such as that there is no display to open.
std::unique_ptr<Display> OpenSdlDisplay(const DisplayConfig& config, std::string& error);

// The scale that a monitor of `dpi` dots per inch calls for (1 at 96 dpi), reduced while
// the host window would not fit into `usable` host pixels (a side of 0: no limit).
int ScaleForMonitor(float dpi, int width, int height, int usableWidth, int usableHeight);

}  // namespace platform::display::sdl
