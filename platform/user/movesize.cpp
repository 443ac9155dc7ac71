// The default handling of clicks in the non-client area and of system commands: the move
// and size loops, the close box, the system menu.
#include <algorithm>

#include "platform/user/scrollbar.h"
#include "platform/user/sysmenu.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

bool LeftButtonDown() { return GetKeyState(VK_LBUTTON) < 0; }

bool IsMouseMessage(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

POINT SystemMenuPoint(const Window& w) {
  RECT wr = WindowOnScreen(w);
  RECT icon = SysMenuIconRect(w);
  return POINT{wr.left + icon.left, wr.top + icon.bottom};
}

// A modal loop of its own until the left button goes up: `track` sees every mouse
// message's screen point; Escape cancels (track gets the start point back).
template <typename Track>
void RunDragLoop(HWND hwnd, POINT start, Track&& track) {
  SetCapture(hwnd);
  MSG m;
  for (;;) {
    if (!GetMessage(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (!IsWindow(hwnd) || GetCapture() != hwnd) {
      TranslateMessage(&m);
      DispatchMessage(&m);
      break;
    }
    if (IsMouseMessage(m.message)) {
      track(m.pt);
      if (m.message == WM_LBUTTONUP) break;
      continue;
    }
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      if (m.wParam == VK_ESCAPE) {
        track(start);
        break;
      }
      if (m.wParam == VK_RETURN) break;
      continue;
    }
    if (IsKeyMessage(m.message)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}

void MoveLoop(HWND hwnd, POINT start) {
  Window* w = W(hwnd);
  if (!w || !LeftButtonDown()) return;
  RECT origin = w->rect;
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RunDragLoop(hwnd, start, [&](POINT p) {
    Window* cur = W(hwnd);
    if (!cur) return;
    RECT r = origin;
    OffsetRect(&r, p.x - start.x, p.y - start.y);
    SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    if (!(cur = W(hwnd))) return;
    if (r.left != cur->rect.left || r.top != cur->rect.top)
      SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void SizeLoop(HWND hwnd, int edge, POINT start) {
  Window* w = W(hwnd);
  if (!w || !LeftButtonDown() || edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) return;
  RECT origin = w->rect;
  MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  auto clampSpan = [](LONG span, LONG lo, LONG hi) { return std::clamp(span, std::min(lo, hi), hi); };
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RunDragLoop(hwnd, start, [&](POINT p) {
    LONG dx = p.x - start.x, dy = p.y - start.y;
    RECT r = origin;
    if (left) r.left = r.right - clampSpan(origin.right - origin.left - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
    if (right)
      r.right = r.left + clampSpan(origin.right - origin.left + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
    if (top) r.top = r.bottom - clampSpan(origin.bottom - origin.top - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    if (bottom)
      r.bottom = r.top + clampSpan(origin.bottom - origin.top + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    SendMessage(hwnd, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
    Window* cur = W(hwnd);
    if (!cur) return;
    RECT now = cur->rect;
    if (r.left != now.left || r.top != now.top || r.right != now.right || r.bottom != now.bottom)
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  });
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// The close box is pressed while the button is down over it, and closes the window only
// when the button is released over it.
void TrackCloseBox(HWND hwnd, POINT start) {
  Window* w = W(hwnd);
  if (!w || !LeftButtonDown()) return;
  auto inside = [hwnd](POINT p) {
    Window* cur = W(hwnd);
    if (!cur) return false;
    RECT wr = WindowOnScreen(*cur);
    RECT r = CloseBoxRect(*cur);
    OffsetRect(&r, wr.left, wr.top);
    return PtInRect(&r, p) != FALSE;
  };
  bool pressed = true;
  RedrawCloseBox(hwnd, true);
  POINT last = start;
  RunDragLoop(hwnd, start, [&](POINT p) {
    last = p;
    bool now = inside(p);
    if (now != pressed) {
      pressed = now;
      RedrawCloseBox(hwnd, pressed);
    }
  });
  if (!IsWindow(hwnd)) return;
  if (pressed) RedrawCloseBox(hwnd, false);
  if (pressed && inside(last)) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(last.x, last.y));
}

}  // namespace

void NcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
  Window* w = W(hwnd);
  if (!w) return;
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (hit) {
    case HTCAPTION:
      SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
      break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + 1), lParam);
      break;
    case HTSYSMENU:
      if (w->style & WS_SYSMENU) ShowSystemMenu(hwnd, SystemMenuPoint(*w));
      break;
    case HTCLOSE:
      TrackCloseBox(hwnd, pt);
      break;
    case HTVSCROLL:
      scrollbar::TrackMouse(hwnd, SB_VERT, pt);
      break;
    case HTHSCROLL:
      scrollbar::TrackMouse(hwnd, SB_HORZ, pt);
      break;
    default:
      break;
  }
}

void SysCommand(HWND hwnd, WPARAM cmd, LPARAM lParam) {
  Window* w = W(hwnd);
  if (!w) return;
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (cmd & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case SC_MOVE:
      MoveLoop(hwnd, pt);
      break;
    case SC_SIZE:
      SizeLoop(hwnd, static_cast<int>(cmd & 0x000F), pt);
      break;
    case SC_KEYMENU:
      if (lParam == ' ' && (w->style & WS_SYSMENU)) ShowSystemMenu(hwnd, SystemMenuPoint(*w));
      break;
    case SC_MOUSEMENU:
      if (w->style & WS_SYSMENU) ShowSystemMenu(hwnd, SystemMenuPoint(*w));
      break;
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(hwnd, SW_MAXIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      break;
    default:
      break;
  }
}

}  // namespace platform::user
