// The button control ("BUTTON"): push and default push buttons, check boxes, radio buttons
// (automatic ones clear the others of their group) and group boxes. A click takes the focus
// and the capture on button-down, shows the button pushed (through BM_SETSTATE, so that a
// subclass sees it) while the pointer is over it and sends BN_CLICKED when the button comes
// up over it; Space does the same from the keyboard.
#include "platform/user/controls/button.h"

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/dialog_internal.h"
#include "platform/user/window.h"

namespace platform::user::button {
namespace {

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

void Notify(HWND hwnd, WORD code) {
  SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// Shows the button pushed or released the way a subclass can see: through BM_SETSTATE.
void SetPushed(HWND hwnd, bool pushed) { SendMessage(hwnd, BM_SETSTATE, pushed ? TRUE : FALSE, 0); }

// The button's own reaction to a click, then BN_CLICKED (which may destroy the button).
void Click(HWND hwnd, ButtonState* st) {
  UINT type = TypeOf(hwnd);
  if (type == BS_AUTOCHECKBOX) {
    SendMessage(hwnd, BM_SETCHECK, (st->state & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED, 0);
  } else if (type == BS_AUTO3STATE) {
    UINT check = st->state & (BST_CHECKED | BST_INDETERMINATE);
    SendMessage(hwnd, BM_SETCHECK,
                check == BST_UNCHECKED ? BST_CHECKED
                : check == BST_CHECKED ? BST_INDETERMINATE
                                       : 0,
                0);
  } else if (type == BS_AUTORADIOBUTTON) {
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    for (HWND other : dialog::GroupOf(hwnd))
      if (st->alive() && other != hwnd && (dialog::DlgCode(other) & DLGC_RADIOBUTTON))
        SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  if (st->alive()) Notify(hwnd, BN_CLICKED);
}

// The parent's dialog record, when the button sits in a dialog.
HWND DialogOf(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  return dialog::Info(parent) ? parent : nullptr;
}

// ---- Control messages ------------------------------------------------------------------

LRESULT OnGetCheck(HWND hwnd, ButtonState* st) {
  UINT type = TypeOf(hwnd);
  if (!IsRadio(type) && !IsCheckBox(type)) return 0;
  return st->state & (BST_CHECKED | BST_INDETERMINATE);
}

LRESULT OnSetCheck(HWND hwnd, ButtonState* st, WPARAM check) {
  UINT type = TypeOf(hwnd);
  if (!IsRadio(type) && !IsCheckBox(type)) return 0;
  // The state stays one of the states: a two-state box takes only the checked bit, and in a
  // three-state one the indeterminate bit wins over the checked one.
  UINT value = static_cast<UINT>(check) & BST_CHECKED;
  if ((type == BS_3STATE || type == BS_AUTO3STATE) && (check & BST_INDETERMINATE)) value = BST_INDETERMINATE;
  UINT next = (st->state & ~(BST_CHECKED | BST_INDETERMINATE)) | value;
  if (next != st->state) {
    st->state = next;
    Redraw(hwnd);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
  }
  // The platform rewrites a radio button's style on each BM_SETCHECK (where it also moves
  // WS_TABSTOP to the checked button, which this one leaves alone); a subclass sees
  // WM_STYLECHANGING and WM_STYLECHANGED.
  if (IsRadio(type)) SetWindowLong(hwnd, GWL_STYLE, GetWindowLong(hwnd, GWL_STYLE));
  return 0;
}

LRESULT OnSetState(HWND hwnd, ButtonState* st, WPARAM pushed) {
  UINT next = pushed ? (st->state | BST_PUSHED) : (st->state & ~BST_PUSHED);
  if (next == st->state) return 0;
  st->state = next;
  Redraw(hwnd);
  if (st->userButton) Notify(hwnd, pushed ? BN_HILITE : BN_UNHILITE);
  return 0;
}

LRESULT OnSetStyle(HWND hwnd, WPARAM style, LPARAM redraw) {
  LONG old = GetWindowLong(hwnd, GWL_STYLE);
  SetWindowLong(hwnd, GWL_STYLE, (old & ~BS_TYPEMASK) | (static_cast<LONG>(style) & BS_TYPEMASK));
  if (redraw && IsWindow(hwnd)) Redraw(hwnd);
  return 0;
}

// BM_CLICK is a button-down and a button-up at the button's corner.
LRESULT OnClick(HWND hwnd, const ButtonState* st) {
  if (!IsWindowEnabled(hwnd)) return 0;
  SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  if (st->alive()) SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
  return 0;
}

// ---- Window messages -------------------------------------------------------------------

// A BS_USERBUTTON (an old kind of push button that reports its highlighting) reads back as
// BS_PUSHBUTTON, as the platform keeps it. A button that already has its state (a second
// WM_NCCREATE) keeps it.
LRESULT OnNcCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!HeldState<ButtonState>(hwnd)) {
    auto st = MakeState<ButtonState>();
    if (Window* w = W(hwnd); w && (w->style & BS_TYPEMASK) == BS_USERBUTTON) {
      st->userButton = true;
      w->style = (w->style & ~BS_TYPEMASK) | BS_PUSHBUTTON;
    }
    AttachControlState(hwnd, std::move(st));
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// WM_PAINT paints into the DC in wParam when there is one, as WM_PRINTCLIENT does.
LRESULT OnPaint(HWND hwnd, ButtonState* st, HDC given) {
  if (given) {
    Paint(hwnd, given, *st);
    return 0;
  }
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc && st->alive()) Paint(hwnd, hdc, *st);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT OnGetDlgCode(HWND hwnd) {
  switch (TypeOf(hwnd)) {
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

LRESULT OnSetFocus(HWND hwnd, ButtonState* st) {
  st->state |= BST_FOCUS;
  bool takingMouseFocus = st->takingMouseFocus;
  DrawFocusChange(hwnd, *st);
  if (!st->alive()) return 0;
  if (HWND dlg = DialogOf(hwnd)) dialog::UpdateDefaultLook(dlg, hwnd);
  if (!st->alive()) return 0;
  if (GetWindowLong(hwnd, GWL_STYLE) & BS_NOTIFY) Notify(hwnd, BN_SETFOCUS);
  // A radio button reached from the keyboard while unchecked tells its parent it was
  // clicked, enabled or not and whatever BS_NOTIFY; it does not check itself.
  if (st->alive() && IsRadio(TypeOf(hwnd)) && !takingMouseFocus && !(st->state & BST_CHECKED)) Notify(hwnd, BN_CLICKED);
  return 0;
}

LRESULT OnKillFocus(HWND hwnd, ButtonState* st, HWND newFocus) {
  st->state &= ~BST_FOCUS;
  if (st->spaceDown) {
    st->spaceDown = false;
    st->state &= ~BST_PUSHED;
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  if (st->tracking && GetCapture() == hwnd) {
    st->tracking = false;
    st->state &= ~BST_PUSHED;
    ReleaseCapture();
    if (!st->alive()) return 0;
  }
  DrawFocusChange(hwnd, *st);
  if (!st->alive()) return 0;
  HWND dlg = DialogOf(hwnd);
  if (dlg && newFocus && IsChild(dlg, newFocus)) dialog::UpdateDefaultLook(dlg, newFocus);
  if (st->alive() && (GetWindowLong(hwnd, GWL_STYLE) & BS_NOTIFY)) Notify(hwnd, BN_KILLFOCUS);
  return 0;
}

LRESULT OnKeyDown(HWND hwnd, ButtonState* st, WPARAM vk, LPARAM lParam) {
  bool repeat = (lParam >> 30) & 1;
  if (vk == VK_SPACE && !repeat && !st->tracking && TypeOf(hwnd) != BS_GROUPBOX) {
    st->spaceDown = true;
    SetCapture(hwnd);
    if (st->alive()) SetPushed(hwnd, true);
  }
  return 0;
}

LRESULT OnKeyUp(HWND hwnd, ButtonState* st, WPARAM vk) {
  if (vk == VK_SPACE && st->spaceDown) {
    st->spaceDown = false;  // before ReleaseCapture, so WM_CAPTURECHANGED does not cancel
    SetPushed(hwnd, false);
    if (!st->alive()) return 0;
    if (GetCapture() == hwnd) ReleaseCapture();
    if (st->alive()) Click(hwnd, st);
  }
  return 0;
}

LRESULT OnLButtonDown(HWND hwnd, ButtonState* st) {
  if (TypeOf(hwnd) == BS_GROUPBOX) return 0;
  SetCapture(hwnd);
  if (!st->alive()) return 0;
  st->takingMouseFocus = true;
  SetFocus(hwnd);
  if (!st->alive()) return 0;
  st->takingMouseFocus = false;
  st->tracking = GetCapture() == hwnd;
  if (st->tracking) SetPushed(hwnd, true);
  return 0;
}

bool Inside(HWND hwnd, LPARAM lParam) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return PtInRect(&rc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

LRESULT OnMouseMove(HWND hwnd, ButtonState* st, LPARAM lParam) {
  if (st->tracking) SetPushed(hwnd, Inside(hwnd, lParam));
  return 0;
}

LRESULT OnLButtonUp(HWND hwnd, ButtonState* st, LPARAM lParam) {
  if (!st->tracking) return 0;
  st->tracking = false;  // before ReleaseCapture, so WM_CAPTURECHANGED does not cancel
  bool pushed = (st->state & BST_PUSHED) != 0;
  SetPushed(hwnd, false);
  if (!st->alive()) return 0;
  ReleaseCapture();
  if (st->alive() && pushed && Inside(hwnd, lParam)) Click(hwnd, st);
  return 0;
}

LRESULT OnCaptureChanged(HWND hwnd, ButtonState* st) {
  if (st->tracking || st->spaceDown) {
    st->tracking = false;
    st->spaceDown = false;
    SetPushed(hwnd, false);
  }
  return 0;
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) return OnNcCreate(hwnd, msg, wParam, lParam);
  // Held for the whole message: whatever it sends out may destroy the button.
  StateRef<ButtonState> keep = HeldState<ButtonState>(hwnd);
  if (!keep) return DefWindowProc(hwnd, msg, wParam, lParam);
  ButtonState* st = keep.get();
  switch (msg) {
    case BM_GETCHECK:
      return OnGetCheck(hwnd, st);
    case BM_SETCHECK:
      return OnSetCheck(hwnd, st, wParam);
    case BM_GETSTATE:
      return st->state;
    case BM_SETSTATE:
      return OnSetState(hwnd, st, wParam);
    case BM_SETSTYLE:
      return OnSetStyle(hwnd, wParam, lParam);
    case BM_CLICK:
      return OnClick(hwnd, st);

    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    case WM_SETFONT:
      st->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(st->font);
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
      Redraw(hwnd);
      return 0;

    case WM_ERASEBKGND:
      return 1;  // WM_PAINT paints every pixel
    case WM_PAINT:
      return OnPaint(hwnd, st, reinterpret_cast<HDC>(wParam));
    case WM_PRINTCLIENT:
      if (wParam) Paint(hwnd, reinterpret_cast<HDC>(wParam), *st);
      return 0;
    case WM_NCHITTEST:
      if (TypeOf(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, msg, wParam, lParam);

    case WM_GETDLGCODE:
      return OnGetDlgCode(hwnd);
    case WM_SETFOCUS:
      return OnSetFocus(hwnd, st);
    case WM_KILLFOCUS:
      return OnKillFocus(hwnd, st, reinterpret_cast<HWND>(wParam));

    case WM_KEYDOWN:
      return OnKeyDown(hwnd, st, wParam, lParam);
    case WM_KEYUP:
      return OnKeyUp(hwnd, st, wParam);

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return OnLButtonDown(hwnd, st);
    case WM_MOUSEMOVE:
      return OnMouseMove(hwnd, st, lParam);
    case WM_LBUTTONUP:
      return OnLButtonUp(hwnd, st, lParam);
    case WM_CAPTURECHANGED:
      return OnCaptureChanged(hwnd, st);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace
}  // namespace platform::user::button

namespace platform::user {

void RegisterButtonClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = button::ButtonProc;
  wc.cbWndExtra = sizeof(void*);  // as the platform's class has; the state itself is on the record
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "BUTTON";
  RegisterClass(&wc);
}

}  // namespace platform::user
