// The tracking loop of a standard scroll bar: a button-down on an arrow or a page area sends
// its action at once and repeats it while the button is held (first after a delay, then
// at a steady rate, timed by the messages' own timestamps since there is no timer); a
// button-down on the thumb drags it. Every action ends with SB_ENDSCROLL at release.
#include "platform/user/scrollbar_impl.h"

namespace platform::user::scrollbar {

namespace {

constexpr DWORD kFirstRepeatDelay = 400;
constexpr DWORD kRepeatInterval = 50;

struct Tracker {
  HWND hwnd;
  int bar;
  UINT message;      // WM_VSCROLL or WM_HSCROLL
  Part part;         // the part the button went down on
  int grabOffset;    // thumb: distance from the thumb's start to the pointer
  DWORD nextRepeat;  // arrows and page areas: message time of the next repeat
};

int ActionOf(Part part) {
  switch (part) {
    case Part::ArrowBack:
      return SB_LINEUP;
    case Part::ArrowForward:
      return SB_LINEDOWN;
    case Part::PageBack:
      return SB_PAGEUP;
    case Part::PageForward:
      return SB_PAGEDOWN;
    default:
      return -1;
  }
}

// The pointer's distance along the bar from its start, for a point in screen coordinates.
int AlongBar(const Tracker& t, const Layout& l, POINT screen) {
  RECT window{};
  GetWindowRect(t.hwnd, &window);
  return t.bar == SB_VERT ? screen.y - window.top - l.rect.top : screen.x - window.left - l.rect.left;
}

void Send(const Tracker& t, int action, int pos = 0) { SendMessage(t.hwnd, t.message, MAKEWPARAM(action, pos), 0); }

void SetPressed(const Tracker& t, bool pressed) {
  WindowBars* bars = Find(t.hwnd);
  if (!bars || bars->trackPressed == pressed) return;
  bars->trackPressed = pressed;
  RedrawBar(t.hwnd, t.bar);
}

// Arrows and page areas: the part under the pointer, repeated while it is the pressed one.
void OnMoveRepeating(Tracker& t, POINT screen, DWORD time) {
  WindowBars* bars = Find(t.hwnd);
  if (!bars) return;
  const BarState& s = bars->bar[t.bar];
  Layout l = LayoutOf(t.hwnd, t.bar, s, s.pos);
  bool over = PartAt(l, AlongBar(t, l, screen)) == t.part;
  SetPressed(t, over);
  if (over && static_cast<int>(time - t.nextRepeat) >= 0) {
    Send(t, ActionOf(t.part));
    t.nextRepeat = time + kRepeatInterval;
  }
}

void OnMoveThumb(Tracker& t, POINT screen) {
  WindowBars* bars = Find(t.hwnd);
  if (!bars) return;
  BarState& s = bars->bar[t.bar];
  Layout l = LayoutOf(t.hwnd, t.bar, s, s.trackPos);
  int pos = PosFromThumb(l, s, AlongBar(t, l, screen) - t.grabOffset);
  if (pos == s.trackPos) return;
  s.trackPos = pos;
  RedrawBar(t.hwnd, t.bar);
  Send(t, SB_THUMBTRACK, pos);
}

POINT ScreenPointOf(const MSG& msg) {
  POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  ClientToScreen(msg.hwnd, &pt);
  return pt;
}

}  // namespace

void TrackMouse(HWND hwnd, int bar, POINT screenPoint) {
  if ((bar != SB_VERT && bar != SB_HORZ) || !IsShown(hwnd, bar)) return;
  Sync(hwnd);
  WindowBars* bars = Obtain(hwnd);
  if (!bars || bars->trackBar != -1) return;
  BarState& s = bars->bar[bar];
  Layout l = LayoutOf(hwnd, bar, s, s.pos);
  Tracker t{hwnd, bar, static_cast<UINT>(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL), Part::None, 0, 0};
  t.part = PartAt(l, AlongBar(t, l, screenPoint));
  if (t.part == Part::None) return;
  if ((t.part == Part::ArrowBack && (s.disabledArrows & kDisableBack)) ||
      (t.part == Part::ArrowForward && (s.disabledArrows & kDisableForward)))
    return;

  bars->trackBar = bar;
  bars->trackPart = t.part;
  bars->trackPressed = true;
  s.trackPos = s.pos;
  t.grabOffset = AlongBar(t, l, screenPoint) - l.thumbStart;
  SetCapture(hwnd);
  RedrawBar(hwnd, bar);
  if (t.part != Part::Thumb) {
    t.nextRepeat = static_cast<DWORD>(GetMessageTime()) + kFirstRepeatDelay;
    Send(t, ActionOf(t.part));
  }

  // The platform's modal loop: mouse messages drive the bar, everything else is dispatched.
  MSG msg{};
  while (IsWindow(hwnd) && GetCapture() == hwnd) {
    BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_MOUSEMOVE) {
      if (t.part == Part::Thumb)
        OnMoveThumb(t, ScreenPointOf(msg));
      else
        OnMoveRepeating(t, ScreenPointOf(msg), msg.time);
      continue;
    }
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }

  if (!IsWindow(hwnd)) return;
  if (GetCapture() == hwnd) ReleaseCapture();
  bars = Find(hwnd);
  int trackPos = bars ? bars->bar[bar].trackPos : 0;
  if (bars) {
    bars->trackBar = -1;
    bars->trackPart = Part::None;
    bars->trackPressed = false;
  }
  if (t.part == Part::Thumb) Send(t, SB_THUMBPOSITION, trackPos);
  Send(t, SB_ENDSCROLL);
  RedrawBar(hwnd, bar);
}

}  // namespace platform::user::scrollbar
