/*
 * Turns a script's mouse target into a screen point, using the windows as they stand when the
 * command runs. ResolveTarget picks the method by kind; the helpers ask the windows themselves for
 * row rectangles, hit-test codes and menu entries, so a point follows scrolling and moved windows.
 * A helper that finds no place to point at returns false with a message through Fail and leaves
 * the point unset.
 */
#include "tools/demo_script/targets.h"

#include <optional>
#include <vector>

#include "platform/user/window_query.h"
#include "tools/demo_script/demo_windows.h"

namespace demo_script {
namespace {

// Half the width is added to the left edge, rounding down: edges 10 and 21 give 10 + 11 / 2 = 15.
POINT Centre(const RECT& r) { return POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2}; }

POINT ToScreen(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  return p;
}

bool Fail(std::string& error, std::string what) {
  error = std::move(what);
  return false;
}

LRESULT HitTest(HWND hwnd, int x, int y) {
  // WM_NCHITTEST takes screen coordinates, packed into 16 bits each. The casts keep the low bits
  // of a negative coordinate, as on a monitor left of the primary one.
  return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// The first and last coordinate of the first run of `hit` met along a line of the window,
// walking from `from` towards `to`; nullopt when the line never meets it.
std::optional<std::pair<int, int>> HitRun(HWND hwnd, LRESULT hit, int from, int to, bool horizontal, int fixed) {
  const int step = from <= to ? 1 : -1;
  std::optional<std::pair<int, int>> run;
  // Stops one step past `to`, so `to` itself is tested in both directions. The run keeps walking
  // order: going down from 30 to 21 gives {30, 21}, with first the larger.
  for (int v = from; v != to + step; v += step) {
    const bool match = (horizontal ? HitTest(hwnd, v, fixed) : HitTest(hwnd, fixed, v)) == hit;
    if (match && !run)
      run = std::make_pair(v, v);
    else if (match)
      run->second = v;
    else if (run)
      break;
  }
  return run;
}

// Works for a run walked in either direction: {30, 21} and {21, 30} both give 25.
int Middle(std::pair<int, int> run) { return (run.first + run.second) / 2; }

// The part of the active window's caption bar that answers WM_NCHITTEST with `hit`.
bool CaptionPart(HWND hwnd, LRESULT hit, POINT& point, std::string& error) {
  if (hwnd == nullptr) return Fail(error, "no active window");
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  const int midX = wr.left + (wr.right - wr.left) / 2;
  // Climbs the window's middle column from just above the client area to the top edge. Whatever
  // lies between and answers otherwise, such as a menu bar, is passed over until the caption is
  // met.
  std::optional<std::pair<int, int>> band = HitRun(hwnd, HTCAPTION, client.y - 1, wr.top, false, midX);
  if (!band) return Fail(error, "the active window has no caption");
  const int captionY = Middle(*band);
  if (hit == HTCAPTION) {
    point = POINT{midX, captionY};
    return true;
  }
  // The close box is sought from the right edge and the system-menu icon from the left, so that
  // the walk starts at the end where each normally sits.
  const bool fromRight = hit == HTCLOSE;
  std::optional<std::pair<int, int>> across =
      HitRun(hwnd, hit, fromRight ? wr.right - 1 : wr.left, fromRight ? wr.left : wr.right - 1, true, captionY);
  if (!across)
    return Fail(error,
                hit == HTCLOSE ? "the active window has no close box" : "the active window has no system-menu icon");
  const int x = Middle(*across);
  // Both walks start at captionY, which lies on the part, and stop where it ends: this one towards
  // the window's top, the next towards the client area. Their far ends give the vertical middle: a
  // part from 5 to 20 gives 12, even with captionY at 10.
  std::optional<std::pair<int, int>> down = HitRun(hwnd, hit, captionY, wr.top, false, x);
  std::optional<std::pair<int, int>> up = HitRun(hwnd, hit, captionY, client.y - 1, false, x);
  point = POINT{x, down && up ? (down->second + up->second) / 2 : captionY};
  return true;
}

bool RowPoint(const Target& t, const DemoWindows& w, POINT& point, std::string& error) {
  const HWND box = w.box();
  if (box == nullptr) return Fail(error, "no property box");
  const LRESULT count = SendMessage(box, LB_GETCOUNT, 0, 0);
  if (t.index >= count)
    return Fail(error, "row " + std::to_string(t.index) + " does not exist (" + std::to_string(count) + " rows)");
  RECT row{};
  SendMessage(box, LB_GETITEMRECT, static_cast<WPARAM>(t.index), reinterpret_cast<LPARAM>(&row));
  RECT client{};
  GetClientRect(box, &client);
  const int y = row.top + (row.bottom - row.top) / 2;
  // Only the row's middle line has to show. A row cut off at the edge can still be clicked when
  // that line is inside the client area.
  if (y < client.top || y >= client.bottom) return Fail(error, "row " + std::to_string(t.index) + " is not on screen");
  // The row is taken as a 16-pixel margin followed by a name half and a value half. For a row from
  // 0 to 216 the divider is at 16 + 200 / 2 = 116, so Margin points at 8, Name at 66, Value at 166
  // and Whole at 108.
  const int nameLeft = row.left + 16;
  const int divider = nameLeft + (row.right - nameLeft) / 2;
  int x = row.left + (row.right - row.left) / 2;
  switch (t.part) {
    case Target::RowPart::Whole:
      break;
    case Target::RowPart::Margin:
      x = row.left + 8;
      break;
    case Target::RowPart::Name:
      x = nameLeft + (divider - nameLeft) / 2;
      break;
    case Target::RowPart::Value:
      x = divider + (row.right - divider) / 2;
      break;
    case Target::RowPart::X:
      // Taken as written, from the box's client origin and without a check against the row's
      // width; y is still the row's middle.
      x = t.x;
      break;
  }
  point = ToScreen(box, POINT{x, y});
  return true;
}

bool DropdownPoint(const Target& t, const DemoWindows& w, POINT& point, std::string& error) {
  if (w.combo == nullptr) return Fail(error, "no combo box in place");
  const HWND list = w.combo->m_wndList.m_hWnd;
  // The list window can exist while it is hidden, so its visibility is tested and not just its
  // handle.
  if (!IsWindowVisible(list)) return Fail(error, "the drop-down list is not open");
  const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
  if (t.index >= count)
    return Fail(error,
                "drop-down row " + std::to_string(t.index) + " does not exist (" + std::to_string(count) + " rows)");
  RECT row{};
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(t.index), reinterpret_cast<LPARAM>(&row));
  RECT client{};
  GetClientRect(list, &client);
  const POINT c = Centre(row);
  // The same rule as for rows of the property box: the centre must be inside the list's client
  // area, or the click would land elsewhere.
  if (c.y < client.top || c.y >= client.bottom)
    return Fail(error, "drop-down row " + std::to_string(t.index) + " is not on screen");
  point = ToScreen(list, c);
  return true;
}

std::string MenuText(HMENU menu, int pos) {
  const int len = GetMenuString(menu, static_cast<UINT>(pos), nullptr, 0, MF_BYPOSITION);
  if (len <= 0) return {};
  std::string text(static_cast<std::size_t>(len) + 1, '\0');
  const int got = GetMenuString(menu, static_cast<UINT>(pos), text.data(), len + 1, MF_BYPOSITION);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

bool MenuPoint(const Target& t, POINT& point, std::string& error) {
  // The open popups, the topmost (the deepest submenu) first.
  std::vector<HWND> popups;
  // Inserting at the front reverses the order in which TopLevelWindows lists the popups. When two
  // open menus hold the same text, the deeper one therefore wins.
  for (HWND h : TopLevelWindows())
    if (platform::user::query::PopupMenuOf(h) != nullptr) popups.insert(popups.begin(), h);
  if (popups.empty()) return Fail(error, "no menu is open");
  for (HWND popup : popups) {
    HMENU menu = platform::user::query::PopupMenuOf(popup);
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      // The whole text must match exactly, including an ampersand that marks a shortcut letter. A
      // separator has no text.
      if (MenuText(menu, i) != t.text) continue;
      RECT r{};
      // A matching entry whose rectangle cannot be had is passed over, and the search goes on to
      // later entries and popups.
      if (!platform::user::query::PopupMenuItemRect(popup, i, &r)) continue;
      point = Centre(r);
      return true;
    }
  }
  return Fail(error, "no entry \"" + t.text + "\" in the open menu");
}

}  // namespace

bool ResolveTarget(const Target& t, const DemoWindows& w, POINT& point, std::string& error) {
  using K = Target::Kind;
  // Screen and menu targets are settled before the dialog test, since neither needs an active
  // dialog.
  if (t.kind == K::Screen) {
    point = POINT{t.x, t.y};
    return true;
  }
  if (t.kind == K::Menu) return MenuPoint(t, point, error);
  if (w.activeDialog == nullptr) return Fail(error, "no dialog is open");
  switch (t.kind) {
    case K::Dialog:
      point = ToScreen(w.activeDialog, POINT{t.x, t.y});
      return true;
    case K::Control: {
      const HWND ctl = GetDlgItem(w.activeDialog, t.id);
      if (ctl == nullptr) return Fail(error, "no control " + std::to_string(t.id) + " in the active dialog");
      if (!IsWindowVisible(ctl)) return Fail(error, "control " + std::to_string(t.id) + " is not visible");
      // An offset counts from the control's client origin, while the plain form takes the centre
      // of its whole window, borders included.
      if (t.hasOffset) {
        point = ToScreen(ctl, POINT{t.x, t.y});
      } else {
        RECT r{};
        GetWindowRect(ctl, &r);
        point = Centre(r);
      }
      return true;
    }
    case K::Box:
      if (w.box() == nullptr) return Fail(error, "no property box");
      point = ToScreen(w.box(), POINT{t.x, t.y});
      return true;
    case K::Row:
      return RowPoint(t, w, point, error);
    case K::ComboButton: {
      if (w.combo == nullptr) return Fail(error, "no combo box in place");
      RECT client{};
      GetClientRect(w.combo->m_hWnd, &client);
      // The button is the right g_cxScrollArrow pixels of the combo box.
      const RECT button{client.right - g_cxScrollArrow, client.top, client.right, client.bottom};
      point = ToScreen(w.combo->m_hWnd, Centre(button));
      return true;
    }
    case K::Dropdown:
      return DropdownPoint(t, w, point, error);
    case K::Caption:
      return CaptionPart(w.activeDialog, HTCAPTION, point, error);
    case K::CloseBox:
      return CaptionPart(w.activeDialog, HTCLOSE, point, error);
    case K::SysMenuIcon:
      return CaptionPart(w.activeDialog, HTSYSMENU, point, error);
    // Both kinds have returned above; they are listed so that the switch names each kind.
    case K::Screen:
    case K::Menu:
      break;
  }
  return Fail(error, "bad target");
}

}  // namespace demo_script
