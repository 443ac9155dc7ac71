/*
 * Registers window classes on demand and hands back their names. AfxRegisterWndClass makes one for
 * each combination of style, cursor, brush and icon, DefaultWindowClass a fixed one; both register
 * through AfxRegisterClass.
 */
#include "platform/framework/window_class.h"

#include <cstdio>
#include <set>
#include <string>

#include "platform/framework/wnd.h"

HINSTANCE AfxGetInstanceHandle() { return ::GetModuleHandle(nullptr); }

HINSTANCE AfxGetResourceHandle() { return ::GetModuleHandle(nullptr); }

BOOL AfxRegisterClass(WNDCLASS* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName) return FALSE;
  WNDCLASS existing{};
  // A class found under this name counts as success, even if its other fields differ from
  // lpWndClass.
  if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
  return ::RegisterClass(lpWndClass) != 0;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // The names live as long as the program; a set keeps each one at a fixed address.
  static std::set<std::string> names;
  HINSTANCE hInstance = AfxGetInstanceHandle();
  char name[128];
  // Equal arguments give an equal name, so a repeated call finds it in the set and registers
  // nothing.
  std::snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInstance), nClassStyle,
                static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  auto [it, inserted] = names.insert(name);
  if (!inserted) return it->c_str();
  WNDCLASS wc{};
  wc.style = nClassStyle;
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hInstance = hInstance;
  wc.hIcon = hIcon;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.lpszClassName = it->c_str();
  if (!AfxRegisterClass(&wc)) {
    // If the name stayed, a later call with the same arguments would return it though no class was
    // registered.
    names.erase(it);
    return nullptr;
  }
  return it->c_str();
}

namespace platform::framework {

LPCTSTR DefaultWindowClass() {
  static const char kName[] = "AfxWnd";
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kName;
    // A failure leaves this false, so the next call tries again.
    registered = AfxRegisterClass(&wc);
  }
  return registered ? kName : nullptr;
}

}  // namespace platform::framework
