/*
 * Turns one line of monkey script into a Line and carries it out on the demo. ParseLine handles
 * wheel, resize and text itself and gives everything else to the demo-script parser. Executor::run
 * passes those script commands on to m_exec and builds display events for the three extra words.
 * Both routes use the input state inside m_exec, so held modifiers and Num Lock set by a script
 * command also apply to a later wheel, resize or text event.
 */
#include "tools/demo_monkey/commands.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "tools/demo_script/demo_windows.h"
#include "tools/demo_script/json_path.h"
#include "tools/demo_script/observer.h"
#include "tools/demo_script/state.h"
#include "tools/demo_script/targets.h"

namespace demo_monkey {
namespace {

using demo_script::Command;
using demo_script::InputEvent;

// As demo-script stamps them: every input command one second after the previous one.
constexpr int kWheelDelta = 120;

// Returns a view into the caller's text, valid as long as that text is. A carriage return is
// dropped at the end only, for lines from files with CRLF line ends.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// std::from_chars takes no leading plus sign, so one is skipped first. The number must fill the
// whole view: "12x", an empty view, a lone "+" and a value too large for int all give nullopt.
std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, v);
  if (first == last || ec != std::errc() || end != last) return std::nullopt;
  return v;
}

// The demo-script command of a single line, parsed by demo-script itself.
std::optional<Command> ParseScriptLine(std::string_view text, std::string& error) {
  demo_script::ScriptParse parse = demo_script::ParseScript(text);
  if (!parse.ok()) {
    error = parse.error;
    return std::nullopt;
  }
  // No command and no error means a blank or comment line; `error` is left as it was so that the
  // caller can tell this from a bad line.
  if (parse.commands.empty()) return std::nullopt;
  return parse.commands.front();
}

std::optional<std::string> Unescape(std::string_view s, std::string& error) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    unsigned value = 0;
    // The end pointer must lie past both digits. In "\x4g" the conversion stops at g, so the
    // escape is refused and not read as 4.
    if (i + 3 < s.size() && s[i + 1] == 'x' &&
        std::from_chars(s.data() + i + 2, s.data() + i + 4, value, 16).ptr == s.data() + i + 4) {
      out += static_cast<char>(value);
      // With the loop's own step this passes the four characters of the escape.
      i += 3;
      continue;
    }
    error = "bad escape in text (\\xHH or \\\\)";
    return std::nullopt;
  }
  // The check runs on the decoded bytes, so \x0a is refused just like a raw control character. The
  // cast matters where char is signed: 0xFF would otherwise be negative and count as below 0x20.
  for (char c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      error = "text carries no control characters (a display never hands them over)";
      return std::nullopt;
    }
  return out;
}

}  // namespace

bool IsExtensionWord(std::string_view word) { return word == "wheel" || word == "resize" || word == "text"; }

// The reverse of Unescape. The backslash is doubled so that it cannot be taken for the start of an
// escape.
std::string EscapeBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    // Must be unsigned, since its two halves index kHex: 0xE9 becomes \xe9.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::optional<Line> ParseLine(std::string_view text, std::string& error) {
  // Cleared first, because nullopt with an empty error is the sign of a blank or comment line.
  error.clear();
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty() || trimmed.front() == '#') return std::nullopt;
  const std::size_t space = trimmed.find_first_of(" \t");
  const std::string_view word = trimmed.substr(0, space);
  // Just one separator is removed; further blanks belong to the argument. wheel and resize trim
  // them, text keeps them.
  const std::string_view rest = space == std::string_view::npos ? std::string_view() : trimmed.substr(space + 1);
  Line line;
  if (word == "wheel") {
    // wheel N T: the target is parsed by demo-script, as a click's would be.
    const std::string_view args = Trim(rest);
    const std::size_t gap = args.find_first_of(" \t");
    const std::optional<int> n = ParseInt(args.substr(0, gap));
    // The missing target is tested here too, so gap + 1 below is a real position.
    if (!n || *n == 0 || *n < -100 || *n > 100 || gap == std::string_view::npos) {
      error = "wheel needs a notch count (-100..100, not 0) and a target";
      return std::nullopt;
    }
    // Borrows the click grammar for the target: "wheel -2 row:3" is parsed as "click row:3", and
    // the command's target is kept beside notches = -2.
    std::optional<Command> click = ParseScriptLine("click " + std::string(args.substr(gap + 1)), error);
    if (!click) return std::nullopt;
    line.kind = Line::Kind::Wheel;
    line.notches = *n;
    line.command = std::move(*click);
    return line;
  }
  if (word == "resize") {
    const std::string_view size = Trim(rest);
    // Splits at the first x, so in "640x480x2" the height would be "480x2", which ParseInt
    // refuses.
    const std::size_t x = size.find('x');
    const std::optional<int> w = x == std::string_view::npos ? std::nullopt : ParseInt(size.substr(0, x));
    const std::optional<int> h = x == std::string_view::npos ? std::nullopt : ParseInt(size.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 4096 || *h > 4096) {
      error = "resize needs WxH, 1 to 4096 each";
      return std::nullopt;
    }
    line.kind = Line::Kind::Resize;
    line.width = *w;
    line.height = *h;
    return line;
  }
  if (word == "text") {
    // The rest of the line after one blank, spaces and all, as `type` takes it.
    std::optional<std::string> bytes = Unescape(rest, error);
    if (!bytes) return std::nullopt;
    if (bytes->empty()) {
      error = "text needs at least one byte";
      return std::nullopt;
    }
    line.kind = Line::Kind::Text;
    line.bytes = std::move(*bytes);
    return line;
  }
  // Gets the untrimmed text, so that blanks at the end reach the demo-script parser. line.kind
  // keeps its default, Script.
  std::optional<Command> cmd = ParseScriptLine(text, error);
  if (!cmd) return std::nullopt;
  line.command = std::move(*cmd);
  return line;
}

void Executor::reset() { m_exec.resetInput(); }

bool Executor::run(const Line& line, const demo_script::Observer& observer, std::string& error, int& code) {
  using platform::display::kModNumLock;
  demo_script::InputState& input = m_exec.input();
  // Taken from the shared input state, with the Num Lock bit added while it is on.
  const std::uint32_t modifiers = input.heldModifiers | (input.numLock ? kModNumLock : 0u);
  switch (line.kind) {
    case Line::Kind::Script:
      return m_exec.run(line.command, observer, error, code);
    case Line::Kind::Wheel: {
      POINT p{};
      // The target is looked up among the windows that exist now, not when the line was parsed. On
      // failure nothing is injected, and the message begins with the target as the script spelled
      // it.
      if (!demo_script::ResolveTarget(line.command.target, demo_script::DemoWindows::Find(observer), p, error)) {
        error = line.command.target.spelling + ": " + error;
        code = 2;
        return false;
      }
      // The pointer is moved to the target first, and the wheel events join the same batch behind
      // it.
      std::vector<InputEvent> events = demo_script::MouseEvents(demo_script::MouseAction::Move, p.x, p.y, input);
      const int step = line.notches > 0 ? kWheelDelta : -kWheelDelta;
      // One event per notch: notches = -3 gives three events of -120 at times 0, 10 and 20.
      for (int i = 0; i < std::abs(line.notches); ++i) {
        InputEvent ev;
        ev.type = InputEvent::Type::MouseWheel;
        ev.time = static_cast<std::uint32_t>(10 * i);
        ev.x = p.x;
        ev.y = p.y;
        ev.wheelDelta = step;
        ev.modifiers = modifiers;
        events.push_back(std::move(ev));
      }
      m_exec.inject(std::move(events));
      return true;
    }
    case Line::Kind::Resize: {
      InputEvent ev;
      ev.type = InputEvent::Type::Resize;
      ev.width = line.width;
      ev.height = line.height;
      ev.modifiers = modifiers;
      m_exec.inject({std::move(ev)});
      return true;
    }
    case Line::Kind::Text: {
      InputEvent ev;
      ev.type = InputEvent::Type::Text;
      ev.text = line.bytes;
      ev.modifiers = modifiers;
      m_exec.inject({std::move(ev)});
      return true;
    }
  }
  return true;
}

}  // namespace demo_monkey
