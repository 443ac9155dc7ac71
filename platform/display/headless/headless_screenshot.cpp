// Kept apart from the display itself so that only programs taking screenshots need PNG.
#include "platform/display/headless/headless_display.h"
#include "platform/gdi/surface_dc.h"

namespace platform::display {

bool HeadlessDisplay::screenshot(const std::string& path) const { return gdi::WritePng(m_presented, path); }

}  // namespace platform::display
