#include "tools/demo_script/runner.h"

#include <cstdio>
#include <string>

#include "tools/demo_script/observer.h"

namespace demo_script {

Runner::Runner(ScriptFile& script, platform::display::HeadlessDisplay& display, Observer& observer)
    : m_script(script), m_display(display), m_observer(observer), m_exec(display) {}

bool Runner::take() {
  if (m_script.next(m_command)) return true;
  m_stopped = true;
  if (m_script.error().empty()) return false;
  // The script's own message names the line when there is one.
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", PrintableMessage(m_script.error()).c_str());
  m_exitCode = 2;
  return false;
}

void Runner::onIdle() {
  // Once the main dialog is gone the program is on its way out; finish() takes over.
  if (m_stopped || m_observer.mainClosed()) return;
  while (take()) {
    if (!run(m_command)) {
      m_stopped = true;
      return;
    }
    // A command whose input is already there (a move to where the pointer is) injects
    // nothing and must not end the program.
    if (m_command.isInput() && m_display.hasPendingInput()) return;
  }
}

void Runner::finish() {
  while (!m_stopped && take()) {
    if (m_command.isInput()) {
      fail(m_command.line, 2, "the program has ended, no window takes input");
      break;
    }
    if (!run(m_command)) break;
  }
  m_stopped = true;
}

bool Runner::fail(int line, int code, const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "line %d: %s\n", line, PrintableMessage(what).c_str());
  std::fflush(stderr);
  m_exitCode = code;
  return false;
}

bool Runner::run(const Command& cmd) {
  std::string error;
  int code = 0;
  if (!m_exec.run(cmd, m_observer, error, code)) return fail(cmd.line, code, error);
  return true;
}

}  // namespace demo_script
