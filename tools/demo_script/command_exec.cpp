/*
 * Carries out one parsed script command against the headless display. Commands that read state,
 * set the clock or set the locks are done on the spot; the rest are turned into input events,
 * stamped with display time and queued for the program to process later. The keyboard and mouse
 * state in m_input and the timing of the last input carry over from one command to the next, so
 * commands must be run in script order.
 */
#include "tools/demo_script/command_exec.h"

#include <cstdio>
#include <optional>

#include "tools/demo_script/demo_windows.h"
#include "tools/demo_script/state.h"
#include "tools/demo_script/targets.h"

namespace demo_script {
namespace {

constexpr std::uint32_t kCommandInterval = 1000;

MouseAction MouseActionOf(Command::Kind kind) {
  switch (kind) {
    case Command::Kind::DblClick:
      return MouseAction::DoubleClick;
    case Command::Kind::RClick:
      return MouseAction::RightClick;
    case Command::Kind::MClick:
      return MouseAction::MiddleClick;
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

// On failure error and code are filled in: 1 for an expect that does not hold, 2 for a command
// that cannot be carried out. On success both are left untouched.
bool CommandExec::run(const Command& cmd, const Observer& observer, std::string& error, int& code) {
  switch (cmd.kind) {
    case Command::Kind::Dump: {
      const std::string line = ReadState(observer).dump();
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
      return true;
    }
    case Command::Kind::Expect: {
      const Json state = ReadState(observer);
      std::string why;
      const std::optional<Json> actual = EvaluatePath(state, cmd.path, &why);
      if (actual && *actual == cmd.expected) return true;
      error = "expect " + cmd.path.text + ": expected " + cmd.expected.dump() + ", actual " +
              (actual ? actual->dump() : "nothing (" + why + ")");
      code = 1;
      return false;
    }
    case Command::Kind::Shot:
      if (m_display.screenshot(cmd.text)) return true;
      error = "cannot write \"" + cmd.text + "\"";
      code = 2;
      return false;
    case Command::Kind::Wait:
      m_display.advanceClock(cmd.ms);
      return true;
    case Command::Kind::Screen:
      return true;  // taken before the program started: the size of its screen
    case Command::Kind::NumLock:
    case Command::Kind::CapsLock: {
      // The lock is kept twice, in m_input for building later key events and as a bit in the
      // display's lock state, and both must change together. The mask leaves the other lock's bit
      // alone.
      const bool num = cmd.kind == Command::Kind::NumLock;
      (num ? m_input.numLock : m_input.capsLock) = cmd.on;
      const std::uint32_t bit = num ? platform::display::kModNumLock : platform::display::kModCapsLock;
      m_display.setLockState((m_display.lockState() & ~bit) | (cmd.on ? bit : 0u));
      return true;
    }
    case Command::Kind::After:
      // Holds for the next command that injects input, which uses it up; commands in between do
      // not clear it.
      m_after = cmd.ms;
      return true;
    default:
      return runInput(cmd, observer, error, code);
  }
}

bool CommandExec::runInput(const Command& cmd, const Observer& observer, std::string& error, int& code) {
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
    case Command::Kind::Text:
      events = TextEvents(cmd.text, m_input);
      break;
    case Command::Kind::Resize:
      events = ResizeEvents(cmd.width, cmd.height, m_input);
      break;
    case Command::Kind::HostFocus:
      events = HostFocusEvents(cmd.on, m_input);
      break;
    default: {
      POINT p{};
      std::string why;
      // A target that cannot be resolved returns before inject, so no event is queued, the clock
      // stands still and a pending After is kept. The caller can then try another line.
      if (!ResolveTarget(cmd.target, DemoWindows::Find(observer), p, why)) {
        error = cmd.target.spelling + ": " + why;
        code = 2;
        return false;
      }
      events = cmd.kind == Command::Kind::Wheel ? WheelEvents(cmd.notches, p.x, p.y, m_input)
                                                : MouseEvents(MouseActionOf(cmd.kind), p.x, p.y, m_input);
      break;
    }
  }
  inject(std::move(events));
  return true;
}

void CommandExec::inject(std::vector<InputEvent> events) {
  if (m_after) {
    // Counted from the start of the command before; the clock never runs back.
    const auto ahead = static_cast<std::int32_t>(m_lastStart + *m_after - m_display.now());
    if (ahead > 0) m_display.advanceClock(static_cast<std::uint32_t>(ahead));
    m_after.reset();
  } else {
    m_display.advanceClock(kCommandInterval);
  }
  const std::uint32_t start = m_display.now();
  m_lastStart = start;
  std::uint32_t last = 0;
  for (InputEvent& ev : events) {
    // Event times arrive as offsets from the start of the command, so the offset is saved before
    // the start is added. Offsets 0 and 50 with a start of 6000 become 6000 and 6050, and the
    // clock is then advanced by 50.
    last = ev.time;
    ev.time += start;
    m_display.inject(std::move(ev), true);
  }
  m_display.advanceClock(last);
}

}  // namespace demo_script
