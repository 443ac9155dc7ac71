// Paths into the dumped state: `rows[3].name`, `rows[-1].name` (from the end),
// `rows.length`, `rows[*].name` (that field over every element), `records.static.history`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demo_script/json.h"

namespace demo_script {

struct PathStep {
  enum class Kind { Key, Index, Each };
  Kind kind = Kind::Key;
  std::string key;  // Key: member name; "length" also counts an array's elements, an
                    // object's members or a string's characters
  long index = 0;   // Index: element, negative counts from the end
};

struct JsonPath {
  std::vector<PathStep> steps;
  std::string text;  // as written, for messages
};

struct JsonPathParse {
  JsonPath path;
  std::string error;  // empty on success
};

JsonPathParse ParseJsonPath(std::string_view text);

// The value at the path, or nullopt with `why` set when it does not exist. Under `[*]` an
// element without the rest of the path contributes null, so a field that only some rows
// carry still gives one entry per row.
std::optional<Json> EvaluatePath(const Json& root, const JsonPath& path, std::string* why);

}  // namespace demo_script
