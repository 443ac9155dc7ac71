#include "platform/user/record/recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/user/record/script_words.h"
#include "platform/user/user_api.h"

namespace platform::user::record {
namespace {

using Type = display::InputEvent::Type;

// A script runs each input command this long after the one before.
constexpr std::int32_t kCommandInterval = 1000;
constexpr int kWheelStep = 120;
constexpr int kMaxWheelSteps = 100;        // the most one `wheel` line takes
constexpr std::int32_t kMaxAfter = 60000;  // the longest `after` a script takes

std::string At(POINT p) { return "screen:" + std::to_string(p.x) + "," + std::to_string(p.y); }

bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

std::string Hex(unsigned value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02x", value);
  return buf;
}

// A key whose press types a character that the window system makes of it, when the host
// sends no text with it.
bool TypesACharacter(const display::InputEvent& ev) {
  if (ev.modifiers & (display::kModCtrl | display::kModAlt)) return false;
  const std::uint8_t vk = ev.vk;
  return (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE ||
         (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) || (vk >= VK_OEM_1 && vk <= VK_OEM_3) ||
         (vk >= VK_OEM_4 && vk <= VK_OEM_7) || vk == VK_OEM_102;
}

// One placeholder for each character: what a password edit shows, never what was typed.
std::string Placeholders(std::string_view text) {
  std::string out;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out += '*';
  return out;
}

}  // namespace

Recorder::Recorder(ScriptSink& sink, std::uint32_t start) : m_sink(sink), m_lastTime(start), m_lastStart(start) {}

void Recorder::begin(SIZE screen, std::string_view how) {
  m_sink.write("screen " + std::to_string(screen.cx) + "x" + std::to_string(screen.cy) + "\n# recorded " +
               std::string(how) + "\n");
}

void Recorder::end() { release(); }

void Recorder::note(const display::InputEvent& ev, const EventContext& context) {
  m_doubleClickTime = context.doubleClickTime;
  switch (ev.type) {
    case Type::MouseMove:
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseWheel:
      return mouse(ev, context);
    case Type::KeyDown:
    case Type::KeyUp:
      return key(ev, context);
    case Type::Text:
      release();
      lockState(ev.modifiers);
      return typed(ev, ev.text, context);
    case Type::Resize:
      release();
      return input("resize " + std::to_string(ev.width) + "x" + std::to_string(ev.height), ev.time, ev.time);
    case Type::Close:
      release();
      comment("the host asked to close the window");
      return input("key alt+F4", ev.time, ev.time);
    case Type::WindowMoved:
      release();
      return hostMoved(ev, context);
    case Type::WindowSized:
      release();
      return hostSized(ev, context);
    case Type::FocusLost:
      release();
      return input("hostfocus off", ev.time, ev.time);
    case Type::FocusGained:
      release();
      return input("hostfocus on", ev.time, ev.time);
    default:
      release();
      return comment("a host event the script has no command for");
  }
}

bool Recorder::nearFirstPress(POINT p, const EventContext& context) const {
  return std::abs(p.x - m_held.at.x) <= context.doubleClickWidth / 2 &&
         std::abs(p.y - m_held.at.y) <= context.doubleClickHeight / 2;
}

void Recorder::mouse(const display::InputEvent& ev, const EventContext& context) {
  const POINT p{ev.x, ev.y};
  const bool left = ev.button == display::MouseButton::Left;
  const bool ours =
      context.overOurWindow || context.captured || m_leftDown || m_rightDown.has_value() || m_middleDown.has_value();
  if (!ours) return;
  switch (ev.type) {
    case Type::MouseMove:
      // A right or middle press is written as a click where it was pressed, once released.
      if (m_rightDown || m_middleDown) return;
      if (m_leftDown || context.captured) {
        // A drag: every move counts, but not the tremor of a press that may still be a click.
        if (m_held.kind == Held::Kind::Down && Same(p, m_held.at)) return;
        if (m_held.kind == Held::Kind::SecondDown && nearFirstPress(p, context)) return;
        release();
        lockState(ev.modifiers);
        return input("move " + At(p), ev.time, ev.time);
      }
      // Hovering: only where the pointer comes to rest matters.
      if (m_held.kind == Held::Kind::Click && nearFirstPress(p, context)) return;
      if (m_held.kind != Held::Kind::Move) {
        release();
        lockState(ev.modifiers);
      }
      return hold(Held::make(Held::Kind::Move, p, ev.time, closeToPress(ev.time)));
    case Type::MouseDown: {
      const bool close = closeToPress(ev.time);
      if (!left) {
        release();
        lockState(ev.modifiers);
        (ev.button == display::MouseButton::Right ? m_rightDown : m_middleDown) = Press{p, ev.time, close};
        return pressed(ev.time);
      }
      m_leftDown = true;
      if (m_held.kind == Held::Kind::Click &&
          static_cast<std::int32_t>(ev.time - m_held.first) <= static_cast<std::int32_t>(context.doubleClickTime) &&
          nearFirstPress(p, context)) {
        Held second = m_held;
        second.kind = Held::Kind::SecondDown;
        second.secondAt = p;
        second.last = ev.time;
        // The window system makes a double click of it, and of the next press no second one.
        m_lastPress.reset();
        return hold(second);
      }
      // The press moves the script's pointer there by itself.
      if (m_held.kind == Held::Kind::Move && Same(m_held.at, p)) m_held = Held{};
      release();
      lockState(ev.modifiers);
      hold(Held::make(Held::Kind::Down, p, ev.time, close));
      return pressed(ev.time);
    }
    case Type::MouseUp:
      if (!left) {
        std::optional<Press>& press = ev.button == display::MouseButton::Right ? m_rightDown : m_middleDown;
        if (!press) return;
        release();
        const Press was = *press;
        press.reset();
        const char* word = ev.button == display::MouseButton::Right ? "rclick " : "mclick ";
        return input(word + At(was.at), was.time, ev.time, was.close);
      }
      if (!m_leftDown) return;  // pressed outside our windows
      m_leftDown = false;
      if (m_held.kind == Held::Kind::Down && Same(p, m_held.at)) {
        Held click = m_held;
        click.kind = Held::Kind::Click;
        click.last = ev.time;
        return hold(click);
      }
      if (m_held.kind == Held::Kind::SecondDown) {
        const Held second = m_held;
        m_held = Held{};
        m_sink.pending({});
        return input("dblclick " + At(second.at), second.first, ev.time, second.close);
      }
      release();
      lockState(ev.modifiers);
      return input("up " + At(p), ev.time, ev.time);
    default: {
      release();
      lockState(ev.modifiers);
      int steps = ev.wheelDelta / kWheelStep;
      if (steps == 0) steps = ev.wheelDelta > 0 ? 1 : -1;
      for (int left = steps; left != 0;) {
        const int n = std::clamp(left, -kMaxWheelSteps, kMaxWheelSteps);
        input("wheel " + std::to_string(n) + " " + At(p), ev.time, ev.time);
        left -= n;
      }
      return;
    }
  }
}

void Recorder::key(const display::InputEvent& ev, const EventContext& context) {
  const bool down = ev.type == Type::KeyDown;
  // The lock keys' state comes with every event; their keys are not input of their own.
  if (ev.vk == VK_NUMLOCK || ev.vk == VK_CAPITAL) return;
  const std::uint32_t id = (ev.extended ? 0x10000u : 0u) | ev.scanCode;
  // The release of a key written as `type` is part of that command.
  if (!down && m_typedKeys.erase(id)) return;
  if (down && ev.typesNothing) {
    // A dead key: what it does shows in the text of the key after it.
    release();
    m_typedKeys.insert(id);
    return;
  }
  if (down && (!ev.text.empty() || (context.passwordFocus && TypesACharacter(ev)))) {
    release();
    lockState(ev.modifiers);
    m_typedKeys.insert(id);
    return typed(ev, ev.text.empty() ? std::string("*") : ev.text, context);
  }
  const bool numLock = ev.modifiers & display::kModNumLock;
  const std::optional<std::string_view> name = ScriptKeyName(ev.vk, ev.extended, numLock);
  if (!name) {
    release();
    return comment("key " + Hex(ev.vk) + (down ? " pressed" : " released") + ": the script has no name for it");
  }
  const bool sameKey = m_held.kind == Held::Kind::Key && m_held.vk == ev.vk && m_held.scan == id;
  if (!down && sameKey) {
    const Held pressedKey = m_held;
    m_held = Held{};
    m_sink.pending({});
    return input("key " + pressedKey.name, pressedKey.first, ev.time, pressedKey.close);
  }
  release();
  lockState(ev.modifiers);
  if (!down) return input("keyup " + std::string(*name), ev.time, ev.time);
  Held pressedKey = Held::make(Held::Kind::Key, POINT{}, ev.time, closeToPress(ev.time));
  pressedKey.vk = ev.vk;
  pressedKey.scan = id;
  pressedKey.name = std::string(*name);
  hold(pressedKey);
}

void Recorder::typed(const display::InputEvent& ev, std::string_view text, const EventContext& context) {
  const std::string shown = context.passwordFocus ? Placeholders(text) : std::string(text);
  if (shown.empty()) return;
  // A key's text is typed by its key; text on its own arrives as the host hands it over. A
  // space alone is its key, not a `type` line whose text is a trailing blank an editor drops.
  if (ev.type == Type::KeyDown) return input(shown == " " ? "key SPACE" : "type " + shown, ev.time, ev.time);
  input("text " + EscapeTextBytes(shown), ev.time, ev.time);
}

void Recorder::drag(POINT from, int dx, int dy, std::uint32_t time) {
  const POINT to{from.x + dx, from.y + dy};
  input("down " + At(from), time, time);
  input("move " + At(to), time, time);
  input("up " + At(to), time, time);
}

void Recorder::hostMoved(const display::InputEvent& ev, const EventContext& context) {
  if (!context.window) return;
  const int dx = ev.x - context.window->left;
  const int dy = ev.y - context.window->top;
  if (dx == 0 && dy == 0) return;  // where the window system put it already
  comment("the window manager moved a window: by its caption");
  drag(context.caption, dx, dy, ev.time);
}

void Recorder::hostSized(const display::InputEvent& ev, const EventContext& context) {
  if (!context.window) return;
  const RECT& r = *context.window;
  const int dw = ev.width - (r.right - r.left);
  const int dh = ev.height - (r.bottom - r.top);
  if (dw == 0 && dh == 0) return;
  if (!context.sizable) return comment("the window manager resized a window without a sizing border");
  comment("the window manager resized a window: by its bottom-right corner");
  drag(POINT{r.right - 1, r.bottom - 1}, dw, dh, ev.time);
}

bool Recorder::closeToPress(std::uint32_t time) const {
  return m_lastPress && static_cast<std::int32_t>(time - *m_lastPress) <= static_cast<std::int32_t>(m_doubleClickTime);
}

std::string Recorder::timing(std::uint32_t first, bool close) const {
  const auto sinceStart = std::max<std::int32_t>(0, static_cast<std::int32_t>(first - m_lastStart));
  if (close && sinceStart <= kMaxAfter) return "after " + std::to_string(sinceStart) + "\n";
  const auto gap = static_cast<std::int32_t>(first - m_lastTime);
  if (gap > kCommandInterval) return "wait " + std::to_string(gap - kCommandInterval) + "\n";
  return {};
}

void Recorder::input(const std::string& line, std::uint32_t first, std::uint32_t last, bool close) {
  m_sink.write(timing(first, close) + line + "\n");
  m_lastStart = first;
  m_lastTime = last;
}

void Recorder::comment(const std::string& text) { m_sink.write("# " + text + "\n"); }

void Recorder::lockState(std::uint32_t modifiers) {
  const bool numLock = modifiers & display::kModNumLock;
  const bool capsLock = modifiers & display::kModCapsLock;
  if (numLock != m_numLock) m_sink.write(numLock ? "numlock on\n" : "numlock off\n");
  if (capsLock != m_capsLock) m_sink.write(capsLock ? "capslock on\n" : "capslock off\n");
  m_numLock = numLock;
  m_capsLock = capsLock;
}

std::string Recorder::heldLines() const {
  const std::string before = timing(m_held.first, m_held.close);
  switch (m_held.kind) {
    case Held::Kind::None:
      return {};
    case Held::Kind::Move:
      return before + "move " + At(m_held.at) + "\n";
    case Held::Kind::Down:
      return before + "down " + At(m_held.at) + "\n";
    case Held::Kind::Click:
      return before + "click " + At(m_held.at) + "\n";
    case Held::Kind::SecondDown:
      // Pressed again in time but not released in place (a drag from a double click): the
      // second press comes as soon after the click as it did, and so is a double click too.
      return before + "click " + At(m_held.at) + "\nafter " + std::to_string(m_held.last - m_held.first) + "\ndown " +
             At(m_held.secondAt) + "\n";
    case Held::Kind::Key:
      return before + "keydown " + m_held.name + "\n";
  }
  return {};
}

void Recorder::hold(Held held) {
  m_held = std::move(held);
  m_sink.pending(heldLines());
}

void Recorder::release() {
  if (m_held.kind == Held::Kind::None) return;
  m_sink.write(heldLines());
  m_lastStart = m_held.kind == Held::Kind::SecondDown ? m_held.last : m_held.first;
  m_lastTime = m_held.last;
  m_held = Held{};
  m_sink.pending({});
}

}  // namespace platform::user::record
