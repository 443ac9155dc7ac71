#include "platform/base/chartypes.h"

#include <string_view>

#include "platform/base/unicode.h"

namespace {

// Windows-1252 letters outside A-Z and a-z.
bool isUpper1252(unsigned char c) {
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool isLower1252(unsigned char c) {
  return c == 0x9A || c == 0x9C || c == 0x9E || c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xDF && c != 0xF7);
}

bool isUpper(unsigned char c) { return (c >= 'A' && c <= 'Z') || isUpper1252(c); }
bool isLower(unsigned char c) { return (c >= 'a' && c <= 'z') || isLower1252(c); }

// The next character of a string for comparison, folded. A byte that starts no well-formed
// sequence compares as itself (as a Latin-1 character), as the runtime compares any byte
// string, where the rest of the system reads such a byte as U+FFFD.
char32_t nextFolded(std::string_view s, std::size_t& i) {
  const std::size_t at = i;
  return platform::unicode::FoldCase(
      platform::unicode::DecodeWellFormed(s, i).value_or(static_cast<unsigned char>(s[at])));
}

}  // namespace

BOOL IsCharAlpha(CHAR ch) {
  const auto c = static_cast<unsigned char>(ch);
  return isUpper(c) || isLower(c);
}

BOOL IsCharAlphaNumeric(CHAR ch) { return IsCharAlpha(ch) || (ch >= '0' && ch <= '9'); }

BOOL IsCharUpper(CHAR ch) { return isUpper(static_cast<unsigned char>(ch)); }

BOOL IsCharLower(CHAR ch) { return isLower(static_cast<unsigned char>(ch)); }

// Compares characters after folding them to lower case.
int _mbsicmp(const unsigned char* string1, const unsigned char* string2) {
  if (!string1 || !string2) return _NLSCMPERROR;
  const std::string_view s1(reinterpret_cast<const char*>(string1));
  const std::string_view s2(reinterpret_cast<const char*>(string2));
  std::size_t i1 = 0, i2 = 0;
  while (i1 < s1.size() || i2 < s2.size()) {
    const char32_t c1 = i1 < s1.size() ? nextFolded(s1, i1) : 0;
    const char32_t c2 = i2 < s2.size() ? nextFolded(s2, i2) : 0;
    if (c1 != c2) return c1 < c2 ? -1 : 1;
  }
  return 0;
}
