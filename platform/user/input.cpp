// Display events become input messages, one event at a time, so that the focus, the
// capture and the active window are current when each event is routed.
#include <cstdlib>

#include "platform/base/int_math.h"
#include "platform/base/unicode.h"
#include "platform/base/virtual_keys.h"
#include "platform/user/record/record_hook.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

// Bit 0x80 of a key's state means it is held. The flags come from the key table and not from the
// event, so Mouse records a button's new state first: a press then carries its own MK_ bit and a
// release no longer does.
UINT MouseKeyFlags() {
  const auto& k = S().keys;
  UINT mk = 0;
  if (k[VK_LBUTTON] & 0x80) mk |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) mk |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) mk |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) mk |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) mk |= MK_CONTROL;
  return mk;
}

// Touches only the held bit. Bit 1, the on/off state of a lock key, survives: 0x81 released
// becomes 0x01.
void SetKey(int vk, bool down) {
  auto& k = S().keys[static_cast<std::size_t>(vk & 0xff)];
  k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

// Modifier keys follow the modifier bits every event carries; lock keys follow the host.
void SyncModifiers(const display::InputEvent& ev) {
  State& s = S();
  bool keyEvent = ev.type == display::InputEvent::Type::KeyDown || ev.type == display::InputEvent::Type::KeyUp;
  auto sync = [&](int generic, int left, int right, std::uint32_t bit) {
    // The event's own key is left to Key, which sets it afterwards from the event type, so the
    // modifier bits can't override it.
    if (keyEvent && (ev.vk == generic || ev.vk == left || ev.vk == right)) return;
    bool down = ev.modifiers & bit;
    SetKey(generic, down);
    // The modifier bits don't tell left from right, so a held modifier sets only the generic key,
    // while a released one clears both sides.
    if (!down) {
      SetKey(left, false);
      SetKey(right, false);
    }
  };
  sync(VK_SHIFT, VK_LSHIFT, VK_RSHIFT, display::kModShift);
  sync(VK_CONTROL, VK_LCONTROL, VK_RCONTROL, display::kModCtrl);
  sync(VK_MENU, VK_LMENU, VK_RMENU, display::kModAlt);
  std::uint32_t locks = Disp().lockState();
  // Lock bits are copied only when the host's state differs from the one last seen. Between such
  // changes, a toggle made by Key on a lock key press stands.
  if (!s.locksSeen || locks != s.seenLocks) {
    s.locksSeen = true;
    s.seenLocks = locks;
    auto toggle = [&](int vk, bool on) {
      auto& k = s.keys[static_cast<std::size_t>(vk)];
      k = static_cast<BYTE>(on ? (k | 1) : (k & ~1));
    };
    toggle(VK_NUMLOCK, locks & display::kModNumLock);
    toggle(VK_CAPITAL, locks & display::kModCapsLock);
    toggle(VK_SCROLL, locks & display::kModScrollLock);
  }
}

bool RootDisabled(HWND hwnd) {
  Window* r = W(RootOf(hwnd));
  return r && (r->style & WS_DISABLED);
}

// Callers derive the other button messages from this one: +1 is the release and +2 the double
// click, as WM_LBUTTONDOWN 0x0201, WM_LBUTTONUP 0x0202 and WM_LBUTTONDBLCLK 0x0203. The non-client
// messages are numbered the same way.
UINT ButtonDownMessage(display::MouseButton b, bool client) {
  switch (b) {
    case display::MouseButton::Right:
      return client ? WM_RBUTTONDOWN : WM_NCRBUTTONDOWN;
    case display::MouseButton::Middle:
      return client ? WM_MBUTTONDOWN : WM_NCMBUTTONDOWN;
    default:
      return client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
  }
}

int ButtonKey(display::MouseButton b) {
  switch (b) {
    case display::MouseButton::Right:
      return VK_RBUTTON;
    case display::MouseButton::Middle:
      return VK_MBUTTON;
    default:
      return VK_LBUTTON;
  }
}

void Mouse(const display::InputEvent& ev) {
  using T = display::InputEvent::Type;
  State& s = S();
  // Kept within the coordinate limit, so that every sum formed with the point is defined.
  POINT pt{clampCoordinate(ev.x), clampCoordinate(ev.y)};
  s.cursor = pt;
  if (ev.type == T::MouseDown) SetKey(ButtonKey(ev.button), true);
  if (ev.type == T::MouseUp) SetKey(ButtonKey(ev.button), false);
  UINT mk = MouseKeyFlags();

  if (ev.type == T::MouseWheel) {
    // The wheel goes to the focus window, or else the active one, whatever lies under the pointer,
    // and it ignores the capture.
    HWND target = W(s.focus) ? s.focus : W(s.active) ? s.active : nullptr;
    if (!target || RootDisabled(target)) return;
    // The delta keeps its sign as 16 bits in the high word: -120 is stored as 0xFF88. The point
    // stays in screen coordinates, unlike that of the client messages below.
    s.input.push_back(MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(mk, static_cast<WORD>(static_cast<short>(ev.wheelDelta))),
                          MAKELPARAM(pt.x, pt.y), ev.time, pt});
    return;
  }

  // 1. The target: the capture window, else the deepest window under the point.
  HWND target = W(s.capture) ? s.capture : nullptr;
  // A capturing window is not hit-tested: the hit stays HTCLIENT, so it gets client messages even
  // for points outside it, where the client coordinates can be negative.
  LRESULT hit = HTCLIENT;
  if (!target) {
    target = HitTestPoint(pt, &hit);
    if (!target || target == s.desktop) return;
    // 2. A disabled top-level window (the owner of a modal dialog) gets no input.
    if (RootDisabled(target)) {
      if (ev.type == T::MouseDown) MessageBeep(0);
      return;
    }
    if (hit == HTERROR) return;
  }
  bool client = hit == HTCLIENT;
  UINT message = 0;
  switch (ev.type) {
    case T::MouseMove:
      if (!s.capture)
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, WM_MOUSEMOVE));
      message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
      break;
    case T::MouseDown: {
      UINT down = ButtonDownMessage(ev.button, client);
      // 3. A click in an inactive window activates it first, unless the window says not to.
      if (!s.capture) {
        HWND root = RootOf(target);
        if (root != s.active && root != s.desktop) {
          // The answer decides two things separately: whether the root is activated and whether
          // the press is dropped. A dropped press returns before the click is remembered, so it
          // can't become the first half of a double click. The handlers may destroy windows, hence
          // the new lookups of root and target.
          LRESULT ma = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MAKELPARAM(hit, down));
          if (ma != MA_NOACTIVATE && ma != MA_NOACTIVATEANDEAT && W(root)) SetActiveInternal(root, true);
          if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT || !W(target)) return;
        }
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, down));
        if (!W(target)) return;
      }
      // 4. A second press of the same button on the same window, soon enough and near
      // enough, is a double click; the press after a double click starts again.
      Window* tw = W(target);
      // Outside the client area every window gets double clicks; inside it the class must ask for
      // them with CS_DBLCLKS.
      bool canDouble = !client || (tw && (tw->cls->style & CS_DBLCLKS));
      // The metrics give the whole width and height of an area centred on the first press, so half
      // of each is allowed either way: a width of 4 permits 2 pixels left or right.
      int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
      const State::Click& last = s.lastClick;
      bool isDouble = canDouble && last.hwnd == target && last.message == down &&
                      ev.time - last.time <= s.doubleClickTime && std::abs(pt.x - last.pt.x) <= cx &&
                      std::abs(pt.y - last.pt.y) <= cy;
      if (isDouble) {
        message = down + 2;
        // Clearing the record makes three quick presses arrive as down, double click, down.
        s.lastClick = State::Click{};
      } else {
        message = down;
        s.lastClick = State::Click{target, down, ev.time, pt};
      }
      break;
    }
    case T::MouseUp:
      message = ButtonDownMessage(ev.button, client) + 1;
      break;
    default:
      return;
  }
  // The messages sent above may have destroyed the target, so it is looked up again before its
  // origin is read.
  Window* tw = W(target);
  if (!tw) return;
  MSG m{target, message, 0, 0, ev.time, pt};
  if (client) {
    POINT o = ClientOriginOnScreen(*tw);
    m.wParam = mk;
    m.lParam = MAKELPARAM(pt.x - o.x, pt.y - o.y);
  } else {
    m.wParam = static_cast<WPARAM>(hit);
    m.lParam = MAKELPARAM(pt.x, pt.y);
  }
  s.input.push_back(m);
}

void Key(const display::InputEvent& ev) {
  State& s = S();
  bool down = ev.type == display::InputEvent::Type::KeyDown;
  int vk = GenericKey(ev.vk);
  if (down) {
    bool toggles = vk == VK_NUMLOCK || vk == VK_CAPITAL || vk == VK_SCROLL;
    // Must run before SetKey, while the table still holds the previous state: only a change from
    // up to down flips the lock, so auto-repeat doesn't.
    if (toggles && !(s.keys[static_cast<std::size_t>(vk)] & 0x80)) s.keys[static_cast<std::size_t>(vk)] ^= 1;
  }
  SetKey(vk, down);
  if (vk != ev.vk) SetKey(ev.vk, down);
  bool alt = (ev.modifiers & display::kModAlt) || vk == VK_MENU;
  bool ctrl = ev.modifiers & display::kModCtrl;
  // Alt with Ctrl is AltGr: ordinary keys.
  bool sys = (alt && !ctrl) || vk == VK_F10;
  HWND target = W(s.focus) ? s.focus : nullptr;
  if (!target) {
    // With nothing focused, keys go to the active window as system keys.
    target = W(s.active) ? s.active : nullptr;
    sys = true;
  }
  if (!target || RootDisabled(target)) return;
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // The low word is the repeat count, one here, and bits 16 to 23 hold the scan code.
  LPARAM lp = 1 | (static_cast<LPARAM>(ev.scanCode & 0xff) << 16);
  if (ev.extended) lp |= LPARAM{1} << 24;
  if (alt && vk != VK_MENU) lp |= LPARAM{1} << 29;
  // For the Alt key itself bit 29 is set on the press only; alt is true on its release too, so the
  // direction has to be tested.
  if (alt && vk == VK_MENU && down) lp |= LPARAM{1} << 29;
  // Bit 30 says the key was already down, which holds for a repeat and for any release; bit 31
  // marks the release.
  if (!down || ev.repeat) lp |= LPARAM{1} << 30;
  if (!down) lp |= LPARAM{1} << 31;
  MSG m{target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<DWORD>(lp)), ev.time, s.cursor};
  if (down && (!ev.text.empty() || ev.typesNothing)) RememberKeyText(m, ev.text);
  s.input.push_back(m);
}

void Text(const display::InputEvent& ev) {
  State& s = S();
  HWND target = W(s.focus) ? s.focus : nullptr;
  if (!target || RootDisabled(target)) return;
  // Each code point is posted as its own WM_CHAR with no key messages around it. Without a focus
  // window the text is dropped; unlike Key, there is no fallback to the active window.
  for (char32_t cp : unicode::DecodeWellFormedOnly(ev.text)) PostMessage(target, WM_CHAR, cp, 1);
}

}  // namespace

HWND HitTestPoint(POINT pt, LRESULT* hitOut) {
  State& s = Ready();
  Window* desk = W(s.desktop);
  LRESULT hit = HTNOWHERE;
  struct Finder {
    static HWND In(HWND hwnd, POINT pt, LRESULT& hit) {
      Window* w = W(hwnd);
      if (!w) return nullptr;
      RECT c = ClientOnScreen(*w);
      if (pt.x >= c.left && pt.x < c.right && pt.y >= c.top && pt.y < c.bottom) {
        // Children are searched only when the point is in the client area, so one reaching beyond
        // it can't be hit there. The list is copied because WM_NCHITTEST handlers may change it.
        std::vector<HWND> kids = w->children;
        for (HWND k : kids) {
          Window* cw = W(k);
          // Hidden and disabled children let the point through to their parent.
          if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
          RECT r = WindowOnScreen(*cw);
          if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
          if (HWND found = In(k, pt, hit)) return found;
        }
      }
      if (!W(hwnd)) return nullptr;
      LRESULT h = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
      // Null sends the search on to the next sibling, then to the parent itself, and at the top
      // level to the next window below.
      if (h == HTTRANSPARENT) return nullptr;
      hit = h;
      return hwnd;
    }
  };
  HWND found = nullptr;
  if (desk) {
    std::vector<HWND> tops = desk->children;
    for (HWND h : tops) {
      Window* w = W(h);
      // Disabled top-level windows are not skipped, so Mouse finds them and can beep instead of
      // letting the click through to a window behind.
      if (!w || !OnScreen(*w)) continue;
      RECT r = WindowOnScreen(*w);
      if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
      if ((found = Finder::In(h, pt, hit))) break;
    }
  }
  if (!found) {
    found = s.desktop;
    hit = HTCLIENT;
  }
  if (hitOut) *hitOut = hit;
  return found;
}

bool PollDisplay() {
  State& s = Ready();
  display::InputEvent ev;
  if (!Disp().nextEvent(ev, 0)) return false;
  // Recorded before the move below empties the event.
  record::Note(ev);
  s.events.push_back(std::move(ev));
  return true;
}

bool ConvertOneEvent() {
  State& s = S();
  if (s.events.empty()) return false;
  display::InputEvent ev = std::move(s.events.front());
  // Removed before conversion, because handlers run by it may pump messages and come back here;
  // the same event must not be converted twice.
  s.events.pop_front();
  ConvertEvent(ev);
  return true;
}

void ConvertEvent(const display::InputEvent& ev) {
  using T = display::InputEvent::Type;
  State& s = Ready();
  // Comes before routing, since the handlers below build their messages from the key table.
  SyncModifiers(ev);
  switch (ev.type) {
    case T::MouseMove:
    case T::MouseDown:
    case T::MouseUp:
    case T::MouseWheel:
      Mouse(ev);
      break;
    case T::KeyDown:
    case T::KeyUp:
      Key(ev);
      break;
    case T::Text:
      Text(ev);
      break;
    case T::Close:
      if (HWND target = HostCloseTarget(ev)) SendMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case T::Resize:
      // The new size must be in place first, as the captions are checked against the screen
      // rectangle.
      SyncScreenSize();
      KeepCaptionsOnScreen();
      break;
    case T::WindowMoved:
      HostMoved(ev);
      break;
    case T::WindowSized:
      HostSized(ev);
      break;
    case T::FocusLost:
      s.hostFocused = false;
      // With nothing active, the remembered window is kept, so a second FocusLost in a row doesn't
      // erase it.
      if (W(s.active)) {
        s.hostInactive = s.active;
        SetActiveInternal(nullptr, false);
      }
      break;
    case T::FocusGained: {
      s.hostFocused = true;
      // An event naming a window goes through HostFocusTarget, which turns a disabled owner into
      // the dialog over it; otherwise the window active at FocusLost returns, if still shown and
      // enabled.
      HWND target = ev.window != 0 ? HostFocusTarget(ev) : s.hostInactive;
      if (Window* w = W(target); w && OnScreen(*w) && !(w->style & WS_DISABLED)) SetActiveInternal(target, false);
      s.hostInactive = nullptr;
      break;
    }
  }
}

}  // namespace platform::user
