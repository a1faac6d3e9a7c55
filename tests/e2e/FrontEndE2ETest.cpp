// The whole front end through jadewander-headless on the generated data pack: logos, splash,
// the first player, the main menu, options, credits, high scores, help, and the world map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/common/HeadlessRun.h"
#include "tests/common/TempDir.h"

namespace {

using jwtest::RunHeadless;
using jwtest::Scenes;
using TRun = jwtest::THeadlessRun;

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> b;
  plat::ReadFile(path, b);
  return b;
}

}  // namespace

TEST(FrontEndE2E, FromTheLogosToTheWorldMap) {
  const std::string game = JW_GAME_DIR;
  ASSERT_TRUE(plat::FileExists(game + "/jadewander-headless"))
      << "build jadewander-headless and the data pack first";
  ASSERT_TRUE(plat::DirectoryExists(game + "/Images")) << "the data pack is missing";
  const int pictures = static_cast<int>(plat::ListFiles(game + "/Images", ".png").size() +
                                        plat::ListFiles(game + "/Images", ".jpg").size());

  TTempDir home;
  // Menu buttons stand on the menu panel at (1014, 234) once it has slid in; the windows at
  // their shown places. Each click is 10 pixels inside a button's top-left corner.
  std::ostringstream script;
  script << "wait gsSplash\n"
         << "+" << (33 + pictures + 5) << " click 683 384\n"
         << "wait gsAddInitialPlayer\n"
         << "+15 text tester\n"
         << "+2 key Return\n"
         << "wait gsOpeningStory\n"  // a new player's story, skipped
         << "+60 click 1269 738\n"
         << "wait gsMenu\n"
         << "+45 click 1110 538\n"  // options
         << "wait gsOptions\n"
         << "+15 click 556 395\n"  // credits
         << "wait gsCredits\n"
         << "+60 click 639 530\n"  // done
         << "wait gsMenu\n"
         << "+5 click 1110 538\n"  // options again, left with OK
         << "wait gsOptions\n"
         << "+15 click 721 395\n"
         << "wait gsMenu\n"
         << "+5 click 1110 584\n"  // high scores
         << "wait gsHighScores\n"
         << "+15 click 639 530\n"
         << "wait gsMenu\n"
         << "+5 click 1110 630\n"  // help
         << "wait gsHelp\n"
         << "+10 click 673 677\n"
         << "wait gsMenu\n"
         << "+45 click 1091 325\n"  // play: the world map
         << "wait gsMap\n"
         << "+30 move 700 400\n";
  const std::string scriptFile = home.File("frontend.txt");
  {
    std::ofstream out(scriptFile);
    out << script.str();
  }
  TRun run = RunHeadless("--home " + home.Path() + " --script " + scriptFile);
  std::string all;
  for (const std::string& l : run.Lines) all += l + "\n";
  ASSERT_EQ(run.ExitCode, 0) << all;

  const std::vector<std::string> expected = {"gsSplash",       "gsAddInitialPlayer",
                                             "gsOpeningStory", "gsMenu",
                                             "gsOptions",      "gsCredits",
                                             "gsMenu",         "gsOptions",
                                             "gsMenu",         "gsHighScores",
                                             "gsMenu",         "gsHelp",
                                             "gsMenu",         "gsMap"};
  EXPECT_EQ(Scenes(run), expected) << all;
  EXPECT_NE(all.find("closed"), std::string::npos) << all;

  // The files the game wrote: the player list, the player's save and the high scores.
  const std::string saves = home.Path() + "/Jadewander/";
  std::vector<uint8_t> players = ReadAll(saves + "Players.dat");
  ASSERT_EQ(players.size(), 358u);
  EXPECT_EQ(players[0], 6);
  EXPECT_EQ(std::string(players.begin() + 1, players.begin() + 7), "TESTER");
  EXPECT_EQ(players[17], 0);
  EXPECT_EQ(std::string(players.begin() + 103, players.begin() + 109), "TESTER");
  std::vector<uint8_t> save = ReadAll(saves + "TESTER.sav");
  ASSERT_EQ(save.size(), 156u);
  EXPECT_EQ(save[90], 1);   // island 1 opened
  EXPECT_EQ(save[142], 1);  // sound on
  EXPECT_EQ(save[148], 70);
  EXPECT_EQ(save[152], 50);
  EXPECT_TRUE(plat::FileExists(saves + "HighScores.dat"));
  EXPECT_EQ(plat::ListFiles(saves, ".sav").size(), 1u);
}

TEST(FrontEndE2E, SecondPlayerFromThePlayerList) {
  const std::string game = JW_GAME_DIR;
  ASSERT_TRUE(plat::FileExists(game + "/jadewander-headless"));
  const int pictures = static_cast<int>(plat::ListFiles(game + "/Images", ".png").size() +
                                        plat::ListFiles(game + "/Images", ".jpg").size());
  TTempDir home;
  // The player list window stands at (449, 191): New at +(88, 316), OK at +(280, 316).
  std::ostringstream script;
  script << "wait gsSplash\n"
         << "+" << (33 + pictures + 5) << " click 683 384\n"
         << "wait gsAddInitialPlayer\n"
         << "+15 text tester\n"
         << "+2 key Return\n"
         << "wait gsOpeningStory\n"
         << "+60 click 1269 738\n"
         << "wait gsMenu\n"
         << "+45 click 40 67\n"  // the change-player link
         << "wait gsPlayerSelect\n"
         << "+20 click 547 517\n"  // new
         << "wait gsAddPlayer\n"
         << "+15 text Ann-é\n"  // "-" is not a name character
         << "+2 key Return\n"
         << "wait gsPlayerSelect\n"
         << "+20 click 739 517\n"  // OK: the new player is loaded and told the story
         << "wait gsOpeningStory\n"
         << "+60 click 1269 738\n"
         << "wait gsMenu\n"
         << "+5 move 1 1\n";
  const std::string scriptFile = home.File("players.txt");
  {
    std::ofstream out(scriptFile);
    out << script.str();
  }
  TRun run = RunHeadless("--home " + home.Path() + " --script " + scriptFile);
  std::string all;
  for (const std::string& l : run.Lines) all += l + "\n";
  ASSERT_EQ(run.ExitCode, 0) << all;
  const std::vector<std::string> expected = {
      "gsSplash",    "gsAddInitialPlayer", "gsOpeningStory", "gsMenu", "gsPlayerSelect",
      "gsAddPlayer", "gsPlayerSelect",     "gsOpeningStory", "gsMenu"};
  EXPECT_EQ(Scenes(run), expected) << all;
  const std::string saves = home.Path() + "/Jadewander/";
  std::vector<uint8_t> players = ReadAll(saves + "Players.dat");
  ASSERT_EQ(players.size(), 358u);
  EXPECT_EQ(std::string(players.begin() + 1, players.begin() + 1 + players[0]), "TESTER");
  EXPECT_EQ(std::string(players.begin() + 18, players.begin() + 18 + players[17]), "ANN\xC9");
  EXPECT_EQ(std::string(players.begin() + 103, players.begin() + 103 + players[102]), "ANN\xC9");
  EXPECT_EQ(plat::ListFiles(saves, ".sav").size(), 2u);
  EXPECT_TRUE(plat::FileExists(saves + "TESTER.sav"));
}

TEST(FrontEndE2E, BadScriptIsRefused) {
  TTempDir home;
  const std::string scriptFile = home.File("bad.txt");
  {
    std::ofstream out(scriptFile);
    out << "10 jump 1 2\n";
  }
  TRun run = RunHeadless("--home " + home.Path() + " --script " + scriptFile);
  EXPECT_EQ(run.ExitCode, 64);
}

TEST(FrontEndE2E, WaitGivesUpAfterTenThousandFramesAndFramesCloses) {
  TTempDir home;
  const std::string scriptFile = home.File("wait.txt");
  {
    std::ofstream out(scriptFile);
    out << "wait gsEndingStory\n";
  }
  TRun waited = RunHeadless("--home " + home.Path() + " --script " + scriptFile);
  EXPECT_EQ(waited.ExitCode, 2);
  bool failed = false;
  for (const std::string& l : waited.Lines)
    failed = failed || l.find("wait gsEndingStory failed") != std::string::npos;
  EXPECT_TRUE(failed);

  TRun closed = RunHeadless("--home " + home.Path() + " --frames 50");
  EXPECT_EQ(closed.ExitCode, 0);
  ASSERT_FALSE(closed.Lines.empty());
  EXPECT_EQ(closed.Lines.back(), "frame 50 closed");
  EXPECT_TRUE(Scenes(closed).empty());  // still on the logos
}

// A level played by the bot with every frame drawn by SDL's software renderer: the scene
// transitions into and out of the map and the level turn and scale their pictures far past
// the screen. The sanitizer build stops with a report on any read outside a texture.
TEST(FrontEndE2E, SoftwareRendererDrawsALevelWithItsTransitions) {
  const std::string game = JW_GAME_DIR;
  ASSERT_TRUE(plat::FileExists(game + "/jadewander-headless"));
  TTempDir home;
  const std::vector<int> shotFrames = {425, 700, 1000};
  std::string args = "--home " + home.Path() + " --autoplay --levels 1";
  for (int f : shotFrames)
    args += " --shot " + std::to_string(f) + ":" + home.File(std::to_string(f) + ".png");
  TRun run = RunHeadless(args);
  std::string all;
  for (const std::string& l : run.Lines) all += l + "\n";
  ASSERT_EQ(run.ExitCode, 0) << all;
  const std::vector<std::string> scenes = Scenes(run);
  for (const char* want : {"gsMenu", "gsMap", "gsMainGame", "gsStageResult", "gsStickerBook"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), want), scenes.end()) << want << "\n" << all;
  for (int f : shotFrames) {
    const std::string file = home.File(std::to_string(f) + ".png");
    EXPECT_NE(all.find("frame " + std::to_string(f) + " shot " + file + "\n"), std::string::npos)
        << all;
    EXPECT_GT(ReadAll(file).size(), 1000u) << file;
  }
}

// Without a picture asked for, the message boxes the game would show still reach standard
// error: here the one that stops the start-up on a program folder without its data.
TEST(FrontEndE2E, MessageBoxesArePrintedWithoutTheSoftwareRenderer) {
  TTempDir home;
  plat::CreateDirectory(home.File("game"));
  TRun run = RunHeadless("--game " + home.File("game") + " --home " + home.File("data"));
  std::string all;
  for (const std::string& l : run.Lines) all += l + "\n";
  EXPECT_EQ(run.ExitCode, 1) << all;
  bool shown = false;
  for (const std::string& l : run.Lines)
    shown =
        shown || (l.rfind("Jadewander: ", 0) == 0 && l.find("_settings.txt") != std::string::npos);
  EXPECT_TRUE(shown) << all;
}
