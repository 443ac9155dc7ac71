/*
 * Maps between the key names of a script and virtual keys with scan codes, in both directions, and
 * spells raw bytes as script text. Letters and digits are computed from their character code;
 * other names come from one table that both lookups search from the top, so a name written by one
 * is understood by the other. Nothing here changes state, and the names handed out are views of
 * constants that stay valid for the whole run.
 */
#include "platform/user/record/script_words.h"

#include <array>

#include "platform/base/virtual_keys.h"
#include "platform/user/user_api.h"

namespace platform::user::record {
namespace {

// The order counts, because ScriptKeyName takes the first entry that fits. Entries may share a
// virtual key and differ in the extended flag: VK_RETURN is RETURN without it and ENTER with it,
// and VK_HOME with Num Lock off is HOME with it and NUMPAD7 without.
constexpr std::array kNamedKeys = {
    ScriptKey{"TAB", VK_TAB, 0, 0x0F, false},
    ScriptKey{"RETURN", VK_RETURN, 0, 0x1C, false},
    ScriptKey{"ENTER", VK_RETURN, 0, 0x1C, true},  // the keypad's Enter
    ScriptKey{"ESCAPE", VK_ESCAPE, 0, 0x01, false},
    ScriptKey{"SPACE", VK_SPACE, 0, 0x39, false},
    ScriptKey{"BACK", VK_BACK, 0, 0x0E, false},
    ScriptKey{"DELETE", VK_DELETE, 0, 0x53, true},
    ScriptKey{"INSERT", VK_INSERT, 0, 0x52, true},
    ScriptKey{"UP", VK_UP, 0, 0x48, true},
    ScriptKey{"DOWN", VK_DOWN, 0, 0x50, true},
    ScriptKey{"LEFT", VK_LEFT, 0, 0x4B, true},
    ScriptKey{"RIGHT", VK_RIGHT, 0, 0x4D, true},
    ScriptKey{"HOME", VK_HOME, 0, 0x47, true},
    ScriptKey{"END", VK_END, 0, 0x4F, true},
    ScriptKey{"PRIOR", VK_PRIOR, 0, 0x49, true},
    ScriptKey{"NEXT", VK_NEXT, 0, 0x51, true},
    ScriptKey{"ADD", VK_ADD, 0, 0x4E, false},
    ScriptKey{"SUBTRACT", VK_SUBTRACT, 0, 0x4A, false},
    ScriptKey{"MULTIPLY", VK_MULTIPLY, 0, 0x37, false},
    ScriptKey{"DIVIDE", VK_DIVIDE, 0, 0x35, true},
    ScriptKey{"DECIMAL", VK_DECIMAL, 0, 0x53, false},
    // The keypad digits give the navigation keys with Num Lock off.
    ScriptKey{"NUMPAD0", VK_INSERT, VK_NUMPAD0, 0x52, false},
    ScriptKey{"NUMPAD1", VK_END, VK_NUMPAD1, 0x4F, false},
    ScriptKey{"NUMPAD2", VK_DOWN, VK_NUMPAD2, 0x50, false},
    ScriptKey{"NUMPAD3", VK_NEXT, VK_NUMPAD3, 0x51, false},
    ScriptKey{"NUMPAD4", VK_LEFT, VK_NUMPAD4, 0x4B, false},
    ScriptKey{"NUMPAD5", VK_CLEAR, VK_NUMPAD5, 0x4C, false},
    ScriptKey{"NUMPAD6", VK_RIGHT, VK_NUMPAD6, 0x4D, false},
    ScriptKey{"NUMPAD7", VK_HOME, VK_NUMPAD7, 0x47, false},
    ScriptKey{"NUMPAD8", VK_UP, VK_NUMPAD8, 0x48, false},
    ScriptKey{"NUMPAD9", VK_PRIOR, VK_NUMPAD9, 0x49, false},
    ScriptKey{"SHIFT", VK_SHIFT, 0, 0x2A, false},
    ScriptKey{"CTRL", VK_CONTROL, 0, 0x1D, false},
    ScriptKey{"ALT", VK_MENU, 0, 0x38, false},
    ScriptKey{"F1", VK_F1, 0, 0x3B, false},
    ScriptKey{"F2", VK_F2, 0, 0x3C, false},
    ScriptKey{"F3", VK_F3, 0, 0x3D, false},
    ScriptKey{"F4", VK_F4, 0, 0x3E, false},
    ScriptKey{"F5", VK_F5, 0, 0x3F, false},
    ScriptKey{"F6", VK_F6, 0, 0x40, false},
    ScriptKey{"F7", VK_F7, 0, 0x41, false},
    ScriptKey{"F8", VK_F8, 0, 0x42, false},
    ScriptKey{"F9", VK_F9, 0, 0x43, false},
    ScriptKey{"F10", VK_F10, 0, 0x44, false},
    ScriptKey{"F11", VK_F11, 0, 0x57, false},
    ScriptKey{"F12", VK_F12, 0, 0x58, false},
};

// Set-1 scan codes of the letter keys A..Z and of the digit row 0..9.
constexpr std::uint16_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                           0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                           0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit's value, not by its place on the keyboard: 0 sits after 9 in the row, so
// its 0x0B comes first.
constexpr std::uint16_t kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
constexpr std::string_view kLetterNames = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigitNames = "0123456789";

}  // namespace

std::optional<ScriptKey> ScriptKeyByName(std::string_view upper) {
  if (upper.size() == 1) {
    const char c = upper[0];
    // A letter's virtual key is its ASCII code: "C" gives 0x43 and kLetterScan[2], 0x2E. The name
    // is cut from kLetterNames rather than from `upper`, whose bytes may be gone before the result
    // is.
    if (c >= 'A' && c <= 'Z')
      return ScriptKey{kLetterNames.substr(static_cast<std::size_t>(c - 'A'), 1), static_cast<std::uint8_t>(c), 0,
                       kLetterScan[c - 'A'], false};
    if (c >= '0' && c <= '9')
      return ScriptKey{kDigitNames.substr(static_cast<std::size_t>(c - '0'), 1), static_cast<std::uint8_t>(c), 0,
                       kDigitScan[c - '0'], false};
  }
  for (const ScriptKey& k : kNamedKeys)
    if (k.name == upper) return k;
  return std::nullopt;
}

std::optional<std::string_view> ScriptKeyName(std::uint8_t vk, bool extended, bool numLock) {
  if (vk >= 'A' && vk <= 'Z') return kLetterNames.substr(vk - 'A', 1);
  if (vk >= '0' && vk <= '9') return kDigitNames.substr(vk - '0', 1);
  // The script's modifier keys stand for both sides.
  vk = static_cast<std::uint8_t>(GenericKey(vk));
  for (const ScriptKey& k : kNamedKeys)
    if (k.virtualKey(numLock) == vk &&
        (k.extended == extended || k.vk == VK_SHIFT || k.vk == VK_CONTROL || k.vk == VK_MENU))
      return k.name;
  // The second pass drops the extended flag, so a key with an unexpected flag still gets a name:
  // VK_HOME without it while Num Lock is on fits no entry above, since NUMPAD7 then stands for
  // VK_NUMPAD7, and comes out as HOME.
  for (const ScriptKey& k : kNamedKeys)
    if (k.virtualKey(numLock) == vk) return k.name;
  return std::nullopt;
}

std::string EscapeTextBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Where char is signed, a byte such as 0xE9 is negative; unsigned, it fails the ASCII test
    // below and indexes kHex within its 16 digits, giving \xe9.
    const auto b = static_cast<unsigned char>(c);
    // A blank at the end of the line is spelled too: editors drop trailing blanks.
    const bool trailingBlank = c == ' ' && i + 1 == bytes.size();
    // Doubling the backslash keeps text that merely looks like an escape apart from a real one:
    // the four characters \x41 are written \\x41.
    if (c == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7F && !trailingBlank) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace platform::user::record
