#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "platform/display/config.h"
#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"
#include "platform/display/sdl/sdl_display.h"

namespace platform::display {
namespace {

std::unique_ptr<Display>& Slot() {
  static std::unique_ptr<Display> display;
  return display;
}

constexpr const char* kNoDriver =
    "PLATFORM_DISPLAY=headless: the headless screen needs a driver to give it input, such as build/tools/demo-script";

[[noreturn]] void Refuse(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  std::exit(2);
}

std::unique_ptr<Display> OpenFromEnvironment() {
  auto parsed = DisplayConfigFromEnvironment();
  if (auto* message = std::get_if<std::string>(&parsed)) Refuse(*message);
  const DisplayConfig& config = std::get<DisplayConfig>(parsed);
  if (config.kind == DisplayConfig::Kind::Headless) {
    auto headless = std::make_unique<HeadlessDisplay>(config.width, config.height);
    // Nothing drives a headless display opened from the environment unless a tool installs
    // its own: the program would end at its first wait, without a word.
    headless->setIdleHandler([said = false]() mutable {
      if (said) return;
      said = true;
      std::fprintf(stderr, "%s\n", kNoDriver);
      std::fflush(stderr);
    });
    return headless;
  }
  std::string error;
  std::unique_ptr<Display> display = sdl::OpenSdlDisplay(config, error);
  if (!display) Refuse(error);
  return display;
}

}  // namespace

Display& Current() {
  std::unique_ptr<Display>& display = Slot();
  if (!display) display = OpenFromEnvironment();
  return *display;
}

void SetCurrent(std::unique_ptr<Display> display) { Slot() = std::move(display); }

bool HasCurrent() { return Slot() != nullptr; }

}  // namespace platform::display
