// A message spy for tests: a hook that sees every message a window procedure receives
// through SendMessage or DispatchMessage, so tests compare message sequences as tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace platform::user {

struct SpyRecord {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool posted;  // retrieved from the queue and dispatched (posted, input or paint), else sent
  int depth;    // window procedure calls already running when this one started
};

using SpyHook = std::function<void(const SpyRecord&)>;

// Installs a hook that is called before each window procedure call; returns its id.
int AddSpyHook(SpyHook hook);
void RemoveSpyHook(int id);

// Records every message while it lives.
class MessageSpy {
 public:
  MessageSpy();
  ~MessageSpy();
  MessageSpy(const MessageSpy&) = delete;
  MessageSpy& operator=(const MessageSpy&) = delete;

  const std::vector<SpyRecord>& records() const { return m_records; }
  // The messages of one window, in order.
  std::vector<UINT> messagesOf(HWND hwnd) const;
  // The messages of the given windows, in order, as (window, message) pairs.
  std::vector<std::pair<HWND, UINT>> sequence(const std::vector<HWND>& windows) const;
  void clear() { m_records.clear(); }

 private:
  int m_id;
  std::vector<SpyRecord> m_records;
};

// The name of a window message ("WM_PAINT"), or its number in hex when it has none here.
std::string MessageName(UINT message);

}  // namespace platform::user
