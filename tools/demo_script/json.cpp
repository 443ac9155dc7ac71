/*
 * Parses, compares and prints JSON values. ParseJson runs a recursive descent parser whose methods
 * share one cursor and one error message: each starts on the first character of its construct and
 * either leaves the cursor just past it or returns false, which ends the whole parse. The result
 * is a tree of Json values, with numbers held apart as integers or doubles so that 64-bit integers
 * lose no digits. Comparing and dumping walk that tree recursively, and dumping appends everything
 * to one string.
 */
#include "tools/demo_script/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/unicode.h"

namespace demo_script {
namespace {

// Bounds the mutual recursion of value(), object() and array(), so that deeply nested text gives
// an error instead of using up the stack.
constexpr int kMaxDepth = 256;

}  // namespace

std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const std::size_t start = i;
  // i is this function's own copy. DecodeWellFormed moves it past the sequence, and the distance
  // moved is the length.
  return platform::unicode::DecodeWellFormed(s, i) ? i - start : 0;
}

namespace {

void DumpString(std::string_view s, std::string& out) {
  out += '"';
  // Each branch advances i itself: by one for an escaped or invalid byte, by the whole sequence
  // for valid UTF-8. The `continue` statements inside the switch go on with this loop.
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\b':
        out += "\\b";
        ++i;
        continue;
      case '\f':
        out += "\\f";
        ++i;
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
      ++i;
      continue;
    }
    const std::size_t len = Utf8SequenceLength(s, i);
    // Only one byte is skipped, so good text after a bad byte survives: FF 41 becomes U+FFFD
    // followed by A.
    if (len == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
      ++i;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  out += '"';
}

void DumpReal(double d, std::string& out) {
  if (!std::isfinite(d)) {
    out += "null";  // JSON has no infinities; nothing in the state produces one
    return;
  }
  // Whole values print without a fraction or exponent, 3.0 as 3. The limit also keeps the cast
  // within the range of long long.
  if (d == std::floor(d) && std::fabs(d) < 1e15) {
    out += std::to_string(static_cast<long long>(d));
    return;
  }
  char buf[32];
  // to_chars without a format writes the shortest digits that read back as the same double, so 0.1
  // prints as 0.1.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, ec == std::errc() ? end : buf);
}

// 2^64 as a double: integral doubles below it in magnitude convert to std::uint64_t exactly.
constexpr double kTwoTo64 = 18446744073709551616.0;

// Objects of more members than this find their keys through a hash table.
constexpr std::size_t kLinearMembers = 8;

// Member indexes of an object, hashed by their keys.
struct KeyHash {
  // Points to the vector, not to its elements. The set stores indexes, so they stay good when the
  // vector grows and moves its members.
  const Json::Object* members;
  std::size_t operator()(std::size_t i) const { return std::hash<std::string_view>()((*members)[i].first); }
};
// Compares the keys behind the indexes, so two different indexes with the same key count as one
// entry. That is how a duplicate shows up.
struct KeyEqual {
  const Json::Object* members;
  bool operator()(std::size_t a, std::size_t b) const { return (*members)[a].first == (*members)[b].first; }
};
using KeyIndex = std::unordered_set<std::size_t, KeyHash, KeyEqual>;

// Good for one run, since the cursor and the error are not reset. It holds only a view, so the
// text must outlive the parser.
class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  JsonParseResult run() {
    JsonParseResult result;
    skipSpace();
    if (!value(result.value, 0)) {
      result.error = m_error;
      return result;
    }
    skipSpace();
    // The parsed value stays in the result even when this error is set, so callers must check ok()
    // before using it.
    if (m_pos != m_text.size()) result.error = at("unexpected text after the value");
    return result;
  }

 private:
  std::string at(const std::string& what) const { return what + " at offset " + std::to_string(m_pos); }
  bool fail(const std::string& what) {
    if (m_error.empty()) m_error = at(what);
    return false;
  }
  bool eof() const { return m_pos >= m_text.size(); }
  // The '\0' at the end lets callers compare without a bounds check. A real NUL byte in the text
  // looks the same, so code that must tell them apart asks eof().
  char peek() const { return eof() ? '\0' : m_text[m_pos]; }
  void skipSpace() {
    while (!eof() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++m_pos;
  }
  bool literal(std::string_view word) {
    // substr shortens itself at the end of the text, so a cut-off word simply fails to match.
    // Letters after a full match, as in truex, are left for the caller to reject.
    if (m_text.substr(m_pos, word.size()) != word) return fail("invalid literal");
    m_pos += word.size();
    return true;
  }

  bool value(Json& out, int depth) {
    if (depth > kMaxDepth) return fail("nesting too deep");
    switch (peek()) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = Json(std::move(s));
        return true;
      }
      case 't':
        out = Json(true);
        return literal("true");
      case 'f':
        out = Json(false);
        return literal("false");
      case 'n':
        out = Json();
        return literal("null");
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return number(out);
        return fail(eof() ? "unexpected end of text" : "unexpected character");
    }
  }

  bool object(Json& out, int depth) {
    ++m_pos;
    Json::Object members;
    KeyIndex keys(0, KeyHash{&members}, KeyEqual{&members});
    skipSpace();
    if (peek() == '}') {
      ++m_pos;
      out = Json(std::move(members));
      return true;
    }
    for (;;) {
      skipSpace();
      if (peek() != '"') return fail("expected a key string");
      std::string key;
      if (!string(key)) return false;
      const std::size_t keyEnd = m_pos;
      skipSpace();
      if (peek() != ':') return fail("expected ':'");
      ++m_pos;
      skipSpace();
      Json v;
      if (!value(v, depth + 1)) return false;
      // The member must be in the vector before its index goes into the set, because hashing reads
      // the key from there.
      members.emplace_back(std::move(key), std::move(v));
      if (!keys.insert(members.size() - 1).second) {
        // Puts the cursor back so that the offset points just after the repeated key:
        // {"a":1,"a":2} reports offset 10. The value has been parsed by then, so an error inside
        // it is reported first.
        m_pos = keyEnd;
        return fail("duplicate key \"" + members.back().first + "\"");
      }
      skipSpace();
      // After a comma the loop insists on another key, so a trailing comma is an error.
      if (peek() == ',') {
        ++m_pos;
        continue;
      }
      if (peek() == '}') {
        ++m_pos;
        out = Json(std::move(members));
        return true;
      }
      return fail("expected ',' or '}'");
    }
  }

  bool array(Json& out, int depth) {
    ++m_pos;
    Json::Array elements;
    skipSpace();
    if (peek() == ']') {
      ++m_pos;
      out = Json(std::move(elements));
      return true;
    }
    for (;;) {
      skipSpace();
      Json v;
      if (!value(v, depth + 1)) return false;
      elements.push_back(std::move(v));
      skipSpace();
      // Here too a comma commits to another element: in [1,] value() meets the ']' and fails.
      if (peek() == ',') {
        ++m_pos;
        continue;
      }
      if (peek() == ']') {
        ++m_pos;
        out = Json(std::move(elements));
        return true;
      }
      return fail("expected ',' or ']'");
    }
  }

  bool hex4(char32_t& out) {
    if (m_pos + 4 > m_text.size()) return fail("truncated \\u escape");
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = m_text[m_pos++];
      out <<= 4;
      if (c >= '0' && c <= '9')
        out |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        out |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        out |= static_cast<char32_t>(c - 'A' + 10);
      else
        return fail("invalid \\u escape");
    }
    return true;
  }

  bool string(std::string& out) {
    ++m_pos;
    for (;;) {
      if (eof()) return fail("unterminated string");
      const auto c = static_cast<unsigned char>(m_text[m_pos]);
      if (c == '"') {
        ++m_pos;
        return true;
      }
      if (c < 0x20) return fail("control character in string");
      // Bytes from 0x80 up are copied without a UTF-8 check. Invalid ones stay in the value and
      // are replaced only when it is dumped.
      if (c != '\\') {
        out += static_cast<char>(c);
        ++m_pos;
        continue;
      }
      ++m_pos;
      if (eof()) return fail("unterminated string");
      const char e = m_text[m_pos++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          char32_t cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            char32_t low = 0;
            if (m_text.substr(m_pos, 2) != "\\u") return fail("unpaired surrogate");
            m_pos += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("unpaired surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return fail("unpaired surrogate");
          }
          platform::unicode::AppendUtf8(out, cp);
          break;
        }
        default:
          // Steps back so that the offset names the unknown escape letter, not the character after
          // it.
          --m_pos;
          return fail("invalid escape");
      }
    }
  }

  // First walks the text by JSON's own grammar, because from_chars also accepts forms that JSON
  // forbids, such as "1.". Only then is the accepted stretch converted.
  bool number(Json& out) {
    const std::size_t start = m_pos;
    if (peek() == '-') ++m_pos;
    // A leading zero ends the integer part, so in 01 the 1 is left over and the caller rejects it.
    if (peek() == '0') {
      ++m_pos;
    } else if (peek() >= '1' && peek() <= '9') {
      while (peek() >= '0' && peek() <= '9') ++m_pos;
    } else {
      return fail("invalid number");
    }
    if (peek() == '.') {
      ++m_pos;
      if (!(peek() >= '0' && peek() <= '9')) return fail("invalid number");
      while (peek() >= '0' && peek() <= '9') ++m_pos;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++m_pos;
      if (peek() == '+' || peek() == '-') ++m_pos;
      if (!(peek() >= '0' && peek() <= '9')) return fail("invalid number");
      while (peek() >= '0' && peek() <= '9') ++m_pos;
    }
    const char* first = m_text.data() + start;
    const char* last = m_text.data() + m_pos;
    if (std::string_view(first, static_cast<std::size_t>(last - first)).find_first_of(".eE") ==
        std::string_view::npos) {
      // An integer, exactly, when its magnitude fits 64 bits; a double otherwise.
      const bool negative = *first == '-';
      std::uint64_t magnitude = 0;
      // The sign is skipped because from_chars takes no minus for an unsigned type.
      // 18446744073709551615 still fits; one more overflows, and the text is read as a double
      // below.
      auto [end, ec] = std::from_chars(first + (negative ? 1 : 0), last, magnitude);
      if (ec == std::errc() && end == last) {
        out = Json(JsonNumber::integer(negative, magnitude));
        return true;
      }
    }
    double d = 0;
    auto [end, ec] = std::from_chars(first, last, d);
    // Reached by numbers such as 1e400, which are refused instead of becoming infinity.
    if (ec == std::errc::result_out_of_range) return fail("number out of range");
    if (ec != std::errc() || end != last) return fail("invalid number");
    out = Json(JsonNumber::real(d));
    return true;
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
  std::string m_error;
};

}  // namespace

JsonNumber JsonNumber::integer(bool negative, std::uint64_t magnitude) {
  JsonNumber n;
  // Zero never keeps a sign, so -0 equals 0 and prints as 0.
  n.m_negative = negative && magnitude != 0;
  n.m_magnitude = magnitude;
  return n;
}

JsonNumber JsonNumber::real(double value) {
  JsonNumber n;
  n.m_integer = false;
  n.m_real = value;
  return n;
}

double JsonNumber::value() const {
  if (!m_integer) return m_real;
  // Rounds above 2^53, so code that needs exactness should compare JsonNumbers, not the results of
  // value().
  const auto d = static_cast<double>(m_magnitude);
  return m_negative ? -d : d;
}

void JsonNumber::dumpTo(std::string& out) const {
  if (!m_integer) return DumpReal(m_real, out);
  if (m_negative) out += '-';
  out += std::to_string(m_magnitude);
}

bool operator==(const JsonNumber& a, const JsonNumber& b) {
  if (!a.m_integer && !b.m_integer) return a.m_real == b.m_real;
  if (a.m_integer && b.m_integer) return a.m_negative == b.m_negative && a.m_magnitude == b.m_magnitude;
  const JsonNumber& i = a.m_integer ? a : b;
  const double r = a.m_integer ? b.m_real : a.m_real;
  // Equal only when the double is that very integer: integral and within 64 bits.
  if (!std::isfinite(r) || r != std::floor(r) || std::fabs(r) >= kTwoTo64) return false;
  // r is whole and below 2^64 in magnitude here, so the cast loses nothing. Comparing as integers
  // keeps 2^53 + 1 apart from the double 2^53; turning the integer into a double would make them
  // equal.
  const auto magnitude = static_cast<std::uint64_t>(std::fabs(r));
  return i.m_magnitude == magnitude && i.m_negative == (r < 0 && magnitude != 0);
}

// The magnitude is negated as an unsigned number, since -n would overflow for the smallest long
// long. That value gives 2^63.
Json::Json(long long n)
    : m_value(JsonNumber::integer(n < 0, n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n))) {}

const Json* Json::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  for (const auto& m : asObject())
    if (m.first == key) return &m.second;
  return nullptr;
}

// A replaced member keeps its place in the printing order. The returned reference points into the
// vector, so a later append may invalidate it.
Json& Json::set(std::string key, Json value) {
  auto& members = asObject();
  for (auto& m : members) {
    if (m.first == key) {
      m.second = std::move(value);
      return m.second;
    }
  }
  members.emplace_back(std::move(key), std::move(value));
  return members.back().second;
}

// The reference is good only until the next push, which may move the elements.
Json& Json::push(Json value) {
  auto& elements = asArray();
  elements.push_back(std::move(value));
  return elements.back();
}

bool operator==(const Json& a, const Json& b) {
  // type() is the index of the variant's alternative, so the enum must list the types in the
  // variant's order. Once the types agree, the accessors below cannot throw on either side.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::Type::Null:
      return true;
    case Json::Type::Bool:
      return a.asBool() == b.asBool();
    case Json::Type::Number:
      return a.number() == b.number();
    case Json::Type::String:
      return a.asString() == b.asString();
    case Json::Type::Array:
      return a.asArray() == b.asArray();
    case Json::Type::Object: {
      const auto& ma = a.asObject();
      const auto& mb = b.asObject();
      if (ma.size() != mb.size()) return false;
      // Up to eight members, a plain search costs at most 64 key comparisons and needs no table.
      if (ma.size() <= kLinearMembers) {
        return std::all_of(ma.begin(), ma.end(), [&](const Json::Member& m) {
          const Json* other = b.find(m.first);
          return other != nullptr && *other == m.second;
        });
      }
      // Keys are unique (the parser refuses repeats, set() replaces), so equal sizes and
      // every key of a matched in b suffice.
      std::unordered_map<std::string_view, const Json*> index;
      // The table's keys are views of the strings in b, which stays unchanged during the call.
      index.reserve(mb.size());
      for (const auto& m : mb) index.emplace(m.first, &m.second);
      return std::all_of(ma.begin(), ma.end(), [&](const Json::Member& m) {
        const auto it = index.find(m.first);
        return it != index.end() && *it->second == m.second;
      });
    }
  }
  return false;
}

// Appends to `out` and never clears it, so nested values write straight into their parent's text.
void Json::dumpTo(std::string& out) const {
  switch (type()) {
    case Type::Null:
      out += "null";
      break;
    case Type::Bool:
      out += asBool() ? "true" : "false";
      break;
    case Type::Number:
      number().dumpTo(out);
      break;
    case Type::String:
      DumpString(asString(), out);
      break;
    case Type::Array: {
      out += '[';
      bool first = true;
      for (const Json& e : asArray()) {
        // The comma goes before each element but the first, so an empty array gives [] with no
        // special case.
        if (!first) out += ',';
        first = false;
        e.dumpTo(out);
      }
      out += ']';
      break;
    }
    case Type::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, v] : asObject()) {
        if (!first) out += ',';
        first = false;
        DumpString(key, out);
        out += ':';
        v.dumpTo(out);
      }
      out += '}';
      break;
    }
  }
}

std::string Json::dump() const {
  std::string out;
  dumpTo(out);
  return out;
}

// The result owns its strings, so the text is no longer needed once this returns.
JsonParseResult ParseJson(std::string_view text) { return Parser(text).run(); }

}  // namespace demo_script
