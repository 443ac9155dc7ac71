/*
 * Connects the process to the accessibility bus and serves it on the UI thread. StartBridge goes
 * straight to StartOn when the bus has an address, or else may park a watch whose descriptor wakes
 * HearSwitch, which calls StartOn later. StartOn connects, registers the object paths and embeds
 * the application in the registry, and only then hooks window events and joins the display's wait.
 * From there Dispatch feeds bus messages to the Bridge through HandleMessage, and HearWinEvent
 * feeds it window events. All of them share one Running, which StopBridge resets.
 */
#include "platform/access/bridge.h"

#include <cstdlib>
#include <memory>

#include "platform/access/access.h"
#include "platform/access/bus_address.h"
#include "platform/access/paths.h"
#include "platform/display/config.h"
#include "platform/display/wait_source.h"

namespace platform::access {
namespace {

// How long start-up waits for the registry to take us in (it may be started on demand).
constexpr int kEmbedTimeoutMs = 5000;

// Holds either a bridge with its hook and descriptor, or a watch, but not both: HearSwitch drops
// the watch before it calls StartOn.
struct Running {
  std::unique_ptr<Bridge> bridge;
  HWINEVENTHOOK hook = nullptr;
  int fd = -1;
  std::unique_ptr<AccessibilitySwitch> watch;  // while the bus is there but switched off
};

Running& Current() {
  static Running running;
  return running;
}

void CALLBACK HearWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD, DWORD) {
  if (Bridge* bridge = Current().bridge.get()) bridge->OnWinEvent(event, hwnd, idObject, idChild);
}

DBusHandlerResult HandleMessage(DBusConnection*, DBusMessage* message, void*) {
  Bridge* bridge = Current().bridge.get();
  return bridge ? bridge->Handle(message) : DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

const DBusObjectPathVTable kObjects = {nullptr, HandleMessage, nullptr, nullptr, nullptr, nullptr};

// Reads and answers what the bus has brought; leaves the bus when it has gone away.
void Dispatch() {
  Running& r = Current();
  if (!r.bridge) return;
  DBusConnection* bus = r.bridge->bus();
  // The timeout of 0 keeps this from blocking, since it runs inside the display's wait.
  if (!dbus_connection_read_write(bus, 0) || !dbus_connection_get_is_connected(bus)) {
    StopBridge();
    return;
  }
  // The bridge owns bus and closes it when destroyed, so r.bridge is tested again before each
  // further use of bus.
  while (r.bridge && dbus_connection_dispatch(bus) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  if (r.bridge) dbus_connection_flush(bus);
}

// A private connection has to be closed by its owner before the last unref: here when registration
// fails, otherwise in ~Bridge. The error text is dropped; the caller only sees null.
DBusConnection* ConnectTo(const std::string& address) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
  if (bus && !dbus_bus_register(bus, &error)) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    bus = nullptr;
  }
  dbus_error_free(&error);
  // With this off, losing the bus does not end the process; Dispatch notices the loss and stops
  // the bridge.
  if (bus) dbus_connection_set_exit_on_disconnect(bus, FALSE);
  return bus;
}

// Asks the registry to take the application in as a child of the desktop; its answer is
// the desktop, our parent.
bool Embed(Bridge& bridge) {
  Message call(dbus_message_new_method_call("org.a11y.atspi.Registry", kRootPath, "org.a11y.atspi.Socket", "Embed"));
  Writer(call.get()).ref(bridge.Ref(Node{}));
  DBusError error;
  dbus_error_init(&error);
  // Blocks the UI thread until the answer or the timeout. Other messages that arrive meanwhile
  // stay queued for the Dispatch at the end of StartOn.
  Message reply(dbus_connection_send_with_reply_and_block(bridge.bus(), call.get(), kEmbedTimeoutMs, &error));
  dbus_error_free(&error);
  if (!reply) return false;
  DBusMessageIter iter, inner;
  if (!dbus_message_iter_init(reply.get(), &iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRUCT)
    return false;
  dbus_message_iter_recurse(&iter, &inner);
  const char* name = nullptr;
  const char* path = nullptr;
  if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_STRING) return false;
  dbus_message_iter_get_basic(&inner, &name);
  dbus_message_iter_next(&inner);
  if (dbus_message_iter_get_arg_type(&inner) != DBUS_TYPE_OBJECT_PATH) return false;
  dbus_message_iter_get_basic(&inner, &path);
  bridge.desktop = ObjectRef{name, path};
  return true;
}

bool DesktopDisplay() {
  auto parsed = display::DisplayConfigFromEnvironment();
  const auto* config = std::get_if<display::DisplayConfig>(&parsed);
  return config != nullptr && config->kind != display::DisplayConfig::Kind::Headless;
}

}  // namespace

Bridge::~Bridge() {
  dbus_connection_close(m_bus);
  dbus_connection_unref(m_bus);
}

ObjectRef Bridge::Ref(const Node& node) const { return ObjectRef{m_name, PathOf(node)}; }
ObjectRef Bridge::NullRef() const { return ObjectRef{m_name, kNullPath}; }

void Bridge::Send(DBusMessage* message) {
  dbus_connection_send(m_bus, message, nullptr);
  dbus_connection_flush(m_bus);
}

namespace {

bool StartOn(const std::string& address) {
  Running& r = Current();
  DBusConnection* bus = ConnectTo(address);
  if (!bus) return false;
  const char* name = dbus_bus_get_unique_name(bus);
  // From here on the Bridge owns bus, so the early returns below close the connection by
  // destroying it.
  auto bridge = std::make_unique<Bridge>(bus, name ? name : "");
  if (!dbus_connection_register_fallback(bus, kAccessiblePrefix, &kObjects, nullptr) ||
      !dbus_connection_register_object_path(bus, kCachePath, &kObjects, nullptr))
    return false;
  r.bridge = std::move(bridge);
  if (!Embed(*r.bridge) || !dbus_connection_get_unix_fd(bus, &r.fd)) {
    r.bridge.reset();
    return false;
  }
  r.hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, HearWinEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  display::AddWaitSource(r.fd, Dispatch);
  // The static registers the handler once, however often the bridge starts. Current() built its
  // object earlier, and exit work runs in reverse order, so StopBridge still finds that object
  // alive.
  static const bool stopsAtExit = std::atexit(StopBridge) == 0;
  (void)stopsAtExit;
  // What came while we waited for the registry.
  Dispatch();
  return true;
}

// The switch turned: the bridge starts; the session bus went away: nothing more to watch.
void HearSwitch() {
  Running& r = Current();
  if (!r.watch) return;
  std::optional<std::string> address = r.watch->Poll();
  // An empty address means the bus is still switched off, so the watch goes on; no value at all
  // ends it without a start.
  if (address && address->empty()) return;
  // The descriptor comes from the watch, so it must leave the wait before the watch is destroyed.
  display::RemoveWaitSource(r.watch->fd());
  r.watch.reset();
  if (address) StartOn(*address);
}

}  // namespace

// False can also mean that only a watch was set up; the bridge may then start later by itself.
bool StartBridge() {
  Running& r = Current();
  if (r.bridge) return true;
  // The headless display is no desktop: nobody is there to read it.
  if (r.watch || !DesktopDisplay()) return false;
  BusSearch found = SearchAccessibilityBus();
  if (!found.address.empty()) return StartOn(found.address);
  if (found.watch) {
    r.watch = std::move(found.watch);
    display::AddWaitSource(r.watch->fd(), HearSwitch);
  }
  return false;
}

// A second call does nothing, and a watch without a bridge is left in place. The hook and the wait
// source go before the connection is closed, so neither can call into a bridge being destroyed.
void StopBridge() {
  Running& r = Current();
  if (!r.bridge) return;
  if (r.hook) UnhookWinEvent(r.hook);
  display::RemoveWaitSource(r.fd);
  r = Running{};
}

bool BridgeRunning() { return Current().bridge != nullptr; }

}  // namespace platform::access
