// One present of a damaged row on the SDL display: what a list box pays to show a changed
// row. Runs on the X server that DISPLAY names (Xvfb or a real one), else on SDL's dummy
// driver, which measures the copy into the window surface alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/sdl/sdl_display.h"

namespace {

using platform::display::Display;
using platform::display::DisplayConfig;

std::unique_ptr<Display> OpenBenchDisplay(int scale, benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  }
  DisplayConfig config;
  config.scale = scale;
  std::string error;
  std::unique_ptr<Display> display = platform::display::sdl::OpenSdlDisplay(config, error);
  if (!display) state.SkipWithError(error.c_str());
  return display;
}

void BM_PresentDamagedRow(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::unique_ptr<Display> display = OpenBenchDisplay(scale, state);
  if (!display) return;
  platform::gdi::Surface screen(640, 480, 0x808080);
  const RECT row{2, 100, 638, 116};  // one list-box row, 16 pixels high
  std::uint32_t colour = 0;
  for (auto _ : state) {
    std::fill(screen.row(100), screen.row(116), ++colour & 0xFFFFFF);
    display->present(screen, {&row, 1});
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentDamagedRow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_PresentFullScreen(benchmark::State& state) {
  std::unique_ptr<Display> display = OpenBenchDisplay(1, state);
  if (!display) return;
  platform::gdi::Surface screen(640, 480, 0x808080);
  const RECT all{0, 0, 640, 480};
  for (auto _ : state) display->present(screen, {&all, 1});
}
BENCHMARK(BM_PresentFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
