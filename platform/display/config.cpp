#include "platform/display/config.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace platform::display {
namespace {

// A decimal number that is the whole of `text`, or nothing.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The offending value as it appears in the message, cut so the line stays one line.
std::string Quoted(std::string_view value) {
  std::string shown;
  for (char c : value.substr(0, 40)) shown += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (value.size() > 40) shown += "...";
  return "\"" + shown + "\"";
}

bool Unset(const char* value) { return value == nullptr || *value == '\0'; }

// A WxH value of `variable` into the config's size; false with the message in `error`.
bool ParseSize(const char* variable, std::string_view text, DisplayConfig& config, std::string& error) {
  std::size_t x = text.find('x');
  std::optional<int> w = x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(0, x));
  std::optional<int> h = x == std::string_view::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
  if (!w || !h) {
    error = std::string(variable) + ": expected WxH such as 640x480, got " + Quoted(text);
    return false;
  }
  if (*w < kMinScreenSide || *w > kMaxScreenSide || *h < kMinScreenSide || *h > kMaxScreenSide) {
    error = std::string(variable) + ": expected WxH with each side from " + std::to_string(kMinScreenSide) + " to " +
            std::to_string(kMaxScreenSide) + ", got " + Quoted(text);
    return false;
  }
  config.width = *w;
  config.height = *h;
  return true;
}

}  // namespace

std::variant<DisplayConfig, std::string> ParseDisplayConfig(const char* display, const char* screen, const char* scale,
                                                            const char* desktop) {
  DisplayConfig config;
  std::string error;
  if (!Unset(display)) {
    std::string_view name(display);
    if (name == "sdl") {
      config.kind = DisplayConfig::Kind::Sdl;
    } else if (name == "headless") {
      config.kind = DisplayConfig::Kind::Headless;
    } else {
      return "PLATFORM_DISPLAY: expected sdl or headless, got " + Quoted(name);
    }
  }
  if (!Unset(screen) && !ParseSize("PLATFORM_SCREEN", screen, config, error)) return error;
  if (!Unset(desktop) && !ParseSize("PLATFORM_DESKTOP", desktop, config, error)) return error;
  // Either size asks the SDL display for one host window holding a virtual screen.
  config.virtualDesktop = !Unset(screen) || !Unset(desktop);
  if (!Unset(scale)) {
    std::optional<int> s = WholeNumber(scale);
    if (!s || *s < 1 || *s > kMaxScale) {
      return "PLATFORM_SCALE: expected an integer from 1 to " + std::to_string(kMaxScale) + ", got " + Quoted(scale);
    }
    config.scale = *s;
  }
  return config;
}

std::variant<DisplayConfig, std::string> DisplayConfigFromEnvironment() {
  return ParseDisplayConfig(std::getenv("PLATFORM_DISPLAY"), std::getenv("PLATFORM_SCREEN"),
                            std::getenv("PLATFORM_SCALE"), std::getenv("PLATFORM_DESKTOP"));
}

}  // namespace platform::display
