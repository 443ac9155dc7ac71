/*
 * Finds the boundaries of runs of same-class characters for word steps and word selection. The
 * three scans share no state and all rely on Classify, so a change to a class there moves caret
 * steps and double-click selection alike. Positions are code point indices that lie between
 * characters.
 */
#include "platform/user/controls/edit_text.h"

namespace platform::user::edit_text {

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

}  // namespace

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
  // The spaces are already behind, so this run is Word or Punct: in "ab, cd", 4 steps to 2, the
  // comma.
  CharClass run = Classify(text[pos - 1]);
  while (pos > 0 && Classify(text[pos - 1]) == run) --pos;
  return pos;
}

int NextWordStart(std::u32string_view text, int pos) {
  const int n = static_cast<int>(text.size());
  if (pos < 0) pos = 0;
  if (pos >= n) return n;
  CharClass run = Classify(text[pos]);
  // Punctuation ends a word without a space: in "ab, cd", 0 steps to 2, then 2 to 4.
  if (run != CharClass::Space)
    while (pos < n && Classify(text[pos]) == run) ++pos;
  while (pos < n && Classify(text[pos]) == CharClass::Space) ++pos;
  return pos;
}

std::pair<int, int> WordAt(std::u32string_view text, int pos) {
  const int n = static_cast<int>(text.size());
  // Without this exit the clamps below would leave index 0, which an empty text lacks.
  if (n == 0) return {0, 0};
  if (pos >= n) pos = n - 1;
  if (pos < 0) pos = 0;
  CharClass run = Classify(text[pos]);
  int start = pos, end = pos;
  while (start > 0 && Classify(text[start - 1]) == run) --start;
  while (end < n && Classify(text[end]) == run) ++end;
  // The end is exclusive: "ab  cd" at 2 gives {2, 4}, just the spaces.
  return {start, end};
}

}  // namespace platform::user::edit_text
