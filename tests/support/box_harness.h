// A property box on the headless display, with input injected through the display and the
// framework's pump, and an in-place control of the tests' own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box/property_box.h"
#include "model/data_manager.h"
#include "platform/framework.h"
#include "platform/framework/message_pump.h"
#include "tests/support/property_box_window.h"
#include "tests/support/test_display.h"

using platform::display::InputEvent;

// Sends WM_INPLACE_COMMIT to its owner whenever it loses the focus, like the in-place edit.
class TestControl : public CWnd {
 public:
  explicit TestControl(int* pDestroyed) : m_pDestroyed(pDestroyed) {}
  ~TestControl() override { ++*m_pDestroyed; }
  int* m_pDestroyed;

 protected:
  afx_msg void OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    GetOwner()->SendMessage(WM_INPLACE_COMMIT, 0, 0);
  }
  DECLARE_MESSAGE_MAP()
};

// An item that places a TestControl and counts how often it is asked for its value.
class TestItem : public CPropertyItemString {
 public:
  explicit TestItem(LPCTSTR lpszName) : CPropertyItemString(lpszName) {}
  void CreateInPlaceControl(CWnd* pParent, CRect& rect, CWnd*& pWndInPlaceControl) override {
    if (dynamic_cast<TestControl*>(pWndInPlaceControl) == nullptr) {
      DeleteInPlaceControl(pWndInPlaceControl);
      auto* pControl = new TestControl(&m_nDestroyed);
      pControl->Create(nullptr, _T(""), WS_CHILD | WS_VISIBLE, rect, pParent, 1);
      pWndInPlaceControl = pControl;
    } else {
      pWndInPlaceControl->MoveWindow(&rect, FALSE);
    }
  }
  void SetDataFromControl(CWnd*) override { ++m_nReads; }
  int m_nReads = 0;
  int m_nDestroyed = 0;
};

// Rows: "Alpha" { "Apple", "Avocado" }, "Berry" { "Banana" }; every item a TestItem.
class TestManager : public CDataManager {
 public:
  TestManager() {
    CPropertyItemCategory* pAlpha = AddCategory(_T("Alpha"));
    pAlpha->AddItem(m_pApple = new TestItem(_T("Apple")), 1);
    pAlpha->AddItem(new TestItem(_T("Avocado")), 2);
    CPropertyItemCategory* pBerry = AddCategory(_T("Berry"));
    pBerry->AddItem(new TestItem(_T("Banana")), 3);
  }
  void OnPropertyChanged(CPropertyItem*, CPropertyBox*, int nRow) override { m_changedRows.push_back(nRow); }
  BOOL SetData(CDataDefinition*) override { return TRUE; }
  BOOL GetData(CDataDefinition*) override { return TRUE; }
  TestItem* m_pApple;
  std::vector<int> m_changedRows;
};

class BoxHarness : public ::testing::Test {
 protected:
  static platform::display::HeadlessDisplay& Display() { return test_support::TestDisplay(); }

  void SetUp() override {
    Display();
    ASSERT_TRUE(test_support::CreatePropertyBox(m_parent, m_box, CRect(10, 10, 330, 250)));
    ASSERT_TRUE(m_other.Create(nullptr, _T("other"), WS_CHILD | WS_VISIBLE, CRect(0, 200, 100, 230), &m_parent, 2));
    Pump();
  }
  void TearDown() override {
    m_other.DestroyWindow();
    test_support::DestroyPropertyBox(m_parent, m_box);
    Pump();
  }

  static void Pump() { AfxPumpPendingMessages(); }

  void Mouse(InputEvent::Type type, int x, int y) {
    CPoint pt(x, y);
    m_box.ClientToScreen(&pt);
    InputEvent e;
    e.type = type;
    e.x = pt.x;
    e.y = pt.y;
    Display().inject(e);
  }
  // A click well apart in time from the previous one.
  void Click(int x, int y) {
    Display().advanceClock(1000);
    Mouse(InputEvent::Type::MouseDown, x, y);
    Mouse(InputEvent::Type::MouseUp, x, y);
    Pump();
  }
  void DoubleClick(int x, int y) {
    Display().advanceClock(1000);
    Mouse(InputEvent::Type::MouseDown, x, y);
    Mouse(InputEvent::Type::MouseUp, x, y);
    Display().advanceClock(50);
    Mouse(InputEvent::Type::MouseDown, x, y);
    Mouse(InputEvent::Type::MouseUp, x, y);
    Pump();
  }
  void Key(BYTE vk) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.vk = vk;
    Display().inject(e);
    e.type = InputEvent::Type::KeyUp;
    Display().inject(e);
    Pump();
  }
  // What the box does with a key press addressed to it, without dispatching it.
  BOOL Offer(UINT vk) {
    MSG msg{};
    msg.hwnd = m_box.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    return m_box.PreTranslateMessage(&msg);
  }

  std::vector<std::string> RowNames() { return test_support::RowNames(m_box); }

  CWnd m_parent;
  CPropertyBox m_box;
  CWnd m_other;
};
