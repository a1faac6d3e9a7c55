// The bot on the generated data pack with the energy tools and against each island's boss,
// through the real mouse handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/BuySlotsClass.h"
#include "round/MannaEnergyClass.h"
#include "tests/common/PackGame.h"
#include "tools/BossOpponentClass.h"
#include "tools/CollectorBombToolClass.h"
#include "tools/HammerEffectClass.h"

namespace {

// Gathers one bot run from two sides: log, results, done and exitCode come from the bot, while the
// hit counts and knockedOut are noted as the game plays. The defaults describe a run that never
// finished, so a bot that stops early cannot pass for a win.
struct TLevelRun {
  std::vector<std::string> log;
  std::vector<TAutoPlayBot::TLevelResult> results;
  bool done = false;
  int exitCode = -1;
  int hammerHits = 0;
  int bossHits = 0;
  bool knockedOut = false;
};

// Plays one level from the map; fillEnergy > 0 adds that many elements' energy as play starts.
TLevelRun PlayLevel(int island, int level, int fillEnergy, int frameLimit) {
  TLevelRun run;
  TPackGame game(20261219);
  TFormMain& form = *game.form;
  form.Round().OnElementHitBossForTest = [&] { ++run.bossHits; };
  TAutoPlayBot bot(form, 1, [&](const std::string& line) { run.log.push_back(line); });
  bool filled = false;
  bool hammerPending = false;
  game.Play(bot, frameLimit, [&] {
    // The hammer's hit reaches the board in the frame its swing stops pending, the swing
    // still shown.
    const TToolsAndBosses::TView tools = form.Tools().View();
    // hammerPending still holds the value from the previous call, so a hit counts only on the
    // change from pending to not pending. It must be updated after this test, or the change would
    // never be seen.
    if (hammerPending && !tools.HammerHitPending && tools.HammerActive) ++run.hammerHits;
    hammerPending = tools.HammerHitPending;
    // Written again on each call while the map is up, so the bot enters the requested level
    // whatever the new player's progress would offer.
    if (form.Scene() == gsMap && form.View().ComponentsCreated) {
      form.Shop().IslandIdx = uint8_t(island);
      form.Shop().LevelIdx = level;
    }
    // Waits until the hammer can be used, and filled keeps the energy from being added a second
    // time. The amount goes on top of what is already gathered: 5 with a fill of 40 becomes 45.
    if (!filled && fillEnergy > 0 && form.Scene() == gsMainGame &&
        tools.EnergyTool(tlHammer).Accessible) {
      form.Round().SetEnergyForTest(form.Round().View().EnergyFruits + fillEnergy);
      filled = true;
    }
    // The pointer is null when no boss is selected. knockedOut is set and never cleared, so it
    // outlasts the boss's own state.
    if (const TToolsAndBosses::TView::TBossView* boss = tools.SelectedBoss())
      if (boss->KnockedOut) run.knockedOut = true;
  });
  run.done = bot.Done();
  run.exitCode = bot.ExitCode();
  run.results = bot.Results();
  return run;
}

TEST(BotTools, TheBotHammersOnLevel1_2AndStillWins) {
  if (!TPackGame::HaveLevel(1, 2)) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  // The limit is 33 * 60 * 6 = 11880 frames, six minutes at 33 frames a second.
  TLevelRun run = PlayLevel(1, 2, 40, 33 * 60 * 6);
  for (const std::string& line : run.log) std::printf("%s\n", line.c_str());
  ASSERT_TRUE(run.done);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.results.size(), 1u);
  EXPECT_EQ(run.results[0].Level, 2);
  EXPECT_TRUE(run.results[0].Won);
  EXPECT_LE(run.results[0].Seconds, run.results[0].LevelTime);
  EXPECT_GE(run.results[0].ToolsUsed, 1);
  EXPECT_GE(run.hammerHits, 1);  // the hammer reached the board
}

TEST(BotTools, TheBotKnocksOutTheBossOfEveryIsland) {
  // Indexed by island - 1, so island 3 plays level 15.
  const int bossLevel[5] = {12, 13, 15, 16, 18};
  for (int island = 1; island <= 5; ++island) {
    const int level = bossLevel[island - 1];
    // A skip returns from the whole test, so the islands after the first absent level are not
    // played either.
    if (!TPackGame::HaveLevel(island, level)) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
    TLevelRun run = PlayLevel(island, level, 0, 33 * 60 * 12);
    for (const std::string& line : run.log) std::printf("%s\n", line.c_str());
    ASSERT_TRUE(run.done) << island;
    ASSERT_EQ(run.results.size(), 1u) << island;
    EXPECT_EQ(run.results[0].Island, island);
    EXPECT_EQ(run.results[0].Level, level);
    EXPECT_TRUE(run.results[0].Won) << island;
    EXPECT_TRUE(run.knockedOut) << island;
    EXPECT_GT(run.bossHits, 0) << island;
    EXPECT_LE(run.results[0].Seconds, run.results[0].LevelTime) << island;
  }
}

}  // namespace
