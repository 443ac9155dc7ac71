// SDL and Xlib are loaded when the SDL display opens, not with the program: a program on the
// headless display (the tests, scripts) maps none of SDL's fifty libraries.
#pragma once

#include <optional>
#include <string>

namespace platform::display::sdl {

// Loads libSDL2 and libX11 if they are not loaded yet; false, with the reason, when one of
// them cannot be.
bool LoadSdlLibraries(std::string& error);

// A property of the root window of the X display that DISPLAY names.
struct X11Property {
  int format = 0;           // 8, 16 or 32 bits an item
  unsigned long items = 0;  // how many items `data` holds
  std::string data;         // the items as Xlib hands them: one of format 32 in a long
};

// Reads the root window's property `name` of type `type` (a predefined atom such as
// XA_STRING), at most `maxLongs` 32-bit units of it; nothing when DISPLAY is unset, the
// server cannot be reached, the property is absent or is of another type.
std::optional<X11Property> X11RootWindowProperty(const char* name, unsigned long type, long maxLongs);

}  // namespace platform::display::sdl
