// The popup menu window ("#32768") in the classic look: the menu face with a raised edge,
// items with a check column, the label (with its '&' mnemonic) and the accelerator text
// right-aligned, the highlight in COLOR_HIGHLIGHT, greyed text embossed, separators as
// etched lines and an arrow for submenus.
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/menu.h"

namespace platform::user::menu {
namespace {

// Measure, PaintItem and DrawArrow must agree on these widths. The submenu offset in OpenLevel's
// caller also relies on the 3-pixel frame, so a change here has to be made there too.
constexpr int kFrame = 3;         // raised edge (2) and a one-pixel gap
constexpr int kCheckColumn = 18;  // left of the label: the check mark
constexpr int kArrowColumn = 18;  // right of the text: the submenu arrow
constexpr int kAccelGap = 16;     // between the longest label and the accelerators
constexpr int kSeparatorHeight = 9;
constexpr int kMinItemHeight = 17;

// The fonts are made on first use and kept for the life of the process. Callers share them and
// must not delete them.
HFONT MenuFont(bool bold) {
  static HFONT normal = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  static HFONT heavy = CreateFont(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  return bold ? heavy : normal;
}

// The label and the accelerator text of an item.
std::pair<std::string, std::string> Split(const std::string& text) {
  // The split is at the first tab: "Open\tCtrl+O" gives "Open" and "Ctrl+O", and a second tab
  // would stay in the accelerator part. Without a tab the accelerator is empty.
  std::size_t tab = text.find('\t');
  if (tab == std::string::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

int TextWidth(HDC hdc, const std::string& s) {
  if (s.empty()) return 0;
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT measures without drawing. Prefix handling is on, as in DrawItemText, so the '&' of
  // "&Open" adds no width.
  DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

void DrawCheck(HDC hdc, const RECT& item, COLORREF color) {
  int x = item.left + (kCheckColumn - 7) / 2;
  int y = item.top + (item.bottom - item.top) / 2;
  // A 7-pixel tick, three pixels thick: down two steps, then up four.
  for (int i = 0; i < 7; ++i) {
    // The offsets run 0, 1, 2, 1, 0, -1, -2 from left to right.
    int dy = i < 3 ? i : 4 - i;
    for (int t = 0; t < 3; ++t) SetPixel(hdc, x + i, y - 1 + dy + t, color);
  }
}

void DrawArrow(HDC hdc, const RECT& item, COLORREF color) {
  int x = item.right - kArrowColumn / 2 - 2;
  int cy = item.top + (item.bottom - item.top) / 2;
  // Four columns of 7, 5, 3 and 1 pixels make a triangle pointing right, centred on cy.
  for (int i = 0; i < 4; ++i)
    for (int y = cy - 3 + i; y <= cy + 3 - i; ++y) SetPixel(hdc, x + i, y, color);
}

void DrawItemText(HDC hdc, const std::string& text, RECT r, UINT align) {
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | align);
}

void PaintItem(HDC hdc, const MenuItem& item, const RECT& r, bool selected) {
  if (item.separator()) {
    // For a 9-pixel separator this is the strip from top + 3 to top + 5. The background is already
    // there from Paint, and a highlight is not drawn.
    RECT line{r.left, r.top + (r.bottom - r.top) / 2 - 1, r.right, r.top + (r.bottom - r.top) / 2 + 1};
    DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  // Greying alone changes the look; an item with just MF_DISABLED is drawn like an enabled one.
  bool grayed = (item.flags & MF_GRAYED) != 0;
  FillRect(hdc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  // The font stays selected on return; Paint's RestoreDC puts the old one back.
  SelectObject(hdc, MenuFont(item.isDefault));
  auto [label, accel] = Split(item.text);
  RECT text{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
  // The bindings are named: clang before 16 cannot capture structured bindings implicitly.
  auto draw = [&, &label = label, &accel = accel](COLORREF color, int offset) {
    SetTextColor(hdc, color);
    RECT t = text;
    OffsetRect(&t, offset, offset);
    DrawItemText(hdc, label, t, DT_LEFT);
    if (!accel.empty()) DrawItemText(hdc, accel, t, DT_RIGHT);
    RECT mark = r;
    OffsetRect(&mark, offset, offset);
    if (item.flags & MF_CHECKED) DrawCheck(hdc, mark, color);
    if (item.popup()) DrawArrow(hdc, mark, color);
  };
  // The light copy goes first, one pixel down and right, so that the dark copy covers all but its
  // edge. On the highlight bar the text is drawn once, in COLOR_GRAYTEXT.
  if (grayed && !selected) {
    draw(GetSysColor(COLOR_3DHILIGHT), 1);
    draw(GetSysColor(COLOR_3DSHADOW), 0);
  } else {
    draw(GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT), 0);
  }
}

// The window's extra bytes hold a borrowed pointer to the Level, which the menu loop owns. It is
// null until WM_NCCREATE has stored it.
Level* LevelOf(HWND hwnd) { return reinterpret_cast<Level*>(GetWindowLongPtr(hwnd, 0)); }

LRESULT OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  Level* level = LevelOf(hwnd);
  // The handle is looked up at each paint because the menu can be destroyed while its window is
  // open. BeginPaint and EndPaint run even then, so the update region is cleared and WM_PAINT does
  // not repeat endlessly.
  Menu* menu = level ? Get(level->menu) : nullptr;
  if (hdc && menu) Paint(hdc, *menu, level->layout, level->selected);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtr(hwnd, 0,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams));
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
      return OnPaint(hwnd);
    case WM_MOUSEACTIVATE:
      // A click on the popup must not take the activation from the owner's window.
      return MA_NOACTIVATE;
    case MN_GETHMENU:
      return LevelOf(hwnd) ? reinterpret_cast<LRESULT>(LevelOf(hwnd)->menu) : 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

// Works in two passes: the widest label and accelerator come first, since every row shares the
// resulting width, then the rows are stacked. Separators get a rectangle too, so an index into the
// layout is also an index into the menu's items.
Layout Measure(const Menu& menu) {
  HDC hdc = CreateCompatibleDC(nullptr);
  int labelWidth = 0;
  int accelWidth = 0;
  for (const MenuItem& item : menu.items) {
    if (item.separator()) continue;
    SelectObject(hdc, MenuFont(item.isDefault));
    auto [label, accel] = Split(item.text);
    labelWidth = std::max(labelWidth, TextWidth(hdc, label));
    accelWidth = std::max(accelWidth, TextWidth(hdc, accel));
  }
  // Row height comes from the normal font even when the menu has a bold item.
  SelectObject(hdc, MenuFont(false));
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  DeleteDC(hdc);

  int itemHeight = std::max<int>(kMinItemHeight, tm.tmHeight + 4);
  // The gap counts only if some item has an accelerator. With a label of 40 and an accelerator of
  // 30 the width is 6 + 18 + 40 + 16 + 30 + 18 = 128.
  int width = kFrame * 2 + kCheckColumn + labelWidth + (accelWidth ? kAccelGap + accelWidth : 0) + kArrowColumn;
  Layout layout;
  // With 17-pixel rows, an item, a separator and an item span 3-20, 20-29 and 29-46, and the
  // window is 49 high.
  int y = kFrame;
  for (const MenuItem& item : menu.items) {
    int h = item.separator() ? kSeparatorHeight : itemHeight;
    layout.items.push_back({kFrame, y, width - kFrame, y + h});
    y += h;
  }
  layout.size = {width, y + kFrame};
  return layout;
}

void Paint(HDC hdc, const Menu& menu, const Layout& layout, int selected) {
  int saved = SaveDC(hdc);
  RECT rc{0, 0, layout.size.cx, layout.size.cy};
  FillRect(hdc, &rc, GetSysColorBrush(COLOR_MENU));
  DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT);
  SetBkMode(hdc, TRANSPARENT);
  // The layout was measured when the popup opened, and the application may have added or removed
  // items since, so both sizes bound the loop.
  for (std::size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i)
    PaintItem(hdc, menu.items[i], layout.items[i], static_cast<int>(i) == selected);
  RestoreDC(hdc, saved);
}

int ItemAt(const Layout& layout, POINT client) {
  // PtInRect leaves out the right and bottom edges, so a point on the border of two rows belongs
  // to the lower one. The frame gives -1, while a separator gives its index.
  for (std::size_t i = 0; i < layout.items.size(); ++i)
    if (PtInRect(&layout.items[i], client)) return static_cast<int>(i);
  return -1;
}

}  // namespace platform::user::menu

namespace platform::user {

void RegisterMenuClass() {
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = menu::PopupProc;
  // Room for the Level pointer that PopupProc stores at offset 0.
  wc.cbWndExtra = sizeof(void*);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "#32768";
  RegisterClass(&wc);
}

}  // namespace platform::user
