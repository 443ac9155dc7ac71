// The demo application, unchanged, with an entry point that wraps the display chosen by
// PLATFORM_DISPLAY: at the first present that shows the main dialog with its property box
// painted, it prints one line and ends the process.
//
//   startup exec_to_main_ms=.. exec_to_first_paint_ms=.. main_to_first_paint_ms=..
//           vmhwm_kb=.. vmrss_kb=.. rss_anon_kb=..
//
// Time 0 is BENCH_T0_NS (CLOCK_MONOTONIC nanoseconds, set by startup_runner right before
// execv); without it the exec times are -1.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "app/resource.h"
#include "bench/probe_clock.h"
#include "platform/display/config.h"
#include "platform/display/headless/headless_display.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/framework.h"

namespace {

using bench::NowMs;
using bench::SinceExecMs;

using platform::display::Display;
using platform::display::DisplayConfig;

long StatusKb(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return -1;
  char line[256];
  long value = -1;
  const std::size_t len = std::strlen(key);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, key, len) == 0 && line[len] == ':') {
      value = std::atol(line + len + 1);
      break;
    }
  }
  std::fclose(f);
  return value;
}

double g_mainMs = 0;
double g_execToMainMs = -1;

// The main dialog is on screen and its property box has nothing left to paint.
bool DialogShown() {
  CWnd* pMain = AfxGetMainWnd();
  HWND dialog = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
  if (dialog == nullptr || !::IsWindowVisible(dialog)) return false;
  HWND box = ::GetDlgItem(dialog, IDC_PROPERTY_BOX);
  if (box == nullptr || !::IsWindowVisible(box)) return false;
  RECT pending{};
  return !::GetUpdateRect(box, &pending, FALSE) && !::GetUpdateRect(dialog, &pending, FALSE);
}

// Forwards everything to the display it wraps; reports and exits after the first present of
// the painted dialog.
class FirstPresentDisplay final : public Display {
 public:
  explicit FirstPresentDisplay(std::unique_ptr<Display> inner) : m_inner(std::move(inner)) {}

  SIZE size() const override { return m_inner->size(); }
  void present(const platform::gdi::Surface& screen, std::span<const RECT> damage) override {
    m_inner->present(screen, damage);
    if (!DialogShown()) return;
    const double now = NowMs();
    std::printf(
        "startup exec_to_main_ms=%.3f exec_to_first_paint_ms=%.3f main_to_first_paint_ms=%.3f vmhwm_kb=%ld "
        "vmrss_kb=%ld rss_anon_kb=%ld\n",
        g_execToMainMs, SinceExecMs(now), now - g_mainMs, StatusKb("VmHWM"), StatusKb("VmRSS"), StatusKb("RssAnon"));
    std::fflush(stdout);
    // The measurement is over: skip the dialog's teardown.
    _exit(0);
  }
  bool nextEvent(platform::display::InputEvent& out, int timeoutMs) override {
    return m_inner->nextEvent(out, timeoutMs);
  }
  std::uint32_t now() const override { return m_inner->now(); }
  std::string clipboardText() override { return m_inner->clipboardText(); }
  void setClipboardText(std::string_view text) override { m_inner->setClipboardText(text); }
  void setTitle(std::string_view title) override { m_inner->setTitle(title); }
  std::uint32_t lockState() const override { return m_inner->lockState(); }
  bool showsWindows() const override { return m_inner->showsWindows(); }
  void showWindows(std::span<const platform::display::TopLevel> windows, std::uintptr_t active) override {
    m_inner->showWindows(windows, active);
  }
  void setHitTest(platform::display::HostHitTest test) override { m_inner->setHitTest(std::move(test)); }

 private:
  std::unique_ptr<Display> m_inner;
};

}  // namespace

int main(int argc, char** argv) {
  g_mainMs = NowMs();
  g_execToMainMs = SinceExecMs(g_mainMs);

  auto parsed = platform::display::DisplayConfigFromEnvironment();
  if (auto* message = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\n", message->c_str());
    return 2;
  }
  const DisplayConfig& config = std::get<DisplayConfig>(parsed);
  std::unique_ptr<Display> inner;
  if (config.kind == DisplayConfig::Kind::Headless) {
    inner = std::make_unique<platform::display::HeadlessDisplay>(config.width, config.height);
  } else {
    std::string error;
    inner = platform::display::sdl::OpenSdlDisplay(config, error);
    if (!inner) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  platform::display::SetCurrent(std::make_unique<FirstPresentDisplay>(std::move(inner)));

  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  AfxWinMain(GetModuleHandle(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  // The dialog ended without ever being presented.
  std::fprintf(stderr, "startup_probe: the dialog was never presented\n");
  return 1;
}
