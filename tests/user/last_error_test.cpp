// The last-error value: what failing calls leave in it, that succeeding ones leave it alone,
// and that each thread has its own.
#include <thread>

#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

// Drives a set of window, clipboard, hook and caret calls into failure and checks both the return
// value and the last-error value each one leaves. One test walks a table of rows built from this
// struct, handing every row a live and a destroyed window. The second makes calls that succeed, or
// merely answer no, after storing a marker that must survive. The third compares two threads. What
// they share is the calling thread's last-error value, so each test stores a known value before
// the calls it checks.
struct ErrorCase {
  const char* call;
  std::function<LONG_PTR(HWND live, HWND dead)> run;
  LONG_PTR result;
  DWORD error;
};

// A marker that no row expects and that differs from ERROR_SUCCESS. A call that fails without
// setting an error, or one that clears the value, therefore shows up as a mismatch.
constexpr DWORD kUntouched = 0xBEEF;

TEST_F(UserTest, FailingCallsSetTheLastErrorTheyDocument) {
  // Several rows depend on how bare this window is: it has no children, so the lookup of id 77
  // finds nothing, and no scroll bar styles, so the request for SB_VERT ends in
  // ERROR_NO_SCROLLBARS.
  HWND live = Create(WS_POPUP, {0, 0, 50, 50});
  HWND dead = Create(WS_POPUP, {0, 0, 50, 50});
  ASSERT_TRUE(live && dead);
  // Destroyed only after the assertion above has seen both handles non-null, so the rows get a
  // handle that really named a window once, not a null one.
  DestroyWindow(dead);
  RECT r{};
  POINT pt{};
  // The first field must hold the structure's size. With it and the mask filled in, the
  // GetScrollInfo rows fail over the window or the bar and not over a malformed structure.
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  // Rows that capture by reference write to r, pt and si above, so the table must not outlive this
  // test body. Order matters for the clipboard: the OpenClipboard row fails and leaves it closed
  // for the two rows that expect ERROR_CLIPBOARD_NOT_OPEN. In the scroll range row, -2 to
  // INT32_MAX spans 2147483649, more than a 32-bit int can hold.
  const std::vector<ErrorCase> cases = {
      {"SendMessage", [](HWND, HWND d) { return SendMessage(d, WM_NULL, 0, 0); }, 0, ERROR_INVALID_WINDOW_HANDLE},
      {"PostMessage", [](HWND, HWND d) { return PostMessage(d, WM_NULL, 0, 0); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"DestroyWindow", [](HWND, HWND d) { return DestroyWindow(d); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"DestroyWindow desktop", [](HWND, HWND) { return DestroyWindow(GetDesktopWindow()); }, FALSE,
       ERROR_ACCESS_DENIED},
      {"GetWindowRect", [&](HWND, HWND d) { return GetWindowRect(d, &r); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"GetWindowRect null", [](HWND l, HWND) { return GetWindowRect(l, nullptr); }, FALSE, ERROR_INVALID_PARAMETER},
      {"GetClientRect", [&](HWND, HWND d) { return GetClientRect(d, &r); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"ClientToScreen", [&](HWND, HWND d) { return ClientToScreen(d, &pt); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"MapWindowPoints", [&](HWND l, HWND d) { return MapWindowPoints(l, d, &pt, 1); }, 0,
       ERROR_INVALID_WINDOW_HANDLE},
      {"GetParent", [](HWND, HWND d) { return reinterpret_cast<LONG_PTR>(GetParent(d)); }, 0,
       ERROR_INVALID_WINDOW_HANDLE},
      {"GetWindow", [](HWND, HWND d) { return reinterpret_cast<LONG_PTR>(GetWindow(d, GW_CHILD)); }, 0,
       ERROR_INVALID_WINDOW_HANDLE},
      {"GetWindow bad command", [](HWND l, HWND) { return reinterpret_cast<LONG_PTR>(GetWindow(l, 42)); }, 0,
       ERROR_INVALID_GW_COMMAND},
      {"GetDlgItem", [](HWND, HWND d) { return reinterpret_cast<LONG_PTR>(GetDlgItem(d, 1)); }, 0,
       ERROR_INVALID_WINDOW_HANDLE},
      {"GetDlgItem no such id", [](HWND l, HWND) { return reinterpret_cast<LONG_PTR>(GetDlgItem(l, 77)); }, 0,
       ERROR_CONTROL_ID_NOT_FOUND},
      {"GetDlgCtrlID", [](HWND, HWND d) { return GetDlgCtrlID(d); }, 0, ERROR_INVALID_WINDOW_HANDLE},
      {"SetParent", [](HWND l, HWND d) { return reinterpret_cast<LONG_PTR>(SetParent(l, d)); }, 0,
       ERROR_INVALID_WINDOW_HANDLE},
      {"GetWindowLongPtr", [](HWND, HWND d) { return GetWindowLongPtr(d, GWL_STYLE); }, 0, ERROR_INVALID_WINDOW_HANDLE},
      {"GetWindowLongPtr bad index", [](HWND l, HWND) { return GetWindowLongPtr(l, 64); }, 0, ERROR_INVALID_INDEX},
      {"SetWindowLong bad index", [](HWND l, HWND) { return SetWindowLong(l, -100, 1); }, 0, ERROR_INVALID_INDEX},
      {"GetWindowText",
       [](HWND, HWND d) {
         char buf[8];
         return GetWindowText(d, buf, 8);
       },
       0, ERROR_INVALID_WINDOW_HANDLE},
      {"GetWindowTextLength", [](HWND, HWND d) { return GetWindowTextLength(d); }, 0, ERROR_INVALID_WINDOW_HANDLE},
      {"SetWindowText", [](HWND, HWND d) { return SetWindowText(d, "x"); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"GetClassName",
       [](HWND, HWND d) {
         char buf[8];
         return GetClassName(d, buf, 8);
       },
       0, ERROR_INVALID_WINDOW_HANDLE},
      {"GetClassLongPtr bad index", [](HWND l, HWND) { return static_cast<LONG_PTR>(GetClassLongPtr(l, 64)); }, 0,
       ERROR_INVALID_INDEX},
      {"SetWindowPos", [](HWND, HWND d) { return SetWindowPos(d, nullptr, 0, 0, 1, 1, SWP_NOZORDER); }, FALSE,
       ERROR_INVALID_WINDOW_HANDLE},
      {"MoveWindow", [](HWND, HWND d) { return MoveWindow(d, 0, 0, 1, 1, TRUE); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"ShowWindow", [](HWND, HWND d) { return ShowWindow(d, SW_SHOW); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"EnableWindow", [](HWND, HWND d) { return EnableWindow(d, FALSE); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"SetFocus", [](HWND, HWND d) { return reinterpret_cast<LONG_PTR>(SetFocus(d)); }, 0,
       ERROR_INVALID_WINDOW_HANDLE},
      {"SetActiveWindow", [](HWND, HWND d) { return reinterpret_cast<LONG_PTR>(SetActiveWindow(d)); }, 0,
       ERROR_INVALID_WINDOW_HANDLE},
      {"InvalidateRect", [](HWND, HWND d) { return InvalidateRect(d, nullptr, TRUE); }, FALSE,
       ERROR_INVALID_WINDOW_HANDLE},
      {"UpdateWindow", [](HWND, HWND d) { return UpdateWindow(d); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"GetDC", [](HWND, HWND d) { return reinterpret_cast<LONG_PTR>(GetDC(d)); }, 0, ERROR_INVALID_WINDOW_HANDLE},
      {"BeginPaint null", [](HWND l, HWND) { return reinterpret_cast<LONG_PTR>(BeginPaint(l, nullptr)); }, 0,
       ERROR_INVALID_PARAMETER},
      {"CreateWindowEx bad parent",
       [](HWND, HWND d) {
         // The class is a registered one, so the dead parent is the only thing wrong with this
         // call.
         return reinterpret_cast<LONG_PTR>(
             CreateWindowEx(0, kClass, "", WS_CHILD, 0, 0, 1, 1, d, nullptr, nullptr, nullptr));
       },
       0, ERROR_INVALID_WINDOW_HANDLE},
      {"CreateWindowEx child without parent",
       [](HWND, HWND) {
         // A null parent is not a bad handle but a missing one, which is why this row expects a
         // different code from the one before it.
         return reinterpret_cast<LONG_PTR>(
             CreateWindowEx(0, kClass, "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
       },
       0, ERROR_TLW_WITH_WSCHILD},
      {"GetScrollInfo", [&](HWND, HWND d) { return GetScrollInfo(d, SB_VERT, &si); }, FALSE,
       ERROR_INVALID_WINDOW_HANDLE},
      {"GetScrollInfo bad bar", [&](HWND l, HWND) { return GetScrollInfo(l, 7, &si); }, FALSE, ERROR_INVALID_PARAMETER},
      {"GetScrollInfo no bars", [&](HWND l, HWND) { return GetScrollInfo(l, SB_VERT, &si); }, FALSE,
       ERROR_NO_SCROLLBARS},
      {"ShowScrollBar bad bar", [](HWND l, HWND) { return ShowScrollBar(l, 9, TRUE); }, FALSE, ERROR_INVALID_PARAMETER},
      {"SetScrollRange too wide", [](HWND l, HWND) { return SetScrollRange(l, SB_VERT, -2, INT32_MAX, FALSE); }, FALSE,
       ERROR_INVALID_SCROLLBAR_RANGE},
      {"CreateCaret", [](HWND, HWND d) { return CreateCaret(d, nullptr, 1, 1); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"OpenClipboard", [](HWND, HWND d) { return OpenClipboard(d); }, FALSE, ERROR_INVALID_WINDOW_HANDLE},
      {"EmptyClipboard not open", [](HWND, HWND) { return EmptyClipboard(); }, FALSE, ERROR_CLIPBOARD_NOT_OPEN},
      {"GetClipboardData not open", [](HWND, HWND) { return reinterpret_cast<LONG_PTR>(GetClipboardData(CF_TEXT)); }, 0,
       ERROR_CLIPBOARD_NOT_OPEN},
      {"UnhookWindowsHookEx", [](HWND, HWND) { return UnhookWindowsHookEx(reinterpret_cast<HHOOK>(0x1234)); }, FALSE,
       ERROR_INVALID_HOOK_HANDLE},
      {"SetWindowsHookEx unknown hook",
       [](HWND, HWND) {
         // The procedure is valid, so the hook id 99 is what gets refused. The lambda captures
         // nothing, which lets it convert to the plain function pointer a hook needs.
         return reinterpret_cast<LONG_PTR>(SetWindowsHookEx(
             99, [](int, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr, 0));
       },
       0, ERROR_INVALID_HOOK_FILTER},
  };
  for (const ErrorCase& c : cases) {
    // Stored again for every row, because many neighbouring rows expect the same code and a
    // leftover from the previous row would otherwise pass for a new one.
    SetLastError(kUntouched);
    EXPECT_EQ(c.run(live, dead), c.result) << c.call;
    EXPECT_EQ(GetLastError(), c.error) << c.call;
  }
}

// The marker is stored once and checked once at the end, so a single call in between that touches
// the value fails the test.
TEST_F(UserTest, SucceedingCallsLeaveTheLastErrorAlone) {
  HWND w = Create(WS_POPUP, {0, 0, 50, 50});
  ASSERT_TRUE(w);
  SetLastError(kUntouched);
  RECT r{};
  EXPECT_TRUE(GetWindowRect(w, &r));
  // The length is 4 because the fixture titles its windows "test".
  EXPECT_EQ(SendMessage(w, WM_GETTEXTLENGTH, 0, 0), 4);
  EXPECT_EQ(GetParent(w), nullptr);  // none, but no failure
  // FALSE is the answer to the question here, not a failure, so even a made-up handle must leave
  // the marker in place.
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(0x1234)));
  EXPECT_EQ(GetLastError(), kUntouched);
}

TEST_F(UserTest, EachThreadHasItsOwnLastError) {
  SetLastError(ERROR_INVALID_PARAMETER);
  DWORD seenByOther = 0;
  std::thread other([&] {
    seenByOther = GetLastError();
    // Stores a different code from the first thread's, so that a value shared between threads
    // would be caught by the last check.
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  });
  // Joining first makes reading seenByOther free of a race and guarantees that the other thread's
  // store has already happened when this thread looks at its own value.
  other.join();
  EXPECT_EQ(seenByOther, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace usertest
