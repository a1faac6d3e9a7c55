// The blit floor: a bare SDL program that copies a full 1366 x 768 frame into its window 33
// times a second, as the reference for the game's CPU in play (bench/XvfbCpu.sh runs it under
// the same X server as the game). Needs a display (DISPLAY); skipped on the dummy driver.
// JW_BLIT_SECONDS sets how long it copies (10 s if unset). Counters: floor_cores (CPU time over
// the wall time), frames_per_second and peak_mb (the program's peak resident memory).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double PeakMb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb / 1024.0;
}

void BM_BlitFloor(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY: the blit floor is measured under X");
    return;
  }
  const char* s = std::getenv("JW_BLIT_SECONDS");
  const double seconds = s && *s ? std::atof(s) : 10.0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("SDL could not start");
    return;
  }
  SDL_Window* w =
      SDL_CreateWindow("Blit floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1366, 768, 0);
  SDL_Surface* screen = w ? SDL_GetWindowSurface(w) : nullptr;
  SDL_Surface* frame =
      screen ? SDL_CreateRGBSurfaceWithFormat(0, 1366, 768, 32, screen->format->format) : nullptr;
  if (!frame) {
    state.SkipWithError("no window surface");
    SDL_Quit();
    return;
  }
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  int frames = 0;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double c0 = ProcessCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    auto next = t0;
    for (;;) {
      const double elapsed =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (elapsed >= seconds) break;
      // A frame that differs from the last (one row), copied whole and shown.
      SDL_Rect row{0, frames % 768, 1366, 1};
      SDL_FillRect(frame, &row, SDL_MapRGB(frame->format, frames & 255, 64, 128));
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_BlitSurface(frame, nullptr, screen, nullptr);
      SDL_UpdateWindowSurface(w);
      ++frames;
      next += std::chrono::microseconds(30303);
      std::this_thread::sleep_until(next);
    }
    cpu += ProcessCpuSeconds() - c0;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["floor_cores"] = wall > 0 ? cpu / wall : 0;
  state.counters["frames_per_second"] = wall > 0 ? frames / wall : 0;
  state.counters["peak_mb"] = PeakMb();
  SDL_FreeSurface(frame);
  SDL_DestroyWindow(w);
  SDL_Quit();
}
BENCHMARK(BM_BlitFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
