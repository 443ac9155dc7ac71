// demo-script [--screen WxH] SCRIPT: runs the demo on the headless display and feeds it the
// script's input; `-` reads the script from standard input.
#include <cstdio>
#include <string>

#include "platform/display/headless/headless_display.h"
#include "platform/framework.h"
#include "tools/demo_script/observer.h"
#include "tools/demo_script/runner.h"
#include "tools/demo_script/script.h"
#include "tools/demo_script/script_file.h"

namespace {

constexpr const char* kUsage = "usage: demo-script [--screen WxH] SCRIPT   (- reads standard input)";

// The size stays at these defaults when neither the command line nor the script gives one.
struct Options {
  int width = 640;
  int height = 480;
  bool screenGiven = false;  // --screen, which wins over the script's screen line
  std::string script;
};

int UsageError(const std::string& what) {
  std::fprintf(stderr, "demo-script: %s\n%s\n", what.c_str(), kUsage);
  return 2;
}

}  // namespace

// Settles the options and opens the script before the display is installed, because the script may
// set the screen size.
int main(int argc, char** argv) {
  Options options;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screen") {
      if (i + 1 >= argc) return UsageError("--screen needs WxH");
      // The ++i consumes the size, so the loop does not take it for the script name.
      if (!demo_script::ParseScreenSize(argv[++i], options.width, options.height))
        return UsageError("bad --screen \"" + std::string(argv[i]) + "\"");
      options.screenGiven = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return UsageError("unknown option \"" + arg + "\"");
    } else if (haveScript) {
      return UsageError("more than one script");
    } else {
      // A lone "-" gets here too, as the option test above lets it pass.
      options.script = arg;
      haveScript = true;
    }
  }
  if (!haveScript) return UsageError("no script");

  demo_script::ScriptFile script;
  if (!script.open(options.script)) {
    // The message for a bad line already says where it is, so the usage text is left out.
    if (script.badLine()) {
      std::fprintf(stderr, "%s\n", demo_script::PrintableMessage(script.error()).c_str());
      return 2;
    }
    return UsageError(script.error());
  }
  if (script.screen() && !options.screenGiven) {
    options.width = script.screen()->width;
    options.height = script.screen()->height;
  }

  auto& display = platform::display::InstallHeadlessDisplay(options.width, options.height);
  demo_script::Observer observer;
  demo_script::Runner runner(script, display, observer);
  // The handler refers to the local runner, so it is taken off again before finish() and before
  // the runner goes away.
  display.setIdleHandler([&runner] { runner.onIdle(); });
  char commandLine[] = "";
  // Blocks until the demo ends; meanwhile the script advances through the idle handler. The return
  // value is dropped because the exit status reports on the script.
  AfxWinMain(GetModuleHandle(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
  display.setIdleHandler({});
  // Has to come before exitCode(), since the commands left over can still fail and change it.
  runner.finish();
  return runner.exitCode();
}
