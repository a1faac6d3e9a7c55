// The main-game frame of level 1-1 on the data pack and the null back end, with every board,
// dust, shine and fog effect running at full pools: matched sparks and dust bursts kept
// coming, the gem with its rays and butterflies, the board glint and the screen dust.
// effects_us is what the effects add to the frame (frames alternate between the effects
// running and cleared); effects_share is that part of the 30 ms frame, to stay within 1/30.
// median_us is the median frame of both kinds (less moved by a busy machine than the mean),
// and goal_ratio that median against the 30 us a headless frame should stay under.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardDataClass.h"
#include "board/LevelParamsClass.h"
#include "effects/EffectsComponents.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"
#include "platform/null/NullPlatform.h"
#include "shell/GameGlobals.h"
#include "shell/UMainIncludes.h"

namespace {

void FeedEffects(TEffects& fx, int frame) {
  if (frame % 3 == 0) {
    TSimpleObjectArray mask;
    for (int x = 1 + frame % 12; x <= 4 + frame % 12; ++x) mask(x, 1 + frame % 11) = true;
    fx.StartMatchedParticles(mask);
  }
  for (int i = 0; i < 12; ++i) fx.BurstBounceDust(400 + 37 * i, 200 + 23 * (frame % 17), i % 4);
  if (!fx.NewDiamondBusy())
    fx.StartNewDiamond(TPoint{1 + frame % 16, 1 + frame % 12}, 7, TPoint{1260, 180});
  if (frame % 90 == 0) fx.BurstDiamondButterfliesForTest();
  if (frame % 40 == 0) fx.GlobalShineNow();
}

void BM_MainGameFrameWithEffects(benchmark::State& state) {
  const std::string game = JW_GAME_DIR;
  if (!plat::FileExists(game + "/Levels/" + LevelFileName(1, 1))) {
    state.SkipWithError("no data pack: build the datapack target");
    return;
  }
  const std::string home =
      (std::filesystem::temp_directory_path() / ("jw-bench-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(home + "/data");
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  plat::TNullPlatform platform;
  plat::SetCurrent(&platform);
  platform.SetDisplayModes({{1366, 768}});
  platform.SetFolders(home + "/data", home + "/docs", game);
  SetRandomSeed(77);
  auto form = std::make_unique<TFormMain>(platform);
  form->SetProgramFolderOverride(game);
  form->SetAppDataFolderOverride(home + "/data");
  form->FormCreate();
  form->FormShow();
  // The pictures load on the splash.
  for (int i = 0; i < 5000 && !(form->View().LateImagesLoaded && !form->View().BulkLoadRunning);
       ++i)
    form->OmegaTimer1Timer();
  form->Shop().IslandIdx = 1;
  form->Shop().LevelIdx = 1;
  form->Round().StartRound();
  for (int i = 0; i < 600 && form->Scene() != gsMainGame; ++i) form->OmegaTimer1Timer();
  TEffects& fx = form->Effects();

  using Clock = std::chrono::steady_clock;
  double withSeconds = 0, withoutSeconds = 0;
  long withFrames = 0, withoutFrames = 0;
  int frame = 0, liveCyan = 0, liveDust = 0;
  std::vector<double> all;
  all.reserve(state.max_iterations);
  for (auto _ : state) {
    const bool effects = (frame / 60) % 2 == 0;
    if (effects) {
      FeedEffects(fx, frame);
    } else if (frame % 60 == 0) {
      fx.ResetDecorativeEffects();
    }
    const auto t0 = Clock::now();
    form->OmegaTimer1Timer();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    all.push_back(s);
    if (effects) {
      withSeconds += s;
      ++withFrames;
      liveCyan = std::max(liveCyan, fx.ComponentsForTest().MatchedCyanEffect.ActiveCount());
      liveDust = std::max(liveDust, fx.ComponentsForTest().BounceDustEffect.ActiveCount());
    } else {
      withoutSeconds += s;
      ++withoutFrames;
    }
    ++frame;
  }
  const double with = withFrames ? withSeconds / double(withFrames) : 0;
  const double without = withoutFrames ? withoutSeconds / double(withoutFrames) : 0;
  std::sort(all.begin(), all.end());
  const double median = all.empty() ? 0 : all[all.size() / 2];
  state.counters["median_us"] = 1e6 * median;
  state.counters["goal_ratio"] = 1e6 * median / 30.0;
  state.counters["frame_us"] = 1e6 * with;
  state.counters["bare_frame_us"] = 1e6 * without;
  state.counters["effects_us"] = 1e6 * (with - without);
  state.counters["effects_share"] = (with - without) / 0.030;
  state.counters["scene"] = form->Scene();
  state.counters["pictures"] = form->Images().Count();
  state.counters["most_cyan"] = liveCyan;
  state.counters["most_dust"] = liveDust;
  form->FormClose();
  form.reset();
  ClearSharedServices();
  plat::SetCurrent(nullptr);
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_MainGameFrameWithEffects)->Iterations(6000);

}  // namespace
