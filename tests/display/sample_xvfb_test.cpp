// End to end on a real X server: the sample program on the SDL display under Xvfb, driven by
// xdotool, receives the messages that a person's clicks and keys make, and its host window
// shows, pixel for pixel, what the headless screen shows after the same input.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/gdi/surface_dc.h"
#include "platform/sample/sample_window.h"
#include "tests/support/xvfb_session.h"

namespace {

using namespace xvfb;
using platform::display::HeadlessDisplay;
using platform::display::InputEvent;
using platform::display::MouseButton;

constexpr int kScreenW = 400;
constexpr int kScreenH = 240;
constexpr POINT kClick{100, 60};  // client coordinates of the sample window

// The messages each step of input should bring, in order (a prefix of each log line).
struct Step {
  std::string xdotool;                 // what xdotool does
  std::vector<InputEvent> events;      // the same input as display events, for the headless run
  std::vector<std::string> messages;   // log lines it must produce, in order
  std::vector<std::string> forbidden;  // log line prefixes it must not produce
};

InputEvent Mouse(InputEvent::Type type, POINT p) {
  InputEvent e;
  e.type = type;
  e.button = MouseButton::Left;
  e.x = p.x;
  e.y = p.y;
  return e;
}

InputEvent KeyEvent(bool down, std::uint8_t vk, std::uint16_t scan, std::uint32_t mods, const char* text = "",
                    bool extended = false) {
  InputEvent e;
  e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
  e.vk = vk;
  e.scanCode = scan;
  e.extended = extended;
  e.modifiers = mods;
  e.text = down ? text : "";
  return e;
}

// A press and release of one key with the modifiers held around it.
std::vector<InputEvent> Press(std::uint8_t vk, std::uint16_t scan, std::uint32_t mods, const char* text = "") {
  return {KeyEvent(true, vk, scan, mods, text), KeyEvent(false, vk, scan, mods)};
}

std::vector<Step> Steps(POINT screen) {
  using T = InputEvent::Type;
  using namespace platform::display;
  char move[96];
  std::snprintf(move, sizeof move, "xdotool mousemove --window %%W %ld %ld click 1", static_cast<long>(screen.x),
                static_cast<long>(screen.y));
  char lparam[16];
  std::snprintf(lparam, sizeof lparam, "0x%04lX%04lX", static_cast<long>(kClick.y), static_cast<long>(kClick.x));
  const std::string at = std::string(" 0x01 ") + lparam;
  auto cat = [](std::vector<std::vector<InputEvent>> parts) {
    std::vector<InputEvent> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  return {
      {move,
       {Mouse(T::MouseMove, screen), Mouse(T::MouseDown, screen), Mouse(T::MouseUp, screen)},
       {"WM_LBUTTONDOWN" + at, "WM_LBUTTONUP"},
       {"WM_LBUTTONDBLCLK"}},
      {"xdotool click --repeat 2 --delay 50 1",
       {Mouse(T::MouseDown, screen), Mouse(T::MouseUp, screen), Mouse(T::MouseDown, screen), Mouse(T::MouseUp, screen)},
       {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK" + at, "WM_LBUTTONUP"},
       {}},
      {"xdotool type --delay 60 hi",
       cat({Press('H', 0x23, 0, "h"), Press('I', 0x17, 0, "i")}),
       {"WM_KEYDOWN 0x48 0x00230001", "WM_CHAR 0x68", "WM_KEYUP 0x48 0xC0230001", "WM_KEYDOWN 0x49", "WM_CHAR 0x69"},
       {}},
      {"xdotool key Tab", Press(VK_TAB, 0x0F, 0), {"WM_KEYDOWN 0x09 0x000F0001", "WM_CHAR 0x09", "WM_KEYUP 0x09"}, {}},
      {"xdotool key shift+Tab",
       {KeyEvent(true, VK_SHIFT, 0x2A, kModShift), KeyEvent(true, VK_TAB, 0x0F, kModShift),
        KeyEvent(false, VK_SHIFT, 0x2A, 0), KeyEvent(false, VK_TAB, 0x0F, 0)},
       {"WM_KEYDOWN 0x10", "WM_KEYDOWN 0x09", "WM_CHAR 0x09", "WM_KEYUP 0x10", "WM_KEYUP 0x09"},
       {}},
      {"xdotool key KP_Add", Press(VK_ADD, 0x4E, 0, "+"), {"WM_KEYDOWN 0x6B 0x004E0001", "WM_CHAR 0x2B"}, {}},
      // xdotool turns Num Lock on itself to reach the keypad's digit.
      {"xdotool key KP_1",
       {KeyEvent(true, VK_NUMLOCK, 0x45, kModNumLock, "", true), KeyEvent(true, VK_NUMPAD1, 0x4F, kModNumLock, "1"),
        KeyEvent(false, VK_NUMLOCK, 0x45, kModNumLock, "", true), KeyEvent(false, VK_NUMPAD1, 0x4F, kModNumLock)},
       {"WM_KEYDOWN 0x90 0x01450001", "WM_KEYDOWN 0x61 0x004F0001", "WM_CHAR 0x31"},
       {}},
      {"xdotool key Num_Lock KP_End",
       {KeyEvent(true, VK_NUMLOCK, 0x45, 0, "", true), KeyEvent(false, VK_NUMLOCK, 0x45, 0, "", true),
        KeyEvent(true, VK_END, 0x4F, 0), KeyEvent(false, VK_END, 0x4F, 0)},
       {"WM_KEYDOWN 0x90", "WM_KEYUP 0x90", "WM_KEYDOWN 0x23 0x004F0001", "WM_KEYUP 0x23"},
       {"WM_CHAR"}},
      // xdotool lets the modifiers go before the key.
      {"xdotool key alt+x",
       {KeyEvent(true, VK_MENU, 0x38, kModAlt), KeyEvent(true, 'X', 0x2D, kModAlt), KeyEvent(false, VK_MENU, 0x38, 0),
        KeyEvent(false, 'X', 0x2D, 0)},
       {"WM_SYSKEYDOWN 0x12", "WM_SYSKEYDOWN 0x58 0x202D0001", "WM_SYSCHAR 0x78", "WM_SYSKEYUP 0x12", "WM_KEYUP 0x58"},
       {"WM_CHAR"}},
  };
}

struct HeadlessRun {
  std::vector<Step> steps;
  platform::gdi::Surface screen;  // what the headless screen shows at the end
};

// Runs the sample on a headless display fed with each step's events, one step each time the
// program waits (events of one step share a time; steps lie a second apart).
HeadlessRun RunHeadless() {
  HeadlessDisplay& display = platform::display::InstallHeadlessDisplay(kScreenW, kScreenH);
  HINSTANCE instance = GetModuleHandle(nullptr);
  EXPECT_TRUE(platform::sample::RegisterSampleClass(instance));
  HWND hwnd = platform::sample::CreateSampleWindow(instance);
  EXPECT_NE(hwnd, nullptr);
  POINT click = kClick;
  ClientToScreen(hwnd, &click);
  HeadlessRun run{Steps(click), {}};
  std::size_t next = 0;
  display.setIdleHandler([&] {
    if (next == run.steps.size()) return;
    display.advanceClock(1000);
    for (const InputEvent& e : run.steps[next].events) display.inject(e);
    display.setLockState(run.steps[next].events.back().modifiers & platform::display::kModNumLock);
    ++next;
  });
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(next, run.steps.size());
  run.screen = display.presented();
  DestroyWindow(hwnd);
  return run;
}

std::size_t DifferingPixels(const platform::gdi::Surface& a, const platform::gdi::Surface& b) {
  if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(-1);
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

TEST(SampleOnXvfb, InputMakesTheMessagesAndTheHostShowsTheHeadlessScreen) {
  for (const char* tool : {"Xvfb", "xdotool", "import", "timeout"})
    if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";

  const HeadlessRun run = RunHeadless();
  const std::vector<Step>& steps = run.steps;
  const platform::gdi::Surface& headless = run.screen;

  Child xvfb;
  const std::string display = StartXvfb(xvfb);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";

  TempDir temp;
  ASSERT_FALSE(temp.path.empty());
  const std::string& dir = temp.path;
  const std::string log = dir + "/messages.log";
  // Under LeakSanitizer: the session bus library that SDL loads keeps a block to the end.
  const std::string suppressions = dir + "/lsan.supp";
  std::ofstream(suppressions) << "leak:libdbus-1.so\n";
  Child sample;
  ASSERT_TRUE(sample.start({PLATFORM_SAMPLE_PATH},
                           {{"DISPLAY", display},
                            {"PLATFORM_DISPLAY", "sdl"},
                            {"PLATFORM_SCREEN", std::to_string(kScreenW) + "x" + std::to_string(kScreenH)},
                            {"PLATFORM_SCALE", "1"},
                            {"PLATFORM_SAMPLE_LOG", log},
                            {"LSAN_OPTIONS", "suppressions=" + suppressions},
                            {"SDL_VIDEODRIVER", ""},
                            {"WAYLAND_DISPLAY", ""}}));
  // The host window's title is the main window's caption.
  std::string window = RunOnDisplay(display, "xdotool search --sync --name '^Platform Sample$'");
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty()) << "no host window titled \"Platform Sample\"";

  for (const Step& step : steps) {
    std::string command = step.xdotool;
    if (auto w = command.find("%W"); w != std::string::npos) command.replace(w, 2, window);
    const std::size_t before = ReadLines(log).size();
    int status = 0;
    RunOnDisplay(display, command, &status);
    ASSERT_EQ(status, 0) << command;
    ASSERT_TRUE(WaitForLine(log, step.messages.back(), before, 10s))
        << command << ": no \"" << step.messages.back() << "\" in\n"
        << Joined(ReadLines(log));
    // Apart from the double click, no two steps may fall within the double-click time.
    std::this_thread::sleep_for(700ms);
    std::vector<std::string> lines = ReadLines(log);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())));
    std::size_t at = 0;
    for (const std::string& expected : step.messages) {
      while (at < lines.size() && lines[at].rfind(expected, 0) != 0) ++at;
      if (at == lines.size()) {
        ADD_FAILURE() << command << ": no \"" << expected << "\" in order in\n" << Joined(lines);
        break;
      }
    }
    for (const std::string& line : lines)
      for (const std::string& bad : step.forbidden) EXPECT_NE(line.rfind(bad, 0), 0u) << command << ": " << line;
  }

  platform::gdi::Surface host;
  std::size_t differing = static_cast<std::size_t>(-1);
  // The last presents may still be on their way.
  for (auto end = std::chrono::steady_clock::now() + Scaled(10s);;) {
    if (CapturePixels(display, window, dir + "/host.rgb", kScreenW, kScreenH, host))
      differing = DifferingPixels(host, headless);
    if (differing == 0 || std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(300ms);
  }
  EXPECT_EQ(differing, 0u) << "host window and headless screen differ";
  if (differing != 0 && host.width == kScreenW) {
    temp.keep =
        platform::gdi::WritePng(host, dir + "/host.png") && platform::gdi::WritePng(headless, dir + "/headless.png");
    ADD_FAILURE() << "screens kept in " << dir;
  }

  // SDL turns SIGTERM into a quit request: the window gets WM_CLOSE and the program ends.
  sample.signal(SIGTERM);
  EXPECT_EQ(sample.wait(10s), 0);
  EXPECT_TRUE(WaitForLine(log, "WM_CLOSE", 0, 1s));
}

}  // namespace
