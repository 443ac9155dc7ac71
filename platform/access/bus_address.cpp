/*
 * Finds the accessibility bus from the environment first and the session bus second.
 * SearchAccessibilityBus makes one pass over a private session-bus connection: with
 * org.a11y.Status on it returns an address, with it off it moves the connection into an
 * AccessibilitySwitch. Poll() then repeats the same status and address queries over that
 * connection. Every D-Bus call depends on LoadDbusLibrary having succeeded, so it stands ahead of
 * Connect.
 */
#include "platform/access/bus_address.h"

#include <X11/X.h>
#include <X11/Xatom.h>
#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/access/dbus_library.h"
#include "platform/access/dbus_message.h"
#include "platform/display/sdl/sdl_libraries.h"

namespace platform::access {
namespace {

// How long start-up waits for the session bus's answers.
constexpr int kCallTimeoutMs = 1000;

// A variable that is set but empty counts as unset, so the search goes on to the next source.
bool Set(const char* value) { return value != nullptr && *value != '\0'; }

// A private connection has to be closed by its owner before the last reference goes; dropping the
// reference alone does not do it.
struct ConnectionClose {
  void operator()(DBusConnection* c) const {
    dbus_connection_close(c);
    dbus_connection_unref(c);
  }
};
using PrivateConnection = std::unique_ptr<DBusConnection, ConnectionClose>;

// Null when the address cannot be opened or the bus refuses the registration. Registration comes
// first because a bus serves no other calls before it.
PrivateConnection Connect(const std::string& address) {
  DBusError error;
  dbus_error_init(&error);
  PrivateConnection connection(dbus_connection_open_private(address.c_str(), &error));
  if (connection && !dbus_bus_register(connection.get(), &error)) connection.reset();
  dbus_error_free(&error);
  // Losing the session bus must not end the program, which is what libdbus does on a disconnect
  // with this flag on.
  if (connection) dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
  return connection;
}

// Blocks for up to kCallTimeoutMs. An error reply, a timeout and a lost connection all come back
// as null; the caller keeps its own reference to the call.
Message Call(DBusConnection* bus, DBusMessage* call) {
  DBusError error;
  dbus_error_init(&error);
  Message reply(dbus_connection_send_with_reply_and_block(bus, call, kCallTimeoutMs, &error));
  dbus_error_free(&error);
  return reply;
}

// Properties.Get wraps the value in a variant, so both the outer and the inner type are checked. A
// failure of any kind reads as "off".
bool StatusSays(DBusConnection* bus, const char* property) {
  Message call(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get"));
  Writer(call.get()).str("org.a11y.Status").str(property);
  Message reply = Call(bus, call.get());
  if (!reply) return false;
  DBusMessageIter iter, inner;
  if (!dbus_message_iter_init(reply.get(), &iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_VARIANT)
    return false;
  dbus_message_iter_recurse(&iter, &inner);
  if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_BOOLEAN) return false;
  // libdbus writes a four-byte dbus_bool_t, which would overrun a bool.
  dbus_bool_t on = FALSE;
  dbus_message_iter_get_basic(&inner, &on);
  return on != FALSE;
}

// The address the desktop's accessibility bus publishes on the X root window, when it does.
std::string RootWindowProperty() {
  const std::optional<display::sdl::X11Property> bus =
      display::sdl::X11RootWindowProperty("AT_SPI_BUS", XA_STRING, 1024);
  // An XA_STRING property consists of bytes, hence format 8; anything else counts as not
  // published.
  return bus && bus->format == 8 ? bus->data : std::string();
}

std::string GetAddress(DBusConnection* bus) {
  Message call(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
  Message reply = Call(bus, call.get());
  if (!reply) return {};
  Reader reader(reply.get());
  std::string address = reader.str();
  return reader.ok() ? address : std::string();
}

}  // namespace

// With XDG_RUNTIME_DIR=/run/user/1000 and a socket there, the result is
// unix:path=/run/user/1000/bus.
std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); Set(address)) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!Set(runtime)) return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat st {};
  if (stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return {};
  return "unix:path=" + socket;
}

// Completed here so that the header needs no D-Bus types.
struct AccessibilitySwitch::Connection {
  PrivateConnection bus;
};

AccessibilitySwitch::AccessibilitySwitch(std::unique_ptr<Connection> session) : m_session(std::move(session)) {
  // With a null error libdbus only queues the rule and does not wait for an answer, so the flush
  // below is what sends it.
  dbus_bus_add_match(m_session->bus.get(),
                     "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
                     "path='/org/a11y/bus'",
                     nullptr);
  dbus_connection_flush(m_session->bus.get());
}

// Defaulted here, where Connection is complete; unique_ptr cannot delete an incomplete type.
AccessibilitySwitch::~AccessibilitySwitch() = default;

// The descriptor belongs to the connection and must not be closed by the caller; -1 when there is
// none.
int AccessibilitySwitch::fd() const {
  int fd = -1;
  dbus_connection_get_unix_fd(m_session->bus.get(), &fd);
  return fd;
}

std::optional<std::string> AccessibilitySwitch::Poll() {
  DBusConnection* bus = m_session->bus.get();
  if (!dbus_connection_read_write(bus, 0) || !dbus_connection_get_is_connected(bus)) return std::nullopt;
  bool changed = false;
  // Empties the queue before asking anything, so several signals cost one round of queries. Popped
  // messages are owned here.
  while (DBusMessage* m = dbus_connection_pop_message(bus)) {
    changed |= dbus_message_is_signal(m, "org.freedesktop.DBus.Properties", "PropertiesChanged") != 0;
    dbus_message_unref(m);
  }
  // The signal is only a hint that something changed; the current values are asked for afresh.
  if (!changed || (!StatusSays(bus, "IsEnabled") && !StatusSays(bus, "ScreenReaderEnabled"))) return std::string();
  if (std::string address = RootWindowProperty(); !address.empty()) return address;
  return GetAddress(bus);
}

BusSearch SearchAccessibilityBus() {
  BusSearch found;
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); Set(address)) {
    if (LoadDbusLibrary()) found.address = address;
    return found;
  }
  const std::string session = SessionBusAddress();
  if (session.empty() || !LoadDbusLibrary()) return found;
  PrivateConnection bus = Connect(session);
  if (!bus) return found;
  // Only a bus that is there: asking an absent one would have the session bus start it.
  if (!dbus_bus_name_has_owner(bus.get(), "org.a11y.Bus", nullptr)) return found;
  if (!StatusSays(bus.get(), "IsEnabled") && !StatusSays(bus.get(), "ScreenReaderEnabled")) {
    // The connection moves into the switch and so outlives this function; on the other paths it is
    // closed on return.
    found.watch = std::make_unique<AccessibilitySwitch>(
        std::make_unique<AccessibilitySwitch::Connection>(AccessibilitySwitch::Connection{std::move(bus)}));
    return found;
  }
  found.address = RootWindowProperty();
  if (found.address.empty()) found.address = GetAddress(bus.get());
  return found;
}

}  // namespace platform::access
