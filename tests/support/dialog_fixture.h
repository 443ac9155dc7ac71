// The dialog tests' fixture: one headless screen, input given through the display as a
// person gives it, a pump that runs messages through the dialog manager, and a dialog
// procedure that records the commands it receives.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/api.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/pending_messages.h"

namespace dialogtest {

namespace display = platform::display;

// The commands and clicks a test dialog received (notification code 0; the controls'
// other notifications are left out): (id, code, control).
struct Command {
  int id;
  int code;
  HWND control;
  bool operator==(const Command&) const = default;
};

inline std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

// Records commands and handles them (so that IDOK and IDCANCEL do not end anything).
inline INT_PTR CALLBACK RecordingDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    if (HIWORD(wParam) != BN_CLICKED) return TRUE;
    Commands().push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

inline constexpr auto& Item = platform::ControlItem;

class DialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static display::HeadlessDisplay* screen = nullptr;
    if (!screen) screen = &display::InstallHeadlessDisplay(640, 480);
    s_display = screen;
  }

  void SetUp() override { Commands().clear(); }

  void TearDown() override {
    s_display->setIdleHandler(nullptr);
    for (HWND h; (h = GetTopWindow(nullptr));) DestroyWindow(h);
    ReleaseCapture();
    platform::user::PumpPendingMessages();
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    s_display->advanceClock(10000);
  }

  display::HeadlessDisplay& screen() { return *s_display; }

  // Runs what is pending, each message through the dialog manager of hDlg.
  void Pump(HWND hDlg) {
    MSG msg;
    for (int guard = 0; guard < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (!IsDialogMessage(hDlg, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    platform::user::PresentDamage();
  }

  void Mouse(display::InputEvent::Type type, POINT screenPt) {
    display::InputEvent ev;
    ev.type = type;
    ev.x = screenPt.x;
    ev.y = screenPt.y;
    screen().inject(ev);
  }
  // The centre of a window, or a point in its client area, on the screen.
  static POINT CentreOf(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Click(POINT screenPt) {
    Mouse(display::InputEvent::Type::MouseDown, screenPt);
    Mouse(display::InputEvent::Type::MouseUp, screenPt);
  }

  void KeyEvent(bool down, std::uint8_t vk, std::uint32_t modifiers, std::string text = {}) {
    display::InputEvent ev;
    ev.type = down ? display::InputEvent::Type::KeyDown : display::InputEvent::Type::KeyUp;
    ev.vk = vk;
    ev.modifiers = modifiers;
    ev.text = std::move(text);
    screen().inject(ev);
  }
  // A key press; `text` is what it types.
  void Press(std::uint8_t vk, std::string text = {}) {
    KeyEvent(true, vk, 0, std::move(text));
    KeyEvent(false, vk, 0);
  }
  void ShiftPress(std::uint8_t vk) {
    KeyEvent(true, VK_SHIFT, display::kModShift);
    KeyEvent(true, vk, display::kModShift);
    KeyEvent(false, vk, display::kModShift);
    KeyEvent(false, VK_SHIFT, 0);
  }
  void AltPress(std::uint8_t vk) {
    KeyEvent(true, VK_MENU, display::kModAlt);
    KeyEvent(true, vk, display::kModAlt);
    KeyEvent(false, vk, display::kModAlt);
    KeyEvent(false, VK_MENU, 0);
  }

  // Posts a message from a step. A key-up nobody uses comes with it: the headless display
  // ends a wait that brought no input even when the idle step posted something.
  void Post(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    PostMessage(hwnd, msg, wParam, lParam);
    KeyEvent(false, 0x87 /* VK_F24 */, 0);
  }

  // Runs the steps one at a time, each the next time the program waits for input (inside
  // whatever loop is running then). Each step must give the program something to do (input
  // posted with Post): when a wait finds no input, the headless display ends the loops.
  void WhenIdle(std::vector<std::function<void()>> steps) {
    auto pending = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
    screen().setIdleHandler([pending] {
      if (pending->empty()) return;
      std::function<void()> step = std::move(pending->front());
      pending->pop_front();
      step();
    });
  }

  static inline display::HeadlessDisplay* s_display = nullptr;
};

}  // namespace dialogtest
