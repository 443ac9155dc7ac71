// Key state and TranslateMessage: the characters a key press types.
#include <algorithm>

#include "platform/base/unicode.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

// Turns key presses into character messages, working from one state byte per virtual key in which
// 0x80 means held and bit 0 means toggled. RememberKeyText queues the text that came with a key
// message. TranslateMessage later finds that entry by the message's fields and posts its
// characters, or falls back to DeriveChar, which works from the current key state. GetKeyState and
// GetAsyncKeyState read the same bytes.
bool Down(int vk) { return S().keys[static_cast<std::size_t>(vk & 0xff)] & 0x80; }
bool Toggled(int vk) { return S().keys[static_cast<std::size_t>(vk & 0xff)] & 1; }

// The character a key types on a US layout with the current Shift, Ctrl and lock state;
// 0 when it types none.
char32_t DeriveChar(int vk, bool sys) {
  bool shift = Down(VK_SHIFT);
  bool ctrl = Down(VK_CONTROL);
  bool alt = Down(VK_MENU);
  if (ctrl && alt) return 0;
  // Must come after the Ctrl+Alt test, which needs the real Ctrl state; from here a system key
  // types as if Ctrl were up.
  if (sys) ctrl = false;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl+A gives 1 and Ctrl+Z gives 26.
    if (ctrl) return static_cast<char32_t>(vk - 'A' + 1);
    // Shift and Caps Lock cancel out: with both on, 'A' (65) becomes 'a' (97).
    bool upper = shift != Toggled(VK_CAPITAL);
    return static_cast<char32_t>(upper ? vk : vk + 32);
  }
  if (vk >= '0' && vk <= '9') {
    if (ctrl) return 0;
    static const char kShifted[] = ")!@#$%^&*(";
    return static_cast<char32_t>(shift ? kShifted[vk - '0'] : vk);
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
    return Toggled(VK_NUMLOCK) ? static_cast<char32_t>('0' + vk - VK_NUMPAD0) : 0;
  struct Oem {
    int vk;
    char normal;
    char shifted;
    char control;
  };
  static const Oem kOem[] = {
      {VK_OEM_1, ';', ':', 0},     {VK_OEM_PLUS, '=', '+', 0},   {VK_OEM_COMMA, ',', '<', 0},
      {VK_OEM_MINUS, '-', '_', 0}, {VK_OEM_PERIOD, '.', '>', 0}, {VK_OEM_2, '/', '?', 0},
      {VK_OEM_3, '`', '~', 0},     {VK_OEM_4, '[', '{', 0x1b},   {VK_OEM_5, '\\', '|', 0x1c},
      {VK_OEM_6, ']', '}', 0x1d},  {VK_OEM_7, '\'', '"', 0},     {VK_OEM_102, '\\', '|', 0x1c},
  };
  // Ctrl wins over Shift, and a control entry of 0 means the key types nothing.
  for (const Oem& o : kOem)
    if (o.vk == vk) return static_cast<char32_t>(ctrl ? o.control : shift ? o.shifted : o.normal);
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_DECIMAL:
      return Toggled(VK_NUMLOCK) ? '.' : 0;
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DIVIDE:
      return '/';
    case VK_BACK:
      return ctrl ? 0x7f : 0x08;
    case VK_TAB:
      return ctrl ? 0 : 0x09;
    case VK_RETURN:
      return ctrl ? 0x0a : 0x0d;
    case VK_ESCAPE:
      return 0x1b;
    default:
      return 0;
  }
}

}  // namespace

void RememberKeyText(const MSG& msg, std::string text) {
  auto& texts = S().keyTexts;
  // Text whose message is never translated would pile up, so only the newest 32 entries stay.
  texts.push_back(KeyText{msg.message, msg.wParam, msg.lParam, msg.time, std::move(text)});
  while (texts.size() > 32) texts.pop_front();
}

}  // namespace platform::user

using namespace platform::user;

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP) return FALSE;
  if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
  UINT charMessage = m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  auto& texts = S().keyTexts;
  // Searches newest first, so the latest of several identical entries wins.
  auto it = std::find_if(texts.rbegin(), texts.rend(), [msg](const KeyText& k) {
    return k.message == msg->message && k.wParam == msg->wParam && k.lParam == msg->lParam && k.time == msg->time;
  });
  if (it != texts.rend()) {
    std::string text = it->text;
    // A reverse iterator's base() is one element further on, hence the next(). Erasing means a
    // second translation of the same message won't reuse the text.
    texts.erase(std::next(it).base());
    for (char32_t cp : platform::unicode::DecodeWellFormedOnly(text))
      PostMessage(msg->hwnd, charMessage, cp, msg->lParam);
    return TRUE;
  }
  if (char32_t c = DeriveChar(static_cast<int>(msg->wParam), m == WM_SYSKEYDOWN))
    PostMessage(msg->hwnd, charMessage, c, msg->lParam);
  return TRUE;
}

SHORT GetKeyState(int vk) {
  BYTE k = S().keys[static_cast<std::size_t>(vk & 0xff)];
  // A held key gives a negative SHORT, which LeftButtonDown relies on; held and toggled is 0xff81.
  return static_cast<SHORT>(((k & 0x80) ? 0xff80 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vk) {
  BYTE k = S().keys[static_cast<std::size_t>(vk & 0xff)];
  return static_cast<SHORT>((k & 0x80) ? 0x8000 : 0);
}
