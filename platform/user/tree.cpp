// The window tree: parents, owners, siblings in z-order, and coordinate mapping.
#include <algorithm>

#include "platform/base/int_math.h"
#include "platform/user/window.h"

namespace platform::user {

// Answers questions about the window tree, relinks it and converts coordinates through it. Links
// are handles looked up again at each step, so a walk ends where a handle no longer names a
// window. A parent lists its children from the top of the z-order down, and the desktop is the
// root, with no parent of its own. A window's two rectangles are kept in its parent's client
// coordinates, so a place on screen is found by summing client origins on the way up. The public
// calls at the end rest on the helpers before them.
POINT ClientOriginOnScreen(const Window& w) {
  POINT p{w.client.left, w.client.top};
  // Stops at the root without adding its origin. A client area at (5, 5) in a frame whose client
  // area is at (100, 50) gives (105, 55).
  for (const Window* a = W(w.parent); a && a->parent; a = W(a->parent)) {
    p.x = satAdd(p.x, a->client.left);
    p.y = satAdd(p.y, a->client.top);
  }
  return p;
}

// Without a live parent the origin is (0, 0), so the window's rectangles are then taken as screen
// coordinates.
static POINT ParentOrigin(const Window& w) {
  const Window* p = W(w.parent);
  return p ? ClientOriginOnScreen(*p) : POINT{0, 0};
}

RECT WindowOnScreen(const Window& w) {
  POINT o = ParentOrigin(w);
  return RECT{satAdd(w.rect.left, o.x), satAdd(w.rect.top, o.y), satAdd(w.rect.right, o.x), satAdd(w.rect.bottom, o.y)};
}

RECT ClientOnScreen(const Window& w) {
  POINT o = ParentOrigin(w);
  return RECT{satAdd(w.client.left, o.x), satAdd(w.client.top, o.y), satAdd(w.client.right, o.x),
              satAdd(w.client.bottom, o.y)};
}

// Stricter than IsWindowVisible: a minimized window anywhere on the way up also hides this one. A
// chain that breaks before the root counts as not on screen.
bool OnScreen(const Window& w) {
  for (const Window* a = &w; a; a = W(a->parent)) {
    if (!(a->style & WS_VISIBLE) || (a->style & WS_MINIMIZE)) return false;
    if (!a->parent) return true;
  }
  return false;
}

// Changes only the parent's list; the child's own parent field is the caller's to set, as
// SetParent does. The three top values all mean the front here, so the topmost band is not kept
// apart as in RaiseTopLevel.
void LinkChild(Window& parent, HWND child, HWND insertAfter) {
  // A parent that does not clip its children invalidates them with itself.
  ++S().paintEpoch;
  auto& c = parent.children;
  // Taking the child out first lets the same call reorder an existing child without listing it
  // twice. It must come before the search below, since it shifts positions.
  c.erase(std::remove(c.begin(), c.end(), child), c.end());
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    c.insert(c.begin(), child);
  } else if (insertAfter == HWND_BOTTOM) {
    c.push_back(child);
  } else {
    auto it = std::find(c.begin(), c.end(), insertAfter);
    // With {A, B, C}, placing A after C gives {B, C, A}. A sibling that is not in the list, or the
    // child itself, puts the child on top.
    c.insert(it == c.end() ? c.begin() : it + 1, child);
  }
}

void UnlinkChild(Window& parent, HWND child) {
  auto& c = parent.children;
  c.erase(std::remove(c.begin(), c.end(), child), c.end());
}

bool AtTopOfZOrder(HWND hwnd) {
  Window* w = W(hwnd);
  Window* p = w ? W(w->parent) : nullptr;
  // An unknown handle, or a window without a live parent, has nothing above it and counts as on
  // top.
  if (!p || p->children.empty()) return true;
  // A parent that has a parent is not the desktop, so this is an ordinary child and only the first
  // place counts.
  if (p->parent) return p->children.front() == hwnd;
  // A top-level window is at the top below the topmost windows and above everything but
  // the windows it owns.
  bool topmost = w->exStyle & WS_EX_TOPMOST;
  for (HWND h : p->children) {
    if (h == hwnd) return true;
    Window* o = W(h);
    if (!o) return false;
    if (!topmost && (o->exStyle & WS_EX_TOPMOST)) continue;
    // Only direct ownership is accepted here. For a plain window X, the order {topmost menu,
    // dialog owned by X, X} gives true, while any other plain window before X gives false.
    if (o->owner != hwnd) return false;
  }
  return true;
}

// Owned windows stay above their owner: raising a window raises the windows it owns above
// it, in their present order. Topmost windows (menus) stay above all others.
void RaiseTopLevel(HWND hwnd) {
  Window* w = W(hwnd);
  Window* desk = W(S().desktop);
  if (!w || !desk) return;
  auto& c = desk->children;
  // The handle goes into the desktop's list unchecked, so the caller must pass a top-level window.
  c.erase(std::remove(c.begin(), c.end(), hwnd), c.end());
  auto at = c.begin();
  // A plain window goes just below the leading run of topmost windows; a topmost one goes to the
  // very front.
  if (!(w->exStyle & WS_EX_TOPMOST))
    while (at != c.end() && W(*at) && (W(*at)->exStyle & WS_EX_TOPMOST)) ++at;
  c.insert(at, hwnd);
  // Collected before any is raised, because each recursive call reorders the list being read here.
  std::vector<HWND> owned;
  // Read from the back, so the frontmost owned window is raised last. From {D1, D2, X, Owner}, the
  // steps give {Owner, D1, D2, X}, {D2, Owner, D1, X}, then {D1, D2, Owner, X}.
  for (auto it = desk->children.rbegin(); it != desk->children.rend(); ++it) {
    Window* o = W(*it);
    if (o && o->owner == hwnd) owned.push_back(*it);
  }
  for (HWND o : owned) RaiseTopLevel(o);
}

}  // namespace platform::user

using namespace platform::user;

BOOL IsWindow(HWND hwnd) { return W(hwnd) != nullptr; }

// Ready creates the desktop on first use, so this works before any other window call.
HWND GetDesktopWindow() { return Ready().desktop; }

HWND GetParent(HWND hwnd) {
  Window* w = ValidWindow(hwnd);
  if (!w || !w->parent) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  // A top-level popup answers its owner, as the platform does.
  if (w->style & WS_POPUP) return w->owner;
  // An overlapped window gets null even if it has an owner; GetWindow with GW_OWNER reports that
  // owner.
  return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = ValidWindow(hwnd);
  if (!w || !w->parent) return nullptr;
  switch (flags) {
    case GA_PARENT:
      // Unlike GetParent, this gives the desktop for a top-level window, and never an owner.
      return w->parent;
    case GA_ROOT:
      return RootOf(hwnd);
    case GA_ROOTOWNER: {
      HWND root = RootOf(hwnd);
      for (Window* r = W(root); r && r->owner; r = W(r->owner)) root = r->owner;
      return root;
    }
    default:
      return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = ValidWindow(hwnd);
  if (!w) return nullptr;
  if (cmd > GW_ENABLEDPOPUP) {
    SetLastError(ERROR_INVALID_GW_COMMAND);
    return nullptr;
  }
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_ENABLEDPOPUP) {
    Window* desk = W(S().desktop);
    if (!desk) return nullptr;
    // The first match in z-order wins, and only windows owned directly are considered.
    for (HWND h : desk->children) {
      Window* o = W(h);
      if (o && o->owner == hwnd && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return h;
    }
    return nullptr;
  }
  Window* p = W(w->parent);
  if (!p) return nullptr;
  const auto& c = p->children;
  auto it = std::find(c.begin(), c.end(), hwnd);
  if (it == c.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST:
      return c.front();
    case GW_HWNDLAST:
      return c.back();
    case GW_HWNDNEXT:
      return it + 1 == c.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == c.begin() ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) hwnd = GetDesktopWindow();
  return GetWindow(hwnd, GW_CHILD);
}

// Climbs only through windows with WS_CHILD, so a top-level frame is not a child of the desktop. A
// window is not its own child either.
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* w = W(hwnd);
  if (!W(parent)) return FALSE;
  while (w && (w->style & WS_CHILD) && w->parent) {
    if (w->parent == parent) return TRUE;
    w = W(w->parent);
  }
  return FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  for (Window* w = W(hwnd); w; w = W(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!w->parent) return TRUE;
  }
  return FALSE;
}

// Looks at the window's own style alone; a disabled parent does not count.
BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = W(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd) {
  Window* w = W(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = W(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = ValidWindow(hwnd);
  if (!w || !(w->style & WS_CHILD)) return 0;
  return static_cast<int>(w->id);
}

// Searches direct children only, comparing ids as int, the form GetDlgCtrlID returns.
HWND GetDlgItem(HWND dlg, int id) {
  Window* d = ValidWindow(dlg);
  if (!d) return nullptr;
  // Siblings in creation order, so the first control created with an id is found.
  for (auto it = d->children.rbegin(); it != d->children.rend(); ++it) {
    Window* c = W(*it);
    if (c && static_cast<int>(c->id) == id) return *it;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  if (!parent) parent = GetDesktopWindow();
  Window* p = ValidWindow(parent);
  if (!p) return FALSE;
  // A snapshot: the callback may create or destroy windows.
  std::vector<HWND> all;
  // Pushed in reverse so that the top child is popped first. Children {A, B}, with A holding {A1,
  // A2}, are visited as A, A1, A2, B.
  std::vector<HWND> stack(p->children.rbegin(), p->children.rend());
  while (!stack.empty()) {
    HWND h = stack.back();
    stack.pop_back();
    all.push_back(h);
    if (Window* c = W(h)) stack.insert(stack.end(), c->children.rbegin(), c->children.rend());
  }
  // Windows destroyed by an earlier callback are skipped. A callback that returns zero ends the
  // walk and makes the result FALSE.
  for (HWND h : all)
    if (W(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  Window* w = ValidWindow(hwnd);
  State& s = Ready();
  if (!w || !w->parent || hwnd == s.desktop) return nullptr;
  if (!newParent) newParent = s.desktop;
  Window* np = ValidWindow(newParent);
  // Linking a window below itself would close a loop, and walks up the parents would not end.
  if (!np || newParent == hwnd || IsChild(hwnd, newParent)) return nullptr;
  HWND old = w->parent;
  bool visible = w->style & WS_VISIBLE;
  if (visible) ShowWindow(hwnd, SW_HIDE);
  // ShowWindow can run window procedures, which may destroy either window, so the earlier pointers
  // must not be used again.
  w = W(hwnd);
  np = W(newParent);
  if (!w || !np) return nullptr;
  if (Window* op = W(w->parent)) UnlinkChild(*op, hwnd);
  w->parent = newParent;
  // A window inside another has no owner; one moved to the desktop keeps the owner it had.
  if (newParent != s.desktop) w->owner = nullptr;
  LinkChild(*np, hwnd, HWND_TOP);
  if (visible) ShowWindow(hwnd, SW_SHOWNA);
  return old == s.desktop ? GetDesktopWindow() : old;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = WindowOnScreen(*w);
  return TRUE;
}

// The result starts at (0, 0), so it gives only a size. Crossed edges give 0, not a negative size.
BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = RECT{0, 0, std::max<LONG>(0, w->client.right - w->client.left),
               std::max<LONG>(0, w->client.bottom - w->client.top)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  if (!pt) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINT o = ClientOriginOnScreen(*w);
  pt->x = platform::satAdd(pt->x, o.x);
  pt->y = platform::satAdd(pt->y, o.y);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  if (!pt) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINT o = ClientOriginOnScreen(*w);
  pt->x = platform::satSub(pt->x, o.x);
  pt->y = platform::satSub(pt->y, o.y);
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from) {
    Window* w = ValidWindow(from);
    if (!w) return 0;
    a = ClientOriginOnScreen(*w);
  }
  if (to) {
    Window* w = ValidWindow(to);
    if (!w) return 0;
    b = ClientOriginOnScreen(*w);
  }
  // Used only for the return value. The points are computed in 64 bits and limited once at the
  // end, so a limit reached here does not distort them.
  LONG dx = platform::satSub(a.x, b.x), dy = platform::satSub(a.y, b.y);
  if (pts)
    for (UINT i = 0; i < count; ++i) {
      // With origins a = (100, 50) and b = (30, 20), the point (5, 5) becomes (75, 35). A null
      // window leaves its origin at (0, 0), meaning screen coordinates.
      pts[i].x = platform::saturate(static_cast<std::int64_t>(pts[i].x) + a.x - b.x);
      pts[i].y = platform::saturate(static_cast<std::int64_t>(pts[i].y) + a.y - b.y);
    }
  // The offset added to every point, packed as x in the low and y in the high word.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  Window* p = ValidWindow(parent);
  if (!p) return nullptr;
  LONG cw = p->client.right - p->client.left, ch = p->client.bottom - p->client.top;
  if (pt.x < 0 || pt.y < 0 || pt.x >= cw || pt.y >= ch) return nullptr;
  // The point and the children's rectangles share the parent's client coordinates. The topmost hit
  // wins, hidden and disabled children included, and right and bottom edges lie outside.
  for (HWND h : p->children) {
    Window* c = W(h);
    if (!c) continue;
    const RECT& r = c->rect;
    if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom) return h;
  }
  return parent;
}
