// One line of a monkey script and how it is carried out. A line is a demo-script command,
// run exactly as demo-script runs it (same target resolution, same display events, same
// clock), or one of three input commands that demo-script has no word for:
//
//   wheel N T     N wheel notches (positive away from the user) at target T
//   resize WxH    the host resizes the screen (a display Resize event)
//   text BYTES    one display Text event with these bytes; \xHH and \\ escapes, so that it
//                 can carry what a real display may hand over, invalid UTF-8 included
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/headless/headless_display.h"
#include "tools/demo_script/command_exec.h"
#include "tools/demo_script/input_events.h"
#include "tools/demo_script/script.h"

namespace demo_script {
class Observer;
}

namespace demo_monkey {

struct Line {
  enum class Kind { Script, Wheel, Resize, Text };
  Kind kind = Kind::Script;
  demo_script::Command command;  // Script; Wheel keeps its target in command.target
  int notches = 0;               // Wheel
  int width = 0;                 // Resize
  int height = 0;
  std::string bytes;  // Text

  bool isInput() const { return kind != Kind::Script || command.isInput(); }
};

// Parses one line (no line break). nullopt with `error` set for a bad line; blank and
// comment lines parse to nullopt with `error` empty.
std::optional<Line> ParseLine(std::string_view text, std::string& error);

// True for the words that only the monkey knows.
bool IsExtensionWord(std::string_view word);

// `text` argument spelling of raw bytes: printable ASCII as is, the rest as \xHH.
std::string EscapeBytes(std::string_view bytes);

class Executor {
 public:
  explicit Executor(platform::display::HeadlessDisplay& display) : m_exec(display) {}

  // Carries the line out against the running demo. False with `error` set when it cannot
  // (a target not on screen, a failed expect); `code` is then demo-script's exit code.
  bool run(const Line& line, const demo_script::Observer& observer, std::string& error, int& code);

  // A fresh keyboard and mouse, as at the start of a process: nothing held, Num Lock off,
  // the pointer's position not yet known.
  void reset();

 private:
  demo_script::CommandExec m_exec;  // demo-script's own way of carrying out its commands
};

}  // namespace demo_monkey
