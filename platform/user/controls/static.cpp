// The static control ("STATIC"): text (left and word-wrapped, centred, right, simple, no
// word wrap; '&' underlines unless SS_NOPREFIX), icons (SS_ICON, sized to the icon) and
// filled or framed rectangles. Statics are transparent to the mouse unless SS_NOTIFY.
#include <string>

#include "platform/api.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/control_state.h"
#include "platform/user/controls/dialog_text.h"
#include "platform/user/window.h"

namespace platform::user::statics {
namespace {

struct StaticState : ControlState {
  static constexpr ControlKind kKind = ControlKind::Static;
  StaticState() : ControlState(kKind) {}

  HFONT font = nullptr;  // from WM_SETFONT; null draws with the system font
  HICON icon = nullptr;  // SS_ICON: the icon shown (STM_SETICON)
};

UINT TypeOf(HWND hwnd) { return static_cast<UINT>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

// An SS_ICON static takes the icon's size, as the platform sizes it.
void SizeToIcon(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON SetIcon(HWND hwnd, StaticState* st, HICON icon) {
  HICON old = st->icon;
  st->icon = icon;
  if (TypeOf(hwnd) == SS_ICON && icon && !(GetWindowLong(hwnd, GWL_STYLE) & SS_CENTERIMAGE)) SizeToIcon(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

// The DrawText format of a text static.
UINT TextFormat(LONG style) {
  UINT format;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER:
      format = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK;
      break;
    case SS_RIGHT:
      format = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK;
      break;
    case SS_SIMPLE:
      format = DT_LEFT | DT_SINGLELINE;
      break;
    case SS_LEFTNOWORDWRAP:
      format = DT_LEFT | DT_EXPANDTABS;
      break;
    default:
      format = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
      break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  return format;
}

void PaintText(HWND hwnd, HDC hdc, const StaticState& st, const RECT& rc) {
  std::string text = WindowText(hwnd);
  if (text.empty()) return;
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  UINT format = TextFormat(style);
  SelectObject(hdc, st.font ? static_cast<HGDIOBJ>(st.font) : GetStockObject(SYSTEM_FONT));
  SetBkMode(hdc, TRANSPARENT);
  RECT r = rc;
  if (IsWindowEnabled(hwnd)) {
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
    return;
  }
  SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
  OffsetRect(&r, 1, 1);
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
  r = rc;
  SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// The parent's brush for the static (WM_CTLCOLORSTATIC), null when it gives none.
HBRUSH ParentBrush(HWND hwnd, HDC hdc) {
  HWND parent = GetParent(hwnd);
  return parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                                                       reinterpret_cast<LPARAM>(hwnd)))
                : nullptr;
}

void Paint(HWND hwnd, HDC hdc, const StaticState& st) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int saved = SaveDC(hdc);
  IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);  // what WM_CTLCOLORSTATIC sees
  UINT type = TypeOf(hwnd);
  switch (type) {
    case SS_BLACKRECT:
      ParentBrush(hwnd, hdc);  // the platform asks the parent, then fills with the fixed colour
      FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
      break;
    case SS_GRAYRECT:
      FillRect(hdc, &rc, GetSysColorBrush(COLOR_BACKGROUND));
      break;
    case SS_WHITERECT:
      ParentBrush(hwnd, hdc);
      FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW));
      break;
    default: {
      HBRUSH brush = ParentBrush(hwnd, hdc);
      if (!st.alive()) break;
      FillRect(hdc, &rc, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
      if (type == SS_BLACKFRAME)
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
      else if (type == SS_ICON)
        DrawIcon(hdc, 0, 0, st.icon);
      else
        PaintText(hwnd, hdc, st, rc);
      break;
    }
  }
  RestoreDC(hdc, saved);
}

// ---- Handlers --------------------------------------------------------------------------

// SS_SUNKEN is drawn as the static edge: the style brings WS_EX_STATICEDGE with it. A static
// that already has its state (a second WM_NCCREATE) keeps it.
LRESULT OnNcCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!HeldState<StaticState>(hwnd)) AttachControlState(hwnd, MakeState<StaticState>());
  if (Window* w = W(hwnd); w && (w->style & SS_SUNKEN)) w->exStyle |= WS_EX_STATICEDGE;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// An SS_ICON static's text names its icon ("#128"), looked up in the program's resources
// and then among the stock icons.
LRESULT OnCreate(HWND hwnd, StaticState* st, const CREATESTRUCT* cs) {
  if (TypeOf(hwnd) != SS_ICON || !cs->lpszName || !cs->lpszName[0]) return 0;
  HICON icon = LoadIcon(cs->hInstance ? cs->hInstance : GetModuleHandle(nullptr), cs->lpszName);
  if (!icon) icon = LoadIcon(nullptr, cs->lpszName);
  if (icon) SetIcon(hwnd, st, icon);
  return 0;
}

LRESULT OnPaint(HWND hwnd, StaticState* st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc && st->alive()) Paint(hwnd, hdc, *st);
  EndPaint(hwnd, &ps);
  return 0;
}

bool Notifies(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & SS_NOTIFY) != 0; }

void Notify(HWND hwnd, WORD code) {
  SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) return OnNcCreate(hwnd, msg, wParam, lParam);
  // Held for the whole message: whatever it sends out may destroy the static.
  StateRef<StaticState> keep = HeldState<StaticState>(hwnd);
  if (!keep) return DefWindowProc(hwnd, msg, wParam, lParam);
  StaticState* st = keep.get();
  switch (msg) {
    case STM_SETICON:
      return reinterpret_cast<LRESULT>(SetIcon(hwnd, st, reinterpret_cast<HICON>(wParam)));
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(st->icon);

    case WM_CREATE:
      return OnCreate(hwnd, st, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      st->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(st->font);
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      if (Notifies(hwnd)) Notify(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;

    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
      return OnPaint(hwnd, st);
    case WM_NCHITTEST:
      return Notifies(hwnd) ? DefWindowProc(hwnd, msg, wParam, lParam) : HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;

    case WM_LBUTTONDOWN:
      if (Notifies(hwnd)) Notify(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Notifies(hwnd)) Notify(hwnd, STN_DBLCLK);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace
}  // namespace platform::user::statics

namespace platform::user {

void RegisterStaticClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = statics::StaticProc;
  wc.cbWndExtra = sizeof(void*);  // as the platform's class has; the state itself is on the record
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "STATIC";
  RegisterClass(&wc);
}

}  // namespace platform::user
