// One frame of the board and screen effects at full pools on the null back end: 300 dust
// puffs, 300 cyan sparks, the screen dust, the fog, the diagonal glint, the gem with its
// rays and its 20 butterflies, and the book's motes and butterflies. frame_share is the part
// of the 30 ms frame they take; the goal is at most 1/30 of it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSheets.h"
#include "effects/BookButterfliesClass.h"
#include "effects/BounceDustEffectClass.h"
#include "effects/DiamondButterfliesClass.h"
#include "effects/FeatherFlowersClass.h"
#include "effects/FogClass.h"
#include "effects/GeneralShineClass.h"
#include "effects/GlobalShineClass.h"
#include "effects/MatchedCyanEffectClass.h"
#include "effects/NewDiamondEffectClass.h"
#include "effects/PlayShineClass.h"
#include "effects/ScreenDustEffectClass.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"

namespace {

void BM_EffectMembersFrame(benchmark::State& state) {
  plat::TNullPlatform platform;
  platform.Video().Initialize(1366, 768, false);
  TOmegaImageList list(&platform.Video());
  AddSheet(list, "DustParticle", 3, 7, 51, 45);
  AddSheet(list, "CyanParticle", 5, 1, 38, 38);
  AddSheet(list, "ScreenDustEffect", 3, 1, 27, 27);
  AddSheet(list, "Fog", 1, 3, 256, 128);
  AddSheet(list, "TileShine", 2, 1, 52, 52);
  AddSheet(list, "DiamondsBig", 2, 1, 169, 172);
  AddSheet(list, "DiamondShine", 1, 1, 259, 259);
  for (const char* n : {"DiamondButterfly1", "DiamondButterfly2", "DiamondButterfly3"})
    AddSheet(list, n, 1, 5, 64, 64);
  AddSheet(list, "BookEffect1_1", 1, 1, 27, 27);
  AddSheet(list, "PinkButterfly", 4, 2, 28, 28);
  AddSheet(list, "BlueButterfly", 4, 2, 28, 28);
  AddSheet(list, "GeneralShine", 1, 1, 110, 110);
  AddSheet(list, "PlayShine", 1, 1, 200, 200);
  SetRandomSeed(1);

  const TBoardPlace place;
  TBounceDustEffect dust{&list};
  TMatchedCyanEffect cyan{&list, place};
  TScreenDustEffect screenDust{&list};
  TFog fog{&list};
  TGlobalShine glint{&list, place};
  TNewDiamondEffect gem{&list, place};
  TDiamondButterflies gemButterflies{&list};
  TFeatherFlowers flowers{&list};
  TBookButterflies bookButterflies{&list};
  TGeneralShine general{&list};
  TPlayShine play{&list};
  fog.Reset();
  glint.OnCanDrawConfirm = [](bool& can) { can = true; };
  general.Start();

  using Clock = std::chrono::steady_clock;
  double seconds = 0;
  int frame = 0;
  for (auto _ : state) {
    platform.Video().BeginScene();
    const auto t0 = Clock::now();
    // Keep the rings full: 60 puffs and 60 sparks a frame refill what ends.
    for (int i = 0; i < 12; ++i) dust.Burst(400 + 40 * i, 300, static_cast<uint8_t>(i % 4));
    for (int i = 0; i < 3; ++i) cyan.Burst(420 + 52 * i, 320);
    if (frame % 28 == 0) glint.ShineNow();
    if (frame % 250 == 0) gem.Start({1 + frame % 16, 1 + frame % 12}, 7, {713, 18});
    if (frame % 120 == 0) gemButterflies.Burst(660, 357);
    fog.Draw();
    glint.Draw();
    cyan.Draw();
    dust.Draw();
    gemButterflies.Draw();
    gem.Draw();
    screenDust.Draw();
    flowers.Draw();
    bookButterflies.Draw();
    general.Draw();
    play.Draw();
    const auto t1 = Clock::now();
    platform.Video().EndScene();
    seconds += std::chrono::duration<double>(t1 - t0).count();
    ++frame;
  }
  const double perFrame = seconds / static_cast<double>(state.iterations());
  state.counters["frame_us"] = 1e6 * perFrame;
  state.counters["frame_share"] = perFrame / 0.030;
  state.counters["live_dust"] = dust.ActiveCount();
  state.counters["live_cyan"] = cyan.ActiveCount();
}
BENCHMARK(BM_EffectMembersFrame);

}  // namespace
