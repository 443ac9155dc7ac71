// A small JSON value: what the tool prints for `dump` and what `expect` compares against.
// Objects keep their keys in insertion order for printing; equality ignores the order and
// compares numbers by value. Parsing and comparing take time in proportion to the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace demo_script {

// A JSON number: an integer from -(2^64 - 1) to 2^64 - 1 exactly, anything else as a
// double. Numbers compare by their value, exactly: 1, 1.0 and 1e0 are equal, 2^53 and
// 2^53 + 1 are not.
class JsonNumber {
 public:
  JsonNumber() = default;
  static JsonNumber integer(bool negative, std::uint64_t magnitude);
  static JsonNumber real(double value);

  bool isInteger() const { return m_integer; }
  double value() const;
  void dumpTo(std::string& out) const;
  friend bool operator==(const JsonNumber& a, const JsonNumber& b);

 private:
  bool m_integer = true;
  bool m_negative = false;        // integer: below zero (never for 0)
  std::uint64_t m_magnitude = 0;  // integer: the absolute value
  double m_real = 0;              // not an integer
};

class Json {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool b) : m_value(b) {}
  Json(int n) : Json(static_cast<long long>(n)) {}
  Json(long n) : Json(static_cast<long long>(n)) {}
  Json(long long n);
  Json(unsigned n) : Json(static_cast<unsigned long long>(n)) {}
  Json(unsigned long n) : Json(static_cast<unsigned long long>(n)) {}
  Json(unsigned long long n) : m_value(JsonNumber::integer(false, n)) {}
  Json(double d) : m_value(JsonNumber::real(d)) {}
  Json(JsonNumber n) : m_value(n) {}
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
  double asNumber() const { return std::get<JsonNumber>(m_value).value(); }
  const JsonNumber& number() const { return std::get<JsonNumber>(m_value); }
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
  std::variant<std::monostate, bool, JsonNumber, std::string, Array, Object> m_value;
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
