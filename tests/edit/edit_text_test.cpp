/*
 * Checks the text helpers of the edit control with tables of input and expected result. Decode
 * turns UTF-8 bytes into UTF-32 and Encode turns them back, while the word functions take the
 * decoded text, so their positions count code points and not bytes.
 */
#include "platform/user/controls/edit_text.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::user::edit_text;

TEST(EditText, DecodeReplacesEachInvalidByte) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u32string expected;
  };
  // Decoding resumes at the byte after a bad one: the cut-off pair E2 82 gives two replacement
  // characters, and the z after C3 survives.
  const Case cases[] = {
      {"ascii", "abc", U"abc"},
      {"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", U"a\u00E9\u20AC\U0001D11E"},
      {"stray continuation", "a\x80z", U"a\uFFFDz"},
      {"lone lead byte at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
      {"lead byte before ascii", "\xC3z", U"\uFFFDz"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"0xFF", "\xFF", U"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.utf8), c.expected) << c.name;
}

TEST(EditText, EncodeIsTheInverseOfDecodeForValidText) {
  const std::string text = "x\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\x7F";
  EXPECT_EQ(Encode(Decode(text)), text);
  EXPECT_EQ(Encode(U"\uFFFD"), "\xEF\xBF\xBD");
}

TEST(EditText, WordSteps) {
  const std::u32string text = U"one two,  three";
  //                             0123456789012345
  struct Case {
    int pos;
    int previous;
    int next;
    std::pair<int, int> word;
  };
  // Letters, punctuation and spaces form separate runs. From 4 the next step stops at the comma,
  // 7; from 7 it skips both spaces to 10. At the end of the text, 15, the word is the last one.
  const Case cases[] = {
      {0, 0, 4, {0, 3}},   {2, 0, 4, {0, 3}},     {4, 0, 7, {4, 7}},      {7, 4, 10, {7, 8}},
      {8, 7, 10, {8, 10}}, {10, 7, 15, {10, 15}}, {15, 10, 15, {10, 15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviousWordStart(text, c.pos), c.previous) << c.pos;
    EXPECT_EQ(NextWordStart(text, c.pos), c.next) << c.pos;
    EXPECT_EQ(WordAt(text, c.pos), c.word) << c.pos;
  }
  EXPECT_EQ(WordAt(U"", 0), std::make_pair(0, 0));
}

}  // namespace
