// The life of a window object: creation, destruction from either side, deletion inside its
// own handler, detaching, and which handlers run while the object is being destroyed.
#include <algorithm>

#include "platform/user/spy.h"
#include "tests/support/framework_fixture.h"

namespace framework_test {
namespace {

struct Counts {
  int killFocus = 0;
  int destroy = 0;
  int postNcDestroy = 0;
  int destructor = 0;
};

class CWatched : public CWnd {
 public:
  CWatched(Counts& counts, bool failCreate = false, bool ownsItself = false)
      : m_counts(counts), m_failCreate(failCreate), m_ownsItself(ownsItself) {}
  ~CWatched() override { ++m_counts.destructor; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) { return m_failCreate ? -1 : CWnd::OnCreate(lpCreateStruct); }
  afx_msg void OnKillFocus(CWnd* pNewWnd) {
    ++m_counts.killFocus;
    CWnd::OnKillFocus(pNewWnd);
  }
  afx_msg void OnDestroy() {
    ++m_counts.destroy;
    CWnd::OnDestroy();
  }
  afx_msg void OnLButtonDown(UINT, CPoint) { delete this; }
  void PostNcDestroy() override {
    ++m_counts.postNcDestroy;
    if (m_ownsItself) delete this;
  }

  Counts& m_counts;
  bool m_failCreate;
  bool m_ownsItself;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatched, CWnd)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

using LifecycleTest = FrameworkTest;

TEST_F(LifecycleTest, DeletingTheObjectDestroysTheWindowWithoutDerivedHandlers) {
  Counts counts;
  auto* wnd = new CWatched(counts);
  ASSERT_TRUE(wnd->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 40, 40), &top, 1));
  HWND hWnd = wnd->m_hWnd;
  wnd->SetFocus();
  ASSERT_EQ(::GetFocus(), hWnd);

  platform::user::MessageSpy spy;
  delete wnd;
  // The window saw its focus go and its destruction, but only as a plain CWnd: the derived
  // class was gone by then.
  std::vector<UINT> seen = spy.messagesOf(hWnd);
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_KILLFOCUS), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_NCDESTROY), seen.end());
  EXPECT_EQ(counts.killFocus, 0);
  EXPECT_EQ(counts.destroy, 0);
  EXPECT_EQ(counts.postNcDestroy, 0);
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(LifecycleTest, DestroyingTheWindowRunsHandlersAndDetaches) {
  Counts counts;
  CWatched wnd(counts);
  ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 40, 40), &top, 1));
  HWND hWnd = wnd.m_hWnd;
  wnd.SetFocus();
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(counts.killFocus, 1);
  EXPECT_EQ(counts.destroy, 1);
  EXPECT_EQ(counts.postNcDestroy, 1);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_FALSE(wnd.DestroyWindow());
}

TEST_F(LifecycleTest, EndsOfAnObjectThatOwnsItself) {
  struct Case {
    const char* name;
    bool failCreate;
    void (*end)(HWND hWnd);
    int postNcDestroy;
  } cases[] = {
      {"destroyed from outside", false, [](HWND hWnd) { ::DestroyWindow(hWnd); }, 1},
      {"destroyed with its parent", false, [](HWND hWnd) { ::DestroyWindow(::GetParent(hWnd)); }, 1},
      // Deleted inside its own handler of a dispatched message.
      {"deleted in its handler", false,
       [](HWND hWnd) {
         ::PostMessage(hWnd, WM_LBUTTONDOWN, 0, 0);
         AfxPumpPendingMessages();
       },
       0},
      {"creation refused", true, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), &top, 2));
    Counts counts;
    auto* wnd = new CWatched(counts, c.failCreate, true);
    BOOL created = wnd->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 40, 40), &parent, 1);
    EXPECT_EQ(created, !c.failCreate);
    HWND hWnd = ::GetDlgItem(parent.m_hWnd, 1);
    EXPECT_EQ(hWnd != nullptr, !c.failCreate);
    if (c.end) c.end(hWnd);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(counts.postNcDestroy, c.postNcDestroy);
    EXPECT_EQ(counts.destructor, 1);
    parent.DestroyWindow();
  }
}

TEST_F(LifecycleTest, DetachedWindowKeepsItsOwnProcedure) {
  CWnd edit;
  ASSERT_TRUE(edit.Create("EDIT", "abc", WS_VISIBLE, CRect(0, 0, 80, 20), &top, 4));
  HWND hEdit = edit.Detach();
  ASSERT_NE(hEdit, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
  // Still the edit control behind the framework's procedure.
  ::SetWindowText(hEdit, "changed");
  char text[16] = {};
  ::GetWindowText(hEdit, text, sizeof text);
  EXPECT_STREQ(text, "changed");

  // A new object can take it over and finds the same procedure below.
  CWnd again;
  ASSERT_TRUE(again.SubclassWindow(hEdit));
  CString read;
  again.GetWindowText(read);
  EXPECT_STREQ(read, "changed");
}

TEST_F(LifecycleTest, WrappersAnswerForTheWindow) {
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(5, 6, 45, 36), &top, 21));
  HWND hPlain = ::CreateWindowEx(0, "STATIC", "plain", WS_CHILD | WS_VISIBLE, 50, 0, 20, 20, top.m_hWnd,
                                 reinterpret_cast<HMENU>(22), nullptr, nullptr);

  // The owner is the parent until one is set.
  EXPECT_EQ(child.GetOwner(), &top);
  CWnd* plain = top.GetDlgItem(22);
  child.SetOwner(plain);
  EXPECT_EQ(child.GetOwner(), plain);
  child.SetOwner(nullptr);
  EXPECT_EQ(child.GetOwner(), &top);

  // A framework child comes back as its object; any other window as one temporary object.
  EXPECT_EQ(top.GetDlgItem(21), &child);
  EXPECT_EQ(plain->m_hWnd, hPlain);
  EXPECT_EQ(top.GetDlgItem(22), plain);
  EXPECT_EQ(CWnd::FromHandlePermanent(hPlain), nullptr);
  EXPECT_EQ(top.GetDlgItem(99), nullptr);
  EXPECT_EQ(child.GetTopLevelParent(), &top);

  // ModifyStyle reports whether anything changed.
  EXPECT_FALSE(child.ModifyStyle(0, WS_VISIBLE));
  EXPECT_TRUE(child.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED));
  EXPECT_TRUE(child.GetStyle() & WS_BORDER);
  EXPECT_FALSE(CWnd::ModifyStyle(nullptr, 0, WS_BORDER, 0));

  CRect rect(0, 0, 10, 10);
  child.ClientToScreen(&rect);
  CRect expected;
  child.GetWindowRect(&expected);
  EXPECT_EQ(rect.TopLeft(), expected.TopLeft() + CSize(1, 1));  // inside the one-pixel border

  // A child is centred in its parent's client area, in the parent's client coordinates.
  child.CenterWindow();
  CRect client;
  top.GetClientRect(&client);
  CRect placed;
  child.GetWindowRect(&placed);
  top.ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect((client.Width() - 40) / 2, (client.Height() - 30) / 2, (client.Width() - 40) / 2 + 40,
                          (client.Height() - 30) / 2 + 30));

  ::DestroyWindow(hPlain);
}

}  // namespace
}  // namespace framework_test
