// SDL and Xlib are loaded when the SDL display opens, not with the program: a program on the
// headless display (the tests, scripts) maps none of SDL's fifty libraries.
#pragma once

#include <string>

namespace platform::display::sdl {

// Loads libSDL2 and libX11 if they are not loaded yet; false, with the reason, when one of
// them cannot be.
bool LoadSdlLibraries(std::string& error);

}  // namespace platform::display::sdl
