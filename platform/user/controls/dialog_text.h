// Text helpers shared by the dialog manager, the controls and the menus: a window's text,
// and the mnemonic that an '&' marks in a label.
#pragma once

#include <string>

#include "platform/api.h"

namespace platform::user {

inline std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  int got = GetWindowText(hwnd, s.data(), n + 1);
  s.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return s;
}

// A character folded for mnemonic matching: ASCII and Latin-1 capitals to small letters.
inline char32_t FoldMnemonic(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}

// The character after the first single '&' of a label (decoded from UTF-8), folded; 0 when
// there is none ("&&" is a literal '&').
inline char32_t MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(text[i + 1]);
    char32_t cp = c;
    if (c >= 0xC0) {
      int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      cp = c & (0x3F >> extra);
      for (int k = 0; k < extra && i + 2 + k < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + 2 + static_cast<std::size_t>(k)]) & 0x3F);
    }
    return FoldMnemonic(cp);
  }
  return 0;
}

}  // namespace platform::user
