// The default handling of clicks in the non-client area and of system commands: the move
// and size loops, the close box, the system menu.
#include <algorithm>

#include "platform/base/int_math.h"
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

// The next message of a move or size loop; false when the loop must end: on WM_QUIT (posted
// again for the loop outside) or when the window is gone or lost the capture (the message
// is then dispatched as usual).
bool NextLoopMessage(HWND hwnd, MSG& m) {
  if (!GetMessage(&m, nullptr, 0, 0)) {
    PostQuitMessage(static_cast<int>(m.wParam));
    return false;
  }
  if (!IsWindow(hwnd) || GetCapture() != hwnd) {
    TranslateMessage(&m);
    DispatchMessage(&m);
    return false;
  }
  return true;
}

// A modal loop of its own until the left button goes up: `track` sees every mouse
// message's screen point; Escape cancels (track gets the start point back).
template <typename Track>
void RunDragLoop(HWND hwnd, POINT start, Track&& track) {
  SetCapture(hwnd);
  MSG m;
  while (NextLoopMessage(hwnd, m)) {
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

// Move and Size chosen with no button held (from the system menu): a modal loop of its own
// in which each arrow key calls `step` with its direction; Return or a click keeps the
// result, Escape calls `cancel`.
template <typename Step, typename Cancel>
void RunKeyboardLoop(HWND hwnd, Step&& step, Cancel&& cancel) {
  SetCapture(hwnd);
  MSG m;
  while (NextLoopMessage(hwnd, m)) {
    if (m.message == WM_LBUTTONDOWN || m.message == WM_RBUTTONDOWN) break;
    if (IsMouseMessage(m.message)) continue;
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      if (m.wParam == VK_ESCAPE) {
        cancel();
        break;
      }
      if (m.wParam == VK_RETURN) break;
      if (m.wParam == VK_LEFT) step(-1, 0);
      if (m.wParam == VK_RIGHT) step(1, 0);
      if (m.wParam == VK_UP) step(0, -1);
      if (m.wParam == VK_DOWN) step(0, 1);
      continue;
    }
    if (IsKeyMessage(m.message)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}

constexpr int kKeyboardStep = 8;  // pixels per arrow key in the keyboard move and size loops

void MoveWindowTo(HWND hwnd, RECT r) {
  if (Window* w = W(hwnd); w && w->parent == S().desktop) r = KeepCaptionOnScreen(*w, r);
  SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
  Window* cur = W(hwnd);
  if (cur && (r.left != cur->rect.left || r.top != cur->rect.top))
    SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeyboardMoveLoop(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w) return;
  const RECT origin = w->rect;
  RECT r = origin;
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RunKeyboardLoop(
      hwnd,
      [&](int dx, int dy) {
        OffsetRect(&r, dx * kKeyboardStep, dy * kKeyboardStep);
        MoveWindowTo(hwnd, r);
      },
      [&] { MoveWindowTo(hwnd, origin); });
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void MoveLoop(HWND hwnd, POINT start) {
  Window* w = W(hwnd);
  if (!w) return;
  if (!LeftButtonDown()) {
    KeyboardMoveLoop(hwnd);
    return;
  }
  RECT origin = w->rect;
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RunDragLoop(hwnd, start, [&](POINT p) {
    RECT r = origin;
    OffsetRect(&r, p.x - start.x, p.y - start.y);
    MoveWindowTo(hwnd, r);
  });
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Which borders a size loop drags, from a WMSZ_ code and back.
struct SizeEdges {
  bool left = false, right = false, top = false, bottom = false;
};

SizeEdges EdgesOf(int edge) {
  SizeEdges e;
  e.left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  e.right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  e.top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  e.bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  return e;
}

int EdgeCode(const SizeEdges& e) {
  int vertical = e.top ? WMSZ_TOP : e.bottom ? WMSZ_BOTTOM : 0;
  return vertical + (e.left ? WMSZ_LEFT : e.right ? WMSZ_RIGHT : 0);
}

// `origin` with the chosen borders dragged by (dx, dy), within the window's track sizes.
RECT SizedRect(const RECT& origin, const SizeEdges& e, LONG dx, LONG dy, const MINMAXINFO& mmi) {
  auto clampSpan = [](LONG span, LONG lo, LONG hi) { return std::clamp(span, std::min(lo, hi), hi); };
  RECT r = origin;
  LONG width = origin.right - origin.left, height = origin.bottom - origin.top;
  if (e.left) r.left = r.right - clampSpan(width - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (e.right) r.right = r.left + clampSpan(width + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (e.top) r.top = r.bottom - clampSpan(height - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  if (e.bottom) r.bottom = r.top + clampSpan(height + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  return r;
}

void SizeWindowTo(HWND hwnd, int edge, RECT r) {
  SendMessage(hwnd, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
  Window* cur = W(hwnd);
  if (!cur) return;
  RECT now = cur->rect;
  if (r.left != now.left || r.top != now.top || r.right != now.right || r.bottom != now.bottom)
    SetWindowPos(hwnd, nullptr, r.left, r.top, satSub(r.right, r.left), satSub(r.bottom, r.top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sizing from the keyboard: unless the command names a border, the first arrow key picks
// the border on its side (a later arrow across it adds the other border of a corner), and
// each further arrow along a picked border moves it.
void KeyboardSizeLoop(HWND hwnd, int edge) {
  Window* w = W(hwnd);
  if (!w) return;
  const RECT origin = w->rect;
  const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
  SizeEdges edges = EdgesOf(edge);
  LONG dx = 0, dy = 0;
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RunKeyboardLoop(
      hwnd,
      [&](int x, int y) {
        if (x != 0 && !edges.left && !edges.right) {
          (x < 0 ? edges.left : edges.right) = true;
          return;
        }
        if (y != 0 && !edges.top && !edges.bottom) {
          (y < 0 ? edges.top : edges.bottom) = true;
          return;
        }
        dx += x * kKeyboardStep;
        dy += y * kKeyboardStep;
        SizeWindowTo(hwnd, EdgeCode(edges), SizedRect(origin, edges, dx, dy, mmi));
      },
      [&] { SizeWindowTo(hwnd, EdgeCode(edges), origin); });
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void SizeLoop(HWND hwnd, int edge, POINT start) {
  Window* w = W(hwnd);
  if (!w || edge < 0 || edge > WMSZ_BOTTOMRIGHT) return;
  if (!LeftButtonDown()) {
    KeyboardSizeLoop(hwnd, edge);
    return;
  }
  if (edge < WMSZ_LEFT) return;
  const RECT origin = w->rect;
  const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
  const SizeEdges edges = EdgesOf(edge);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RunDragLoop(hwnd, start,
              [&](POINT p) { SizeWindowTo(hwnd, edge, SizedRect(origin, edges, p.x - start.x, p.y - start.y, mmi)); });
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

// The default WM_CONTEXTMENU: a child passes it to its parent; a top-level window shows its
// system menu when the click was on its caption or its system-menu icon.
void ContextMenu(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  Window* w = W(hwnd);
  if (!w) return;
  if ((w->style & WS_CHILD) && w->parent) {
    SendMessage(w->parent, WM_CONTEXTMENU, wParam, lParam);
    return;
  }
  LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, lParam);
  if (!IsWindow(hwnd) || !(w = W(hwnd)) || !(w->style & WS_SYSMENU)) return;
  if (hit == HTCAPTION || hit == HTSYSMENU) ShowSystemMenu(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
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
