// The pump: the PreTranslateMessage walk from the target window up to the top level, and
// the deletion of temporary objects when the queue is idle.
#include "tests/support/framework_fixture.h"

namespace framework_test {
namespace {

constexpr UINT WM_NESTED = WM_USER + 20;
constexpr UINT WM_INNER = WM_USER + 21;

class CLevel : public CWnd {
 public:
  CLevel(const char* name, Log& log, std::string& consumer) : m_name(name), m_log(log), m_consumer(consumer) {}

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message != WM_KEYDOWN) return FALSE;
    m_log.push_back(m_name);
    return m_consumer == m_name;
  }

 protected:
  afx_msg void OnKeyDown(UINT, UINT, UINT) { m_log.push_back(m_name + " dispatched"); }
  std::string m_name;
  Log& m_log;
  std::string& m_consumer;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLevel, CWnd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

using PumpTest = FrameworkTest;

TEST_F(PumpTest, PreTranslateWalksFromTheTargetUpUntilConsumed) {
  Log log;
  std::string consumer;
  CLevel outer("outer", log, consumer);
  ASSERT_TRUE(outer.CreateEx(0, nullptr, "outer", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr));
  // A window the framework does not know sits between two that it does.
  HWND hPlain =
      ::CreateWindowEx(0, "AfxWnd", "", WS_CHILD | WS_VISIBLE, 0, 0, 150, 100, outer.m_hWnd, nullptr, nullptr, nullptr);
  CLevel middle("middle", log, consumer);
  ASSERT_TRUE(middle.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 80), CWnd::FromHandle(hPlain), 1));
  CLevel target("target", log, consumer);
  ASSERT_TRUE(target.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 40), &middle, 2));

  struct Case {
    const char* consumer;
    Log expected;
  } cases[] = {
      {"", {"target", "middle", "outer", "target dispatched"}},
      {"target", {"target"}},
      {"middle", {"target", "middle"}},
      {"outer", {"target", "middle", "outer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.consumer);
    consumer = c.consumer;
    log.clear();
    ::PostMessage(target.m_hWnd, WM_KEYDOWN, VK_F2, 0);
    AfxPumpPendingMessages();
    EXPECT_EQ(log, c.expected);
  }
}

// A window whose handler holds temporary objects across a nested message loop.
class CTempHolder : public CWnd {
 public:
  HWND first = nullptr;
  HWND second = nullptr;
  bool firstAlive = false;
  std::size_t temporariesAfterNestedLoop = 0;

 protected:
  afx_msg LRESULT OnNested(WPARAM, LPARAM) {
    CWnd* pFirst = CWnd::FromHandle(first);
    PostMessage(WM_INNER);
    AfxPumpPendingMessages();  // as a modal loop inside a handler does
    firstAlive = pFirst->m_hWnd == first;
    temporariesAfterNestedLoop = TemporaryCount();
    return 0;
  }
  afx_msg LRESULT OnInner(WPARAM, LPARAM) {
    CWnd::FromHandle(second);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTempHolder, CWnd)
ON_MESSAGE(WM_NESTED, OnNested)
ON_MESSAGE(WM_INNER, OnInner)
END_MESSAGE_MAP()

TEST_F(PumpTest, TemporariesLiveUntilNoHandlerCanHoldThem) {
  HWND hFirst = ::CreateWindowEx(0, "STATIC", "1", WS_CHILD, 0, 0, 5, 5, top.m_hWnd, nullptr, nullptr, nullptr);
  HWND hSecond = ::CreateWindowEx(0, "STATIC", "2", WS_CHILD, 0, 0, 5, 5, top.m_hWnd, nullptr, nullptr, nullptr);

  // Outside any handler: the same temporary until the pump goes idle.
  CWnd* temp = CWnd::FromHandle(hFirst);
  EXPECT_EQ(CWnd::FromHandle(hFirst), temp);
  EXPECT_EQ(CWnd::FromHandlePermanent(hFirst), nullptr);
  EXPECT_EQ(TemporaryCount(), 1u);
  AfxPumpPendingMessages();
  EXPECT_EQ(TemporaryCount(), 0u);

  // Inside a handler: the nested loop deletes only what its own handlers were given.
  CTempHolder holder;
  ASSERT_TRUE(holder.Create(nullptr, nullptr, 0, CRect(0, 0, 5, 5), &top, 3));
  holder.first = hFirst;
  holder.second = hSecond;
  holder.PostMessage(WM_NESTED);
  AfxPumpPendingMessages();
  EXPECT_TRUE(holder.firstAlive);
  EXPECT_EQ(holder.temporariesAfterNestedLoop, 1u);
  EXPECT_EQ(TemporaryCount(), 0u);

  ::DestroyWindow(hFirst);
  ::DestroyWindow(hSecond);
}

TEST_F(PumpTest, PumpStopsAtQuit) {
  ::PostQuitMessage(3);
  EXPECT_FALSE(AfxPumpPendingMessages());
  MSG msg{};
  ASSERT_FALSE(::GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
}  // namespace framework_test
