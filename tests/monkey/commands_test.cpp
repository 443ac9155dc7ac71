// The monkey's own script lines: what parses, what is refused, and that raw bytes survive
// the trip through a `text` line.
#include "tools/demo_monkey/commands.h"

#include <gtest/gtest.h>

namespace demo_monkey {
namespace {

// Each row goes through ParseLine: an accepted line must give its kind and numbers, a refused one
// must give no value and say why in `error`.
TEST(MonkeyLines, ParseOrRefuse) {
  struct Case {
    const char* line;
    bool ok;
    // Compared only when `ok` is true; in refused rows this and the two numbers are filler.
    Line::Kind kind;
    int a;  // wheel: notches; resize: width
    int b;  // resize: height
  };
  const Case cases[] = {
      {"wheel 3 row:2", true, Line::Kind::Wheel, 3, 0},
      {"wheel -2 screen:10,20", true, Line::Kind::Wheel, -2, 0},
      {"wheel 0 row:1", false, Line::Kind::Wheel, 0, 0},
      {"wheel 2", false, Line::Kind::Wheel, 0, 0},
      {"wheel 2 nowhere", false, Line::Kind::Wheel, 0, 0},
      {"wheel 101 row:1", false, Line::Kind::Wheel, 0, 0},
      {"resize 800x600", true, Line::Kind::Resize, 800, 600},
      {"resize 0x600", false, Line::Kind::Resize, 0, 0},
      {"resize 800", false, Line::Kind::Resize, 0, 0},
      {"resize 5000x10", false, Line::Kind::Resize, 0, 0},
      {"text abc", true, Line::Kind::Text, 0, 0},
      {"text", false, Line::Kind::Text, 0, 0},
      {"text \\x0a", false, Line::Kind::Text, 0, 0},  // a display hands over no control characters
      {"text \\q", false, Line::Kind::Text, 0, 0},
      {"text \\x4", false, Line::Kind::Text, 0, 0},
      {"click row:1:value", true, Line::Kind::Script, 0, 0},
      {"key shift+TAB", true, Line::Kind::Script, 0, 0},
      {"frobnicate", false, Line::Kind::Script, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    std::optional<Line> line = ParseLine(c.line, error);
    // An assertion that ends the test, because the checks further down dereference `line`.
    ASSERT_EQ(line.has_value(), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(line->kind, c.kind);
    EXPECT_TRUE(line->isInput());
    if (c.kind == Line::Kind::Wheel) {
      EXPECT_EQ(line->notches, c.a);
    } else if (c.kind == Line::Kind::Resize) {
      EXPECT_EQ(line->width, c.a);
      EXPECT_EQ(line->height, c.b);
    }
  }
  std::string error;
  // A comment gives no value and no error either, so an empty `error` is what tells a line with
  // nothing to do from a refused one.
  EXPECT_FALSE(ParseLine("   # a comment", error).has_value());
  EXPECT_TRUE(error.empty());
}

TEST(MonkeyLines, TextCarriesEveryByteButControlCharacters) {
  std::string bytes;
  // Counts in an int, since a char cannot hold the end value 0x100. The string gets 223 bytes:
  // 0x20 to 0xFF less 0x7F.
  for (int b = 0x20; b < 0x100; ++b)
    if (b != 0x7F) bytes += static_cast<char>(b);
  const std::string spelled = EscapeBytes(bytes);
  for (char c : spelled) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "the line stays printable ASCII";
  std::string error;
  std::optional<Line> line = ParseLine("text " + spelled, error);
  ASSERT_TRUE(line.has_value()) << error;
  EXPECT_EQ(line->bytes, bytes);
  // The three characters a, backslash, x become four: the backslash is doubled, or the parser
  // would take `\x` for the start of a hex escape.
  EXPECT_EQ(EscapeBytes("a\\x"), "a\\\\x");
}

}  // namespace
}  // namespace demo_monkey
