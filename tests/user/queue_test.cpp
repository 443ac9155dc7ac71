// The queue: order, filters, quit, and the headless ending.
#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

using T = platform::display::InputEvent::Type;

// The click is queued before either post and the new window is already waiting to be painted, so
// the expected order shows precedence by kind of message, not by arrival. Within one kind, arrival
// order holds: WM_USER + 1 before WM_USER + 2.
TEST_F(UserTest, PostedMessagesComeFirstThenInputThenPaint) {
  HWND h = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  Click(10, 10);
  PostMessage(h, WM_USER + 1, 0, 0);
  PostMessage(h, WM_USER + 2, 0, 0);
  std::vector<UINT> order;
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    // Messages for other windows are dispatched but not recorded, so they cannot disturb the
    // expected list.
    if (m.hwnd == h) order.push_back(m.message);
    DispatchMessage(&m);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT}));
}

TEST_F(UserTest, FiltersAndNoRemove) {
  HWND a = Create(WS_POPUP, {0, 0, 10, 10});
  HWND child = Create(WS_CHILD, {0, 0, 5, 5}, a);
  HWND b = Create(WS_POPUP, {0, 0, 10, 10});
  PostMessage(b, WM_USER, 1, 0);
  PostMessage(child, WM_USER + 5, 2, 0);
  PostMessage(a, WM_USER, 3, 0);
  MSG m;
  // A window filter takes its children's messages too; the range narrows further.
  ASSERT_TRUE(PeekMessage(&m, a, 0, 0, PM_NOREMOVE));
  // The post to b (wParam 1) is older but fails the window filter, so the child's message is the
  // first match. PM_NOREMOVE leaves it queued, which is why wParam 2 turns up again at the end.
  EXPECT_EQ(m.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&m, a, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1u);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(UserTest, QuitComesAfterPostedMessagesWhateverTheFilter) {
  HWND h = Create(WS_POPUP, {0, 0, 10, 10});
  PostMessage(h, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  // The filter admits only WM_USER for h, yet WM_QUIT passes it. PM_NOREMOVE keeps the quit
  // pending for the GetMessage below, which returns FALSE and uses it up.
  ASSERT_TRUE(PeekMessage(&m, h, WM_USER, WM_USER, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(UserTest, HeadlessGetMessageEndsWhenThereIsNoMoreInput) {
  HWND h = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  int idle = 0;
  display().setIdleHandler([&] {
    // The driver is asked only once the program waits, with everything painted.
    if (++idle == 1) Click(10, 10);
  });
  std::vector<UINT> seen;
  MSG m;
  while (GetMessage(&m, nullptr, 0, 0)) {
    if (m.hwnd == h) seen.push_back(m.message);
    DispatchMessage(&m);
  }
  // The handler captures the local idle by reference, so it must be removed before this test
  // returns.
  display().setIdleHandler(nullptr);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(seen, (std::vector<UINT>{WM_PAINT, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  // The first idle call injects the click; the second adds nothing, and that ends the wait with
  // WM_QUIT.
  EXPECT_EQ(idle, 2);
  EXPECT_GT(display().presentCount(), 0u);
  EXPECT_EQ(GetMessageTime(), static_cast<LONG>(display().now()));
}

TEST_F(UserTest, TheHostTitleFollowsTheMainWindowsCaption) {
  HWND main = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION, {0, 0, 100, 100});
  SetWindowText(main, "Main");
  HWND owned = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION, {10, 10, 50, 50}, main);
  SetWindowText(owned, "About");
  EXPECT_EQ(display().title(), "Main");
  DestroyWindow(main);
  // Destroying the owner takes its owned window along, so no caption is left to show.
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_EQ(display().title(), "");
}

TEST_F(UserTest, AResizedHostResizesTheScreenAndRepaintsIt) {
  auto& d = platform::display::InstallHeadlessDisplay(200, 100);
  platform::display::InputEvent ev;
  ev.type = T::Resize;
  ev.width = 200;
  ev.height = 100;
  // Installing the display is followed by a Resize event, which the pump must process before the
  // metrics are checked.
  d.inject(ev);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 200);
  RECT r;
  GetWindowRect(GetDesktopWindow(), &r);
  EXPECT_EQ(r.bottom, 100);
  EXPECT_EQ(d.presented().at(199, 99), platform::gdi::PixelFromColorRef(GetSysColor(COLOR_BACKGROUND)));
  // Back to the suite's screen.
  s_display = &platform::display::InstallHeadlessDisplay(320, 240);
  // ev still has type Resize, so only its size changes.
  ev.width = 320;
  ev.height = 240;
  s_display->inject(ev);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
}

}  // namespace
}  // namespace usertest
