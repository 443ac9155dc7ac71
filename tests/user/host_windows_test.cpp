// The window system with a display that shows each top-level window in a host window of its
// own: what it tells the display of the windows, how it answers the host's hit test, and
// what it does with the host's moves, sizes, activations and close requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/display/headless/headless_display.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/pending_messages.h"

namespace {

using platform::display::HostHit;
using platform::display::InputEvent;
using platform::display::TopLevel;

// A headless screen that, like a display of desktop windows, keeps what it is told of the
// top-level windows and the hit test it is given.
class HostWindowsDisplay final : public platform::display::Display {
 public:
  HostWindowsDisplay() : m_screen(400, 300) {}
  SIZE size() const override { return m_screen.size(); }
  void present(const platform::gdi::Surface& screen, std::span<const RECT> damage) override {
    m_screen.present(screen, damage);
  }
  bool nextEvent(InputEvent& out, int timeoutMs) override { return m_screen.nextEvent(out, timeoutMs); }
  std::uint32_t now() const override { return m_screen.now(); }
  std::string clipboardText() override { return {}; }
  void setClipboardText(std::string_view) override {}
  void setTitle(std::string_view) override {}
  std::uint32_t lockState() const override { return 0; }
  bool showsWindows() const override { return true; }
  void showWindows(std::span<const TopLevel> windows, std::uintptr_t active) override {
    shown.assign(windows.begin(), windows.end());
    this->active = active;
  }
  void setHitTest(platform::display::HostHitTest test) override { hitTest = std::move(test); }

  void inject(InputEvent event) { m_screen.inject(std::move(event)); }

  std::vector<TopLevel> shown;
  std::uintptr_t active = 0;
  platform::display::HostHitTest hitTest;

 private:
  platform::display::HeadlessDisplay m_screen;
};

std::uintptr_t Id(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

class HostWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto display = std::make_unique<HostWindowsDisplay>();
    s_display = display.get();
    platform::display::SetCurrent(std::move(display));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
  }
  static constexpr const char* kClass = "HostTestWindow";
  void TearDown() override {
    for (HWND h; (h = GetTopWindow(nullptr));) DestroyWindow(h);
    platform::user::PumpPendingMessages();
  }
  static HWND Dialog(const char* title, RECT r, HWND owner = nullptr, DWORD style = 0) {
    return CreateWindowEx(0, kClass, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | style, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
  }
  static void Host(InputEvent::Type type, HWND window, int x = 0, int y = 0) {
    InputEvent e;
    e.type = type;
    e.window = Id(window);
    e.x = e.width = x;
    e.y = e.height = y;
    s_display->inject(e);
    platform::user::PumpPendingMessages();
  }
  static RECT Rect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }
  static inline HostWindowsDisplay* s_display = nullptr;
};

TEST_F(HostWindows, TheDisplayIsToldTheVisibleTopLevelWindowsBottomFirst) {
  HWND main = Dialog("Main", {10, 10, 210, 160});
  HICON icon = platform::gdi::CreateIconFromImages({{16, 16, std::vector<std::uint32_t>(256, 0xFF0000FF)}});
  SendMessage(main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  HWND owned = Dialog("Owned", {40, 40, 140, 100}, main, WS_THICKFRAME);
  HWND menu = CreateWindowEx(0, kClass, "", WS_POPUP | WS_VISIBLE, 50, 50, 30, 20, owned, nullptr, nullptr, nullptr);
  HWND hidden = Dialog("Hidden", {0, 0, 50, 50});
  ShowWindow(hidden, SW_HIDE);
  SetActiveWindow(owned);
  platform::user::PumpPendingMessages();

  const std::vector<TopLevel>& shown = s_display->shown;
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].id, Id(main));
  EXPECT_EQ(shown[0].title, "Main");
  EXPECT_EQ(shown[0].iconBig, icon);
  EXPECT_EQ(shown[0].rect.right, 210);
  EXPECT_FALSE(shown[0].popup);
  EXPECT_EQ(shown[1].id, Id(owned));
  EXPECT_EQ(shown[1].owner, Id(main));
  EXPECT_TRUE(shown[1].sizable);
  EXPECT_EQ(shown[2].id, Id(menu));
  EXPECT_TRUE(shown[2].popup);
  EXPECT_EQ(s_display->active, Id(owned));
  DestroyIcon(icon);
}

TEST_F(HostWindows, APressOnTheCaptionIsTheHostsMoveAndOnTheBorderItsResize) {
  HWND fixed = Dialog("Fixed", {10, 10, 210, 160});
  HWND sizable = Dialog("Sizable", {220, 10, 380, 160}, nullptr, WS_THICKFRAME);
  platform::user::PumpPendingMessages();
  ASSERT_TRUE(s_display->hitTest);
  struct Case {
    HWND window;
    POINT at;
    HostHit hit;
  } cases[] = {
      {fixed, {100, 20}, HostHit::Move},          {fixed, {100, 100}, HostHit::Normal},
      {fixed, {10, 100}, HostHit::Normal},        {sizable, {300, 20}, HostHit::Move},
      {sizable, {220, 100}, HostHit::ResizeLeft}, {sizable, {379, 159}, HostHit::ResizeBottomRight},
      {fixed, {300, 20}, HostHit::Normal},  // a point of another window
  };
  for (const Case& c : cases) EXPECT_EQ(s_display->hitTest(Id(c.window), c.at), c.hit) << c.at.x << "," << c.at.y;
  // A disabled window, or a press while a window holds the mouse, is the window system's own.
  EnableWindow(fixed, FALSE);
  EXPECT_EQ(s_display->hitTest(Id(fixed), {100, 20}), HostHit::Normal);
  SetCapture(sizable);
  EXPECT_EQ(s_display->hitTest(Id(sizable), {300, 20}), HostHit::Normal);
  ReleaseCapture();
}

TEST_F(HostWindows, HostMovesAndSizesAreTheWindowsKeepingItsCaptionOnTheScreen) {
  HWND dlg = Dialog("Moved", {10, 10, 210, 160});
  platform::user::PumpPendingMessages();
  struct Case {
    POINT to;
    POINT kept;
  } cases[] = {
      // The caption runs from x = 3 to 197 and from y = 3 to 21 of the window (its frame is
      // 3 pixels wide); the screen is 400 x 300.
      {{50, 60}, {50, 60}},          // anywhere with the caption on the screen
      {{-150, 60}, {-150, 60}},      // 47 pixels of the caption's width are enough
      {{-400, 60}, {32 - 197, 60}},  // none: back to 32 of them
      {{390, 60}, {400 - 32 - 3, 60}},
      {{50, -5}, {50, -3}},         // the caption's top stays on the screen
      {{50, 290}, {50, 300 - 21}},  // and so does its bottom
  };
  for (const Case& c : cases) {
    Host(InputEvent::Type::WindowMoved, dlg, c.to.x, c.to.y);
    RECT r = Rect(dlg);
    EXPECT_EQ(r.left, c.kept.x) << c.to.x << "," << c.to.y;
    EXPECT_EQ(r.top, c.kept.y) << c.to.x << "," << c.to.y;
    EXPECT_EQ(r.right - r.left, 200);
  }
  Host(InputEvent::Type::WindowSized, dlg, 150, 120);
  RECT r = Rect(dlg);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 120);
}

TEST_F(HostWindows, NeitherTheMoveLoopNorAShrinkingScreenTakesACaptionOffTheScreen) {
  HWND dlg = Dialog("Dragged", {10, 10, 210, 160});
  platform::user::PumpPendingMessages();
  auto mouse = [](InputEvent::Type type, int x, int y) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    s_display->inject(e);
  };
  mouse(InputEvent::Type::MouseDown, 100, 20);
  mouse(InputEvent::Type::MouseMove, -500, -400);
  mouse(InputEvent::Type::MouseUp, -500, -400);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(Rect(dlg).left, 32 - 197);
  EXPECT_EQ(Rect(dlg).top, -3);

  SetWindowPos(dlg, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  InputEvent shrink;
  shrink.type = InputEvent::Type::Resize;
  shrink.width = 200;
  shrink.height = 150;
  s_display->inject(shrink);
  platform::user::PumpPendingMessages();
  EXPECT_EQ(Rect(dlg).left, 200 - 32 - 3);
  EXPECT_EQ(Rect(dlg).top, 150 - 21);
  shrink.width = 400;
  shrink.height = 300;
  s_display->inject(shrink);
  platform::user::PumpPendingMessages();
}

TEST_F(HostWindows, TheHostsFocusActivatesTheWindowOrTheModalDialogOverIt) {
  HWND owner = Dialog("Owner", {10, 10, 210, 160});
  HWND other = Dialog("Other", {220, 10, 380, 160});
  platform::user::PumpPendingMessages();
  Host(InputEvent::Type::FocusGained, owner);
  EXPECT_EQ(GetActiveWindow(), owner);
  Host(InputEvent::Type::FocusGained, other);
  EXPECT_EQ(GetActiveWindow(), other);

  HWND modal = Dialog("Modal", {40, 40, 140, 100}, owner);
  EnableWindow(owner, FALSE);
  Host(InputEvent::Type::FocusGained, other);
  Host(InputEvent::Type::FocusGained, owner);
  EXPECT_EQ(GetActiveWindow(), modal);
  EXPECT_EQ(s_display->active, Id(modal));  // the display raises it in the owner's place

  // The host's close of the disabled owner is refused; the modal dialog's is carried out.
  Host(InputEvent::Type::Close, owner);
  EXPECT_TRUE(IsWindow(owner));
  Host(InputEvent::Type::Close, modal);
  EXPECT_FALSE(IsWindow(modal));
}

}  // namespace
