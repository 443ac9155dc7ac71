// The text model of the edit control: UTF-8 in and out, code points inside, so that caret
// and selection count characters and a multi-byte character is never split.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform::user::edit_text {

// Decodes UTF-8. Every byte that does not start a well-formed sequence (stray continuation
// bytes, truncated or overlong sequences, surrogates, values past U+10FFFF) becomes one
// U+FFFD, and decoding goes on with the next byte.
std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// Case mapping for ES_UPPERCASE / ES_LOWERCASE: ASCII and Latin-1 letters.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);

// Word steps treat runs of one class as a word: letters and digits (and every character
// past ASCII that is not a space), punctuation, and spaces.
enum class CharClass { Space, Word, Punct };
CharClass Classify(char32_t c);
// Ctrl+Left: back over spaces, then to the start of the run before them.
int PreviousWordStart(std::u32string_view text, int pos);
// Ctrl+Right: past the run at `pos` (unless it is spaces), then past the spaces after it.
int NextWordStart(std::u32string_view text, int pos);
// Double click: the run that holds the character at `pos` (the one before it at the end).
std::pair<int, int> WordAt(std::u32string_view text, int pos);

}  // namespace platform::user::edit_text
