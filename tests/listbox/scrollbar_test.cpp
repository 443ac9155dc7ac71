// The standard scroll bars: the API's answers, the bar a list box keeps, and the bar's
// arrows, page areas and thumb driven by the mouse.
#include "platform/user/scrollbar.h"
#include "platform/user/spy.h"
#include "tests/support/listbox_fixture.h"

namespace listbox_test {
namespace {

bool HasBar(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0; }

LONG ClientWidth(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r.right;
}

SCROLLINFO Info(HWND hwnd) {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  GetScrollInfo(hwnd, SB_VERT, &si);
  return si;
}

// The presented pixel of the vertical bar `along` pixels from its top, 4 + dx from its left.
std::uint32_t PresentedOnBar(HWND hwnd, int along, int dx = 0) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  RECT bar = platform::user::scrollbar::BarRect(hwnd, SB_VERT);
  return Display().presented().row(w.top + bar.top + along)[w.left + bar.left + 4 + dx] & 0xFFFFFFu;
}

std::uint32_t Rgb(COLORREF c) {
  return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

TEST_F(ListBoxTest, BarComesWhenTheRowsNoLongerFit) {
  MakeBox(kPropertyStyle, 80);  // 5 rows
  EXPECT_FALSE(HasBar(box));
  EXPECT_EQ(ClientWidth(box), 200);
  Fill(5);
  EXPECT_FALSE(HasBar(box));
  Fill(1);
  EXPECT_TRUE(HasBar(box));
  EXPECT_EQ(ClientWidth(box), 200 - GetSystemMetrics(SM_CXVSCROLL));
  SCROLLINFO si = Info(box);
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 5);
  EXPECT_EQ(si.nPage, 5u);
  EXPECT_EQ(si.nPos, 0);
  Send(LB_SETTOPINDEX, 1);
  EXPECT_EQ(Info(box).nPos, 1);
  // Rows drawn after the change span the narrower client area.
  log.clear();
  InvalidateRect(box, nullptr, TRUE);
  UpdateWindow(box);
  ASSERT_FALSE(log.of(WM_DRAWITEM).empty());
  EXPECT_EQ(log.of(WM_DRAWITEM)[0].rect.right, ClientWidth(box));

  Send(LB_DELETESTRING, 0);
  EXPECT_FALSE(HasBar(box));
  EXPECT_EQ(ClientWidth(box), 200);
  EXPECT_EQ(Top(), 0);

  // LBS_DISABLENOSCROLL keeps the bar, disabled, when everything fits.
  MakeBox(kPropertyStyle | LBS_DISABLENOSCROLL, 80);
  EXPECT_TRUE(HasBar(box));
  Fill(3);
  EXPECT_TRUE(HasBar(box));
  EXPECT_FALSE(EnableScrollBar(box, SB_VERT, ESB_DISABLE_BOTH));  // already disabled
}

// Runs of row changes with nothing else in between: the bar's values answer for every row
// at once, the bar comes and goes with the row that needs it, and the screen shows the end.
TEST_F(ListBoxTest, BarFollowsRunsOfRowChanges) {
  MakeBox(kPropertyStyle, 80);  // 5 rows; arrows 16, track 48
  Fill(30);
  SCROLLINFO si = Info(box);
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(si.nPage, 5u);
  Pump();
  EXPECT_NE(PresentedOnBar(box, 35), PresentedOnBar(box, 35, 1));  // track: an 8-pixel thumb at the top
  for (int i = 0; i < 20; ++i) Send(LB_DELETESTRING, 0);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(box, SB_VERT, &lo, &hi));
  EXPECT_EQ(hi, 9);
  Pump();
  EXPECT_EQ(PresentedOnBar(box, 35), Rgb(GetSysColor(COLOR_3DFACE)));  // the thumb now spans 16..40
  Send(LB_SETTOPINDEX, 5);
  for (int i = 0; i < 4; ++i) Send(LB_DELETESTRING, 0);
  EXPECT_EQ(GetScrollPos(box, SB_VERT), 1);  // six rows left, the top pulled back to the last page
  EXPECT_TRUE(HasBar(box));
  Send(LB_DELETESTRING, 0);
  EXPECT_FALSE(HasBar(box));
  EXPECT_EQ(ClientWidth(box), 200);
  Send(LB_INSERTSTRING, 0, 1);
  EXPECT_TRUE(HasBar(box));
  EXPECT_EQ(ClientWidth(box), 200 - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ListBoxTest, ScrollInfoApi) {
  HWND w = CreateWindowEx(0, "ListBoxTestHolder", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 10, 10, 100, 100,
                          parent, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(w, SB_VERT, &lo, &hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 100);  // a new standard bar
  EXPECT_FALSE(GetScrollRange(w, SB_HORZ, &lo, &hi));

  struct Case {
    const char* name;
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    int result;  // SetScrollInfo's answer: the position
    UINT pageAfter;
    bool shown;
  };
  const Case cases[] = {
      {"position kept whole pages from the end", SIF_ALL, 0, 99, 10, 95, 90, 10, true},
      {"position below the range", SIF_POS, 0, 0, 0, -5, 0, 10, true},
      {"position alone", SIF_POS, 0, 0, 0, 42, 42, 10, true},
      {"page larger than the range hides the bar", SIF_PAGE, 0, 0, 200, 0, 0, 100, false},
      {"a range that needs scrolling shows it", SIF_RANGE | SIF_PAGE, 0, 199, 50, 0, 0, 50, true},
      {"empty range hides it", SIF_RANGE, 5, 5, 0, 0, 5, 1, false},
      {"disable instead of hiding", SIF_RANGE | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SCROLLINFO si{sizeof(SCROLLINFO), c.mask, c.min, c.max, c.page, c.pos, 0};
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), c.result);
    SCROLLINFO got = Info(w);
    EXPECT_EQ(got.nPos, c.result);
    EXPECT_EQ(got.nPage, c.pageAfter);
    EXPECT_EQ(HasBar(w), c.shown);
  }

  SetScrollRange(w, SB_VERT, 0, 50, FALSE);
  SetScrollPos(w, SB_VERT, 7, FALSE);
  EXPECT_EQ(SetScrollPos(w, SB_VERT, 9, FALSE), 7);
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 9);
  EXPECT_TRUE(EnableScrollBar(w, SB_VERT, ESB_ENABLE_BOTH));  // was disabled above
  EXPECT_FALSE(EnableScrollBar(w, SB_VERT, ESB_ENABLE_BOTH));

  // The bars' places in the window, inside its 1-pixel border.
  ShowScrollBar(w, SB_BOTH, TRUE);
  int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  RECT v = platform::user::scrollbar::BarRect(w, SB_VERT);
  RECT h = platform::user::scrollbar::BarRect(w, SB_HORZ);
  EXPECT_EQ(v.left, 99 - cx);
  EXPECT_EQ(v.top, 1);
  EXPECT_EQ(v.right, 99);
  EXPECT_EQ(v.bottom, 99 - cy);
  EXPECT_EQ(h.left, 1);
  EXPECT_EQ(h.top, 99 - cy);
  EXPECT_EQ(h.right, 99 - cx);
  ShowScrollBar(w, SB_BOTH, FALSE);
  EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
  v = platform::user::scrollbar::BarRect(w, SB_VERT);
  EXPECT_TRUE(IsRectEmpty(&v));

  // Bad arguments get the API's error values.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 10, 0, 3, 0};
  EXPECT_EQ(SetScrollInfo(w, SB_CTL, &si, FALSE), 0);
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, nullptr, FALSE), 0);
  SCROLLINFO bad = si;
  bad.cbSize = 3;
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &bad, FALSE), 0);
  EXPECT_FALSE(GetScrollInfo(w, SB_VERT, &bad));
  EXPECT_FALSE(GetScrollRange(w, SB_VERT, nullptr, &hi));
  DestroyWindow(w);
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, FALSE), 0);
  EXPECT_FALSE(GetScrollInfo(w, SB_VERT, &si));
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
  EXPECT_FALSE(ShowScrollBar(w, SB_VERT, TRUE));
  EXPECT_FALSE(EnableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH));
}

class ScrollBarMouse : public ListBoxTest {
 protected:
  void SetUp() override {
    ListBoxTest::SetUp();
    MakeBox(kPropertyStyle, 80);  // 5 rows shown of 20: arrows 16, track 48, thumb 12
    Fill(20);
    Pump();
  }
  // A point on the bar `along` pixels from its top, in screen coordinates.
  POINT OnBar(int along) const {
    RECT w{};
    GetWindowRect(box, &w);
    RECT bar = platform::user::scrollbar::BarRect(box, SB_VERT);
    return POINT{w.left + (bar.left + bar.right) / 2, w.top + bar.top + along};
  }
  std::vector<int> Actions(const platform::user::MessageSpy& spy) const {
    std::vector<int> out;
    for (const platform::user::SpyRecord& r : spy.records())
      if (r.hwnd == box && r.message == WM_VSCROLL) out.push_back(LOWORD(r.wParam));
    return out;
  }
};

TEST_F(ScrollBarMouse, ArrowsAndPageAreasScrollTheBox) {
  struct Case {
    const char* name;
    int along;
    int top;
    int action;
  };
  const Case cases[] = {
      {"down arrow", 72, 1, SB_LINEDOWN},
      {"page area below the thumb", 60, 6, SB_PAGEDOWN},
      {"up arrow", 4, 5, SB_LINEUP},
      {"page area above the thumb", 18, 0, SB_PAGEUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::user::MessageSpy spy;
    Click(OnBar(c.along));
    EXPECT_EQ(Top(), c.top);
    EXPECT_EQ(Actions(spy), (std::vector<int>{c.action, SB_ENDSCROLL}));
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

// The bar's tracking loop runs until the button is up, so each gesture is queued whole.
TEST_F(ScrollBarMouse, HeldArrowRepeatsAfterADelay) {
  platform::user::MessageSpy spy;
  POINT arrow = OnBar(72);
  Mouse(InputEvent::Type::MouseMove, arrow);
  Mouse(InputEvent::Type::MouseDown, arrow);
  Display().advanceClock(300);
  Mouse(InputEvent::Type::MouseMove, arrow);  // within the first delay: no repeat
  Display().advanceClock(100);
  Mouse(InputEvent::Type::MouseMove, arrow);  // repeats
  Mouse(InputEvent::Type::MouseMove, arrow);  // too soon after it
  Display().advanceClock(50);
  Mouse(InputEvent::Type::MouseMove, arrow);  // repeats
  Display().advanceClock(50);
  Mouse(InputEvent::Type::MouseMove, OnBar(40));  // off the arrow: no repeat
  Mouse(InputEvent::Type::MouseUp, OnBar(40));
  Pump();
  EXPECT_EQ(Top(), 3);
  EXPECT_EQ(Actions(spy), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarMouse, DraggingTheThumbTracksThenSetsThePosition) {
  platform::user::MessageSpy spy;
  std::vector<int> tops;
  int hook = platform::user::AddSpyHook([&](const platform::user::SpyRecord& r) {
    if (r.hwnd == box && r.message == WM_VSCROLL && LOWORD(r.wParam) == SB_THUMBTRACK) tops.push_back(HIWORD(r.wParam));
  });
  POINT thumb = OnBar(22);  // the thumb spans 16..28 at the top
  Mouse(InputEvent::Type::MouseMove, thumb);
  Mouse(InputEvent::Type::MouseDown, thumb);
  Mouse(InputEvent::Type::MouseMove, OnBar(40));  // 18 of 36 pixels of travel: half of 15, rounded
  Mouse(InputEvent::Type::MouseMove, OnBar(300));
  Mouse(InputEvent::Type::MouseUp, OnBar(300));
  Pump();
  platform::user::RemoveSpyHook(hook);
  EXPECT_EQ(tops, (std::vector<int>{8, 15}));
  EXPECT_EQ(Top(), 15);
  EXPECT_EQ(Info(box).nPos, 15);
  EXPECT_EQ(Actions(spy), (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
}

TEST_F(ScrollBarMouse, BarIsDrawnInTheClassicLook) {
  UpdateWindow(parent);
  Pump();
  RECT bar = platform::user::scrollbar::BarRect(box, SB_VERT);
  HDC dc = GetWindowDC(box);
  int x = (bar.left + bar.right) / 2;
  // The thumb is a button face; the track around it a checkerboard of face and highlight.
  EXPECT_EQ(GetPixel(dc, x, bar.top + 22), GetSysColor(COLOR_3DFACE));
  int highlight = 0, face = 0;
  for (int y = bar.top + 40; y < bar.top + 42; ++y)
    for (int px = bar.left + 4; px < bar.left + 6; ++px) {
      COLORREF c = GetPixel(dc, px, y);
      highlight += c == GetSysColor(COLOR_BTNHIGHLIGHT);
      face += c == GetSysColor(COLOR_3DFACE);
    }
  ReleaseDC(box, dc);
  EXPECT_EQ(highlight, 2);
  EXPECT_EQ(face, 2);
}

// A run of changes that each ask for a redraw (a box filled row by row) reaches the screen
// as the last state: the thumb where the last position puts it, the track where it was.
TEST_F(ScrollBarMouse, RunOfRedrawsPresentsTheLastState) {
  for (int pos = 0; pos <= 15; ++pos) SetScrollPos(box, SB_VERT, pos, TRUE);
  Pump();
  // The thumb spans 52..64 at the last position; 16..28, where it started, is track again.
  EXPECT_EQ(PresentedOnBar(box, 58), Rgb(GetSysColor(COLOR_3DFACE)));
  EXPECT_NE(PresentedOnBar(box, 22), PresentedOnBar(box, 22, 1));
}

}  // namespace
}  // namespace listbox_test
