// Geometry at the edges of int: coordinates from the display and from window placement are
// kept within the coordinate limit, and the mapping functions saturate instead of wrapping.
// Under the undefined-behaviour sanitizer an overflow anywhere on these paths fails here.
#include <climits>

#include "platform/base/int_math.h"
#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

constexpr LONG kLimit = platform::kCoordinateLimit;

class GeometryLimitsTest : public UserTest {};

// Points near the limits of int saturate on their way between client and screen.
TEST_F(GeometryLimitsTest, MappingSaturates) {
  HWND top = Create(WS_POPUP | WS_VISIBLE, RECT{100, 50, 300, 250});
  HWND child = Create(WS_CHILD | WS_VISIBLE, RECT{10, 20, 60, 70}, top);
  struct Case {
    POINT in;
    POINT toScreen;
    POINT toClient;
  };
  const Case cases[] = {
      {{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MAX - 110, INT_MAX - 70}},
      {{INT_MIN, INT_MIN}, {INT_MIN + 110, INT_MIN + 70}, {INT_MIN, INT_MIN}},
      {{INT_MAX - 5, INT_MIN + 5}, {INT_MAX, INT_MIN + 75}, {INT_MAX - 115, INT_MIN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
    POINT p = c.in;
    ASSERT_TRUE(ClientToScreen(child, &p));
    EXPECT_EQ(p.x, c.toScreen.x);
    EXPECT_EQ(p.y, c.toScreen.y);
    p = c.in;
    ASSERT_TRUE(ScreenToClient(child, &p));
    EXPECT_EQ(p.x, c.toClient.x);
    EXPECT_EQ(p.y, c.toClient.y);
    p = c.in;
    MapWindowPoints(child, nullptr, &p, 1);
    EXPECT_EQ(p.x, c.toScreen.x);
    EXPECT_EQ(p.y, c.toScreen.y);
  }
}

// Window positions and sizes, whether asked for or set by the window itself while it is
// placed, stay within the limit, and the rectangle keeps its size where it fits.
TEST_F(GeometryLimitsTest, PlacementIsClampedToTheLimit) {
  struct Case {
    int x, y, cx, cy;
    RECT expected;  // parent coordinates
  };
  const Case cases[] = {
      {INT_MAX, INT_MIN, INT_MAX, INT_MAX, RECT{kLimit, -kLimit, kLimit, 0}},
      {INT_MIN + 1, INT_MAX, 100, 50, RECT{-kLimit, kLimit, -kLimit + 100, kLimit}},  // INT_MIN is CW_USEDEFAULT
      {kLimit - 10, 0, 100, INT_MIN, RECT{kLimit - 10, 0, kLimit, 0}},
  };
  HWND top = Create(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy);
    HWND moved = Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top);
    ASSERT_TRUE(SetWindowPos(moved, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE));
    HWND created =
        CreateWindowEx(0, kClass, "", WS_CHILD | WS_VISIBLE, c.x, c.y, c.cx, c.cy, top, nullptr, nullptr, nullptr);
    // A window that answers WM_WINDOWPOSCHANGING with a placement of its own.
    HWND stubborn = Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, top, [c](HWND, UINT msg, WPARAM, LPARAM l) {
      if (msg == WM_WINDOWPOSCHANGING) {
        auto* wp = reinterpret_cast<WINDOWPOS*>(l);
        *wp = WINDOWPOS{wp->hwnd, wp->hwndInsertAfter, c.x, c.y, c.cx, c.cy, wp->flags};
      }
      return std::optional<LRESULT>();
    });
    SetWindowPos(stubborn, nullptr, 1, 1, 5, 5, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND h : {moved, created, stubborn}) {
      RECT r{};
      GetWindowRect(h, &r);
      MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
      EXPECT_EQ(r.left, c.expected.left);
      EXPECT_EQ(r.top, c.expected.top);
      EXPECT_EQ(r.right, c.expected.right);
      EXPECT_EQ(r.bottom, c.expected.bottom);
    }
  }
}

// The pointer from the display is kept within the limit: the cursor position, the mouse
// messages and a window dragged by its caption all stay defined.
TEST_F(GeometryLimitsTest, PointerFromTheDisplayIsClamped) {
  using T = platform::display::InputEvent::Type;
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 220, 180});
  platform::user::PumpPendingMessages();
  Mouse(T::MouseMove, INT_MAX, INT_MIN);
  platform::user::PumpPendingMessages();
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, kLimit);
  EXPECT_EQ(p.y, -kLimit);

  // A drag of the caption to the far corner of int and back.
  Mouse(T::MouseMove, 100, 30);
  Mouse(T::MouseDown, 100, 30);
  Mouse(T::MouseMove, INT_MAX, INT_MAX);
  Mouse(T::MouseMove, INT_MIN, INT_MIN);
  Mouse(T::MouseUp, INT_MIN, INT_MIN);
  platform::user::PumpPendingMessages();
  RECT r{};
  GetWindowRect(top, &r);
  EXPECT_GE(r.left, -kLimit);
  EXPECT_LE(r.right, kLimit);
  EXPECT_GE(r.top, -kLimit);
  EXPECT_LE(r.bottom, kLimit);
}

}  // namespace
}  // namespace usertest
