#include "tools/demo_script/runner.h"

#include <cstdio>
#include <string>

#include "tools/demo_script/demo_windows.h"
#include "tools/demo_script/observer.h"
#include "tools/demo_script/state.h"
#include "tools/demo_script/targets.h"

namespace demo_script {
namespace {

// Every input command starts one second after the previous one, so that two commands
// never make a double click.
constexpr std::uint32_t kCommandInterval = 1000;

MouseAction MouseActionOf(Command::Kind kind) {
  switch (kind) {
    case Command::Kind::DblClick:
      return MouseAction::DoubleClick;
    case Command::Kind::RClick:
      return MouseAction::RightClick;
    case Command::Kind::Down:
      return MouseAction::Down;
    case Command::Kind::Up:
      return MouseAction::Up;
    case Command::Kind::Move:
      return MouseAction::Move;
    default:
      return MouseAction::Click;
  }
}

}  // namespace

Runner::Runner(std::vector<Command> commands, platform::display::HeadlessDisplay& display, Observer& observer)
    : m_commands(std::move(commands)), m_display(display), m_observer(observer) {}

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
  switch (cmd.kind) {
    case Command::Kind::Dump: {
      const std::string line = ReadState(m_observer).dump();
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
      return true;
    }
    case Command::Kind::Expect:
      return expect(cmd);
    case Command::Kind::Shot:
      if (!m_display.screenshot(cmd.text)) return fail(cmd, 2, "cannot write \"" + cmd.text + "\"");
      return true;
    case Command::Kind::Wait:
      m_display.advanceClock(cmd.ms);
      return true;
    case Command::Kind::NumLock: {
      m_input.numLock = cmd.on;
      const std::uint32_t locks = m_display.lockState() & ~static_cast<std::uint32_t>(platform::display::kModNumLock);
      m_display.setLockState(locks | (cmd.on ? platform::display::kModNumLock : 0u));
      return true;
    }
    default:
      return runInput(cmd);
  }
}

bool Runner::expect(const Command& cmd) {
  const Json state = ReadState(m_observer);
  std::string why;
  const std::optional<Json> actual = EvaluatePath(state, cmd.path, &why);
  if (actual && *actual == cmd.expected) return true;
  return fail(cmd, 1,
              "expect " + cmd.path.text + ": expected " + cmd.expected.dump() + ", actual " +
                  (actual ? actual->dump() : "nothing (" + why + ")"));
}

bool Runner::runInput(const Command& cmd) {
  std::vector<InputEvent> events;
  switch (cmd.kind) {
    case Command::Kind::Key:
      events = KeyEvents(KeyAction::Press, cmd.chord, m_input);
      break;
    case Command::Kind::KeyDown:
      events = KeyEvents(KeyAction::Down, cmd.chord, m_input);
      break;
    case Command::Kind::KeyUp:
      events = KeyEvents(KeyAction::Up, cmd.chord, m_input);
      break;
    case Command::Kind::Type:
      events = TypeEvents(cmd.text, m_input);
      break;
    default: {
      POINT p{};
      std::string error;
      if (!ResolveTarget(cmd.target, DemoWindows::Find(m_observer), p, error))
        return fail(cmd, 2, cmd.target.spelling + ": " + error);
      events = MouseEvents(MouseActionOf(cmd.kind), p.x, p.y, m_input);
      break;
    }
  }
  inject(std::move(events));
  return true;
}

void Runner::inject(std::vector<InputEvent> events) {
  m_display.advanceClock(kCommandInterval);
  const std::uint32_t start = m_display.now();
  std::uint32_t last = 0;
  for (InputEvent& ev : events) {
    last = ev.time;
    ev.time += start;
    m_display.inject(std::move(ev), true);
  }
  m_display.advanceClock(last);
}

}  // namespace demo_script
