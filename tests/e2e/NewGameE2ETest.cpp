// A new game over a completed book through jadewander-headless on the generated data pack:
// the question, the map, the first level from the map's play button, the save on closing, and
// the next start of the program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/common/HeadlessRun.h"
#include "tests/common/TempDir.h"

namespace {

using jwtest::RunHeadless;
using jwtest::Scenes;

// "Players.dat" with one name, which is also the current one.
std::vector<uint8_t> PlayerList(const std::string& name) {
  std::vector<uint8_t> b(358, 0);
  b[0] = uint8_t(name.size());
  for (size_t i = 0; i < name.size(); ++i) b[1 + i] = uint8_t(name[i]);
  b[102] = uint8_t(name.size());
  for (size_t i = 0; i < name.size(); ++i) b[103 + i] = uint8_t(name[i]);
  return b;
}

jwtest::THeadlessRun RunScript(const TTempDir& home, const std::string& name,
                               const std::string& steps) {
  const std::string scriptFile = home.File(name);
  {
    std::ofstream out(scriptFile);
    out << steps;
  }
  return RunHeadless("--home " + home.Path() + " --script " + scriptFile);
}

}  // namespace

TEST(NewGameE2E, AfterTheEndingANewGamePlaysAndTheNextStartGoesStraightToTheMap) {
  const std::string game = JW_GAME_DIR;
  ASSERT_TRUE(plat::FileExists(game + "/jadewander-headless"));
  const int pictures = static_cast<int>(plat::ListFiles(game + "/Images", ".png").size() +
                                        plat::ListFiles(game + "/Images", ".jpg").size());
  TTempDir home;
  const std::string saves = home.Path() + "/Jadewander/";
  ASSERT_TRUE(plat::CreateDirectory(saves));
  // Everything bought and every sticker shown: the book is complete, the ending was told.
  TPlayerSaveRecord done;
  for (bool& b : done.StickerShown) b = true;
  for (bool& b : done.SlotBought) b = true;
  for (bool& b : done.IslandCompleted) b = true;
  for (bool& b : done.IslandOpened) b = true;
  for (bool& b : done.IslandAnnounced) b = true;
  done.NextIsland = 5;
  done.NextLevel = 1;
  done.OpeningStoryTold = true;
  done.SoundOn = done.MusicOn = true;
  done.SoundVolume = 70;
  done.MusicVolume = 50;
  ASSERT_TRUE(plat::WriteFileAtomic(saves + "Players.dat", PlayerList("TESTER")));
  ASSERT_TRUE(plat::WriteFileAtomic(saves + "TESTER.sav", EncodeSaveRecord(done)));

  // The menu's play button asks first; OK (the confirm window at (480, 290), its OK button at
  // +(67, 136)) opens the map, whose play button (panel (1181, 645) + (43, 32)) starts 1-1.
  std::ostringstream first;
  first << "wait gsSplash\n"
        << "+" << (33 + pictures + 5) << " click 683 384\n"
        << "wait gsMenu\n"
        << "+45 click 1091 325\n"
        << "wait gsConfirmWindow\n"
        << "+15 click 557 436\n"
        << "wait gsMap\n"
        << "+60 click 1234 687\n"
        << "wait gsObjectiveInfo\n"
        << "+5 move 1 1\n";
  jwtest::THeadlessRun run = RunScript(home, "first.txt", first.str());
  ASSERT_EQ(run.ExitCode, 0) << run.All;
  const std::vector<std::string> played = {"gsSplash", "gsMenu", "gsConfirmWindow", "gsMap",
                                           "gsObjectiveInfo"};
  EXPECT_EQ(Scenes(run), played) << run.All;

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(saves + "TESTER.sav", bytes));
  TPlayerSaveRecord saved;
  ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), saved));
  for (int i = 0; i < 32; ++i) EXPECT_FALSE(saved.StickerShown[i]) << "sticker " << i;
  for (bool b : saved.SlotBought) EXPECT_FALSE(b);
  EXPECT_EQ(saved.NextIsland, 1);
  EXPECT_EQ(saved.NextLevel, 1);

  // Started again: the menu's play button goes to the map without a question.
  std::ostringstream second;
  second << "wait gsSplash\n"
         << "+" << (33 + pictures + 5) << " click 683 384\n"
         << "wait gsMenu\n"
         << "+45 click 1091 325\n"
         << "wait gsMap\n"
         << "+5 move 1 1\n";
  run = RunScript(home, "second.txt", second.str());
  ASSERT_EQ(run.ExitCode, 0) << run.All;
  const std::vector<std::string> again = {"gsSplash", "gsMenu", "gsMap"};
  EXPECT_EQ(Scenes(run), again) << run.All;
}
