#include "platform/base/string_resources.h"

#include <cstring>
#include <map>
#include <utility>

#include "platform/base/unicode.h"

namespace {

std::map<UINT, std::string>& stringTable() {
  // Built on first use, so resources registered by static initialisers find it.
  static std::map<UINT, std::string> table;
  return table;
}

}  // namespace

int LoadString(HINSTANCE /*hInstance: the program has one module*/, UINT uID, LPTSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax < 0) return 0;
  const auto& table = stringTable();
  const auto it = table.find(uID);
  if (it == table.end() || it->second.empty()) {
    if (cchBufferMax > 0) lpBuffer[0] = '\0';
    return 0;
  }
  const std::string& text = it->second;
  if (cchBufferMax == 0) {
    *reinterpret_cast<LPCTSTR*>(lpBuffer) = text.c_str();
    return static_cast<int>(text.size());
  }
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(cchBufferMax - 1));
  // Cut before a UTF-8 continuation byte so that no character is split.
  if (n < text.size())
    while (n > 0 && platform::unicode::IsContinuation(static_cast<unsigned char>(text[n]))) --n;
  std::memcpy(lpBuffer, text.data(), n);
  lpBuffer[n] = '\0';
  return static_cast<int>(n);
}

namespace platform {

void RegisterStringResource(UINT id, std::string text) { stringTable()[id] = std::move(text); }

}  // namespace platform
