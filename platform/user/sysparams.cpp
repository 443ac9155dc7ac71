// System metrics in the classic look, and the small global settings of the window system.
#include <utility>

#include "platform/base/int_math.h"
#include "platform/user/window.h"

using namespace platform::user;

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return Ready().screen.width;
    case SM_CYSCREEN:
      return Ready().screen.height;
    case SM_CYFULLSCREEN:
      return Ready().screen.height - 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
      return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
      return 18;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
      return 12;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_MOUSEWHEELPRESENT:
      return 1;
    default:
      return 0;
  }
}

UINT GetDoubleClickTime() { return S().doubleClickTime; }

BOOL SetDoubleClickTime(UINT interval) {
  // Zero restores the default.
  S().doubleClickTime = interval ? interval : 500;
  return TRUE;
}

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = S().cursor;
  return TRUE;
}

// Moves the pointer as the window system sees it; the host's pointer is not warped.
BOOL SetCursorPos(int x, int y) {
  S().cursor = POINT{platform::clampCoordinate(x), platform::clampCoordinate(y)};
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) { return std::exchange(S().cursorShape, cursor); }

// One arrow cursor for every name: the host draws its own pointer.
HCURSOR LoadCursor(HINSTANCE, LPCTSTR) { return reinterpret_cast<HCURSOR>(static_cast<ULONG_PTR>(0x10003)); }

BOOL MessageBeep(UINT) { return TRUE; }

namespace platform::user {

MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
  const State& s = S();
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{s.screen.width, s.screen.height};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize =
      POINT{s.screen.width + 2 * GetSystemMetrics(SM_CXFRAME), s.screen.height + 2 * GetSystemMetrics(SM_CYFRAME)};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // The window may answer anything; the sizes and positions go into placement sums.
  for (POINT* p : {&mmi.ptMaxSize, &mmi.ptMaxPosition, &mmi.ptMinTrackSize, &mmi.ptMaxTrackSize})
    *p = POINT{clampCoordinate(p->x), clampCoordinate(p->y)};
  return mmi;
}

}  // namespace platform::user
