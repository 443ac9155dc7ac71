// The dialog manager: the keyboard interface of dialogs. Tab and Shift+Tab walk the tab
// stops, arrows walk a group, Return goes to the focused or the default push button, Escape
// to IDCANCEL, and mnemonics click buttons or move past statics; every step asks the focused
// control first (WM_GETDLGCODE) whether it wants the key itself.
#include <algorithm>
#include <string>

#include "platform/user/controls/dialog_internal.h"
#include "platform/user/controls/dialog_text.h"

namespace platform::user::dialog {
namespace {

bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

bool IsTabStop(HWND h) { return (GetWindowLong(h, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(h); }

// The dialog's controls in tab order, with the controls of WS_EX_CONTROLPARENT children in
// place of those children.
void CollectControls(HWND parent, std::vector<HWND>& out) {
  for (HWND c : Children(parent)) {
    if ((GetWindowLong(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && CanTakeFocus(c))
      CollectControls(c, out);
    else
      out.push_back(c);
  }
}

std::vector<HWND> Controls(HWND hDlg) {
  std::vector<HWND> out;
  CollectControls(hDlg, out);
  return out;
}

// The dialog's control that is hwnd or contains it (the focus may be inside a control).
HWND ControlOf(HWND hDlg, HWND hwnd) {
  std::vector<HWND> controls = Controls(hDlg);
  for (HWND h = hwnd; h && h != hDlg; h = GetParent(h))
    for (HWND c : controls)
      if (c == h) return c;
  return nullptr;
}

bool HasNoPrefix(HWND h) {
  char cls[16] = {};
  GetClassName(h, cls, sizeof cls);
  std::string name = cls;
  for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return name == "STATIC" && (GetWindowLong(h, GWL_STYLE) & SS_NOPREFIX);
}

// The control after `from` in tab order whose mnemonic is `ch`: a button is clicked, a
// static or group box sends the focus to the next tab stop after it.
bool DoMnemonic(HWND hDlg, HWND from, char32_t ch) {
  ch = unicode::FoldCase(ch);
  if (ch == 0 || ch == ' ') return false;
  std::vector<HWND> controls = Controls(hDlg);
  std::size_t n = controls.size();
  std::size_t start = 0;
  HWND current = ControlOf(hDlg, from);
  for (std::size_t i = 0; i < n; ++i)
    if (controls[i] == current) start = i + 1;
  for (std::size_t k = 0; k < n; ++k) {
    HWND c = controls[(start + k) % n];
    if (!CanTakeFocus(c)) continue;
    UINT code = DlgCode(c);
    if (!(code & (DLGC_STATIC | DLGC_BUTTON))) continue;
    if (HasNoPrefix(c) || MnemonicOf(WindowText(c)) != ch) continue;
    if (code & DLGC_STATIC) {
      HWND next = GetNextDlgTabItem(hDlg, c, FALSE);
      if (next) SetFocusToControl(next);
    } else {
      SendMessage(c, BM_CLICK, 0, 0);
    }
    return true;
  }
  return false;
}

void SendCommand(HWND hDlg, int id, HWND control) {
  SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

// Return: the focused push button (which looks default while it has the focus), else the
// default id, else IDOK. The focus decides, not the window the key message was sent to.
void DoReturn(HWND hDlg) {
  HWND focus = GetFocus();
  HWND control = focus ? ControlOf(hDlg, focus) : nullptr;
  if (control && IsPushButton(DlgCode(control)) && IsWindowEnabled(control)) {
    SendCommand(hDlg, GetDlgCtrlID(control), control);
    return;
  }
  LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
  if (HIWORD(def) == DC_HASDEFID) {
    int id = LOWORD(def);
    HWND button = GetDlgItem(hDlg, id);
    if (button && !IsWindowEnabled(button)) {
      MessageBeep(0);
      return;
    }
    SendCommand(hDlg, id, button);
    return;
  }
  SendCommand(hDlg, IDOK, GetDlgItem(hDlg, IDOK));
}

bool OnKeyDown(HWND hDlg, const MSG* msg) {
  UINT code = DlgCode(msg->hwnd, msg);
  if (code & DLGC_WANTMESSAGE) return false;
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      bool back = GetKeyState(VK_SHIFT) < 0;
      if (Info(hDlg)) {
        // The dialog's own procedure moves the focus: OnNextDlgCtl in dialog_class.cpp.
        SendMessage(hDlg, WM_NEXTDLGCTL, back, 0);
      } else {
        // A window that is not a dialog ignores WM_NEXTDLGCTL: the focus is moved here.
        HWND focus = GetFocus();
        if (focus && !IsChild(hDlg, focus)) focus = nullptr;
        if (HWND next = GetNextDlgTabItem(hDlg, focus, back)) SetFocusToControl(next);
      }
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      HWND current = ControlOf(hDlg, msg->hwnd);
      if (!current) return false;
      bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(hDlg, current, back);
      if (!next || next == current) return true;
      SetFocusToControl(next);
      // A radio button reached by an arrow is checked by the dialog manager's own click.
      if (IsWindow(next) && (DlgCode(next) & DLGC_RADIOBUTTON) && SendMessage(next, BM_GETCHECK, 0, 0) == BST_UNCHECKED)
        SendMessage(next, BM_CLICK, 0, 0);
      return true;
    }
    case VK_RETURN:
      DoReturn(hDlg);
      return true;
    case VK_ESCAPE:
      SendCommand(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
      return true;
    default:
      return false;
  }
}

bool OnChar(HWND hDlg, const MSG* msg) {
  UINT code = DlgCode(msg->hwnd, msg);
  if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
  char32_t ch = static_cast<char32_t>(msg->wParam);
  if (ch == '\t' && !(code & DLGC_WANTTAB)) return true;  // the Tab key itself was handled
  if (ch < 0x20) return false;
  return DoMnemonic(hDlg, msg->hwnd, ch);
}

}  // namespace

UINT DlgCode(HWND hwnd, const MSG* msg) {
  if (!hwnd) return 0;
  return static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

bool CanTakeFocus(HWND hwnd) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

void SetFocusToControl(HWND hCtl) {
  if (!hCtl || !IsWindow(hCtl)) return;
  if (DlgCode(hCtl) & DLGC_HASSETSEL) SendMessage(hCtl, EM_SETSEL, 0, -1);
  SetFocus(hCtl);
}

HWND FirstFocusControl(HWND hDlg) {
  if (HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE)) return first;
  for (HWND c : Controls(hDlg))
    if (CanTakeFocus(c)) return c;
  return nullptr;
}

void UpdateDefaultLook(HWND hDlg, HWND hFocus) {
  DialogInfo* info = Info(hDlg);
  if (!info) return;
  HWND focusControl = hFocus ? ControlOf(hDlg, hFocus) : nullptr;
  bool focusIsPush = focusControl && IsPushButton(DlgCode(focusControl));
  HWND wanted = focusIsPush ? focusControl : (info->defId ? GetDlgItem(hDlg, static_cast<int>(info->defId)) : nullptr);
  for (HWND c : Controls(hDlg)) {
    UINT code = DlgCode(c);
    if (!IsPushButton(code)) continue;
    if (c == wanted && (code & DLGC_UNDEFPUSHBUTTON))
      SendMessage(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    else if (c != wanted && (code & DLGC_DEFPUSHBUTTON))
      SendMessage(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
}

namespace {

// Whether every window between hCtl and the dialog is a control parent, which makes hCtl a
// control of the dialog even where the walk from the top does not reach it (a hidden or
// disabled container).
bool InsideControlParents(HWND hDlg, HWND hCtl) {
  for (HWND p = GetParent(hCtl); p && p != hDlg; p = GetParent(p))
    if (!(GetWindowLong(p, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) return false;
  return true;
}

// The list a step through the dialog's controls walks, and hCtl's place in it (the list's
// size when hCtl is null). A control the walk from the top does not reach is stepped from
// among its own siblings; a window inside a control (a combo box's edit) steps from that
// control.
std::vector<HWND> WalkFrom(HWND hDlg, HWND hCtl, std::size_t& at) {
  std::vector<HWND> controls = Controls(hDlg);
  at = controls.size();
  if (!hCtl) return controls;
  HWND c = hCtl;
  if (std::find(controls.begin(), controls.end(), hCtl) == controls.end()) {
    if (InsideControlParents(hDlg, hCtl)) {
      controls.clear();
      CollectControls(GetParent(hCtl), controls);
    } else {
      c = ControlOf(hDlg, hCtl);
    }
  }
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == c) at = i;
  return controls;
}

}  // namespace
}  // namespace platform::user::dialog

using namespace platform::user::dialog;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  if (hCtl == hDlg) hCtl = nullptr;
  if (!hCtl && bPrevious) return nullptr;  // the platform has no item before the start
  if (hCtl && !IsChild(hDlg, hCtl)) return nullptr;
  std::size_t at = 0;
  std::vector<HWND> controls = WalkFrom(hDlg, hCtl, at);
  std::size_t n = controls.size();
  if (n == 0) return nullptr;
  if (hCtl && at == n) return nullptr;
  for (std::size_t k = 1; k <= n; ++k) {
    std::size_t i;
    if (at == n)
      i = k - 1;
    else
      i = bPrevious ? (at + n - k) % n : (at + k) % n;
    if (IsTabStop(controls[i])) return controls[i];
  }
  return hCtl;
}

// The group is the run of controls in tab order from a WS_GROUP control to the one before
// the next, controls of WS_EX_CONTROLPARENT children included; the step wraps within it.
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  if (hCtl == hDlg) hCtl = nullptr;
  if (!hCtl && bPrevious) return nullptr;
  if (hCtl && !IsChild(hDlg, hCtl)) return nullptr;
  std::size_t at = 0;
  std::vector<HWND> controls = WalkFrom(hDlg, hCtl, at);
  if (controls.empty()) return nullptr;
  if (at == controls.size()) {
    if (hCtl) return nullptr;
    at = 0;
    hCtl = controls.front();
  }
  auto starts = [&](std::size_t i) { return (GetWindowLong(controls[i], GWL_STYLE) & WS_GROUP) != 0; };
  std::size_t begin = at;
  while (begin > 0 && !starts(begin)) --begin;
  std::size_t end = at + 1;
  while (end < controls.size() && !starts(end)) ++end;
  std::size_t n = end - begin;
  std::size_t pos = at - begin;
  for (std::size_t k = 1; k < n; ++k) {
    HWND c = controls[begin + (bPrevious ? (pos + n - k) % n : (pos + k) % n)];
    if (CanTakeFocus(c)) return c;
  }
  return hCtl;
}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
  if (!lpMsg || !IsWindow(hDlg)) return FALSE;
  if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  bool handled = false;
  switch (lpMsg->message) {
    case WM_KEYDOWN:
      handled = OnKeyDown(hDlg, lpMsg);
      break;
    case WM_CHAR:
      handled = OnChar(hDlg, lpMsg);
      break;
    case WM_SYSCHAR:
      handled = DoMnemonic(hDlg, lpMsg->hwnd, static_cast<char32_t>(lpMsg->wParam));
      break;
    default:
      break;
  }
  if (!handled) {
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
  }
  return TRUE;
}
