#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "platform/display/config.h"
#include "platform/display/display.h"
#include "platform/display/environment.h"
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

std::unique_ptr<RecordRequest>& RecordSlot() {
  static std::unique_ptr<RecordRequest> request;
  return request;
}

// PLATFORM_RECORD, for a session on the SDL display: the file is opened now, so that a path
// that cannot be written is refused before any window opens.
void RequestRecording() {
  const char* path = std::getenv("PLATFORM_RECORD");
  if (path == nullptr || *path == '\0') return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Refuse("PLATFORM_RECORD: cannot write \"" + std::string(path) + "\": " + std::strerror(errno));
  auto request = std::make_unique<RecordRequest>();
  request->fd = fd;
  RecordSlot() = std::move(request);
}

// How the session is shown, once the display is open: a session that asked for windows of
// their own may have fallen back to the virtual desktop.
void DescribeRecording(const Display& display, const DisplayConfig& config) {
  if (!RecordSlot()) return;
  RecordSlot()->how = std::string("on the SDL display, ") +
                      (display.showsWindows() ? "each top-level window in a host window of its own"
                                              : "one host window showing a virtual desktop") +
                      (config.scale != 0 ? ", at scale " + std::to_string(config.scale) : std::string());
}

}  // namespace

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
  RequestRecording();
  std::string error;
  std::unique_ptr<Display> display = sdl::OpenSdlDisplay(config, error);
  if (!display) Refuse(error);
  DescribeRecording(*display, config);
  return display;
}

std::unique_ptr<RecordRequest> TakeRecordRequest() { return std::move(RecordSlot()); }

Display& Current() {
  std::unique_ptr<Display>& display = Slot();
  if (!display) display = OpenFromEnvironment();
  return *display;
}

void SetCurrent(std::unique_ptr<Display> display) { Slot() = std::move(display); }

bool HasCurrent() { return Slot() != nullptr; }

}  // namespace platform::display
