// The script: one command per line, parsed in full before anything runs, so that a syntax
// error is reported with its line number before the program starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/record/script_words.h"
#include "tools/demo_script/json.h"
#include "tools/demo_script/json_path.h"
#include "tools/demo_script/keys.h"

namespace demo_script {

// Where a mouse command points; resolved against the live windows when it runs.
struct Target {
  enum class Kind {
    Dialog,       // X,Y in the active dialog's client area
    Screen,       // screen:X,Y
    Control,      // control:ID, or control:ID:X,Y from the control's client origin
    Box,          // box:X,Y in the property box's client area
    Row,          // row:N with a part
    ComboButton,  // combo-button
    Dropdown,     // dropdown:N
    Caption,      // caption
    CloseBox,     // close-box
    SysMenuIcon,  // sysmenu-icon
    Menu,         // menu:TEXT
  };
  enum class RowPart { Whole, Margin, Name, Value, X };

  Kind kind = Kind::Dialog;
  int x = 0;  // Dialog, Screen, Box, Control with offset; Row with RowPart::X
  int y = 0;
  int id = 0;              // Control
  bool hasOffset = false;  // Control
  int index = 0;           // Row, Dropdown
  RowPart part = RowPart::Whole;
  std::string text;      // Menu
  std::string spelling;  // as written, for messages
};

struct Command {
  enum class Kind {
    Click,
    DblClick,
    RClick,
    MClick,
    Down,
    Up,
    Move,
    Key,
    KeyDown,
    KeyUp,
    Type,
    NumLock,
    CapsLock,
    Wait,
    After,
    Dump,
    Expect,
    Shot,
    Wheel,
    Resize,
    Text,
    HostFocus,
    Screen,
  };

  Kind kind = Kind::Dump;
  int line = 0;
  Target target;         // mouse commands, wheel
  KeyChord chord;        // key, keydown, keyup
  std::string text;      // type: the characters; text: the bytes; shot: the file
  bool on = false;       // numlock, capslock, hostfocus
  std::uint32_t ms = 0;  // wait, after
  JsonPath path;         // expect
  Json expected;         // expect
  int notches = 0;       // wheel: positive away from the person
  int width = 0;         // resize, screen
  int height = 0;

  // True for the commands that inject input and so hand control back to the program.
  bool isInput() const;
};

struct ScriptParse {
  std::vector<Command> commands;
  std::string error;  // "line N: ..." for the first bad line; empty on success
  bool ok() const { return error.empty(); }
};

// Turns the lines of a script, one after the other, into commands. Blank lines and lines
// whose first non-blank character is '#' are skipped; `screen` is accepted only as the
// first command.
class LineParser {
 public:
  enum class Result { Command, Skipped, Error };
  // `line` without its line break (a trailing carriage return is dropped). On Error,
  // error() says "line N: ...".
  Result parse(std::string_view line, Command& out);
  const std::string& error() const { return m_error; }
  int lineNumber() const { return m_line; }

 private:
  int m_line = 0;
  bool m_sawCommand = false;
  std::string m_error;
};

// A whole script held in memory, parsed at once (tests, fuzzers).
ScriptParse ParseScript(std::string_view text);

// A screen size "WxH", each side from 1 to 16384.
bool ParseScreenSize(std::string_view text, int& width, int& height);

// The spelling of raw bytes for a `text` line, as the platform's recorder writes it.
using platform::user::record::EscapeTextBytes;

// A message line fit for a terminal: invalid UTF-8 and control characters replaced, and
// cut to about `max` bytes.
std::string PrintableMessage(std::string_view text, std::size_t max = 400);

// The top-level keys of the dumped state, in the order `dump` prints them.
const std::vector<std::string_view>& StateKeys();

}  // namespace demo_script
