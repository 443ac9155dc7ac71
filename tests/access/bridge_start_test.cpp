// When the bridge starts: only on a desktop and with an accessibility bus switched on.
// Without one it starts nothing and maps no library for it; a bus named but not there is no
// fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/access/access.h"

namespace {

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(library) != std::string::npos) return true;
  return false;
}

// Sets an environment variable for one test (an empty value removes it), then puts it back.
class Env {
 public:
  Env(const char* name, const char* value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (m_had) m_old = old;
    if (*value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    if (m_had)
      setenv(m_name, m_old.c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_had = false;
  std::string m_old;
};

TEST(BridgeStart, NeedsADesktopAndABusAndWithoutThemLoadsNothing) {
  Env session("DBUS_SESSION_BUS_ADDRESS", "");
  Env runtime("XDG_RUNTIME_DIR", "");
  Env named("AT_SPI_BUS_ADDRESS", "");
  {
    // The headless display is no desktop, whatever bus is named.
    Env display("PLATFORM_DISPLAY", "headless");
    Env bus("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/at-spi-bus");
    EXPECT_FALSE(platform::access::StartBridge());
  }
  Env display("PLATFORM_DISPLAY", "sdl");
  // No session bus and no accessibility bus: nothing.
  EXPECT_FALSE(platform::access::StartBridge());
  EXPECT_FALSE(platform::access::BridgeRunning());
  EXPECT_FALSE(Mapped("libdbus-1"));
  // A bus that is named but not there: still nothing, and no fault.
  Env bus("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/at-spi-bus");
  EXPECT_FALSE(platform::access::StartBridge());
  EXPECT_FALSE(platform::access::BridgeRunning());
}

}  // namespace
