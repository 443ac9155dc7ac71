// Finding the accessibility bus as the desktop's toolkits do, without starting anything.
#pragma once

#include <string>

namespace platform::access {

// The address of the accessibility bus when assistive technology is to be served, empty
// otherwise: AT_SPI_BUS_ADDRESS when set; else, when a session bus is there and it says
// accessibility is on (org.a11y.Status IsEnabled or ScreenReaderEnabled), the AT_SPI_BUS
// property of the X root window or org.a11y.Bus.GetAddress. With no session bus, or with
// accessibility off, nothing is connected to and the answer is empty.
std::string FindAccessibilityBus();

// The session bus's address as the environment gives it (DBUS_SESSION_BUS_ADDRESS, or the
// user bus socket in XDG_RUNTIME_DIR); empty when there is none. Never starts a bus.
std::string SessionBusAddress();

}  // namespace platform::access
