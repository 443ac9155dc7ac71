// Dialog boxes and the dialog manager: templates, creation, the modal loop, the keyboard
// interface of dialogs (IsDialogMessage) and the helpers for dialog items. Names, numeric
// values and results are the platform's; templates are data in code instead of resource
// bytes (see DialogTemplate).
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/user/user_api.h"

// ---- Templates -------------------------------------------------------------------------
// One control of a dialog template. Positions and sizes are in dialog units. The style is
// the control's whole style, as a resource compiler writes it: give WS_CHILD | WS_VISIBLE
// (and WS_TABSTOP, WS_GROUP...) explicitly.
struct DialogItemTemplate {
  std::string className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or any class
  WORD classAtom = 0;     // used when className is empty: 0x0080 button ... 0x0085 combo box
  int id = 0;             // the control id; a plain template keeps only its low word, as the platform does
  std::string text;       // the window text
  WORD textOrdinal = 0;   // non-zero: the text is this resource id (an SS_ICON static's icon)
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;
  DWORD helpId = 0;  // extended templates only
  // The item's creation data, passed to the control's WM_CREATE as lpCreateParams (on the
  // platform the array begins with its size as a WORD); empty passes null.
  std::vector<BYTE> creationData;
};

// A dialog template. The size is that of the client area; (x, y) is where the client area's
// top-left corner goes, relative to the owner's client area (the screen without an owner).
struct DialogTemplate {
  bool extended = false;  // an extended template (weight, italic and character set apply)
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  short x = 0;
  short y = 0;
  short cx = 0;
  short cy = 0;
  std::string className;  // empty: the dialog class "#32770"
  std::string caption;
  // The font, used when the style has DS_SETFONT.
  WORD pointSize = 8;
  WORD weight = FW_DONTCARE;
  BYTE italic = FALSE;
  BYTE charSet = DEFAULT_CHARSET;
  std::string faceName = "MS Sans Serif";
  std::vector<DialogItemTemplate> items;
};
typedef const DialogTemplate* LPCDLGTEMPLATE;

// Class atoms of the predefined control classes in templates.
#define DLGITEM_BUTTON 0x0080
#define DLGITEM_EDIT 0x0081
#define DLGITEM_STATIC 0x0082
#define DLGITEM_LISTBOX 0x0083
#define DLGITEM_SCROLLBAR 0x0084
#define DLGITEM_COMBOBOX 0x0085

// The dialog class's window extra bytes: DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER and one
// slot private to the dialog manager. A class of one's own that uses DefDlgProc as its
// window procedure must reserve this many bytes, as on the platform.
#define DLGWINDOWEXTRA (DWLP_USER + (int)sizeof(LONG_PTR) + (int)sizeof(void*))

#define DS_NOFAILCREATE 0x10L

// WM_ENTERIDLE wParam
#define MSGF_DIALOGBOX 0
#define MSGF_MENU 2

// Static control notifications (SS_NOTIFY) and the static's image messages.
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

// ---- Creation and the modal loop --------------------------------------------------------
// Modal dialogs: the owner (its top-level window) is disabled while the loop runs and
// enabled again before the dialog is destroyed. The result is EndDialog's; -1 when the
// dialog could not be created or the loop ended on WM_QUIT (which is posted again); 0 for a
// bad owner window.
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogParam(HINSTANCE hInstance, LPCTSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam);
#define DialogBox(hInstance, lpTemplate, hWndParent, lpDialogFunc) \
  DialogBoxParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0)
#define DialogBoxIndirect(hInstance, lpTemplate, hWndParent, lpDialogFunc) \
  DialogBoxIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0)
#define CreateDialog(hInstance, lpName, hWndParent, lpDialogFunc) \
  CreateDialogParam(hInstance, lpName, hWndParent, lpDialogFunc, 0)
#define CreateDialogIndirect(hInstance, lpTemplate, hWndParent, lpDialogFunc) \
  CreateDialogIndirectParam(hInstance, lpTemplate, hWndParent, lpDialogFunc, 0)

// Ends the dialog: records the result, enables the owner the modal loop disabled, hides the
// dialog. The modal loop then destroys it; a modeless dialog stays until DestroyWindow.
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- The dialog manager ------------------------------------------------------------------
// Handles the keyboard interface of a dialog for a message addressed to it or to one of its
// controls (Tab, arrows, Return, Escape, mnemonics) and dispatches every other such message
// itself; FALSE when the message is not for this dialog.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// ---- Dialog items -------------------------------------------------------------------------
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPTSTR lpString, int cchMax);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCTSTR lpString);
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- Dialog units --------------------------------------------------------------------------
// Converts a rectangle from dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
// The base units of the system font: LOWORD the average width, HIWORD the height.
LONG GetDialogBaseUnits();
