// A property box on a real list box window (owner-draw, notifying, with a vertical scroll
// bar), the child of a visible framework window, as the dialog holds it.
#pragma once

#include <string>
#include <vector>

#include "box/property_box.h"
#include "platform/framework.h"

namespace test_support {

// Creates the parent at `parentRect` (screen) and the box 200x180 at its client origin.
bool CreatePropertyBox(CWnd& parent, CPropertyBox& box, const CRect& parentRect);
// Empties the box and destroys both windows.
void DestroyPropertyBox(CWnd& parent, CPropertyBox& box);
// The names of the box's rows, top to bottom.
std::vector<std::string> RowNames(CPropertyBox& box);

}  // namespace test_support
