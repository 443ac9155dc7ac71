/*
 * Keeps one process-wide list of descriptors and their handlers, with no lock, so it is for one
 * thread only. A wait polls what WaitSourceFds returns and hands the array to RunReadyWaitSources,
 * which finds each handler again by its descriptor. While a handler runs, `running` makes the list
 * look empty to a nested wait.
 */
#include "platform/display/wait_source.h"

#include <algorithm>
#include <utility>

namespace platform::display {
namespace {

struct Source {
  int fd;
  std::function<void()> ready;
};

struct Sources {
  std::vector<Source> list;
  bool running = false;  // a handler is running
  bool woke = false;     // a handler ran since TakeWaitSourceWake
};

Sources& All() {
  static Sources sources;
  return sources;
}

}  // namespace

void AddWaitSource(int fd, std::function<void()> ready) {
  // Adding a descriptor again replaces its handler, so each is listed at most once.
  RemoveWaitSource(fd);
  All().list.push_back(Source{fd, std::move(ready)});
}

void RemoveWaitSource(int fd) {
  std::erase_if(All().list, [fd](const Source& s) { return s.fd == fd; });
}

bool HasWaitSources() { return !All().list.empty() && !All().running; }

std::vector<pollfd> WaitSourceFds() {
  std::vector<pollfd> fds;
  if (All().running) return fds;
  for (const Source& s : All().list) fds.push_back(pollfd{s.fd, POLLIN, 0});
  return fds;
}

bool RunReadyWaitSources(const std::vector<pollfd>& polled) {
  Sources& all = All();
  if (all.running) return false;
  bool ran = false;
  for (const pollfd& p : polled) {
    // poll() reports POLLHUP and POLLERR unasked; the handler runs for them too, so that it can
    // notice a closed connection.
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
    auto it = std::find_if(all.list.begin(), all.list.end(), [&](const Source& s) { return s.fd == p.fd; });
    // An earlier handler in this loop may have removed this source.
    if (it == all.list.end()) continue;
    // A copy: the handler may remove its own source.
    std::function<void()> ready = it->ready;
    all.running = true;
    ready();
    all.running = false;
    all.woke = ran = true;
  }
  return ran;
}

bool TakeWaitSourceWake() { return std::exchange(All().woke, false); }

}  // namespace platform::display
