// The floor of an SDL start-up under X: SDL's video subsystem, one window of the demo's size,
// one frame copied to it, with nothing of ours in between. startup_runner starts it like the
// demo's probe, so the two figures compare; the line gives the stages too:
//
//   startup exec_to_main_ms=.. exec_to_first_paint_ms=.. main_to_first_paint_ms=..
//           init_ms=.. window_ms=.. present_ms=..
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/probe_clock.h"

using bench::NowMs;
using bench::SinceExecMs;

int main() {
  const double mainMs = NowMs();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_floor_probe: %s\n", SDL_GetError());
    return 2;
  }
  const double initMs = NowMs();
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "sdl_floor_probe: %s\n", SDL_GetError());
    return 2;
  }
  const double windowMs = NowMs();
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xD4, 0xD0, 0xC8));
  SDL_UpdateWindowSurface(window);
  const double now = NowMs();
  std::printf(
      "startup exec_to_main_ms=%.3f exec_to_first_paint_ms=%.3f main_to_first_paint_ms=%.3f init_ms=%.3f "
      "window_ms=%.3f present_ms=%.3f\n",
      SinceExecMs(mainMs), SinceExecMs(now), now - mainMs, initMs - mainMs, windowMs - initMs, now - windowMs);
  std::fflush(stdout);
  std::_Exit(0);
}
