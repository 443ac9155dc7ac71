// The global window-system state, opened lazily: the display, the virtual screen and the
// desktop window come into being on the first call that needs them.
#include <algorithm>

#include "platform/user/window.h"

namespace platform::user {
namespace {

// The desktop paints the screen's background colour and has no frame.
LRESULT CALLBACK DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
      return 0;
    case WM_CLOSE:
      return 0;  // the desktop is never destroyed
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void CreateDesktop(State& s) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = "#32769";
  cls->atom = 32769;
  cls->proc = DesktopProc;
  cls->background = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BACKGROUND + 1));
  auto w = std::make_shared<Window>();
  w->cls = cls;
  w->proc = DesktopProc;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  w->rect = w->client = RECT{0, 0, s.screen.width, s.screen.height};
  w->created = true;
  w->serial = s.nextSerial++;
  w->hwnd = reinterpret_cast<HWND>(s.windows.insert(std::make_unique<std::shared_ptr<Window>>(w)));
  s.desktop = w->hwnd;
  w->update.add(w->client);
  w->eraseNeeded = true;
}

}  // namespace

State* g_state = nullptr;

Window* LookUpWindow(State& s, HWND hwnd) {
  std::shared_ptr<Window>* p = s.windows.get(reinterpret_cast<std::uintptr_t>(hwnd));
  if (p == nullptr || !*p) return nullptr;
  RecentSlot(s, hwnd) = State::RecentWindow{hwnd, p->get()};
  return p->get();
}

State& CreateState() {
  static State state;
  g_state = &state;
  return state;
}

display::Display& Disp() { return display::Current(); }

State& Ready() {
  State& s = S();
  if (!s.screenReady) {
    s.screenReady = true;
    s.shownOn = &Disp();
    Disp().setHitTest(HostHitTest);
    SIZE size = s.shownOn->size();
    s.screen.resize(size.cx, size.cy, 0);
    CreateDesktop(s);
  } else if (&Disp() != s.shownOn) {
    // Another display took over (tests and tools install their own): it is shown the
    // whole screen, at its size.
    s.shownOn = &Disp();
    Disp().setHitTest(HostHitTest);
    SyncScreenSize();
    s.damage.add(ScreenRect());
  }
  return s;
}

Window* RefuseHandle() {
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

std::shared_ptr<Window> Hold(HWND hwnd) {
  std::shared_ptr<Window>* p = S().windows.get(reinterpret_cast<std::uintptr_t>(hwnd));
  return p ? *p : nullptr;
}

HWND RootOf(HWND hwnd) {
  Window* w = W(hwnd);
  while (w && w->parent && IsChildStyle(w->style)) {
    Window* p = W(w->parent);
    if (!p || IsDesktop(*p)) break;
    w = p;
  }
  return w ? w->hwnd : nullptr;
}

RECT ScreenRect() {
  const State& s = S();
  return RECT{0, 0, s.screen.width, s.screen.height};
}

void SyncScreenSize() {
  State& s = Ready();
  SIZE size = Disp().size();
  if (size.cx == s.screen.width && size.cy == s.screen.height) return;
  s.screen.resize(size.cx, size.cy, 0);
  if (Window* desk = W(s.desktop)) desk->rect = desk->client = ScreenRect();
  s.damage.clear();
  if (Window* desk = W(s.desktop)) InvalidateWindowTree(*desk);
}

HWND MainWindow() {
  Window* desk = W(S().desktop);
  if (!desk) return nullptr;
  const Window* best = nullptr;
  for (HWND h : desk->children) {
    const Window* w = W(h);
    if (!w || w->owner || !(w->style & WS_VISIBLE) || w->destroying) continue;
    if (!best || w->serial < best->serial) best = w;
  }
  return best ? best->hwnd : nullptr;
}

// The host window's title follows the caption of the main window.
void UpdateHostTitle() {
  State& s = S();
  const Window* main = W(MainWindow());
  std::string title = main ? main->text : std::string();
  if (title == s.title) return;
  s.title = title;
  Disp().setTitle(title);
}

}  // namespace platform::user
