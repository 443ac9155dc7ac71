// The recorder: display events, as they reach the window system, written as the lines of a
// demo-script that replays them on the headless display. Every input command of a script
// runs one second of virtual time after the one before, so the recorder writes a `wait` for
// the rest of a longer pause, and folds what must stay close together into one command: a
// press and release in place into `click`, two clicks within the double-click time into
// `dblclick`, a key pressed and released alone into `key`. What comes within the double-click
// time of a button press keeps its timing with `after`, so that the window system makes the
// same double clicks of it. What it holds back is kept in the sink's pending text, which a
// crash still writes. A window the host's window manager moved or resized is dragged by its
// caption or its corner.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"
#include "platform/display/display.h"

namespace platform::user::record {

// Where the lines go. write() takes finished lines; pending() the lines held back for now
// (empty when none), to be written as they are if the program ends before they are final.
class ScriptSink {
 public:
  virtual ~ScriptSink() = default;
  virtual void write(std::string_view lines) = 0;
  virtual void pending(std::string_view lines) = 0;
};

// What the window system knows about an event when it arrives.
struct EventContext {
  bool overOurWindow = true;   // mouse: the point is on one of the program's windows
  bool captured = false;       // a window holds the mouse capture
  bool passwordFocus = false;  // the focus is an edit that hides its text
  // The top-level window a host event names (WindowMoved, WindowSized): its rectangle and a
  // point on its caption, before the event.
  std::optional<RECT> window;
  POINT caption{};
  bool sizable = false;  // it has a sizing border
  std::uint32_t doubleClickTime = 500;
  int doubleClickWidth = 4;  // the double-click rectangle
  int doubleClickHeight = 4;
};

class Recorder {
 public:
  // `start` is the display clock when recording begins.
  Recorder(ScriptSink& sink, std::uint32_t start);

  // The first lines: the screen line and a comment saying how the session was shown.
  void begin(SIZE screen, std::string_view how);
  void note(const display::InputEvent& ev, const EventContext& context);
  // Writes what is held back: the session has ended.
  void end();

 private:
  using Event = display::InputEvent;

  // A command held back because the next event may still change it.
  struct Held {
    enum class Kind { None, Move, Down, Click, SecondDown, Key };
    Kind kind = Kind::None;
    POINT at{};               // Move: where; Down, Click, SecondDown: the first press
    std::uint32_t first = 0;  // the time of its first event
    std::uint32_t last = 0;   // the time of its last event
    std::uint8_t vk = 0;      // Key
    std::uint32_t scan = 0;   // Key: its scan code, with 0x10000 for an extended key
    std::string name;         // Key: the script's name for it
    POINT secondAt{};         // SecondDown: the second press, at `last`
    bool close = false;       // it starts within the double-click time of a press

    static Held make(Kind kind, POINT p, std::uint32_t time, bool close) {
      Held h;
      h.kind = kind;
      h.at = p;
      h.first = h.last = time;
      h.close = close;
      return h;
    }
  };

  // A right or middle press on our windows, written as a click where it was pressed once
  // released.
  struct Press {
    POINT at{};
    std::uint32_t time = 0;
    bool close = false;
  };

  void mouse(const Event& ev, const EventContext& context);
  void key(const Event& ev, const EventContext& context);
  void typed(const Event& ev, std::string_view text, const EventContext& context);
  void hostMoved(const Event& ev, const EventContext& context);
  void hostSized(const Event& ev, const EventContext& context);
  // A press at `from`, a move by (dx, dy) and the release there, as a drag is written.
  void drag(POINT from, int dx, int dy, std::uint32_t time);

  // Writes `line` as an input command whose events span [first, last] on the display clock,
  // after a `wait` for a pause longer than the script's own second between commands, or,
  // when it is `close` to a press, after an `after` that keeps its time from the command
  // before.
  void input(const std::string& line, std::uint32_t first, std::uint32_t last, bool close);
  void input(const std::string& line, std::uint32_t first, std::uint32_t last) {
    input(line, first, last, closeToPress(first));
  }
  std::string timing(std::uint32_t first, bool close) const;
  // True when a command starting at `time` comes within the double-click time of the last
  // press: the window system may make a double click of what follows.
  bool closeToPress(std::uint32_t time) const;
  // Notes a press of any button at `time`, after the commands it starts know their timing.
  void pressed(std::uint32_t time) { m_lastPress = time; }
  void comment(const std::string& text);
  void lockState(std::uint32_t modifiers);
  // Writes the held command as it stands, and holds nothing.
  void release();
  void hold(Held held);
  std::string heldLines() const;
  bool nearFirstPress(POINT p, const EventContext& context) const;

  ScriptSink& m_sink;
  std::uint32_t m_lastTime;                  // the display time of the last input written: its last event
  std::uint32_t m_lastStart;                 // and its first
  std::optional<std::uint32_t> m_lastPress;  // the last press that may begin a double click
  std::uint32_t m_doubleClickTime = 500;
  bool m_numLock = false;  // as the script stands: a script starts with both locks off
  bool m_capsLock = false;
  Held m_held;
  bool m_leftDown = false;              // a left press on our windows has not been released
  std::optional<Press> m_rightDown;     // a right press on our windows, not released
  std::optional<Press> m_middleDown;    // a middle one
  std::set<std::uint32_t> m_typedKeys;  // keys written as `type`: their release is in it
};

}  // namespace platform::user::record
