// The window-system tests' fixture: one headless screen for the whole program, a test
// window class whose behaviour each test scripts per window, and clean-up of every
// top-level window after each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/pending_messages.h"
#include "platform/user/spy.h"

namespace usertest {

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::map<HWND, Handler>& Handlers() {
  static std::map<HWND, Handler> handlers;
  return handlers;
}
// The handler of the next window created, bound on its first message.
inline Handler& PendingHandler() {
  static Handler pending;
  return pending;
}

inline LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& handlers = Handlers();
  auto it = handlers.find(hwnd);
  if (it == handlers.end()) it = handlers.emplace(hwnd, std::exchange(PendingHandler(), nullptr)).first;
  Handler handler = it->second;  // a copy: the handler may destroy its window
  if (msg == WM_NCDESTROY) handlers.erase(hwnd);
  if (handler)
    if (std::optional<LRESULT> r = handler(hwnd, msg, wParam, lParam)) return *r;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr const char* kClass = "UserTestWindow";
constexpr const char* kDblClass = "UserTestDblClk";

class UserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (s_display) return;
    s_display = &platform::display::InstallHeadlessDisplay(320, 240);
    WNDCLASS wc{};
    wc.lpfnWndProc = TestProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = kDblClass;
    RegisterClass(&wc);
  }

  void TearDown() override {
    for (HWND h; (h = GetTopWindow(nullptr));) DestroyWindow(h);
    ReleaseCapture();
    platform::user::PumpPendingMessages();
    // Forget pending input and clicks between tests.
    s_display->advanceClock(10000);
  }

  platform::display::HeadlessDisplay& display() { return *s_display; }

  // A window of the test class with its own handler (null: DefWindowProc only).
  HWND Create(DWORD style, RECT r, HWND parent = nullptr, Handler handler = nullptr, int id = 0,
              const char* cls = kClass, DWORD exStyle = 0) {
    PendingHandler() = std::move(handler);
    HWND h = CreateWindowEx(exStyle, cls, "test", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    PendingHandler() = nullptr;
    return h;
  }

  // Input through the display, as a person gives it.
  void Mouse(platform::display::InputEvent::Type type, int x, int y,
             platform::display::MouseButton button = platform::display::MouseButton::Left) {
    platform::display::InputEvent ev;
    ev.type = type;
    ev.x = x;
    ev.y = y;
    ev.button = button;
    display().inject(ev);
  }
  void Click(int x, int y) {
    Mouse(platform::display::InputEvent::Type::MouseDown, x, y);
    Mouse(platform::display::InputEvent::Type::MouseUp, x, y);
  }
  void Key(bool down, std::uint8_t vk, std::uint32_t modifiers = 0, std::string text = {}, bool repeat = false) {
    platform::display::InputEvent ev;
    ev.type = down ? platform::display::InputEvent::Type::KeyDown : platform::display::InputEvent::Type::KeyUp;
    ev.vk = vk;
    ev.scanCode = 0x1e;
    ev.modifiers = modifiers;
    ev.text = std::move(text);
    ev.repeat = repeat;
    display().inject(ev);
  }

  static inline platform::display::HeadlessDisplay* s_display = nullptr;
};

// Messages of interest only: the spy's record filtered to a set of messages.
inline std::vector<std::pair<HWND, UINT>> Only(const platform::user::MessageSpy& spy, const std::vector<HWND>& windows,
                                               const std::vector<UINT>& messages) {
  std::vector<std::pair<HWND, UINT>> out;
  for (auto& [h, m] : spy.sequence(windows))
    if (messages.empty() || std::find(messages.begin(), messages.end(), m) != messages.end()) out.emplace_back(h, m);
  return out;
}

using Seq = std::vector<std::string>;

// The spy's record as "name MESSAGE" lines for the named windows, optionally only the
// listed messages.
inline Seq Trace(const platform::user::MessageSpy& spy, const std::vector<std::pair<HWND, std::string>>& names,
                 const std::vector<UINT>& only = {}) {
  Seq out;
  for (const platform::user::SpyRecord& r : spy.records()) {
    auto it = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == r.hwnd; });
    if (it == names.end()) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), r.message) == only.end()) continue;
    out.push_back(it->second + " " + platform::user::MessageName(r.message));
  }
  return out;
}

}  // namespace usertest
