// demo-monkey --seed S --steps N: a seeded random soak of the demo on the headless display;
// demo-monkey --replay FILE: runs a script as demo-script does, checking the same invariants
// after each step.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "tools/demo_monkey/monkey.h"

namespace {

constexpr const char* kUsage =
    "usage: demo-monkey [--seed S] [--steps N] [--plain] [--big-text PER_MILLE] [--script FILE] [--screen WxH] "
    "[--trace] [--keep-script]\n"
    "       demo-monkey --replay FILE [--screen WxH]";

// Returns exit code 2, so a caller in main can report the mistake and leave in one return
// statement.
int UsageError(const std::string& what) {
  std::fprintf(stderr, "demo-monkey: %s\n%s\n", what.c_str(), kUsage);
  return 2;
}

// Digits alone pass, so a sign, a space or a suffix is refused. The limit of 18 characters keeps
// std::stoll from throwing: the largest such value, 999999999999999999, fits in a long long. A
// number outside lo to hi returns false with out already overwritten.
bool ParseNumber(const std::string& text, long long& out, long long lo, long long hi) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
  out = std::stoll(text);
  return out >= lo && out <= hi;
}

// Splits at the first x: 800x600 gives 800 and 600, while 800x600x2 fails because its second part,
// 600x2, is not all digits. Both sides must lie in 1 to 4096; on failure width and height stay as
// they were.
bool ParseScreen(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), w, 1, 4096) ||
      !ParseNumber(text.substr(x + 1), h, 1, 4096))
    return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  demo_monkey::MonkeyOptions options;
  std::string replay;
  bool screenGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as it stands and moves i past it, so "--script --trace" names a file
    // called --trace. False when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (arg == "--seed") {
      if (!value(v) || !ParseNumber(v, n, 0, 999999999999999999)) return UsageError("--seed needs a number");
      options.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--steps") {
      if (!value(v) || !ParseNumber(v, n, 1, 999999999999)) return UsageError("--steps needs a number of at least 1");
      options.steps = n;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--keep-script") {
      options.keepScript = true;
    } else if (arg == "--plain") {
      options.actions.extensions = false;
    } else if (arg == "--big-text") {
      if (!value(v) || !ParseNumber(v, n, 0, 1000)) return UsageError("--big-text needs 0 to 1000");
      options.actions.bigTextPerMille = static_cast<int>(n);
    } else if (arg == "--script") {
      if (!value(options.scriptPath)) return UsageError("--script needs a file");
    } else if (arg == "--screen") {
      if (!value(v) || !ParseScreen(v, options.width, options.height)) return UsageError("--screen needs WxH");
      screenGiven = true;
    } else if (arg == "--replay") {
      if (!value(replay)) return UsageError("--replay needs a file");
    } else {
      return UsageError("unknown argument \"" + arg + "\"");
    }
  }

  // A replay takes its input from the file, so of the other options the screen size alone reaches
  // it.
  if (!replay.empty()) {
    std::optional<demo_monkey::ScreenSize> screen;
    // Left empty without --screen, so that Replay can fall back on the script's own screen line
    // rather than on the default in options.
    if (screenGiven) screen = demo_monkey::ScreenSize{options.width, options.height};
    return demo_monkey::Replay(replay, screen);
  }

  const auto start = std::chrono::steady_clock::now();
  demo_monkey::Monkey monkey(options);
  const int code = monkey.run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const demo_monkey::RunSummary& s = monkey.summary();
  std::printf("demo-monkey: seed %llu: %lld steps, %d dialogs, %lld commits checked, %.1f s, %.0f steps/s%s\n",
              static_cast<unsigned long long>(options.seed), s.steps, s.dialogs, s.commits, seconds,
              seconds > 0 ? static_cast<double>(s.steps) / seconds : 0.0, code == 0 ? ", clean" : "");
  return code;
}
