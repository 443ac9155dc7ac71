// The 3D edges of the classic look, for DrawEdge and the frame controls.
#pragma once

#include "platform/gdi/painter.h"

namespace platform::gdi {

// Draws an edge on `r` (surface coordinates) and returns the rectangle inside it.
RECT PaintEdge(Painter& painter, RECT r, UINT edge, UINT flags);

}  // namespace platform::gdi
