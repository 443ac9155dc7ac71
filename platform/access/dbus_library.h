// libdbus, loaded on demand (dbus_library.cpp).
#pragma once

namespace platform::access {

// Loads libdbus-1 if it is not loaded yet; false when it cannot be (the bridge then stays
// off). Every D-Bus call of the bridge comes after it.
bool LoadDbusLibrary();

}  // namespace platform::access
