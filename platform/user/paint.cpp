// Painting: visible regions, update regions, device contexts on the virtual screen, and the
// damage that is presented to the display.
#include <algorithm>

#include "platform/gdi/objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/caret.h"
#include "platform/user/scrollbar.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

RECT ClientBox(const Window& w) {
  return RECT{0, 0, std::max<LONG>(0, w.client.right - w.client.left),
              std::max<LONG>(0, w.client.bottom - w.client.top)};
}

bool IsLocked(const Window& w) {
  HWND locked = S().locked;
  return locked && (w.hwnd == locked || IsChild(locked, w.hwnd));
}

bool NeedsPaint(const Window& w) { return !w.update.empty() || w.frameDirty || w.internalPaint; }

RECT ClippedToClient(const Window& w, const RECT& clientRect) {
  RECT box = ClientBox(w);
  return RECT{std::max(clientRect.left, box.left), std::max(clientRect.top, box.top),
              std::min(clientRect.right, box.right), std::min(clientRect.bottom, box.bottom)};
}

// A control changed row by row invalidates the same area again and again: an area that one
// rectangle of the update region already covers needs no region arithmetic.
bool UpdateCovers(const Window& w, const RECT& r) {
  for (const RECT& u : w.update.rects())
    if (u.left <= r.left && u.top <= r.top && u.right >= r.right && u.bottom >= r.bottom) return true;
  return false;
}

void AddClientUpdateRect(Window& w, const RECT& clientRect, bool erase) {
  RECT add = ClippedToClient(w, clientRect);
  if (add.left >= add.right || add.top >= add.bottom) return;
  if (!UpdateCovers(w, add)) w.update.add(add);
  if (erase) w.eraseNeeded = true;
}

bool MatchesFilter(HWND hwnd, HWND filter) { return !filter || hwnd == filter || IsChild(filter, hwnd); }

HDC MakeDC(HWND hwnd, POINT origin, const gdi::Region& clip) {
  State& s = S();
  HDC hdc = gdi::CreateSurfaceDC(&s.screen, origin, clip);
  if (hdc) s.dcs[hdc] = DcInfo{hwnd, clip};
  return hdc;
}

// The part of child c, on the screen, that its parent may paint under: where c's client
// area waits to be painted itself, so that c paints over it afterwards (parents are
// painted before their children), less c's own children that do not wait there.
gdi::Region PaintableUnder(const Window& c) {
  gdi::Region r = c.update;
  r.intersect(ClientBox(c));
  if (r.empty()) return r;
  POINT o = ClientOriginOnScreen(c);
  r.offset(o.x, o.y);
  for (HWND k : c.children) {
    const Window* d = W(k);
    if (!d || !(d->style & WS_VISIBLE) || (d->style & WS_MINIMIZE)) continue;
    gdi::Region hole(WindowOnScreen(*d));
    hole.subtract(PaintableUnder(*d));
    r.subtract(hole);
  }
  return r;
}

// What a paint of w's client area may reach. A window without WS_CLIPCHILDREN paints under
// its children on the platform; here it does so only where they are repainted after it,
// so what a child leaves unpainted shows the parent and never stale pixels, while a child
// that is not repainted keeps its own.
gdi::Region PaintRegion(const Window& w) {
  gdi::Region r = VisibleRegion(w, true);
  if (w.style & WS_CLIPCHILDREN) return r;
  gdi::Region uncovered = UncoveredArea(w, ClientOnScreen(w));
  gdi::Region above;  // the children passed so far, which stand above the next one
  for (HWND k : w.children) {
    const Window* c = W(k);
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_MINIMIZE)) continue;
    gdi::Region under = PaintableUnder(*c);
    under.subtract(above);
    under.intersect(uncovered);
    r.add(under);
    above.add(WindowOnScreen(*c));
  }
  return r;
}

// Sends WM_NCPAINT and WM_ERASEBKGND now for what is pending, without WM_PAINT.
void EraseNow(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w || !OnScreen(*w)) return;
  if (w->frameDirty) {
    w->frameDirty = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = W(hwnd))) return;
  }
  if (!w->eraseNeeded || w->update.empty()) return;
  ++S().paintEpoch;
  w->eraseNeeded = false;
  gdi::Region clip = PaintRegion(*w);
  gdi::Region upd = w->update;
  POINT o = ClientOriginOnScreen(*w);
  upd.offset(o.x, o.y);
  clip.intersect(upd);
  HDC hdc = MakeDC(hwnd, o, clip);
  if (!hdc) return;
  SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  ReleaseDC(hwnd, hdc);
}

void UpdateNow(HWND hwnd, bool children) {
  Window* w = W(hwnd);
  if (!w || !OnScreen(*w)) return;
  if (NeedsPaint(*w)) {
    w->beganPaint = false;
    SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!(w = W(hwnd))) return;
    // A handler that never called BeginPaint is not asked again and again.
    if (!w->beganPaint) DropUpdate(*w);
  }
  if (!children) return;
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) UpdateNow(k, true);
}

template <typename F>
void ForEachOnScreen(HWND hwnd, F&& f) {
  Window* w = W(hwnd);
  if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) return;
  f(*w);
  std::vector<HWND> kids = w->children;
  for (HWND k : kids) ForEachOnScreen(k, f);
}

}  // namespace

gdi::Region UncoveredArea(const Window& w, const RECT& area) {
  if (!OnScreen(w) || IsLocked(w)) return {};
  gdi::Region r(area);
  r.intersect(ScreenRect());
  for (const Window* a = W(w.parent); a && a->parent; a = W(a->parent)) r.intersect(ClientOnScreen(*a));
  if (r.empty()) return r;
  // Every window clips its siblings above it and, at each level, its ancestors' siblings
  // above them.
  for (const Window* cur = &w; cur && cur->parent; cur = W(cur->parent)) {
    const Window* p = W(cur->parent);
    if (!p) break;
    for (HWND sib : p->children) {
      if (sib == cur->hwnd) break;
      const Window* sw = W(sib);
      if (!sw || !(sw->style & WS_VISIBLE) || (sw->style & WS_MINIMIZE)) continue;
      r.subtract(WindowOnScreen(*sw));
    }
  }
  return r;
}

gdi::Region VisibleRegion(const Window& w, bool clientOnly) {
  gdi::Region r = UncoveredArea(w, clientOnly ? ClientOnScreen(w) : WindowOnScreen(w));
  if (r.empty()) return r;
  // And its own children (every window clips its children).
  RECT client = ClientOnScreen(w);
  for (HWND k : w.children) {
    const Window* cw = W(k);
    if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_MINIMIZE)) continue;
    RECT cr = WindowOnScreen(*cw);
    RECT clipped{std::max(cr.left, client.left), std::max(cr.top, client.top), std::min(cr.right, client.right),
                 std::min(cr.bottom, client.bottom)};
    r.subtract(clipped);
  }
  return r;
}

void AddClientUpdate(Window& w, const gdi::Region& clientArea, bool erase) {
  gdi::Region add = clientArea;
  add.intersect(ClientBox(w));
  if (add.empty()) return;
  w.update.add(add);
  if (erase) w.eraseNeeded = true;
}

// A window without WS_CLIPCHILDREN paints over its children, so invalidating it invalidates
// the children under the area too (screen coordinates), and theirs in turn.
void InvalidateChildrenUnder(const Window& w, const gdi::Region& screenArea, bool erase) {
  if (w.style & WS_CLIPCHILDREN) return;
  std::vector<HWND> kids = w.children;
  for (HWND k : kids) {
    Window* c = W(k);
    if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_MINIMIZE)) continue;
    gdi::Region under = screenArea;
    under.intersect(WindowOnScreen(*c));
    if (under.empty()) continue;
    RECT client = ClientOnScreen(*c);
    gdi::Region frame = under;
    frame.subtract(client);
    if (!frame.empty()) c->frameDirty = true;
    gdi::Region inClient = under;
    inClient.offset(-client.left, -client.top);
    AddClientUpdate(*c, inClient, erase);
    InvalidateChildrenUnder(*c, under, erase);
  }
}

void InvalidateScreenRegion(const gdi::Region& screenArea) {
  if (screenArea.empty()) return;
  ForEachOnScreen(S().desktop, [&](Window& w) {
    // A window that does not clip its children is invalid under them too (PaintRegion).
    gdi::Region vis = (w.style & WS_CLIPCHILDREN) ? VisibleRegion(w, false) : UncoveredArea(w, WindowOnScreen(w));
    vis.intersect(screenArea);
    if (vis.empty()) return;
    RECT client = ClientOnScreen(w);
    gdi::Region inClient = vis;
    inClient.intersect(client);
    gdi::Region frame = vis;
    frame.subtract(client);
    if (!frame.empty()) w.frameDirty = true;
    if (!inClient.empty()) {
      inClient.offset(-client.left, -client.top);
      AddClientUpdate(w, inClient, true);
    }
  });
}

void InvalidateWindowTree(Window& w) {
  ForEachOnScreen(w.hwnd, [](Window& x) {
    AddClientUpdate(x, gdi::Region(ClientBox(x)), true);
    if (x.parent) x.frameDirty = true;
  });
}

void DropUpdate(Window& w) {
  ++S().paintEpoch;
  w.update.clear();
  w.frameDirty = w.eraseNeeded = w.internalPaint = false;
}

void ClearUpdateTree(Window& w) {
  DropUpdate(w);
  for (HWND k : w.children)
    if (Window* c = W(k)) ClearUpdateTree(*c);
}

HWND FindPaintWindow(HWND filter) {
  HWND found = nullptr;
  std::vector<HWND> stack{Ready().desktop};
  while (!stack.empty() && !found) {
    HWND h = stack.back();
    stack.pop_back();
    Window* w = W(h);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    if (NeedsPaint(*w) && MatchesFilter(h, filter)) {
      found = h;
      break;
    }
    stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
  }
  return found;
}

void PresentDamage() {
  State& s = Ready();
  scrollbar::PaintPendingBars();
  ShowTopLevels();
  if (s.damage.empty()) return;
  s.damage.intersect(ScreenRect());
  std::vector<RECT> rects = s.damage.rects();
  s.damage.clear();
  if (!rects.empty()) Disp().present(s.screen, rects);
}

}  // namespace platform::user

using namespace platform::user;
namespace gdi = platform::gdi;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    State& s = Ready();
    if (Window* desk = W(s.desktop)) InvalidateWindowTree(*desk);
    return TRUE;
  }
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  // Nothing to add, shown or not: the area is invalid already, and so is the erase (children
  // under it may not be, when the window does not clip them).
  const bool childrenApart = (w->style & WS_CLIPCHILDREN) || w->children.empty();
  if (rect && childrenApart && (!erase || w->eraseNeeded) && UpdateCovers(*w, ClippedToClient(*w, *rect))) return TRUE;
  Ready();
  if (!OnScreen(*w)) return TRUE;  // hidden windows are repainted whole when shown
  RECT area = rect ? *rect : ClientBox(*w);
  AddClientUpdateRect(*w, area, erase);
  if (!(w->style & WS_CLIPCHILDREN) && !w->children.empty()) {
    gdi::Region screenArea(area);
    screenArea.intersect(ClientBox(*w));
    POINT o = ClientOriginOnScreen(*w);
    screenArea.offset(o.x, o.y);
    InvalidateChildrenUnder(*w, screenArea, erase != FALSE);
  }
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
  if (!hrgn) return InvalidateRect(hwnd, nullptr, erase);
  gdi::Region* region = gdi::RegionOf(hrgn);
  Window* w = W(hwnd);
  if (!w || !region) return FALSE;
  if (!OnScreen(*w)) return TRUE;
  AddClientUpdate(*w, *region, erase != FALSE);
  if (!(w->style & WS_CLIPCHILDREN) && !w->children.empty()) {
    gdi::Region screenArea = *region;
    screenArea.intersect(ClientBox(*w));
    POINT o = ClientOriginOnScreen(*w);
    screenArea.offset(o.x, o.y);
    InvalidateChildrenUnder(*w, screenArea, erase != FALSE);
  }
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN hrgn) {
  if (!hrgn) return ValidateRect(hwnd, nullptr);
  gdi::Region* region = gdi::RegionOf(hrgn);
  Window* w = W(hwnd);
  if (!w || !region) return FALSE;
  ++S().paintEpoch;
  w->update.subtract(*region);
  if (w->update.empty()) w->eraseNeeded = false;
  return TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN hrgn, BOOL erase) {
  gdi::Region* region = gdi::RegionOf(hrgn);
  Window* w = W(hwnd);
  if (!w || !region) return ERROR;
  gdi::Region upd = w->update;
  upd.intersect(ClientBox(*w));
  *region = upd;
  if (!upd.empty() && erase) EraseNow(hwnd);
  return upd.empty() ? NULLREGION : upd.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  if (!hwnd) return InvalidateRect(nullptr, nullptr, TRUE);
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  ++S().paintEpoch;
  if (rect) {
    w->update.subtract(*rect);
  } else {
    w->update.clear();
  }
  if (w->update.empty()) w->eraseNeeded = false;
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!ValidWindow(hwnd)) return FALSE;
  UpdateNow(hwnd, true);
  return TRUE;
}

// The region, when given, takes the place of the rectangle (client coordinates).
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN hrgn, UINT flags) {
  State& s = Ready();
  if (!hwnd) hwnd = s.desktop;
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  gdi::Region* given = hrgn ? gdi::RegionOf(hrgn) : nullptr;
  if (hrgn && !given) return FALSE;
  bool all = (flags & RDW_ALLCHILDREN) && !(flags & RDW_NOCHILDREN);
  gdi::Region area = given ? *given : rect ? gdi::Region(*rect) : gdi::Region(ClientBox(*w));
  POINT origin = ClientOriginOnScreen(*w);
  auto apply = [&](Window& x) {
    gdi::Region local = area;
    POINT o = ClientOriginOnScreen(x);
    local.offset(origin.x - o.x, origin.y - o.y);
    local.intersect(ClientBox(x));
    if (flags & RDW_INVALIDATE) {
      if (OnScreen(x)) {
        AddClientUpdate(x, local, flags & RDW_ERASE);
        if (flags & RDW_FRAME) x.frameDirty = true;
        if (flags & RDW_INTERNALPAINT) x.internalPaint = true;
      }
    } else if (flags & RDW_VALIDATE) {
      ++S().paintEpoch;
      x.update.subtract(local);
      if (flags & RDW_NOERASE) x.eraseNeeded = false;
      if (flags & RDW_NOFRAME) x.frameDirty = false;
      if (flags & RDW_NOINTERNALPAINT) x.internalPaint = false;
      if (x.update.empty()) x.eraseNeeded = false;
    }
  };
  if (all) {
    ForEachOnScreen(hwnd, apply);
    if (!OnScreen(*w)) apply(*w);
  } else {
    apply(*w);
  }
  if (flags & RDW_UPDATENOW) {
    UpdateNow(hwnd, !(flags & RDW_NOCHILDREN));
  } else if (flags & RDW_ERASENOW) {
    EraseNow(hwnd);
    if (!(flags & RDW_NOCHILDREN)) {
      ForEachOnScreen(hwnd, [hwnd](Window& x) {
        if (x.hwnd != hwnd) EraseNow(x.hwnd);
      });
    }
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = ValidWindow(hwnd);
  if (!w) return FALSE;
  gdi::Region upd = w->update;
  upd.intersect(ClientBox(*w));
  if (rect) *rect = upd.bounds();
  if (upd.empty()) return FALSE;
  if (erase) EraseNow(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  State& s = Ready();
  Window* w = ValidWindow(hwnd);
  if (!w) return nullptr;
  if (!ps) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  w->beganPaint = true;
  caret::BeforePaint(hwnd);
  if (w->frameDirty) {
    w->frameDirty = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = W(hwnd))) return nullptr;
  }
  POINT o = ClientOriginOnScreen(*w);
  gdi::Region upd = w->update;
  upd.intersect(ClientBox(*w));
  upd.offset(o.x, o.y);
  gdi::Region clip = PaintRegion(*w);
  clip.intersect(upd);
  bool erase = w->eraseNeeded;
  // The update region is validated now, so what the handler invalidates while it paints
  // stays for the next WM_PAINT.
  ++s.paintEpoch;
  w->update.clear();
  w->eraseNeeded = false;
  w->internalPaint = false;
  HDC hdc = MakeDC(hwnd, o, clip);
  *ps = PAINTSTRUCT{};
  ps->hdc = hdc;
  if (!clip.empty()) {
    RECT b = clip.bounds();
    ps->rcPaint = RECT{b.left - o.x, b.top - o.y, b.right - o.x, b.bottom - o.y};
  }
  if (erase && hdc) {
    LRESULT r = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    ps->fErase = r == 0;
  }
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  if (ps->hdc) ReleaseDC(hwnd, ps->hdc);
  caret::AfterPaint(hwnd);
  return TRUE;
}

namespace {

// Where a context of hwnd draws, on the screen: its client area or, for `whole`, the whole
// window, as far as it is visible; the desktop's is the screen. False for a dead window.
struct DcPlace {
  POINT origin{};
  gdi::Region clip;
};
bool PlaceOf(HWND hwnd, bool whole, DcPlace& place) {
  State& s = Ready();
  if (!hwnd || hwnd == s.desktop) {
    place = DcPlace{POINT{0, 0}, gdi::Region(ScreenRect())};
    return true;
  }
  Window* w = ValidWindow(hwnd);
  if (!w) return false;
  if (whole) {
    RECT r = WindowOnScreen(*w);
    place = DcPlace{POINT{r.left, r.top}, VisibleRegion(*w, false)};
  } else {
    place = DcPlace{ClientOriginOnScreen(*w), VisibleRegion(*w, true)};
  }
  return true;
}

}  // namespace

HDC GetDC(HWND hwnd) {
  DcPlace place;
  return PlaceOf(hwnd, false, place) ? MakeDC(hwnd, place.origin, place.clip) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  DcPlace place;
  return PlaceOf(hwnd, true, place) ? MakeDC(hwnd, place.origin, place.clip) : nullptr;
}

HDC GetDCEx(HWND hwnd, HRGN hrgnClip, DWORD flags) {
  const bool withRegion = hrgnClip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN));
  const gdi::Region* region = withRegion ? gdi::RegionOf(hrgnClip) : nullptr;
  if (withRegion && !region) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcPlace place;
  if (!PlaceOf(hwnd, (flags & DCX_WINDOW) != 0, place)) return nullptr;
  // The region is in screen coordinates, as WM_NCPAINT hands it over.
  if (region && (flags & DCX_INTERSECTRGN)) place.clip.intersect(*region);
  if (region && (flags & DCX_EXCLUDERGN)) place.clip.subtract(*region);
  HDC hdc = MakeDC(hwnd, place.origin, place.clip);
  // The platform owns the region from here and deletes it when the context is released.
  if (hdc && region) S().dcs[hdc].ownedRegion = hrgnClip;
  return hdc;
}

namespace platform::user {

HDC GetFrameDC(HWND hwnd) {
  Window* w = W(hwnd);
  if (!w) return nullptr;
  RECT r = WindowOnScreen(*w);
  gdi::Region clip = VisibleRegion(*w, false);
  clip.subtract(ClientOnScreen(*w));
  return MakeDC(hwnd, POINT{r.left, r.top}, clip);
}

}  // namespace platform::user

int ReleaseDC(HWND, HDC hdc) {
  State& s = S();
  auto it = s.dcs.find(hdc);
  if (it == s.dcs.end()) return 0;
  // Only what the drawing wrote is shown again, not the whole context.
  s.damage.add(platform::gdi::TakeWrittenRegion(hdc));
  HRGN owned = it->second.ownedRegion;
  s.dcs.erase(it);
  platform::gdi::DeleteSurfaceDC(hdc);
  if (owned) DeleteObject(owned);
  return 1;
}

BOOL LockWindowUpdate(HWND hwnd) {
  State& s = Ready();
  if (hwnd) {
    if (!ValidWindow(hwnd) || (s.locked && s.locked != hwnd)) return FALSE;
    s.locked = hwnd;
    return TRUE;
  }
  HWND prev = s.locked;
  s.locked = nullptr;
  if (Window* w = W(prev)) InvalidateWindowTree(*w);
  return TRUE;
}
