/*
 * Turns C++ values into message arguments and back. Writer keeps a stack of append iterators:
 * values go to the top one, an open call pushes a child, and close() pops it and joins it to its
 * parent, so every open needs its close before the message is sent. Reader moves a single iterator
 * forward and keeps m_ok false from the first mismatch on. Later reads then return zero, false or
 * empty values, which lets a caller read all arguments and check ok() once.
 */
#include "platform/access/dbus_message.h"

namespace platform::access {

Writer::Writer(DBusMessage* message) {
  m_stack.emplace_back();
  dbus_message_iter_init_append(message, &m_stack.back());
}

// The text must be valid UTF-8 and ends at its first NUL, since it is passed as a C string.
Writer& Writer::str(const std::string& v) {
  const char* p = v.c_str();
  dbus_message_iter_append_basic(&top(), DBUS_TYPE_STRING, &p);
  return *this;
}

Writer& Writer::i32(std::int32_t v) {
  dbus_message_iter_append_basic(&top(), DBUS_TYPE_INT32, &v);
  return *this;
}

Writer& Writer::u32(std::uint32_t v) {
  dbus_message_iter_append_basic(&top(), DBUS_TYPE_UINT32, &v);
  return *this;
}

Writer& Writer::boolean(bool v) {
  // A dbus_bool_t is four bytes wide, so the address of a bool would not do.
  dbus_bool_t b = v ? TRUE : FALSE;
  dbus_message_iter_append_basic(&top(), DBUS_TYPE_BOOLEAN, &b);
  return *this;
}

Writer& Writer::objectPath(const std::string& v) {
  const char* p = v.c_str();
  dbus_message_iter_append_basic(&top(), DBUS_TYPE_OBJECT_PATH, &p);
  return *this;
}

// `value` must point to the C type that matches `type`; nothing here checks it.
Writer& Writer::basic(int type, const void* value) {
  dbus_message_iter_append_basic(&top(), type, value);
  return *this;
}

Writer& Writer::ref(const ObjectRef& r) { return openStruct().str(r.bus).objectPath(r.path).close(); }

Writer& Writer::openArray(const char* signature) {
  DBusMessageIter child;
  // Opened as a local first: push_back may move the stack's elements, and the call still uses the
  // parent that top() refers to.
  dbus_message_iter_open_container(&top(), DBUS_TYPE_ARRAY, signature, &child);
  m_stack.push_back(child);
  return *this;
}

Writer& Writer::openStruct() {
  DBusMessageIter child;
  dbus_message_iter_open_container(&top(), DBUS_TYPE_STRUCT, nullptr, &child);
  m_stack.push_back(child);
  return *this;
}

Writer& Writer::openDictEntry() {
  DBusMessageIter child;
  dbus_message_iter_open_container(&top(), DBUS_TYPE_DICT_ENTRY, nullptr, &child);
  m_stack.push_back(child);
  return *this;
}

Writer& Writer::openVariant(const char* signature) {
  DBusMessageIter child;
  dbus_message_iter_open_container(&top(), DBUS_TYPE_VARIANT, signature, &child);
  m_stack.push_back(child);
  return *this;
}

Writer& Writer::close() {
  // Copied before the pop, because top() must be the parent by the time the child is closed.
  DBusMessageIter child = m_stack.back();
  m_stack.pop_back();
  dbus_message_iter_close_container(&top(), &child);
  return *this;
}

Writer& Writer::variantString(const std::string& v) { return openVariant("s").str(v).close(); }
Writer& Writer::variantInt(std::int32_t v) { return openVariant("i").i32(v).close(); }
Writer& Writer::variantBool(bool v) { return openVariant("b").boolean(v).close(); }
Writer& Writer::variantRef(const ObjectRef& r) { return openVariant("(so)").ref(r).close(); }

// With no entries this still writes a valid empty array, as the element type is given on opening.
Writer& Writer::stringMap(const std::vector<std::pair<std::string, std::string>>& entries) {
  openArray("{ss}");
  for (const auto& [key, value] : entries) openDictEntry().str(key).str(value).close();
  return close();
}

// A message without arguments starts with m_ok false.
Reader::Reader(DBusMessage* message) : m_ok(dbus_message_iter_init(message, &m_iter) != 0) {}

bool Reader::take(int type, void* out) {
  if (!m_ok) return false;
  // The iterator already stands on the first argument, so only later reads step: for (int,
  // string), i32() does not move and str() moves once.
  if (m_started && !dbus_message_iter_next(&m_iter)) return m_ok = false;
  m_started = true;
  if (dbus_message_iter_get_arg_type(&m_iter) != type) return m_ok = false;
  dbus_message_iter_get_basic(&m_iter, out);
  return true;
}

std::int32_t Reader::i32() {
  dbus_int32_t v = 0;
  take(DBUS_TYPE_INT32, &v);
  return v;
}

std::uint32_t Reader::u32() {
  dbus_uint32_t v = 0;
  take(DBUS_TYPE_UINT32, &v);
  return v;
}

std::string Reader::str() {
  const char* v = nullptr;
  // Copied, because the pointer refers to memory inside the message.
  return take(DBUS_TYPE_STRING, &v) && v ? std::string(v) : std::string();
}

bool Reader::boolean() {
  dbus_bool_t v = FALSE;
  take(DBUS_TYPE_BOOLEAN, &v);
  return v != FALSE;
}

// Steps through the arguments as take() does, then looks inside the variant; a type other than a
// 32-bit integer fails the reader.
std::optional<std::int32_t> Reader::variantInt() {
  if (!m_ok) return std::nullopt;
  if (m_started && !dbus_message_iter_next(&m_iter)) {
    m_ok = false;
    return std::nullopt;
  }
  m_started = true;
  if (dbus_message_iter_get_arg_type(&m_iter) != DBUS_TYPE_VARIANT) {
    m_ok = false;
    return std::nullopt;
  }
  DBusMessageIter inner;
  dbus_message_iter_recurse(&m_iter, &inner);
  const int type = dbus_message_iter_get_arg_type(&inner);
  if (type == DBUS_TYPE_INT32 || type == DBUS_TYPE_UINT32) {
    // Either type fits these 32 bits, but a large unsigned value turns negative: 4294967295 is
    // returned as -1.
    dbus_int32_t v = 0;
    dbus_message_iter_get_basic(&inner, &v);
    return v;
  }
  m_ok = false;
  return std::nullopt;
}

}  // namespace platform::access
