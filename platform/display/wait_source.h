// Work besides input that the one UI thread waits for: a file descriptor (the accessibility
// bridge's bus connection) that a display watches while it waits for input, calling its
// handler when it is readable. As on the platform, where messages sent from elsewhere are
// handled inside the wait for input, the handler runs inside the display's wait and may call
// the window system. A display with no desktop (headless) has no use for any.
#pragma once

#include <poll.h>

#include <functional>
#include <vector>

namespace platform::display {

// Watches `fd` until RemoveWaitSource(fd).
void AddWaitSource(int fd, std::function<void()> ready);
void RemoveWaitSource(int fd);
bool HasWaitSources();

// The watched descriptors, for poll(); RunReadyWaitSources takes the same array back after
// poll() filled in its revents, and calls the handlers of those that are readable (true when
// one ran). Handlers never run inside one another: a wait inside a handler only watches input.
std::vector<pollfd> WaitSourceFds();
bool RunReadyWaitSources(const std::vector<pollfd>& polled);

// True, once, when a handler has run since the last call: the wait then ended early with no
// input, and the window system looks at its queue again (the handler may have posted work).
bool TakeWaitSourceWake();

}  // namespace platform::display
