// DefWindowProc: the default handling of every message, as the later layers rely on it.
#include <algorithm>
#include <cstring>

#include "platform/user/controls/menu.h"
#include "platform/user/message_kinds.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

LRESULT OnNcCreate(Window& w, LPARAM lParam) {
  auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
  // A resource ordinal is a small number in a pointer's place, so it must not be read as a string.
  // The text stays empty then, and creation still goes on.
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w.text = cs->lpszName;
  return TRUE;
}

LRESULT OnSetText(HWND hwnd, LPARAM lParam) {
  Window* w = W(hwnd);
  auto* text = reinterpret_cast<LPCTSTR>(lParam);
  w->text = text ? std::string(text) : std::string();
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
  // window with just a border has no caption to repaint.
  if ((w->style & WS_CAPTION) == WS_CAPTION && OnScreen(*w)) NcPaint(hwnd);
  if (W(hwnd) && !IsChildStyle(W(hwnd)->style)) UpdateHostTitle();
  return TRUE;
}

// Copies at most size - 1 bytes and a null; returns the bytes copied.
LRESULT OnGetText(Window& w, WPARAM size, LPARAM lParam) {
  auto* buffer = reinterpret_cast<LPTSTR>(lParam);
  // A size of zero has to leave here, since size - 1 below would wrap around to a huge count.
  if (!buffer || size == 0) return 0;
  // The size includes the null: for the text "Window" and size 5, four bytes "Wind" are copied,
  // buffer[4] gets the null, and 4 is returned.
  std::size_t n = std::min<std::size_t>(w.text.size(), size - 1);
  std::memcpy(buffer, w.text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT OnSetIcon(HWND hwnd, WPARAM kind, LPARAM lParam) {
  Window* w = W(hwnd);
  // Each kind other than ICON_BIG lands in the small slot. The previous icon is handed back to the
  // sender and not destroyed here.
  HICON& slot = kind == ICON_BIG ? w->iconBig : w->iconSmall;
  HICON old = slot;
  slot = reinterpret_cast<HICON>(lParam);
  if ((w->style & WS_CAPTION) == WS_CAPTION && OnScreen(*w)) NcPaint(hwnd);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT OnGetIcon(const Window& w, WPARAM kind) {
  if (kind == ICON_BIG) return reinterpret_cast<LRESULT>(w.iconBig);
  if (kind == ICON_SMALL) return reinterpret_cast<LRESULT>(w.iconSmall);
  // ICON_SMALL2: the small icon the caption shows.
  return reinterpret_cast<LRESULT>(w.iconSmall ? w.iconSmall : w.iconBig);
}

LRESULT OnEraseBackground(HWND hwnd, WPARAM wParam) {
  Window* w = W(hwnd);
  HBRUSH brush = ResolveBrush(w->cls->background);
  auto hdc = reinterpret_cast<HDC>(wParam);
  // Zero tells the sender that the background was not erased, as for a class without a brush.
  if (!brush || !hdc) return 0;
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(hdc, &rc, brush);
  return 1;
}

LRESULT OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  // The BeginPaint and EndPaint pair validates the update region even though nothing is drawn;
  // without it WM_PAINT would keep coming back.
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
  return 0;
}

LRESULT OnNcActivate(HWND hwnd, WPARAM active) {
  Window* w = W(hwnd);
  w->captionActive = active != FALSE;
  if ((w->style & WS_CAPTION) == WS_CAPTION && OnScreen(*w)) NcPaint(hwnd);
  // TRUE lets the change of activation go ahead.
  return TRUE;
}

LRESULT OnCtlColor(UINT msg, WPARAM wParam) {
  auto hdc = reinterpret_cast<HDC>(wParam);
  bool face = msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORDLG || msg == WM_CTLCOLORMSGBOX ||
              msg == WM_CTLCOLORSCROLLBAR;
  // Statics, buttons, dialogs, message boxes and scroll bars get the face colour; the remaining
  // kinds, such as edits and list boxes, get the window colour. The brush returned belongs to the
  // system, so the receiver must not delete it.
  int background = face ? COLOR_BTNFACE : COLOR_WINDOW;
  if (hdc) {
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(background));
  }
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// Mouse activation, the cursor and the wheel go to the parent first.
LRESULT AskParent(const Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Zero means that no parent had an answer. A parent that passes the message to DefWindowProc
  // asks its own parent in turn, so the question climbs until a window answers or the top level is
  // reached.
  if (!IsChildStyle(w.style) || !W(w.parent) || w.parent == S().desktop) return 0;
  return SendMessage(w.parent, msg, wParam, lParam);
}

LRESULT OnWindowPosChanging(HWND hwnd, LPARAM lParam) {
  Window* w = W(hwnd);
  auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
  if (!wp || (wp->flags & SWP_NOSIZE)) return 0;
  // The same test as in CreateWindowEx: size limits apply to windows with a sizing border and to
  // overlapped ones, not to plain children or popups.
  if (!((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) return 0;
  // A minimized or maximized window keeps the size it is given, outside the tracking limits.
  if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) return 0;
  MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
  // Edits the caller's WINDOWPOS in place, so the clamped size is the one applied. With limits 100
  // to 800, a cx of 50 becomes 100 and 900 becomes 800.
  wp->cx = std::clamp<int>(wp->cx, std::min<int>(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x), mmi.ptMaxTrackSize.x);
  wp->cy = std::clamp<int>(wp->cy, std::min<int>(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y), mmi.ptMaxTrackSize.y);
  return 0;
}

LRESULT OnSysKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
  // Alt+F4 closes the top-level window.
  if (vk == VK_F4 && (lParam & (LPARAM{1} << 29))) {
    Window* root = W(RootOf(hwnd));
    // Posted rather than sent, so the close starts after this key message has been handled. Bit 29
    // of lParam, tested above, is set while Alt is down.
    if (root && !(root->cls->style & CS_NOCLOSE)) PostMessage(root->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

LRESULT OnSysChar(HWND hwnd, WPARAM ch, LPARAM lParam) {
  // Alt+Space opens the system menu of the top-level window.
  if (ch == ' ' && (lParam & (LPARAM{1} << 29))) {
    HWND root = RootOf(hwnd);
    if (root) SendMessage(root, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  }
  return 0;
}

LRESULT OnSetRedraw(HWND hwnd, WPARAM on) {
  // The platform's default: the visible bit is switched without any repainting.
  Window* w = W(hwnd);
  // While the bit is off, code that tests WS_VISIBLE takes the window for hidden; DestroyWindow,
  // for one, skips its hiding step.
  if (on)
    w->style |= WS_VISIBLE;
  else
    w->style &= ~WS_VISIBLE;
  return 0;
}

}  // namespace

}  // namespace platform::user

using namespace platform::user;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = W(hwnd);
  // The helpers below dereference W(hwnd) without a test of their own and rely on this check.
  if (!w) return 0;
  if (IsCtlColorMessage(msg)) return OnCtlColor(msg, wParam);
  switch (msg) {
    // Lifecycle.
    case WM_NCCREATE:
      return OnNcCreate(*w, lParam);
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETREDRAW:
      return OnSetRedraw(hwnd, wParam);
    case WM_SETTEXT:
      return OnSetText(hwnd, lParam);
    case WM_GETTEXT:
      return OnGetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETICON:
      return OnSetIcon(hwnd, wParam, lParam);
    case WM_GETICON:
      return OnGetIcon(*w, wParam);
    case WM_WINDOWPOSCHANGING:
      return OnWindowPosChanging(hwnd, lParam);
    case WM_WINDOWPOSCHANGED:
      SendSizeMove(hwnd, false);
      return 0;
    case WM_CANCELMODE:
      menu::CancelFor(hwnd);
      // Capture held by another window is left alone.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;

    // Non-client area.
    case WM_NCCALCSIZE:
      return NcCalcSize(*w, static_cast<BOOL>(wParam), lParam);
    case WM_NCHITTEST:
      // The signed macros matter: screen coordinates can be negative, and LOWORD would turn -5
      // into 65531.
      return NcHitTest(*w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
      NcPaint(hwnd);
      return 0;
    case WM_NCACTIVATE:
      return OnNcActivate(hwnd, wParam);
    case WM_NCLBUTTONDOWN:
      NcButtonDown(hwnd, wParam, lParam);
      return 0;
    case WM_NCRBUTTONUP:
      // lParam already holds screen coordinates here, unlike in WM_RBUTTONUP, which has to convert
      // its client point first.
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
      return 0;
    case WM_CONTEXTMENU:
      ContextMenu(hwnd, wParam, lParam);
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // A double click on the system-menu icon closes the window.
      if (wParam == HTSYSMENU && (w->style & WS_SYSMENU)) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      return 0;
    case WM_SYSCOMMAND:
      SysCommand(hwnd, wParam, lParam);
      return 0;

    // Painting.
    case WM_ERASEBKGND:
      return OnEraseBackground(hwnd, wParam);
    case WM_PAINT:
      return OnPaint(hwnd);

    // Focus and activation.
    case WM_ACTIVATE:
      // A minimized window is activated without taking the focus.
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE: {
      LRESULT r = AskParent(*w, msg, wParam, lParam);
      // A nonzero answer from the parent wins, so a parent can refuse activation for its children.
      return r ? r : MA_ACTIVATE;
    }
    case WM_SETCURSOR:
      return AskParent(*w, msg, wParam, lParam);

    // Keyboard and mouse.
    case WM_SYSKEYDOWN:
      return OnSysKeyDown(hwnd, wParam, lParam);
    case WM_SYSCHAR:
      return OnSysChar(hwnd, wParam, lParam);
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &pt);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
      return 0;
    }
    case WM_MOUSEWHEEL:
      return AskParent(*w, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return 0;

    default:
      return 0;
  }
}
