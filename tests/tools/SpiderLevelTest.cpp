// The bot plays level 2-11, whose targets include two spiders, on the generated data pack:
// spiders drop onto the board, spin webs, are hit by the bot's matches and fly to the panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/LevelParamsClass.h"
#include "foundation/BuySlotsClass.h"
#include "round/CrawlingSpidersClass.h"
#include "tests/common/PackGame.h"

namespace {

// Counts events by wrapping the game's own spider handlers, so the bot plays with the normal
// rewards and webs. The game lives in an inner block, and what the checks need is copied out
// before it is destroyed.
TEST(SpiderLevel, BotWinsLevel2_11CatchingItsSpiders) {
  if (!TPackGame::HaveLevel(2, 11)) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  std::vector<std::string> log;
  std::vector<TAutoPlayBot::TLevelResult> results;
  bool done = false;
  int exitCode = -1;
  int landings = 0, hits = 0, webs = 0, flights = 0;
  int32_t targetSpiders = 0;
  float ownedSpiders = 0;
  {
    TPackGame game(20261219);
    TFormMain& form = *game.form;
    TCrawlingSpiders& spiders = form.Round().SpidersForTest();
    spiders.OnAnySpiderLanding = [&](TPoint) { ++landings; };
    // The original handler is kept and called from the wrapper; without that call a hit would
    // bring no reward. It also sets required, so a flight can be counted only after it returns.
    auto hit = spiders.OnOneSpiderHit;
    ASSERT_TRUE(hit);
    spiders.OnOneSpiderHit = [&, hit](int32_t x, int32_t y, bool& required) {
      ++hits;
      hit(x, y, required);
      if (required) ++flights;
    };
    auto putWeb = spiders.OnPutWeb;
    ASSERT_TRUE(putWeb);
    spiders.OnPutWeb = [&, putWeb](TPoint p) {
      ++webs;
      putWeb(p);
    };
    TAutoPlayBot bot(form, 1, [&](const std::string& line) { log.push_back(line); });
    game.Play(bot, 33 * 60 * 20, [&] {
      // The map's play button starts level 2-11.
      if (form.Scene() == gsMap && form.View().ComponentsCreated) {
        // Set repeatedly while the map is shown, so the choice is in place whenever the bot
        // presses play.
        form.Shop().IslandIdx = 2;
        form.Shop().LevelIdx = 11;
      }
      if (form.Scene() == gsMainGame) targetSpiders = form.Round().View().TargetSpiders;
    });
    done = bot.Done();
    exitCode = bot.ExitCode();
    results = bot.Results();
    if (form.View().ComponentsCreated) ownedSpiders = form.Shop().OwnedElements()[elSpider];
  }
  // Printed before the checks, so that a failed run still shows the bot's log.
  for (const std::string& line : log) std::printf("%s\n", line.c_str());
  std::printf("spiders: %d landed, %d webs, %d hit, %d flew to the panel\n", landings, webs, hits,
              flights);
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
  // A hit adds one owned spider whether or not the panel needs it, so the owned number can't be
  // below the hits.
  EXPECT_GE(ownedSpiders, static_cast<float>(hits));
}

}  // namespace
