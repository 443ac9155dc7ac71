#include "platform/user/controls/edit_text.h"

namespace platform::user::edit_text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence at `s[i]` and its value, or 0 when there is none.
int DecodeOne(std::string_view s, std::size_t i, char32_t& out) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    out = b0;
    return 1;
  }
  int len;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b1 < lo || b1 > hi) return 0;
  char32_t c = b0 & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b)) return 0;
    c = (c << 6) | (b & 0x3F);
  }
  out = c;
  return len;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

}  // namespace

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c;
    int len = DecodeOne(utf8, i, c);
    if (len == 0) {
      out.push_back(kReplacement);
      ++i;
    } else {
      out.push_back(c);
      i += len;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

char32_t ToUpper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

CharClass Classify(char32_t c) {
  if (IsSpace(c)) return CharClass::Space;
  if (c < 0x80) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    return alnum ? CharClass::Word : CharClass::Punct;
  }
  return CharClass::Word;
}

int PreviousWordStart(std::u32string_view text, int pos) {
  if (pos > static_cast<int>(text.size())) pos = static_cast<int>(text.size());
  while (pos > 0 && Classify(text[pos - 1]) == CharClass::Space) --pos;
  if (pos == 0) return 0;
  CharClass run = Classify(text[pos - 1]);
  while (pos > 0 && Classify(text[pos - 1]) == run) --pos;
  return pos;
}

int NextWordStart(std::u32string_view text, int pos) {
  const int n = static_cast<int>(text.size());
  if (pos < 0) pos = 0;
  if (pos >= n) return n;
  CharClass run = Classify(text[pos]);
  if (run != CharClass::Space)
    while (pos < n && Classify(text[pos]) == run) ++pos;
  while (pos < n && Classify(text[pos]) == CharClass::Space) ++pos;
  return pos;
}

std::pair<int, int> WordAt(std::u32string_view text, int pos) {
  const int n = static_cast<int>(text.size());
  if (n == 0) return {0, 0};
  if (pos >= n) pos = n - 1;
  if (pos < 0) pos = 0;
  CharClass run = Classify(text[pos]);
  int start = pos, end = pos;
  while (start > 0 && Classify(text[start - 1]) == run) --start;
  while (end < n && Classify(text[end]) == run) ++end;
  return {start, end};
}

}  // namespace platform::user::edit_text
