// Text as the system holds it: UTF-8 bytes outside, code points inside. One decoder, one
// encoder and one case fold, used by every layer and tool, so that a string reads, draws,
// types and compares the same everywhere.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::unicode {

// What a byte that starts no well-formed sequence reads as.
inline constexpr char32_t kReplacement = U'\uFFFD';

inline bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The well-formed sequence at s[i]: its code point, with i advanced past it. Otherwise
// nothing, with i advanced by one byte. Not well formed: a stray continuation byte, a
// sequence cut short, an overlong form (C0 AF for '/'), a surrogate (U+D800-U+DFFF) and a
// value past U+10FFFF.
std::optional<char32_t> DecodeWellFormed(std::string_view s, std::size_t& i);

// The code point at s[i], with i advanced past it; a byte that starts no well-formed
// sequence reads as one kReplacement.
char32_t DecodeNext(std::string_view s, std::size_t& i);
std::u32string Decode(std::string_view s);
// The well-formed characters only, for input, where a malformed byte gives nothing.
std::u32string DecodeWellFormedOnly(std::string_view s);
// How many code points Decode gives.
std::size_t CountCodePoints(std::string_view s);

// A code point that no UTF-8 can carry (a surrogate, a value past U+10FFFF) is written as
// kReplacement.
void AppendUtf8(std::string& out, char32_t c);
std::string Encode(std::u32string_view text);

// Case-insensitive comparison and lower-case conversion fold ASCII, Latin-1 and Latin
// Extended-A letters to small letters; ToUpper is the reverse over the same letters.
char32_t FoldCase(char32_t c);
char32_t ToUpper(char32_t c);

}  // namespace platform::unicode
