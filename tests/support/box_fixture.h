// A property box on a real list box window, owned by a framework parent window, on the
// headless display.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box/property_box.h"
#include "platform/framework.h"
#include "tests/support/property_box_window.h"
#include "tests/support/test_display.h"

// Records the rows the list box reports deleting, in order.
class RecordingBox : public CPropertyBox {
 public:
  void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct) override { m_deleted.push_back(lpDeleteItemStruct->itemID); }
  std::vector<UINT> m_deleted;
};

class BoxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::TestDisplay();
    ASSERT_TRUE(test_support::CreatePropertyBox(m_parent, m_box, CRect(0, 0, 320, 240)));
  }
  void TearDown() override { test_support::DestroyPropertyBox(m_parent, m_box); }

  std::vector<std::string> RowNames() { return test_support::RowNames(m_box); }

  CWnd m_parent;
  RecordingBox m_box;
};
