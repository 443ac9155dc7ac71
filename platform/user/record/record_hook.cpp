#include "platform/user/record/record_hook.h"

#include <strings.h>

#include <memory>
#include <optional>

#include "platform/display/environment.h"
#include "platform/user/record/record_file.h"
#include "platform/user/record/recorder.h"
#include "platform/user/window.h"

namespace platform::user::record {
namespace {

// The recording of this process: its file and the recorder writing into it. What the
// recorder still holds back is written when the process ends.
struct Session {
  RecordFile file;
  std::optional<Recorder> recorder;
  ~Session() {
    if (recorder) recorder->end();
  }
};

Session* Current() {
  static std::unique_ptr<Session> session = []() -> std::unique_ptr<Session> {
    std::unique_ptr<display::RecordRequest> request = display::TakeRecordRequest();
    if (!request) return nullptr;
    auto s = std::make_unique<Session>();
    s->file.adopt(request->fd);
    s->recorder.emplace(s->file, Disp().now());
    s->recorder->begin(Disp().size(), request->how);
    return s;
  }();
  return session.get();
}

bool IsMouse(const display::InputEvent& ev) {
  using T = display::InputEvent::Type;
  return ev.type == T::MouseMove || ev.type == T::MouseDown || ev.type == T::MouseUp || ev.type == T::MouseWheel;
}

// Whether the point is on one of the program's top-level windows, found without a message
// (a recorder must not change what the program sees).
bool OnOurWindow(POINT pt) {
  Window* desk = W(S().desktop);
  if (!desk) return false;
  for (HWND h : desk->children) {
    Window* w = W(h);
    if (!w || !OnScreen(*w)) continue;
    const RECT r = WindowOnScreen(*w);
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return true;
  }
  return false;
}

bool HidesItsText(HWND hwnd) {
  Window* w = W(hwnd);
  return w && (w->style & ES_PASSWORD) && w->cls && strcasecmp(w->cls->name.c_str(), "EDIT") == 0;
}

EventContext ContextOf(const display::InputEvent& ev) {
  State& s = S();
  EventContext c;
  c.overOurWindow = !IsMouse(ev) || OnOurWindow(POINT{ev.x, ev.y});
  c.captured = W(s.capture) != nullptr;
  c.passwordFocus = HidesItsText(s.focus);
  if (Window* w = W(reinterpret_cast<HWND>(ev.window)); w && ev.window != 0 && w->parent == s.desktop) {
    c.window = w->rect;
    const RECT caption = CaptionRect(*w);
    c.caption =
        POINT{w->rect.left + (caption.left + caption.right) / 2, w->rect.top + (caption.top + caption.bottom) / 2};
    c.sizable = (w->style & WS_THICKFRAME) != 0;
  }
  c.doubleClickTime = s.doubleClickTime;
  c.doubleClickWidth = GetSystemMetrics(SM_CXDOUBLECLK);
  c.doubleClickHeight = GetSystemMetrics(SM_CYDOUBLECLK);
  return c;
}

}  // namespace

void Note(const display::InputEvent& ev) {
  if (Session* session = Current()) session->recorder->note(ev, ContextOf(ev));
}

}  // namespace platform::user::record
