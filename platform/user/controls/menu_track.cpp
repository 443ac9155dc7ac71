// The modal menu loop: popup windows for the menu and its open submenus, the capture on the
// first of them, and the loop that takes the mouse and key messages itself (hover
// highlights, a click chooses, a click outside closes; Up/Down skip separators, Right/Left
// open and close submenus, Return chooses, Escape closes, a mnemonic chooses). Greyed items
// can be highlighted but are never chosen.
#include "platform/user/controls/dialog_text.h"
#include "platform/user/controls/menu.h"

namespace platform::user::menu {
namespace {

// The state of one run of the loop. It lives on Track's stack and is reached through g_active by
// the calls that come from outside. The levels are held by unique_ptr so that each Level keeps its
// address when the vector grows: its window stores a raw pointer to it, and functions here hold
// references across calls that open submenus.
struct Tracker {
  HMENU root = nullptr;
  HWND owner = nullptr;
  UINT flags = 0;
  bool system = false;                         // the window's system menu: WM_SYSCOMMAND
  bool notify = true;                          // not TPM_NONOTIFY
  std::vector<std::unique_ptr<Level>> levels;  // the open popups, the root first
  // Setting this is how the menu is ended from anywhere; RunLoop tests it between messages, and
  // Track then does the closing.
  bool done = false;
  // Zero means nothing was chosen, so an item whose id is 0 closes the menu but is reported like a
  // dismissal.
  UINT chosen = 0;
  POINT chosenAt{};  // the pointer's screen position when chosen by the mouse
};

Tracker* g_active = nullptr;  // the running loop; one at a time

// Looked up afresh by each handler, since messages sent to the owner can lead to the menu's
// destruction. Callers must handle null.
Menu* MenuOf(const Level& level) { return Get(level.menu); }

void SendMenuSelect(Tracker& t, const Level& level, int index, bool byMouse) {
  if (!t.notify) return;
  Menu* menu = MenuOf(level);
  if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
  const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
  UINT flags = (item.flags & 0xffff) | MF_HILITE | (t.system ? MF_SYSMENU : 0) | (byMouse ? MF_MOUSESELECT : 0);
  // The low word is the position for a popup item and the command id for the rest: a popup at
  // index 2 sends 2, a command with id 101 sends 101. Clearing the highlight (index -1) has
  // already returned above and sends nothing.
  WPARAM w = MAKEWPARAM(item.popup() ? static_cast<UINT>(index) : static_cast<UINT>(item.id), flags);
  SendMessage(t.owner, WM_MENUSELECT, w, reinterpret_cast<LPARAM>(level.menu));
}

void InvalidateItem(const Level& level, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= level.layout.items.size()) return;
  InvalidateRect(level.window, &level.layout.items[static_cast<std::size_t>(index)], FALSE);
}

// The highlighted item carries MF_HILITE while the menu is open, as GetMenuState reports it.
void SetHilite(const Level& level, int index, bool on) {
  Menu* menu = MenuOf(level);
  if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
  UINT& flags = menu->items[static_cast<std::size_t>(index)].flags;
  flags = on ? flags | MF_HILITE : flags & ~static_cast<UINT>(MF_HILITE);
}

// Closes the deepest popups until `keep` are left: 1 leaves the root, 0 closes everything.
void CloseLevelsAbove(Tracker& t, std::size_t keep) {
  while (t.levels.size() > keep) {
    const Level& level = *t.levels.back();
    // MF_HILITE is stored in the menu itself, which outlives the popup, so it would still be set
    // the next time the menu is shown.
    SetHilite(level, level.selected, false);
    NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, level.window, OBJID_CLIENT, CHILDID_SELF);
    // The window goes before its Level is freed, because its procedure reads the Level through the
    // stored pointer.
    DestroyWindow(level.window);
    t.levels.pop_back();
  }
}

// Moves the highlight of one level to `index`, or clears it with -1. This is the one place that
// changes `selected`, keeping the MF_HILITE flag, the painting and WM_MENUSELECT in step with it.
void Select(Tracker& t, std::size_t depth, int index, bool byMouse) {
  Level& level = *t.levels[depth];
  // Deeper popups close even when the index stays the same, as they belong to an item that is
  // about to be left or reopened.
  CloseLevelsAbove(t, depth + 1);
  // Mouse moves within one item stop here, so the owner is not sent the same WM_MENUSELECT again.
  if (level.selected == index) return;
  InvalidateItem(level, level.selected);
  SetHilite(level, level.selected, false);
  level.selected = index;
  SetHilite(level, index, true);
  InvalidateItem(level, index);
  SendMenuSelect(t, level, index, byMouse);
  // The owner's handler has run in between, so the level and its window are checked again. Child
  // ids count from 1, as 0 stands for the window itself.
  if (index >= 0 && depth < t.levels.size() && IsWindow(level.window))
    NotifyWinEvent(EVENT_OBJECT_FOCUS, level.window, OBJID_CLIENT, index + 1);
}

// The popup's window rectangle for a menu shown at pt with the alignment flags, kept on the
// screen (flipped to the other side of pt when it would leave it) and off the excluded
// rectangle (moved below it, else to its right).
RECT Place(SIZE size, POINT pt, UINT flags, const RECT* exclude) {
  int x = pt.x;
  int y = pt.y;
  if (flags & TPM_CENTERALIGN)
    x -= size.cx / 2;
  else if (flags & TPM_RIGHTALIGN)
    x -= size.cx;
  if (flags & TPM_VCENTERALIGN)
    y -= size.cy / 2;
  else if (flags & TPM_BOTTOMALIGN)
    y -= size.cy;
  int sw = GetSystemMetrics(SM_CXSCREEN);
  int sh = GetSystemMetrics(SM_CYSCREEN);
  // On an 800-pixel screen a left-aligned popup 100 wide at x = 750 would end at 850, so it flips
  // to 650. A centred or right-aligned one is pushed back to end at the screen's edge instead. The
  // vertical case works the same way.
  if (x + size.cx > sw) x = (flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN)) ? sw - size.cx : pt.x - size.cx;
  if (y + size.cy > sh) y = (flags & (TPM_VCENTERALIGN | TPM_BOTTOMALIGN)) ? sh - size.cy : pt.y - size.cy;
  // Clamped last, so a popup too large for the screen still shows its top left corner.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  RECT r{x, y, x + size.cx, y + size.cy};
  RECT overlap;
  if (exclude && IntersectRect(&overlap, &r, exclude)) {
    // If there is room neither below nor to the right, the popup stays where it is and overlaps
    // the rectangle.
    if (exclude->bottom + size.cy <= sh)
      OffsetRect(&r, 0, exclude->bottom - r.top);
    else if (exclude->right + size.cx <= sw)
      OffsetRect(&r, exclude->right - r.left, 0);
  }
  return r;
}

bool OpenLevel(Tracker& t, HMENU hMenu, POINT pt, UINT flags, int parentItem, const RECT* exclude) {
  Menu* menu = Get(hMenu);
  if (!menu) return false;
  // This is sent for submenus; Track has already sent it for the root, before any level exists.
  if (t.notify && !t.levels.empty())
    SendMessage(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(parentItem, t.system));
  // The handler may have filled, changed or destroyed the menu, so it is fetched again and tested
  // for items just now. A submenu that is empty until its WM_INITMENUPOPUP can therefore still
  // open.
  menu = Get(hMenu);
  if (!menu || menu->items.empty()) return false;
  auto level = std::make_unique<Level>();
  level->menu = hMenu;
  level->parentItem = parentItem;
  level->layout = Measure(*menu);
  RECT r = Place(level->layout.size, pt, flags, exclude);
  // The Level goes in as the creation parameter, which PopupProc stores in WM_NCCREATE. Menu and
  // layout must be set by then, as the window paints from them.
  level->window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "#32768", "", WS_POPUP, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, t.owner, nullptr, nullptr, level.get());
  if (!level->window) return false;
  ShowWindow(level->window, SW_SHOWNA);
  // Copied out because `level` is empty after the move.
  const HWND window = level->window;
  t.levels.push_back(std::move(level));
  NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, window, OBJID_CLIENT, CHILDID_SELF);
  return true;
}

// Opens the submenu of the highlighted item of the level at `depth`, to its right (or left
// when there is no room).
void OpenSubmenu(Tracker& t, std::size_t depth, bool selectFirst);

// The next item from `from` in direction `step`, wrapping at the ends and passing over separators;
// greyed items count. In {A, separator, B}, down from 0 gives 2, and down from 2 gives 0. A
// negative `from` starts at the first or last item. The result is -1 if the menu is empty or has
// just separators.
int NextSelectable(const Menu& menu, int from, int step) {
  int n = static_cast<int>(menu.items.size());
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    i = (i < 0) ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
    if (menu.items[static_cast<std::size_t>(i)].selectable()) return i;
  }
  return -1;
}

void OpenSubmenu(Tracker& t, std::size_t depth, bool selectFirst) {
  Level& level = *t.levels[depth];
  Menu* menu = MenuOf(level);
  if (!menu || level.selected < 0) return;
  const MenuItem& item = menu->items[static_cast<std::size_t>(level.selected)];
  // A greyed or disabled popup item can be highlighted, but its submenu stays shut.
  if (!item.popup() || !item.enabled()) return;
  CloseLevelsAbove(t, depth + 1);
  RECT wr;
  GetWindowRect(level.window, &wr);
  const RECT& ir = level.layout.items[static_cast<std::size_t>(level.selected)];
  // The 3 pixels are the popup's frame. They lap the submenu over its parent's edge and line up
  // its first row with the item: for a window at y = 100 and an item at 20, the submenu starts at
  // 117 and its first row at 120.
  POINT pt{wr.right - 3, wr.top + ir.top - 3};
  if (!OpenLevel(t, item.popup(), pt, TPM_LEFTALIGN | TPM_TOPALIGN, level.selected, nullptr)) return;
  // A submenu opened by keyboard needs a starting highlight; one opened by the mouse waits for the
  // pointer.
  if (selectFirst) {
    Level& sub = *t.levels.back();
    if (Menu* subMenu = MenuOf(sub)) Select(t, t.levels.size() - 1, NextSelectable(*subMenu, -1, 1), false);
  }
}

// Just records the choice. Track posts the command once the popups are gone.
void Choose(Tracker& t, const MenuItem& item, POINT at) {
  t.chosen = static_cast<UINT>(item.id);
  t.chosenAt = at;
  t.done = true;
}

// The item's action when it is clicked or Return is pressed on it.
void Activate(Tracker& t, std::size_t depth, int index, POINT at, bool byMouse) {
  Menu* menu = MenuOf(*t.levels[depth]);
  if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
  const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
  // A popup item is not a choice in itself: it opens its submenu, and its id is not reported.
  // Separators and greyed items fall through both branches, so the menu stays open.
  if (item.popup()) {
    Select(t, depth, index, byMouse);
    OpenSubmenu(t, depth, !byMouse);
  } else if (item.selectable() && item.enabled()) {
    Choose(t, item, at);
  }
}

// ---- Mouse -------------------------------------------------------------------------------

bool IsMouseMessage(UINT m) {
  // The wheel is left out, so RunLoop dispatches it like any other message.
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEWHEEL) ||
         (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

POINT ScreenPoint(const MSG& msg) {
  POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  // Client-area messages carry coordinates relative to their window, non-client ones are already
  // in screen coordinates. The signed macros above keep positions left of or above the origin
  // negative.
  if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ClientToScreen(msg.hwnd, &pt);
  return pt;
}

// The deepest open level under a screen point, and the item there.
bool HitTest(const Tracker& t, POINT pt, std::size_t* depth, int* item) {
  // Runs from the deepest level down, because a submenu overlaps its parent's edge and must win
  // there. Testing before the decrement keeps the unsigned index from wrapping.
  for (std::size_t d = t.levels.size(); d-- > 0;) {
    RECT wr;
    GetWindowRect(t.levels[d]->window, &wr);
    if (!PtInRect(&wr, pt)) continue;
    *depth = d;
    *item = ItemAt(t.levels[d]->layout, POINT{pt.x - wr.left, pt.y - wr.top});
    return true;
  }
  return false;
}

void OnMouse(Tracker& t, const MSG& msg) {
  POINT pt = ScreenPoint(msg);
  std::size_t depth = 0;
  int item = -1;
  bool over = HitTest(t, pt, &depth, &item);
  UINT m = msg.message;
  bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK ||
              m == WM_NCLBUTTONDOWN || m == WM_NCRBUTTONDOWN || m == WM_NCLBUTTONDBLCLK || m == WM_NCRBUTTONDBLCLK;
  // A press highlights and the release chooses. The right button's release counts only with
  // TPM_RIGHTBUTTON.
  bool up = m == WM_LBUTTONUP || m == WM_NCLBUTTONUP ||
            ((t.flags & TPM_RIGHTBUTTON) && (m == WM_RBUTTONUP || m == WM_NCRBUTTONUP));
  bool move = m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE;
  if (!over) {
    if (down) t.done = true;  // a click outside every open popup closes the menu
    if (move) {
      Level& deepest = *t.levels.back();
      Menu* menu = MenuOf(deepest);
      // When the pointer leaves the popups, the highlight of the deepest one is cleared, unless it
      // is on an item that has a submenu. A release outside is ignored, so letting go of the
      // button that opened the menu does not close it.
      bool opener = menu && deepest.selected >= 0 && menu->items[static_cast<std::size_t>(deepest.selected)].popup();
      if (!opener) Select(t, t.levels.size() - 1, -1, true);
    }
    return;
  }
  if (move || down) {
    // Moving within the highlighted item does nothing, which keeps its open submenu in place.
    // Reaching another item closes that submenu and opens the new item's, if it has one.
    if (item >= 0 && item != t.levels[depth]->selected) {
      Select(t, depth, item, true);
      OpenSubmenu(t, depth, false);
    } else if (item < 0) {
      Select(t, depth, -1, true);
    }
    return;
  }
  if (up && item >= 0) Activate(t, depth, item, pt, true);
}

// ---- Keyboard -----------------------------------------------------------------------------

void OnKeyDown(Tracker& t, const MSG& msg) {
  // Keys act on the deepest open popup. RunLoop is entered with the root open and the handlers
  // keep it open, so there is at least one level.
  std::size_t depth = t.levels.size() - 1;
  Level& level = *t.levels[depth];
  Menu* menu = MenuOf(level);
  if (!menu) {
    t.done = true;
    return;
  }
  switch (msg.wParam) {
    case VK_UP:
    case VK_DOWN:
      Select(t, depth, NextSelectable(*menu, level.selected, msg.wParam == VK_DOWN ? 1 : -1), false);
      break;
    case VK_HOME:
      Select(t, depth, NextSelectable(*menu, -1, 1), false);
      break;
    case VK_END:
      Select(t, depth, NextSelectable(*menu, -1, -1), false);
      break;
    case VK_RIGHT:
      OpenSubmenu(t, depth, true);
      break;
    case VK_LEFT:
      // `depth` is the index of the deepest level, so keeping that many closes just this one. The
      // parent's highlight stays on the item that opened it. On the root, Left does nothing, while
      // Escape ends the menu.
      if (depth > 0) CloseLevelsAbove(t, depth);
      break;
    case VK_ESCAPE:
      if (depth > 0)
        CloseLevelsAbove(t, depth);
      else
        t.done = true;
      break;
    case VK_RETURN:
      // With nothing highlighted the index is -1, which Activate ignores.
      Activate(t, depth, level.selected, POINT{0, 0}, false);
      break;
    case VK_MENU:
    case VK_F10:
      t.done = true;
      break;
    default:
      TranslateMessage(&msg);  // letters come back as WM_CHAR for the mnemonics
      break;
  }
}

void OnChar(Tracker& t, const MSG& msg) {
  std::size_t depth = t.levels.size() - 1;
  Level& level = *t.levels[depth];
  Menu* menu = MenuOf(level);
  if (!menu) return;
  // Folded so that a letter matches its mnemonic with or without Shift.
  char32_t ch = platform::unicode::FoldCase(static_cast<char32_t>(msg.wParam));
  std::vector<int> matches;
  for (std::size_t i = 0; i < menu->items.size(); ++i)
    if (menu->items[i].selectable() && platform::user::MnemonicOf(menu->items[i].text) == ch)
      matches.push_back(static_cast<int>(i));
  if (matches.empty()) return;
  // A mnemonic shared by several items only moves the highlight, to the next match below or round
  // to the first. With matches at 1, 4 and 6, the key goes from 4 to 6 and from 6 to 1.
  if (matches.size() > 1) {
    int next = matches.front();
    for (int m : matches)
      if (m > level.selected) {
        next = m;
        break;
      }
    Select(t, depth, next, false);
    return;
  }
  Select(t, depth, matches.front(), false);
  // A greyed match has been highlighted by now, and Activate goes no further with it.
  Activate(t, depth, matches.front(), POINT{0, 0}, false);
}

void RunLoop(Tracker& t) {
  HWND root = t.levels.front()->window;
  // With the capture on the root, mouse input over other windows of the application reaches this
  // loop, which is how a click outside is noticed.
  SetCapture(root);
  MSG msg{};
  while (!t.done) {
    // Losing the capture ends the menu, as does the owner's destruction; both can happen inside
    // any handler that a message runs.
    if (GetCapture() != root || !IsWindow(t.owner)) break;
    // The owner hears that the menu waits for input (MSGF_MENU, the innermost popup).
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      // PeekMessage leaves the message in the queue, so this is sent just when the loop is about
      // to wait.
      SendMessage(t.owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(t.levels.back()->window));
      // The handler may have ended the menu. Without this test GetMessage could block with nothing
      // left to wake it.
      if (t.done || GetCapture() != root || !IsWindow(t.owner)) break;
    }
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the caller's loop must see it too
      break;
    }
    // Cancel sets `done` and posts WM_NULL to get past GetMessage; the message that woke the loop
    // is dropped.
    if (t.done) break;
    if (IsMouseMessage(msg.message)) {
      OnMouse(t, msg);
    } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      OnKeyDown(t, msg);
    } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
      OnChar(t, msg);
    } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
      // Painting, timers and messages for other windows carry on while the menu is open. Key
      // releases are swallowed, so the focused window does not see the end of a key whose press
      // went to the menu.
      DispatchMessage(&msg);
    }
  }
  // The capture is released only if it is still the root's, since someone else may have taken it.
  if (GetCapture() == root) ReleaseCapture();
}

}  // namespace

UINT Track(HMENU hMenu, UINT flags, POINT pt, HWND owner, const RECT* exclude, bool fromTrackPopup, bool keyboard,
           bool* shown) {
  *shown = false;
  Menu* menu = Get(hMenu);
  if (!menu) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return 0;
  }
  if (!IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (g_active) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return 0;
  }
  // Read before the owner is told anything, because its handlers may change or destroy the menu
  // and `menu` is not used after them.
  bool hasItems = !menu->items.empty();
  Tracker t;
  t.root = hMenu;
  t.owner = owner;
  t.flags = flags;
  t.system = menu->isSystem;
  t.notify = !(flags & TPM_NONOTIFY);
  // Set before the first message goes out: a handler that tries to open another menu gets
  // ERROR_POPUP_ALREADY_ACTIVE, and one that calls EndMenu sets `done`, so RunLoop leaves at once.
  g_active = &t;

  SendMessage(owner, WM_ENTERMENULOOP, fromTrackPopup, 0);
  if (t.notify) {
    // WM_INITMENU and WM_INITMENUPOPUP come before OpenLevel measures the menu, giving the owner
    // the chance to update its items.
    SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(hMenu), 0);
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, t.system));
  }
  if (OpenLevel(t, hMenu, pt, flags, -1, exclude)) {
    *shown = true;
    if (keyboard)
      if (Menu* m = Get(hMenu)) Select(t, 0, NextSelectable(*m, -1, 1), false);
    RunLoop(t);
  }
  // Also needed after a normal choice: the loop just stops, and the popups are still open.
  CloseLevelsAbove(t, 0);
  if (IsWindow(owner)) {
    // A popup without items never selected anything, so it sends no closing WM_MENUSELECT.
    if (t.notify && hasItems) SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(owner, WM_EXITMENULOOP, fromTrackPopup, 0);
  }
  // Cleared after the closing messages, so their handlers cannot start a new menu. It must be
  // cleared before returning, as `t` is about to go out of scope.
  g_active = nullptr;
  // The command is posted, not sent, so the owner handles it after this call has returned. With
  // TPM_RETURNCMD or TPM_NONOTIFY the caller learns the choice from the return value alone.
  if (t.chosen && IsWindow(owner) && !(flags & (TPM_RETURNCMD | TPM_NONOTIFY))) {
    if (t.system)
      PostMessage(owner, WM_SYSCOMMAND, t.chosen, MAKELPARAM(t.chosenAt.x, t.chosenAt.y));
    else
      PostMessage(owner, WM_COMMAND, MAKEWPARAM(t.chosen, 0), 0);
  }
  return t.chosen;
}

// Describes the deepest open popup with its rectangles in screen coordinates; the list is empty
// when no menu is open. Separators have no text, and popup items carry -1 as their id.
std::vector<platform::OpenMenuItem> OpenItems() {
  std::vector<platform::OpenMenuItem> out;
  if (!g_active || g_active->levels.empty()) return out;
  const Level& level = *g_active->levels.back();
  Menu* menu = MenuOf(level);
  if (!menu) return out;
  RECT wr;
  GetWindowRect(level.window, &wr);
  for (std::size_t i = 0; i < menu->items.size() && i < level.layout.items.size(); ++i) {
    RECT r = level.layout.items[i];
    OffsetRect(&r, wr.left, wr.top);
    const MenuItem& item = menu->items[i];
    out.push_back({item.separator() ? std::string() : item.text, static_cast<UINT>(item.popup() ? -1 : item.id),
                   item.flags, r, static_cast<int>(i) == level.selected});
  }
  return out;
}

HWND OpenWindow() { return g_active && !g_active->levels.empty() ? g_active->levels.back()->window : nullptr; }

// Finds the item by position in whichever open level shows hMenu. The popup has no border outside
// its client area, so adding the window's origin gives screen coordinates. `*out` is left alone on
// failure.
bool ItemRect(HMENU hMenu, UINT item, RECT* out) {
  if (!g_active) return false;
  for (const std::unique_ptr<Level>& level : g_active->levels) {
    if (level->menu != hMenu || item >= level->layout.items.size()) continue;
    RECT wr;
    GetWindowRect(level->window, &wr);
    *out = level->layout.items[item];
    OffsetRect(out, wr.left, wr.top);
    return true;
  }
  return false;
}

// Asks the running loop to stop and returns at once; the popups are closed by Track when the loop
// unwinds. Does nothing when no menu is open.
void Cancel() {
  if (!g_active) return;
  g_active->done = true;
  PostMessage(g_active->owner, WM_NULL, 0, 0);  // wakes the loop
}

void CancelFor(HWND owner) {
  if (!g_active || g_active->owner != owner) return;
  g_active->done = true;
  PostMessage(g_active->owner, WM_NULL, 0, 0);  // wakes the loop
}

}  // namespace platform::user::menu

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm) {
  bool shown = false;
  UINT chosen = platform::user::menu::Track(hMenu, uFlags, POINT{x, y}, hWnd, lptpm ? &lptpm->rcExclude : nullptr, true,
                                            false, &shown);
  // With TPM_RETURNCMD, 0 covers both a dismissed menu and one that failed to open. Otherwise the
  // result says whether a menu was shown, so dismissing it without a choice still gives TRUE.
  if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  return shown;
}

// The reserved argument and the rectangle are ignored.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

// Only the items of a popup that the menu loop shows have a place on the screen.
BOOL GetMenuItemRect(HWND, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
  if (lprcItem == nullptr) return FALSE;
  return platform::user::menu::ItemRect(hMenu, uItem, lprcItem) ? TRUE : FALSE;
}

// Succeeds even when no menu is open.
BOOL EndMenu() {
  platform::user::menu::Cancel();
  return TRUE;
}

namespace platform {
std::vector<OpenMenuItem> OpenMenuItems() { return user::menu::OpenItems(); }
HWND OpenMenuWindow() { return user::menu::OpenWindow(); }
}  // namespace platform
