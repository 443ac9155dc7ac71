// The message queue: posted messages first, then input, then paint requests; and the
// loop helpers built on it.
#include "platform/display/wait_source.h"
#include "platform/user/pending_messages.h"
#include "platform/user/record/record_hook.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

bool MatchesWindow(HWND hwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;  // thread messages only
  return hwnd == filter || IsChild(filter, hwnd);
}

bool InRange(UINT message, UINT min, UINT max) {
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

bool Take(std::deque<MSG>& queue, MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!MatchesWindow(it->hwnd, filter) || !InRange(it->message, min, max)) continue;
    *out = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

bool Retrieve(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  State& s = Ready();
  // 1. Posted messages.
  if (Take(s.posted, out, filter, min, max, remove)) return true;
  // 2. The quit request, whatever the filter, once posted messages are gone.
  if (s.quitPosted) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, Disp().now(), s.cursor};
    if (remove) s.quitPosted = false;
    return true;
  }
  // 3. Input, converted from display events one at a time.
  for (;;) {
    if (Take(s.input, out, filter, min, max, remove)) return true;
    if (s.events.empty() && !PollDisplay()) break;
    ConvertOneEvent();
    if (Take(s.posted, out, filter, min, max, remove)) return true;
  }
  // 4. Paint requests, parents before children.
  if (InRange(WM_PAINT, min, max)) {
    if (HWND p = FindPaintWindow(filter)) {
      *out = MSG{p, WM_PAINT, 0, 0, Disp().now(), s.cursor};
      if (Window* w = W(p)) w->beganPaint = false;
      return true;
    }
  }
  // 5. Timers that are due.
  if (InRange(WM_TIMER, min, max) && TakeTimer(out, filter, remove)) return true;
  return false;
}

// Waits for input, or until the next timer is due. False when the display will give no
// more input and no timer is due (a headless display with nothing left to do).
bool WaitForWork() {
  // A handler that ran while the queue was read (the poll for input) may have posted what
  // that read had already looked past: look again before sleeping until the next input.
  if (display::TakeWaitSourceWake()) return true;
  int delay = NextTimerDelay();
  if (delay == 0) return true;
  State& s = Ready();
  DWORD before = Disp().now();
  display::InputEvent ev;
  if (Disp().nextEvent(ev, delay)) {
    record::Note(ev);
    s.events.push_back(std::move(ev));
    return true;
  }
  // Work the display watches besides input (the accessibility bridge) ended the wait: it may
  // have posted messages.
  if (display::TakeWaitSourceWake()) return true;
  if (delay < 0) return false;
  // A real display's wait ended at the timer's time (or early: wait again); a virtual clock
  // moves only when the display's driver moves it, and a wait that moved nothing ends.
  return !Disp().virtualClock() || Disp().now() != before;
}

void NoteRetrieved(const MSG& m) {
  State& s = S();
  s.messageTime = m.time;
  s.messagePos = m.pt;
}

}  // namespace

int PumpPendingMessages() {
  int count = 0;
  MSG m;
  // A bound that no real program reaches: a handler that invalidates itself on every
  // paint would otherwise keep this from returning.
  while (count < 1000000 && PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
    if (m.message == WM_QUIT) break;
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) break;
    TranslateMessage(&m);
    DispatchMessage(&m);
    ++count;
  }
  PresentDamage();
  return count;
}

}  // namespace platform::user

using namespace platform::user;

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT flags) {
  MSG m{};
  if (!Retrieve(&m, hwnd, min, max, flags & PM_REMOVE)) return FALSE;
  NoteRetrieved(m);
  if (msg) *msg = m;
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max) {
  MSG m{};
  for (;;) {
    if (Retrieve(&m, hwnd, min, max, true)) break;
    PresentDamage();
    // Ours: a headless display with no more input ends the program instead of hanging.
    if (!WaitForWork()) PostQuitMessage(0);
  }
  NoteRetrieved(m);
  if (msg) *msg = m;
  return m.message != WM_QUIT;
}

BOOL WaitMessage() {
  MSG m;
  if (Retrieve(&m, nullptr, 0, 0, false)) return TRUE;
  PresentDamage();
  if (!WaitForWork()) PostQuitMessage(0);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // A timer with a procedure calls it instead of the window procedure; a stale or forged
    // procedure is never called.
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    if (IsLiveTimer(msg->hwnd, msg->wParam, proc)) proc(msg->hwnd, WM_TIMER, msg->wParam, Disp().now());
    return 0;
  }
  if (!msg->hwnd) return 0;
  Window* w = W(msg->hwnd);
  if (!w) return 0;
  LRESULT r = CallProc(*w, msg->message, msg->wParam, msg->lParam, true);
  if (msg->message == WM_PAINT) {
    // A handler that never called BeginPaint is not asked again and again.
    if (Window* after = W(msg->hwnd); after && !after->beganPaint) DropUpdate(*after);
  }
  return r;
}

LONG GetMessageTime() { return static_cast<LONG>(S().messageTime); }

DWORD GetMessagePos() {
  POINT p = S().messagePos;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

DWORD GetTickCount() { return Disp().now(); }
