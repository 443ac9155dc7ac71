// The words of a demo-script that name input: the keys (`TAB`, `NUMPAD7`, `A`) with their
// physical keys, and the spelling of raw text bytes. Kept here, once, because the platform's
// recorder writes what demo-script reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::user::record {

// A key a script names: its virtual key (and, for keypad keys that follow Num Lock, the one
// it gives with Num Lock on), its set-1 scan code and whether it is an extended key.
struct ScriptKey {
  std::string_view name;  // upper case
  std::uint8_t vk = 0;
  std::uint8_t vkNumLock = 0;
  std::uint16_t scan = 0;
  bool extended = false;

  std::uint8_t virtualKey(bool numLock) const { return vkNumLock != 0 && numLock ? vkNumLock : vk; }
};

// The key of an upper-case name: A..Z, 0..9, F1..F12 and the named keys.
std::optional<ScriptKey> ScriptKeyByName(std::string_view upper);

// The name of the key a display event carries: the key with this virtual key (as Num Lock
// gives it) and extended flag, else the first with this virtual key; nullopt when no name
// fits (a key the script has no word for).
std::optional<std::string_view> ScriptKeyName(std::uint8_t vk, bool extended, bool numLock);

// Raw bytes as a `text` command spells them: printable ASCII as is, a backslash as \\, any
// other byte (and a blank that ends the text) as \xHH.
std::string EscapeTextBytes(std::string_view bytes);

}  // namespace platform::user::record
