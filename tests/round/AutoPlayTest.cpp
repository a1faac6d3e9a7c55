// The bot plays the game from the logos through the menu and the map, through every level of
// island 1, on the generated data pack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/ElementGatherClass.h"
#include "board/GameBoardClass.h"
#include "metagame/StickerBookObjectsClass.h"
#include "tests/common/BoardFixture.h"
#include "tests/common/PackGame.h"

namespace {

struct TBotRun {
  std::vector<std::string> log;
  std::vector<TAutoPlayBot::TLevelResult> results;
  std::vector<TGameSceneValues> scenes;  // every scene entered, in order
  bool done = false;
  int exitCode = -1;
  TPlayerSaveRecord save;
  bool saved = false;
};

TBotRun RunBot(int levels, int frameLimit, bool buy = true) {
  TBotRun run;
  TPackGame game(20261219);
  game.form->SetOnSceneLog([&](TGameSceneValues, TGameSceneValues n) { run.scenes.push_back(n); });
  TAutoPlayBot bot(*game.form, levels, [&](const std::string& line) { run.log.push_back(line); });
  bot.BuyUpgrades = buy;
  game.Play(bot, frameLimit);
  run.done = bot.Done();
  run.exitCode = bot.ExitCode();
  run.results = bot.Results();
  run.saved = game.ReadSave("BOT", run.save);
  return run;
}

bool HaveDataPack() {
  return TPackGame::HaveLevel(1, 1);
}

}  // namespace

TEST(AutoPlay, FirstLevelFromTheMapToTheStageResult) {
  if (!HaveDataPack()) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  TBotRun run = RunBot(1, 33 * 60 * 8);
  ASSERT_TRUE(run.done);
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> levels;  // the log also tells the map's message and conversations
  for (const std::string& line : run.log)
    if (line.rfind("level ", 0) == 0) levels.push_back(line);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].rfind("level 1-1 won in ", 0), 0u) << levels[0];
  ASSERT_TRUE(run.saved);
  EXPECT_EQ(run.save.NextIsland, 1);
  EXPECT_EQ(run.save.NextLevel, 2);
  EXPECT_GT(run.save.OwnedElements[elFruit], 0.0f);
  EXPECT_GT(run.save.Score, 0);
  // The scenes a new player passes: the opening story, the menu, the map, the banner, the
  // level's page, the level with its match tip, the round clear, the stage result and the
  // book.
  std::vector<TGameSceneValues> want = {
      gsOpeningStory,    gsMenu,     gsMap,        gsObjectiveInfo, gsTutorial,   gsMainGame,
      gsTutorialToolTip, gsMainGame, gsRoundClear, gsStageResult,   gsStickerBook};
  EXPECT_TRUE(run.save.OpeningStoryTold);
  EXPECT_TRUE(run.save.TutorialPageShown[0]);
  EXPECT_TRUE(run.save.ToolTipShown[2]);
  size_t at = 0;
  for (TGameSceneValues s : run.scenes)
    if (at < want.size() && s == want[at]) ++at;
  EXPECT_EQ(at, want.size()) << "scenes passed in order: " << at;
  std::printf("%s\n", levels[0].c_str());
}

TEST(AutoPlay, EveryLevelOfIsland1IsWonWithinItsTime) {
  if (!HaveDataPack()) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  TBotRun run = RunBot(12, 33 * 60 * 60, false);
  ASSERT_TRUE(run.done);
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.results.size(), 12u);
  for (size_t i = 0; i < run.results.size(); ++i) {
    const auto& r = run.results[i];
    EXPECT_EQ(r.Island, 1);
    EXPECT_EQ(r.Level, int(i) + 1);
    EXPECT_TRUE(r.Won) << "level 1-" << r.Level;
    EXPECT_LE(r.Seconds, r.LevelTime) << "level 1-" << r.Level;
  }
  for (const std::string& line : run.log) std::printf("%s\n", line.c_str());
}

// A gold-tile frame goes only with a line over its tile. With one frame left high on the
// board, nothing else to gather and a lower exchange that the bot would otherwise prefer, it
// makes the line over the frame (a frame it never reached kept a long run in one level for
// ever).
TEST(AutoPlay, GoesForTheLastGoldTileFrame) {
  if (!HaveDataPack()) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  TPackGame game(20261219);
  TFormMain& form = *game.form;
  TAutoPlayBot bot(form, 1, {});

  // Two exchanges only: (3, 11)-(3, 12) makes a line in row 12, (14, 2)-(14, 3) one in row 3
  // over the frame at (14, 3).
  TAsciiRows rows = QuietRows();
  rows[11][0] = rows[11][1] = rows[10][2] = '5';
  rows[2][11] = rows[2][12] = rows[1][13] = '6';
  const TBoardData board = BoardFromAscii(rows);
  const auto moves = RefMoves(board);
  ASSERT_EQ(moves.size(), 2u) << BoardToString(board);

  bool planted = false;
  const std::vector<TPoint> clicked = game.PressesAfterPlanting(
      bot,
      [&] {
        form.Round().SetBoardForTest(board);
        TTileByteMask frames;
        frames(14, 3) = 1;
        form.Round().SetLockerFramesForTest(frames);
        for (int k = 0; k < TElementGather::kSlotCount; ++k)
          form.Round().SetGatherTargetForTest(TIndividualElementKind(k), k == ieGoldTile1 ? 1 : 0);
      },
      2, 33 * 60 * 3, planted);
  ASSERT_TRUE(planted);
  ASSERT_EQ(clicked.size(), 2u);
  const TPoint a = clicked[0], b = clicked[1];
  const bool upper =
      (a == TPoint{14, 2} && b == TPoint{14, 3}) || (a == TPoint{14, 3} && b == TPoint{14, 2});
  EXPECT_TRUE(upper) << "clicked (" << a.X << ", " << a.Y << ") and (" << b.X << ", " << b.Y << ")";
}

// Buying in the book opens the next island: the bot buys island 1's four slots as it can
// afford them, watches their conversations, and goes on to the map and island 2.
TEST(AutoPlay, PurchasesInTheBookLeadOnToIsland2) {
  if (!HaveDataPack()) GTEST_SKIP() << "no data pack in " << JW_GAME_DIR;
  TBotRun run = RunBot(14, 33 * 60 * 80);
  ASSERT_TRUE(run.done);
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> bought;
  for (const std::string& line : run.log)
    if (line.rfind("bought ", 0) == 0) bought.push_back(line);
  ASSERT_GE(bought.size(), 4u);
  // Highest affordable unlocked slot first: island 1's lock rules leave one order.
  EXPECT_EQ(std::vector<std::string>(bought.begin(), bought.begin() + 4),
            (std::vector<std::string>{"bought 1-1", "bought 1-2", "bought 1-3", "bought 1-4"}));
  bool onIsland2 = false;
  for (const auto& r : run.results) {
    if (r.Island == 2 && r.Level == 1) onIsland2 = r.Won;
  }
  EXPECT_TRUE(onIsland2) << "level 2-1 was not won";
  ASSERT_TRUE(run.saved);
  TStickerShownFlags shown;
  for (int i = 0; i < kStickerCount; ++i) shown[size_t(i)] = run.save.StickerShown[i];
  TStickerBookObjects book{nullptr};
  book.SetShownFlags(shown);
  for (int s = 1; s <= 4; ++s) {
    EXPECT_TRUE(run.save.SlotBought[s - 1]) << "slot 1-" << s;
    EXPECT_TRUE(book.IsTypeShown(TStickerBookObjects::StickerTypeOf(1, s))) << "slot 1-" << s;
  }
  EXPECT_TRUE(run.save.IslandOpened[1]);
  EXPECT_TRUE(run.save.IslandAnnounced[1]);
  EXPECT_EQ(run.save.NextIsland, 2);
  // On the way: the book's page and its tip, closed with their OKs, and the pocket star's
  // tip once the first upgrade was gathered in a level.
  EXPECT_TRUE(run.save.TutorialPageShown[5]);
  EXPECT_TRUE(run.save.ToolTipShown[24]);
  EXPECT_TRUE(run.save.ToolTipShown[5]);
  // Island 1's chapter came once: a map with island 2 announced between the book and 2-1.
  int maps = 0;
  for (size_t i = 1; i < run.scenes.size(); ++i)
    if (run.scenes[i] == gsMap && run.scenes[i - 1] == gsStickerBook) ++maps;
  EXPECT_EQ(maps, 1);
  for (const std::string& line : run.log) std::printf("%s\n", line.c_str());
}
