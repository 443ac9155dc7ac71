// Placeholder until the scroll bars are written: windows show no bars yet.
#include "platform/user/scrollbar.h"

namespace platform::user::scrollbar {

RECT BarRect(HWND, int) { return RECT{0, 0, 0, 0}; }
void PaintBars(HWND, HDC) {}
void TrackMouse(HWND, int, POINT) {}
void Forget(HWND) {}

}  // namespace platform::user::scrollbar
