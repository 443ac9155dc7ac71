// What the SDL display asks of X11 itself: whether a window manager runs that moves and
// sizes windows for a program (as a press on our caption asks it to), and a window's icons
// in all their sizes (SDL gives a window one image).
#pragma once

#include <SDL2/SDL.h>

#include <span>

#include "platform/gdi/surface_dc.h"

namespace platform::display::sdl {

// True when the root window carries the mark of a window manager of the freedesktop.org
// conventions (_NET_SUPPORTING_WM_CHECK), the kind that answers _NET_WM_MOVERESIZE; false
// as well when the server cannot be reached.
bool X11WindowManagerRuns();

// Lets the program live on when the X server refuses a request for a window that is already
// gone: SDL's wake-up of a wait, sent on a connection of its own, can reach the server after
// the window's destruction (its error then comes when SDL closes that connection), and
// Xlib's default answer to any error is to end the program. Call before SDL starts X11.
void X11SurviveGoneWindows();

// The descriptor of the X connection behind an SDL window, or -1 when it is not an X11 window.
int X11ConnectionFd(SDL_Window* window);

// Gives an X11 host window these icon images (_NET_WM_ICON); false when the window is not
// an X11 window or there is no image.
bool X11SetIcons(SDL_Window* window, std::span<const gdi::IconImage> images);

}  // namespace platform::display::sdl
