#include "tools/demo_script/runner.h"

#include <cstdio>
#include <string>

#include "tools/demo_script/observer.h"

namespace demo_script {

Runner::Runner(std::vector<Command> commands, platform::display::HeadlessDisplay& display, Observer& observer)
    : m_commands(std::move(commands)), m_display(display), m_observer(observer), m_exec(display) {}

void Runner::onIdle() {
  // Once the main dialog is gone the program is on its way out; finish() takes over.
  if (m_stopped || m_observer.mainClosed()) return;
  while (m_next < m_commands.size()) {
    const Command& cmd = m_commands[m_next++];
    if (!run(cmd)) {
      m_stopped = true;
      return;
    }
    // A command whose input is already there (a move to where the pointer is) injects
    // nothing and must not end the program.
    if (cmd.isInput() && m_display.hasPendingInput()) return;
  }
}

void Runner::finish() {
  while (!m_stopped && m_next < m_commands.size()) {
    const Command& cmd = m_commands[m_next++];
    if (cmd.isInput()) {
      fail(cmd, 2, "the program has ended, no window takes input");
      break;
    }
    if (!run(cmd)) break;
  }
  m_stopped = true;
}

bool Runner::fail(const Command& cmd, int code, const std::string& what) {
  std::fflush(stdout);
  std::fprintf(stderr, "line %d: %s\n", cmd.line, PrintableMessage(what).c_str());
  std::fflush(stderr);
  m_exitCode = code;
  return false;
}

bool Runner::run(const Command& cmd) {
  std::string error;
  int code = 0;
  if (!m_exec.run(cmd, m_observer, error, code)) return fail(cmd, code, error);
  return true;
}

}  // namespace demo_script
