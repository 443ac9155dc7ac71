// Key names of the script (`TAB`, `F5`, `NUMPAD7`, `shift+tab`) and the keys of a US
// keyboard that type each character, as the physical keys a person would press.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace demo_script {

// One physical key: its virtual key (and, for keypad keys that follow Num Lock, the one it
// gives with Num Lock on), its set-1 scan code and whether it is an extended key.
struct PhysicalKey {
  std::uint8_t vk = 0;
  std::uint8_t vkNumLock = 0;  // non-zero: the virtual key with Num Lock on
  std::uint16_t scan = 0;
  bool extended = false;

  std::uint8_t virtualKey(bool numLock) const { return vkNumLock != 0 && numLock ? vkNumLock : vk; }
};

// A key with the modifiers held around it.
struct KeyChord {
  std::uint32_t modifiers = 0;  // display::kModShift, kModCtrl, kModAlt
  PhysicalKey key;
};

// The physical key of a modifier bit (kModShift -> left Shift, ...).
PhysicalKey ModifierKey(std::uint32_t modifierBit);

// "shift+tab", "alt+a", "ctrl+c", "ENTER": names are case-insensitive; `shift`, `ctrl` and
// `alt` are keys of their own too. nullopt with `error` set for an unknown name.
std::optional<KeyChord> ParseKeyChord(std::string_view text, std::string* error);

// The key and Shift state that type a character on a US keyboard; nullopt when no key
// types it (it then arrives as text input).
struct CharacterKey {
  PhysicalKey key;
  bool shift = false;
};
std::optional<CharacterKey> KeyForCharacter(char32_t ch);

}  // namespace demo_script
