// Reflection: a control's notifications to its parent are offered to the control's own map
// first, and the parent sees them only when the control leaves them.
#include "tests/support/framework_fixture.h"

namespace framework_test {
namespace {

constexpr UINT kChildId = 31;

struct Calls {
  int child = 0;
  int parent = 0;
  BOOL passOn = FALSE;  // what the _EX handler returns
};

class CReflectingChild : public CWnd {
 public:
  explicit CReflectingChild(Calls& calls) : m_calls(calls) {}

 protected:
  afx_msg void OnSelChange() { ++m_calls.child; }
  afx_msg BOOL OnDblClk() {
    ++m_calls.child;
    return !m_calls.passOn;
  }
  Calls& m_calls;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT_EX(LBN_DBLCLK, OnDblClk)
END_MESSAGE_MAP()

class CNotifiedParent : public CWnd {
 public:
  explicit CNotifiedParent(Calls& calls) : m_calls(calls) {}

 protected:
  afx_msg void OnChildNotification() { ++m_calls.parent; }
  Calls& m_calls;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
ON_LBN_SELCHANGE(kChildId, OnChildNotification)
ON_LBN_DBLCLK(kChildId, OnChildNotification)
ON_LBN_SETFOCUS(kChildId, OnChildNotification)
END_MESSAGE_MAP()

using ReflectionTest = FrameworkTest;

TEST_F(ReflectionTest, ControlSeesItsNotificationBeforeTheParent) {
  struct Case {
    const char* name;
    WORD code;
    BOOL passOn;
    int child;
    int parent;
  } cases[] = {
      {"reflected and kept", LBN_SELCHANGE, FALSE, 1, 0},
      {"_EX handler keeps it", LBN_DBLCLK, FALSE, 1, 0},
      {"_EX handler passes it on", LBN_DBLCLK, TRUE, 1, 1},
      {"no reflected entry", LBN_SETFOCUS, FALSE, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calls calls;
    calls.passOn = c.passOn;
    CNotifiedParent parent(calls);
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 100), &top, 30));
    CReflectingChild child(calls);
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &parent, kChildId));
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, c.code), reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(calls.child, c.child);
    EXPECT_EQ(calls.parent, c.parent);
  }
}

TEST_F(ReflectionTest, CommandsWithoutAControlGoToTheParentMap) {
  Calls calls;
  CNotifiedParent parent(calls);
  ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 200, 100), &top, 30));
  CReflectingChild child(calls);
  ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &parent, kChildId));
  // A control the framework does not know: nothing to reflect to, the parent handles it.
  HWND hPlain = ::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kChildId)), nullptr, nullptr);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hPlain));
  EXPECT_EQ(calls.child, 0);
  EXPECT_EQ(calls.parent, 1);
  ::DestroyWindow(hPlain);
}

// An owner-draw list box asks for its row height while it is being created, before its
// parent could know the object by its handle.
class COwnerDrawList : public CWnd {
 public:
  int measured = 0;
  bool attachedWhenMeasured = false;

 protected:
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    ++measured;
    attachedWhenMeasured = m_hWnd != nullptr;
    lpMeasureItemStruct->itemHeight = 21;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerDrawList, CWnd)
ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

TEST_F(ReflectionTest, MeasureItemDuringCreationReachesTheControl) {
  COwnerDrawList list;
  ASSERT_TRUE(list.Create("LISTBOX", nullptr, WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                          CRect(0, 0, 100, 80), &top, 1000));
  EXPECT_EQ(list.measured, 1);
  EXPECT_TRUE(list.attachedWhenMeasured);
  EXPECT_EQ(list.SendMessage(LB_GETITEMHEIGHT), 21);
}

}  // namespace
}  // namespace framework_test
