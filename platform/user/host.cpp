// The window system's side of a display that shows each top-level window in a host window
// of its own: what it is told of the windows, how a press on them is handled, and what the
// host's window manager did to them.
#include <algorithm>

#include "platform/base/rect_api.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

constexpr int kMinCaptionShown = 32;  // pixels of a caption's width kept on the screen

bool IsPopupMenuLike(const Window& w) { return (w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION; }

display::TopLevel Describe(const Window& w) {
  display::TopLevel t;
  t.id = reinterpret_cast<std::uintptr_t>(w.hwnd);
  t.owner = reinterpret_cast<std::uintptr_t>(w.owner);
  t.rect = WindowOnScreen(w);
  t.title = w.text;
  t.iconBig = w.iconBig ? w.iconBig : w.cls->icon;
  t.iconSmall = w.iconSmall ? w.iconSmall : w.cls->iconSmall;
  t.popup = IsPopupMenuLike(w);
  t.enabled = !(w.style & WS_DISABLED);
  t.sizable = (w.style & WS_THICKFRAME) != 0;
  return t;
}

display::HostHit HostHitOf(LRESULT hit) {
  using H = display::HostHit;
  switch (hit) {
    case HTCAPTION:
      return H::Move;
    case HTLEFT:
      return H::ResizeLeft;
    case HTRIGHT:
      return H::ResizeRight;
    case HTTOP:
      return H::ResizeTop;
    case HTTOPLEFT:
      return H::ResizeTopLeft;
    case HTTOPRIGHT:
      return H::ResizeTopRight;
    case HTBOTTOM:
      return H::ResizeBottom;
    case HTBOTTOMLEFT:
      return H::ResizeBottomLeft;
    case HTBOTTOMRIGHT:
      return H::ResizeBottomRight;
    default:
      return H::Normal;
  }
}

// The enabled window that stands for a disabled one: its topmost enabled visible owned
// window (the modal dialog over it), looked for down the chain of owners.
HWND EnabledStandIn(HWND hwnd) {
  Window* desk = W(S().desktop);
  for (int depth = 0; desk && hwnd && depth < 16; ++depth) {
    Window* w = W(hwnd);
    if (!w || !(w->style & WS_DISABLED)) return hwnd;
    HWND next = nullptr;
    for (HWND h : desk->children) {
      const Window* c = W(h);
      if (c && c->owner == hwnd && OnScreen(*c) && !c->destroying && !IsPopupMenuLike(*c)) {
        next = h;
        break;
      }
    }
    hwnd = next;
  }
  return nullptr;
}

Window* ShownTopLevel(std::uintptr_t id) {
  Window* w = W(reinterpret_cast<HWND>(id));
  return w && w->parent == S().desktop && OnScreen(*w) && !w->destroying ? w : nullptr;
}

}  // namespace

void ShowTopLevels() {
  State& s = S();
  Window* desk = W(s.desktop);
  if (!desk || !Disp().showsWindows()) return;
  s.topLevels.clear();
  for (auto it = desk->children.rbegin(); it != desk->children.rend(); ++it) {
    const Window* w = W(*it);
    if (w && OnScreen(*w) && !w->destroying) s.topLevels.push_back(Describe(*w));
  }
  Disp().showWindows(s.topLevels, W(s.active) ? reinterpret_cast<std::uintptr_t>(s.active) : 0);
}

display::HostHit HostHitTest(std::uintptr_t id, POINT screen) {
  State& s = S();
  Window* w = ShownTopLevel(id);
  // A press while something holds the mouse (a menu, a drag) is the window system's own.
  if (!w || (w->style & WS_DISABLED) || W(s.capture)) return display::HostHit::Normal;
  LRESULT hit = HTNOWHERE;
  if (HitTestPoint(screen, &hit) != w->hwnd) return display::HostHit::Normal;
  display::HostHit host = HostHitOf(hit);
  if (host != display::HostHit::Move && !(w->style & WS_THICKFRAME)) return display::HostHit::Normal;
  return host;
}

RECT KeepCaptionOnScreen(const Window& w, RECT r) {
  RECT caption = CaptionRect(w);
  if (caption.right <= caption.left) return r;
  const RECT screen = ScreenRect();
  OffsetRect(&caption, r.left, r.top);
  const LONG shown = std::min<LONG>(kMinCaptionShown, caption.right - caption.left);
  LONG dx = 0, dy = 0;
  if (caption.right < screen.left + shown) dx = screen.left + shown - caption.right;
  if (caption.left > screen.right - shown) dx = screen.right - shown - caption.left;
  if (caption.bottom > screen.bottom) dy = screen.bottom - caption.bottom;
  if (caption.top + dy < screen.top) dy = screen.top - caption.top;
  OffsetRect(&r, dx, dy);
  return r;
}

void KeepCaptionsOnScreen() {
  Window* desk = W(S().desktop);
  if (!desk) return;
  std::vector<HWND> tops = desk->children;
  for (HWND h : tops) {
    Window* w = W(h);
    if (!w || !OnScreen(*w) || w->destroying) continue;
    RECT kept = KeepCaptionOnScreen(*w, w->rect);
    if (kept.left != w->rect.left || kept.top != w->rect.top)
      SetWindowPos(h, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void HostMoved(const display::InputEvent& ev) {
  Window* w = ShownTopLevel(ev.window);
  if (!w) return;
  RECT r = w->rect;
  OffsetRect(&r, ev.x - r.left, ev.y - r.top);
  r = KeepCaptionOnScreen(*w, r);
  if (r.left != w->rect.left || r.top != w->rect.top)
    SetWindowPos(w->hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostSized(const display::InputEvent& ev) {
  Window* w = ShownTopLevel(ev.window);
  if (!w) return;
  if (ev.width != w->rect.right - w->rect.left || ev.height != w->rect.bottom - w->rect.top)
    SetWindowPos(w->hwnd, nullptr, 0, 0, ev.width, ev.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND HostCloseTarget(const display::InputEvent& ev) {
  State& s = S();
  if (ev.window == 0) return W(s.active) ? s.active : MainWindow();
  // A disabled window (the owner of a modal dialog) refuses the host's close.
  Window* w = ShownTopLevel(ev.window);
  return w && !(w->style & WS_DISABLED) ? w->hwnd : nullptr;
}

HWND HostFocusTarget(const display::InputEvent& ev) {
  Window* w = ShownTopLevel(ev.window);
  if (!w || IsPopupMenuLike(*w)) return nullptr;
  return EnabledStandIn(w->hwnd);
}

}  // namespace platform::user
