/*
 * Translates key names, modifier bits and characters into physical keys. Named keys come from the
 * platform's script key table through KeyByName, and the punctuation of a US keyboard from a table
 * here. ParseKeyChord reads a chord as written in a script, while KeyForCharacter goes from a
 * character to the key and Shift state that type it.
 */
#include "tools/demo_script/keys.h"

#include <algorithm>
#include <cctype>

#include "platform/display/display.h"
#include "platform/user/record/script_words.h"
#include "platform/user/user_api.h"

namespace demo_script {
namespace {

using platform::display::kModAlt;
using platform::display::kModCtrl;
using platform::display::kModShift;

PhysicalKey Physical(const platform::user::record::ScriptKey& k) {
  return PhysicalKey{k.vk, k.vkNumLock, k.scan, k.extended};
}

std::string Upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values, which a plain char can hold for bytes above 0x7F.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::optional<PhysicalKey> KeyByName(const std::string& upper) {
  if (auto key = platform::user::record::ScriptKeyByName(upper)) return Physical(*key);
  return std::nullopt;
}

std::optional<std::uint32_t> ModifierByName(const std::string& upper) {
  if (upper == "SHIFT") return kModShift;
  if (upper == "CTRL" || upper == "CONTROL") return kModCtrl;
  if (upper == "ALT") return kModAlt;
  return std::nullopt;
}

// The punctuation of a US keyboard: unshifted and shifted character of each key.
struct PunctuationKey {
  char plain;
  char shifted;
  PhysicalKey key;
};
// The numbers of each key are its virtual key, its Num Lock variant (0, as these keys do not
// follow Num Lock) and its scan code.
constexpr PunctuationKey kPunctuation[] = {
    {'-', '_', {VK_OEM_MINUS, 0, 0x0C, false}}, {'=', '+', {VK_OEM_PLUS, 0, 0x0D, false}},
    {'[', '{', {VK_OEM_4, 0, 0x1A, false}},     {']', '}', {VK_OEM_6, 0, 0x1B, false}},
    {'\\', '|', {VK_OEM_5, 0, 0x2B, false}},    {';', ':', {VK_OEM_1, 0, 0x27, false}},
    {'\'', '"', {VK_OEM_7, 0, 0x28, false}},    {'`', '~', {VK_OEM_3, 0, 0x29, false}},
    {',', '<', {VK_OEM_COMMA, 0, 0x33, false}}, {'.', '>', {VK_OEM_PERIOD, 0, 0x34, false}},
    {'/', '?', {VK_OEM_2, 0, 0x35, false}},
};
// The position is the digit: '@' stands at 2, so it is typed with Shift and the 2 key.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

// Expects a single modifier bit; whatever is neither Ctrl nor Alt gives Shift. The names must
// exist in the platform's table, since the lookup is dereferenced unchecked.
PhysicalKey ModifierKey(std::uint32_t modifierBit) {
  const char* name = modifierBit == kModCtrl ? "CTRL" : modifierBit == kModAlt ? "ALT" : "SHIFT";
  return *KeyByName(name);
}

// Splits at '+': the last part is the key and the parts before it are modifiers. "ctrl+shift+tab"
// sets two bits and ends with TAB, while "shift" alone is looked up as a key.
std::optional<KeyChord> ParseKeyChord(std::string_view text, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<KeyChord> {
    if (error) *error = what;
    return std::nullopt;
  };
  if (text.empty()) return fail("missing key");
  KeyChord chord;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t plus = text.find('+', pos);
    const std::string part = Upper(text.substr(pos, plus == std::string_view::npos ? text.npos : plus - pos));
    // Catches "ctrl+", "+a" and "a++b", where nothing stands beside a '+'.
    if (part.empty()) return fail("bad key \"" + std::string(text) + "\"");
    if (plus == std::string_view::npos) {
      std::optional<PhysicalKey> key = KeyByName(part);
      if (!key) return fail("unknown key \"" + part + "\"");
      chord.key = *key;
      return chord;
    }
    std::optional<std::uint32_t> mod = ModifierByName(part);
    if (!mod) return fail("unknown modifier \"" + part + "\" in \"" + std::string(text) + "\"");
    chord.modifiers |= *mod;
    pos = plus + 1;
  }
}

// The Shift state is the one that holds with Caps Lock off.
std::optional<CharacterKey> KeyForCharacter(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return CharacterKey{*KeyByName(std::string(1, static_cast<char>(ch - 'a' + 'A'))), false};
  if (ch >= 'A' && ch <= 'Z') return CharacterKey{*KeyByName(std::string(1, static_cast<char>(ch))), true};
  if (ch >= '0' && ch <= '9') return CharacterKey{*KeyByName(std::string(1, static_cast<char>(ch))), false};
  if (ch == ' ') return CharacterKey{*KeyByName("SPACE"), false};
  if (ch == '\t') return CharacterKey{*KeyByName("TAB"), false};
  // Stops at 10 so that the string's terminating NUL is not compared and U+0000 does not match.
  for (int d = 0; d < 10; ++d)
    if (ch == static_cast<char32_t>(kShiftedDigits[d]))
      return CharacterKey{*KeyByName(std::string(1, static_cast<char>('0' + d))), true};
  for (const PunctuationKey& p : kPunctuation) {
    if (ch == static_cast<char32_t>(p.plain)) return CharacterKey{p.key, false};
    if (ch == static_cast<char32_t>(p.shifted)) return CharacterKey{p.key, true};
  }
  return std::nullopt;
}

}  // namespace demo_script
