/*
 * Parses the script language line by line into Command values. LineParser::parse counts lines,
 * skips blanks and comments and hands the rest to ParseLine, which finds the command word in
 * kCommands and checks its argument with the helper for that kind: ParseTarget, ParseKeyChord,
 * ParseJsonPath, UnescapeText or ParseScreenSize. ParseScript runs one LineParser over a whole
 * text and stops at the first error. Mistakes in wording, ranges and state keys thus show up while
 * parsing, before the command concerned runs.
 */
#include "tools/demo_script/script.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/base/int_math.h"

namespace demo_script {
namespace {

// A carriage return is not a blank; LineParser::parse removes the one at the line's end.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole text must be a number that fits an int: "12px", "" and "99999999999" give nullopt. A
// leading '+' is stepped over because from_chars does not accept it.
std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (!s.empty() && s.front() == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, v);
  if (s.empty() || first == last || ec != std::errc() || end != last) return std::nullopt;
  return v;
}

// "X,Y" with optional blanks around the numbers.
bool ParsePoint(std::string_view s, int& x, int& y) {
  // Splits at the first comma, so "1,2,3" fails on "2,3". x and y are written only when both
  // numbers are good.
  const std::size_t comma = s.find(',');
  if (comma == std::string_view::npos) return false;
  std::optional<int> px = ParseInt(Trim(s.substr(0, comma)));
  std::optional<int> py = ParseInt(Trim(s.substr(comma + 1)));
  if (!px || !py) return false;
  // Within the window system's coordinate limit, as the display's pointer is.
  x = platform::clampCoordinate(*px);
  y = platform::clampCoordinate(*py);
  return true;
}

// substr shortens the count to what is there, so a text shorter than the prefix compares unequal
// instead of failing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Parses a target; `rest` is the argument text after the command word.
bool ParseTarget(std::string_view rest, Target& t, std::string& error) {
  // menu:TEXT keeps the rest of the line, spaces and all.
  const std::string_view lead = rest.substr(std::min(rest.size(), rest.find_first_not_of(" \t")));
  // Tested before the text is trimmed, because blanks at the end belong to the menu entry's text.
  if (StartsWith(lead, "menu:")) {
    t.kind = Target::Kind::Menu;
    t.text = std::string(lead.substr(5));
    t.spelling = std::string(lead);
    // The comma operator sets the error and then yields false as the return value; the parsers
    // below use the same form.
    if (t.text.empty()) return error = "menu: needs the entry's text", false;
    return true;
  }
  const std::string_view s = Trim(rest);
  t.spelling = std::string(s);
  if (s.empty()) return error = "missing target", false;
  auto bad = [&]() { return error = "bad target \"" + std::string(s) + "\"", false; };

  // The fixed words have to match in full; the forms with a prefix follow.
  if (s == "combo-button") return t.kind = Target::Kind::ComboButton, true;
  if (s == "caption") return t.kind = Target::Kind::Caption, true;
  if (s == "close-box") return t.kind = Target::Kind::CloseBox, true;
  if (s == "sysmenu-icon") return t.kind = Target::Kind::SysMenuIcon, true;
  if (StartsWith(s, "screen:")) {
    t.kind = Target::Kind::Screen;
    // bad() runs only when ParsePoint fails, and it returns false, so the error is set on failure
    // alone.
    return ParsePoint(s.substr(7), t.x, t.y) || bad();
  }
  if (StartsWith(s, "box:")) {
    t.kind = Target::Kind::Box;
    return ParsePoint(s.substr(4), t.x, t.y) || bad();
  }
  if (StartsWith(s, "dropdown:")) {
    t.kind = Target::Kind::Dropdown;
    std::optional<int> n = ParseInt(s.substr(9));
    if (!n || *n < 0) return bad();
    t.index = *n;
    return true;
  }
  if (StartsWith(s, "control:")) {
    t.kind = Target::Kind::Control;
    const std::string_view body = s.substr(8);
    const std::size_t colon = body.find(':');
    // Without a colon the count is npos and the whole body is the id. `control:12:5,6` gives id 12
    // and offset 5,6.
    std::optional<int> id = ParseInt(body.substr(0, colon));
    if (!id) return bad();
    t.id = *id;
    if (colon != std::string_view::npos) {
      // Tells an explicit offset of 0,0 from no offset at all.
      t.hasOffset = true;
      return ParsePoint(body.substr(colon + 1), t.x, t.y) || bad();
    }
    return true;
  }
  if (StartsWith(s, "row:")) {
    t.kind = Target::Kind::Row;
    const std::string_view body = s.substr(4);
    const std::size_t colon = body.find(':');
    std::optional<int> n = ParseInt(body.substr(0, colon));
    if (!n || *n < 0) return bad();
    t.index = *n;
    // `row:3` alone leaves part at its default.
    if (colon == std::string_view::npos) return true;
    const std::string_view part = body.substr(colon + 1);
    if (part == "margin") return t.part = Target::RowPart::Margin, true;
    if (part == "name") return t.part = Target::RowPart::Name, true;
    if (part == "value") return t.part = Target::RowPart::Value, true;
    // Whatever is not a part name must be a number: `row:3:40` gives index 3, part X and x 40.
    // Unlike the points, x is not clamped.
    std::optional<int> x = ParseInt(part);
    if (!x) return bad();
    t.part = Target::RowPart::X;
    t.x = *x;
    return true;
  }
  // No word or prefix matched, so only a bare "X,Y" is left; a misspelt target ends up here and is
  // reported as bad.
  t.kind = Target::Kind::Dialog;
  return ParsePoint(s, t.x, t.y) || bad();
}

struct CommandName {
  std::string_view name;
  Command::Kind kind;
};
// Words are matched exactly and in lower case. A new command needs an entry here, a case in
// ParseLine and, if it feeds input to the program, one in Command::isInput.
constexpr CommandName kCommands[] = {
    {"click", Command::Kind::Click},         {"dblclick", Command::Kind::DblClick}, {"rclick", Command::Kind::RClick},
    {"mclick", Command::Kind::MClick},       {"down", Command::Kind::Down},         {"up", Command::Kind::Up},
    {"move", Command::Kind::Move},           {"key", Command::Kind::Key},           {"keydown", Command::Kind::KeyDown},
    {"keyup", Command::Kind::KeyUp},         {"type", Command::Kind::Type},         {"numlock", Command::Kind::NumLock},
    {"capslock", Command::Kind::CapsLock},   {"wait", Command::Kind::Wait},         {"after", Command::Kind::After},
    {"dump", Command::Kind::Dump},           {"expect", Command::Kind::Expect},     {"shot", Command::Kind::Shot},
    {"wheel", Command::Kind::Wheel},         {"resize", Command::Kind::Resize},     {"text", Command::Kind::Text},
    {"hostfocus", Command::Kind::HostFocus}, {"screen", Command::Kind::Screen},
};

// The error texts in ParseLine spell out these three limits as plain text, so change both
// together.
constexpr int kMaxNotches = 100;
constexpr int kMaxAfter = 60000;  // `after`: a minute at the most
constexpr int kMaxScreenSide = 16384;

// The bytes of a `text` line: \xHH for any byte, \\ for a backslash. A display hands over
// no control characters, so none may come out.
bool UnescapeText(std::string_view s, std::string& out, std::string& error) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // Skips both backslashes at once, so `\\x41` comes out as the four characters \x41 and is not
    // decoded a second time.
    if (i + 1 < s.size() && s[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    unsigned value = 0;
    // i + 3 must lie inside the text for both digits to exist, and the pointer check demands that
    // both were read: `\x4g` stops after the 4 and is refused. `\xC3\xA9` yields two bytes, the
    // UTF-8 form of one character.
    if (i + 3 < s.size() && s[i + 1] == 'x' &&
        std::from_chars(s.data() + i + 2, s.data() + i + 4, value, 16).ptr == s.data() + i + 4) {
      out += static_cast<char>(value);
      i += 3;
      continue;
    }
    return error = "bad escape in text (\\xHH or \\\\)", false;
  }
  if (out.empty()) return error = "text needs at least one byte", false;
  // Runs on the decoded bytes, so `\x0A` is refused like a raw control character. Without the
  // cast, bytes from 0x80 up would be negative where char is signed and count as control
  // characters.
  if (std::any_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return error = "text carries no control characters (a display never hands them over)", false;
  return true;
}

// The line must hold something other than blanks, or substr would throw on npos; LineParser::parse
// skips blank lines first.
bool ParseLine(std::string_view line, Command& cmd, std::string& error) {
  const std::string_view body = line.substr(line.find_first_not_of(" \t"));
  const std::size_t wordEnd = std::min(body.size(), body.find_first_of(" \t"));
  const std::string_view word = body.substr(0, wordEnd);
  // The argument text after the one blank that ends the command word.
  const std::string_view rest = wordEnd < body.size() ? body.substr(wordEnd + 1) : std::string_view{};
  // rest keeps further blanks for the commands that care: `type  a` with two blanks types a blank
  // and an "a". The others use the trimmed arg.
  const std::string_view arg = Trim(rest);

  const auto* found =
      std::find_if(std::begin(kCommands), std::end(kCommands), [&](const CommandName& c) { return c.name == word; });
  if (found == std::end(kCommands)) return error = "unknown command \"" + std::string(word) + "\"", false;
  cmd.kind = found->kind;

  switch (cmd.kind) {
    case Command::Kind::Click:
    case Command::Kind::DblClick:
    case Command::Kind::RClick:
    case Command::Kind::MClick:
    case Command::Kind::Down:
    case Command::Kind::Up:
    case Command::Kind::Move:
      // Gets rest, not arg, so that a menu target keeps its trailing blanks.
      return ParseTarget(rest, cmd.target, error);
    case Command::Kind::Key:
    case Command::Kind::KeyDown:
    case Command::Kind::KeyUp: {
      std::optional<KeyChord> chord = ParseKeyChord(arg, &error);
      if (!chord) return false;
      cmd.chord = *chord;
      return true;
    }
    case Command::Kind::Type:
      cmd.text = std::string(rest);
      if (cmd.text.empty()) return error = "type needs text", false;
      // A tab may stay, as KeyForCharacter has a key for it.
      if (std::any_of(cmd.text.begin(), cmd.text.end(),
                      [](char c) { return c != '\t' && static_cast<unsigned char>(c) < 0x20; }))
        return error = "type text holds a control character", false;
      return true;
    case Command::Kind::NumLock:
    case Command::Kind::CapsLock:
    case Command::Kind::HostFocus:
      if (arg != "on" && arg != "off") return error = std::string(word) + " takes on or off", false;
      cmd.on = arg == "on";
      return true;
    case Command::Kind::Wait: {
      std::optional<int> ms = ParseInt(arg);
      if (!ms || *ms < 0) return error = "wait takes a number of milliseconds", false;
      cmd.ms = static_cast<std::uint32_t>(*ms);
      return true;
    }
    case Command::Kind::After: {
      std::optional<int> ms = ParseInt(arg);
      if (!ms || *ms < 0 || *ms > kMaxAfter) return error = "after takes a number of milliseconds (0..60000)", false;
      cmd.ms = static_cast<std::uint32_t>(*ms);
      return true;
    }
    case Command::Kind::Dump:
      if (!arg.empty()) return error = "dump takes no argument", false;
      return true;
    case Command::Kind::Expect: {
      // The path ends at the first blank and the rest is JSON, which may hold blanks itself:
      // `expect rows[0].name "a b"` compares with the string a b.
      const std::size_t pathEnd = std::min(arg.size(), arg.find_first_of(" \t"));
      JsonPathParse path = ParseJsonPath(arg.substr(0, pathEnd));
      if (!path.error.empty()) return error = path.error, false;
      const auto& keys = StateKeys();
      // A path that parsed has at least one step and its first is a name, so front().key is there.
      // Checking it now reports a misspelt key before the demo is asked for it.
      const std::string& top = path.path.steps.front().key;
      if (std::find(keys.begin(), keys.end(), top) == keys.end())
        return error = "the state has no key \"" + top + "\"", false;
      const std::string_view json = Trim(arg.substr(pathEnd));
      if (json.empty()) return error = "expect needs a path and a JSON value", false;
      JsonParseResult value = ParseJson(json);
      if (!value.ok()) return error = "bad JSON: " + value.error, false;
      cmd.path = std::move(path.path);
      cmd.expected = std::move(value.value);
      return true;
    }
    case Command::Kind::Shot:
      cmd.text = std::string(arg);
      if (cmd.text.empty()) return error = "shot needs a file name", false;
      // A file name ends at a NUL: the path written would not be the one asked for.
      if (cmd.text.find('\0') != std::string::npos) return error = "shot file name holds a NUL byte", false;
      return true;
    case Command::Kind::Wheel: {
      // wheel N T: the target as a click takes it.
      const std::size_t gap = std::min(arg.size(), arg.find_first_of(" \t"));
      std::optional<int> n = ParseInt(arg.substr(0, gap));
      // gap equals the length when nothing follows the count, which means the target is missing.
      if (!n || *n == 0 || *n < -kMaxNotches || *n > kMaxNotches || gap == arg.size())
        return error = "wheel needs a step count (-100..100, not 0) and a target", false;
      cmd.notches = *n;
      // For `wheel -3 row:2` the count is -3 and the target text is " row:2"; ParseTarget drops
      // the leading blank.
      return ParseTarget(arg.substr(gap), cmd.target, error);
    }
    case Command::Kind::Resize:
    case Command::Kind::Screen:
      if (!ParseScreenSize(arg, cmd.width, cmd.height))
        return error = std::string(word) + " needs WxH, each side from 1 to 16384", false;
      return true;
    case Command::Kind::Text:
      // The rest of the line after one blank, spaces and all, as `type` takes it.
      return UnescapeText(rest, cmd.text, error);
  }
  return false;
}

}  // namespace

// Decides where Runner::onIdle may hand control back to the program and which commands
// Runner::finish refuses. An input command missing here would let the following commands run
// before the program has handled its input.
bool Command::isInput() const {
  switch (kind) {
    case Kind::Click:
    case Kind::DblClick:
    case Kind::RClick:
    case Kind::MClick:
    case Kind::Down:
    case Kind::Up:
    case Kind::Move:
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::Type:
    case Kind::Wheel:
    case Kind::Resize:
    case Kind::Text:
    case Kind::HostFocus:
      return true;
    default:
      return false;
  }
}

// Makes text fit for a terminal by replacing invalid UTF-8 and control characters. max is checked
// before each piece, so the result can run over: with max 4, "abcéd" gives "abcé", 5 bytes, and
// then the dots.
std::string PrintableMessage(std::string_view text, std::size_t max) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < max) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t len = Utf8SequenceLength(text, i);
    // Length 0 marks a byte that starts no valid sequence; only that byte is replaced, and reading
    // resumes at the next one.
    if (len == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      out += '?';
      ++i;
    } else {
      // Copies a sequence whole, so the cut never falls inside a character.
      out.append(text.substr(i, len));
      i += len;
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

// ParseLine checks the first name of an `expect` path against this list, so a state key that is
// not listed cannot be used in a script.
const std::vector<std::string_view>& StateKeys() {
  static const std::vector<std::string_view> keys = {
      "windows",     "active",  "focus",   "radio",           "box",     "controls", "rows",    "selection", "top",
      "inplace_row", "inplace", "commits", "inplace_created", "records", "items",    "sysmenu", "result",
  };
  return keys;
}

bool ParseScreenSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const std::string_view w = text.substr(0, x);
  const std::string_view h = text.substr(x + 1);
  // Digits only, as ParseInt alone would take "+640". "640x480x2" fails too, because the second x
  // stays in the height.
  auto digits = [](std::string_view d) { return !d.empty() && d.find_first_not_of("0123456789") == d.npos; };
  if (!digits(w) || !digits(h)) return false;
  std::optional<int> pw = ParseInt(w);
  std::optional<int> ph = ParseInt(h);
  if (!pw || !ph || *pw < 1 || *ph < 1 || *pw > kMaxScreenSide || *ph > kMaxScreenSide) return false;
  // Written only after both sides pass, so a failed call leaves the caller's size as it was.
  width = *pw;
  height = *ph;
  return true;
}

LineParser::Result LineParser::parse(std::string_view line, Command& out) {
  // Counts skipped lines as well, so the numbers in messages match the script.
  ++m_line;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == '#') return Result::Skipped;
  // Clears what an earlier line left behind when the caller passes the same Command again.
  out = Command{};
  out.line = m_line;
  std::string error;
  // Takes the untrimmed line, since `type`, `text` and menu targets keep their trailing blanks.
  bool ok = ParseLine(line, out, error);
  // An accepted screen line sets m_sawCommand as well, so a second one is refused too. Comments
  // and blank lines may come before it.
  if (ok && out.kind == Command::Kind::Screen && m_sawCommand) {
    error = "screen comes first, before any other command";
    ok = false;
  }
  if (!ok) {
    m_error = "line " + std::to_string(m_line) + ": " + error;
    return Result::Error;
  }
  m_sawCommand = true;
  return Result::Command;
}

// All or nothing: on an error the commands parsed so far are dropped and only the message is
// returned.
ScriptParse ParseScript(std::string_view text) {
  ScriptParse result;
  LineParser parser;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    const std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    // size + 1 ends the loop after a last line without a newline. For "dump\n" pos becomes 5,
    // equal to the size, so one empty line follows and is skipped.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    Command cmd;
    switch (parser.parse(line, cmd)) {
      case LineParser::Result::Command:
        result.commands.push_back(std::move(cmd));
        break;
      case LineParser::Result::Skipped:
        break;
      case LineParser::Result::Error:
        result.error = parser.error();
        result.commands.clear();
        return result;
    }
  }
  return result;
}

}  // namespace demo_script
