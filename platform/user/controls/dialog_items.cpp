// The helpers for a dialog's items (text, numbers, button checks, messages by id) and the
// conversion of dialog units.
#include <climits>
#include <cstdio>
#include <string>

#include "platform/user/controls/dialog_internal.h"

using platform::user::dialog::Children;
using platform::user::dialog::Info;

// Each call that names an item finds its control again through GetDlgItem, then works through the
// control's window text or a message, so the control itself holds the value. The integer pair is
// layered on the text pair: numbers are formatted into or parsed out of the control's text. A
// missing item yields 0 or FALSE. The unit conversions use font measurements instead,
// MapDialogRect taking them from the dialog's record.
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPTSTR lpString, int cchMax) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  if (!item) {
    if (lpString && cchMax > 0) lpString[0] = '\0';
    return 0;
  }
  int n = GetWindowText(item, lpString, cchMax);
  return n > 0 ? static_cast<UINT>(n) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCTSTR lpString) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  return item ? SetWindowText(item, lpString) : FALSE;
}

// Leading blanks, an optional '-' (signed only), digits, trailing blanks: anything else, or
// a value out of range, is not a number.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned) {
  // Cleared before any early return, because a returned 0 may also be a real zero and only this
  // flag tells them apart.
  if (lpTranslated) *lpTranslated = FALSE;
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  if (!item) return 0;
  char text[64];
  // Longer text is refused, since a copy cut to the buffer could parse as a different number.
  if (GetWindowTextLength(item) >= static_cast<int>(sizeof text)) return 0;
  GetWindowText(item, text, sizeof text);
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = bSigned && *p == '-';
  if (negative) ++p;
  if (*p < '0' || *p > '9') return 0;
  unsigned long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit, so the 64-bit value cannot wrap however many digits follow.
    if (value > UINT_MAX) return 0;
  }
  while (*p == ' ' || *p == '\t') ++p;
  if (*p) return 0;
  // The negative side reaches one further: "-2147483648" passes, "2147483648" does not.
  if (bSigned && value > (negative ? static_cast<unsigned long long>(INT_MAX) + 1 : INT_MAX)) return 0;
  if (lpTranslated) *lpTranslated = TRUE;
  // Negated in 64 bits because 2147483648 does not fit an int; "-1" returns 0xFFFFFFFF.
  return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned) {
  char text[16];
  if (bSigned)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(uValue));
  else
    std::snprintf(text, sizeof text, "%u", uValue);
  return SetDlgItemText(hDlg, nIDDlgItem, text);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
  HWND item = GetDlgItem(hDlg, nIDButton);
  if (!item) return FALSE;
  SendMessage(item, BM_SETCHECK, uCheck, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton) {
  HWND item = GetDlgItem(hDlg, nIDButton);
  return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  if (!IsWindow(hDlg)) return FALSE;
  for (HWND c : Children(hDlg)) {
    int id = GetDlgCtrlID(c);
    // If nIDCheckButton lies outside the range, every button in the range ends up unchecked.
    if (id < nIDFirstButton || id > nIDLastButton) continue;
    SendMessage(c, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(hDlg, nIDDlgItem);
  return item ? SendMessage(item, Msg, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
  platform::user::dialog::DialogInfo* info = Info(hDlg);
  if (!info || !lpRect) return FALSE;
  // With baseX 6, 10 horizontal units become 10 * 6 / 4 = 15 pixels; MulDiv rounds to the nearest.
  lpRect->left = MulDiv(lpRect->left, info->baseX, 4);
  lpRect->right = MulDiv(lpRect->right, info->baseX, 4);
  lpRect->top = MulDiv(lpRect->top, info->baseY, 8);
  lpRect->bottom = MulDiv(lpRect->bottom, info->baseY, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  static const SIZE units = platform::user::dialog::BaseUnits(nullptr);
  return MAKELONG(units.cx, units.cy);
}
