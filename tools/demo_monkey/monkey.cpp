/*
 * Drives the demo from inside its own message loop: the display's idle handler is called when the
 * program waits for input, checks the state, carries out script lines until one leaves input
 * pending, and returns so that the program can process it. The soak draws its lines from a seeded
 * generator and records them per dialog, so that a fault or a crash can be written out as a
 * script; the replay reads its lines from such a script. In both, the handler is installed before
 * the demo starts and removed once it has ended, and the checker is then told that the dialog is
 * gone before its last check.
 */
#include "tools/demo_monkey/monkey.h"

#include <csignal>
#include <cstdio>
#include <fstream>

#include "platform/framework.h"
#include "tools/demo_script/demo_windows.h"
#include "tools/demo_script/script_file.h"
#include "tools/demo_script/state.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a preprocessor without __has_feature could not parse it in
// the same condition; such compilers are covered by __SANITIZE_ADDRESS__ below.
#define MONKEY_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MONKEY_ADDRESS_SANITIZER)
#include <sanitizer/common_interface_defs.h>
#define MONKEY_HAS_SANITIZER_DEATH_CALLBACK 1
#endif

namespace demo_monkey {
namespace {

// Lines that could not be carried out (a target gone from the screen) are drawn again, a
// bounded number of times, before the step is given up as a key press.
constexpr int kAttempts = 8;

// Set for the length of run() and taken by the first crash report, which leaves null behind so
// that a second one does nothing.
Monkey* g_running = nullptr;  // the run that a crash reports on

// Restores the default action and raises the signal again after the report, so the process still
// ends by the signal that hit it.
void OnSignal(int signal) {
  Monkey::onCrash();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Blocks for the whole life of one dialog; the idle handler does its work inside this call. The
// command line is an array because the parameter is a writable string.
void RunDemo() {
  char commandLine[] = "";
  AfxWinMain(GetModuleHandle(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
}

}  // namespace

// The later members are built from m_options, not from the parameter, which has been moved from by
// then; this relies on m_options being declared first.
Monkey::Monkey(MonkeyOptions options)
    : m_options(std::move(options)),
      m_display(platform::display::InstallHeadlessDisplay(m_options.width, m_options.height)),
      m_exec(m_display),
      m_generator(m_options.seed, m_options.actions) {}

void Monkey::startDialog() {
  // Each dialog starts as a process would: no input left over from the last one (the rest of
  // a double click that closed it), no text on the clipboard, nothing held, Num Lock off, so
  // that its lines alone reproduce what happens in it.
  platform::display::InputEvent leftover;
  // A wait of 0 takes what is already queued and does not block.
  while (m_display.nextEvent(leftover, 0)) {
  }
  MSG m;
  // The bound ends the loop even if messages keep coming as they are removed.
  for (int i = 0; i < 100000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
  }
  m_observer = std::make_unique<demo_script::Observer>();
  m_exec.resetInput();
  m_generator.reset();
  m_display.setClipboardText("");
  m_display.setLockState(0);
  m_lines.clear();
  // Taken before any line runs, since a line of this dialog may resize the screen and the
  // reproducer must begin with the size it started on.
  m_screen = m_display.size();
  ++m_summary.dialogs;
}

void Monkey::onCrash() {
  // Once: a sanitizer's death callback runs before the abort that raises SIGABRT.
  Monkey* m = std::exchange(g_running, nullptr);
  if (m == nullptr) return;
  const std::string path = m->writeReproducer("the program crashed: the report is on standard error");
  std::fprintf(stderr, "demo-monkey: crashed at seed %llu, step %lld (dialog %d, its line %zu); reproducer: %s\n",
               static_cast<unsigned long long>(m->m_options.seed), m->m_summary.steps, m->m_summary.dialogs,
               m->m_lines.size(), path.empty() ? "cannot be written" : path.c_str());
  std::fflush(stderr);
}

// Opens one dialog after another until the step budget is used up or a fault is found. The budget
// spans the dialogs: one that closes after 40 of 1000 steps leaves 960 to the next.
int Monkey::run() {
  g_running = this;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, OnSignal);
#ifdef MONKEY_HAS_SANITIZER_DEATH_CALLBACK
  __sanitizer_set_death_callback(&Monkey::onCrash);
#endif
  m_display.setIdleHandler([this] { onIdle(); });
  while (!m_failed && m_summary.steps < m_options.steps) {
    startDialog();
    const long long before = m_summary.steps;
    RunDemo();
    // The dialog has ended with RunDemo, so the checker must drop its pointer before it checks
    // again. This check also collects a fault noted while the dialog was closing.
    m_checker.setDialog(nullptr);
    if (!m_failed)
      if (std::optional<std::string> f = m_checker.check()) fail(*f);
    // A dialog that took no step would leave the count where it was, and the loop would open
    // dialogs for ever.
    if (!m_failed && m_summary.steps == before) {
      std::fprintf(stderr, "demo-monkey: the demo ended without waiting for input\n");
      m_display.setIdleHandler({});
      g_running = nullptr;
      return 2;
    }
  }
  // The last line closed the dialog: its state as it ended.
  if (!m_failed && m_options.keepScript) keep();
  m_display.setIdleHandler({});
  g_running = nullptr;
  m_summary.commits = m_checker.commitsChecked();
  return m_failed ? 1 : 0;
}

// Checks the result of the line before, then draws the next. After a failure, or once the main
// dialog has closed, it returns at once and adds no more input.
void Monkey::onIdle() {
  if (m_failed || m_observer->mainClosed()) return;
  m_checker.setDialog(m_observer->mainDialog());
  if (std::optional<std::string> f = m_checker.check()) {
    fail(*f);
    return;
  }
  while (m_summary.steps < m_options.steps) {
    // Looked up again for each line, because the line before may have opened, moved or closed
    // windows.
    const demo_script::DemoWindows windows = demo_script::DemoWindows::Find(*m_observer);
    std::string text;
    demo_script::Command command;
    std::string error;
    int code = 0;
    bool done = false;
    for (int attempt = 0; attempt < kAttempts && !done; ++attempt) {
      // With kAttempts at 8, attempts 0 to 6 draw a line and attempt 7 presses TAB, which has no
      // target to resolve and so cannot fail for a missing one.
      text = attempt + 1 < kAttempts ? m_generator.next(windows) : "key TAB";
      demo_script::LineParser parser;
      if (parser.parse(text, command) != demo_script::LineParser::Result::Command) {
        std::fprintf(stderr, "demo-monkey: internal error: drew a bad line \"%s\": %s\n",
                     demo_script::PrintableMessage(text).c_str(), parser.error().c_str());
        // Raises SIGABRT, so the handler installed in run() still writes the reproducer.
        std::abort();
      }
      done = m_exec.run(command, *m_observer, error, code);
    }
    if (!done) {
      fail("could not carry out \"" + demo_script::PrintableMessage(text) + "\": " + error);
      return;
    }
    // Recorded before control goes back to the program, so a crash or fault while it processes the
    // input finds the line in the reproducer. Draws that failed are left out.
    m_lines.push_back(text);
    if (m_options.trace) std::printf("%s\n", demo_script::PrintableMessage(text, 200).c_str());
    ++m_summary.steps;
    // Control returns to the program when there is input for it to process. Otherwise the loop
    // goes straight on to the next line.
    if (command.isInput() && m_display.hasPendingInput()) return;
  }
  // The last line settled (or injected nothing): the state the reproducer's dump will show.
  if (m_options.keepScript) keep();
}

// Overwrites the file if it exists; with seed 7 and no script path that is monkey-7.script.
// Returns the path, or an empty string when the file cannot be opened.
std::string Monkey::writeReproducer(const std::string& fault) {
  const std::string path =
      m_options.scriptPath.empty() ? "monkey-" + std::to_string(m_options.seed) + ".script" : m_options.scriptPath;
  std::ofstream out(path, std::ios::binary);
  if (!out) return {};
  // The screen line first: a dialog may start on a screen an earlier dialog resized.
  out << "screen " << m_screen.cx << "x" << m_screen.cy << "\n";
  out << "# demo-monkey --seed " << m_options.seed << ": dialog " << m_summary.dialogs << ", step " << m_summary.steps
      << "\n";
  out << "# fault: " << demo_script::PrintableMessage(fault) << "\n";
  out << "# runs in demo-script; demo-monkey --replay also checks the invariants\n";
  for (const std::string& line : m_lines) out << line << "\n";
  // Replayer checks the state before each line it carries out, so this closing line also gets the
  // result of the last input checked.
  out << "dump\n";
  return out ? path : std::string();
}

// May be reached from onIdle with the dialog still open and from run() after it closed; the first
// call wins.
void Monkey::keep() {
  if (m_kept) return;
  m_kept = true;
  const std::string path = writeReproducer("none: the run was clean, this is its last dialog");
  std::printf("state: %s\n", demo_script::ReadState(*m_observer).dump().c_str());
  if (path.empty()) std::fprintf(stderr, "demo-monkey: the script cannot be written\n");
}

// Setting m_failed stops the loop in run() and turns later idle calls into no-ops, so one fault is
// reported per run.
void Monkey::fail(const std::string& fault) {
  m_failed = true;
  const std::string state = demo_script::ReadState(*m_observer).dump();
  const std::string path = writeReproducer(fault);
  // Puts any traced lines out ahead of the report when both streams go to the same place.
  std::fflush(stdout);
  std::fprintf(stderr, "demo-monkey: seed %llu, step %lld (dialog %d, its line %zu): %s\n",
               static_cast<unsigned long long>(m_options.seed), m_summary.steps, m_summary.dialogs, m_lines.size(),
               demo_script::PrintableMessage(fault, 2000).c_str());
  std::fprintf(stderr, "state: %s\n", demo_script::PrintableMessage(state, 20000).c_str());
  if (!path.empty())
    std::fprintf(stderr, "reproducer: %s (%zu lines)\n", path.c_str(), m_lines.size());
  else
    std::fprintf(stderr, "reproducer: cannot be written\n");
  std::fflush(stderr);
}

// ---- Replay ---------------------------------------------------------------------------

namespace {

// Feeds the script in two stages: onIdle while the demo runs, finish after it has ended. Once
// m_stopped is set, by the end of the script or by an error, neither takes another line.
class Replayer {
 public:
  Replayer(demo_script::ScriptFile& script, platform::display::HeadlessDisplay& display)
      : m_script(script), m_display(display), m_exec(display) {}

  void onIdle() {
    if (m_stopped || m_observer.mainClosed()) return;
    m_checker.setDialog(m_observer.mainDialog());
    while (!m_stopped && take()) {
      // The fault comes from what ran earlier, but the line number is that of the command about to
      // run, hence the words "before it".
      if (std::optional<std::string> f = m_checker.check()) return stop(m_command.line, 1, "before it: " + *f);
      std::string error;
      int code = 0;
      if (!m_exec.run(m_command, m_observer, error, code)) return stop(m_command.line, code, error);
      if (m_command.isInput() && m_display.hasPendingInput()) return;
    }
  }

  // Lines left over when the program ends may still read or wait, such as dump and expect; one
  // that needs a window to take input stops the replay with code 2.
  void finish() {
    m_checker.setDialog(nullptr);
    if (!m_stopped)
      if (std::optional<std::string> f = m_checker.check()) return stop(m_command.line, 1, *f);
    while (!m_stopped && take()) {
      if (m_command.isInput()) return stop(m_command.line, 2, "the program has ended, no window takes input");
      std::string error;
      int code = 0;
      if (!m_exec.run(m_command, m_observer, error, code)) return stop(m_command.line, code, error);
    }
    m_stopped = true;
  }

  int exitCode() const { return m_exitCode; }

 private:
  // The end of the script and a bad line both stop the replay; a bad line also sets exit code 2,
  // while a plain end leaves the code at 0.
  bool take() {
    if (m_script.next(m_command)) return true;
    m_stopped = true;
    if (!m_script.error().empty()) {
      std::fprintf(stderr, "%s\n", demo_script::PrintableMessage(m_script.error()).c_str());
      m_exitCode = 2;
    }
    return false;
  }

  void stop(int number, int code, const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "line %d: %s\n", number, demo_script::PrintableMessage(what, 2000).c_str());
    m_exitCode = code;
    m_stopped = true;
  }

  demo_script::ScriptFile& m_script;
  platform::display::HeadlessDisplay& m_display;
  demo_script::CommandExec m_exec;
  demo_script::Observer m_observer;
  Checker m_checker;
  demo_script::Command m_command;  // the line at hand
  bool m_stopped = false;
  int m_exitCode = 0;
};

}  // namespace

int Replay(const std::string& path, std::optional<ScreenSize> screen) {
  demo_script::ScriptFile script;
  if (!script.open(path)) {
    std::fprintf(stderr, "%s\n", demo_script::PrintableMessage(script.error()).c_str());
    return 2;
  }
  ScreenSize size{640, 480};
  if (screen)
    size = *screen;
  else if (script.screen())
    size = ScreenSize{script.screen()->width, script.screen()->height};
  auto& display = platform::display::InstallHeadlessDisplay(size.width, size.height);
  Replayer replayer(script, display);
  display.setIdleHandler([&replayer] { replayer.onIdle(); });
  RunDemo();
  // The handler refers to the local replayer, so it is removed before that goes out of scope.
  display.setIdleHandler({});
  replayer.finish();
  return replayer.exitCode();
}

}  // namespace demo_monkey
