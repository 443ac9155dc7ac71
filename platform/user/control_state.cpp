// The built-in classes' per-window state on the window record.
#include "platform/user/control_state.h"

#include "platform/user/window.h"

namespace platform::user {

LastFoundState g_lastFoundState;

// On refusal the reference passed in is dropped on return, which deletes the state if nobody else
// holds it.
bool AttachControlState(HWND hwnd, StateRef<ControlState> state) {
  Window* w = W(hwnd);
  if (!w || !state || w->control) return false;
  w->control = std::move(state);
  g_lastFoundState = LastFoundState{};
  return true;
}

ControlState* LookUpControlState(HWND hwnd) {
  Window* w = W(hwnd);
  ControlState* state = w ? w->control.get() : nullptr;
  // Only hits are remembered; a miss leaves the previous entry alone.
  if (state) g_lastFoundState = LastFoundState{hwnd, state};
  return state;
}

void ReleaseControlState(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w || !w->control) return;
  g_lastFoundState = LastFoundState{};
  // Moved out first, so the record is already empty if this was the last hold and the state is
  // deleted on return.
  StateRef<ControlState> state = std::move(w->control);
  state->m_alive = false;
}

}  // namespace platform::user
