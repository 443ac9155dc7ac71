// Runs a parsed script against the demo on the headless display. The display calls
// onIdle() whenever the program waits for input with nothing queued: the runner then runs
// commands until one injects input and returns, so every command sees a settled state.
// With nothing left to inject, the program ends; finish() runs what remains of the script.
#pragma once

#include <vector>

#include "platform/display/headless/headless_display.h"
#include "tools/demo_script/command_exec.h"
#include "tools/demo_script/script.h"

namespace demo_script {

class Observer;

class Runner {
 public:
  Runner(std::vector<Command> commands, platform::display::HeadlessDisplay& display, Observer& observer);

  void onIdle();
  // After the program has ended: the remaining commands, of which input ones fail.
  void finish();

  // 0 when the script ran to its end, 1 for a failed expect, 2 for a command that could not
  // be carried out.
  int exitCode() const { return m_exitCode; }

 private:
  // Runs one command; false when the script stops here.
  bool run(const Command& cmd);
  bool fail(const Command& cmd, int code, const std::string& what);

  std::vector<Command> m_commands;
  platform::display::HeadlessDisplay& m_display;
  Observer& m_observer;
  std::size_t m_next = 0;  // the next command to run
  bool m_stopped = false;  // a command failed: nothing more runs
  int m_exitCode = 0;
  CommandExec m_exec;
};

}  // namespace demo_script
