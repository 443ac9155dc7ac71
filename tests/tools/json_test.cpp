/*
 * Covers the JSON parser, printer and comparison, mostly by parsing short texts and looking at
 * dump(), at equality or at the error. Equality goes by value, so member order and the way a
 * number is written do not count, while the type and the order of array elements do. Other tests
 * build values directly, to compare them with parsed ones or to print them.
 */
#include "tools/demo_script/json.h"

#include <gtest/gtest.h>

namespace demo_script {
namespace {

// Text that parses and prints back in compact form.
TEST(Json, ParsesAndPrintsCompactly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"null", "null"},
      {" true ", "true"},
      {"[1, -2, 3.5, 1e3, -0.25]", "[1,-2,3.5,1000,-0.25]"},
      {"{\"a\": [], \"b\": {}, \"c\": \"x\"}", "{\"a\":[],\"b\":{},\"c\":\"x\"}"},
      {R"("tab\t quote\" back\\ nl\n ctl\u0001")", R"("tab\t quote\" back\\ nl\n ctl\u0001")"},
      {R"("\u00e9\ud83d\ude00")", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
      {R"("\/")", R"("/")"},
  };
  for (const Case& c : cases) {
    JsonParseResult r = ParseJson(c.in);
    ASSERT_TRUE(r.ok()) << c.in << ": " << r.error;
    EXPECT_EQ(r.value.dump(), c.out) << c.in;
  }
}

TEST(Json, RejectsMalformedText) {
  // Among these are a repeated key, a leading zero, a lone high surrogate, a raw line break inside
  // a string, a second value after the first, and 1e999, which exceeds the range of a double.
  const char* bad[] = {
      "",
      "[1,]",
      "{\"a\" 1}",
      "{\"a\":1,\"a\":2}",
      "01",
      "1.",
      "-",
      "\"abc",
      "\"\\x\"",
      "\"\\ud800\"",
      "tru",
      "[1] [2]",
      "{a:1}",
      "\"a\nb\"",
      "1e999",
      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["};
  for (const char* text : bad) EXPECT_FALSE(ParseJson(text).ok()) << text;
}

TEST(Json, ComparesByValue) {
  auto v = [](const char* text) { return ParseJson(text).value; };
  EXPECT_EQ(v("{\"a\":1,\"b\":[true,null]}"), v("{\"b\":[true,null],\"a\":1.0}"));
  EXPECT_EQ(v("100"), v("1e2"));
  EXPECT_NE(v("[1,2]"), v("[2,1]"));
  EXPECT_NE(v("{\"a\":1}"), v("{\"a\":1,\"b\":2}"));
  // Both objects have two members, so comparing the counts alone would not tell them apart.
  EXPECT_NE(v("{\"a\":1,\"c\":2}"), v("{\"a\":1,\"b\":2}"));
  EXPECT_NE(v("\"1\""), v("1"));
  EXPECT_NE(v("0"), v("false"));
  EXPECT_NE(v("null"), v("[]"));
}

// Integers are kept exactly over the whole 64-bit range, where doubles run out of digits.
TEST(Json, ComparesIntegersExactly) {
  auto v = [](const char* text) { return ParseJson(text).value; };
  struct Case {
    Json a;
    Json b;
    bool equal;
  };
  // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. The lowest
  // 64-bit value is written as a subtraction because its digits without the sign do not fit a long
  // long.
  const Case cases[] = {
      {v("9007199254740993"), v("9007199254740992"), false},
      {v("9007199254740993"), Json(9007199254740993LL), true},
      {v("18446744073709551615"), Json(18446744073709551615ULL), true},
      {v("18446744073709551615"), v("18446744073709551614"), false},
      {v("-9223372036854775808"), Json(-9223372036854775807LL - 1), true},
      {v("-9223372036854775807"), v("-9223372036854775808"), false},
      {v("9007199254740993"), v("9007199254740993.0"), false},  // the double is 2^53
      {v("9007199254740992"), v("9007199254740992.0"), true},
      {v("0"), v("-0"), true},
      {v("0"), v("-0.0"), true},
      {v("-1"), v("1"), false},
      {v("3"), v("3.5"), false},
      {v("18446744073709551615"), v("1.8446744073709552e19"), false},  // 2^64 is past it
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.dump() << " and " << c.b.dump();
  EXPECT_EQ(v("[9007199254740993, -9223372036854775808, 18446744073709551615]").dump(),
            "[9007199254740993,-9223372036854775808,18446744073709551615]");
  EXPECT_EQ(Json(-5).dump(), "-5");
}

// Objects too large to scan key by key: repeats are still found and order still ignored.
TEST(Json, LargeObjectsKeepTheirRules) {
  std::string forward = "{", backward = "{";
  // Both strings are left without the closing brace so that each check below can add one more
  // member first.
  for (int i = 0; i < 500; ++i) {
    forward += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":" + std::to_string(i);
    backward += (i ? "," : "") + std::string("\"k") + std::to_string(499 - i) + "\":" + std::to_string(499 - i);
  }
  const Json a = ParseJson(forward + "}").value;
  EXPECT_EQ(a, ParseJson(backward + "}").value);
  EXPECT_NE(a, ParseJson(backward + ",\"k500\":1}").value);
  EXPECT_NE(ParseJson(forward + ",\"x\":1}").value, ParseJson(forward + ",\"y\":1}").value);
  // The added text starts with a comma at forward.size(), and "k7" fills the next four positions,
  // so the reported offset, size + 5, is just after the key's closing quote.
  EXPECT_EQ(ParseJson(forward + ",\"k7\":0}").error,
            "duplicate key \"k7\" at offset " + std::to_string(forward.size() + 5));
}

TEST(Json, PrintsInvalidUtf8AsReplacementCharacters) {
  // A stray continuation byte, an overlong encoding and a truncated sequence.
  const Json s(
      std::string("a\x80"
                  "b\xC0\xAF"
                  "c\xE2\x82"));
  // Each bad byte becomes one replacement character: one, two and two. The literals are split
  // because b and c are hex digits and would otherwise join the \x escape before them.
  EXPECT_EQ(s.dump(),
            "\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD"
            "c\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_TRUE(ParseJson(s.dump()).ok());
}

TEST(Json, BuildsObjectsInInsertionOrder) {
  Json o = Json::object();
  o.set("z", 1);
  o.set("a", Json::array()).push("x");
  // Setting z again replaces its value but keeps its first place, ahead of a.
  o.set("z", 2);
  EXPECT_EQ(o.dump(), "{\"z\":2,\"a\":[\"x\"]}");
  ASSERT_NE(o.find("a"), nullptr);
  EXPECT_EQ(o.find("missing"), nullptr);
}

}  // namespace
}  // namespace demo_script
