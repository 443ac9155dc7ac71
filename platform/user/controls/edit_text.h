// The text model of the edit control: UTF-8 in and out, code points inside, so that caret
// and selection count characters and a multi-byte character is never split.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/unicode.h"

namespace platform::user::edit_text {

// The system's one decoding and encoding: every byte that starts no well-formed sequence
// becomes one U+FFFD.
using unicode::Decode;
using unicode::Encode;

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
