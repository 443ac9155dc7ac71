// Building and reading D-Bus messages: a writer that appends values in order (containers
// opened and closed around what they hold) and a reader that takes the arguments of a call.
// The D-Bus library's own handles are kept in RAII types.
#pragma once

#include <dbus/dbus.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::access {

struct MessageUnref {
  void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// A reference to an accessible object: the bus name of its application and its path.
struct ObjectRef {
  std::string bus;
  std::string path;
};

class Writer {
 public:
  explicit Writer(DBusMessage* message);
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  Writer& str(const std::string& v);
  Writer& i32(std::int32_t v);
  Writer& u32(std::uint32_t v);
  Writer& boolean(bool v);
  Writer& objectPath(const std::string& v);
  Writer& ref(const ObjectRef& r);  // (so)
  // Any other basic type (DBUS_TYPE_INT16, DBUS_TYPE_DOUBLE, ...).
  Writer& basic(int type, const void* value);
  // Containers: `signature` is the element's (array), the value's (variant), empty for a
  // struct or a dict entry.
  Writer& openArray(const char* signature);
  Writer& openStruct();
  Writer& openDictEntry();
  Writer& openVariant(const char* signature);
  Writer& close();
  // Helpers for the common shapes.
  Writer& variantString(const std::string& v);
  Writer& variantInt(std::int32_t v);
  Writer& variantBool(bool v);
  Writer& variantRef(const ObjectRef& r);
  Writer& stringMap(const std::vector<std::pair<std::string, std::string>>& entries);  // a{ss}

 private:
  DBusMessageIter& top() { return m_stack.back(); }
  std::vector<DBusMessageIter> m_stack;
};

// Reads a call's arguments in order; a missing or mistyped one makes ok() false.
class Reader {
 public:
  explicit Reader(DBusMessage* message);
  std::int32_t i32();
  std::uint32_t u32();
  std::string str();
  bool boolean();
  // A variant holding a basic value, as text or number.
  std::optional<std::int32_t> variantInt();
  bool ok() const { return m_ok; }

 private:
  bool take(int type, void* out);
  DBusMessageIter m_iter{};
  bool m_started = false;
  bool m_ok;
};

}  // namespace platform::access
