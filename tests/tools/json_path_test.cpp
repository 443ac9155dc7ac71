/*
 * Checks which value a path yields in a JSON state, which lookups fail with a reason and which
 * paths are malformed. Parsing and evaluation are separate steps: a well-formed path that names
 * nothing must pass ParseJsonPath and fail only in EvaluatePath.
 */
#include "tools/demo_script/json_path.h"

#include <gtest/gtest.h>

namespace demo_script {
namespace {

const char* const kState = R"({
  "rows": [{"name": "General", "kind": "category", "expanded": true},
           {"name": "Name", "kind": "string", "value": "XXyy"},
           {"name": "Data binding", "kind": "list", "value": "No", "index": 0}],
  "records": {"static": {"history": 0, "name": "XXyy"}},
  "inplace": null,
  "length": 7
})";

TEST(JsonPath, EvaluatesAgainstTheState) {
  const Json state = ParseJson(kState).value;
  struct Case {
    const char* path;
    const char* expected;
  };
  // With three rows, index -1 is row 2 and -3 is row 0. The length of an array counts its
  // elements, of a string its characters (General has 7) and of an object its members.
  const Case cases[] = {
      {"rows[1].name", "\"Name\""},
      {"rows[-1].name", "\"Data binding\""},
      {"rows[-3].kind", "\"category\""},
      {"rows.length", "3"},
      {"rows[*].name", "[\"General\",\"Name\",\"Data binding\"]"},
      {"rows[*].expanded", "[true,null,null]"},  // only categories carry it
      {"rows[0].name.length", "7"},
      {"records.static.history", "0"},
      {"records.static.length", "2"},
      {"records.static", "{\"name\":\"XXyy\",\"history\":0}"},
      {"inplace", "null"},
      {"length", "7"},  // a member named "length" wins over the count
  };
  for (const Case& c : cases) {
    JsonPathParse p = ParseJsonPath(c.path);
    ASSERT_TRUE(p.error.empty()) << c.path << ": " << p.error;
    std::string why;
    std::optional<Json> v = EvaluatePath(state, p.path, &why);
    ASSERT_TRUE(v.has_value()) << c.path << ": " << why;
    // Comparing parsed values instead of text lets records.static match although its members are
    // listed in the other order.
    EXPECT_EQ(*v, ParseJson(c.expected).value) << c.path << " gave " << v->dump();
  }
}

TEST(JsonPath, ReportsWhatDoesNotExist) {
  const Json state = ParseJson(kState).value;
  // Indexes 3 and -4 are the first ones past either end of three rows. A missing member fails
  // here, while under [*] it yields null.
  const char* missing[] = {"rows[3].name",      "rows[-4]",   "rows[0].value", "inplace.kind",
                           "records.static[0]", "records[*]", "nothing"};
  for (const char* path : missing) {
    JsonPathParse p = ParseJsonPath(path);
    ASSERT_TRUE(p.error.empty()) << path;
    std::string why;
    EXPECT_FALSE(EvaluatePath(state, p.path, &why).has_value()) << path;
    EXPECT_FALSE(why.empty()) << path;
  }
}

TEST(JsonPath, RejectsMalformedPaths) {
  const char* bad[] = {"",        ".rows",       "rows.", "rows..name", "rows[",    "rows[]",
                       "rows[x]", "rows[1]name", "[0]",   "rows]",      "rows[1.5]"};
  for (const char* path : bad) EXPECT_FALSE(ParseJsonPath(path).error.empty()) << path;
}

}  // namespace
}  // namespace demo_script
