// Timers: SetTimer and KillTimer, and the WM_TIMER messages the queue makes of them when
// nothing else waits (after paint requests), on the display's clock (the virtual clock on
// the headless display). A due timer gives one WM_TIMER however late it is taken.
#include <algorithm>
#include <vector>

#include "platform/user/window.h"

namespace platform::user {
namespace {

struct Timer {
  HWND hwnd;  // null for a thread timer
  UINT_PTR id;
  UINT interval;
  DWORD due;  // on the display's clock
  TIMERPROC proc;
};

std::vector<Timer>& Timers() {
  static std::vector<Timer> timers;
  return timers;
}

// Whether `due` has come at `now`, on a clock that wraps.
bool IsDue(DWORD due, DWORD now) { return static_cast<std::int32_t>(now - due) >= 0; }

// Timers of destroyed windows go with them.
void DropDead() {
  auto& timers = Timers();
  timers.erase(std::remove_if(timers.begin(), timers.end(), [](const Timer& t) { return t.hwnd && !W(t.hwnd); }),
               timers.end());
}

bool Matches(const Timer& t, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return t.hwnd == nullptr;
  return t.hwnd == filter || IsChild(filter, t.hwnd);
}

}  // namespace

bool TakeTimer(MSG* out, HWND filter, bool remove) {
  DropDead();
  auto& timers = Timers();
  DWORD now = Disp().now();
  for (std::size_t i = 0; i < timers.size(); ++i) {
    Timer& t = timers[i];
    if (!Matches(t, filter) || !IsDue(t.due, now)) continue;
    *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, S().cursor};
    if (remove) {
      t.due = now + t.interval;
      // The next search starts after this timer, so that one fast timer starves no other.
      std::rotate(timers.begin(), timers.begin() + static_cast<std::ptrdiff_t>(i) + 1, timers.end());
    }
    return true;
  }
  return false;
}

int NextTimerDelay() {
  DropDead();
  if (Timers().empty()) return -1;
  DWORD now = Disp().now();
  std::int64_t soonest = INT32_MAX;
  for (const Timer& t : Timers()) soonest = std::min<std::int64_t>(soonest, static_cast<std::int32_t>(t.due - now));
  return static_cast<int>(std::max<std::int64_t>(soonest, 0));
}

bool IsLiveTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  for (const Timer& t : Timers())
    if (t.hwnd == hwnd && t.id == id && t.proc == proc) return true;
  return false;
}

}  // namespace platform::user

using namespace platform::user;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd && !W(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  uElapse = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  DropDead();
  auto& timers = Timers();
  DWORD due = Disp().now() + uElapse;
  if (!hWnd) {
    // A thread timer: nIDEvent names an existing one to replace, else a new id is chosen.
    for (Timer& t : timers)
      if (!t.hwnd && t.id == nIDEvent) {
        t = Timer{nullptr, nIDEvent, uElapse, due, lpTimerFunc};
        return nIDEvent;
      }
    UINT_PTR id = 1;
    while (std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return !t.hwnd && t.id == id; })) ++id;
    timers.push_back(Timer{nullptr, id, uElapse, due, lpTimerFunc});
    return id;
  }
  for (Timer& t : timers)
    if (t.hwnd == hWnd && t.id == nIDEvent) {
      t = Timer{hWnd, nIDEvent, uElapse, due, lpTimerFunc};
      return nIDEvent ? nIDEvent : 1;
    }
  timers.push_back(Timer{hWnd, nIDEvent, uElapse, due, lpTimerFunc});
  return nIDEvent ? nIDEvent : 1;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  if (hWnd && !W(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto& timers = Timers();
  auto it =
      std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
