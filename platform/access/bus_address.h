// Finding the accessibility bus as the desktop's toolkits do, without starting anything.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::access {

// The session bus's switch for accessibility (org.a11y.Status), watched while the
// accessibility bus is there but switched off, so that a screen reader started later finds
// the program, as the desktop's toolkits do.
class AccessibilitySwitch {
 public:
  struct Connection;
  explicit AccessibilitySwitch(std::unique_ptr<Connection> session);
  ~AccessibilitySwitch();
  int fd() const;
  // Reads what the session bus brought: the accessibility bus's address once it is switched
  // on, empty while it stays off, nullopt when the session bus has gone.
  std::optional<std::string> Poll();

 private:
  std::unique_ptr<Connection> m_session;
};

struct BusSearch {
  std::string address;                         // the bus to serve; empty for none
  std::unique_ptr<AccessibilitySwitch> watch;  // the bus is there but off: its switch
};

// The address of the accessibility bus when assistive technology is to be served:
// AT_SPI_BUS_ADDRESS when set; else, when a session bus is there and it says accessibility
// is on (org.a11y.Status IsEnabled or ScreenReaderEnabled), the AT_SPI_BUS property of the X
// root window or org.a11y.Bus.GetAddress. With no session bus, or no accessibility bus on
// it, nothing is kept; with the accessibility bus switched off, the switch to watch.
BusSearch SearchAccessibilityBus();

// The session bus's address as the environment gives it (DBUS_SESSION_BUS_ADDRESS, or the
// user bus socket in XDG_RUNTIME_DIR); empty when there is none. Never starts a bus.
std::string SessionBusAddress();

}  // namespace platform::access
