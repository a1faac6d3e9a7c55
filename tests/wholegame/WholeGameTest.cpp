// The whole game through jadewander-headless on the generated data pack, as a new player
// plays it: from an empty home through every level of the five islands, the book's
// purchases and conversations, the last conversation and the ending story, back to the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "board/LevelParamsClass.h"
#include "foundation/HighScoresClass.h"
#include "platform/Files.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/common/HeadlessRun.h"
#include "tests/common/TempDir.h"

namespace {

using jwtest::RunHeadless;
using jwtest::Scenes;
using TRun = jwtest::THeadlessRun;

struct TLevelLine {
  int Island = 0, Level = 0;
  std::string Result;  // won / lost
};

// "level 2-13 won in 40 s of 300 medal gold tools 3 gathered ..."
bool ParseLevelLine(const std::string& l, TLevelLine& out) {
  std::istringstream ss(l);
  std::string word, id;
  if (!(ss >> word >> id >> out.Result) || word != "level") return false;
  return std::sscanf(id.c_str(), "%d-%d", &out.Island, &out.Level) == 2;
}

}  // namespace

TEST(WholeGame, FromAnEmptyHomeToTheEndingAndBackToTheMenu) {
  const std::string game = JW_GAME_DIR;
  ASSERT_TRUE(plat::FileExists(game + "/jadewander-headless"))
      << "build jadewander-headless and the data pack first";
  TTempDir home;
  const auto started = std::chrono::steady_clock::now();
  // 74 levels make the game, each played once: the prices need no medal bonus. The budget
  // leaves room for replays, which the order check below refuses. The whole game takes about
  // 500,000 frames: a run that waits somewhere for ever stops at the frame limit and misses its
  // ending.
  TRun run = RunHeadless("--home " + home.Path() + " --autoplay --levels 100 --frames 900000");
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
          .count();
  std::printf("the whole game took %lld s\n", static_cast<long long>(seconds));
  ASSERT_EQ(run.ExitCode, 0) << run.All;

  // Every level line says won; the levels come in order, each island's boss last, and no
  // replay (a number past the island's last level) comes between them.
  std::vector<TLevelLine> levels;
  for (const std::string& l : run.Lines) {
    TLevelLine level;
    if (ParseLevelLine(l, level)) {
      EXPECT_EQ(level.Result, "won") << l;
      levels.push_back(level);
    }
  }
  int island = 1, next = 1;
  for (const TLevelLine& l : levels) {
    if (l.Island == island && l.Level == next && next <= IslandLastLevel(island)) {
      ++next;
    } else if (next > IslandLastLevel(island) && l.Island == island + 1 && l.Level == 1) {
      ++island;
      next = 2;
    } else {
      ADD_FAILURE() << "level " << l.Island << "-" << l.Level << " out of order, expected "
                    << island << "-" << next;
    }
  }
  EXPECT_EQ(island, 5);
  EXPECT_EQ(next, IslandLastLevel(5) + 1);

  // The story's frame: logos to the first player and the opening story; at the end the
  // ending story leads back to the menu, whose Play asks for a new game that is declined.
  const std::vector<std::string> scenes = Scenes(run);
  ASSERT_GE(scenes.size(), 8u) << run.All;
  const std::vector<std::string> opening = {"gsSplash", "gsAddInitialPlayer", "gsOpeningStory",
                                            "gsMenu", "gsMap"};
  EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + 5), opening);
  const std::vector<std::string> ending = {"gsStickerBook", "gsEndingStory", "gsMenu",
                                           "gsConfirmWindow", "gsMenu"};
  EXPECT_EQ(std::vector<std::string>(scenes.end() - 5, scenes.end()), ending) << run.All;
  int maps = 0;
  for (const std::string& s : scenes) maps += s == "gsMap";
  EXPECT_EQ(maps, 5) << "the map once per island";
  EXPECT_NE(run.All.find("ending reached\n"), std::string::npos);
  EXPECT_NE(run.All.find("new game declined\n"), std::string::npos);

  // The book's story: the welcome, one conversation per purchase and the last one, each
  // once; a chapter comment per island and a map message per new island.
  std::vector<int> conversations(23, 0);
  int bookComments = 0, mapMessages = 0;
  for (const std::string& l : run.Lines) {
    int n = 0;
    if (std::sscanf(l.c_str(), "conversation %d", &n) == 1 && n >= 1 && n <= 22)
      ++conversations[static_cast<size_t>(n)];
    bookComments += l.rfind("book comment ", 0) == 0;
    mapMessages += l.rfind("map message ", 0) == 0;
  }
  for (int n = 1; n <= 22; ++n) EXPECT_EQ(conversations[static_cast<size_t>(n)], 1) << n;
  EXPECT_EQ(bookComments, 5);
  EXPECT_EQ(mapMessages, 5);

  // The saved record: every slot bought, every sticker shown, the story told, all islands.
  const std::string saves = home.Path() + "/Jadewander/";
  TPlayerSaveRecord rec;
  ASSERT_EQ(ReadSaveFile(saves + "BOT.sav", rec), TSaveFileRead::Loaded);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(rec.SlotBought[i]) << "slot " << i;
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(rec.StickerShown[i]) << "sticker " << i;
  EXPECT_TRUE(rec.OpeningStoryTold);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(rec.IslandOpened[i] && rec.IslandCompleted[i]);
  EXPECT_GT(rec.Score, 0);

  // The high-score table holds the player's final score.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(saves + THighScores::kFileName, bytes));
  THighScores table;
  ASSERT_TRUE(table.Decode(bytes));
  bool found = false;
  for (int k = 1; k <= THighScores::kEntries; ++k)
    found = found || (table.EntryName(k) == "BOT" && table.EntryScore(k) == rec.Score);
  EXPECT_TRUE(found) << "BOT with " << rec.Score << " not in the table; best " << table.EntryName(1)
                     << " " << table.EntryScore(1);
}
