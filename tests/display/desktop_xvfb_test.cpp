// End to end on a real X server. With a window manager, the demo on the SDL display shows
// each top-level window as an X window of its own, of its size, titled with its caption and
// carrying its icon; the About box is a second X window, transient for the dialog; the window
// manager moves a window by our caption and closes it; and every X window shows, pixel for
// pixel, what the headless screen shows there after the same input. Without one, the windows
// share one X window holding a virtual desktop, as that screen shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/surface_dc.h"
#include "tests/support/xvfb_session.h"

namespace {

using namespace xvfb;
using platform::gdi::Surface;

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// An X window's place on the screen and its size, from xwininfo; false if it is not there.
bool Geometry(const std::string& display, const std::string& id, Rect& out) {
  int status = 0;
  std::string info = RunOnDisplay(display, "xwininfo -id " + id + " 2>/dev/null", &status);
  auto field = [&](const char* name, int& value) {
    std::smatch m;
    if (!std::regex_search(info, m, std::regex(std::string(name) + ":\\s+(-?\\d+)"))) return false;
    value = std::stoi(m[1]);
    return true;
  };
  return status == 0 && field("Absolute upper-left X", out.left) && field("Absolute upper-left Y", out.top) &&
         field("Width", out.width) && field("Height", out.height);
}

// The id of the X window titled to match `pattern`, waiting up to `timeout` (scaled); "" if
// none came.
std::string FindWindow(const std::string& display, const std::string& pattern, std::chrono::seconds timeout = 10s) {
  for (auto end = std::chrono::steady_clock::now() + Scaled(timeout); std::chrono::steady_clock::now() < end;) {
    std::string found = RunOnDisplay(display, "xdotool search --name '" + pattern + "' 2>/dev/null");
    if (!found.empty()) return found.substr(0, found.find('\n'));
    std::this_thread::sleep_for(100ms);
  }
  return "";
}

bool Gone(const std::string& display, const std::string& id, std::chrono::seconds timeout = 10s) {
  for (auto end = std::chrono::steady_clock::now() + Scaled(timeout); std::chrono::steady_clock::now() < end;) {
    int status = 0;
    RunOnDisplay(display, "xwininfo -id " + id + " >/dev/null 2>&1", &status);
    if (status != 0) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// Waits until `condition` holds, polling; false when it did not in time (scaled).
template <typename Condition>
bool Eventually(Condition condition, std::chrono::seconds timeout = 20s) {
  for (auto end = std::chrono::steady_clock::now() + Scaled(timeout); std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// The number of lines a command printed.
std::size_t Lines(const std::string& out) { return static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')); }

std::string Hex(const std::string& decimalId) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%lx", std::stoul(decimalId));
  return buf;
}

// Pixels of `r` (X screen coordinates) that differ from the headless screen's at `r` moved
// by `offset`.
std::size_t Differing(const Surface& x, const Surface& headless, const Rect& r, POINT offset) {
  std::size_t n = 0;
  for (int y = std::max(r.top, 0); y < std::min(r.top + r.height, x.height); ++y) {
    for (int col = std::max(r.left, 0); col < std::min(r.left + r.width, x.width); ++col) {
      const int hx = col + offset.x, hy = y + offset.y;
      if (hx < 0 || hy < 0 || hx >= headless.width || hy >= headless.height) {
        ++n;
        continue;
      }
      n += (x.row(y)[col] & 0xFFFFFF) != (headless.row(hy)[hx] & 0xFFFFFF);
    }
  }
  return n;
}

// Xvfb, a window manager when asked for, and the demo on them; everything stopped at the end.
class DemoOnXvfb : public ::testing::Test {
 protected:
  void start(bool withWindowManager) {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "xwininfo", "import", "timeout"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    if (withWindowManager && (!OnPath("openbox") || !OnPath("wmctrl"))) GTEST_SKIP() << "openbox or wmctrl missing";
    ASSERT_FALSE(m_temp.path.empty());
    m_display = StartXvfb(m_xvfb, std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24");
    ASSERT_FALSE(m_display.empty()) << "Xvfb did not start";
    if (withWindowManager) {
      // No key bindings: the window manager would take Alt+Space for its own menu.
      const std::string rc = dir() + "/rc.xml";
      std::ofstream(rc) << "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">"
                           "<focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>"
                           "<keyboard></keyboard><mouse></mouse></openbox_config>\n";
      ASSERT_TRUE(m_wm.start({"openbox", "--config-file", rc}, {{"DISPLAY", m_display}}, -1, /*quiet=*/true));
      ASSERT_TRUE(Eventually([&] {
        return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
      })) << "openbox did not start";
    }
    // Under LeakSanitizer: the session bus library that SDL loads keeps a block to the end.
    const std::string suppressions = dir() + "/lsan.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    ASSERT_TRUE(m_demo.start({DEMO_PATH},
                             {{"DISPLAY", m_display},
                              {"PLATFORM_DISPLAY", "sdl"},
                              {"PLATFORM_DESKTOP", ""},
                              {"PLATFORM_SCREEN", ""},
                              {"PLATFORM_SCALE", "1"},
                              {"LSAN_OPTIONS", "suppressions=" + suppressions},
                              {"SDL_VIDEODRIVER", ""},
                              {"WAYLAND_DISPLAY", ""}},
                             -1, false, dir() + "/demo.err"));
  }
  void TearDown() override {
    if (HasFailure()) {
      std::ifstream err(dir() + "/demo.err");
      std::cerr << "the demo's standard error:\n" << err.rdbuf() << "\n";
    }
  }

  const std::string& dir() const { return m_temp.path; }
  std::string run(const std::string& command, int* status = nullptr) {
    return RunOnDisplay(m_display, command, status);
  }
  void xdotool(const std::string& args) {
    int status = 0;
    run("xdotool " + args, &status);
    EXPECT_EQ(status, 0) << "xdotool " << args;
  }

  // The demo on the headless display of `screen` with `script`; false if demo-script failed.
  bool runHeadless(const std::string& script, SIZE screen) {
    const std::string path = dir() + "/reference.script";
    std::ofstream(path) << script;
    const std::string line = std::string(DEMO_SCRIPT_PATH) + " --screen " + std::to_string(screen.cx) + "x" +
                             std::to_string(screen.cy) + " " + path + " >" + dir() + "/reference.out 2>&1";
    return std::system(line.c_str()) == 0;
  }

  // The X screen shows in each window's rectangle what the headless shot shows there (at
  // the rectangle moved by `offset`); waits for the input before to be taken and presented.
  void expectHeadlessPixels(const std::string& shot, const std::vector<Rect>& windows, const char* when,
                            POINT offset = {0, 0}) {
    Surface headless;
    ASSERT_TRUE(platform::gdi::ReadPng(shot, headless)) << shot;
    Surface x;
    std::size_t differing = 1;
    Eventually(
        [&] {
          if (!CapturePixels(m_display, "root", dir() + "/root.rgb", kScreenW, kScreenH, x)) return false;
          differing = 0;
          for (const Rect& r : windows) differing += Differing(x, headless, r, offset);
          return differing == 0;
        },
        10s);
    EXPECT_EQ(differing, 0u) << when << ": the X windows differ from the headless screen";
    if (differing != 0 && platform::gdi::WritePng(x, dir() + "/x-" + when + ".png")) {
      m_temp.keep = true;
      ADD_FAILURE() << "screens kept in " << dir();
    }
  }

  TempDir m_temp;  // declared first: removed after the processes have stopped
  Child m_xvfb;
  Child m_wm;
  Child m_demo;
  std::string m_display;
};

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }  // demo-script's
std::string Pt(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }  // xdotool's

constexpr const char* kDialogTitle = "^Demo Property Control Application$";

TEST_F(DemoOnXvfb, WithAWindowManagerEachTopLevelWindowIsAnXWindowOfItsOwn) {
  start(true);
  if (IsSkipped() || HasFatalFailure()) return;

  // The dialog: an X window titled with its caption and carrying its icon.
  const std::string dialog = FindWindow(m_display, kDialogTitle);
  ASSERT_FALSE(dialog.empty()) << "no X window titled with the dialog's caption";
  const std::string props = run("xprop -id " + dialog);
  EXPECT_NE(props.find("Icon (32 x 32)"), std::string::npos) << props;
  EXPECT_NE(props.find("Icon (16 x 16)"), std::string::npos) << props;
  Rect d;
  ASSERT_TRUE(Geometry(m_display, dialog, d));
  const int pointerX = d.left + 20, pointerY = d.top + d.height - 12;  // an empty spot of the dialog

  // Alt+Space, then A: the system menu, then the About box, a second X window, transient
  // for the dialog. The keys wait for the window manager's focus and for the menu.
  xdotool("mousemove " + Pt(pointerX, pointerY));
  ASSERT_TRUE(Eventually([&] { return run("xdotool getwindowfocus 2>/dev/null") == dialog + "\n"; }))
      << "the window manager gave the dialog no focus";
  xdotool("key alt+space");
  ASSERT_TRUE(Eventually([&] { return Lines(run("xdotool search --onlyvisible --class '^demo$'")) >= 2; }))
      << "no system menu window";
  xdotool("key a");
  const std::string about = FindWindow(m_display, "^About", 20s);
  ASSERT_FALSE(about.empty()) << "no About box window";
  EXPECT_NE(run("xprop -id " + about + " WM_TRANSIENT_FOR").find("# " + Hex(dialog)), std::string::npos);
  Rect a;
  ASSERT_TRUE(Geometry(m_display, about, a));

  // The same on the headless screen, then the About box dragged by its caption.
  const int fromX = a.left + 60, fromY = a.top + 10, dx = 60, dy = 40;
  const std::string script = "move screen:" + At(pointerX, pointerY) + "\nkey alt+space\nkey A\nshot " + dir() +
                             "/about.png\ndown screen:" + At(fromX, fromY) +
                             "\nmove screen:" + At(fromX + dx / 2, fromY + dy / 2) +
                             "\nmove screen:" + At(fromX + dx, fromY + dy) +
                             "\nup screen:" + At(fromX + dx, fromY + dy) + "\nshot " + dir() + "/moved.png\n";
  ASSERT_TRUE(runHeadless(script, SIZE{kScreenW, kScreenH})) << "demo-script failed on:\n" << script;
  expectHeadlessPixels(dir() + "/about.png", {d, a}, "about");

  // The window manager moves the About box, and the window system follows.
  xdotool("mousemove " + Pt(fromX, fromY) + " mousedown 1 sleep 0.2 mousemove " + Pt(fromX + dx / 2, fromY + dy / 2) +
          " sleep 0.2 mousemove " + Pt(fromX + dx, fromY + dy) + " sleep 0.3 mouseup 1");
  Rect moved;
  Eventually([&] { return Geometry(m_display, about, moved) && moved.left == a.left + dx && moved.top == a.top + dy; });
  EXPECT_EQ(moved.left, a.left + dx);
  EXPECT_EQ(moved.top, a.top + dy);
  expectHeadlessPixels(dir() + "/moved.png", {d, moved}, "moved");

  // Our close box, where the window system has the About box now, closes it.
  xdotool("mousemove " + Pt(moved.left + moved.width - 15, moved.top + 11) + " click 1");
  EXPECT_TRUE(Gone(m_display, about)) << "the About box's close box did not close it";

  // The window manager's close ends the dialog and the demo.
  int status = 0;
  run("wmctrl -i -c " + Hex(dialog), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(m_demo.wait(10s), 0) << "the demo did not end";
}

TEST_F(DemoOnXvfb, WithoutAWindowManagerTheWindowsShareAVirtualDesktop) {
  start(false);
  if (IsSkipped() || HasFatalFailure()) return;

  const std::string desktop = FindWindow(m_display, kDialogTitle);
  ASSERT_FALSE(desktop.empty()) << "no X window titled with the dialog's caption";
  Rect d;
  ASSERT_TRUE(Geometry(m_display, desktop, d));
  EXPECT_EQ(d.width, 640);
  EXPECT_EQ(d.height, 480);

  // Each key waits until the screen shows what the one before did.
  const std::string script = "move screen:5,5\nkey alt+space\nshot " + dir() + "/menu.png\nkey A\nshot " + dir() +
                             "/about.png\nkey Escape\nshot " + dir() + "/closed.png\n";
  ASSERT_TRUE(runHeadless(script, SIZE{640, 480})) << "demo-script failed on:\n" << script;
  const POINT offset{-d.left, -d.top};
  xdotool("mousemove " + Pt(d.left + 5, d.top + 5));
  std::this_thread::sleep_for(300ms);
  xdotool("key alt+space");
  expectHeadlessPixels(dir() + "/menu.png", {d}, "menu", offset);
  xdotool("key a");
  expectHeadlessPixels(dir() + "/about.png", {d}, "about", offset);
  EXPECT_EQ(FindWindow(m_display, "^About", 1s), "") << "the About box has an X window of its own";

  // Escape closes the About box; SDL turns SIGTERM into a quit request, and the dialog ends.
  xdotool("key Escape");
  expectHeadlessPixels(dir() + "/closed.png", {d}, "closed", offset);
  m_demo.signal(SIGTERM);
  EXPECT_EQ(m_demo.wait(10s), 0);
}

}  // namespace
