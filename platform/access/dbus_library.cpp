// libdbus is loaded when a session bus or an accessibility bus is named, not with the
// program: the bridge's D-Bus calls go through entries found in the library then. The
// program links these instead of the library itself.
#include "platform/access/dbus_library.h"

#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Nothing closes this handle again, so the entries cached by the functions below stay valid for
// the life of the program.
void* g_dbus = nullptr;

// Every D-Bus call comes after LoadDbusLibrary succeeded, so a function missing here is a
// fault of the program's own, reported before anything reads a null entry.
template <typename Fn>
Fn Entry(const char* name) {
  // A call made before the library is loaded takes the same path as a missing function: message,
  // then abort.
  void* entry = g_dbus != nullptr ? dlsym(g_dbus, name) : nullptr;
  if (entry == nullptr) {
    std::fprintf(stderr, "access: libdbus-1 has no %s\n", name);
    std::abort();
  }
  return reinterpret_cast<Fn>(entry);
}

}  // namespace

namespace platform::access {

// A failed load leaves the handle null, so a later call tries again. RTLD_NOW makes unresolved
// symbols fail here rather than in the middle of a call.
bool LoadDbusLibrary() {
  if (g_dbus == nullptr) g_dbus = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
  return g_dbus != nullptr;
}

}  // namespace platform::access

// Each function finds its entry once, on its first call.
#define PC_DBUS_ENTRY(fn) static const auto real = Entry<decltype(&fn)>(#fn)

// Defined under the library's own name, with the signature dbus.h declares. The lookup goes
// through the library's handle, so it finds libdbus's function and does not come back to this one.
// The same holds for the functions below.
void dbus_bus_add_match(DBusConnection* connection, const char* rule, DBusError* error) {
  PC_DBUS_ENTRY(dbus_bus_add_match);
  real(connection, rule, error);
}

// The string belongs to the connection and must not be freed.
const char* dbus_bus_get_unique_name(DBusConnection* connection) {
  PC_DBUS_ENTRY(dbus_bus_get_unique_name);
  return real(connection);
}

// False means either no owner or a failed query; SearchAccessibilityBus passes no error and treats
// both as an absent bus.
dbus_bool_t dbus_bus_name_has_owner(DBusConnection* connection, const char* name, DBusError* error) {
  PC_DBUS_ENTRY(dbus_bus_name_has_owner);
  return real(connection, name, error);
}

// Needed after dbus_connection_open_private, which connects but does not register. It blocks until
// the bus answers.
dbus_bool_t dbus_bus_register(DBusConnection* connection, DBusError* error) {
  PC_DBUS_ENTRY(dbus_bus_register);
  return real(connection, error);
}

// For private connections only; a shared one must not be closed by one of its users.
void dbus_connection_close(DBusConnection* connection) {
  PC_DBUS_ENTRY(dbus_connection_close);
  real(connection);
}

// Handles at most one queued message per call, so emptying the queue takes a loop on the returned
// status.
DBusDispatchStatus dbus_connection_dispatch(DBusConnection* connection) {
  PC_DBUS_ENTRY(dbus_connection_dispatch);
  return real(connection);
}

// Blocks until the outgoing queue is written.
void dbus_connection_flush(DBusConnection* connection) {
  PC_DBUS_ENTRY(dbus_connection_flush);
  real(connection);
}

dbus_bool_t dbus_connection_get_is_connected(DBusConnection* connection) {
  PC_DBUS_ENTRY(dbus_connection_get_is_connected);
  return real(connection);
}

// On failure *fd is left alone, which is why AccessibilitySwitch::fd starts from -1.
dbus_bool_t dbus_connection_get_unix_fd(DBusConnection* connection, int* fd) {
  PC_DBUS_ENTRY(dbus_connection_get_unix_fd);
  return real(connection, fd);
}

DBusConnection* dbus_connection_open_private(const char* address, DBusError* error) {
  PC_DBUS_ENTRY(dbus_connection_open_private);
  return real(address, error);
}

// Hands the message to the caller, who must unref it, and passes by the handlers registered on the
// connection.
DBusMessage* dbus_connection_pop_message(DBusConnection* connection) {
  PC_DBUS_ENTRY(dbus_connection_pop_message);
  return real(connection);
}

// Moves bytes but dispatches nothing; a timeout of 0 returns without waiting.
dbus_bool_t dbus_connection_read_write(DBusConnection* connection, int timeout_milliseconds) {
  PC_DBUS_ENTRY(dbus_connection_read_write);
  return real(connection, timeout_milliseconds);
}

// Answers for the path and everything below it, unless a more specific path is registered.
// user_data is kept as a bare pointer and must live as long as the registration.
dbus_bool_t dbus_connection_register_fallback(DBusConnection* connection, const char* path,
                                              const DBusObjectPathVTable* vtable, void* user_data) {
  PC_DBUS_ENTRY(dbus_connection_register_fallback);
  return real(connection, path, vtable, user_data);
}

// Answers for exactly this path, unlike the fallback above.
dbus_bool_t dbus_connection_register_object_path(DBusConnection* connection, const char* path,
                                                 const DBusObjectPathVTable* vtable, void* user_data) {
  PC_DBUS_ENTRY(dbus_connection_register_object_path);
  return real(connection, path, vtable, user_data);
}

// Only queues the message and takes its own reference, so the caller may release its own at once.
// False means out of memory, not a lost connection.
dbus_bool_t dbus_connection_send(DBusConnection* connection, DBusMessage* message, dbus_uint32_t* client_serial) {
  PC_DBUS_ENTRY(dbus_connection_send);
  return real(connection, message, client_serial);
}

// An error reply is turned into null plus the filled error. Other messages that arrive during the
// wait stay queued for later.
DBusMessage* dbus_connection_send_with_reply_and_block(DBusConnection* connection, DBusMessage* message,
                                                       int timeout_milliseconds, DBusError* error) {
  PC_DBUS_ENTRY(dbus_connection_send_with_reply_and_block);
  return real(connection, message, timeout_milliseconds, error);
}

void dbus_connection_set_exit_on_disconnect(DBusConnection* connection, dbus_bool_t exit_on_disconnect) {
  PC_DBUS_ENTRY(dbus_connection_set_exit_on_disconnect);
  real(connection, exit_on_disconnect);
}

void dbus_connection_unref(DBusConnection* connection) {
  PC_DBUS_ENTRY(dbus_connection_unref);
  real(connection);
}

// Does nothing to an error that was never set, so callers can run it after success and failure
// alike.
void dbus_error_free(DBusError* error) {
  PC_DBUS_ENTRY(dbus_error_free);
  real(error);
}

// Must come before the error is passed to any call; libdbus expects an initialised, unset error.
void dbus_error_init(DBusError* error) {
  PC_DBUS_ENTRY(dbus_error_init);
  real(error);
}

// May be null: a method call need not name its interface.
const char* dbus_message_get_interface(DBusMessage* message) {
  PC_DBUS_ENTRY(dbus_message_get_interface);
  return real(message);
}

const char* dbus_message_get_member(DBusMessage* message) {
  PC_DBUS_ENTRY(dbus_message_get_member);
  return real(message);
}

// True when the caller wants no answer, so a reply may be left out.
dbus_bool_t dbus_message_get_no_reply(DBusMessage* message) {
  PC_DBUS_ENTRY(dbus_message_get_no_reply);
  return real(message);
}

const char* dbus_message_get_path(DBusMessage* message) {
  PC_DBUS_ENTRY(dbus_message_get_path);
  return real(message);
}

int dbus_message_get_type(DBusMessage* message) {
  PC_DBUS_ENTRY(dbus_message_get_type);
  return real(message);
}

// Returns an int-sized flag, which Poll compares with 0 before folding it into its bool.
dbus_bool_t dbus_message_is_signal(DBusMessage* message, const char* iface, const char* signal_name) {
  PC_DBUS_ENTRY(dbus_message_is_signal);
  return real(message, iface, signal_name);
}

// Takes the address of the value; for strings and paths that is the address of a char pointer.
dbus_bool_t dbus_message_iter_append_basic(DBusMessageIter* iter, int type, const void* value) {
  PC_DBUS_ENTRY(dbus_message_iter_append_basic);
  return real(iter, type, value);
}

// The parent may be appended to again only after this call on its open child.
dbus_bool_t dbus_message_iter_close_container(DBusMessageIter* iter, DBusMessageIter* sub) {
  PC_DBUS_ENTRY(dbus_message_iter_close_container);
  return real(iter, sub);
}

// Gives DBUS_TYPE_INVALID past the last argument, so one type check also catches a missing one.
int dbus_message_iter_get_arg_type(DBusMessageIter* iter) {
  PC_DBUS_ENTRY(dbus_message_iter_get_arg_type);
  return real(iter);
}

// A string comes out as a pointer into the message and has to be copied before the message is
// released.
void dbus_message_iter_get_basic(DBusMessageIter* iter, void* value) {
  PC_DBUS_ENTRY(dbus_message_iter_get_basic);
  real(iter, value);
}

dbus_bool_t dbus_message_iter_init(DBusMessage* message, DBusMessageIter* iter) {
  PC_DBUS_ENTRY(dbus_message_iter_init);
  return real(message, iter);
}

void dbus_message_iter_init_append(DBusMessage* message, DBusMessageIter* iter) {
  PC_DBUS_ENTRY(dbus_message_iter_init_append);
  real(message, iter);
}

dbus_bool_t dbus_message_iter_next(DBusMessageIter* iter) {
  PC_DBUS_ENTRY(dbus_message_iter_next);
  return real(iter);
}

// contained_signature is null for structs and dict entries and required for arrays and variants.
dbus_bool_t dbus_message_iter_open_container(DBusMessageIter* iter, int type, const char* contained_signature,
                                             DBusMessageIter* sub) {
  PC_DBUS_ENTRY(dbus_message_iter_open_container);
  return real(iter, type, contained_signature, sub);
}

void dbus_message_iter_recurse(DBusMessageIter* iter, DBusMessageIter* sub) {
  PC_DBUS_ENTRY(dbus_message_iter_recurse);
  real(iter, sub);
}

// Addressed to the sender of reply_to and tied to its serial; like the other new messages, it is
// owned by the caller.
DBusMessage* dbus_message_new_error(DBusMessage* reply_to, const char* error_name, const char* error_message) {
  PC_DBUS_ENTRY(dbus_message_new_error);
  return real(reply_to, error_name, error_message);
}

DBusMessage* dbus_message_new_method_call(const char* bus_name, const char* path, const char* iface,
                                          const char* method) {
  PC_DBUS_ENTRY(dbus_message_new_method_call);
  return real(bus_name, path, iface, method);
}

DBusMessage* dbus_message_new_method_return(DBusMessage* method_call) {
  PC_DBUS_ENTRY(dbus_message_new_method_return);
  return real(method_call);
}

DBusMessage* dbus_message_new_signal(const char* path, const char* iface, const char* name) {
  PC_DBUS_ENTRY(dbus_message_new_signal);
  return real(path, iface, name);
}

void dbus_message_unref(DBusMessage* message) {
  PC_DBUS_ENTRY(dbus_message_unref);
  real(message);
}
