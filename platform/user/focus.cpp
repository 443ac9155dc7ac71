// Keyboard focus, activation of top-level windows, mouse capture and enabling.
#include "platform/user/window.h"

namespace platform::user {
namespace {

void SendActivateApp(bool active, HWND except) {
  Window* desk = W(S().desktop);
  if (!desk) return;
  std::vector<HWND> tops = desk->children;
  for (HWND h : tops)
    if (h != except && W(h)) SendMessage(h, WM_ACTIVATEAPP, active, static_cast<LPARAM>(GetCurrentThreadId()));
}

}  // namespace

// The focus is recorded as moving before WM_KILLFOCUS is sent, as on the platform:
// GetFocus inside WM_KILLFOCUS already returns the window gaining the focus, and a
// WM_KILLFOCUS handler that moves the focus elsewhere cancels the WM_SETFOCUS.
void FocusInternal(HWND hwnd) {
  State& s = S();
  HWND prev = s.focus;
  if (prev == hwnd) return;
  s.focus = hwnd;
  if (prev && W(prev)) {
    SendMessage(prev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (s.focus != hwnd) return;
  }
  if (hwnd && W(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(prev), 0);
  // A control whose focus is on one of its items (a list box's caret row) tells that itself.
  if (hwnd && s.focus == hwnd && W(hwnd)) NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void FocusLeaving(HWND hwnd) {
  Window* w = W(hwnd);
  HWND target = nullptr;
  if (w && IsChildStyle(w->style) && w->parent != S().desktop) {
    target = w->parent;
    Window* p = W(target);
    if (!p || p->destroying) target = nullptr;
  }
  FocusInternal(target);
}

void SetActiveInternal(HWND hwnd, bool byMouse) {
  State& s = Ready();
  HWND prev = s.active;
  if (prev == hwnd) return;
  if (hwnd && !W(hwnd)) return;
  s.active = hwnd;
  if (prev && W(prev)) {
    SendMessage(prev, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
    SendMessage(prev, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(prev) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    if (s.active != hwnd) return;  // a handler activated something else
  }
  if (hwnd && W(hwnd) && !AtTopOfZOrder(hwnd))
    SetWindowPosInternal(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (s.active != hwnd) return;
  if (!prev != !hwnd) SendActivateApp(hwnd != nullptr, nullptr);
  if (s.active != hwnd) return;
  if (hwnd && W(hwnd)) {
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(prev));
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hwnd) ? 1 : 0),
                reinterpret_cast<LPARAM>(prev));
    if (s.active == hwnd && W(hwnd)) NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, hwnd, OBJID_WINDOW, CHILDID_SELF);
  }
  // The focus follows the activation when the handlers left it outside the new window.
  if (s.active != hwnd) return;
  if (!hwnd) {
    FocusInternal(nullptr);
  } else if (W(hwnd) && !IsIconic(hwnd) && (!s.focus || RootOf(s.focus) != hwnd)) {
    FocusInternal(hwnd);
  }
}

void ActivateOtherWindow(HWND leaving) {
  State& s = S();
  HWND next = nullptr;
  auto eligible = [&](HWND h) {
    Window* c = W(h);
    return c && h != leaving && !c->destroying && OnScreen(*c) && !(c->style & WS_DISABLED) && c->cls->name != "#32768";
  };
  if (Window* lw = W(leaving); lw && lw->owner && eligible(lw->owner)) next = lw->owner;
  if (!next)
    if (Window* desk = W(s.desktop))
      for (HWND h : desk->children)
        if (eligible(h)) {
          next = h;
          break;
        }
  SetActiveInternal(next, false);
}

}  // namespace platform::user

using namespace platform::user;

HWND SetFocus(HWND hwnd) {
  State& s = Ready();
  HWND prev = s.focus;
  if (!hwnd) {
    FocusInternal(nullptr);
    return prev;
  }
  Window* w = ValidWindow(hwnd);
  if (!w || hwnd == s.desktop) return nullptr;
  // A disabled or minimised window, or one inside a disabled or minimised parent, cannot
  // take the focus.
  for (Window* a = w; a && a->parent; a = W(a->parent)) {
    if (a->style & (WS_DISABLED | WS_MINIMIZE)) return nullptr;
    if (!IsChildStyle(a->style)) break;
  }
  if (hwnd == s.focus) return prev;
  HWND root = RootOf(hwnd);
  if (root != s.active) {
    SetActiveInternal(root, false);
    if (!W(hwnd)) return nullptr;
  }
  prev = s.focus;
  FocusInternal(hwnd);
  return prev;
}

HWND GetFocus() {
  HWND f = S().focus;
  return W(f) ? f : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  State& s = Ready();
  HWND prev = s.active;
  if (hwnd) {
    Window* w = ValidWindow(hwnd);
    if (!w || hwnd == s.desktop) return nullptr;
    if (IsChildStyle(w->style)) return prev;  // a child is never the active window
    if (w->style & WS_DISABLED) return nullptr;
  }
  SetActiveInternal(hwnd, false);
  return prev;
}

HWND GetActiveWindow() {
  HWND a = S().active;
  return W(a) ? a : nullptr;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND hwnd) {
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  SetActiveWindow(RootOf(hwnd));
  return TRUE;
}

HWND SetCapture(HWND hwnd) {
  State& s = Ready();
  HWND prev = s.capture;
  if (hwnd && !ValidWindow(hwnd)) return nullptr;
  s.capture = hwnd;
  if (prev && prev != hwnd && W(prev)) SendMessage(prev, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return W(prev) ? prev : nullptr;
}

BOOL ReleaseCapture() {
  State& s = S();
  HWND prev = s.capture;
  s.capture = nullptr;
  if (prev && W(prev)) SendMessage(prev, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  HWND c = S().capture;
  return W(c) ? c : nullptr;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  State& s = Ready();
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = w->style & WS_DISABLED;
  if (enable && wasDisabled) {
    w->style &= ~WS_DISABLED;
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    SendMessage(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = W(hwnd))) return FALSE;
    w->style |= WS_DISABLED;
    // A disabled window cannot keep the focus; a child of it that has the focus keeps it,
    // so that a dialog disabled under a modal one still knows its focused control.
    if (s.focus && s.focus == hwnd) FocusInternal(nullptr);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    SendMessage(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}
