// The headless display: a memory screen, an input queue filled by whoever drives the
// program (tests, tools), and a virtual clock, so runs are deterministic.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/display/display.h"

namespace platform::display {

class HeadlessDisplay final : public Display {
 public:
  HeadlessDisplay(int width, int height);

  SIZE size() const override;
  void present(const gdi::Surface& screen, std::span<const RECT> damage) override;
  // Never blocks: with nothing queued and a non-zero timeout (the program waits) it calls
  // the idle handler once (which may inject); if there is still nothing, returns false at
  // once. A poll with timeout 0 only looks at the queue.
  bool nextEvent(InputEvent& out, int timeoutMs) override;
  std::uint32_t now() const override { return m_clock; }
  bool virtualClock() const override { return true; }
  std::string clipboardText() override { return m_clipboard; }
  void setClipboardText(std::string_view text) override { m_clipboard = std::string(text); }
  void setTitle(std::string_view title) override { m_title = std::string(title); }
  std::uint32_t lockState() const override { return m_locks; }

  // Queues an event. Its time is the clock's current value unless `keepTime` is set.
  void inject(InputEvent event, bool keepTime = false);
  void advanceClock(std::uint32_t ms) { m_clock += ms; }
  void setLockState(std::uint32_t locks) { m_locks = locks; }
  // Called when the program waits for input and the queue is empty.
  void setIdleHandler(std::function<void()> handler) { m_idle = std::move(handler); }
  bool hasPendingInput() const { return !m_queue.empty(); }

  // What has been presented so far: the screen as a person would see it.
  const gdi::Surface& presented() const { return m_presented; }
  bool screenshot(const std::string& path) const;
  const std::string& title() const { return m_title; }
  // Number of present() calls and pixels presented, for tests of damage-only repaint.
  std::size_t presentCount() const { return m_presentCount; }
  std::size_t presentedPixels() const { return m_presentedPixels; }

 private:
  gdi::Surface m_presented;
  std::deque<InputEvent> m_queue;
  std::function<void()> m_idle;
  std::uint32_t m_clock = 1000;
  std::uint32_t m_locks = 0;
  std::string m_clipboard;
  std::string m_title;
  std::size_t m_presentCount = 0;
  std::size_t m_presentedPixels = 0;
};

// Creates a headless display of the given size, makes it the current one and returns it.
HeadlessDisplay& InstallHeadlessDisplay(int width = 640, int height = 480);

}  // namespace platform::display
