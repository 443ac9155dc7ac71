// Carries out one command of a script against the demo on the headless display. Input
// commands become display events, each command stamped one second of virtual time after the
// previous one, so that two commands never make a double click; after `after MS` the next
// one starts MS after the start of the one before instead (a recording's quick second press).
// Shared by demo-script's runner and demo-monkey.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "tools/demo_script/input_events.h"
#include "tools/demo_script/script.h"

namespace demo_script {

class Observer;

class CommandExec {
 public:
  explicit CommandExec(platform::display::HeadlessDisplay& display) : m_display(display) {}

  // False when the command cannot be carried out: `code` is 1 for a failed expect and 2
  // otherwise, and `error` says why.
  bool run(const Command& cmd, const Observer& observer, std::string& error, int& code);
  // Injects the events of one command, their times counted from its start.
  void inject(std::vector<InputEvent> events);

  InputState& input() { return m_input; }
  // A fresh keyboard and mouse: nothing held, Num Lock and Caps Lock off, the pointer not yet
  // known.
  void resetInput() { m_input = InputState{}; }

 private:
  bool runInput(const Command& cmd, const Observer& observer, std::string& error, int& code);

  platform::display::HeadlessDisplay& m_display;
  InputState m_input;
  std::optional<std::uint32_t> m_after;  // `after`: the next input command's start, from m_lastStart
  std::uint32_t m_lastStart = 0;         // when the last input command started
};

}  // namespace demo_script
