#include "tools/demo_script/keys.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/display/display.h"
#include "platform/user/user_api.h"

namespace demo_script {
namespace {

using platform::display::kModAlt;
using platform::display::kModCtrl;
using platform::display::kModShift;

struct NamedKey {
  std::string_view name;  // upper case
  PhysicalKey key;
};

constexpr PhysicalKey kShift{VK_SHIFT, 0, 0x2A, false};
constexpr PhysicalKey kCtrl{VK_CONTROL, 0, 0x1D, false};
constexpr PhysicalKey kAlt{VK_MENU, 0, 0x38, false};

// Set-1 scan codes of the letter keys A..Z and the digit row 0..9.
constexpr std::uint16_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                           0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                           0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::uint16_t kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = [] {
    std::vector<NamedKey> k = {
        {"TAB", {VK_TAB, 0, 0x0F, false}},
        {"RETURN", {VK_RETURN, 0, 0x1C, false}},
        {"ENTER", {VK_RETURN, 0, 0x1C, true}},  // the keypad's Enter
        {"ESCAPE", {VK_ESCAPE, 0, 0x01, false}},
        {"SPACE", {VK_SPACE, 0, 0x39, false}},
        {"BACK", {VK_BACK, 0, 0x0E, false}},
        {"DELETE", {VK_DELETE, 0, 0x53, true}},
        {"INSERT", {VK_INSERT, 0, 0x52, true}},
        {"UP", {VK_UP, 0, 0x48, true}},
        {"DOWN", {VK_DOWN, 0, 0x50, true}},
        {"LEFT", {VK_LEFT, 0, 0x4B, true}},
        {"RIGHT", {VK_RIGHT, 0, 0x4D, true}},
        {"HOME", {VK_HOME, 0, 0x47, true}},
        {"END", {VK_END, 0, 0x4F, true}},
        {"PRIOR", {VK_PRIOR, 0, 0x49, true}},
        {"NEXT", {VK_NEXT, 0, 0x51, true}},
        {"ADD", {VK_ADD, 0, 0x4E, false}},
        {"SUBTRACT", {VK_SUBTRACT, 0, 0x4A, false}},
        {"MULTIPLY", {VK_MULTIPLY, 0, 0x37, false}},
        {"DIVIDE", {VK_DIVIDE, 0, 0x35, true}},
        {"DECIMAL", {VK_DECIMAL, 0, 0x53, false}},
        // The keypad digits give the navigation keys with Num Lock off.
        {"NUMPAD0", {VK_INSERT, VK_NUMPAD0, 0x52, false}},
        {"NUMPAD1", {VK_END, VK_NUMPAD1, 0x4F, false}},
        {"NUMPAD2", {VK_DOWN, VK_NUMPAD2, 0x50, false}},
        {"NUMPAD3", {VK_NEXT, VK_NUMPAD3, 0x51, false}},
        {"NUMPAD4", {VK_LEFT, VK_NUMPAD4, 0x4B, false}},
        {"NUMPAD5", {VK_CLEAR, VK_NUMPAD5, 0x4C, false}},
        {"NUMPAD6", {VK_RIGHT, VK_NUMPAD6, 0x4D, false}},
        {"NUMPAD7", {VK_HOME, VK_NUMPAD7, 0x47, false}},
        {"NUMPAD8", {VK_UP, VK_NUMPAD8, 0x48, false}},
        {"NUMPAD9", {VK_PRIOR, VK_NUMPAD9, 0x49, false}},
        {"SHIFT", kShift},
        {"CTRL", kCtrl},
        {"ALT", kAlt},
    };
    static constexpr std::uint16_t kFunctionScan[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                                        0x41, 0x42, 0x43, 0x44, 0x57, 0x58};
    static const char* const kFunctionNames[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                   "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i)
      k.push_back({kFunctionNames[i], {static_cast<std::uint8_t>(VK_F1 + i), 0, kFunctionScan[i], false}});
    return k;
  }();
  return keys;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::optional<PhysicalKey> KeyByName(const std::string& upper) {
  if (upper.size() == 1) {
    const char c = upper[0];
    if (c >= 'A' && c <= 'Z') return PhysicalKey{static_cast<std::uint8_t>(c), 0, kLetterScan[c - 'A'], false};
    if (c >= '0' && c <= '9') return PhysicalKey{static_cast<std::uint8_t>(c), 0, kDigitScan[c - '0'], false};
  }
  for (const NamedKey& k : NamedKeys())
    if (k.name == upper) return k.key;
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
constexpr PunctuationKey kPunctuation[] = {
    {'-', '_', {VK_OEM_MINUS, 0, 0x0C, false}}, {'=', '+', {VK_OEM_PLUS, 0, 0x0D, false}},
    {'[', '{', {VK_OEM_4, 0, 0x1A, false}},     {']', '}', {VK_OEM_6, 0, 0x1B, false}},
    {'\\', '|', {VK_OEM_5, 0, 0x2B, false}},    {';', ':', {VK_OEM_1, 0, 0x27, false}},
    {'\'', '"', {VK_OEM_7, 0, 0x28, false}},    {'`', '~', {VK_OEM_3, 0, 0x29, false}},
    {',', '<', {VK_OEM_COMMA, 0, 0x33, false}}, {'.', '>', {VK_OEM_PERIOD, 0, 0x34, false}},
    {'/', '?', {VK_OEM_2, 0, 0x35, false}},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

PhysicalKey ModifierKey(std::uint32_t modifierBit) {
  if (modifierBit == kModCtrl) return kCtrl;
  if (modifierBit == kModAlt) return kAlt;
  return kShift;
}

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

std::optional<CharacterKey> KeyForCharacter(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return CharacterKey{*KeyByName(std::string(1, static_cast<char>(ch - 'a' + 'A'))), false};
  if (ch >= 'A' && ch <= 'Z') return CharacterKey{*KeyByName(std::string(1, static_cast<char>(ch))), true};
  if (ch >= '0' && ch <= '9') return CharacterKey{*KeyByName(std::string(1, static_cast<char>(ch))), false};
  if (ch == ' ') return CharacterKey{*KeyByName("SPACE"), false};
  if (ch == '\t') return CharacterKey{*KeyByName("TAB"), false};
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
