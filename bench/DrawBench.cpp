// Draw submission on the null back end: one sprite through the image list (frame lookup,
// scale, turn, colour, blend, quad) against the reference of handing the back end a ready
// quad. The ratio counter is list / reference; per_sprite_ns is the list's own cost and
// frame_share the part of a 30 ms frame that 1000 such sprites take.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"

namespace {

constexpr int kSprites = 1000;

void BM_DrawSubmissionPerSprite(benchmark::State& state) {
  plat::TNullPlatform platform;
  platform.Video().Initialize(1366, 768, false);
  TOmegaImageList list(&platform.Video());
  plat::TImageData sheet;
  sheet.Width = 256;
  sheet.Height = 256;
  sheet.Pixels.assign(256u * 256u * 4u, 255);
  TOmegaImageItem* item = list.Add("Sheet", sheet);
  item->TileWidth = 32;
  item->TileHeight = 32;
  plat::TQuad ready;
  ready.Texture = item->Texture;
  double listSeconds = 0, refSeconds = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    platform.Video().BeginScene();
    const auto t0 = Clock::now();
    for (int i = 0; i < kSprites; ++i)
      list.DrawColor(item, i % 1300, i % 700, static_cast<float>(i % 360), 0.5f, 0.5f, 1.2f, 0.8f,
                     255, 200, 100, 180, i % 64, (i & 1) ? 2 : 0);
    const auto t1 = Clock::now();
    platform.Video().BeginScene();
    const auto t2 = Clock::now();
    for (int i = 0; i < kSprites; ++i) {
      ready.Corners[0].X = static_cast<float>(i);
      platform.Video().DrawQuad(ready);
    }
    const auto t3 = Clock::now();
    platform.Video().EndScene();
    listSeconds += std::chrono::duration<double>(t1 - t0).count();
    refSeconds += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations()) * kSprites;
  state.counters["per_sprite_ns"] = 1e9 * listSeconds / n;
  state.counters["reference_ns"] = 1e9 * refSeconds / n;
  state.counters["ratio"] = refSeconds > 0 ? listSeconds / refSeconds : 0;
  state.counters["frame_share"] = (listSeconds / static_cast<double>(state.iterations())) / 0.030;
}
BENCHMARK(BM_DrawSubmissionPerSprite);

}  // namespace
