// The bridge from the window system's accessibility interface to AT-SPI, the protocol of
// the Linux desktop's screen readers. It is a client of the window system, as a screen
// reader's bridge is on the platform: it reads every window through AccessibleObjectFromWindow
// and hears every change through SetWinEventHook, and speaks the AT-SPI D-Bus interfaces on
// the accessibility bus. It runs on the one UI thread, inside the display's wait.
#pragma once

namespace platform::access {

// Starts the bridge when there is a desktop (not the headless display) and an accessibility
// bus that is switched on (FindAccessibilityBus); else does nothing and costs nothing more.
// True when the bridge runs (also when it already ran).
bool StartBridge();
// Leaves the bus (also done at exit).
void StopBridge();
bool BridgeRunning();

}  // namespace platform::access
