#include "platform/base/chartypes.h"

#include <cstdint>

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

// Decodes one UTF-8 sequence at p and advances p. A byte that does not start a valid
// sequence stands for itself (as a Latin-1 character), so any byte string compares.
std::uint32_t nextCodePoint(const unsigned char*& p) {
  const unsigned char lead = *p;
  const int nTrail = lead >= 0xC2 && lead <= 0xDF   ? 1
                     : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                    : 0;
  std::uint32_t cp = nTrail == 3 ? lead & 0x07u : nTrail == 2 ? lead & 0x0Fu : nTrail == 1 ? lead & 0x1Fu : lead;
  for (int i = 1; i <= nTrail; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      ++p;
      return lead;
    }
    cp = (cp << 6) | (p[i] & 0x3Fu);
  }
  // Overlong three- and four-byte forms and surrogates are not characters.
  if ((nTrail == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
      (nTrail == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
    ++p;
    return lead;
  }
  p += nTrail + 1;
  return cp;
}

// Lower-case folding of ASCII, Latin-1 and Latin Extended-A.
std::uint32_t foldCase(std::uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  if (cp == 0x178) return 0xFF;
  // Dotted capital I and dotless small i (U+0130, U+0131) fold to nothing else here.
  if ((cp >= 0x100 && cp <= 0x137 && cp != 0x130 && cp != 0x131) || (cp >= 0x14A && cp <= 0x177)) return cp | 1u;
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp & 1u) ? cp + 1 : cp;
  return cp;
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
  while (*string1 || *string2) {
    const std::uint32_t c1 = *string1 ? foldCase(nextCodePoint(string1)) : 0;
    const std::uint32_t c2 = *string2 ? foldCase(nextCodePoint(string2)) : 0;
    if (c1 != c2) return c1 < c2 ? -1 : 1;
  }
  return 0;
}
