// Focus and activation: moving the focus, hiding and destroying the focused window,
// activation of top-level windows.
#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

using platform::user::MessageSpy;

const std::vector<UINT> kFocus{WM_SETFOCUS, WM_KILLFOCUS};

class FocusTest : public UserTest {
 protected:
  void SetUp() override {
    top = Create(WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    a = Create(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top, nullptr, 1);
    b = Create(WS_CHILD | WS_VISIBLE, {60, 0, 110, 50}, top, nullptr, 2);
  }
  std::vector<std::pair<HWND, std::string>> names() { return {{top, "top"}, {a, "a"}, {b, "b"}}; }
  HWND top{}, a{}, b{};
};

TEST_F(FocusTest, FocusMovesBetweenSiblingsWithKillBeforeSet) {
  EXPECT_EQ(GetFocus(), top);  // DefWindowProc's WM_ACTIVATE focused the new window
  EXPECT_EQ(SetFocus(a), top);
  HWND focusDuringKill = nullptr;
  WPARAM killArg = 0, setArg = 0;
  int spyId = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
    if (r.message == WM_KILLFOCUS && r.hwnd == a) {
      focusDuringKill = GetFocus();
      killArg = r.wParam;
    }
    if (r.message == WM_SETFOCUS && r.hwnd == b) setArg = r.wParam;
  });
  MessageSpy spy;
  EXPECT_EQ(SetFocus(b), a);
  platform::user::RemoveSpyHook(spyId);
  EXPECT_EQ(Trace(spy, names(), kFocus), (Seq{"a WM_KILLFOCUS", "b WM_SETFOCUS"}));
  EXPECT_EQ(killArg, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(setArg, reinterpret_cast<WPARAM>(a));
  // The focus is already recorded as moving when WM_KILLFOCUS arrives.
  EXPECT_EQ(focusDuringKill, b);
  EXPECT_EQ(GetFocus(), b);
  // Focusing the focused window again sends nothing.
  spy.clear();
  EXPECT_EQ(SetFocus(b), b);
  EXPECT_EQ(Trace(spy, names(), kFocus), Seq{});
}

TEST_F(FocusTest, AKillFocusHandlerThatMovesTheFocusWins) {
  HWND c = Create(WS_CHILD | WS_VISIBLE, {120, 0, 150, 50}, top, [&](HWND, UINT msg, WPARAM, LPARAM) {
    // An in-place editor commits when it loses the focus; here it hands it to b instead.
    if (msg == WM_KILLFOCUS) SetFocus(b);
    return std::optional<LRESULT>();
  });
  SetFocus(c);
  MessageSpy spy;
  SetFocus(a);
  EXPECT_EQ(GetFocus(), b);
  // a was already recorded as the focus when c's handler moved it on, so a hears of losing
  // a focus it never heard it had; it gets no WM_SETFOCUS.
  EXPECT_EQ(Trace(spy, {{a, "a"}, {b, "b"}, {c, "c"}}, kFocus),
            (Seq{"c WM_KILLFOCUS", "a WM_KILLFOCUS", "b WM_SETFOCUS"}));
}

TEST_F(FocusTest, HidingOrDestroyingTheFocusMovesItToTheParent) {
  struct Case {
    const char* name;
    std::function<void(HWND)> act;
  };
  const Case cases[] = {
      {"hide", [](HWND h) { ShowWindow(h, SW_HIDE); }},
      {"destroy", [](HWND h) { DestroyWindow(h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND box = Create(WS_CHILD | WS_VISIBLE, {0, 60, 100, 100}, top);
    HWND inner = Create(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, box);
    SetFocus(inner);
    MessageSpy spy;
    c.act(box);  // an ancestor of the focus
    EXPECT_EQ(GetFocus(), top);
    EXPECT_EQ(Trace(spy, {{inner, "inner"}, {top, "top"}}, kFocus), (Seq{"inner WM_KILLFOCUS", "top WM_SETFOCUS"}));
    DestroyWindow(box);
  }
}

TEST_F(FocusTest, FocusToAHiddenWindowIsAllowedToADestroyedOneIsNot) {
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(SetFocus(b), top);
  EXPECT_EQ(GetFocus(), b);
  HWND gone = Create(WS_CHILD, {0, 0, 1, 1}, top);
  DestroyWindow(gone);
  MessageSpy spy;
  EXPECT_EQ(SetFocus(gone), nullptr);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(Trace(spy, names(), kFocus), Seq{});
  // Nor to a disabled one.
  EnableWindow(a, FALSE);
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SetFocus(nullptr), b);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, DestroyingTheActiveWindowActivatesItsOwner) {
  HWND owned = Create(WS_POPUP | WS_VISIBLE, {20, 20, 80, 80}, top);
  HWND later = Create(WS_POPUP | WS_VISIBLE, {150, 150, 200, 200});
  SetActiveWindow(owned);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetParent(owned), top);  // a popup answers its owner
  MessageSpy spy;
  DestroyWindow(owned);
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), top);
  EXPECT_EQ(Trace(spy, {{top, "top"}, {later, "later"}}, {WM_ACTIVATE}), Seq{"top WM_ACTIVATE"});
  // Owned windows die with their owner, before it.
  HWND owned2 = Create(WS_POPUP, {0, 0, 10, 10}, a);  // the owner is the root of hWndParent
  EXPECT_EQ(GetWindow(owned2, GW_OWNER), top);
  spy.clear();
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(owned2));
  EXPECT_EQ(Trace(spy, {{top, "top"}, {owned2, "owned"}}, {WM_DESTROY}), (Seq{"owned WM_DESTROY", "top WM_DESTROY"}));
  EXPECT_EQ(GetActiveWindow(), later);
}

TEST_F(FocusTest, ActivationMessagesInOrder) {
  HWND other = Create(WS_POPUP | WS_VISIBLE, {150, 150, 200, 200});
  MessageSpy spy;
  EXPECT_EQ(SetActiveWindow(top), other);
  EXPECT_EQ(Trace(spy, {{top, "top"}, {other, "other"}}, {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}),
            (Seq{"other WM_NCACTIVATE", "other WM_ACTIVATE", "top WM_NCACTIVATE", "top WM_ACTIVATE",
                 "other WM_KILLFOCUS", "top WM_SETFOCUS"}));
  // The host losing the focus deactivates; gaining it reactivates the same window.
  spy.clear();
  platform::display::InputEvent ev;
  ev.type = platform::display::InputEvent::Type::FocusLost;
  display().inject(ev);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  ev.type = platform::display::InputEvent::Type::FocusGained;
  display().inject(ev);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(Trace(spy, {{top, "top"}, {other, "other"}}, {WM_ACTIVATE, WM_ACTIVATEAPP}),
            (Seq{"top WM_ACTIVATE", "top WM_ACTIVATEAPP", "other WM_ACTIVATEAPP", "top WM_ACTIVATEAPP",
                 "other WM_ACTIVATEAPP", "top WM_ACTIVATE"}));
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(UserTest, ZOrderKeepsOwnedWindowsAboveTheirOwnerAndTopmostWindowsAboveAll) {
  HWND a = Create(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  HWND menu = Create(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, nullptr, nullptr, 0, kClass, WS_EX_TOPMOST);
  HWND owned = Create(WS_POPUP | WS_VISIBLE, {0, 0, 20, 20}, a);
  HWND b = Create(WS_POPUP | WS_VISIBLE, {0, 0, 30, 30});
  auto order = [] {
    std::vector<HWND> out;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{menu, b, owned, a}));
  SetActiveWindow(a);
  EXPECT_EQ(order(), (std::vector<HWND>{menu, owned, a, b}));
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), menu);
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), owned);
  EXPECT_EQ(WindowFromPoint(POINT{25, 25}), a);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order().back(), a);
  EXPECT_EQ(WindowFromPoint(POINT{25, 25}), b);
  EXPECT_EQ(WindowFromPoint(POINT{300, 200}), GetDesktopWindow());
}

}  // namespace
}  // namespace usertest
