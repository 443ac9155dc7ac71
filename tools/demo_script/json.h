// A small JSON value: what the tool prints for `dump` and what `expect` compares against.
// Objects keep their keys in insertion order for printing; equality ignores the order and
// compares numbers by value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace demo_script {

class Json {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool b) : m_value(b) {}
  Json(int n) : m_value(static_cast<double>(n)) {}
  Json(long n) : m_value(static_cast<double>(n)) {}
  Json(long long n) : m_value(static_cast<double>(n)) {}
  Json(unsigned n) : m_value(static_cast<double>(n)) {}
  Json(unsigned long n) : m_value(static_cast<double>(n)) {}
  Json(unsigned long long n) : m_value(static_cast<double>(n)) {}
  Json(double d) : m_value(d) {}
  Json(std::string s) : m_value(std::move(s)) {}
  Json(std::string_view s) : m_value(std::string(s)) {}
  Json(const char* s) : m_value(std::string(s != nullptr ? s : "")) {}
  Json(Array a) : m_value(std::move(a)) {}
  Json(Object o) : m_value(std::move(o)) {}

  static Json array() { return Json(Array{}); }
  static Json object() { return Json(Object{}); }

  Type type() const { return static_cast<Type>(m_value.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }
  bool isString() const { return type() == Type::String; }
  bool isNumber() const { return type() == Type::Number; }

  bool asBool() const { return std::get<bool>(m_value); }
  double asNumber() const { return std::get<double>(m_value); }
  const std::string& asString() const { return std::get<std::string>(m_value); }
  const Array& asArray() const { return std::get<Array>(m_value); }
  Array& asArray() { return std::get<Array>(m_value); }
  const Object& asObject() const { return std::get<Object>(m_value); }
  Object& asObject() { return std::get<Object>(m_value); }

  // Object member by key, null when absent (or when this is not an object).
  const Json* find(std::string_view key) const;
  // Sets (replacing) or appends an object member; this must be an object.
  Json& set(std::string key, Json value);
  // Appends an array element; this must be an array.
  Json& push(Json value);

  friend bool operator==(const Json& a, const Json& b);

  // Compact text, no spaces; strings escaped, invalid UTF-8 replaced by U+FFFD.
  std::string dump() const;
  void dumpTo(std::string& out) const;

 private:
  std::variant<std::monostate, bool, double, std::string, Array, Object> m_value;
};

struct JsonParseResult {
  Json value;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Length of the valid UTF-8 sequence that starts at s[i], 0 when the bytes there are none
// (a stray or overlong byte, a surrogate, a truncated sequence).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

// Parses exactly one JSON value (surrounding whitespace allowed). Duplicate object keys
// and nesting deeper than 256 levels are errors.
JsonParseResult ParseJson(std::string_view text);

}  // namespace demo_script
