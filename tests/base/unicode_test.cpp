/*
 * Runs the UTF-8 and letter-case helpers over tables of literal bytes and code points. One table
 * feeds the same bytes to the replacing decoder, the dropping decoder and the counter, so the
 * three have to agree on where each sequence ends. Encoding is then checked by a round trip and by
 * values UTF-8 has no form for, and case mapping by pairs tried in both directions. The tests
 * share no state, so their order does not matter.
 */
#include "platform/base/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::unicode;

// What a string reads as (each byte that starts no well-formed sequence is one U+FFFD) and
// what it types (those bytes give nothing).
TEST(Unicode, MalformedInputReadsAsReplacementAndTypesNothing) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u32string read;
    std::u32string typed;
  };
  // In "\xE2\x28\xA1" the lead byte fails at 0x28, and decoding resumes at that byte, not after
  // it: U+FFFD, "(", then U+FFFD for the stray 0xA1. A character typed right after a hex escape
  // must not be a hex digit, or it joins the escape; hence z and x.
  const Case cases[] = {
      {"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", U"a\u00E9\u20AC\U0001D11E",
       U"a\u00E9\u20AC\U0001D11E"},
      {"limits", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       U"\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", U"\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"stray continuation", "a\x80z", U"a\uFFFDz", U"az"},
      {"lead byte cut short at the end", "a\xE2\x82", U"a\uFFFD\uFFFD", U"a"},
      {"lead byte before ascii", "\xC3z", U"\uFFFDz", U"z"},
      {"overlong slash, two bytes", "\xC0\xAF", U"\uFFFD\uFFFD", U""},
      {"overlong slash, three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", U""},
      {"overlong slash, four bytes", "\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD", U""},
      {"overlong nul", "\xC1\x80", U"\uFFFD\uFFFD", U""},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", U""},
      {"last surrogate", "\xED\xBF\xBFx", U"\uFFFD\uFFFD\uFFFDx", U"x"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", U""},
      {"bytes that never start a sequence", "\xF5\xFE\xFF", U"\uFFFD\uFFFD\uFFFD", U""},
      {"continuation missing inside", "\xE2\x28\xA1", U"\uFFFD(\uFFFD", U"("},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.utf8), c.read) << c.name;
    EXPECT_EQ(DecodeWellFormedOnly(c.utf8), c.typed) << c.name;
    // The count follows the replacing decoder: "a\xE2\x82" counts 3, not 1 or 2.
    EXPECT_EQ(CountCodePoints(c.utf8), c.read.size()) << c.name;
  }
}

TEST(Unicode, EncodeWritesWhatDecodeReadsAndRefusesWhatUtf8CannotCarry) {
  // Must stay well formed, since a malformed byte would come back as the three bytes of U+FFFD.
  const std::string text = "x\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\x7F";
  EXPECT_EQ(Encode(Decode(text)), text);
  EXPECT_EQ(Encode(U"\U0010FFFF"), "\xF4\x8F\xBF\xBF");
  // Written as numbers because a string literal cannot name a surrogate. Each value encodes as
  // U+FFFD, the bytes EF BF BD.
  const std::u32string unencodable{0xD800, 0xDFFF, 0x110000};
  EXPECT_EQ(Encode(unencodable), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Unicode, CaseFoldPairsAsciiLatin1AndLatinExtendedA) {
  struct Pair {
    char32_t capital;
    char32_t small;
  };
  // Small minus capital is 32 up to 0xDE, while 0x178 maps down to 0xFF. From 0x100 the pairs are
  // neighbours, but the capital is even up to 0x176 except in 0x139 to 0x147 and from 0x179, where
  // it is odd; the entries sit at these changes.
  const Pair pairs[] = {{'A', 'a'},     {'Z', 'z'},     {0xC0, 0xE0},   {0xDE, 0xFE},   {0x178, 0xFF},
                        {0x100, 0x101}, {0x12E, 0x12F}, {0x132, 0x133}, {0x139, 0x13A}, {0x147, 0x148},
                        {0x14A, 0x14B}, {0x176, 0x177}, {0x179, 0x17A}, {0x17D, 0x17E}};
  for (const Pair& p : pairs) {
    EXPECT_EQ(FoldCase(p.capital), p.small) << std::hex << static_cast<unsigned>(p.capital);
    EXPECT_EQ(FoldCase(p.small), p.small) << std::hex << static_cast<unsigned>(p.small);
    EXPECT_EQ(ToUpper(p.small), p.capital) << std::hex << static_cast<unsigned>(p.small);
    EXPECT_EQ(ToUpper(p.capital), p.capital) << std::hex << static_cast<unsigned>(p.capital);
  }
  // No case: signs, the German sharp s, dotted I and dotless i, kra, and what lies past.
  for (char32_t c : {U'1', U'_', char32_t{0xD7}, char32_t{0xF7}, char32_t{0xDF}, char32_t{0x130}, char32_t{0x131},
                     char32_t{0x138}, char32_t{0x149}, char32_t{0x17F}, char32_t{0x391}}) {
    EXPECT_EQ(FoldCase(c), c) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(ToUpper(c), c) << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
