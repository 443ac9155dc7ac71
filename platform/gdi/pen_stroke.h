// Stroking lines with a pen: Bresenham for cosmetic pens (styled ones alternate their dashes
// with the background colour in OPAQUE mode), a square stamp of the pen's width for wide ones.
#pragma once

#include "platform/gdi/painter.h"

namespace platform::gdi {

// Strokes from a to b in surface coordinates with the context's pen and ROP2. A 1-pixel
// line leaves out b; a wide line covers it (its stamp is centred on both ends).
void StrokeLine(Painter& painter, POINT a, POINT b);

// The width in pixels that the selected pen draws with (0 for a null pen).
int PenWidth(const DeviceContext& dc);

}  // namespace platform::gdi
