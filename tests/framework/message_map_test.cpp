// Message maps: lookup through the class chain, unpacking of the parameters, the built-in
// window procedure behind the map, and subclassing of existing windows.
#include <cstdio>
#include <type_traits>

#include "tests/support/framework_fixture.h"

namespace framework_test {
namespace {

constexpr UINT WM_PING = WM_USER + 7;

std::string Format(const char* format, long a = 0, long b = 0, long c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

class CBaseWnd : public CWnd {
 public:
  explicit CBaseWnd(Log& log) : m_log(log) {}

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    m_log.push_back(Format("base down %ld %ld,%ld", nFlags, point.x, point.y));
  }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_log.push_back(Format("base key %ld %ld %#lx", nChar, nRepCnt, nFlags));
  }
  afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
    m_log.push_back(Format("base ping %ld %ld", static_cast<long>(wParam), lParam));
    return 7;
  }
  Log& m_log;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 public:
  using CBaseWnd::CBaseWnd;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    m_log.push_back(Format("derived down %ld %ld,%ld", nFlags, point.x, point.y));
  }
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    m_log.push_back(Format("derived size %ld %ld %ld", nType, cx, cy));
  }
  afx_msg void OnSetFocus(CWnd* pOldWnd) {
    m_log.push_back(Format("derived setfocus %ld", pOldWnd ? static_cast<long>(pOldWnd->GetDlgCtrlID()) : -1));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

using MessageMapTest = FrameworkTest;

TEST_F(MessageMapTest, LooksUpTheChainAndUnpacksParameters) {
  Log log;
  CDerivedWnd wnd(log);
  ASSERT_TRUE(wnd.Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 50, 40), &top, 5));
  CWnd other;
  ASSERT_TRUE(other.Create(nullptr, "o", WS_VISIBLE, CRect(60, 0, 90, 40), &top, 9));
  log.clear();

  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* handled;  // what the handler logs; null when the default procedure answers
    LRESULT result;
  } cases[] = {
      // The derived entry hides the base one; the point is signed.
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, 7), "derived down 1 -5,7", 0},
      // Entries the derived class does not have come from the base class's map.
      {WM_KEYDOWN, VK_F1, MAKELPARAM(2, KF_REPEAT | 0x3b), "base key 112 2 0x403b", 0},
      {WM_PING, 3, 4, "base ping 3 4", 7},
      {WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40), "derived size 0 30 40", 0},
      // The other window of a focus message arrives as its object.
      {WM_SETFOCUS, reinterpret_cast<WPARAM>(other.m_hWnd), 0, "derived setfocus 9", 0},
      // No entry anywhere: the window class's own procedure handles it.
      {WM_SETTEXT, 0, reinterpret_cast<LPARAM>("renamed"), nullptr, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    log.clear();
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, c.message, c.wParam, c.lParam), c.result);
    EXPECT_EQ(log, c.handled ? Log{c.handled} : Log{});
  }
  CString text;
  wnd.GetWindowText(text);
  EXPECT_STREQ(text, "renamed");
}

// Sends itself a message from inside a handler and records the current message around it;
// answers one notification itself.
class CNestingWnd : public CWnd {
 public:
  explicit CNestingWnd(Log& log) : m_log(log) {}

 protected:
  afx_msg LRESULT OnSetText(WPARAM, LPARAM) {
    LogCurrent("settext before");
    SendMessage(WM_PING, 1, 2);
    LogCurrent("settext after");
    return Default();
  }
  afx_msg LRESULT OnPing(WPARAM, LPARAM) {
    LogCurrent("ping");
    return 7;
  }
  // Notification 3 is answered with 42, 5 handled with no answer of its own.
  BOOL OnNotify(WPARAM wParam, LPARAM, LRESULT* pResult) override {
    if (wParam == 3) *pResult = 42;
    return wParam == 3 || wParam == 5;
  }
  void LogCurrent(const char* what) {
    const MSG* msg = GetCurrentMessage();
    m_log.push_back(msg ? what + Format(" %#lx %ld %ld", static_cast<long>(msg->message),
                                        static_cast<long>(msg->wParam), static_cast<long>(msg->hwnd == m_hWnd))
                        : std::string("none"));
  }
  Log& m_log;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNestingWnd, CWnd)
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, TheCurrentMessageIsTheInnermostAndDefaultPassesItOn) {
  Log log;
  CNestingWnd wnd(log);
  ASSERT_TRUE(wnd.Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 50, 40), &top, 5));
  log.clear();
  EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("outer")), TRUE);
  EXPECT_EQ(log, (Log{"settext before 0xc 0 1", "ping 0x407 1 1", "settext after 0xc 0 1"}));
  // Default, after the nested message, sent the outer one on to the window's procedure.
  CString text;
  wnd.GetWindowText(text);
  EXPECT_STREQ(text, "outer");
  EXPECT_EQ(CWnd::GetCurrentMessage(), nullptr);

  // A notification that OnNotify handles has the result it set, 0 when it set none.
  EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_NOTIFY, 3, 0), 42);
  EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_NOTIFY, 5, 0), 0);
}

// Records the order of creation events of an object made on a built-in class.
class CCreateSpy : public CWnd {
 public:
  explicit CCreateSpy(Log& log) : m_log(log) {}

 protected:
  void PreSubclassWindow() override { m_log.push_back(m_hWnd ? "presubclass attached" : "presubclass detached"); }
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    int result = CWnd::OnCreate(lpCreateStruct);
    m_log.push_back(Format("create %ld", result) + " " + lpCreateStruct->lpszName);
    return result;
  }
  Log& m_log;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCreateSpy, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(MessageMapTest, ObjectOnABuiltInClassSeesItsCreation) {
  Log log;
  CCreateSpy edit(log);
  ASSERT_TRUE(edit.Create("EDIT", "hello", WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &top, 3));
  EXPECT_EQ(log, (Log{"presubclass attached", "create 0 hello"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
  // Everything else still reaches the edit control's own procedure.
  edit.SendMessage(EM_SETSEL, 0, -1);
  EXPECT_EQ(edit.SendMessage(EM_GETSEL), MAKELRESULT(0, 5));
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "hello");
}

class CSubclassSpy : public CWnd {
 public:
  explicit CSubclassSpy(Log& log) : m_log(log) {}

 protected:
  void PreSubclassWindow() override {
    bool stillOriginal = ::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&AfxWndProc);
    m_log.push_back(stillOriginal ? "presubclass before the procedure changes" : "presubclass too late");
    ModifyStyle(0, ES_READONLY);
  }
  afx_msg LRESULT OnPing(WPARAM, LPARAM) {
    m_log.push_back("ping");
    return 1;
  }
  Log& m_log;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclassSpy, CWnd)
ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, SubclassingRunsPreSubclassFirstAndUnsubclassingRestores) {
  HWND hEdit = ::CreateWindowEx(0, "EDIT", "x", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, top.m_hWnd,
                                reinterpret_cast<HMENU>(12), nullptr, nullptr);
  ASSERT_NE(hEdit, nullptr);
  LONG_PTR original = ::GetWindowLongPtr(hEdit, GWLP_WNDPROC);
  Log log;
  CSubclassSpy spy(log);
  ASSERT_TRUE(spy.SubclassDlgItem(12, &top));
  ::SendMessage(hEdit, WM_PING, 0, 0);
  EXPECT_EQ(log, (Log{"presubclass before the procedure changes", "ping"}));
  EXPECT_TRUE(spy.GetStyle() & ES_READONLY);

  // A second object cannot take a window that has one.
  Log other;
  CSubclassSpy second(other);
  EXPECT_FALSE(second.SubclassWindow(hEdit));
  EXPECT_TRUE(other.empty());

  EXPECT_EQ(spy.UnsubclassWindow(), hEdit);
  EXPECT_EQ(::GetWindowLongPtr(hEdit, GWLP_WNDPROC), original);
  EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
  log.clear();
  ::SendMessage(hEdit, WM_PING, 0, 0);
  EXPECT_TRUE(log.empty());
  ::DestroyWindow(hEdit);
}

// A handler with the wrong signature does not fit its entry.
struct CSignatures : CWnd {
  void OnRightPoint(UINT, CPoint);
  void OnWrongPoint(UINT, POINT);
  int OnWrongResult(UINT, CPoint);
};
template <typename F>
constexpr bool FitsMouseEntry = requires(F f) {
  platform::framework::sig::v_u_p(static_cast<CSignatures*>(nullptr), f, 0u, WPARAM{}, LPARAM{},
                                  static_cast<LRESULT*>(nullptr));
};
static_assert(FitsMouseEntry<decltype(&CSignatures::OnRightPoint)>);
static_assert(!FitsMouseEntry<decltype(&CSignatures::OnWrongPoint)>);
static_assert(!FitsMouseEntry<decltype(&CSignatures::OnWrongResult)>);

}  // namespace
}  // namespace framework_test
