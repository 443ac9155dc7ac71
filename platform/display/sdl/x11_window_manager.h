// Whether the X server that DISPLAY names runs a window manager that moves and sizes windows
// for a program, as a press on our caption asks it to.
#pragma once

namespace platform::display::sdl {

// True when the root window carries the mark of a window manager of the freedesktop.org
// conventions (_NET_SUPPORTING_WM_CHECK), the kind that answers _NET_WM_MOVERESIZE; false
// as well when the server cannot be reached.
bool X11WindowManagerRuns();

}  // namespace platform::display::sdl
