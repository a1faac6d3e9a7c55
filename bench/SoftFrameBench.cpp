// The rasteriser alone on a stack shaped like the menu's and the book's (measured there): a
// full-screen background, a cloud strip drifting along, a frame overlay, sun rays doubled and
// pulsing, nine fog puffs a little enlarged and drifting, the doubled full-screen shadow (clear
// in its middle) and shines, a panel and turning glints. Every frame moves what moves in the game.
// Counters: frame_ms, the CPU time of a frame (all threads), for the road that keeps unchanged
// tiles and for the whole redraw, on each kernel set (0 plain, 1 SSE2, 2 AVX2) the processor
// runs; drawn_mpx, the millions of pixels drawn a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

#include "platform/sdl/SoftFrame.h"
#include "platform/sdl/SoftKernels.h"
#include "tests/common/DrawRecorder.h"

namespace {

using plat::TSoftFrame;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Soft-edged pictures: alpha rising from the edges, the colours noisy.
plat::TImageData Picture(std::mt19937& rng, int w, int h, bool opaque) {
  plat::TImageData p;
  p.Width = w;
  p.Height = h;
  p.Pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &p.Pixels[(static_cast<size_t>(y) * w + x) * 4];
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(rng());
      const double e = std::min({x, y, w - 1 - x, h - 1 - y}) / (0.25 * std::min(w, h));
      px[3] = opaque ? 255 : static_cast<uint8_t>(std::clamp(e, 0.0, 1.0) * 255);
    }
  return p;
}

// The full-screen shadow: dark at the margins, clear in an ellipse about the middle.
plat::TImageData Shade(int w, int h) {
  plat::TImageData p;
  p.Width = w;
  p.Height = h;
  p.Pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - w / 2.0) / (w * 0.45), dy = (y + 0.5 - h / 2.0) / (h * 0.45);
      const double r = std::sqrt(dx * dx + dy * dy);
      p.Pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] =
          static_cast<uint8_t>(std::clamp((r - 0.8) * 400, 0.0, 255.0));
    }
  return p;
}

plat::TQuad Rect(float x, float y, float w, float h, uint8_t alpha) {
  plat::TQuad q = RectQuad(0, x, y, w, h);
  q.Alpha = alpha;
  return q;
}

void DrawFrame(TSoftFrame& f, const std::vector<TSoftFrame::TPictureRef>& p, int frame) {
  const float t = static_cast<float>(frame);
  f.Clear(0xFF000000u);
  f.Draw(p[0], Rect(0, 0, 1366, 768, 255), TSoftFrame::kCopy);
  f.Draw(p[1], Rect(173 - t * 0.3f, -21, 1200, 120, 0xD7), 0);
  f.Draw(p[2], Rect(-3, -3, 1372, 774, 255), 0);
  f.Draw(p[3], Rect(293, -5, 800, 600, static_cast<uint8_t>(40 + frame % 20)), 2);
  for (int i = 0; i < 9; ++i) {
    const float s = 0.7f + 0.03f * static_cast<float>(i);
    f.Draw(p[4], Rect(-100 + 160 * i + t * 0.4f, 220 + 40 * (i % 5), 256 / s, 150 / s, 0x50), 0);
  }
  f.Draw(p[5], Rect(0, 0, 1366, 768, 0x32), 0);
  f.Draw(p[6], Rect(190, 0, 1176, 768, 0x28), 2);
  f.Draw(p[6], Rect(190, 0, 1176, 768, 0x4B), 0);
  f.Draw(p[7], Rect(1014, 234, 340, 520, 255), 0);
  for (int i = 0; i < 7; ++i) {
    plat::TQuad q = Rect(0, 0, 300, 300, 0x70);
    const double a = 0.01 * frame + i;
    for (plat::TQuadVertex& v : q.Corners) {
      const double x = v.X - 150, y = v.Y - 150;
      v.X = static_cast<float>(1180 + x * std::cos(a) - y * std::sin(a));
      v.Y = static_cast<float>(410 + x * std::sin(a) + y * std::cos(a));
    }
    f.Draw(p[8], q, 2);
  }
  f.Finish();
}

void BM_MenuLikeStack(benchmark::State& state) {
  const bool whole = state.range(0) != 0;
  const auto set = static_cast<plat::soft::TKernelSet>(state.range(1));
  if (!plat::soft::CanRun(set)) {
    state.SkipWithError("the processor cannot run these kernels");
    return;
  }
  TSoftFrame f(false, 0, true, &plat::soft::KernelsOf(set));
  f.SetFullRedraw(whole);
  std::mt19937 rng(5);
  const int sizes[9][3] = {{1366, 768, 1}, {1200, 120, 0}, {1372, 774, 0},
                           {400, 300, 0},  {256, 384, 0},  {683, 384, 0},
                           {588, 384, 0},  {340, 520, 0},  {200, 200, 0}};
  std::vector<TSoftFrame::TPictureRef> pics;
  for (const auto& s : sizes) pics.push_back(f.MakePicture(Picture(rng, s[0], s[1], s[2] != 0)));
  pics[5] = f.MakePicture(Shade(683, 384));
  int frame = 0;
  for (int i = 0; i < 5; ++i) DrawFrame(f, pics, frame++);
  double cpu = 0;
  uint64_t drawn = 0;
  int frames = 0;
  for (auto _ : state) {
    const double c0 = CpuMs();
    DrawFrame(f, pics, frame++);
    cpu += CpuMs() - c0;
    drawn += f.DrawnPixels();
    ++frames;
  }
  state.counters["frame_ms"] = cpu / frames;
  state.counters["drawn_mpx"] = static_cast<double>(drawn) / frames / 1e6;
}
BENCHMARK(BM_MenuLikeStack)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"whole", "kernels"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
