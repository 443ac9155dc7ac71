// The built-in classes' per-window state on the window record.
#include "platform/user/control_state.h"

#include "platform/user/window.h"

namespace platform::user {

bool AttachControlState(HWND hwnd, StateRef<ControlState> state) {
  Window* w = W(hwnd);
  if (!w || !state || w->control) return false;
  w->control = std::move(state);
  return true;
}

ControlState* AttachedControlState(HWND hwnd) {
  Window* w = W(hwnd);
  return w ? w->control.get() : nullptr;
}

void ReleaseControlState(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w || !w->control) return;
  StateRef<ControlState> state = std::move(w->control);
  state->m_alive = false;
}

}  // namespace platform::user
