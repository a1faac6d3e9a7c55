// One frame of the busiest reward effects at full pools on the null back end: 110 falling
// confetti with the rocket trail, 300 scoring-dust sparkles, the 29 book waves, the bird and
// both bubble simulations. frame_share is the part of a 30 ms frame they take (goal: far
// below 1/30, the budget of a whole main-game frame); per_sprite_ns divides by the sprites.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSheets.h"
#include "effects/BookEffectWavesClass.h"
#include "effects/ConfettiFireworksClass.h"
#include "effects/PigeonScoringClass.h"
#include "effects/ScoringDustClass.h"
#include "effects/ShuffleBubbleEffectClass.h"
#include "effects/TubeBubbleEffectClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"

namespace {

void BM_RewardEffectsFrame(benchmark::State& state) {
  plat::TNullPlatform platform;
  platform.Video().Initialize(1366, 768, false);
  TOmegaImageList list(&platform.Video());
  AddSheet(list, "Firework", 1, 1, 64, 64);
  AddSheet(list, "Confetti", 3, 2, 16, 16);
  AddSheet(list, "ScoringDust", 1, 1, 64, 64);
  AddSheet(list, "BookEffectWaves", 3, 1, 120, 50);
  AddSheet(list, "BirdScoring", 1, 1, 80, 60);
  SetRandomSeed(1);

  TConfettiFireworks confetti{&list};
  TScoringDust dust{&list};
  TBookEffectWaves waves{&list};
  TPigeonScoring pigeon{&list};
  TTubeBubbleEffect tube{nullptr};
  TShuffleBubbleEffect gauge{nullptr};
  dust.ReverseFall = true;
  dust.LocateImages();
  waves.SetImage("BookEffectWaves");
  waves.SetKind(TBookEffectWavesKind::wkBookGlobal);
  tube.OnTubeEnergyParamsReq = [](int32_t& v, int32_t& max, int32_t& adj, int32_t& left) {
    v = 120, max = 325, adj = 27, left = 5;
  };
  gauge.OnShuffleButtonEnergyParamsReq = [](int32_t& v, int32_t& max, int32_t& adj) {
    v = 30, max = 79, adj = 5;
  };

  // Refills every pool while the clock is stopped.
  auto prime = [&] {
    confetti.Clear();
    confetti.Launch(-50, 710);
    dust.Clear();
    for (int i = 0; i < 6; ++i) dust.Burst(300 + 150 * i, 400);
    pigeon.Start();
    while (confetti.State() != TConfettiFireworks::stConfetti) confetti.Draw();
  };
  prime();
  int frame = 0;
  double seconds = 0;
  int64_t sprites = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    if (++frame % 40 == 0) prime();
    platform.Video().BeginScene();
    sprites -= static_cast<int64_t>(platform.PendingQuads().size());
    const auto t0 = Clock::now();
    confetti.Draw();
    dust.Draw();
    waves.Draw();
    pigeon.Draw();
    tube.Update();
    gauge.Update();
    const auto t1 = Clock::now();
    sprites += static_cast<int64_t>(platform.PendingQuads().size());
    platform.Video().EndScene();
    seconds += std::chrono::duration<double>(t1 - t0).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = 1e6 * seconds / n;
  state.counters["frame_share"] = seconds / n / 0.030;
  state.counters["per_sprite_ns"] = sprites > 0 ? 1e9 * seconds / static_cast<double>(sprites) : 0;
}
BENCHMARK(BM_RewardEffectsFrame);

}  // namespace
