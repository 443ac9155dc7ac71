// The window system's own state: window classes, window records, and the one global state
// of the process (windows, queue, input, focus, screen). Internal to platform/user; the
// built-in controls reach it only through the public API.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/display/display.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/user/access_api.h"
#include "platform/user/control_state.h"
#include "platform/user/scrollbar_impl.h"
#include "platform/user/spy.h"
#include "platform/user/user_api.h"

namespace platform::user {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;  // a brush, or (HBRUSH)(COLOR_x + 1)
  std::string menuName;
  std::vector<unsigned char> extra;  // cbClsExtra bytes
};

struct Window {
  HWND hwnd = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;       // the desktop for top-level windows; null only for the desktop
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // in z-order, topmost first
  RECT rect{};                 // window rectangle, parent client coordinates
  RECT client{};               // client rectangle, parent client coordinates
  UINT_PTR id = 0;             // child id (hMenu of a child), or the menu of a top-level window
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  std::vector<unsigned char> extra;  // cbWndExtra bytes
  std::string text;
  HICON iconSmall = nullptr;
  HICON iconBig = nullptr;
  std::uint64_t serial = 0;  // creation order

  gdi::Region update;        // invalid part of the client area, client coordinates
  bool eraseNeeded = false;  // the next BeginPaint sends WM_ERASEBKGND
  bool frameDirty = false;   // the next BeginPaint sends WM_NCPAINT
  bool internalPaint = false;

  bool created = false;     // WM_NCCREATE has been accepted
  bool announced = false;   // the parent has been told of its creation
  bool destroying = false;  // DestroyWindow has started on it
  bool captionActive = false;
  bool beganPaint = false;  // BeginPaint was called since the last WM_PAINT was handed out
  RECT normalRect{};        // the restored placement while minimised or maximised
  bool sizeReported = false;
  SIZE reportedSize{};  // the client size last sent with WM_SIZE
  POINT reportedPos{};  // the client origin last sent with WM_MOVE

  // What the window system's parts keep for this window; all of it goes with the record.
  StateRef<ControlState> control;                   // what its built-in class keeps for it
  std::optional<scrollbar::WindowBars> scrollBars;  // its standard bars, from their first use
  HMENU systemMenu = nullptr;                       // its system menu, from GetSystemMenu's first call
};

// A device context handed out by GetDC, GetWindowDC or BeginPaint.
struct DcInfo {
  HWND hwnd = nullptr;
  gdi::Region clip;            // where the context may draw, screen coordinates
  HRGN ownedRegion = nullptr;  // GetDCEx's region, deleted with the context
};

// The caret: one per process, owned by a window, drawn by inverting its rectangle.
struct CaretState {
  HWND owner = nullptr;  // the window that created it; null when there is no caret
  int width = 0;         // size in pixels
  int height = 0;
  POINT pos{};         // top-left corner, client coordinates of the owner
  int hideLevel = 1;   // HideCaret calls not yet balanced by ShowCaret; a new caret is hidden
  int paintDepth = 0;  // paints of the owner or an ancestor in progress
  bool drawn = false;  // its pixels are inverted on the screen now
};

// The clipboard's session; the text itself is the display's.
struct ClipboardState {
  bool open = false;                  // between OpenClipboard and CloseClipboard
  HWND opener = nullptr;              // the window that opened it (may be null)
  std::deque<std::string> handedOut;  // what GetClipboardData returned, valid until the clipboard closes
};

// A key message whose key press carried text from the host, for TranslateMessage.
struct KeyText {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  std::string text;
};

struct State {
  // Windows and classes.
  HandleTable<std::shared_ptr<Window>> windows{HandleKind::Window, HandleWidth::k32};
  // The records found last, by handle: a run of messages between a few windows (a control,
  // its parent) finds them again without decoding the handle. A removed window leaves it.
  struct RecentWindow {
    HWND hwnd = nullptr;
    Window* window = nullptr;
  };
  static constexpr std::size_t kRecentWindows = 4;
  std::array<RecentWindow, kRecentWindows> recentWindows{};
  HWND desktop = nullptr;
  std::uint64_t nextSerial = 1;
  int cascade = 0;  // CW_USEDEFAULT positions handed out so far
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
  bool builtinsRegistered = false;

  // Hooks: the WH_CBT chain, most recently installed first.
  struct Hook {
    int id;
    HOOKPROC proc;
  };
  HandleTable<Hook> hooks{HandleKind::Hook};
  std::vector<HHOOK> cbtChain;

  // The queue.
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
  std::deque<display::InputEvent> events;  // display events taken but not yet converted
  std::deque<MSG> input;                   // input messages converted but not yet retrieved
  DWORD messageTime = 0;
  POINT messagePos{};
  int callDepth = 0;  // window procedure calls in progress
  // Records of windows destroyed while a call was in progress, freed when none is.
  std::vector<std::shared_ptr<Window>> destroyedDuringCalls;

  // Input.
  std::array<BYTE, 256> keys{};  // 0x80 down, 0x01 toggled
  std::uint32_t seenLocks = 0;
  bool locksSeen = false;
  POINT cursor{};                 // the pointer's position
  HCURSOR cursorShape = nullptr;  // SetCursor's cursor
  struct Click {
    HWND hwnd = nullptr;
    UINT message = 0;  // the button-down message of the first click
    DWORD time = 0;
    POINT pt{};
  } lastClick;
  UINT doubleClickTime = 500;
  std::deque<KeyText> keyTexts;

  // Focus, activation, capture.
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  HWND hostInactive = nullptr;  // the window that was active when the host lost the focus
  bool hostFocused = true;
  CaretState caret;

  // The clipboard.
  ClipboardState clipboard;

  // The screen and painting.
  bool screenReady = false;
  const display::Display* shownOn = nullptr;  // the display the screen was last set up for
  gdi::Surface screen;
  gdi::Region damage;  // screen coordinates, drawn but not yet presented
  std::map<HDC, DcInfo> dcs;
  HWND locked = nullptr;  // LockWindowUpdate
  // Counts the times an update region lost area or an erase was dropped (validation,
  // painting), and the times a window gained a child. An area made invalid while it read N
  // is invalid still, with its erase, while it reads N.
  std::uint64_t paintEpoch = 0;
  std::string title;
  std::vector<display::TopLevel> topLevels;  // scratch: what the display is told of them

  // Message spies.
  std::vector<std::pair<int, SpyHook>> spies;
  int nextSpyId = 1;

  // Accessibility event hooks (SetWinEventHook), in the order installed.
  struct WinEventHook {
    DWORD eventMin;
    DWORD eventMax;
    WINEVENTPROC proc;
  };
  HandleTable<WinEventHook> winEventHooks{HandleKind::WinEventHook};
  std::vector<HWINEVENTHOOK> winEventOrder;
};

// The state lives from its first use to the end of the process. Inline, so that every call
// into the window system reaches it with one load and a test.
extern State* g_state;
[[gnu::noinline]] State& CreateState();
inline State& S() { return g_state ? *g_state : CreateState(); }
// The state with the display opened, the screen allocated and the desktop created.
State& Ready();
display::Display& Disp();

// Window lookup; null for a handle that is not (or no longer) a window.
inline State::RecentWindow& RecentSlot(State& s, HWND hwnd) {
  const auto bits = reinterpret_cast<std::uintptr_t>(hwnd);
  // A handle's bits above the lowest two are its table index: windows made one after another
  // fall in different slots.
  return s.recentWindows[(bits >> 2) % State::kRecentWindows];
}
[[gnu::noinline]] Window* LookUpWindow(State& s, HWND hwnd);
// The record when the handle was found recently, else null (it may still be a window).
inline Window* RecentWindow(State& s, HWND hwnd) {
  const State::RecentWindow& recent = RecentSlot(s, hwnd);
  return recent.hwnd == hwnd && hwnd != nullptr ? recent.window : nullptr;
}
inline Window* W(State& s, HWND hwnd) {
  Window* w = RecentWindow(s, hwnd);
  return w ? w : LookUpWindow(s, hwnd);
}
inline Window* W(HWND hwnd) { return W(S(), hwnd); }
std::shared_ptr<Window> Hold(HWND hwnd);
// W(hwnd) for the API's entry points: null, with the last error set to
// ERROR_INVALID_WINDOW_HANDLE, for a handle that is no window.
[[gnu::cold]] Window* RefuseHandle();
inline Window* ValidWindow(HWND hwnd) {
  Window* w = W(hwnd);
  return w ? w : RefuseHandle();
}
inline bool IsDesktop(const Window& w) { return w.parent == nullptr; }
inline bool IsChildStyle(DWORD style) { return (style & (WS_CHILD | WS_POPUP)) == WS_CHILD; }
HWND RootOf(HWND hwnd);  // the top-level window of hwnd (hwnd itself for a top-level)
HWND MainWindow();       // the oldest visible owner-less top-level window

// Classes.
std::shared_ptr<WindowClass> FindClass(LPCTSTR name);
HBRUSH ResolveBrush(HBRUSH brush);  // (HBRUSH)(COLOR_x + 1) becomes the system colour brush

// Calling window procedures (through the spies).
LRESULT CallProc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam, bool posted);
LRESULT CallCbtHooks(int code, WPARAM wParam, LPARAM lParam);

// Geometry.
POINT ClientOriginOnScreen(const Window& w);  // where the window's client (0,0) is
RECT WindowOnScreen(const Window& w);
RECT ClientOnScreen(const Window& w);
RECT ScreenRect();
bool OnScreen(const Window& w);  // the window and its ancestors are visible and not minimised
void LinkChild(Window& parent, HWND child, HWND insertAfter);
void UnlinkChild(Window& parent, HWND child);
void RaiseTopLevel(HWND hwnd);  // to the top of the z-order, its owned windows above it
bool AtTopOfZOrder(HWND hwnd);  // nothing but its owned (or topmost) windows above it
void UpdateHostTitle();

// Painting.
gdi::Region VisibleRegion(const Window& w, bool clientOnly);
// The part of `area` (screen coordinates) that the window shows, children included: clipped
// by the screen, its ancestors' client areas and every window above it.
gdi::Region UncoveredArea(const Window& w, const RECT& area);
void InvalidateScreenRegion(const gdi::Region& screenArea);
void InvalidateWindowTree(Window& w);  // the window, its frame and all its descendants
void ClearUpdateTree(Window& w);
void DropUpdate(Window& w);  // nothing of the window waits to be painted any more
// Before the state exists nothing has been validated.
inline std::uint64_t PaintEpoch() { return g_state ? g_state->paintEpoch : 0; }
void AddClientUpdate(Window& w, const gdi::Region& clientArea, bool erase);
HWND FindPaintWindow(HWND filter);
void SyncScreenSize();
void PresentDamage();

// Non-client area.
RECT NonClientInsets(DWORD style, DWORD exStyle, const WindowClass* cls);
LRESULT NcCalcSize(Window& w, BOOL calcValid, LPARAM lParam);
LRESULT NcHitTest(Window& w, POINT screen);
void NcPaint(HWND hwnd);
HDC GetFrameDC(HWND hwnd);  // a window DC clipped to the non-client area
void RedrawCloseBox(HWND hwnd, bool pushed);
RECT CaptionRect(const Window& w);   // window coordinates; empty without a caption
RECT CloseBoxRect(const Window& w);  // window coordinates
RECT SysMenuIconRect(const Window& w);
void NcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam);
void SysCommand(HWND hwnd, WPARAM cmd, LPARAM lParam);
void ContextMenu(HWND hwnd, WPARAM wParam, LPARAM lParam);

// Focus and activation.
void SetActiveInternal(HWND hwnd, bool byMouse);
void ActivateOtherWindow(HWND leaving);
void FocusLeaving(HWND hwnd);  // hwnd (or an ancestor of the focus) is hidden or destroyed
void FocusInternal(HWND hwnd);

// Input.
bool ConvertOneEvent();  // takes the next display event (already fetched into S().events)
bool PollDisplay();      // moves a pending display event into S().events without waiting
// The timers (timer.cpp): a due timer's WM_TIMER for the filter (rescheduled when removed),
// the milliseconds until the next one is due (-1 for none), and whether a WM_TIMER's
// procedure belongs to a timer that still runs.
bool TakeTimer(MSG* out, HWND filter, bool remove);
int NextTimerDelay();
bool IsLiveTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void ConvertEvent(const display::InputEvent& ev);
void RememberKeyText(const MSG& msg, std::string text);
// The deepest visible, enabled window under a screen point and its WM_NCHITTEST code;
// HTTRANSPARENT lets the point through to the window below. The desktop when nothing else.
HWND HitTestPoint(POINT pt, LRESULT* hit);

// Host windows (a display showing each top-level window in one of its own).
void ShowTopLevels();  // tells the display the visible top-level windows
display::HostHit HostHitTest(std::uintptr_t id, POINT screen);
// `r` (the window's screen rectangle) moved so that the caption keeps its whole height and
// part of its width on the screen, as the move loop keeps it.
RECT KeepCaptionOnScreen(const Window& w, RECT r);
void KeepCaptionsOnScreen();  // every top-level window, after the screen shrank
void HostMoved(const display::InputEvent& ev);
void HostSized(const display::InputEvent& ev);
HWND HostCloseTarget(const display::InputEvent& ev);  // who gets SC_CLOSE; null: nobody
HWND HostFocusTarget(const display::InputEvent& ev);  // who the host's focus activates

// Positioning used by the create/destroy paths.
// A window's placement kept within the coordinate limit: the position clamped, a negative
// size none, the far edges held at the limit.
void ClampPlacement(WINDOWPOS& wp);
RECT PlacedRect(int x, int y, int cx, int cy);
BOOL SetWindowPosInternal(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// The window's size limits: the classic defaults for the screen, as WM_GETMINMAXINFO
// leaves them.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);
void SendSizeMove(HWND hwnd, bool creating);  // WM_SIZE and WM_MOVE for what changed (all when creating)
void FreeWindow(HWND hwnd);                   // unlinks and releases a window record, no messages

}  // namespace platform::user
