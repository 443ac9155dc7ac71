/*
 * Checks how single bytes are classed as letters, digits, upper and lower case, and how _mbsicmp
 * orders UTF-8 text regardless of case. The first test goes through all 256 byte values against a
 * set of letters built by hand; the second compares pairs from a table.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/base/chartypes.h"

namespace {

TEST(CharTypesTest, LettersOfTheAnsiCodePage) {
  std::set<int> letters{0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA};
  for (int c = 'A'; c <= 'Z'; ++c) letters.insert(c);
  for (int c = 'a'; c <= 'z'; ++c) letters.insert(c);
  for (int c = 0xC0; c <= 0xFF; ++c)
    if (c != 0xD7 && c != 0xF7) letters.insert(c);

  for (int c = 0; c < 256; ++c) {
    // Where char is signed, codes from 0x80 up turn negative here, so the functions are also tried
    // with negative arguments.
    const CHAR ch = static_cast<CHAR>(c);
    const bool letter = letters.count(c) > 0;
    EXPECT_EQ(IsCharAlpha(ch) != FALSE, letter) << std::hex << c;
    EXPECT_EQ(IsCharAlphaNumeric(ch) != FALSE, letter || (c >= '0' && c <= '9')) << std::hex << c;
    // Every letter is upper or lower case, never both; nothing else is either.
    EXPECT_EQ((IsCharUpper(ch) != FALSE) + (IsCharLower(ch) != FALSE), letter ? 1 : 0) << std::hex << c;
  }
  struct Case {
    unsigned char c;
    bool upper;
  };
  const Case cases[] = {{'Q', true},   {'q', false}, {0x8A, true},  {0x9A, false}, {0x9F, true},
                        {0xFF, false}, {0xC4, true}, {0xE4, false}, {0xDF, false}};
  for (const Case& c : cases) EXPECT_EQ(IsCharUpper(static_cast<CHAR>(c.c)) != FALSE, c.upper) << std::hex << int{c.c};
}

// Reduces a comparison result to -1, 0 or 1, since the size of a nonzero result means nothing.
int sign(int v) { return (v > 0) - (v < 0); }

TEST(CharTypesTest, MbsicmpFoldsCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Ÿ and ÿ differ in both bytes, so folding has to work on whole characters.
  const Case cases[] = {
      {"Data binding", "DATA BINDING", 0},
      {"abc", "abd", -1},
      {"abc", "ab", 1},
      {"", "", 0},
      {"_", "A", -1},                       // compared as lower case, so '_' (0x5F) sorts before 'a'
      {"\xC3\x84pfel", "\xC3\xA4PFEL", 0},  // Äpfel, äPFEL
      {"\xC5\xBD", "\xC5\xBE", 0},          // Ž, ž
      {"\xC5\xB8", "\xC3\xBF", 0},          // Ÿ, ÿ
      {"z", "\xC3\xA4", -1},
      {"\xC3", "\xC3", 0},  // a cut sequence still compares
      {"\xC3", "\xC3\xA4", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sign(_mbsicmp(reinterpret_cast<const unsigned char*>(c.a), reinterpret_cast<const unsigned char*>(c.b))),
              c.sign)
        << c.a << " vs " << c.b;
  // A null string gives the error value, not an order.
  EXPECT_EQ(_mbsicmp(nullptr, reinterpret_cast<const unsigned char*>("a")), _NLSCMPERROR);
}

}  // namespace
