// Runs a checked script against the demo on the headless display, taking its commands one
// at a time as they run. The display calls
// onIdle() whenever the program waits for input with nothing queued: the runner then runs
// commands until one injects input and returns, so every command sees a settled state.
// With nothing left to inject, the program ends; finish() runs what remains of the script.
#pragma once

#include <string>

#include "platform/display/headless/headless_display.h"
#include "tools/demo_script/command_exec.h"
#include "tools/demo_script/script.h"
#include "tools/demo_script/script_file.h"

namespace demo_script {

class Observer;

class Runner {
 public:
  Runner(ScriptFile& script, platform::display::HeadlessDisplay& display, Observer& observer);

  void onIdle();
  // After the program has ended: the remaining commands, of which input ones fail.
  void finish();

  // 0 when the script ran to its end, 1 for a failed expect, 2 for a command that could not
  // be carried out.
  int exitCode() const { return m_exitCode; }

 private:
  // The next command into m_command; false at the end of the script (which stops it when
  // the script could not be read to its end).
  bool take();
  // Runs one command; false when the script stops here.
  bool run(const Command& cmd);
  bool fail(int line, int code, const std::string& what);

  ScriptFile& m_script;
  platform::display::HeadlessDisplay& m_display;
  Observer& m_observer;
  Command m_command;       // the command at hand
  bool m_stopped = false;  // a command failed or the script ended: nothing more runs
  int m_exitCode = 0;
  CommandExec m_exec;
};

}  // namespace demo_script
