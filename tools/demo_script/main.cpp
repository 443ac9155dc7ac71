// demo-script [--screen WxH] SCRIPT: runs the demo on the headless display and feeds it the
// script's input; `-` reads the script from standard input.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/framework.h"
#include "tools/demo_script/observer.h"
#include "tools/demo_script/runner.h"
#include "tools/demo_script/script.h"

namespace {

constexpr const char* kUsage = "usage: demo-script [--screen WxH] SCRIPT   (- reads standard input)";

struct Options {
  int width = 640;
  int height = 480;
  std::string script;
};

int UsageError(const std::string& what) {
  std::fprintf(stderr, "demo-script: %s\n%s\n", what.c_str(), kUsage);
  return 2;
}

bool ParseScreen(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  if (text.find_first_not_of("0123456789", 0) != x || text.find_first_not_of("0123456789", x + 1) != std::string::npos)
    return false;
  if (x > 5 || text.size() - x - 1 > 5) return false;
  width = std::stoi(text.substr(0, x));
  height = std::stoi(text.substr(x + 1));
  return width >= 1 && height >= 1 && width <= 16384 && height <= 16384;
}

std::optional<std::string> ReadScript(const std::string& path) {
  if (path == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screen") {
      if (i + 1 >= argc) return UsageError("--screen needs WxH");
      if (!ParseScreen(argv[++i], options.width, options.height))
        return UsageError("bad --screen \"" + std::string(argv[i]) + "\"");
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return UsageError("unknown option \"" + arg + "\"");
    } else if (haveScript) {
      return UsageError("more than one script");
    } else {
      options.script = arg;
      haveScript = true;
    }
  }
  if (!haveScript) return UsageError("no script");

  const std::optional<std::string> text = ReadScript(options.script);
  if (!text) return UsageError("cannot read \"" + options.script + "\"");
  demo_script::ScriptParse script = demo_script::ParseScript(*text);
  if (!script.ok()) {
    std::fprintf(stderr, "%s\n", demo_script::PrintableMessage(script.error).c_str());
    return 2;
  }

  auto& display = platform::display::InstallHeadlessDisplay(options.width, options.height);
  demo_script::Observer observer;
  demo_script::Runner runner(std::move(script.commands), display, observer);
  display.setIdleHandler([&runner] { runner.onIdle(); });
  char commandLine[] = "";
  AfxWinMain(GetModuleHandle(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
  display.setIdleHandler({});
  runner.finish();
  return runner.exitCode();
}
