/*
 * Puts a property box inside a popup parent window, takes the pair down again and reads the row
 * names for tests to compare.
 */
#include "tests/support/property_box_window.h"

namespace test_support {

bool CreatePropertyBox(CWnd& parent, CPropertyBox& box, const CRect& parentRect) {
  if (!parent.CreateEx(0, nullptr, _T("parent"), WS_POPUP | WS_VISIBLE, parentRect, nullptr, 0)) return false;
  // The parent already exists here, so a false result does not mean that no window was made.
  return box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                    CRect(0, 0, 200, 180), &parent, 1000) != FALSE;
}

void DestroyPropertyBox(CWnd& parent, CPropertyBox& box) {
  box.ResetContent();
  box.DestroyWindow();
  parent.DestroyWindow();
}

std::vector<std::string> RowNames(CPropertyBox& box) {
  std::vector<std::string> names;
  for (int i = 0; i < box.GetCount(); ++i) names.emplace_back(static_cast<LPCTSTR>(box.GetPropertyItem(i)->m_strName));
  return names;
}

}  // namespace test_support
