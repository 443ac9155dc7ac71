// Timers: WM_TIMER through the queue after posted messages and paint, on the virtual clock,
// once however late, a procedure called instead of the window, and the ways a timer ends.
#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

std::vector<std::pair<HWND, UINT_PTR>>& ProcCalls() {
  static std::vector<std::pair<HWND, UINT_PTR>> calls;
  return calls;
}
void CALLBACK RecordingTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD) {
  if (msg == WM_TIMER) ProcCalls().emplace_back(hwnd, id);
}

class TimerTest : public UserTest {
 protected:
  void TearDown() override {
    display().setIdleHandler(nullptr);
    UserTest::TearDown();
  }
  // What the queue holds now, dispatched, as (window, message, wParam) of the messages
  // retrieved.
  std::vector<std::tuple<HWND, UINT, WPARAM>> Drain() {
    std::vector<std::tuple<HWND, UINT, WPARAM>> out;
    MSG m;
    for (int guard = 0; guard < 100 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
      out.emplace_back(m.hwnd, m.message, m.wParam);
      DispatchMessage(&m);
    }
    return out;
  }
};

TEST_F(TimerTest, TimersComeThroughTheQueueOnTheVirtualClock) {
  int windowTimers = 0;
  HWND h = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}, nullptr, [&](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_TIMER) ++windowTimers;
    return std::optional<LRESULT>{};
  });
  Drain();
  using M = std::tuple<HWND, UINT, WPARAM>;
  EXPECT_EQ(SetTimer(h, 7, 100, nullptr), 7u);
  EXPECT_TRUE(Drain().empty()) << "not due yet";
  display().advanceClock(100);
  PostMessage(h, WM_USER, 0, 0);
  InvalidateRect(h, nullptr, FALSE);
  EXPECT_EQ(Drain(), (std::vector<M>{{h, WM_USER, 0}, {h, WM_PAINT, 0}, {h, WM_TIMER, 7}}));
  EXPECT_EQ(windowTimers, 1);
  // Long overdue: still one message, then the next interval.
  display().advanceClock(1000);
  EXPECT_EQ(Drain(), (std::vector<M>{{h, WM_TIMER, 7}}));
  display().advanceClock(99);
  EXPECT_TRUE(Drain().empty());
  display().advanceClock(1);
  EXPECT_EQ(Drain(), (std::vector<M>{{h, WM_TIMER, 7}}));
  // SetTimer again replaces it; KillTimer ends it, a second time fails.
  EXPECT_EQ(SetTimer(h, 7, 500, nullptr), 7u);
  display().advanceClock(100);
  EXPECT_TRUE(Drain().empty());
  EXPECT_TRUE(KillTimer(h, 7));
  EXPECT_FALSE(KillTimer(h, 7));
  display().advanceClock(1000);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(TimerTest, ProceduresThreadTimersAndEnds) {
  HWND h = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  Drain();
  ProcCalls().clear();
  ASSERT_EQ(SetTimer(h, 1, 10, RecordingTimerProc), 1u);
  UINT_PTR thread = SetTimer(nullptr, 0, 10, RecordingTimerProc);
  EXPECT_NE(thread, 0u);
  HWND doomed = Create(WS_POPUP, {0, 0, 10, 10});
  SetTimer(doomed, 2, 10, nullptr);
  DestroyWindow(doomed);
  display().advanceClock(10);
  auto got = Drain();
  EXPECT_EQ(got.size(), 2u) << "the destroyed window's timer went with it";
  EXPECT_EQ(ProcCalls(), (std::vector<std::pair<HWND, UINT_PTR>>{{h, 1}, {nullptr, thread}}));
  // A forged WM_TIMER naming a procedure no timer has is not called.
  MSG forged{h, WM_TIMER, 99, reinterpret_cast<LPARAM>(&RecordingTimerProc), 0, {}};
  DispatchMessage(&forged);
  EXPECT_EQ(ProcCalls().size(), 2u);
  EXPECT_TRUE(KillTimer(nullptr, thread));
  KillTimer(h, 1);
  // A bad window.
  SetLastError(0);
  EXPECT_EQ(SetTimer(doomed, 3, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// GetMessage waits for a timer: on the headless display it is due once the display's driver
// moves the clock, and a wait with nothing due still ends the program.
TEST_F(TimerTest, GetMessageWaitsForTheTimer) {
  HWND h = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  Drain();
  SetTimer(h, 5, 200, nullptr);
  display().setIdleHandler([this] { display().advanceClock(50); });
  MSG m{};
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(m.wParam, 5u);
  KillTimer(h, 5);
  display().setIdleHandler(nullptr);
  SetTimer(h, 6, 200, nullptr);
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));  // nothing moves the clock: WM_QUIT
  KillTimer(h, 6);
}

}  // namespace
}  // namespace usertest
