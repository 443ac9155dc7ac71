// The standard scroll bars: per-window state, geometry, drawing and the API functions.
// The mouse-tracking loop is in scrollbar_track.cpp. A standard bar's visibility is the
// window's WS_VSCROLL / WS_HSCROLL style bit, as on the platform: ShowScrollBar and
// SetScrollInfo add or remove the bit and have the non-client area recomputed.
#include "platform/user/scrollbar_impl.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/user/window.h"

namespace platform::user::scrollbar {

namespace {

// Bars waiting for the redraw that SetScrollInfo asked for, in the order asked.
std::vector<std::pair<HWND, int>>& PendingRedraws() {
  // One list for all windows, created on first use. It holds handles, not state pointers, so
  // PaintPendingBars looks each window up again.
  static std::vector<std::pair<HWND, int>> pending;
  return pending;
}

// Windows that said (RequestSync) they hold values back, to be asked before the present.
std::vector<HWND>& PendingSyncs() {
  static std::vector<HWND> pending;
  return pending;
}

// Anything but SB_VERT counts as horizontal, so callers must have checked the bar.
DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// The window's frame (borders and caption) in window coordinates: the rectangle that the
// client area and the bars share.
RECT InsideFrame(HWND hwnd) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  // Adjusting an empty rectangle yields the frame's thickness, with left and top negative. For
  // example {-4, -23, 4, 4} on a 200x100 window leaves {4, 23, 196, 96} inside.
  RECT adjust{0, 0, 0, 0};
  AdjustWindowRectEx(&adjust, static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)));
  RECT r{-adjust.left, -adjust.top, (window.right - window.left) - adjust.right,
         (window.bottom - window.top) - adjust.bottom};
  // A window smaller than its frame gives an empty rectangle rather than an inverted one.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// A colour brush of the system scheme, for one fill.
void Fill(HDC hdc, const RECT& r, int colorIndex) { FillRect(hdc, &r, GetSysColorBrush(colorIndex)); }

// The classic track: a checkerboard of the highlight and face colours, phased on window
// coordinates so that neighbouring redraws line up.
void FillTrack(HDC hdc, const RECT& r, bool pressed) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (pressed) {
    Fill(hdc, r, COLOR_3DDKSHADOW);
    return;
  }
  Fill(hdc, r, COLOR_3DFACE);
  // The light pixels are those whose x + y is even. They lie on diagonals, drawn as lines
  // (each leaving out its end point) rather than pixel by pixel.
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  POINT oldPos{};
  MoveToEx(hdc, 0, 0, &oldPos);
  const int right = static_cast<int>(r.right) - 1, bottom = static_cast<int>(r.bottom) - 1;
  // The first even sum at or after the top-left corner: left 3 and top 4 give 7, so the first
  // diagonal is 8.
  const int first = static_cast<int>(r.left + r.top) + static_cast<int>((r.left + r.top) & 1);
  for (int c = first; c <= right + bottom; c += 2) {
    // Clips the diagonal x + y = c to the rectangle. In a 4x4 square at the origin, c = 4 runs
    // from x 1 to 3, through (1,3), (2,2) and (3,1).
    const int x0 = std::max(static_cast<int>(r.left), c - bottom);
    const int x1 = std::min(right, c - static_cast<int>(r.top));
    if (x0 > x1) continue;
    MoveToEx(hdc, x0, c - x0, nullptr);
    LineTo(hdc, x1 + 1, c - x1 - 1);
  }
  MoveToEx(hdc, oldPos.x, oldPos.y, nullptr);
  // The old pen goes back first, since a pen should not be deleted while it is selected into a DC.
  SelectObject(hdc, oldPen);
  DeleteObject(pen);
}

}  // namespace

// Looks up without creating: null for an unknown window or one without bar state. The pointer
// leads into the Window, so fetch it again after any call that can re-enter the window.
WindowBars* Find(HWND hwnd) {
  Window* w = W(hwnd);
  return w && w->scrollBars ? &*w->scrollBars : nullptr;
}

// A handler's own SetScrollInfo call comes back through here, so the handler must mark its values
// as handed over before making that call, or it would be called again without end.
void Sync(HWND hwnd) {
  WindowBars* bars = Find(hwnd);
  if (bars && bars->sync) bars->sync(hwnd);
}

void SetSyncHandler(HWND hwnd, SyncHandler handler) {
  // Setting a handler creates the state if needed; removing one does not create state merely to
  // clear it.
  if (WindowBars* bars = handler ? Obtain(hwnd) : Find(hwnd)) bars->sync = handler;
}

// Just queues the window. Duplicates are kept, so the handler may be asked more than once in a
// round and must cope with having nothing left to give.
void RequestSync(HWND hwnd) { PendingSyncs().push_back(hwnd); }

// Creates the state on first use; null means the window is unknown.
WindowBars* Obtain(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w) return nullptr;
  if (!w->scrollBars) w->scrollBars.emplace();
  return &*w->scrollBars;
}

bool IsShown(HWND hwnd, int bar) { return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & StyleBit(bar)) != 0; }

// The highest position at which a whole page still fits: 0..99 with page 10 gives 90. Page 0 and
// page 1 both give max, and the result is never below min, which the std::clamp calls rely on. The
// sums are 64-bit because page is unsigned and the range may span the whole int.
int MaxPos(const BarState& s) {
  std::int64_t top =
      static_cast<std::int64_t>(s.max) - std::max<std::int64_t>(static_cast<std::int64_t>(s.page) - 1, 0);
  return static_cast<int>(std::max<std::int64_t>(top, s.min));
}

bool NeedsNoScrolling(const BarState& s) {
  std::int64_t range = static_cast<std::int64_t>(s.max) - s.min;
  // True when everything fits. For 0..99, page 100 fits it all, while page 99 still leaves
  // positions 0 and 1.
  return range <= 0 || static_cast<std::int64_t>(s.page) > range;
}

// Both visibility flags matter for either bar, because each gives up the corner square when the
// other is shown too. A bar that is not shown gets an empty rectangle.
static RECT BarRectOf(HWND hwnd, int bar, bool vertShown, bool horzShown) {
  RECT inside = InsideFrame(hwnd);
  RECT r{0, 0, 0, 0};
  if (bar == SB_VERT && vertShown) {
    r = inside;
    r.left = std::max(inside.left, inside.right - GetSystemMetrics(SM_CXVSCROLL));
    if (horzShown) r.bottom = std::max(inside.top, inside.bottom - GetSystemMetrics(SM_CYHSCROLL));
  } else if (bar == SB_HORZ && horzShown) {
    r = inside;
    r.top = std::max(inside.top, inside.bottom - GetSystemMetrics(SM_CYHSCROLL));
    if (vertShown) r.right = std::max(inside.left, inside.right - GetSystemMetrics(SM_CXVSCROLL));
  }
  return r;
}

// Measures run along the bar from its start, so one calculation serves both directions. The
// position is a separate argument so that PaintBar can place a dragged thumb at trackPos. PaintBar
// and PartAt take a thumbEnd not beyond thumbStart to mean that there is no thumb.
Layout LayoutOf(HWND hwnd, int bar, const BarState& s, int pos) {
  Layout l;
  l.rect = BarRectOf(hwnd, bar, IsShown(hwnd, SB_VERT), IsShown(hwnd, SB_HORZ));
  bool vertical = bar == SB_VERT;
  l.length = vertical ? l.rect.bottom - l.rect.top : l.rect.right - l.rect.left;
  int thickness = vertical ? l.rect.right - l.rect.left : l.rect.bottom - l.rect.top;
  if (l.length <= 0 || thickness <= 0) return l;
  // Arrows are square; a bar too short for two of them shares its length between them.
  l.arrow = std::min(thickness, l.length / 2);
  int track = l.length - 2 * l.arrow;
  // With both arrows disabled the whole bar counts as disabled and shows no thumb.
  bool enabled = (s.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
  if (!enabled || track <= 0 || NeedsNoScrolling(s)) return l;
  std::int64_t range = static_cast<std::int64_t>(s.max) - s.min + 1;
  // The thumb takes the page's share of the track: 168 pixels, range 100 and page 10 give 16.
  // Without a page it is as long as the bar is thick.
  int thumb = s.page == 0 ? thickness : static_cast<int>(track * static_cast<std::int64_t>(s.page) / range);
  thumb = std::max(thumb, kMinThumb);
  if (thumb > track) return l;
  int span = MaxPos(s) - s.min;
  int travel = track - thumb;
  int clamped = std::clamp(pos, s.min, MaxPos(s));
  // Scales the position to pixels, rounding down: with min 0, span 90 and travel 152, position 45
  // lies 76 pixels into the track. The product is 64-bit because a large range times the travel
  // can exceed an int.
  int offset = span > 0 ? static_cast<int>(static_cast<std::int64_t>(clamped - s.min) * travel / span) : 0;
  l.thumbStart = l.arrow + offset;
  l.thumbEnd = l.thumbStart + thumb;
  return l;
}

// The inverse of the offset in LayoutOf, rounded to the nearest position: 76 pixels with travel
// 152 and span 90 give (6840 + 76) / 152 = 45. It takes the thumb's size from the layout, not its
// place.
int PosFromThumb(const Layout& l, const BarState& s, int thumbStart) {
  int travel = (l.length - 2 * l.arrow) - (l.thumbEnd - l.thumbStart);
  int span = MaxPos(s) - s.min;
  if (travel <= 0 || span <= 0) return s.min;
  // Dragging past either end holds the thumb at that end.
  int pixels = std::clamp(thumbStart - l.arrow, 0, travel);
  return s.min + static_cast<int>((static_cast<std::int64_t>(pixels) * span + travel / 2) / travel);
}

// The arrows are tested before the thumb, so they are still hit on a bar without one, while its
// bare track answers None. End offsets are exclusive: a point at thumbEnd is already PageForward.
Part PartAt(const Layout& l, int along) {
  if (l.length <= 0 || along < 0 || along >= l.length) return Part::None;
  if (along < l.arrow) return Part::ArrowBack;
  if (along >= l.length - l.arrow) return Part::ArrowForward;
  if (l.thumbEnd <= l.thumbStart) return Part::None;
  if (along < l.thumbStart) return Part::PageBack;
  if (along >= l.thumbEnd) return Part::PageForward;
  return Part::Thumb;
}

// Turns offsets along the bar into window coordinates, keeping the bar's full thickness.
static RECT PartRect(const Layout& l, int bar, int from, int to) {
  RECT r = l.rect;
  if (bar == SB_VERT) {
    r.top = l.rect.top + from;
    r.bottom = l.rect.top + to;
  } else {
    r.left = l.rect.left + from;
    r.right = l.rect.left + to;
  }
  return r;
}

static void PaintBar(HWND hwnd, HDC hdc, int bar) {
  WindowBars* bars = Obtain(hwnd);
  if (!bars || !IsShown(hwnd, bar)) return;
  const BarState& s = bars->bar[bar];
  bool tracking = bars->trackBar == bar;
  // While the thumb is dragged it is drawn at trackPos, as pos may not have changed yet.
  Layout l = LayoutOf(hwnd, bar, s, tracking && bars->trackPart == Part::Thumb ? s.trackPos : s.pos);
  // Records what is about to be drawn; PaintPendingBars compares against it to skip needless
  // repaints.
  bars->painted[bar] = PaintedBar{true, l.length, l.thumbStart, l.thumbEnd, s.disabledArrows};
  if (l.length <= 0) return;
  auto pressed = [&](Part p) { return tracking && bars->trackPart == p && bars->trackPressed; };

  UINT back = bar == SB_VERT ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
  UINT forward = bar == SB_VERT ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
  RECT backRect = PartRect(l, bar, 0, l.arrow);
  RECT forwardRect = PartRect(l, bar, l.length - l.arrow, l.length);
  DrawFrameControl(hdc, &backRect, DFC_SCROLL,
                   back | (pressed(Part::ArrowBack) ? DFCS_PUSHED | DFCS_FLAT : 0) |
                       ((s.disabledArrows & kDisableBack) ? DFCS_INACTIVE : 0));
  DrawFrameControl(hdc, &forwardRect, DFC_SCROLL,
                   forward | (pressed(Part::ArrowForward) ? DFCS_PUSHED | DFCS_FLAT : 0) |
                       ((s.disabledArrows & kDisableForward) ? DFCS_INACTIVE : 0));

  int trackFrom = l.arrow, trackTo = l.length - l.arrow;
  if (l.thumbEnd <= l.thumbStart) {
    // Without a thumb the track is one piece, and no page area can look pressed.
    FillTrack(hdc, PartRect(l, bar, trackFrom, trackTo), false);
  } else {
    FillTrack(hdc, PartRect(l, bar, trackFrom, l.thumbStart), pressed(Part::PageBack));
    FillTrack(hdc, PartRect(l, bar, l.thumbEnd, trackTo), pressed(Part::PageForward));
    RECT thumb = PartRect(l, bar, l.thumbStart, l.thumbEnd);
    // The face is filled first because DrawEdge with BF_RECT draws just the border.
    Fill(hdc, thumb, COLOR_3DFACE);
    DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
  }
}

void RedrawBar(HWND hwnd, int bar) {
  // A window that cannot be seen is not drawn, and its painted record stays as it was.
  if (!IsShown(hwnd, bar) || !IsWindowVisible(hwnd)) return;
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  PaintBar(hwnd, hdc, bar);
  ReleaseDC(hwnd, hdc);
}

// ---- scrollbar.h -------------------------------------------------------------------------

RECT BarRect(HWND hwnd, int bar) {
  if (!IsWindow(hwnd) || !ValidBar(bar)) return RECT{0, 0, 0, 0};
  return BarRectOf(hwnd, bar, IsShown(hwnd, SB_VERT), IsShown(hwnd, SB_HORZ));
}

void PaintBars(HWND hwnd, HDC windowDC) {
  if (!IsWindow(hwnd) || !windowDC) return;
  // Comes before the visibility checks, since the handler's SetScrollInfo may show or hide a bar.
  Sync(hwnd);
  bool vert = IsShown(hwnd, SB_VERT), horz = IsShown(hwnd, SB_HORZ);
  if (vert) PaintBar(hwnd, windowDC, SB_VERT);
  if (horz) PaintBar(hwnd, windowDC, SB_HORZ);
  if (vert && horz) {
    // The corner between the two bars.
    RECT v = BarRectOf(hwnd, SB_VERT, true, true);
    RECT h = BarRectOf(hwnd, SB_HORZ, true, true);
    RECT corner{v.left, h.top, v.right, h.bottom};
    // Neither bar covers this square, because BarRectOf shortens both when they appear together.
    Fill(windowDC, corner, COLOR_3DFACE);
  }
}

// Handlers run first because their SetScrollInfo calls can queue redraws, which the second half
// then handles in the same round.
void PaintPendingBars() {
  std::vector<HWND> syncs;
  // Swapping empties the shared list before any handler runs, so a request made meanwhile waits
  // for the next round and does not disturb this loop.
  syncs.swap(PendingSyncs());
  for (HWND hwnd : syncs) Sync(hwnd);
  std::vector<std::pair<HWND, int>> pending;
  pending.swap(PendingRedraws());
  for (auto [hwnd, bar] : pending) {
    WindowBars* bars = Find(hwnd);
    if (!bars) continue;
    // Cleared even if the bar turns out unchanged, so that the next SetScrollInfo can queue it
    // again.
    bars->redrawPending[bar] = false;
    const BarState& s = bars->bar[bar];
    Layout l = LayoutOf(hwnd, bar, s, s.pos);
    const PaintedBar& shown = bars->painted[bar];
    // A change of position may move the thumb by less than a pixel; the bar on screen is then
    // already right and is left alone.
    if (shown.valid && shown.length == l.length && shown.thumbStart == l.thumbStart && shown.thumbEnd == l.thumbEnd &&
        shown.disabledArrows == s.disabledArrows)
      continue;
    RedrawBar(hwnd, bar);
  }
}

}  // namespace platform::user::scrollbar

// ---- The API --------------------------------------------------------------------------

using namespace platform::user::scrollbar;

namespace {

bool ValidInfo(LPCSCROLLINFO lpsi) {
  // The platform also takes the older structure without nTrackPos.
  return lpsi && (lpsi->cbSize == sizeof(SCROLLINFO) || lpsi->cbSize == sizeof(SCROLLINFO) - sizeof(int));
}

// The arguments' checks of the calls below, each failure with its last error.
bool CheckWindow(HWND hwnd) {
  if (IsWindow(hwnd)) return true;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

// Hands the test's result back so it can follow CheckWindow in one condition; a bad window is then
// reported ahead of a bad parameter.
bool CheckParameter(bool valid) {
  if (!valid) SetLastError(ERROR_INVALID_PARAMETER);
  return valid;
}

// Refuses SB_BOTH, since the callers use nBar as an index into the per-bar state.
bool OneBar(int nBar) { return nBar == SB_HORZ || nBar == SB_VERT; }

}  // namespace

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow) {
  if (!CheckWindow(hWnd)) return FALSE;
  DWORD bits;
  switch (wBar) {
    case SB_HORZ:
      bits = WS_HSCROLL;
      break;
    case SB_VERT:
      bits = WS_VSCROLL;
      break;
    case SB_BOTH:
      bits = WS_HSCROLL | WS_VSCROLL;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  Obtain(hWnd);
  DWORD style = static_cast<DWORD>(GetWindowLong(hWnd, GWL_STYLE));
  DWORD changed = bShow ? (style | bits) : (style & ~bits);
  // An unchanged style skips the frame update, which would send messages to the window.
  if (changed != style) {
    SetWindowLong(hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // SWP_FRAMECHANGED makes the window recompute its client area around the bars; the other flags
    // leave its size, place, order and activation alone.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return TRUE;
}

// Merges the masked fields into the state, brings page and position into range, shows or hides the
// bar and queues a repaint. Returns the position after clamping, which may differ from the one
// asked for.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw) {
  if (!CheckWindow(hwnd) || !CheckParameter(OneBar(nBar) && ValidInfo(lpsi))) return 0;
  // Values held back by the window are older than this call, so they go in first and are then
  // overridden.
  Sync(hwnd);
  WindowBars* bars = Obtain(hwnd);
  if (!bars) return 0;
  BarState& s = bars->bar[nBar];
  // From now on GetScrollInfo answers for this bar even while it is hidden.
  s.used = true;

  if (lpsi->fMask & SIF_PAGE) s.page = lpsi->nPage;
  if (lpsi->fMask & SIF_RANGE) {
    s.min = lpsi->nMin;
    s.max = lpsi->nMax;
  }
  if (lpsi->fMask & SIF_POS) s.pos = lpsi->nPos;
  // The page never exceeds the range, and the position stays where a whole page fits.
  std::int64_t range = static_cast<std::int64_t>(s.max) - s.min + 1;
  // A maximum below the minimum counts as an empty range, which brings the page down to 0.
  if (range < 0) range = 0;
  if (static_cast<std::int64_t>(s.page) > range) s.page = static_cast<UINT>(range);
  // Runs whatever the mask, so a smaller range or a larger page also pulls the position back: 95
  // in 0..99 becomes 90 once the page is 10.
  s.pos = std::clamp(s.pos, s.min, MaxPos(s));

  // A change of position alone neither shows nor hides the bar.
  if (lpsi->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
    bool disableNoScroll = (lpsi->fMask & SIF_DISABLENOSCROLL) != 0;
    bool show = true;
    // With nothing to scroll, the bar is disabled if SIF_DISABLENOSCROLL was given and hidden
    // otherwise.
    if (NeedsNoScrolling(s)) {
      if (disableNoScroll)
        s.disabledArrows = ESB_DISABLE_BOTH;
      else
        show = false;
    } else if (disableNoScroll) {
      s.disabledArrows = ESB_ENABLE_BOTH;
    }
    if (IsShown(hwnd, nBar) != show) {
      ShowScrollBar(hwnd, nBar, show);
      // Showing or hiding the bar re-entered the window; take the state afresh.
      bars = Find(hwnd);
      // The window may have been destroyed meanwhile. The reference s must not be used from here
      // on.
      if (!bars) return 0;
    }
  }

  BarState& now = bars->bar[nBar];
  // Repainted before the next present rather than now: a run of changes, such as a list
  // box filled row by row, paints the bar once.
  if (redraw && !bars->redrawPending[nBar]) {
    // The flag keeps a bar from being queued twice before the next round.
    bars->redrawPending[nBar] = true;
    PendingRedraws().emplace_back(hwnd, nBar);
  }
  return now.pos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi) {
  if (!CheckWindow(hwnd) || !CheckParameter(OneBar(nBar) && ValidInfo(lpsi))) return FALSE;
  Sync(hwnd);
  // A bar never set through the API answers only while the window's style shows it.
  WindowBars* bars = Find(hwnd);
  // A bar that SetScrollInfo hid because everything fitted still reports its values, since it is
  // marked as used.
  if (!IsShown(hwnd, nBar) && !(bars && bars->bar[nBar].used)) {
    SetLastError(ERROR_NO_SCROLLBARS);
    return FALSE;
  }
  if (!bars) bars = Obtain(hwnd);
  const BarState& s = bars->bar[nBar];
  if (lpsi->fMask & SIF_PAGE) lpsi->nPage = s.page;
  if (lpsi->fMask & SIF_RANGE) {
    lpsi->nMin = s.min;
    lpsi->nMax = s.max;
  }
  if (lpsi->fMask & SIF_POS) lpsi->nPos = s.pos;
  // The older structure ends before nTrackPos, so writing it there would land past the caller's
  // memory.
  if ((lpsi->fMask & SIF_TRACKPOS) && lpsi->cbSize == sizeof(SCROLLINFO)) lpsi->nTrackPos = s.trackPos;
  return (lpsi->fMask & SIF_ALL) != 0;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw) {
  if (!CheckWindow(hWnd) || !CheckParameter(OneBar(nBar))) return 0;
  WindowBars* bars = Obtain(hWnd);
  if (!bars) return 0;
  // Held-back values are taken in first so that the previous position returned is current. The
  // handler can re-enter the window, hence the fresh lookup.
  Sync(hWnd);
  bars = Find(hWnd);
  if (!bars) return 0;
  int previous = bars->bar[nBar].pos;
  // SIF_POS alone keeps range, page and visibility as they are, while SetScrollInfo still clamps
  // the position.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return previous;
}

int GetScrollPos(HWND hWnd, int nBar) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  // 0 is the answer on failure as well as a valid position.
  return GetScrollInfo(hWnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  if (!CheckWindow(hWnd) || !CheckParameter(OneBar(nBar))) return FALSE;
  // The subtraction is 64-bit so that it cannot wrap: -2000000000 to 2000000000 spans 4000000000
  // and is refused.
  if (static_cast<std::int64_t>(nMaxPos) - nMinPos > INT32_MAX) {
    SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
    return FALSE;
  }
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(hWnd, nBar, &si, bRedraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos) {
  if (!CheckParameter(lpMinPos && lpMaxPos)) return FALSE;
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  // On failure both outputs are set to 0, so the caller never reads stale values.
  if (!GetScrollInfo(hWnd, nBar, &si)) {
    *lpMinPos = *lpMaxPos = 0;
    return FALSE;
  }
  *lpMinPos = si.nMin;
  *lpMaxPos = si.nMax;
  return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows) {
  if (!CheckWindow(hWnd) || !CheckParameter(wSBflags == SB_HORZ || wSBflags == SB_VERT || wSBflags == SB_BOTH))
    return FALSE;
  if (!Obtain(hWnd)) return FALSE;
  Sync(hWnd);
  BOOL changed = FALSE;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != bar) continue;
    // Looked up on every pass, since drawing the first bar may have affected the window. If the
    // state is gone, the answer covers the bars done so far.
    WindowBars* bars = Find(hWnd);
    if (!bars) return changed;
    UINT arrows = wArrows & ESB_DISABLE_BOTH;
    bars->bar[bar].used = true;
    if (bars->bar[bar].disabledArrows == arrows) continue;
    bars->bar[bar].disabledArrows = arrows;
    changed = TRUE;
    // Drawn at once, unlike SetScrollInfo, which leaves the repaint to PaintPendingBars.
    RedrawBar(hWnd, bar);
  }
  // The platform answers FALSE when the arrows were already as asked.
  return changed;
}
