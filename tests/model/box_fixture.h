// A property box on a real list box window, owned by a framework parent window, on the
// headless display.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box/property_box.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework.h"

// Records the rows the list box reports deleting, in order.
class RecordingBox : public CPropertyBox {
 public:
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override { m_deleted.push_back(lpDeleteItemStruct->itemID); }
  std::vector<UINT> m_deleted;
};

class BoxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::display::HasCurrent()) platform::display::InstallHeadlessDisplay(640, 480);
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, _T("parent"), WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 240), nullptr, 0));
    ASSERT_TRUE(m_box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                             CRect(0, 0, 200, 180), &m_parent, 1000));
  }
  void TearDown() override {
    m_box.ResetContent();
    m_box.DestroyWindow();
    m_parent.DestroyWindow();
  }

  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (int i = 0; i < m_box.GetCount(); ++i) names.emplace_back(static_cast<LPCTSTR>(m_box.GetPropertyItem(i)->m_strName));
    return names;
  }

  CWnd m_parent;
  RecordingBox m_box;
};
