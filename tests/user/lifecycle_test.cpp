// Creating and destroying windows: message order, failed creation, stale handles, windows
// that destroy themselves, re-entered handlers.
#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

using platform::user::MessageSpy;

// Only c1 is created with WS_VISIBLE, so only c1 gets WM_SHOWWINDOW and the two position messages.
// The parent hears WM_PARENTNOTIFY after each child's own creation messages and, for c1, before
// the child is shown.
TEST_F(UserTest, ParentWithChildrenIsCreatedAndDestroyedInThePlatformOrder) {
  // Has to exist before the first Create, or the creation messages of p would be missing from the
  // trace.
  MessageSpy spy;
  HWND p = Create(WS_POPUP, {10, 10, 110, 110});
  HWND c1 = Create(WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, p, nullptr, 1);
  HWND c2 = Create(WS_CHILD, {30, 0, 50, 20}, p, nullptr, 2);
  ASSERT_TRUE(p && c1 && c2);
  // The handles are known only once Create has returned, so the names are matched to the recorded
  // messages afterwards.
  std::vector<std::pair<HWND, std::string>> names{{p, "p"}, {c1, "c1"}, {c2, "c2"}};
  EXPECT_EQ(Trace(spy, names), (Seq{
                                   "p WM_NCCREATE",
                                   "p WM_NCCALCSIZE",
                                   "p WM_CREATE",
                                   "p WM_SIZE",
                                   "p WM_MOVE",
                                   "c1 WM_NCCREATE",
                                   "c1 WM_NCCALCSIZE",
                                   "c1 WM_CREATE",
                                   "c1 WM_SIZE",
                                   "c1 WM_MOVE",
                                   "p WM_PARENTNOTIFY",
                                   "c1 WM_SHOWWINDOW",
                                   "c1 WM_WINDOWPOSCHANGING",
                                   "c1 WM_WINDOWPOSCHANGED",
                                   "c2 WM_NCCREATE",
                                   "c2 WM_NCCALCSIZE",
                                   "c2 WM_CREATE",
                                   "c2 WM_SIZE",
                                   "c2 WM_MOVE",
                                   "p WM_PARENTNOTIFY",
                               }));
  // Drops the creation messages, so the next trace holds the destruction alone.
  spy.clear();
  EXPECT_TRUE(DestroyWindow(p));
  // WM_DESTROY parents first, WM_NCDESTROY children first; the children are in z-order,
  // newest on top.
  EXPECT_EQ(Trace(spy, names), (Seq{"p WM_DESTROY", "c2 WM_DESTROY", "c1 WM_DESTROY", "c2 WM_NCDESTROY",
                                    "c1 WM_NCDESTROY", "p WM_NCDESTROY"}));
  EXPECT_FALSE(IsWindow(p));
  EXPECT_FALSE(IsWindow(c1));
  EXPECT_FALSE(IsWindow(c2));
}

TEST_F(UserTest, DestroyingAChildNotifiesItsParentAndUnlinksIt) {
  HWND p = Create(WS_POPUP, {0, 0, 100, 100});
  HWND c = Create(WS_CHILD, {0, 0, 10, 10}, p, nullptr, 7);
  // Constructed after both windows exist, so the first record is the notification about the
  // destruction and not the one sent when the child was created.
  MessageSpy spy;
  EXPECT_TRUE(DestroyWindow(c));
  EXPECT_EQ(Trace(spy, {{p, "p"}, {c, "c"}}), (Seq{"p WM_PARENTNOTIFY", "c WM_DESTROY", "c WM_NCDESTROY"}));
  // WM_PARENTNOTIFY packs two values into wParam: the event in the low word and the child's id in
  // the high word, here the 7 passed to Create.
  EXPECT_EQ(LOWORD(spy.records().front().wParam), WM_DESTROY);
  EXPECT_EQ(HIWORD(spy.records().front().wParam), 7);
  EXPECT_EQ(GetWindow(p, GW_CHILD), nullptr);
}

// One way for a window to refuse its own creation: the handler answers failingMessage with result,
// and expected lists all messages the window then sees. Refusing WM_NCCREATE ends with
// WM_NCDESTROY alone, while refusing WM_CREATE comes late enough for WM_DESTROY to be sent as
// well.
struct FailCase {
  const char* name;
  UINT failingMessage;  // the message whose result makes the creation fail
  LRESULT result;
  Seq expected;
};

TEST_F(UserTest, CreationFailsWhenTheWindowRefusesIt) {
  const FailCase cases[] = {
      {"NCCREATE FALSE", WM_NCCREATE, FALSE, {"w WM_NCCREATE", "w WM_NCDESTROY"}},
      {"CREATE -1",
       WM_CREATE,
       -1,
       {"w WM_NCCREATE", "w WM_NCCALCSIZE", "w WM_CREATE", "w WM_DESTROY", "w WM_NCDESTROY"}},
  };
  HWND p = Create(WS_POPUP, {0, 0, 100, 100});
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND seen = nullptr;
    MessageSpy spy;
    HWND h = Create(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, p,
                    [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                      // Create returns null in these cases, so the handler is the only place where
                      // the handle can be learned for the checks below.
                      seen = hwnd;
                      if (msg == c.failingMessage) return c.result;
                      return std::nullopt;
                    });
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(Trace(spy, {{seen, "w"}}), c.expected);
    EXPECT_FALSE(IsWindow(seen));
    // The refused child must be unlinked as well, which also leaves p childless for the next row.
    EXPECT_EQ(GetWindow(p, GW_CHILD), nullptr);
    // The parent heard nothing of a child that never came to be.
    EXPECT_EQ(Trace(spy, {{p, "p"}}, {WM_PARENTNOTIFY}), Seq{});
  }
}

TEST_F(UserTest, CreationHookSeesTheWindowFirstAndCanRefuseIt) {
  // A hook procedure is a plain function pointer and cannot capture, so the event list and the
  // refuse switch are static. Statics outlive the test body, hence the clear before use.
  static std::vector<std::string> events;
  static bool refuse = false;
  events.clear();
  HHOOK hook = SetWindowsHookEx(
      WH_CBT,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (code == HCBT_CREATEWND) {
          auto* cbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
          events.push_back(std::string("hook ") + cbt->lpcs->lpszName);
          // The handle is already valid inside the hook, although the window has not yet received
          // any message.
          EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(wParam)));
          // A nonzero result from HCBT_CREATEWND refuses the window, and zero lets the creation go
          // on.
          return refuse ? 1 : 0;
        }
        if (code == HCBT_DESTROYWND) events.push_back("destroy hook");
        return 0;
      },
      nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // Writes into the same list as the hook, which makes the order between the hook and the first
  // message visible.
  int spyId = platform::user::AddSpyHook([](const platform::user::SpyRecord& r) {
    if (r.message == WM_NCCREATE) events.push_back("WM_NCCREATE");
  });
  HWND h = Create(WS_POPUP, {0, 0, 10, 10});
  EXPECT_NE(h, nullptr);
  DestroyWindow(h);
  refuse = true;
  EXPECT_EQ(Create(WS_POPUP, {0, 0, 10, 10}), nullptr);
  refuse = false;
  // The spy's callback appends to the static list too, so it is removed here and does not go on
  // recording after the test.
  platform::user::RemoveSpyHook(spyId);
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  // The first window yields the hook, WM_NCCREATE and the destroy hook. The refused one adds only
  // the second "hook test": it gets neither WM_NCCREATE nor a destroy hook.
  EXPECT_EQ(events, (Seq{"hook test", "WM_NCCREATE", "destroy hook", "hook test"}));
}

TEST_F(UserTest, StaleAndMadeUpHandlesAreRefused) {
  HWND p = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  HWND dead = Create(WS_CHILD, {0, 0, 10, 10}, p);
  ASSERT_TRUE(DestroyWindow(dead));
  RECT r{};
  POINT pt{};
  char text[8] = "x";
  // Three kinds of bad handle: one that was valid until a moment ago, a small invented one, and
  // one near the top of the range. The last equals -6, which keeps it clear of the special handles
  // -1, -2 and -3.
  for (HWND h : {dead, reinterpret_cast<HWND>(0x1234), reinterpret_cast<HWND>(~std::uintptr_t{0} - 5)}) {
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_FALSE(GetWindowRect(h, &r));
    EXPECT_FALSE(ClientToScreen(h, &pt));
    EXPECT_FALSE(SetWindowPos(h, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_EQ(GetParent(h), nullptr);
    EXPECT_EQ(GetWindowLongPtr(h, GWL_STYLE), 0);
    EXPECT_EQ(GetWindowText(h, text, sizeof(text)), 0);
    EXPECT_EQ(SetFocus(h), nullptr);
    EXPECT_EQ(GetDC(h), nullptr);
    EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
    // The bad handle serves as the parent here, so the class and style are fine and the creation
    // fails because of the parent.
    EXPECT_EQ(CreateWindow(kClass, "", WS_CHILD, 0, 0, 1, 1, h, nullptr, nullptr, nullptr), nullptr);
  }
  // A child needs a parent, and an unknown class makes no window.
  EXPECT_EQ(CreateWindow(kClass, "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(IsWindow(p));
}

TEST_F(UserTest, AWindowDestroyingItselfInsideItsHandlerIsSafe) {
  HWND p = Create(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  bool after = false;
  // The handler destroys its own window and then the parent while it is still running inside
  // SendMessage. The locals p and after are captured by reference and stay alive for the whole
  // test.
  HWND self = Create(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, p, [&](HWND h, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_USER) return std::optional<LRESULT>();
    EXPECT_TRUE(DestroyWindow(h));
    // The handle is dead at once; calls on it fail instead of reaching freed memory.
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetWindowLongPtr(h, GWL_STYLE), 0);
    EXPECT_EQ(DefWindowProc(h, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_TRUE(DestroyWindow(p));
    after = true;
    return std::optional<LRESULT>(42);
  });
  // The result still reaches the sender although the window that produced it, and its parent, are
  // gone by then.
  EXPECT_EQ(SendMessage(self, WM_USER, 0, 0), 42);
  EXPECT_TRUE(after);
  EXPECT_FALSE(IsWindow(self));
  EXPECT_FALSE(IsWindow(p));
  // A message posted to it before it died is dropped, not dispatched to freed memory.
  platform::user::PumpPendingMessages();
}

TEST_F(UserTest, DestroyWindowDuringDestructionIsHarmless) {
  HWND p = Create(WS_POPUP, {0, 0, 100, 100});
  int destroys = 0;
  HWND c = Create(WS_CHILD, {0, 0, 10, 10}, p, [&](HWND h, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_DESTROY) {
      ++destroys;
      // The nested call reports success but must not send WM_DESTROY again. If it did, this
      // handler would call itself without end, and the count of 1 below would not hold.
      EXPECT_TRUE(DestroyWindow(h));  // already on its way out
      EXPECT_TRUE(IsWindow(h));       // still valid until WM_NCDESTROY is done
    }
    return std::optional<LRESULT>();
  });
  ASSERT_TRUE(c);
  // The child is destroyed by way of its parent, so the nested call on the child arrives while the
  // destruction of p is under way.
  EXPECT_TRUE(DestroyWindow(p));
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(IsWindow(c));
}

TEST_F(UserTest, NestedSendMessageReentersARunningHandler) {
  std::vector<std::string> trail;
  int depth = 0;
  HWND h = Create(WS_POPUP, {0, 0, 10, 10}, nullptr, [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_USER) return std::optional<LRESULT>();
    ++depth;
    trail.push_back("enter " + std::to_string(wParam) + " at " + std::to_string(depth));
    // Recursion stops at 3: the call with 1 sends 2, which sends 3, and each level leaves only
    // after the deeper one has returned.
    if (wParam < 3) SendMessage(hwnd, WM_USER, wParam + 1, 0);
    trail.push_back("leave " + std::to_string(wParam));
    --depth;
    return std::optional<LRESULT>(static_cast<LRESULT>(wParam));
  });
  MessageSpy spy;
  // Each level returns its own wParam, so the outermost sender gets 1 and not the 3 of the
  // innermost call.
  EXPECT_EQ(SendMessage(h, WM_USER, 1, 0), 1);
  EXPECT_EQ(trail, (Seq{"enter 1 at 1", "enter 2 at 2", "enter 3 at 3", "leave 3", "leave 2", "leave 1"}));
  ASSERT_EQ(spy.records().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Records appear in the order the handler was entered. The spy counts nesting from 0, while
    // the local depth counts from 1, so "enter 3 at 3" matches a spy depth of 2.
    EXPECT_EQ(spy.records()[static_cast<std::size_t>(i)].depth, i);
    EXPECT_FALSE(spy.records()[static_cast<std::size_t>(i)].posted);
  }
}

TEST_F(UserTest, SubclassingReturnsThePreviousProcedure) {
  // Static because the replacing procedure is a lambda without captures and still has to find the
  // procedure it forwards to.
  static WNDPROC original = nullptr;
  HWND h = Create(WS_POPUP, {0, 0, 10, 10});
  original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Answers only WM_USER. Everything else goes on to the previous procedure, which is why
        // setting and reading the text still work below.
        if (msg == WM_USER) return 7;
        return CallWindowProc(original, hwnd, msg, wParam, lParam);
      })));
  EXPECT_EQ(original, &TestProc);
  EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 7);
  EXPECT_TRUE(SetWindowText(h, "sub"));
  char buf[8];
  EXPECT_EQ(GetWindowText(h, buf, sizeof(buf)), 3);
  EXPECT_STREQ(buf, "sub");
}

TEST_F(UserTest, WindowDataAndExtraBytes) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  // Room for three pointer-sized slots. DWLP_USER is the offset of the third, 16 with 8-byte
  // pointers, so it is the last valid slot, and offset 24 already lies past the end.
  wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
  wc.lpszClassName = "UserTestExtra";
  ATOM atom = RegisterClass(&wc);
  ASSERT_NE(atom, 0);
  EXPECT_EQ(RegisterClass(&wc), 0);  // duplicates fail
  // The class is found although the name is in lower case. GetClassName below still reports the
  // spelling used at registration.
  HWND h = CreateWindow("usertestextra", "a long title", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  // Setting returns the previous value, and 0 shows that the extra bytes start out cleared.
  EXPECT_EQ(SetWindowLongPtr(h, DWLP_USER, 1234), 0);
  EXPECT_EQ(GetWindowLongPtr(h, DWLP_USER), 1234);
  EXPECT_EQ(GetWindowLongPtr(h, 3 * static_cast<int>(sizeof(LONG_PTR))), 0);  // past the end
  EXPECT_EQ(SetWindowLongPtr(h, -100, 5), 0);
  EXPECT_EQ(SetWindowLongPtr(h, GWLP_USERDATA, 99), 0);
  EXPECT_EQ(GetWindowLongPtr(h, GWLP_USERDATA), 99);
  // The visible bit does not change through the style.
  SetWindowLongPtr(h, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_BORDER);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_BORDER));
  // Text is truncated to the buffer, always terminated.
  char small[5];
  // A buffer of 5 holds 4 characters and the terminator. The returned count leaves out the
  // terminator, while GetWindowTextLength still gives the full 12.
  EXPECT_EQ(GetWindowText(h, small, sizeof(small)), 4);
  EXPECT_STREQ(small, "a lo");
  EXPECT_EQ(GetWindowTextLength(h), 12);
  char cls[32];
  EXPECT_EQ(GetClassName(h, cls, sizeof(cls)), 13);
  EXPECT_STREQ(cls, "UserTestExtra");
  EXPECT_FALSE(UnregisterClass("UserTestExtra", nullptr));  // a window still uses it
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClass("UserTestExtra", nullptr));
}

}  // namespace
}  // namespace usertest
