// The bot plays level 2-11, whose targets include two spiders, on the generated data pack:
// spiders drop onto the board, spin webs, are hit by the bot's matches and fly to the panel.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/null/NullPlatform.h"
#include "round/AutoPlayBot.h"
#include "round/UMainRoundInternal.h"
#include "tests/common/TempDir.h"

namespace {

bool HaveDataPack() {
  return plat::FileExists(std::string(JW_GAME_DIR) + "/Levels/" + LevelFileName(2, 11));
}

TEST(SpiderLevel, BotWinsLevel2_11CatchingItsSpiders) {
  if (!HaveDataPack()) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  TTempDir home;
  setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
  setenv("HOME", home.Path().c_str(), 1);
  plat::TNullPlatform platform;
  plat::SetCurrent(&platform);
  platform.SetDisplayModes({{1366, 768}});
  platform.SetFolders(home.Path() + "/data", home.Path() + "/docs", JW_GAME_DIR);
  SetRandomSeed(20261219);
  std::vector<std::string> log;
  std::vector<TAutoPlayBot::TLevelResult> results;
  bool done = false;
  int exitCode = -1;
  int landings = 0, hits = 0, webs = 0, flights = 0;
  int32_t targetSpiders = 0;
  float ownedSpiders = 0;
  {
    TFormMain form(platform);
    form.ProgramFolderOverride = JW_GAME_DIR;
    form.AppDataFolderOverride = home.Path() + "/data";
    form.FormCreate();
    form.FormShow();
    ASSERT_TRUE(form.CrawlingSpiders);
    TCrawlingSpiders& spiders = *form.CrawlingSpiders;
    spiders.OnAnySpiderLanding = [&](TObject*, TPoint) { ++landings; };
    auto hit = spiders.OnOneSpiderHit;
    ASSERT_TRUE(hit);
    spiders.OnOneSpiderHit = [&, hit](TObject* s, int32_t x, int32_t y, bool& required) {
      ++hits;
      hit(s, x, y, required);
      if (required) ++flights;
    };
    auto putWeb = spiders.OnPutWeb;
    ASSERT_TRUE(putWeb);
    spiders.OnPutWeb = [&, putWeb](TObject* s, TPoint p) {
      ++webs;
      putWeb(s, p);
    };
    TAutoPlayBot bot(form, 1, [&](const std::string& line) { log.push_back(line); });
    for (int frame = 0; frame < 33 * 60 * 20 && !bot.Done(); ++frame) {
      // The map's play button starts level 2-11.
      if (form.Scene() == gsMap && form.BuySlots) {
        form.BuySlots->IslandIdx = 2;
        form.BuySlots->LevelIdx = 11;
      }
      for (const plat::TPlatformEvent& e : bot.NextInputs(frame)) form.HandlePlatformEvent(e);
      form.OmegaTimer1Timer();
      if (form.Scene() == gsMainGame && form.LevelParams)
        targetSpiders = form.LevelParams->Record.TargetSpiders;
    }
    done = bot.Done();
    exitCode = bot.ExitCode();
    results = bot.Results();
    if (form.BuySlots) ownedSpiders = form.BuySlots->OwnedElements()[elSpider];
    form.FormClose();
  }
  ClearSharedServices();
  plat::SetCurrent(nullptr);

  for (const std::string& line : log) std::printf("%s\n", line.c_str());
  std::printf("spiders: %d landed, %d webs, %d hit, %d flew to the panel\n", landings, webs,
              hits, flights);
  ASSERT_TRUE(done);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Island, 2);
  EXPECT_EQ(results[0].Level, 11);
  EXPECT_TRUE(results[0].Won);
  EXPECT_LE(results[0].Seconds, results[0].LevelTime);
  EXPECT_EQ(targetSpiders, 2);
  EXPECT_GE(landings, 2);
  EXPECT_GE(flights, 2);
  EXPECT_GE(hits, flights);
  EXPECT_GE(ownedSpiders, static_cast<float>(hits));
}

}  // namespace
