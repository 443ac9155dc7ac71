/*
 * Turns a path text into a list of steps and looks that list up in a JSON value. ParseJsonPath
 * checks only the syntax and never sees the data; EvaluatePath hands the steps to Walk, which
 * applies one step per call and recurses with the rest. A syntax error comes back in the result's
 * error text, while a path that does not fit the data gives nullopt and a reason in the optional
 * why string.
 */
#include "tools/demo_script/json_path.h"

#include <charconv>

#include "platform/base/unicode.h"

namespace demo_script {
namespace {

// Applies step i to value and recurses for i + 1; once i passes the last step, value itself is the
// answer. why may be null.
std::optional<Json> Walk(const Json& value, const std::vector<PathStep>& steps, std::size_t i, std::string* why) {
  if (i == steps.size()) return value;
  const PathStep& step = steps[i];
  switch (step.kind) {
    case PathStep::Kind::Key: {
      // A real member wins over the built-in count: {"length": 5} gives 5 here, not 1.
      if (const Json* member = value.find(step.key)) return Walk(*member, steps, i + 1, why);
      if (step.key == "length" && value.isArray())
        return Walk(Json(static_cast<long>(value.asArray().size())), steps, i + 1, why);
      if (step.key == "length" && value.isObject())
        return Walk(Json(static_cast<long>(value.asObject().size())), steps, i + 1, why);
      if (step.key == "length" && value.isString())
        return Walk(Json(static_cast<long>(platform::unicode::CountCodePoints(value.asString()))), steps, i + 1, why);
      if (why) *why = value.isObject() ? "no key \"" + step.key + "\"" : "\"" + step.key + "\" of " + value.dump();
      return std::nullopt;
    }
    case PathStep::Kind::Index: {
      if (!value.isArray()) {
        if (why) *why = "[" + std::to_string(step.index) + "] of " + value.dump();
        return std::nullopt;
      }
      const auto& elements = value.asArray();
      const long size = static_cast<long>(elements.size());
      // With 4 elements, -1 becomes 3, while -5 becomes -1 and the range check below rejects it.
      const long k = step.index < 0 ? size + step.index : step.index;
      if (k < 0 || k >= size) {
        if (why) *why = "index " + std::to_string(step.index) + " outside " + std::to_string(size) + " elements";
        return std::nullopt;
      }
      return Walk(elements[static_cast<std::size_t>(k)], steps, i + 1, why);
    }
    case PathStep::Kind::Each: {
      if (!value.isArray()) {
        if (why) *why = "[*] of " + value.dump();
        return std::nullopt;
      }
      Json out = Json::array();
      for (const Json& e : value.asArray()) {
        // A failure below an element turns into null, so its reason is not wanted. For
        // [{"name":"a"},{}], `[*].name` gives ["a",null]; a second `[*]` further on nests arrays.
        std::optional<Json> v = Walk(e, steps, i + 1, nullptr);
        out.push(v ? std::move(*v) : Json());
      }
      return out;
    }
  }
  return std::nullopt;
}

}  // namespace

// Alternates between reading a name and reading what follows one. A path has to start with a name,
// so on success the first step is a Key. After a failure the path may still hold the steps read so
// far, so look at error first.
JsonPathParse ParseJsonPath(std::string_view text) {
  JsonPathParse result;
  result.path.text = std::string(text);
  auto fail = [&](const std::string& what) {
    result.error = "bad path \"" + std::string(text) + "\": " + what;
    return result;
  };
  if (text.empty()) return fail("empty");
  std::size_t pos = 0;
  bool expectKey = true;
  while (pos < text.size()) {
    if (expectKey) {
      const std::size_t end = text.find_first_of(".[", pos);
      const std::string_view key = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
      if (key.empty()) return fail("empty name at offset " + std::to_string(pos));
      if (key.find(']') != std::string_view::npos) return fail("stray ']'");
      result.path.steps.push_back({PathStep::Kind::Key, std::string(key), 0});
      pos += key.size();
      expectKey = false;
      continue;
    }
    if (text[pos] == '.') {
      ++pos;
      expectKey = true;
      // Without this check the loop would simply end and `rows.` would pass as `rows`.
      if (pos == text.size()) return fail("ends with '.'");
      continue;
    }
    // text[pos] == '['
    const std::size_t close = text.find(']', pos);
    if (close == std::string_view::npos) return fail("missing ']'");
    const std::string_view inside = text.substr(pos + 1, close - pos - 1);
    if (inside == "*") {
      result.path.steps.push_back({PathStep::Kind::Each, {}, 0});
    } else {
      long index = 0;
      const char* first = inside.data();
      const char* last = inside.data() + inside.size();
      // from_chars takes a minus sign but no plus sign or blanks. Comparing end with last refuses
      // `[3x]`, and ec catches a number too large for long.
      auto [end, ec] = std::from_chars(first, last, index);
      if (inside.empty() || ec != std::errc() || end != last) return fail("index \"" + std::string(inside) + "\"");
      result.path.steps.push_back({PathStep::Kind::Index, {}, index});
    }
    pos = close + 1;
    // Keeps the rule the loop relies on: after a step comes the end, '.' or '['. `rows[0]name`
    // stops here.
    if (pos < text.size() && text[pos] != '.' && text[pos] != '[') return fail("text after ']'");
  }
  return result;
}

std::optional<Json> EvaluatePath(const Json& root, const JsonPath& path, std::string* why) {
  return Walk(root, path.steps, 0, why);
}

}  // namespace demo_script
