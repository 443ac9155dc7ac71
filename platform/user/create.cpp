// Creating and destroying windows, in the platform's message order.
#include <algorithm>
#include <utility>

#include "platform/base/int_math.h"
#include "platform/user/caret.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

// WM_PARENTNOTIFY goes up the parent chain for as long as the notifying window is a child
// without WS_EX_NOPARENTNOTIFY.
void NotifyParents(HWND hwnd, UINT event) {
  // The loop climbs through w, while child and id stay those of the window that started the
  // notification, so each ancestor reached is told about the same window.
  HWND child = hwnd;
  Window* w = W(hwnd);
  if (!w) return;
  UINT_PTR id = w->id;
  while (w && IsChildStyle(w->style) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    HWND parent = w->parent;
    if (!W(parent)) break;
    SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, id), reinterpret_cast<LPARAM>(child));
    // The parent is looked up again after the send, because its handler may have destroyed it. The
    // loop test then checks whether the parent is itself a child that passes the notification on.
    w = W(parent);
  }
}

// Replaces CW_USEDEFAULT in place. The x value decides for both x and y, and cx for both cx and
// cy, so a y or cy passed beside a default is overwritten.
void DefaultPlacement(State& s, DWORD style, int& x, int& y, int& cx, int& cy) {
  bool overlapped = !(style & (WS_CHILD | WS_POPUP));
  if (overlapped) {
    // Cascade from the top-left corner of the screen.
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    if (x == CW_USEDEFAULT) {
      // The offset wraps after eight windows: counts 0 to 7 give 0 to 7 steps, and count 8 starts
      // again at the corner. A window with an explicit x does not advance the count.
      int n = s.cascade++ % 8;
      x = y = n * step;
    }
    if (cx == CW_USEDEFAULT) {
      cx = s.screen.width * 3 / 4;
      cy = s.screen.height * 3 / 4;
    }
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
  }
}

// Marks the whole child tree before the destroy messages go out, so that a handler calling
// DestroyWindow on one of these windows gets TRUE at once instead of starting a second teardown.
// Owned windows are not in children and go through their own DestroyWindow.
void MarkDestroying(Window& w) {
  w.destroying = true;
  for (HWND c : w.children)
    if (Window* cw = W(c)) MarkDestroying(*cw);
}

// WM_DESTROY to the window, then to each child, parents before children.
void SendDestroy(HWND hwnd) {
  caret::Forget(hwnd);
  if (W(hwnd)->announced) NotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_WINDOW, CHILDID_SELF);
  if (!W(hwnd)) return;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  Window* w = W(hwnd);
  if (!w) return;
  // Works from a copy, since a WM_DESTROY handler may change the child list; the W(c) test then
  // skips children that are already gone.
  std::vector<HWND> children = w->children;
  for (HWND c : children)
    if (W(c)) SendDestroy(c);
}

// WM_NCDESTROY to the children first and the window last; then the handles die.
void FinalDestroy(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) FinalDestroy(c);
  if (!W(hwnd)) return;
  // The handle must still resolve while WM_NCDESTROY runs, so FreeWindow comes after it.
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  FreeWindow(hwnd);
}

}  // namespace

// Takes the window out of the shared state and the handle table. It sends no destroy messages
// itself: FinalDestroy does that first, and CreateWindowEx calls it directly when a hook refuses a
// window that has not had a message yet.
void FreeWindow(HWND hwnd) {
  State& s = S();
  Window* w = W(hwnd);
  if (!w) return;
  // Iterates over a copy because each nested call unlinks its child from w->children.
  for (HWND c : std::vector<HWND>(w->children)) FreeWindow(c);
  if (s.focus == hwnd) s.focus = nullptr;
  if (s.active == hwnd) s.active = nullptr;
  if (s.capture == hwnd) s.capture = nullptr;
  if (s.locked == hwnd) s.locked = nullptr;
  if (s.hostInactive == hwnd) s.hostInactive = nullptr;
  if (s.lastClick.hwnd == hwnd) s.lastClick = State::Click{};
  if (Window* p = W(w->parent)) UnlinkChild(*p, hwnd);
  // A surviving owned window loses its owner here, or it would keep a handle that is about to die.
  if (Window* desk = W(s.desktop))
    for (HWND h : desk->children)
      if (Window* o = W(h); o && o->owner == hwnd) o->owner = nullptr;
  auto drop = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
  s.posted.erase(std::remove_if(s.posted.begin(), s.posted.end(), drop), s.posted.end());
  s.input.erase(std::remove_if(s.input.begin(), s.input.end(), drop), s.input.end());
  ReleaseControlState(hwnd);
  if (w->systemMenu) DestroyMenu(std::exchange(w->systemMenu, nullptr));
  if (State::RecentWindow& recent = RecentSlot(s, hwnd); recent.hwnd == hwnd) recent = State::RecentWindow{};
  // The record itself lives on while a procedure call is still running.
  std::unique_ptr<std::shared_ptr<Window>> record = s.windows.remove(reinterpret_cast<std::uintptr_t>(hwnd));
  // Callers up the stack may still hold a raw Window*, so the reference is parked while calls are
  // running. At depth zero the table's reference simply ends with this function.
  if (record && s.callDepth > 0) s.destroyedDuringCalls.push_back(std::move(*record));
}

}  // namespace platform::user

using namespace platform::user;

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  State& s = Ready();
  std::shared_ptr<WindowClass> cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent == HWND_MESSAGE) {
    SetLastError(ERROR_NOT_SUPPORTED);  // message-only windows are not supported
    return nullptr;
  }
  if (parent && !ValidWindow(parent)) return nullptr;
  // Keeps the caller's value: parent becomes the desktop for a top-level window, but CREATESTRUCT
  // reports what was passed in.
  HWND given = parent;
  HWND owner = nullptr;
  if (IsChildStyle(style)) {
    if (!parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);  // a child needs a parent
      return nullptr;
    }
  } else {
    // A top-level window's hWndParent is its owner, always a top-level window.
    owner = parent && parent != s.desktop ? RootOf(parent) : nullptr;
    parent = s.desktop;
    if (!(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  }
  DefaultPlacement(s, style, x, y, cx, cy);
  const RECT placed = PlacedRect(x, y, cx, cy);
  x = placed.left;
  y = placed.top;
  cx = placed.right - placed.left;
  cy = placed.bottom - placed.top;

  auto rec = std::make_shared<Window>();
  rec->cls = cls;
  rec->proc = cls->proc;
  // WS_VISIBLE is held back until the ShowWindow call near the end, so the window does not count
  // as visible while its creation messages run. The local style keeps the bit for that test.
  rec->style = style & ~WS_VISIBLE;
  rec->exStyle = exStyle;
  rec->parent = parent;
  rec->owner = owner;
  rec->id = reinterpret_cast<UINT_PTR>(menu);
  rec->instance = instance;
  rec->extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
  rec->rect = rec->client = RECT{x, y, x + cx, y + cy};
  rec->serial = s.nextSerial++;
  HWND hwnd = reinterpret_cast<HWND>(s.windows.insert(std::make_unique<std::shared_ptr<Window>>(rec)));
  if (!hwnd) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);  // every window handle is in use
    return nullptr;
  }
  rec->hwnd = hwnd;
  // The window is linked before hooks and messages run, so handlers can already find it among its
  // siblings. A failure after this point has to unlink it again through FreeWindow.
  if (parent == s.desktop)
    RaiseTopLevel(hwnd);
  else
    LinkChild(*W(parent), hwnd, HWND_TOP);

  CREATESTRUCT cs{param, instance, menu, given, cy, cx, y, x, static_cast<LONG>(style), windowName, className, exStyle};
  CBT_CREATEWND cbt{&cs, HWND_TOP};
  if (CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
    FreeWindow(hwnd);
    return nullptr;
  }
  if (!W(hwnd)) return nullptr;

  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
    // std::clamp needs a low bound no greater than the high one, so the minimum is capped by the
    // maximum: with minimum 120 and maximum 100, the range is 100 to 100 and cx becomes 100.
    cs.cx = std::clamp<int>(cs.cx, std::min<int>(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x), mmi.ptMaxTrackSize.x);
    cs.cy = std::clamp<int>(cs.cy, std::min<int>(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y), mmi.ptMaxTrackSize.y);
    if (Window* w = W(hwnd)) w->rect = w->client = PlacedRect(cs.x, cs.y, cs.cx, cs.cy);
  }

  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (W(hwnd)) FinalDestroy(hwnd);
    return nullptr;
  }
  Window* w = W(hwnd);
  if (!w) return nullptr;
  w->created = true;
  // With wParam FALSE, lParam is a plain RECT: the window rectangle goes in and the client
  // rectangle comes back in the same variable.
  RECT r = w->rect;
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  if (!(w = W(hwnd))) return nullptr;
  w->client = platform::clampRect(r);

  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // The window is not announced yet, so this teardown sends neither the parent notification nor
    // the destroy event.
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!W(hwnd)) return nullptr;
  SendSizeMove(hwnd, true);
  if (!W(hwnd)) return nullptr;
  W(hwnd)->announced = true;
  NotifyWinEvent(EVENT_OBJECT_CREATE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  NotifyParents(hwnd, WM_CREATE);
  if (!W(hwnd)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  if (!W(hwnd)) return nullptr;
  UpdateHostTitle();
  return hwnd;
}

HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx, int cy, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  State& s = S();
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  if (hwnd == s.desktop) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;  // already on its way out
  if (CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0)) return FALSE;
  // The hook may have destroyed the window, or begun to, which counts as success.
  if (!(w = W(hwnd)) || w->destroying) return TRUE;
  MarkDestroying(*w);
  bool child = IsChildStyle(w->style);
  if (child && w->announced) NotifyParents(hwnd, WM_DESTROY);
  if (!(w = W(hwnd))) return TRUE;

  // Hide it (exposing what lies below), then move focus, capture and activation away.
  if (w->style & WS_VISIBLE) {
    if (child)
      ShowWindow(hwnd, SW_HIDE);
    else
      SetWindowPosInternal(hwnd, nullptr, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  }
  if (!W(hwnd)) return TRUE;
  if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) FocusLeaving(hwnd);
  if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) ReleaseCapture();
  if (s.active == hwnd) ActivateOtherWindow(hwnd);
  if (!W(hwnd)) return TRUE;

  if (!child) {
    Window* desk = W(s.desktop);
    // Owned windows are collected first, because destroying them changes the desktop's child list
    // during the walk.
    std::vector<HWND> owned;
    if (desk)
      for (HWND h : desk->children)
        if (Window* o = W(h); o && o->owner == hwnd) owned.push_back(h);
    for (HWND o : owned) DestroyWindow(o);
  }
  if (!W(hwnd)) return TRUE;
  // Two passes: WM_DESTROY runs from the top down while handles are still live, then WM_NCDESTROY
  // runs from the bottom up as each handle is freed.
  SendDestroy(hwnd);
  FinalDestroy(hwnd);
  UpdateHostTitle();
  return TRUE;
}
