// The demo-script parser under random text: every input parses or is refused with the
// number of a line that exists.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/control_harness.h"
#include "tools/demo_script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  demo_script::ScriptParse parse = demo_script::ParseScript(text);
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  if (!parse.ok()) {
    // "line N: ..." with 1 <= N <= the number of lines.
    std::string_view e = parse.error;
    if (e.substr(0, 5) != "line ") fuzz::Fail("a parse error that does not start with its line");
    std::size_t n = 0;
    auto [end, ec] = std::from_chars(e.data() + 5, e.data() + e.size(), n);
    if (ec != std::errc() || end == e.data() + e.size() || *end != ':' || n < 1 || n > lines)
      fuzz::Fail("a parse error names a line the script does not have");
    return 0;
  }
  int previous = 0;
  for (const demo_script::Command& c : parse.commands) {
    if (c.line <= previous || static_cast<std::size_t>(c.line) > lines) fuzz::Fail("commands out of line order");
    previous = c.line;
  }
  return 0;
}
