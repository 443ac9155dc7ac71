// The window system on a display that watches other work besides input while it waits (the
// accessibility bridge's bus connection), as the desktop display does: what a handler posts
// is taken at once, wherever in the queue's read the handler ran.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "platform/api.h"
#include "platform/display/headless/headless_display.h"
#include "platform/display/wait_source.h"
#include "platform/user/pending_messages.h"

namespace {

using platform::display::InputEvent;

// A headless screen whose every wait first runs the ready watched descriptors, as the
// desktop display's does. A wait that may block counts itself and ends with a mouse move:
// the real one would sleep until the next input, however long that takes.
class WatchingDisplay final : public platform::display::Display {
 public:
  WatchingDisplay() : m_screen(200, 150) {}
  SIZE size() const override { return m_screen.size(); }
  void present(const platform::gdi::Surface& screen, std::span<const RECT> damage) override {
    m_screen.present(screen, damage);
  }
  bool nextEvent(InputEvent& out, int timeoutMs) override {
    std::vector<pollfd> fds = platform::display::WaitSourceFds();
    if (poll(fds.data(), fds.size(), 0) > 0 && platform::display::RunReadyWaitSources(fds)) return false;
    if (timeoutMs == 0) return false;
    ++blockingWaits;
    out = InputEvent{};
    out.type = InputEvent::Type::MouseMove;
    return true;
  }
  std::uint32_t now() const override { return m_screen.now(); }
  std::string clipboardText() override { return {}; }
  void setClipboardText(std::string_view) override {}
  void setTitle(std::string_view) override {}
  std::uint32_t lockState() const override { return 0; }

  int blockingWaits = 0;

 private:
  platform::display::HeadlessDisplay m_screen;
};

// A pipe watched by the display; its handler posts WM_APP to `target` for each byte read.
class WatchedPipe {
 public:
  explicit WatchedPipe(HWND target) {
    if (pipe(m_fds) != 0) return;
    platform::display::AddWaitSource(m_fds[0], [this, target] {
      char byte;
      if (read(m_fds[0], &byte, 1) == 1) PostMessage(target, WM_APP, 0, 0);
    });
  }
  WatchedPipe(const WatchedPipe&) = delete;
  WatchedPipe& operator=(const WatchedPipe&) = delete;
  ~WatchedPipe() {
    platform::display::RemoveWaitSource(m_fds[0]);
    close(m_fds[0]);
    close(m_fds[1]);
  }
  bool ring() { return write(m_fds[1], "x", 1) == 1; }

 private:
  int m_fds[2] = {-1, -1};
};

class WaitSources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto display = std::make_unique<WatchingDisplay>();
    s_display = display.get();
    platform::display::SetCurrent(std::move(display));
  }
  void SetUp() override {
    window = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    platform::user::PumpPendingMessages();
    s_display->blockingWaits = 0;
  }
  void TearDown() override { DestroyWindow(window); }
  static inline WatchingDisplay* s_display = nullptr;
  HWND window = nullptr;
};

// The handler runs while GetMessage looks for input, after it has looked at the posted
// messages: its message must still end this GetMessage, not wait for the next input.
TEST_F(WaitSources, WhatAHandlerPostsWhileTheQueueIsReadEndsGetMessage) {
  WatchedPipe watched(window);
  ASSERT_TRUE(watched.ring());
  MSG m{};
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(s_display->blockingWaits, 0);
}

}  // namespace
