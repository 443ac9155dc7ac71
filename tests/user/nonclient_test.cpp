// The non-client area: its size by style, its hit codes, and what clicks in it do.
#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

using platform::user::MessageSpy;
using T = platform::display::InputEvent::Type;

// A style combination and the gap in pixels it leaves between the window's edge and its client
// area on each side.
struct InsetCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  RECT insets;  // left, top, right, bottom
};

TEST_F(UserTest, ClientAreaFollowsTheFrameStyles) {
  // The insets add up. A border of 1 and a client edge of 2 give 3; a frame of 3 and 19 for the
  // caption give 22 at the top, or 23 with the thick frame of 4; a scroll bar adds 16, so 2
  // becomes 18 on the right.
  const InsetCase cases[] = {
      {"plain popup", WS_POPUP, 0, {0, 0, 0, 0}},
      {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
      {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
      {"border and client edge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 3, 3}},
      {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, {3, 3, 3, 3}},
      {"caption", WS_POPUP | WS_CAPTION, 0, {3, 22, 3, 3}},
      {"modal frame with caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {3, 22, 3, 3}},
      {"thick frame with caption", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, {4, 23, 4, 4}},
      {"overlapped gets a caption", WS_OVERLAPPED, 0, {3, 22, 3, 3}},
      {"vertical scroll bar", WS_POPUP | WS_VSCROLL, WS_EX_CLIENTEDGE, {2, 2, 18, 2}},
      {"both scroll bars", WS_CHILD | WS_HSCROLL | WS_VSCROLL | WS_BORDER, 0, {1, 1, 17, 17}},
  };
  // Needed only for the row with WS_CHILD; the others are created without a parent.
  HWND parent = Create(WS_POPUP, {0, 0, 300, 300});
  for (const InsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h =
        Create(c.style, {10, 20, 210, 170}, (c.style & WS_CHILD) ? parent : nullptr, nullptr, 0, kClass, c.exStyle);
    ASSERT_TRUE(h);
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    // The client rectangle starts at 0,0, so its origin converted to the screen plus its size
    // gives the far corner, which can then be compared with the window rectangle.
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    EXPECT_EQ(origin.x - wr.left, c.insets.left);
    EXPECT_EQ(origin.y - wr.top, c.insets.top);
    EXPECT_EQ(wr.right - (origin.x + cr.right), c.insets.right);
    EXPECT_EQ(wr.bottom - (origin.y + cr.bottom), c.insets.bottom);
    // AdjustWindowRectEx is the inverse, scroll bars aside.
    if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
      // Starts from the client size and must grow back to the window's 200 by 150. With a caption,
      // the client area is 194 by 125, and adding 3 + 3 across and 22 + 3 down restores it.
      RECT r{0, 0, cr.right, cr.bottom};
      // WS_OVERLAPPED is zero and says nothing of a caption, although the created window gets one.
      // The caption bits are added here so that both sides describe the same frame.
      DWORD style = c.style == WS_OVERLAPPED ? WS_OVERLAPPED | WS_CAPTION : c.style;
      AdjustWindowRectEx(&r, style, FALSE, c.exStyle);
      EXPECT_EQ(r.right - r.left, wr.right - wr.left);
      EXPECT_EQ(r.bottom - r.top, wr.bottom - wr.top);
    }
    DestroyWindow(h);
  }
}

struct HitCase {
  // Measured from the window's top left corner. The test adds the window's position, because
  // WM_NCHITTEST takes screen coordinates: 100,10 is sent as 150,50.
  int x, y;  // window coordinates
  LRESULT hit;
};

TEST_F(UserTest, HitCodesOfTheNonClientArea) {
  // The window is 200 by 150 with a frame of 4, so the client area starts at 4,23, the scroll bar
  // covers x 180 to 195 and the right frame begins at 196. The points in the table fall on either
  // side of these limits.
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL, {50, 40, 250, 190});
  const HitCase cases[] = {
      {100, 80, HTCLIENT},  {100, 10, HTCAPTION}, {6, 10, HTSYSMENU},        {186, 10, HTCLOSE},
      {188, 80, HTVSCROLL}, {1, 80, HTLEFT},      {198, 80, HTRIGHT},        {100, 1, HTTOP},
      {100, 148, HTBOTTOM}, {1, 1, HTTOPLEFT},    {198, 148, HTBOTTOMRIGHT},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(50 + c.x, 40 + c.y)), c.hit);
  }
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(10, 10)), HTNOWHERE);
  HWND bordered = Create(WS_POPUP | WS_VISIBLE | WS_BORDER, {0, 200, 50, 230});
  EXPECT_EQ(SendMessage(bordered, WM_NCHITTEST, 0, MAKELPARAM(0, 200)), HTBORDER);
}

TEST_F(UserTest, DraggingTheCaptionMovesTheWindow) {
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {50, 40, 200, 140});
  // Handles what the creation left pending before the spy starts.
  platform::user::PumpPendingMessages();
  MessageSpy spy;
  // The press falls on the caption. All four events are queued before the pump runs, so the move
  // loop that the press starts finds its moves and the release already waiting.
  Mouse(T::MouseDown, 100, 50);
  Mouse(T::MouseMove, 130, 70);
  Mouse(T::MouseMove, 140, 90);
  Mouse(T::MouseUp, 140, 90);
  platform::user::PumpPendingMessages();
  RECT r;
  GetWindowRect(h, &r);
  // The pointer went from 100,50 to 140,90, that is 40 both ways, which takes the corner from
  // 50,40 to 90,80. The width stays 150, since a move must not resize.
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Trace(spy, {{h, "h"}}, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (Seq{"h WM_NCLBUTTONDOWN", "h WM_SYSCOMMAND", "h WM_ENTERSIZEMOVE", "h WM_EXITSIZEMOVE"}));
  // The desktop shows where the window was.
  EXPECT_EQ(display().presented().at(55, 45), platform::gdi::PixelFromColorRef(GetSysColor(COLOR_BACKGROUND)));
}

TEST_F(UserTest, DraggingAThickFrameResizesWithinTheMinimumTrackSize) {
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, {50, 40, 250, 190});
  // The right edge is exclusive, so x 249 is the last column of the window.
  Mouse(T::MouseDown, 249, 100);  // the right border
  Mouse(T::MouseMove, 279, 100);
  Mouse(T::MouseUp, 279, 100);
  Mouse(T::MouseDown, 50, 100);  // the left border, dragged past the minimum width
  Mouse(T::MouseMove, 300, 100);
  Mouse(T::MouseUp, 300, 100);
  platform::user::PumpPendingMessages();
  RECT r;
  GetWindowRect(h, &r);
  // The first drag moved the right border by 30, from 250 to 280. The second pulls the left border
  // beyond it, to 300, and still the right border stays put while the width stops at the minimum.
  EXPECT_EQ(r.right, 280);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
}

// Move and Size chosen from the system menu, with no button held: the arrow keys move the
// window, or the border the first arrow picks, 8 pixels a press; Return keeps the result,
// Escape puts the window back.
TEST_F(UserTest, MoveAndSizeFromTheSystemMenuFollowTheArrowKeys) {
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, {50, 40, 250, 190});
  platform::user::PumpPendingMessages();
  // Posts the command first and queues the keys behind it, so the loop the command starts reads
  // them. One pump then runs the whole exchange, and the list must end with a key that leaves the
  // loop.
  auto run = [&](WPARAM command, std::vector<std::uint8_t> keys) {
    PostMessage(h, WM_SYSCOMMAND, command, 0);
    for (std::uint8_t vk : keys) {
      Key(true, vk);
      Key(false, vk);
    }
    platform::user::PumpPendingMessages();
    RECT r;
    GetWindowRect(h, &r);
    return r;
  };
  MessageSpy spy;
  RECT r = run(SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN});
  // Two presses to the right and one down, 8 pixels each: 50 + 16 and 40 + 8.
  EXPECT_EQ(r.left, 66);
  EXPECT_EQ(r.top, 48);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Trace(spy, {{h, "h"}}, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (Seq{"h WM_ENTERSIZEMOVE", "h WM_EXITSIZEMOVE"}));
  r = run(SC_MOVE, {VK_LEFT, VK_UP, VK_ESCAPE});
  EXPECT_EQ(r.left, 66);
  EXPECT_EQ(r.top, 48);

  // The first arrow picks the border, the next ones move it.
  r = run(SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_UP, VK_RETURN});
  EXPECT_EQ(r.left, 66);
  // The first of the three right arrows only picks the right border, and the other two widen 200
  // to 216. Down then picks the bottom border and up raises it by 8, from 150 to 142.
  EXPECT_EQ(r.right - r.left, 216);
  EXPECT_EQ(r.bottom - r.top, 142);
  r = run(SC_SIZE, {VK_LEFT, VK_LEFT, VK_ESCAPE});
  EXPECT_EQ(r.left, 66);
  EXPECT_EQ(r.right - r.left, 216);
  // A click ends the loop as Return does.
  PostMessage(h, WM_SYSCOMMAND, SC_MOVE, 0);
  Key(true, VK_LEFT);
  Key(false, VK_LEFT);
  Click(10, 10);
  platform::user::PumpPendingMessages();
  GetWindowRect(h, &r);
  // One step left from 66 gives 58, and the click keeps it rather than putting the window back.
  EXPECT_EQ(r.left, 58);
  EXPECT_EQ(GetCapture(), nullptr);
}

// A right click asks for a context menu (WM_CONTEXTMENU, passed up from child to parent);
// on the caption the default is the system menu, elsewhere nothing.
TEST_F(UserTest, RightClickOnTheCaptionOpensTheSystemMenu) {
  using B = platform::display::MouseButton;
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {50, 40, 200, 140});
  HWND child = Create(WS_CHILD | WS_VISIBLE, {10, 10, 60, 40}, h);
  platform::user::PumpPendingMessages();
  MessageSpy spy;
  Mouse(T::MouseDown, 100, 50, B::Right);
  Mouse(T::MouseUp, 100, 50, B::Right);
  // Queued before the pump so that the menu loop opened by the right click finds an Escape and
  // ends.
  Key(true, VK_ESCAPE);
  Key(false, VK_ESCAPE);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(Trace(spy, {{h, "h"}}, {WM_NCRBUTTONUP, WM_CONTEXTMENU, WM_ENTERMENULOOP, WM_EXITMENULOOP}),
            (Seq{"h WM_NCRBUTTONUP", "h WM_CONTEXTMENU", "h WM_ENTERMENULOOP", "h WM_EXITMENULOOP"}));
  EXPECT_TRUE(IsWindow(h));

  // A second spy, so the messages of the caption click do not mix with those of the click in the
  // child.
  MessageSpy inClient;
  POINT pt{20, 20};
  ClientToScreen(child, &pt);
  // Puts time between the two right presses, so the second is not taken for a double click.
  display().advanceClock(1000);
  Mouse(T::MouseDown, pt.x, pt.y, B::Right);
  Mouse(T::MouseUp, pt.x, pt.y, B::Right);
  platform::user::PumpPendingMessages();
  // The child gets the request first and its default handling passes it to the parent. The point
  // lies in the client area, so no menu loop follows.
  EXPECT_EQ(Trace(inClient, {{h, "h"}, {child, "child"}}, {WM_CONTEXTMENU, WM_ENTERMENULOOP}),
            (Seq{"child WM_CONTEXTMENU", "h WM_CONTEXTMENU"}));
}

TEST_F(UserTest, TheCloseBoxClosesOnlyWhenReleasedOverIt) {
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {50, 40, 200, 140});
  // Pressed on the close box, released elsewhere: nothing.
  Mouse(T::MouseDown, 50 + 140, 40 + 10);
  // This point is inside the window but off the close box, so the release cancels the press.
  Mouse(T::MouseUp, 100, 100);
  platform::user::PumpPendingMessages();
  EXPECT_TRUE(IsWindow(h));
  display().advanceClock(1000);  // not a double click
  MessageSpy spy;
  Click(50 + 140, 40 + 10);
  platform::user::PumpPendingMessages();
  EXPECT_FALSE(IsWindow(h));
  // The box does not destroy the window directly: it sends a system command, which leads to
  // WM_CLOSE, whose default handling destroys the window.
  EXPECT_EQ(Trace(spy, {{h, "h"}}, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (Seq{"h WM_SYSCOMMAND", "h WM_CLOSE", "h WM_DESTROY"}));
}

TEST_F(UserTest, TheHostsCloseRequestClosesTheActiveWindow) {
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {50, 40, 200, 140});
  HWND other = Create(WS_POPUP | WS_VISIBLE, {0, 0, 20, 20});
  // Creating the second visible popup takes the activation away, so h is made active again before
  // the request arrives.
  SetActiveWindow(h);
  platform::display::InputEvent ev;
  // The event is given a type and no window, so the active window is what decides who gets closed.
  ev.type = T::Close;
  display().inject(ev);
  platform::user::PumpPendingMessages();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(IsWindow(other));
}

TEST_F(UserTest, CaptionShowsTheTitleAndTheActiveColour) {
  HWND h = Create(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, {20, 20, 220, 120});
  SetWindowText(h, "Title");
  // The caption has to be painted and presented before its pixels can be read.
  platform::user::PumpPendingMessages();
  const auto& screen = display().presented();
  auto px = [](int color) { return platform::gdi::PixelFromColorRef(GetSysColor(color)); };
  // Frame 3, bar 18: (x 23.., y 23..40); the line below the bar is the 3D face.
  EXPECT_EQ(screen.at(150, 24), px(COLOR_ACTIVECAPTION));
  EXPECT_EQ(screen.at(150, 23 + 18), px(COLOR_BTNFACE));
  // Looks for any pixel of the text colour inside the bar, since the exact position of the letters
  // depends on the font.
  bool white = false;
  for (int x = 25; x < 80 && !white; ++x)
    for (int y = 25; y < 39 && !white; ++y) white = screen.at(x, y) == px(COLOR_CAPTIONTEXT);
  EXPECT_TRUE(white) << "the title is drawn in the caption text colour";
  // Becoming active takes the activation from h. It starts at x 250, beyond the right edge of h at
  // 220, so the sampled caption pixel stays uncovered and must show the inactive colour.
  HWND other = Create(WS_POPUP | WS_VISIBLE, {250, 0, 300, 50});
  platform::user::PumpPendingMessages();
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(display().presented().at(150, 24), px(COLOR_INACTIVECAPTION));
}

}  // namespace
}  // namespace usertest
