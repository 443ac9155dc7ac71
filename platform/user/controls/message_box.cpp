// MessageBox: a modal dialog in the classic look built from the call's arguments: an icon
// (MB_ICON*), the text, and a centred row of buttons (MB_OK ... MB_CANCELTRYCONTINUE), the
// default one chosen by MB_DEFBUTTON*. It returns the id of the button pressed; Escape and
// the close box answer IDCANCEL when there is a Cancel button, IDOK for a box with OK only,
// and nothing otherwise.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/controls/dialog_internal.h"

namespace platform::user::message_box {
namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;

struct ButtonSpec {
  int id;
  const char* label;
};

// The buttons of a box type, left to right; empty for a type the platform does not know.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK:
      return {{IDOK, "OK"}};
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    case MB_CANCELTRYCONTINUE:
      return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
    default:
      return {};
  }
}

LPCTSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

struct Box {
  std::string text;
  UINT type = 0;
  std::vector<ButtonSpec> buttons;
};

bool HasButton(const Box& box, int id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(), [id](const ButtonSpec& b) { return b.id == id; });
}

// Places the icon, the text and the buttons in pixels once the dialog's font is known, and
// sizes the box around them.
void Layout(HWND hDlg, const Box& box) {
  constexpr int kMargin = 11, kGap = 10, kButtonW = 75, kButtonH = 23, kButtonGap = 6;
  HWND text = GetDlgItem(hDlg, kTextId);
  HWND icon = GetDlgItem(hDlg, kIconId);
  HDC dc = GetDC(text);
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0)));
  int maxWidth = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
  RECT measured{0, 0, maxWidth, 0};
  DrawText(dc, box.text.c_str(), static_cast<int>(box.text.size()), &measured,
           DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  ReleaseDC(text, dc);
  int iconSize = icon ? GetSystemMetrics(SM_CXICON) : 0;
  int textX = kMargin + (icon ? iconSize + kGap : 0);
  int textH = std::max<int>(measured.bottom, 8);
  int contentH = std::max(textH, iconSize);
  int textY = kMargin + (contentH - textH) / 2;
  int n = static_cast<int>(box.buttons.size());
  int rowW = n * kButtonW + (n - 1) * kButtonGap;
  int clientW = std::max<int>(textX + measured.right + kMargin, rowW + 2 * kMargin);
  int buttonsY = kMargin + contentH + kGap + 4;
  int clientH = buttonsY + kButtonH + kMargin;
  if (icon) SetWindowPos(icon, nullptr, kMargin, kMargin + (contentH - iconSize) / 2, iconSize, iconSize, SWP_NOZORDER);
  SetWindowPos(text, nullptr, textX, textY, measured.right, textH, SWP_NOZORDER);
  int x = (clientW - rowW) / 2;
  for (const ButtonSpec& b : box.buttons) {
    SetWindowPos(GetDlgItem(hDlg, b.id), nullptr, x, buttonsY, kButtonW, kButtonH, SWP_NOZORDER);
    x += kButtonW + kButtonGap;
  }
  RECT frame{0, 0, clientW, clientH};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(hDlg, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(hDlg, GWL_EXSTYLE)));
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  SetWindowPos(hDlg, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      const Box& box = *reinterpret_cast<const Box*>(lParam);
      SetWindowLongPtr(hDlg, DWLP_USER, lParam);
      Layout(hDlg, box);
      // Without a way to cancel, the close box is greyed, as on the platform.
      if (!HasButton(box, IDCANCEL) && box.buttons.size() > 1)
        EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
      // The default button (MB_DEFBUTTON*) has the first focus.
      LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
      if (HWND button = GetDlgItem(hDlg, LOWORD(def))) {
        SetFocus(button);
        return FALSE;
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const auto* box = reinterpret_cast<const Box*>(GetWindowLongPtr(hDlg, DWLP_USER));
      if (!box || HIWORD(wParam) != BN_CLICKED) return FALSE;
      int id = LOWORD(wParam);
      if (id == IDCANCEL && !HasButton(*box, IDCANCEL)) {
        // Escape or the close box: only a box with OK alone takes it, as OK.
        if (box->buttons.size() == 1) EndDialog(hDlg, box->buttons.front().id);
        return TRUE;
      }
      if (HasButton(*box, id)) EndDialog(hDlg, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

DialogTemplate BuildTemplate(const Box& box, LPCTSTR caption) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
  if (box.type & MB_SYSTEMMODAL) t.exStyle |= WS_EX_TOPMOST;
  t.caption = caption ? caption : "Error";
  t.faceName = "MS Sans Serif";
  t.pointSize = 8;
  t.cx = 100;
  t.cy = 40;
  auto item = [](const char* cls, int id, std::string text, DWORD style) {
    DialogItemTemplate i;
    i.className = cls;
    i.id = id;
    i.text = std::move(text);
    i.cx = 10;
    i.cy = 10;
    i.style = WS_CHILD | WS_VISIBLE | style;
    return i;
  };
  if (LPCTSTR icon = IconOf(box.type)) {
    DialogItemTemplate i = item("STATIC", kIconId, "", SS_ICON);
    i.textOrdinal = static_cast<WORD>(reinterpret_cast<UINT_PTR>(icon));
    t.items.push_back(i);
  }
  t.items.push_back(item("STATIC", kTextId, box.text, SS_LEFT | SS_NOPREFIX | WS_GROUP));
  std::size_t def = std::min<std::size_t>((box.type & MB_DEFMASK) >> 8, box.buttons.size() - 1);
  for (std::size_t k = 0; k < box.buttons.size(); ++k)
    t.items.push_back(item("BUTTON", box.buttons[k].id, box.buttons[k].label,
                           (k == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | (k == 0 ? WS_GROUP : 0)));
  return t;
}

}  // namespace
}  // namespace platform::user::message_box

using namespace platform::user::message_box;

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType) {
  if (hWnd && !IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  Box box;
  box.text = lpText ? lpText : "";
  box.type = uType;
  box.buttons = ButtonsOf(uType);
  if (box.buttons.empty()) {
    SetLastError(ERROR_INVALID_MSGBOX_STYLE);
    return 0;
  }
  DialogTemplate t = BuildTemplate(box, lpCaption);
  INT_PTR r = DialogBoxIndirectParam(nullptr, &t, hWnd, BoxProc, reinterpret_cast<LPARAM>(&box));
  return r > 0 ? static_cast<int>(r) : 0;
}
