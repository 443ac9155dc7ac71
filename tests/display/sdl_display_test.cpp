// The SDL display on SDL's dummy video driver: scaled presents into the window surface,
// key and text pairing through SDL's own queue, and the refusal to run invisibly.
#include "platform/display/sdl/sdl_display.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform::display::sdl {
namespace {

class SdlDummyDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DisplayConfig config;
    config.width = 8;
    config.height = 4;
    config.scale = 2;
    config.virtualDesktop = true;
    std::string error;
    m_display = OpenSdlDisplay(config, error);
    ASSERT_TRUE(m_display) << error;
  }
  void TearDown() override {
    m_display.reset();
    unsetenv("SDL_VIDEODRIVER");
  }
  // The one window the display opened.
  static SDL_Window* HostWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
  }
  std::unique_ptr<Display> m_display;
};

TEST_F(SdlDummyDisplay, PresentsDamageAsScaleByScaleBlocks) {
  SDL_Window* window = HostWindow();
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 8);
  EXPECT_EQ(m_display->size().cx, 8);

  gdi::Surface screen(8, 4, 0x000000);
  screen.row(1)[2] = 0xFF8040;
  screen.row(3)[7] = 0x0000FF;
  const RECT damage[] = {{2, 1, 3, 2}, {7, 3, 9, 9}};
  m_display->present(screen, damage);

  SDL_Surface* target = SDL_GetWindowSurface(window);
  ASSERT_NE(target, nullptr);
  auto pixel = [&](int x, int y) {
    Uint32 value = 0;
    SDL_ConvertPixels(1, 1, target->format->format,
                      static_cast<Uint8*>(target->pixels) + y * target->pitch + x * target->format->BytesPerPixel,
                      target->pitch, SDL_PIXELFORMAT_XRGB8888, &value, 4);
    return value & 0xFFFFFF;
  };
  for (int y = 2; y < 4; ++y)
    for (int x = 4; x < 6; ++x) EXPECT_EQ(pixel(x, y), 0xFF8040u) << x << "," << y;
  EXPECT_EQ(pixel(14, 6), 0x0000FFu);
  EXPECT_EQ(pixel(15, 7), 0x0000FFu);
  EXPECT_EQ(pixel(6, 2), 0u);
}

TEST_F(SdlDummyDisplay, KeyDownCarriesTheTextQueuedAfterItAndLocksFollowEvents) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  key.key.keysym.sym = 'a';
  key.key.keysym.mod = KMOD_NUM;
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "a");
  SDL_Event alone = text;
  std::snprintf(alone.text.text, sizeof alone.text.text, "z");
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 9;
  motion.motion.y = 5;
  for (SDL_Event* e : {&key, &text, &alone, &motion}) ASSERT_EQ(SDL_PushEvent(e), 1);

  InputEvent got;
  EXPECT_EQ(m_display->lockState(), 0u);
  ASSERT_TRUE(m_display->nextEvent(got, 1000));
  EXPECT_EQ(m_display->lockState(), static_cast<std::uint32_t>(kModNumLock));  // as of this event
  EXPECT_EQ(got.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(got.vk, 'A');
  EXPECT_EQ(got.text, "a");
  ASSERT_TRUE(m_display->nextEvent(got, 1000));
  EXPECT_EQ(got.type, InputEvent::Type::Text);
  EXPECT_EQ(got.text, "z");
  ASSERT_TRUE(m_display->nextEvent(got, 1000));
  EXPECT_EQ(got.type, InputEvent::Type::MouseMove);
  EXPECT_EQ(got.x, 4);
  EXPECT_EQ(got.y, 2);
  EXPECT_FALSE(m_display->nextEvent(got, 0));
}

TEST_F(SdlDummyDisplay, ScreenSizeFollowsTheHostWindowWhenTheResizeIsTaken) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 41;  // host pixels at scale 2
  resize.window.data2 = 30;
  ASSERT_EQ(SDL_PushEvent(&resize), 1);
  InputEvent got;
  ASSERT_TRUE(m_display->nextEvent(got, 1000));
  EXPECT_EQ(got.type, InputEvent::Type::Resize);
  EXPECT_EQ(got.width, 20);
  EXPECT_EQ(got.height, 15);
  EXPECT_EQ(m_display->size().cx, 20);
  EXPECT_EQ(m_display->size().cy, 15);
}

// What a screen reader is told of a place: where the host shows it, at the host's scale.
TEST_F(SdlDummyDisplay, ScreenRectanglesMapToTheDesktopAtTheHostWindowsPlace) {
  SDL_SetWindowPosition(HostWindow(), 30, 40);
  int x = 0, y = 0;
  SDL_GetWindowPosition(HostWindow(), &x, &y);
  const RECT r = m_display->toDesktop(RECT{1, 2, 3, 4});
  EXPECT_EQ(r.left, x + 2);
  EXPECT_EQ(r.top, y + 4);
  EXPECT_EQ(r.right, x + 6);
  EXPECT_EQ(r.bottom, y + 8);
  const POINT p = m_display->fromDesktop(POINT{x + 7, y + 5});
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 2);
}

TEST_F(SdlDummyDisplay, TitleAndClock) {
  m_display->setTitle("Demo Property Control Application");
  EXPECT_STREQ(SDL_GetWindowTitle(HostWindow()), "Demo Property Control Application");
  const std::uint32_t before = m_display->now();
  InputEvent got;
  EXPECT_FALSE(m_display->nextEvent(got, 20));  // waits out its timeout when nothing comes
  EXPECT_GE(m_display->now(), before);
}

TEST(SdlDisplay, RefusesToRunWithoutAVisibleDisplayInOneLineOfItsOwn) {
  // No server named at all, and one named that is not there: SDL would then try its other
  // drivers (Wayland's complains of XDG_RUNTIME_DIR on standard error) and settle on its
  // offscreen one, which nobody sees.
  const char* saved = std::getenv("DISPLAY");
  const std::string display = saved ? saved : "";
  unsetenv("XDG_RUNTIME_DIR");
  for (const char* name : {"", ":31999"}) {
    setenv("DISPLAY", name, 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    testing::internal::CaptureStderr();
    std::unique_ptr<Display> opened = OpenSdlDisplay(DisplayConfig{}, error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "DISPLAY=" << name;
    EXPECT_EQ(opened, nullptr) << "DISPLAY=" << name;
    EXPECT_EQ(error.rfind("no display: set DISPLAY or WAYLAND_DISPLAY, or PLATFORM_DISPLAY=headless", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  if (saved) {
    setenv("DISPLAY", display.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

// Desktop windows on the dummy driver: a host window for each top-level window told, of its
// rectangle at the scale, showing that rectangle of the screen; moves asked of the host
// reported back are not news, moves of its own are; hidden windows lose their host.
TEST(SdlDesktopWindows, AHostWindowForEachTopLevelWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  DisplayConfig config;
  config.scale = 2;
  std::string error;
  std::unique_ptr<Display> display = OpenSdlDisplay(config, error);
  ASSERT_TRUE(display) << error;
  EXPECT_TRUE(display->showsWindows());
  auto hostOf = [](const char* title) -> SDL_Window* {
    for (Uint32 id = 1; id < 256; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == title) return w;
    return nullptr;
  };
  TopLevel dialog{1, 0, RECT{10, 20, 110, 70}, "Dialog"};
  TopLevel menu{2, 1, RECT{50, 60, 90, 80}, "Menu"};
  menu.popup = true;
  std::vector<TopLevel> windows{dialog, menu};
  display->showWindows(windows, 1);
  SDL_Window* host = hostOf("Dialog");
  ASSERT_NE(host, nullptr);
  ASSERT_NE(hostOf("Menu"), nullptr);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(host, &x, &y);
  SDL_GetWindowSize(host, &w, &h);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 40);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);

  gdi::Surface screen(display->size().cx, display->size().cy, 0x000000);
  screen.row(20)[10] = 0x112233;  // the dialog's top-left pixel
  screen.row(60)[50] = 0x445566;  // the menu's
  const RECT damage[] = {{0, 0, screen.width, screen.height}};
  display->present(screen, damage);
  auto topLeft = [](SDL_Window* window) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    Uint32 value = 0;
    SDL_ConvertPixels(1, 1, target->format->format, target->pixels, target->pitch, SDL_PIXELFORMAT_XRGB8888, &value, 4);
    return value & 0xFFFFFF;
  };
  EXPECT_EQ(topLeft(host), 0x112233u);
  EXPECT_EQ(topLeft(hostOf("Menu")), 0x445566u);

  // The window system moves the dialog: the host follows, and its report is no news.
  windows[0].rect = RECT{30, 20, 130, 70};
  display->showWindows(windows, 1);
  SDL_GetWindowPosition(host, &x, &y);
  EXPECT_EQ(x, 60);
  SDL_Event moved{};
  moved.type = SDL_WINDOWEVENT;
  moved.window.event = SDL_WINDOWEVENT_MOVED;
  moved.window.windowID = SDL_GetWindowID(host);
  moved.window.data1 = 60;
  moved.window.data2 = 40;
  ASSERT_EQ(SDL_PushEvent(&moved), 1);
  moved.window.data1 = 100;  // the host's own move
  ASSERT_EQ(SDL_PushEvent(&moved), 1);
  InputEvent got;
  ASSERT_TRUE(display->nextEvent(got, 1000));
  EXPECT_EQ(got.type, InputEvent::Type::WindowMoved);
  EXPECT_EQ(got.window, 1u);
  EXPECT_EQ(got.x, 50);
  EXPECT_EQ(got.y, 20);
  EXPECT_FALSE(display->nextEvent(got, 0));

  windows.pop_back();
  display->showWindows(windows, 1);
  EXPECT_EQ(hostOf("Menu"), nullptr);
  display.reset();
  unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlDisplay, ScaleFollowsTheMonitor) {
  struct {
    float dpi;
    int usableW, usableH;
    int scale;
  } cases[] = {
      {96, 0, 0, 1},        {0, 0, 0, 1},         {120, 0, 0, 1},       {144, 0, 0, 2},
      {192, 1920, 1080, 2}, {288, 1920, 1080, 2}, {384, 3840, 2160, 4}, {2000, 0, 0, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleForMonitor(c.dpi, 640, 480, c.usableW, c.usableH), c.scale) << c.dpi;
  }
}

}  // namespace
}  // namespace platform::display::sdl
