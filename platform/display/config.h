// How the display of a process is chosen: PLATFORM_DISPLAY, PLATFORM_SCREEN, PLATFORM_SCALE
// and PLATFORM_DESKTOP, parsed into a value so that tools and tests can check them.
#pragma once

#include <string>
#include <variant>

namespace platform::display {

struct DisplayConfig {
  enum class Kind { Sdl, Headless };
  Kind kind = Kind::Sdl;
  int width = 640;
  int height = 480;
  int scale = 0;  // 0: follow the monitor's DPI
  // SDL: one host window holding a virtual screen of width x height (PLATFORM_DESKTOP or
  // PLATFORM_SCREEN set), instead of a host window for each top-level window on a screen
  // that is the union of the monitors.
  bool virtualDesktop = false;
};

// Accepted bounds of the virtual screen's sides and of the scale.
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 8192;
inline constexpr int kMaxScale = 8;

// Parses the variables' values (null: unset, as is an empty string). On a bad value returns
// the one-line message naming the variable and the accepted form. PLATFORM_DESKTOP's size
// wins over PLATFORM_SCREEN's.
std::variant<DisplayConfig, std::string> ParseDisplayConfig(const char* display, const char* screen, const char* scale,
                                                            const char* desktop = nullptr);
// The same over the process environment.
std::variant<DisplayConfig, std::string> DisplayConfigFromEnvironment();

}  // namespace platform::display
