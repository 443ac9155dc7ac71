// What a built-in window class keeps for one of its windows (a button's check state, a list
// box's rows, an edit's text, a dialog's record) hangs on the window's record, so it goes
// with the window however the window goes. A window procedure holds its state for the length
// of a message. Any message it sends out (WM_CTLCOLOR*, WM_DRAWITEM, WM_COMMAND, a focus
// change, ...) may destroy the window, so after each one it asks alive() before it touches
// the window or its state again, and stops when the window is gone.
#pragma once

#include <memory>

#include "platform/api.h"

namespace platform::user {

// The classes that keep state on the record. A procedure finds only state of its own kind,
// whatever another procedure attached (a window subclassed to another class's procedure).
enum class ControlKind : unsigned char { Button, Static, ListBox, Edit, Dialog };

class ControlState {
 public:
  explicit ControlState(ControlKind kind) : m_kind(kind) {}
  virtual ~ControlState() = default;
  ControlState(const ControlState&) = delete;
  ControlState& operator=(const ControlState&) = delete;

  ControlKind kind() const { return m_kind; }
  // False once the window is destroyed and its record has let go of the state.
  bool alive() const { return m_alive; }

 private:
  friend void ReleaseControlState(HWND hwnd);
  ControlKind m_kind;
  bool m_alive = true;
};

// Hangs `state` on the window's record. A window holds one state for its life: false, and
// nothing attached, when hwnd is not a window or already has one.
bool AttachControlState(HWND hwnd, std::shared_ptr<ControlState> state);
// The window's state, whatever its kind; null when it has none.
std::shared_ptr<ControlState> AttachedControlState(HWND hwnd);
// Called as the record goes: the state is no longer alive and the record lets go of it.
void ReleaseControlState(HWND hwnd);

// The window's state if it is a T (T::kKind); null otherwise. Keeping the pointer keeps the
// state for as long as the caller needs it, destroyed window or not.
template <typename T>
std::shared_ptr<T> HeldState(HWND hwnd) {
  std::shared_ptr<ControlState> state = AttachedControlState(hwnd);
  if (!state || state->kind() != T::kKind) return nullptr;
  return std::static_pointer_cast<T>(std::move(state));
}

}  // namespace platform::user
