// Finding the demo's windows among the live ones: the main dialog, the About box, the open
// menu and the property box's in-place control, through the public window API and the
// class library's handle map.
#pragma once

#include <string>
#include <vector>

#include "app/demo_dlg.h"
#include "inplace/in_place_combo_box.h"
#include "inplace/in_place_edit.h"

namespace demo_script {

class Observer;

std::string ClassNameOf(HWND hwnd);

// The visible top-level windows, bottom of the z-order first.
std::vector<HWND> TopLevelWindows();

// The windows of the running demo, read afresh each time.
struct DemoWindows {
  CDemoDlg* dlg = nullptr;  // null once the main dialog has closed
  HWND main = nullptr;
  HWND about = nullptr;                        // the open About box, if any
  HWND menu = nullptr;                         // the topmost open popup menu, if any
  HWND activeDialog = nullptr;                 // the dialog that takes dialog-relative targets
  CInPlaceEditPropItemString* edit = nullptr;  // the in-place control, by kind
  CInPlaceComboBoxImp* combo = nullptr;
  CWnd* inplace = nullptr;

  static DemoWindows Find(const Observer& observer);
  HWND box() const { return dlg != nullptr ? dlg->m_wndPropertyBox.m_hWnd : nullptr; }
  // "main", "about", "box", "edit", "combo-edit"... as the state names them; "other" for
  // any other window and "" for none.
  std::string nameOf(HWND hwnd) const;
};

}  // namespace demo_script
