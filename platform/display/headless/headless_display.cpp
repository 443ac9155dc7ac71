#include "platform/display/headless/headless_display.h"

#include <algorithm>
#include <cstring>

namespace platform::display {

HeadlessDisplay::HeadlessDisplay(int width, int height) : m_presented(std::max(width, 0), std::max(height, 0)) {}

SIZE HeadlessDisplay::size() const { return SIZE{m_presented.width, m_presented.height}; }

void HeadlessDisplay::present(const gdi::Surface& screen, std::span<const RECT> damage) {
  ++m_presentCount;
  const int width = std::min(screen.width, m_presented.width);
  const int height = std::min(screen.height, m_presented.height);
  for (const RECT& r : damage) {
    const int left = std::max<int>(r.left, 0);
    const int top = std::max<int>(r.top, 0);
    const int right = std::min<int>(r.right, width);
    const int bottom = std::min<int>(r.bottom, height);
    if (left >= right || top >= bottom) continue;
    const auto count = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
      std::memcpy(m_presented.row(y) + left, screen.row(y) + left, count * sizeof(std::uint32_t));
    }
    m_presentedPixels += count * static_cast<std::size_t>(bottom - top);
  }
}

bool HeadlessDisplay::nextEvent(InputEvent& out, int timeoutMs) {
  // A poll (timeout 0) only looks at the queue; the driver is asked only when the program
  // really waits, so it always sees a settled, painted state.
  if (m_queue.empty() && m_idle && timeoutMs != 0) m_idle();
  if (m_queue.empty()) return false;
  out = std::move(m_queue.front());
  m_queue.pop_front();
  // As on the SDL display, the screen takes a Resize event's size when the event is taken.
  if (out.type == InputEvent::Type::Resize) m_presented.resize(std::max(out.width, 1), std::max(out.height, 1));
  return true;
}

void HeadlessDisplay::inject(InputEvent event, bool keepTime) {
  if (!keepTime) event.time = m_clock;
  m_queue.push_back(std::move(event));
}

HeadlessDisplay& InstallHeadlessDisplay(int width, int height) {
  auto display = std::make_unique<HeadlessDisplay>(width, height);
  HeadlessDisplay& ref = *display;
  SetCurrent(std::move(display));
  return ref;
}

}  // namespace platform::display
