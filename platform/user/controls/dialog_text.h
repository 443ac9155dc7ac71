// Text helpers shared by the dialog manager, the controls and the menus: a window's text,
// and the mnemonic that an '&' marks in a label.
#pragma once

#include <string>

#include "platform/api.h"
#include "platform/base/unicode.h"

namespace platform::user {

inline std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  int got = GetWindowText(hwnd, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return s;
}

// The character after the first single '&' of a label, folded (mnemonics match either case); 0
// when there is none ("&&" is a literal '&').
inline char32_t MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    std::size_t at = i + 1;
    return unicode::FoldCase(unicode::DecodeNext(text, at));
  }
  return 0;
}

}  // namespace platform::user
