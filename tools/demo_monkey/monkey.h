// The soak: the unchanged demo on the headless display, fed random input through the same
// display events as demo-script, every settled step checked; when the dialog closes a new
// one opens in the same process. A replay runs a script file the same way, checking the
// same invariants after each of its steps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "tools/demo_monkey/actions.h"
#include "tools/demo_monkey/invariants.h"
#include "tools/demo_script/command_exec.h"
#include "tools/demo_script/observer.h"

namespace demo_monkey {

struct MonkeyOptions {
  std::uint64_t seed = 1;
  long long steps = 1000;
  ActionOptions actions;
  std::string scriptPath;  // where a failing run writes its reproducer; empty: monkey-SEED.script
  int width = 640;
  int height = 480;
  bool trace = false;  // print each line as it is carried out
  // A clean run also writes its last dialog's reproducer and prints the state it ends in.
  bool keepScript = false;
};

struct RunSummary {
  long long steps = 0;    // input lines carried out
  int dialogs = 0;        // main dialogs opened
  long long commits = 0;  // commits compared with their item
};

class Monkey {
 public:
  explicit Monkey(MonkeyOptions options);

  // 0 when every step was clean, 1 with the report on standard error after a violation.
  // A crash (a signal, a sanitizer's report) still leaves the reproducer behind.
  int run();
  const RunSummary& summary() const { return m_summary; }
  // For the crash handlers: writes the running monkey's reproducer, once.
  static void onCrash();

 private:
  void onIdle();
  void startDialog();
  void fail(const std::string& fault);
  void keep();
  std::string writeReproducer(const std::string& fault);

  MonkeyOptions m_options;
  platform::display::HeadlessDisplay& m_display;
  demo_script::CommandExec m_exec;  // demo-script's own way of carrying out its commands
  ActionGenerator m_generator;
  Checker m_checker;
  std::unique_ptr<demo_script::Observer> m_observer;  // one per dialog: it follows one main dialog
  std::vector<std::string> m_lines;                   // the lines of this dialog, its reproducer
  SIZE m_screen{};                                    // the screen as this dialog started
  bool m_failed = false;
  bool m_kept = false;  // keep() wrote the reproducer
  RunSummary m_summary;
};

// Runs a script as demo-script runs it, checking the invariants after every settled step;
// the screen is the script's screen line unless `screen` names one. 0 when it ran to its
// end; 1 for a violation or a failed expect, 2 for a line that cannot be carried out, each
// with `line N: ...` on standard error.
struct ScreenSize {
  int width;
  int height;
};
int Replay(const std::string& path, std::optional<ScreenSize> screen);

}  // namespace demo_monkey
