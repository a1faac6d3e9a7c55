// Drawing only the tiles that changed against drawing every frame whole: the bot plays the
// pack from the logos through the menu (its fog and shines), the map, a level (falling tiles,
// matches and their effects), the stage result and the book, scene changes and all, and every
// sampled frame of the rasteriser that keeps its unchanged tiles must equal, bit for bit, the
// same frame drawn whole, on each kernel set the processor runs. A tile left out on purpose
// must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "driver/AutoPlayBot.h"
#include "foundation/SceneTransitionClass.h"
#include "platform/null/NullPlatform.h"
#include "platform/sdl/SoftFrame.h"
#include "platform/sdl/SoftKernels.h"
#include "shell/UMainIncludes.h"
#include "tests/common/PackGame.h"
#include "tests/common/TempDir.h"

namespace {

using plat::TSoftFrame;
namespace soft = plat::soft;

// Feeds every frame to a rasteriser that keeps unchanged tiles and the sampled frames to one
// that draws them whole, and compares the two.
class TTwoWayVideo : public plat::TForwardingVideo {
 public:
  TTwoWayVideo(plat::IVideo& inner, const soft::TKernels& kernels)
      : TForwardingVideo(inner),
        changed_(false, 0, true, &kernels),
        whole_(false, 1, true, &kernels) {
    changed_.SetFullRedraw(false);
    whole_.SetFullRedraw(true);
  }
  plat::TTextureId CreateTexture(const plat::TImageData& rgba) override {
    const plat::TTextureId id = inner_.CreateTexture(rgba);
    if (id) pictures_[id] = changed_.MakePicture(rgba);
    return id;
  }
  void DestroyTexture(plat::TTextureId id) override {
    pictures_.erase(id);
    inner_.DestroyTexture(id);
  }
  void Clear(uint32_t argb) override {
    inner_.Clear(argb);
    changed_.Clear(argb);
    if (Compare) whole_.Clear(argb);
  }
  void DrawQuad(const plat::TQuad& q) override {
    inner_.DrawQuad(q);
    auto it = pictures_.find(q.Texture);
    if (it == pictures_.end()) return;
    // As the SDL back end hands quads over.
    const int blend = q.Opaque ? TSoftFrame::kCopy : (q.Blend >= 0 && q.Blend <= 13) ? q.Blend : 0;
    changed_.Draw(it->second, q, blend);
    if (Compare) whole_.Draw(it->second, q, blend);
  }
  void EndScene() override {
    inner_.EndScene();
    changed_.Finish();
    ++Frames;
    if (changed_.DamagedShare() < 0.9) ++MostlyKept;
    if (!Compare) return;
    whole_.Finish();
    ++Compared;
    if (!Fading) {
      ChangedPixels += changed_.DrawnPixels();
      WholePixels += whole_.DrawnPixels();
    }
    if (std::memcmp(changed_.Pixels(), whole_.Pixels(),
                    size_t{TSoftFrame::kWidth} * TSoftFrame::kHeight * 4) != 0) {
      if (Differing++ == 0) {
        for (int i = 0; i < TSoftFrame::kWidth * TSoftFrame::kHeight; ++i)
          if (changed_.Pixels()[i] != whole_.Pixels()[i]) {
            FirstDifference = "frame " + std::to_string(Frames) + " at (" +
                              std::to_string(i % TSoftFrame::kWidth) + ", " +
                              std::to_string(i / TSoftFrame::kWidth) + ")";
            break;
          }
      }
    }
  }
  TSoftFrame& Changed() { return changed_; }

  bool Compare = false;
  int Frames = 0, Compared = 0, Differing = 0, MostlyKept = 0;
  bool Fading = false;
  uint64_t ChangedPixels = 0, WholePixels = 0;  // drawn on the compared frames, fades aside
  std::string FirstDifference;

 private:
  TSoftFrame changed_, whole_;
  std::map<plat::TTextureId, TSoftFrame::TPictureRef> pictures_;
};

class TTwoWayPlatform : public plat::IPlatform {
 public:
  explicit TTwoWayPlatform(const soft::TKernels& kernels) : video(null.Video(), kernels) {
    null.SetDisplayModes({{1366, 768}});
  }
  plat::IVideo& Video() override { return video; }
  plat::IAudio& Audio() override { return null.Audio(); }
  plat::IWindow& Window() override { return null.Window(); }
  plat::IClock& Clock() override { return null.Clock(); }
  plat::ISystem& System() override { return null.System(); }

  plat::TNullPlatform null;
  TTwoWayVideo video;
};

struct TWalk {
  std::set<std::string> ComparedScenes;
  int Frames = 0, Compared = 0, Differing = 0, MostlyKept = 0;
  uint64_t ChangedPixels = 0, WholePixels = 0;
  std::string FirstDifference;
};

// Plays one level; every `every`th frame is compared, and every frame of a scene change.
// plantAt > 0: at that frame a tile that has just changed is left out the next time it changes.
TWalk Walk(const soft::TKernels& kernels, int every, int frameLimit, int plantAt = 0) {
  TWalk walk;
  TTempDir home;
  setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
  setenv("HOME", home.Path().c_str(), 1);
  TTwoWayPlatform platform(kernels);
  plat::SetCurrent(&platform);
  platform.null.SetFolders(home.Path() + "/data", home.Path() + "/docs", JW_GAME_DIR);
  SetRandomSeed(20261224);
  {
    TFormMain form(platform);
    form.SetOnFrameFault([](const std::string& m) { ADD_FAILURE() << "fault in a frame: " << m; });
    form.SetProgramFolderOverride(JW_GAME_DIR);
    form.SetAppDataFolderOverride(home.Path() + "/data");
    form.FormCreate();
    form.FormShow();
    TAutoPlayBot bot(form, 1, [](const std::string&) {});
    bot.BuyUpgrades = true;
    for (int frame = 0; frame < frameLimit && !bot.Done(); ++frame) {
      for (const plat::TPlatformEvent& e : bot.NextInputs(frame)) form.HandlePlatformEvent(e);
      const bool fading = form.View().TransitionActive;
      platform.video.Compare = fading || frame % every == 0;
      platform.video.Fading = fading;
      if (plantAt > 0 && frame == plantAt) {
        const auto& damage = platform.video.Changed().Damage();
        if (!damage.empty())
          platform.video.Changed().ForgetTileOnce(damage[0].X0 / TSoftFrame::kTileW,
                                                  damage[0].Y0 / TSoftFrame::kTileH);
      }
      const int before = platform.video.Compared;
      form.OmegaTimer1Timer();
      if (platform.video.Compared > before)
        walk.ComparedScenes.insert(fading ? "transition" : std::to_string(int(form.Scene())));
    }
    form.FormClose();
  }
  ClearSharedServices();
  plat::SetCurrent(nullptr);
  walk.Frames = platform.video.Frames;
  walk.Compared = platform.video.Compared;
  walk.Differing = platform.video.Differing;
  walk.MostlyKept = platform.video.MostlyKept;
  walk.ChangedPixels = platform.video.ChangedPixels;
  walk.WholePixels = platform.video.WholePixels;
  walk.FirstDifference = platform.video.FirstDifference;
  return walk;
}

bool HaveDataPack() {
  return TPackGame::HaveLevel(1, 1);
}

class ChangedRegions : public ::testing::TestWithParam<soft::TKernelSet> {
 protected:
  const soft::TKernels& Kernels() const { return soft::KernelsOf(GetParam()); }
};

TEST_P(ChangedRegions, EverySceneOfALevelsRoundDrawsTheWholeFramesPixels) {
  if (!HaveDataPack()) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  const TWalk walk = Walk(Kernels(), 7, 33 * 60 * 8);
  EXPECT_EQ(walk.Differing, 0) << "first " << walk.FirstDifference << " of " << walk.Compared;
  for (TGameSceneValues scene : {gsMenu, gsMap, gsMainGame, gsStageResult, gsStickerBook})
    EXPECT_TRUE(walk.ComparedScenes.count(std::to_string(int(scene)))) << "scene " << int(scene);
  EXPECT_TRUE(walk.ComparedScenes.count("transition"));
  EXPECT_GT(walk.Compared, 300);
  // The comparison means something only where tiles were kept and copies used: out of the
  // fades (which change everywhere), well under the whole road's pixels drawn.
  EXPECT_GT(walk.MostlyKept, walk.Frames / 4);
  EXPECT_LT(walk.ChangedPixels * 3, walk.WholePixels * 2);
}

TEST_P(ChangedRegions, ATileLeftOutShows) {
  if (!HaveDataPack()) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  // Well into the splash and the logos, where pictures keep moving; every frame compared.
  const TWalk walk = Walk(Kernels(), 1, 400, 200);
  EXPECT_GT(walk.Differing, 0);
}

INSTANTIATE_TEST_SUITE_P(EachKernelSet, ChangedRegions, ::testing::ValuesIn(soft::RunnableSets()),
                         [](const auto& info) { return std::string(soft::NameOf(info.param)); });

}  // namespace
