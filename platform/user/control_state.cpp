// The built-in classes' per-window state on the window record.
#include "platform/user/control_state.h"

#include "platform/user/window.h"

namespace platform::user {

namespace {

// The state found last: a run of messages to one control (a category's rows going one by
// one) finds it again without the record. Attaching or releasing any state forgets it, and
// a window's state is released before its record goes, so the entry never outlives either.
struct LastFound {
  HWND hwnd = nullptr;
  ControlState* state = nullptr;
};
LastFound g_lastFound;

}  // namespace

bool AttachControlState(HWND hwnd, StateRef<ControlState> state) {
  Window* w = W(hwnd);
  if (!w || !state || w->control) return false;
  w->control = std::move(state);
  g_lastFound = LastFound{};
  return true;
}

ControlState* AttachedControlState(HWND hwnd) {
  if (hwnd != nullptr && hwnd == g_lastFound.hwnd) return g_lastFound.state;
  Window* w = W(hwnd);
  ControlState* state = w ? w->control.get() : nullptr;
  if (state) g_lastFound = LastFound{hwnd, state};
  return state;
}

void ReleaseControlState(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w || !w->control) return;
  g_lastFound = LastFound{};
  StateRef<ControlState> state = std::move(w->control);
  state->m_alive = false;
}

}  // namespace platform::user
