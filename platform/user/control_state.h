// What a built-in window class keeps for one of its windows (a button's check state, a list
// box's rows, an edit's text, a dialog's record) hangs on the window's record, so it goes
// with the window however the window goes. A window procedure holds its state for the length
// of a message. Any message it sends out (WM_CTLCOLOR*, WM_DRAWITEM, WM_COMMAND, a focus
// change, ...) may destroy the window, so after each one it asks alive() before it touches
// the window or its state again, and stops when the window is gone.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/api.h"

namespace platform::user {

// The classes that keep state on the record. A procedure finds only state of its own kind,
// whatever another procedure attached (a window subclassed to another class's procedure).
enum class ControlKind : unsigned char { Button, Static, ListBox, Edit, Dialog };

template <typename T>
class StateRef;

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
  template <typename T>
  friend class StateRef;
  friend void ReleaseControlState(HWND hwnd);
  ControlKind m_kind;
  bool m_alive = true;
  // Holders of the state: the record and every procedure in the middle of a message. Plain,
  // not atomic: windows and their messages belong to one thread, and every control message
  // takes and drops a hold.
  int m_holds = 0;
};

// A hold on a control's state; the state goes with the last hold.
template <typename T>
class StateRef {
 public:
  StateRef() = default;
  StateRef(std::nullptr_t) {}
  explicit StateRef(T* state) : m_state(state) { Take(); }
  StateRef(const StateRef& other) : m_state(other.m_state) { Take(); }
  StateRef(StateRef&& other) noexcept : m_state(std::exchange(other.m_state, nullptr)) {}
  template <typename U>
  requires std::is_base_of_v<T, U> StateRef(StateRef<U> other) : m_state(other.release()) {}
  ~StateRef() { Drop(); }
  StateRef& operator=(StateRef other) noexcept {
    std::swap(m_state, other.m_state);
    return *this;
  }

  T* get() const { return m_state; }
  T& operator*() const { return *m_state; }
  T* operator->() const { return m_state; }
  explicit operator bool() const { return m_state != nullptr; }
  // Hands the hold to the caller.
  T* release() { return std::exchange(m_state, nullptr); }

 private:
  void Take() {
    if (m_state) ++m_state->m_holds;
  }
  void Drop() {
    if (m_state && --m_state->m_holds == 0) delete m_state;
  }
  T* m_state = nullptr;
};

template <typename T, typename... Args>
StateRef<T> MakeState(Args&&... args) {
  return StateRef<T>(new T(std::forward<Args>(args)...));
}

// Hangs `state` on the window's record. A window holds one state for its life: false, and
// nothing attached, when hwnd is not a window or already has one.
bool AttachControlState(HWND hwnd, StateRef<ControlState> state);
// The state found last: a run of messages to one control (a category's rows going one by
// one) finds it again without the record. Attaching or releasing any state forgets it, and
// a window's state is released before its record goes, so the entry never outlives either.
struct LastFoundState {
  HWND hwnd = nullptr;
  ControlState* state = nullptr;
};
extern LastFoundState g_lastFoundState;
ControlState* LookUpControlState(HWND hwnd);

// The window's state, whatever its kind; null when it has none.
inline ControlState* AttachedControlState(HWND hwnd) {
  if (hwnd != nullptr && hwnd == g_lastFoundState.hwnd) return g_lastFoundState.state;
  return LookUpControlState(hwnd);
}
// Called as the record goes: the state is no longer alive and the record lets go of it.
void ReleaseControlState(HWND hwnd);

// The window's state if it is a T (T::kKind); null otherwise. Keeping the hold keeps the
// state for as long as the caller needs it, destroyed window or not.
template <typename T>
StateRef<T> HeldState(HWND hwnd) {
  ControlState* state = AttachedControlState(hwnd);
  if (state == nullptr || state->kind() != T::kKind) return nullptr;
  return StateRef<T>(static_cast<T*>(state));
}

}  // namespace platform::user
