// The standard scroll bars of windows with WS_VSCROLL / WS_HSCROLL: state, geometry in the
// non-client area, drawing and mouse tracking. The default window procedure calls these;
// the Set/GetScroll* API functions are implemented on top of them.
#pragma once

#include "platform/api.h"

namespace platform::user::scrollbar {

// The bar's rectangle in window coordinates (relative to the window's top-left corner),
// empty when the window has no such bar. `bar` is SB_VERT or SB_HORZ.
RECT BarRect(HWND hwnd, int bar);
// Draws every bar the window has into its window DC (window coordinates).
void PaintBars(HWND hwnd, HDC windowDC);
// Called by the default procedure for WM_NCLBUTTONDOWN with HTVSCROLL / HTHSCROLL: runs
// the tracking loop (arrows, page areas, thumb) and sends WM_VSCROLL / WM_HSCROLL to the
// window until the button is released.
void TrackMouse(HWND hwnd, int bar, POINT screenPoint);
// Repaints the bars whose SetScrollInfo asked for a redraw since the last call and whose
// thumb or arrows now differ from what the screen shows. The window system calls it before
// each present, so a run of changes (a list box filled row by row) paints a bar once.
void PaintPendingBars();
// A window may keep its bar's values to itself for a while (a list box through a run of row
// changes) and hand them over when asked: the bars call its handler before they read,
// change or paint that window's bars, and before the next present once RequestSync said
// that values are waiting. The handler calls SetScrollInfo; null removes it.
using SyncHandler = void (*)(HWND hwnd);
void SetSyncHandler(HWND hwnd, SyncHandler handler);
void RequestSync(HWND hwnd);

}  // namespace platform::user::scrollbar
