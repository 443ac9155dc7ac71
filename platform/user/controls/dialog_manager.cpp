// The dialog manager: the keyboard interface of dialogs. Tab and Shift+Tab walk the tab
// stops, arrows walk a group, Return goes to the focused or the default push button, Escape
// to IDCANCEL, and mnemonics click buttons or move past statics; every step asks the focused
// control first (WM_GETDLGCODE) whether it wants the key itself.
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
  ch = FoldMnemonic(ch);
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

// Return: the focused push button, else the default button, else IDOK.
void DoReturn(HWND hDlg, HWND focus, UINT code) {
  if (IsPushButton(code) && focus && IsWindowEnabled(focus)) {
    SendCommand(hDlg, GetDlgCtrlID(focus), focus);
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
      SendMessage(hDlg, WM_NEXTDLGCTL, back, 0);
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
      DoReturn(hDlg, msg->hwnd == hDlg ? nullptr : msg->hwnd, code);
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

}  // namespace platform::user::dialog

using namespace platform::user::dialog;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  if (hCtl == hDlg) hCtl = nullptr;
  std::vector<HWND> controls = Controls(hDlg);
  std::size_t n = controls.size();
  if (n == 0) return nullptr;
  std::size_t at = n;  // the position of hCtl; n for none
  if (hCtl) {
    HWND c = ControlOf(hDlg, hCtl);
    for (std::size_t i = 0; i < n; ++i)
      if (controls[i] == c) at = i;
    if (at == n) return nullptr;
  }
  for (std::size_t k = 1; k <= n; ++k) {
    std::size_t i;
    if (at == n)
      i = bPrevious ? n - k : k - 1;
    else
      i = bPrevious ? (at + n - k) % n : (at + k) % n;
    if (IsTabStop(controls[i])) return controls[i];
  }
  return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  if (!IsWindow(hDlg)) return nullptr;
  if (!hCtl || hCtl == hDlg) {
    std::vector<HWND> controls = Controls(hDlg);
    if (controls.empty()) return nullptr;
    hCtl = controls.front();
  } else if (!IsChild(hDlg, hCtl)) {
    return nullptr;
  }
  std::vector<HWND> group = GroupOf(hCtl);
  std::size_t n = group.size();
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (group[i] == hCtl) at = i;
  for (std::size_t k = 1; k < n; ++k) {
    HWND c = group[bPrevious ? (at + n - k) % n : (at + k) % n];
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
