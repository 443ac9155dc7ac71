// Internals of the standard scroll bars shared by their drawing, API and tracking files.
#pragma once

#include "platform/user/scrollbar.h"

namespace platform::user::scrollbar {

// EnableScrollBar's arrow flags (ESB_DISABLE_LTUP / ESB_DISABLE_RTDN).
constexpr UINT kDisableBack = 0x0001;
constexpr UINT kDisableForward = 0x0002;
// The thumb never gets shorter than this.
constexpr int kMinThumb = 8;

struct BarState {
  int min = 0;  // range, inclusive; a new standard bar has 0..100
  int max = 100;
  UINT page = 0;            // page size, 0 for none
  int pos = 0;              // current position
  int trackPos = 0;         // the thumb's position while it is dragged
  UINT disabledArrows = 0;  // kDisableBack | kDisableForward
  bool used = false;        // set or enabled through the API at least once
};

enum class Part { None, ArrowBack, PageBack, Thumb, PageForward, ArrowForward };

// What a bar last showed on screen, so a deferred redraw can tell whether it is needed.
struct PaintedBar {
  bool valid = false;
  int length = 0;
  int thumbStart = 0;
  int thumbEnd = 0;
  UINT disabledArrows = 0;
};

struct WindowBars {
  BarState bar[2];              // indexed by SB_HORZ, SB_VERT
  PaintedBar painted[2];        // as last drawn by PaintBar
  bool redrawPending[2] = {};   // a redraw was asked and waits for the next present
  SyncHandler sync = nullptr;   // hands over values the window kept back (SetSyncHandler)
  int trackBar = -1;            // the bar being tracked, -1 when none
  Part trackPart = Part::None;  // the part the button went down on
  bool trackPressed = false;    // the pointer is over that part, so it is drawn pressed
};

// Where the parts of a bar lie, along its length from its top or left end.
struct Layout {
  RECT rect{0, 0, 0, 0};  // the bar in window coordinates
  int length = 0;         // along the bar
  int arrow = 0;          // length of each arrow button
  int thumbStart = 0;     // the thumb, [thumbStart, thumbEnd); empty when none is shown
  int thumbEnd = 0;
};

WindowBars* Find(HWND hwnd);
// Lets the window hand over the values it kept back, if it registered a handler.
void Sync(HWND hwnd);
WindowBars* Obtain(HWND hwnd);  // creates the default state; null for a bad handle
bool IsShown(HWND hwnd, int bar);
int MaxPos(const BarState& s);
bool NeedsNoScrolling(const BarState& s);
Layout LayoutOf(HWND hwnd, int bar, const BarState& s, int pos);
int PosFromThumb(const Layout& l, const BarState& s, int thumbStart);
Part PartAt(const Layout& l, int along);
void RedrawBar(HWND hwnd, int bar);

}  // namespace platform::user::scrollbar
