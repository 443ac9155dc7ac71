// Placing windows: SetWindowPos and what builds on it (MoveWindow, ShowWindow, z-order),
// with the repainting each change needs.
#include <algorithm>

#include "platform/user/window.h"

namespace platform::user {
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

}  // namespace

BOOL SetWindowPosInternal(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  State& s = Ready();
  Window* w = W(hwnd);
  if (!w || hwnd == s.desktop) return FALSE;
  bool child = IsChildStyle(w->style);

  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  if (wp.x == w->rect.left && wp.y == w->rect.top) wp.flags |= SWP_NOMOVE;
  if (wp.cx == w->rect.right - w->rect.left && wp.cy == w->rect.bottom - w->rect.top) wp.flags |= SWP_NOSIZE;
  bool visible = w->style & WS_VISIBLE;
  if ((wp.flags & SWP_SHOWWINDOW) && visible) wp.flags &= ~SWP_SHOWWINDOW;
  if ((wp.flags & SWP_HIDEWINDOW) && !visible) wp.flags &= ~SWP_HIDEWINDOW;
  if (!(wp.flags & SWP_NOZORDER) && (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST) &&
      AtTopOfZOrder(hwnd))
    wp.flags |= SWP_NOZORDER;
  if (!(wp.flags & SWP_NOZORDER) && wp.hwndInsertAfter == hwnd) wp.flags |= SWP_NOZORDER;

  if (!(wp.flags & SWP_NOSENDCHANGING)) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = W(hwnd))) return FALSE;
    if (wp.flags & SWP_NOMOVE) {
      wp.x = w->rect.left;
      wp.y = w->rect.top;
    }
    if (wp.flags & SWP_NOSIZE) {
      wp.cx = w->rect.right - w->rect.left;
      wp.cy = w->rect.bottom - w->rect.top;
    }
  }

  RECT oldRect = w->rect;
  RECT oldClient = w->client;
  RECT newRect{wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy)};
  RECT newClient{oldClient.left + (newRect.left - oldRect.left), oldClient.top + (newRect.top - oldRect.top),
                 oldClient.right + (newRect.left - oldRect.left), oldClient.bottom + (newRect.top - oldRect.top)};
  bool sized = !SameRect(newRect, oldRect) && (newRect.right - newRect.left != oldRect.right - oldRect.left ||
                                               newRect.bottom - newRect.top != oldRect.bottom - oldRect.top);
  if (sized || (wp.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = newRect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    params.lppos = &wp;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(w = W(hwnd))) return FALSE;
    newClient = params.rgrc[0];
  }

  gdi::Region before = ScreenArea(*w);
  RECT beforeClientScreen = ClientOnScreen(*w);
  // A window moved without a change of size takes its pixels along, as the platform copies
  // a moved window's bits; what cannot be copied is painted again.
  const bool copyBits =
      !(wp.flags & (SWP_NOMOVE | SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) && !sized &&
      (w->style & WS_VISIBLE);
  const RECT oldScreenRect = WindowOnScreen(*w);
  gdi::Region oldBits = copyBits ? UncoveredArea(*w, oldScreenRect) : gdi::Region();
  w->rect = newRect;
  w->client = newClient;
  bool zChanged = false;
  if (!(wp.flags & SWP_NOZORDER)) {
    if (Window* p = W(w->parent)) {
      if (!child && p->parent == nullptr && (wp.hwndInsertAfter == HWND_TOP || wp.hwndInsertAfter == HWND_TOPMOST))
        RaiseTopLevel(hwnd);
      else
        LinkChild(*p, hwnd, wp.hwndInsertAfter);
      zChanged = true;
    }
  }
  const bool wasVisible = w->style & WS_VISIBLE;
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) {
    w->style &= ~WS_VISIBLE;
    ClearUpdateTree(*w);
  }
  if (wasVisible != static_cast<bool>(w->style & WS_VISIBLE))
    NotifyWinEvent(wasVisible ? EVENT_OBJECT_HIDE : EVENT_OBJECT_SHOW, hwnd, OBJID_WINDOW, CHILDID_SELF);
  gdi::Region after = ScreenArea(*w);
  gdi::Region copied;
  if (copyBits && !oldBits.empty()) {
    const RECT newScreenRect = WindowOnScreen(*w);
    const POINT delta{newScreenRect.left - oldScreenRect.left, newScreenRect.top - oldScreenRect.top};
    gdi::Region shown = UncoveredArea(*w, newScreenRect);
    copied = oldBits;
    copied.offset(delta.x, delta.y);
    copied.intersect(shown);
    CopyScreenPixels(s.screen, copied, delta);
    s.damage.add(copied);
    if (wp.flags & SWP_NOREDRAW) {
      shown.subtract(copied);
      if (!shown.empty()) InvalidateScreenRegion(shown);
    }
  }

  // What the window no longer covers is repainted by whatever is visible there now.
  gdi::Region exposed = before;
  exposed.subtract(after);
  if (!exposed.empty()) InvalidateScreenRegion(exposed);
  bool moved = !(wp.flags & SWP_NOMOVE) &&
               (ClientOnScreen(*w).left != beforeClientScreen.left || ClientOnScreen(*w).top != beforeClientScreen.top);
  if (!(wp.flags & SWP_NOREDRAW) && !after.empty()) {
    if (moved || (wp.flags & SWP_SHOWWINDOW) || zChanged) {
      InvalidateWindowTree(*w);
    } else if (sized || (wp.flags & SWP_FRAMECHANGED)) {
      UINT cs = w->cls->style;
      LONG oldW = oldClient.right - oldClient.left, oldH = oldClient.bottom - oldClient.top;
      LONG newW = newClient.right - newClient.left, newH = newClient.bottom - newClient.top;
      if (((cs & CS_HREDRAW) && oldW != newW) || ((cs & CS_VREDRAW) && oldH != newH) || (wp.flags & SWP_FRAMECHANGED)) {
        InvalidateWindowTree(*w);
      } else {
        gdi::Region grown = after;
        grown.subtract(before);
        // The client bits are kept, but where the old border stood is client area now.
        gdi::Region newClientArea(ClientOnScreen(*w));
        newClientArea.subtract(beforeClientScreen);
        newClientArea.intersect(after);
        grown.add(newClientArea);
        if (!grown.empty()) InvalidateScreenRegion(grown);
        w->frameDirty = true;
      }
    }
  }

  // Hiding moves the focus away; activation moves only in ShowWindow and DestroyWindow, so a
  // dialog hidden with SetWindowPos stays active until its owner is re-enabled.
  if (wp.flags & SWP_HIDEWINDOW) {
    if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) FocusLeaving(hwnd);
  } else if (!(wp.flags & SWP_NOACTIVATE) && !child && (w->style & WS_VISIBLE)) {
    SetActiveInternal(hwnd, false);
  }
  if (!(w = W(hwnd))) return TRUE;

  const UINT kNoChange = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  bool changed = (wp.flags & kNoChange) != kNoChange || (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) ||
                 (wp.flags & SWP_FRAMECHANGED);
  if (changed && !(wp.flags & SWP_NOSENDCHANGING)) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  }
  if (!child) UpdateHostTitle();
  return TRUE;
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
