/*
 * Takes a snapshot of the demo's live windows and gives a window handle a short name. Find starts
 * from the observer's main dialog, searches the visible top-level windows for the About box and a
 * menu, then sorts the in-place control by its class. nameOf compares against that snapshot, so
 * its answers are only as fresh as the last Find.
 */
#include "tools/demo_script/demo_windows.h"

#include <algorithm>

#include "tools/demo_script/observer.h"

namespace demo_script {

std::string ClassNameOf(HWND hwnd) {
  char buf[64] = {};
  const int n = GetClassName(hwnd, buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  // GW_HWNDNEXT goes down the z-order, so the list is built topmost first and needs the reversal
  // below.
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
    if (IsWindowVisible(h)) windows.push_back(h);
  std::reverse(windows.begin(), windows.end());
  return windows;
}

DemoWindows DemoWindows::Find(const Observer& observer) {
  DemoWindows w;
  w.dlg = observer.mainDialog();
  if (w.dlg == nullptr) return w;
  w.main = w.dlg->m_hWnd;
  for (HWND h : TopLevelWindows()) {
    if (dynamic_cast<CAboutDlg*>(CWnd::FromHandlePermanent(h)) != nullptr) w.about = h;
    // "#32768" is the system's window class for popup menus. The list runs from bottom to top, so
    // with several menus open the topmost is stored last and stays.
    if (ClassNameOf(h) == "#32768") w.menu = h;
  }
  w.activeDialog = w.about != nullptr ? w.about : w.main;
  w.inplace = w.dlg->m_wndPropertyBox.m_pWndInPlaceControl;
  if (w.inplace != nullptr) {
    if (w.inplace->IsKindOf(RUNTIME_CLASS(CInPlaceEditPropItemString)))
      w.edit = static_cast<CInPlaceEditPropItemString*>(w.inplace);
    else if (w.inplace->IsKindOf(RUNTIME_CLASS(CInPlaceComboBoxImp)))
      w.combo = static_cast<CInPlaceComboBoxImp*>(w.inplace);
  }
  return w;
}

std::string DemoWindows::nameOf(HWND hwnd) const {
  // Without this return a null handle would match the members that are null.
  if (hwnd == nullptr) return "";
  if (hwnd == main) return "main";
  if (hwnd == about && about != nullptr) return "about";
  if (hwnd == box()) return "box";
  if (edit != nullptr && hwnd == edit->m_hWnd) return "edit";
  if (combo != nullptr) {
    if (hwnd == combo->m_hWnd) return "combo";
    if (hwnd == combo->m_wndEdit.m_hWnd) return "combo-edit";
    if (hwnd == combo->m_wndList.m_hWnd) return "combo-list";
  }
  if (about != nullptr && GetParent(hwnd) == about && GetDlgCtrlID(hwnd) == IDOK) return "about-ok";
  if (main != nullptr && GetParent(hwnd) == main) {
    switch (GetDlgCtrlID(hwnd)) {
      case IDC_RADIO_ADAPTABLE:
        return "radio-adaptable";
      case IDC_RADIO_STATIC:
        return "radio-static";
      case IDC_EXIT:
        return "exit";
      default:
        break;
    }
  }
  if (ClassNameOf(hwnd) == "#32768") return "menu";
  return "other";
}

}  // namespace demo_script
