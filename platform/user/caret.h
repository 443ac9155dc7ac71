// The caret: one per process, owned by a window, drawn by the platform by inverting its
// rectangle in the owner's client area. Painting calls these around BeginPaint/EndPaint so
// that a window's drawing never mixes with a visible caret.
#pragma once

#include "platform/api.h"

namespace platform::user::caret {

void BeforePaint(HWND hwnd);  // hides the caret while `hwnd` paints, if it is there
void AfterPaint(HWND hwnd);   // shows it again
void Forget(HWND hwnd);       // the window is being destroyed

}  // namespace platform::user::caret
