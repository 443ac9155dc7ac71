// The dialog class "#32770" and DefDlgProc: the dialog's record, its font, the default
// button id, saving and restoring the focused control across deactivation, the background,
// WM_CLOSE as IDCANCEL and WM_NEXTDLGCTL.
#include <utility>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/dialog_internal.h"
#include "platform/user/message_kinds.h"

namespace platform::user::dialog {
namespace {

// Messages whose result is the dialog procedure's return value itself, not DWLP_MSGRESULT.
bool ReturnsDirectly(UINT msg) {
  if (IsCtlColorMessage(msg)) return true;
  switch (msg) {
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

void SaveFocus(DialogInfo* info) {
  HWND focus = GetFocus();
  if (focus && IsChild(info->hwnd, focus)) info->focusSave = focus;
}

// Activation gives the focus back to the control that had it (and forgets it), unless the
// focus is already on one of the dialog's controls; with none saved the focus stays as it is.
void RestoreFocusOnActivate(DialogInfo* info) {
  HWND h = info->hwnd;
  if (IsIconic(h)) return;
  HWND focus = GetFocus();
  if (focus && IsChild(h, focus)) return;
  HWND target = std::exchange(info->focusSave, nullptr);
  if (target && IsChild(h, target) && CanTakeFocus(target)) SetFocus(target);
}

// The focus given to the dialog itself goes on to the saved control, or to the first one;
// an edit reached so has its text selected.
void PassFocusOn(DialogInfo* info) {
  HWND h = info->hwnd;
  if (IsIconic(h)) return;
  HWND target = info->focusSave;
  if (!target || !IsChild(h, target) || !CanTakeFocus(target)) {
    info->focusSave = nullptr;
    target = FirstFocusControl(h);
  }
  if (target) SetFocusToControl(target);
}

// ---- Handlers --------------------------------------------------------------------------

LRESULT OnEraseBkgnd(HWND h, HDC hdc) {
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      SendMessage(h, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(h)));
  if (!brush) brush = GetSysColorBrush(COLOR_3DFACE);
  RECT rc;
  GetClientRect(h, &rc);
  FillRect(hdc, &rc, brush);
  return 1;
}

LRESULT OnClose(HWND h) {
  HWND cancel = GetDlgItem(h, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return 0;
  }
  SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
  return 0;
}

// Tab and Shift+Tab arrive here from IsDialogMessage's key handling (OnKeyDown in
// dialog_manager.cpp), and the next tab stop comes from GetNextDlgTabItem there.
LRESULT OnNextDlgCtl(HWND h, WPARAM wParam, LPARAM lParam) {
  HWND target;
  if (LOWORD(lParam)) {
    target = reinterpret_cast<HWND>(wParam);
    if (!target || !IsChild(h, target)) return 0;
  } else {
    HWND focus = GetFocus();
    if (focus && !IsChild(h, focus)) focus = nullptr;
    target = GetNextDlgTabItem(h, focus, wParam != 0);
  }
  if (target) SetFocusToControl(target);
  return 0;
}

LRESULT OnSetDefId(DialogInfo* info, WPARAM id) {
  info->defId = static_cast<UINT>(id);
  HWND focus = GetFocus();
  UpdateDefaultLook(info->hwnd, focus && IsChild(info->hwnd, focus) ? focus : nullptr);
  return TRUE;
}

// The dialog's own handling, after the dialog procedure declined the message.
LRESULT DefaultHandling(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Held for the whole message: whatever it sends out may destroy the dialog.
  StateRef<DialogInfo> keep = msg == WM_NCCREATE ? AttachInfo(h) : HeldState<DialogInfo>(h);
  if (!keep) return DefWindowProc(h, msg, wParam, lParam);
  DialogInfo* info = keep.get();
  switch (msg) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE)
        SaveFocus(info);
      else
        RestoreFocusOnActivate(info);
      return 0;
    case WM_SETFOCUS:
      PassFocusOn(info);
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) SaveFocus(info);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_ERASEBKGND:
      return OnEraseBkgnd(h, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
      return OnClose(h);
    case WM_SETFONT:
      info->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(info->font);
    case WM_NEXTDLGCTL:
      return OnNextDlgCtl(h, wParam, lParam);
    case DM_GETDEFID:
      return info->defId ? MAKELRESULT(info->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      return OnSetDefId(info, wParam);
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace

DialogInfo* Info(HWND hwnd) { return HeldState<DialogInfo>(hwnd).get(); }

StateRef<DialogInfo> AttachInfo(HWND hwnd) {
  if (StateRef<DialogInfo> existing = HeldState<DialogInfo>(hwnd)) return existing;
  // A window without room for the dialog's slots is not of a dialog class.
  if (GetClassLongPtr(hwnd, GCL_CBWNDEXTRA) < static_cast<ULONG_PTR>(DLGWINDOWEXTRA)) return nullptr;
  auto info = MakeState<DialogInfo>();
  info->hwnd = hwnd;
  SIZE units = BaseUnits(nullptr);
  info->baseX = units.cx;
  info->baseY = units.cy;
  if (!AttachControlState(hwnd, info)) return nullptr;
  return info;
}

SIZE BaseUnits(HFONT font) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SIZE extent{};
  GetTextExtentPoint32(dc, kLetters, 52, &extent);
  SelectObject(dc, old);
  DeleteDC(dc);
  // The average of 52 letters, rounded: (width / 26 + 1) / 2.
  return {(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

std::vector<HWND> Children(HWND parent) {
  // New windows go on top of their siblings, so creation order runs from the bottom of the
  // z-order up.
  std::vector<HWND> out;
  for (HWND c = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDLAST); c; c = GetWindow(c, GW_HWNDPREV)) out.push_back(c);
  return out;
}

std::vector<HWND> GroupOf(HWND hCtl) {
  std::vector<HWND> siblings = Children(GetParent(hCtl));
  std::size_t at = 0;
  while (at < siblings.size() && siblings[at] != hCtl) ++at;
  if (at == siblings.size()) return {hCtl};
  std::size_t begin = at;
  while (begin > 0 && !(GetWindowLong(siblings[begin], GWL_STYLE) & WS_GROUP)) --begin;
  std::size_t end = at + 1;
  while (end < siblings.size() && !(GetWindowLong(siblings[end], GWL_STYLE) & WS_GROUP)) ++end;
  return {siblings.begin() + static_cast<std::ptrdiff_t>(begin), siblings.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace platform::user::dialog

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC));
  if (proc) {
    INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
    if (!IsWindow(hDlg)) return handled;
    if (platform::user::dialog::ReturnsDirectly(Msg)) {
      if (handled || Msg == WM_INITDIALOG) return handled;
    } else if (handled) {
      return GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
    }
  }
  return platform::user::dialog::DefaultHandling(hDlg, Msg, wParam, lParam);
}

namespace platform::user {

void RegisterDialogClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DefDlgProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "#32770";
  RegisterClass(&wc);
}

}  // namespace platform::user
