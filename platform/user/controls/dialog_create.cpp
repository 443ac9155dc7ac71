// Creating dialogs from templates, the modal loop of DialogBox, and EndDialog.
#include <string>

#include "platform/user/controls/dialog_internal.h"

namespace platform::user::dialog {
namespace {

// Builds a dialog window and its controls from a template, and runs it modally when asked. The
// DialogBox functions go through CreateDialogIndirectParam and then hand the window to RunModal,
// which pumps messages until the dialog's record is marked ended or is gone. EndDialog sets that
// mark and the result, and RunModal then destroys the window. The DialogInfo record ties these
// together: it holds the font, the base units, the default id, the saved focus and the owner to
// enable again. Sent messages can destroy the dialog, so the record is checked after them.
const char* AtomClassName(WORD atom) {
  switch (atom) {
    case DLGITEM_BUTTON:
      return "BUTTON";
    case DLGITEM_EDIT:
      return "EDIT";
    case DLGITEM_STATIC:
      return "STATIC";
    case DLGITEM_LISTBOX:
      return "LISTBOX";
    case DLGITEM_SCROLLBAR:
      return "SCROLLBAR";
    case DLGITEM_COMBOBOX:
      return "COMBOBOX";
    default:
      return nullptr;
  }
}

// The template's font (DS_SETFONT), made at the template's point size for 96 dpi.
HFONT TemplateFont(const DialogTemplate& t) {
  if (!(t.style & DS_SETFONT)) return nullptr;
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading: 8 points give
  // -MulDiv(8, 96, 72) = -11.
  lf.lfHeight = -MulDiv(t.pointSize, 96, 72);
  if (t.extended) {
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charSet;
  } else {
    lf.lfCharSet = DEFAULT_CHARSET;
  }
  // copy() writes no terminator; the zeroed LOGFONT supplies it, as at most LF_FACESIZE - 1
  // characters are copied.
  t.faceName.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

RECT ScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Where a top-level dialog's window goes: the template's point (the client area's corner)
// from the owner's client origin, centred for DS_CENTER / DS_CENTERMOUSE, then moved so the
// whole window is on the screen.
POINT TopLevelPosition(const DialogTemplate& t, HWND owner, POINT templatePx, const RECT& frame) {
  int w = frame.right - frame.left;
  int h = frame.bottom - frame.top;
  RECT screen = ScreenRect();
  POINT origin{0, 0};
  if (owner) ClientToScreen(owner, &origin);
  // frame.left and frame.top are the usually negative offsets from AdjustWindowRectEx, turning a
  // client corner into a window corner: owner origin 100, template x 20 and frame.left -3 give
  // 117.
  POINT pos{origin.x + templatePx.x + frame.left, origin.y + templatePx.y + frame.top};
  if (t.style & DS_CENTERMOUSE) {
    POINT cursor{};
    GetCursorPos(&cursor);
    pos = {cursor.x - w / 2, cursor.y - h / 2};
  } else if (t.style & DS_CENTER) {
    pos = {screen.left + (screen.right - screen.left - w) / 2, screen.top + (screen.bottom - screen.top - h) / 2};
  }
  // Right and bottom are corrected before left and top, so a window larger than the screen keeps
  // its top left corner visible: width 1000 on an 800 screen gives -200, then 0.
  if (pos.x + w > screen.right) pos.x = screen.right - w;
  if (pos.y + h > screen.bottom) pos.y = screen.bottom - h;
  if (pos.x < screen.left) pos.x = screen.left;
  if (pos.y < screen.top) pos.y = screen.top;
  return pos;
}

// Stops when a control's messages destroy the dialog.
bool CreateControls(HWND hDlg, HINSTANCE hInstance, const DialogTemplate& t, DialogInfo* info) {
  bool foundDefault = false;
  for (const DialogItemTemplate& item : t.items) {
    std::string className = item.className;
    if (className.empty()) {
      const char* name = AtomClassName(item.classAtom);
      if (!name) {
        // With DS_NOFAILCREATE an item that can't be made is left out and the rest go on;
        // otherwise one such item fails the whole dialog.
        if (t.style & DS_NOFAILCREATE) continue;
        return false;
      }
      className = name;
    }
    // A text given by ordinal becomes "#" and the number, so 5 gives "#5".
    std::string text = item.textOrdinal ? "#" + std::to_string(item.textOrdinal) : item.text;
    // Plain templates have 16-bit ids, so -1 becomes 65535 there, while an extended template keeps
    // the full value.
    int id = t.extended ? item.id : static_cast<WORD>(item.id);
    // Template units are quarters of the base width and eighths of the base height: x = 50 with
    // baseX = 6 gives 75 pixels.
    int x = MulDiv(item.x, info->baseX, 4);
    int y = MulDiv(item.y, info->baseY, 8);
    int cx = MulDiv(item.cx, info->baseX, 4);
    int cy = MulDiv(item.cy, info->baseY, 8);
    // A control is always a child, whatever its template says.
    DWORD style = (item.style & ~WS_POPUP) | WS_CHILD;
    DWORD exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
    // Dialogs give their controls three-dimensional borders: a plain border becomes a
    // sunken client edge.
    if (style & WS_BORDER) {
      style &= ~WS_BORDER;
      exStyle |= WS_EX_CLIENTEDGE;
    }
    void* creationData = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    HWND control = CreateWindowEx(exStyle, className.c_str(), text.c_str(), style, x, y, cx, cy, hDlg,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), hInstance, creationData);
    // Tested before the handle, since the dialog may have gone during creation, and
    // DS_NOFAILCREATE must not carry on with a dead parent. The caller's reference keeps info
    // readable.
    if (!info->alive()) return false;
    if (!control) {
      if (t.style & DS_NOFAILCREATE) continue;
      return false;
    }
    if (info->font) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(info->font), FALSE);
    if (!info->alive()) return false;
    // The first control that reports itself as the default push button sets defId; later ones
    // don't change it.
    if (!foundDefault && (DlgCode(control) & DLGC_DEFPUSHBUTTON)) {
      foundDefault = true;
      info->defId = static_cast<UINT>(id);
    }
  }
  return true;
}

INT_PTR RunModal(HWND hDlg, HWND owner) {
  ReleaseCapture();  // a press that opened the dialog must not keep the mouse
  DialogInfo* info = Info(hDlg);
  HWND disabled = nullptr;
  // An owner that is already disabled is not recorded, so it is still disabled when the dialog
  // closes.
  if (info && !info->ended && owner && IsWindowEnabled(owner)) {
    // Recorded first: WM_ENABLE may end or destroy the dialog.
    disabled = info->disabledOwner = owner;
    EnableWindow(owner, FALSE);
  }
  bool quit = false;
  int quitCode = 0;
  MSG msg{};
  // The record is looked up on each round because a dispatched message may have destroyed the
  // dialog.
  while ((info = Info(hDlg)) && !info->ended) {
    // Peeking without removing detects an empty queue. That is when a still hidden dialog is
    // shown, or the owner told of the idle state, before GetMessage blocks.
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!(GetWindowLong(hDlg, GWL_STYLE) & WS_VISIBLE)) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        UpdateWindow(hDlg);
        continue;
      }
      if (owner && !(GetWindowLong(hDlg, GWL_STYLE) & DS_NOIDLEMSG))
        SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hDlg));
    }
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (!IsDialogMessage(hDlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  info = Info(hDlg);
  // A loop left by WM_QUIT with the dialog still there and not ended gives -1.
  bool ended = info && info->ended;
  // A dialog that destroyed itself without EndDialog gives 0.
  INT_PTR result = ended ? info->result : (info ? -1 : 0);
  // EndDialog clears disabledOwner when it enables the owner, so this covers the other exits. If
  // the record is gone, the local copy still names the owner. Enabling comes before DestroyWindow
  // so that activation can return to the owner.
  if (disabled && (!info || info->disabledOwner)) {
    if (info) info->disabledOwner = nullptr;
    EnableWindow(disabled, TRUE);
  }
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  if (quit) PostQuitMessage(quitCode);  // the loop that called us must see it too
  return result;
}

const DialogTemplate* LoadTemplate(HINSTANCE hInstance, LPCTSTR name) {
  HRSRC res = FindResource(hInstance, name, RT_DIALOG);
  if (!res) return nullptr;
  // The resource data is used directly as a DialogTemplate, without parsing or copying.
  return static_cast<const DialogTemplate*>(LockResource(LoadResource(hInstance, res)));
}

}  // namespace
}  // namespace platform::user::dialog

using namespace platform::user::dialog;

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
  if (!lpTemplate) return nullptr;
  if (hWndParent && !IsWindow(hWndParent)) return nullptr;
  const DialogTemplate& t = *lpTemplate;
  bool child = (t.style & WS_CHILD) != 0;

  DWORD style = t.style;
  DWORD exStyle = t.exStyle;
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (style & DS_CONTROL) {
    style &= ~(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }

  // The font comes first because its base units scale the dialog's size and position.
  HFONT font = TemplateFont(t);
  SIZE units = BaseUnits(font);
  RECT frame{0, 0, MulDiv(t.cx, units.cx, 4), MulDiv(t.cy, units.cy, 8)};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  POINT templatePx{MulDiv(t.x, units.cx, 4), MulDiv(t.y, units.cy, 8)};
  HWND owner = hWndParent;
  POINT pos;
  if (child) {
    pos = {templatePx.x + frame.left, templatePx.y + frame.top};
  } else {
    if (owner) owner = GetAncestor(owner, GA_ROOT);
    pos = TopLevelPosition(t, owner, templatePx, frame);
  }

  const char* className = t.className.empty() ? "#32770" : t.className.c_str();
  // Created hidden even for a WS_VISIBLE template, so that nothing shows until the controls exist
  // and WM_INITDIALOG has run.
  HWND hDlg =
      CreateWindowEx(exStyle, className, t.caption.c_str(), style & ~WS_VISIBLE, pos.x, pos.y, frame.right - frame.left,
                     frame.bottom - frame.top, owner, nullptr, hInstance, reinterpret_cast<LPVOID>(dwInitParam));
  // Returns the record already attached during WM_NCCREATE, or attaches one now; a class without
  // room for the dialog slots gives null. The reference is held to the end of the function.
  platform::user::StateRef<DialogInfo> info = hDlg ? AttachInfo(hDlg) : nullptr;
  if (!info) {
    if (hDlg) DestroyWindow(hDlg);
    // The record doesn't have the font yet, so it is deleted here.
    if (font) DeleteObject(font);
    return nullptr;
  }
  info->font = font;
  info->ownsFont = font != nullptr;
  // Replaces the system font's units set by AttachInfo; CreateControls scales by these.
  info->baseX = units.cx;
  info->baseY = units.cy;
  // Set after creation, so the dialog procedure doesn't see WM_NCCREATE or WM_CREATE, but does get
  // the WM_SETFONT below.
  SetWindowLongPtr(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(lpDialogFunc));
  if (font) SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  if (!CreateControls(hDlg, hInstance, t, info.get())) {
    if (IsWindow(hDlg)) DestroyWindow(hDlg);
    return nullptr;
  }

  HWND first = FirstFocusControl(hDlg);
  LRESULT setFocus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), dwInitParam);
  if (!info->alive()) return nullptr;
  // The first control is found again as the controls stand after WM_INITDIALOG; an
  // invisible control dialog (a page inside another dialog) takes no focus.
  bool hiddenControl = (t.style & DS_CONTROL) && !(t.style & WS_VISIBLE);
  // A zero result from WM_INITDIALOG means the procedure has dealt with the focus itself.
  if (setFocus && !hiddenControl) {
    first = FirstFocusControl(hDlg);
    if (first) {
      info->focusSave = first;
      SetFocusToControl(first);
    }
  }
  // An EndDialog call during WM_INITDIALOG leaves the dialog hidden.
  if ((t.style & WS_VISIBLE) && !info->ended) ShowWindow(hDlg, SW_SHOWNORMAL);
  return hDlg;
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
  return CreateDialogIndirectParam(hInstance, LoadTemplate(hInstance, lpTemplateName), hWndParent, lpDialogFunc,
                                   dwInitParam);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  if (hWndParent && !IsWindow(hWndParent)) return 0;
  // The root window is used, so the whole top-level owner is disabled and not just a child in it.
  HWND owner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
  if (hDialogTemplate && (hDialogTemplate->style & WS_CHILD)) return -1;
  HWND hDlg = CreateDialogIndirectParam(hInstance, hDialogTemplate, owner, lpDialogFunc, dwInitParam);
  if (!hDlg) return -1;
  return RunModal(hDlg, owner);
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
  // Checked before loading, so an invalid parent gives 0 even when the template is missing, which
  // gives -1.
  if (hWndParent && !IsWindow(hWndParent)) return 0;
  const DialogTemplate* t = LoadTemplate(hInstance, lpTemplateName);
  if (!t) return -1;
  return DialogBoxIndirectParam(hInstance, t, hWndParent, lpDialogFunc, dwInitParam);
}

// Only marks and hides the dialog, so its procedure can return normally; a modal one is destroyed
// later by RunModal.
BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  DialogInfo* info = Info(hDlg);
  if (!info) return FALSE;
  info->ended = true;
  info->result = nResult;
  if (HWND owner = info->disabledOwner) {
    // Cleared before EnableWindow, whose messages may call back in here, and so that RunModal
    // doesn't enable the owner again.
    info->disabledOwner = nullptr;
    EnableWindow(owner, TRUE);
  }
  // Read before hiding, which can itself change the active window.
  bool wasActive = GetActiveWindow() == hDlg;
  SetWindowPos(hDlg, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (wasActive) {
    HWND owner = GetWindow(hDlg, GW_OWNER);
    if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) SetActiveWindow(owner);
  }
  return TRUE;
}
