// Placing windows: SetWindowPos and what builds on it (MoveWindow, ShowWindow, z-order),
// with the repainting each change needs.
#include <algorithm>

#include "platform/base/int_math.h"
#include "platform/user/window.h"

namespace platform::user {

void ClampPlacement(WINDOWPOS& wp) {
  wp.x = clampCoordinate(wp.x);
  wp.y = clampCoordinate(wp.y);
  wp.cx = std::clamp(wp.cx, 0, kCoordinateLimit);
  wp.cy = std::clamp(wp.cy, 0, kCoordinateLimit);
}

RECT PlacedRect(int x, int y, int cx, int cy) {
  WINDOWPOS wp{nullptr, nullptr, x, y, cx, cy, 0};
  ClampPlacement(wp);
  return RECT{wp.x, wp.y, clampCoordinate(static_cast<std::int64_t>(wp.x) + wp.cx),
              clampCoordinate(static_cast<std::int64_t>(wp.y) + wp.cy)};
}

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What of the window can be seen on the screen: its rectangle clipped by its ancestors'
// client areas; empty when it is not on screen.
gdi::Region ScreenArea(const Window& w) {
  if (!OnScreen(w)) return {};
  gdi::Region r(WindowOnScreen(w));
  r.intersect(ScreenRect());
  for (const Window* a = W(w.parent); a && a->parent; a = W(a->parent)) r.intersect(ClientOnScreen(*a));
  return r;
}

// Moves the pixels of `dest` (screen coordinates) from where they stood `delta` earlier.
void CopyScreenPixels(gdi::Surface& screen, const gdi::Region& dest, POINT delta) {
  // Every source block is read before anything is written: sources and destinations overlap.
  std::vector<std::vector<std::uint32_t>> blocks;
  for (const RECT& d : dest.rects()) {
    std::vector<std::uint32_t>& block = blocks.emplace_back();
    for (int y = d.top; y < d.bottom; ++y) {
      const std::uint32_t* from = screen.row(y - delta.y) + (d.left - delta.x);
      block.insert(block.end(), from, from + (d.right - d.left));
    }
  }
  std::size_t i = 0;
  for (const RECT& d : dest.rects()) {
    const std::uint32_t* from = blocks[i++].data();
    for (int y = d.top; y < d.bottom; ++y, from += d.right - d.left)
      std::copy(from, from + (d.right - d.left), screen.row(y) + d.left);
  }
}

// One SetWindowPos call as it passes through its phases.
struct Placement {
  Placement(HWND window, bool isChild, const WINDOWPOS& pos) : hwnd(window), child(isChild), wp(pos) {}

  HWND hwnd;
  bool child;
  WINDOWPOS wp;
  RECT oldRect{}, oldClient{};  // before the move
  RECT newRect{}, newClient{};  // after it
  bool sized = false;           // the window's size changes
  // What the window showed and covered on the screen before the move.
  gdi::Region before;
  RECT beforeClientScreen{};
  RECT oldScreenRect{};
  bool copyBits = false;  // the pixels go along with the window
  gdi::Region oldBits;    // the part of them that could be seen
  bool zChanged = false;
};

// The flags as the call means them: what the window already has is not asked for again.
WINDOWPOS FixUpFlags(const Window& w, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w.rect.left;
    wp.y = w.rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w.rect.right - w.rect.left;
    wp.cy = w.rect.bottom - w.rect.top;
  }
  ClampPlacement(wp);
  if (wp.x == w.rect.left && wp.y == w.rect.top) wp.flags |= SWP_NOMOVE;
  if (wp.cx == w.rect.right - w.rect.left && wp.cy == w.rect.bottom - w.rect.top) wp.flags |= SWP_NOSIZE;
  bool visible = w.style & WS_VISIBLE;
  if ((wp.flags & SWP_SHOWWINDOW) && visible) wp.flags &= ~SWP_SHOWWINDOW;
  if ((wp.flags & SWP_HIDEWINDOW) && !visible) wp.flags &= ~SWP_HIDEWINDOW;
  if (!(wp.flags & SWP_NOZORDER) && (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST) &&
      AtTopOfZOrder(hwnd))
    wp.flags |= SWP_NOZORDER;
  if (!(wp.flags & SWP_NOZORDER) && wp.hwndInsertAfter == hwnd) wp.flags |= SWP_NOZORDER;
  return wp;
}

// WM_WINDOWPOSCHANGING: the window may change the position, the size and the flags. Null
// when it destroyed itself.
Window* AskWindow(Placement& p) {
  if (p.wp.flags & SWP_NOSENDCHANGING) return W(p.hwnd);
  SendMessage(p.hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&p.wp));
  Window* w = W(p.hwnd);
  if (!w) return nullptr;
  if (p.wp.flags & SWP_NOMOVE) {
    p.wp.x = w->rect.left;
    p.wp.y = w->rect.top;
  }
  if (p.wp.flags & SWP_NOSIZE) {
    p.wp.cx = w->rect.right - w->rect.left;
    p.wp.cy = w->rect.bottom - w->rect.top;
  }
  ClampPlacement(p.wp);  // the window may have asked for anything
  return w;
}

// The new window and client rectangles; the window computes its client area (WM_NCCALCSIZE)
// when its size or frame changes. Null when it destroyed itself.
Window* ComputeClientArea(Placement& p, Window* w) {
  const WINDOWPOS& wp = p.wp;
  p.oldRect = w->rect;
  p.oldClient = w->client;
  p.newRect = PlacedRect(wp.x, wp.y, wp.cx, wp.cy);
  const LONG dx = p.newRect.left - p.oldRect.left, dy = p.newRect.top - p.oldRect.top;
  p.newClient = RECT{p.oldClient.left + dx, p.oldClient.top + dy, p.oldClient.right + dx, p.oldClient.bottom + dy};
  p.sized = !SameRect(p.newRect, p.oldRect) && (p.newRect.right - p.newRect.left != p.oldRect.right - p.oldRect.left ||
                                                p.newRect.bottom - p.newRect.top != p.oldRect.bottom - p.oldRect.top);
  if (!p.sized && !(wp.flags & SWP_FRAMECHANGED)) return w;
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = p.newRect;
  params.rgrc[1] = p.oldRect;
  params.rgrc[2] = p.oldClient;
  params.lppos = &p.wp;
  SendMessage(p.hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  if (!(w = W(p.hwnd))) return nullptr;
  p.newClient = clampRect(params.rgrc[0]);
  return w;
}

// Notes what the window shows before it moves, then moves it, restacks it and shows or
// hides it.
void MoveAndRestack(Placement& p, Window& w) {
  const UINT flags = p.wp.flags;
  p.before = ScreenArea(w);
  p.beforeClientScreen = ClientOnScreen(w);
  // A window moved without a change of size takes its pixels along, as the platform copies
  // a moved window's bits; what cannot be copied is painted again.
  p.copyBits = !(flags & (SWP_NOMOVE | SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) &&
               !p.sized && (w.style & WS_VISIBLE);
  p.oldScreenRect = WindowOnScreen(w);
  if (p.copyBits) p.oldBits = UncoveredArea(w, p.oldScreenRect);
  w.rect = p.newRect;
  w.client = p.newClient;
  if (!(flags & SWP_NOZORDER)) {
    if (Window* parent = W(w.parent)) {
      const bool toTop = p.wp.hwndInsertAfter == HWND_TOP || p.wp.hwndInsertAfter == HWND_TOPMOST;
      if (!p.child && parent->parent == nullptr && toTop)
        RaiseTopLevel(p.hwnd);
      else
        LinkChild(*parent, p.hwnd, p.wp.hwndInsertAfter);
      p.zChanged = true;
    }
  }
  const bool wasVisible = w.style & WS_VISIBLE;
  if (flags & SWP_SHOWWINDOW) w.style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) {
    w.style &= ~WS_VISIBLE;
    ClearUpdateTree(w);
  }
  if (wasVisible != static_cast<bool>(w.style & WS_VISIBLE))
    NotifyWinEvent(wasVisible ? EVENT_OBJECT_HIDE : EVENT_OBJECT_SHOW, p.hwnd, OBJID_WINDOW, CHILDID_SELF);
}

// Copies the pixels that could be seen before to where the window now stands; without
// SWP_NOREDRAW what they do not cover is painted in Expose, with it here.
void CarryPixels(const Placement& p, const Window& w) {
  if (!p.copyBits || p.oldBits.empty()) return;
  State& s = S();
  const RECT newScreenRect = WindowOnScreen(w);
  const POINT delta{newScreenRect.left - p.oldScreenRect.left, newScreenRect.top - p.oldScreenRect.top};
  gdi::Region shown = UncoveredArea(w, newScreenRect);
  gdi::Region copied = p.oldBits;
  copied.offset(delta.x, delta.y);
  copied.intersect(shown);
  CopyScreenPixels(s.screen, copied, delta);
  s.damage.add(copied);
  if (p.wp.flags & SWP_NOREDRAW) {
    shown.subtract(copied);
    if (!shown.empty()) InvalidateScreenRegion(shown);
  }
}

// Invalidates what the change uncovered and what of the window must be painted again.
void Expose(const Placement& p, Window& w, const gdi::Region& after) {
  const UINT flags = p.wp.flags;
  // What the window no longer covers is repainted by whatever is visible there now.
  gdi::Region exposed = p.before;
  exposed.subtract(after);
  if (!exposed.empty()) InvalidateScreenRegion(exposed);
  if ((flags & SWP_NOREDRAW) || after.empty()) return;
  const RECT clientScreen = ClientOnScreen(w);
  const bool moved = !(flags & SWP_NOMOVE) &&
                     (clientScreen.left != p.beforeClientScreen.left || clientScreen.top != p.beforeClientScreen.top);
  if (moved || (flags & SWP_SHOWWINDOW) || p.zChanged) {
    InvalidateWindowTree(w);
    return;
  }
  if (!p.sized && !(flags & SWP_FRAMECHANGED)) return;
  UINT cs = w.cls->style;
  LONG oldW = p.oldClient.right - p.oldClient.left, oldH = p.oldClient.bottom - p.oldClient.top;
  LONG newW = p.newClient.right - p.newClient.left, newH = p.newClient.bottom - p.newClient.top;
  if (((cs & CS_HREDRAW) && oldW != newW) || ((cs & CS_VREDRAW) && oldH != newH) || (flags & SWP_FRAMECHANGED)) {
    InvalidateWindowTree(w);
    return;
  }
  gdi::Region grown = after;
  grown.subtract(p.before);
  // The client bits are kept, but where the old border stood is client area now.
  gdi::Region newClientArea(clientScreen);
  newClientArea.subtract(p.beforeClientScreen);
  newClientArea.intersect(after);
  grown.add(newClientArea);
  if (!grown.empty()) InvalidateScreenRegion(grown);
  w.frameDirty = true;
}

// Hiding moves the focus away; activation moves only in ShowWindow and DestroyWindow, so a
// dialog hidden with SetWindowPos stays active until its owner is re-enabled.
void Activate(const Placement& p, const Window& w) {
  State& s = S();
  if (p.wp.flags & SWP_HIDEWINDOW) {
    if (s.focus && (s.focus == p.hwnd || IsChild(p.hwnd, s.focus))) FocusLeaving(p.hwnd);
  } else if (!(p.wp.flags & SWP_NOACTIVATE) && !p.child && (w.style & WS_VISIBLE)) {
    SetActiveInternal(p.hwnd, false);
  }
}

// WM_WINDOWPOSCHANGED with where the window now stands, when anything changed.
void TellWindow(Placement& p, const Window& w) {
  WINDOWPOS& wp = p.wp;
  const UINT kNoChange = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  bool changed = (wp.flags & kNoChange) != kNoChange || (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) ||
                 (wp.flags & SWP_FRAMECHANGED);
  if (changed && !(wp.flags & SWP_NOSENDCHANGING)) {
    wp.x = w.rect.left;
    wp.y = w.rect.top;
    wp.cx = w.rect.right - w.rect.left;
    wp.cy = w.rect.bottom - w.rect.top;
    SendMessage(p.hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  }
  if (!p.child) UpdateHostTitle();
}

}  // namespace

BOOL SetWindowPosInternal(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  State& s = Ready();
  Window* w = W(hwnd);
  if (!w || hwnd == s.desktop) return FALSE;
  Placement p{hwnd, IsChildStyle(w->style), FixUpFlags(*w, hwnd, insertAfter, x, y, cx, cy, flags)};
  if (!(w = AskWindow(p))) return FALSE;
  if (!(w = ComputeClientArea(p, w))) return FALSE;
  MoveAndRestack(p, *w);
  const gdi::Region after = ScreenArea(*w);
  CarryPixels(p, *w);
  Expose(p, *w, after);
  Activate(p, *w);
  if (!(w = W(hwnd))) return TRUE;
  TellWindow(p, *w);
  return TRUE;
}

void SendSizeMove(HWND hwnd, bool creating) {
  Window* w = W(hwnd);
  if (!w) return;
  SIZE size{w->client.right - w->client.left, w->client.bottom - w->client.top};
  POINT pos{w->client.left, w->client.top};
  bool sizeChanged = creating || !w->sizeReported || size.cx != w->reportedSize.cx || size.cy != w->reportedSize.cy;
  bool posChanged = creating || !w->sizeReported || pos.x != w->reportedPos.x || pos.y != w->reportedPos.y;
  w->sizeReported = true;
  w->reportedSize = size;
  w->reportedPos = pos;
  WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  LPARAM sizeArg = MAKELPARAM(std::max<LONG>(0, size.cx), std::max<LONG>(0, size.cy));
  LPARAM posArg = MAKELPARAM(pos.x, pos.y);
  // Creation reports the size first; a position change through WM_WINDOWPOSCHANGED the move.
  if (creating) {
    SendMessage(hwnd, WM_SIZE, kind, sizeArg);
    SendMessage(hwnd, WM_MOVE, 0, posArg);
    return;
  }
  if (posChanged) SendMessage(hwnd, WM_MOVE, 0, posArg);
  if (sizeChanged) SendMessage(hwnd, WM_SIZE, kind, sizeArg);
}

}  // namespace platform::user

using namespace platform::user;
namespace gdi = platform::gdi;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!ValidWindow(hwnd)) return FALSE;
  return SetWindowPosInternal(hwnd, insertAfter, x, y, cx, cy, flags);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  if (!ValidWindow(hwnd)) return FALSE;
  return SetWindowPosInternal(hwnd, nullptr, x, y, cx, cy,
                              SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  if (!ValidWindow(hwnd)) return FALSE;
  return SetWindowPosInternal(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  State& s = Ready();
  Window* w = ValidWindow(hwnd);
  if (!w || hwnd == s.desktop) return FALSE;
  bool wasVisible = w->style & WS_VISIBLE;
  bool child = IsChildStyle(w->style);
  UINT swp = SWP_NOSIZE | SWP_NOMOVE;
  bool show = true;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      show = false;
      swp |= SWP_HIDEWINDOW;
      if (hwnd != s.active) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      // A minimised window is simply taken off the screen; SW_RESTORE brings it back.
      if (!(w->style & WS_MINIMIZE)) {
        w->style |= WS_MINIMIZE;
        ClearUpdateTree(*w);
        if (!wasVisible) w->style |= WS_VISIBLE;
        gdi::Region exposed(WindowOnScreen(*w));
        exposed.intersect(ScreenRect());
        InvalidateScreenRegion(exposed);
        if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) FocusLeaving(hwnd);
        if (s.active == hwnd) ActivateOtherWindow(hwnd);
        SendSizeMove(hwnd, false);
      }
      return wasVisible;
    }
    case SW_SHOWMAXIMIZED: {
      if (child) break;
      if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!(w = W(hwnd))) return wasVisible;
      if (!(w->style & WS_MAXIMIZE)) {
        w->normalRect = w->rect;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
      }
      RECT full = ScreenRect();
      RECT in = NonClientInsets(w->style, w->exStyle, w->cls.get());
      if (w->style & WS_THICKFRAME) full = RECT{-in.left, -in.top, full.right + in.right, full.bottom + in.bottom};
      SetWindowPosInternal(hwnd, HWND_TOP, full.left, full.top, full.right - full.left, full.bottom - full.top,
                           SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      return wasVisible;
    }
    case SW_SHOWNOACTIVATE:
      swp |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
      break;
    case SW_SHOWNA:
      swp |= SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOW:
    default:
      swp |= SWP_SHOWWINDOW;
      break;
  }
  if (child) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
  bool restoring = show && (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) && cmd != SW_SHOW && cmd != SW_SHOWNA;
  if (show != wasVisible) {
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    if (!(w = W(hwnd))) return wasVisible;
  }
  if (restoring) {
    bool wasMin = w->style & WS_MINIMIZE;
    bool wasMax = w->style & WS_MAXIMIZE;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (wasMax) {
      RECT r = w->normalRect;
      SetWindowPosInternal(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           (swp & ~(SWP_NOSIZE | SWP_NOMOVE)) | SWP_FRAMECHANGED);
      return wasVisible;
    }
    if (wasMin) {
      InvalidateWindowTree(*w);
      SendSizeMove(hwnd, false);
      if (!W(hwnd)) return wasVisible;
    }
  }
  SetWindowPosInternal(hwnd, HWND_TOP, 0, 0, 0, 0, swp);
  if (!show && W(hwnd) && s.active == hwnd) ActivateOtherWindow(hwnd);
  return wasVisible;
}

HWND WindowFromPoint(POINT pt) { return HitTestPoint(pt, nullptr); }

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT in = NonClientInsets(style, exStyle, nullptr);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
