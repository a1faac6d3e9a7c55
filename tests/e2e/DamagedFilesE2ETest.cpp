// The program's own runs over a copy of the data pack with damaged files planted: sound files
// on which the decoder library divides by zero, as short sounds, music and a voice, through
// the real audio path (SDL's dummy driver feeding our mixer, in real time); and a level file
// that the game refuses, with the bot at the controls; a save whose score is near the largest,
// pictures missing or not files, and a level record of zeros.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "shell/NameListClass.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/common/HeadlessRun.h"
#include "tests/common/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The data pack of the build, copied (without the programs) into the folder.
void CopyPack(const std::string& to) {
  for (const char* entry :
       {"Images", "Levels", "Music", "Sounds", "Texts", "Voices", "SlotPrices.dat"})
    fs::copy(fs::path(JW_GAME_DIR) / entry, fs::path(to) / entry,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void Plant(const std::string& from, const std::string& to) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(from, bytes)) << from;
  ASSERT_TRUE(plat::WriteFileAtomic(to, bytes)) << to;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(DamagedFilesE2E, SoundsThatKillTheDecoderLeaveTheGameRunningThroughALevel) {
  TTempDir pack, home, shots;
  CopyPack(pack.Path());
  const std::string hostile = std::string(JW_TESTDATA_DIR) + "/hostile/";
  // The big one decodes whole in memory as a short sound and a voice, and is the splash's
  // music; the small one is streamed: the click of every button and a level's music.
  const std::vector<std::pair<std::string, std::string>> planted = {
      {"sound-fpe-residue.vorbis", "Sounds/Bells.ogg"},
      {"sound-fpe-residue.vorbis", "Music/Splash.ogg"},
      {"sound-fpe-residue.vorbis", "Voices/Tutorial/Tutorial1.ogg"},
      {"sound-fpe-residue-small.vorbis", "Sounds/Click.ogg"},
      {"sound-fpe-residue-small.vorbis", "Music/MainGame1.ogg"},
  };
  for (const auto& [from, to] : planted) Plant(hostile + from, pack.Path() + "/" + to);
  const jwtest::THeadlessRun run =
      jwtest::RunHeadless("--game " + pack.Path() + " --home " + home.Path() +
                          " --autoplay --levels 1 --realtime --shots " + shots.Path());
  ASSERT_EQ(run.ExitCode, 0) << run.All;
  EXPECT_NE(run.All.find("level 1-1 won"), std::string::npos) << run.All;
  std::string log;
  ASSERT_TRUE(plat::ReadTextFile(home.Path() + "/Jadewander/Errors.log", log));
  for (const auto& [from, to] : planted)
    EXPECT_EQ(
        Count(log, "Sound file refused, it cannot be decoded: " + pack.Path() + "/" + to + "\n"), 1)
        << log;
  EXPECT_EQ(Count(log, "Sound file refused"), static_cast<int>(planted.size())) << log;
}

TEST(DamagedFilesE2E, AScoreJustBelowTheLargestCountsUpToItThroughALevel) {
  // The player's save holds a score five below the largest: the panel's counter reaches the
  // largest at the first match and stays there; the save keeps it.
  TTempDir pack, home;
  CopyPack(pack.Path());
  const std::string saves = home.Path() + "/Jadewander/";
  ASSERT_TRUE(plat::CreateDirectory(saves));
  TNameList players{nullptr};
  players.AddName("ANNA");
  players.Select(1);
  ASSERT_TRUE(plat::WriteFileAtomic(saves + "Players.dat", players.Encode()));
  Plant(std::string(JW_TESTDATA_DIR) + "/hostile/save-score-near-max.sav", saves + "ANNA.sav");
  const jwtest::THeadlessRun run = jwtest::RunHeadless("--game " + pack.Path() + " --home " +
                                                       home.Path() + " --autoplay --levels 1");
  ASSERT_EQ(run.ExitCode, 0) << run.All;
  EXPECT_NE(run.All.find("level 1-4 won"), std::string::npos) << run.All;  // where it stood
  std::vector<uint8_t> bytes;
  TPlayerSaveRecord saved;
  ASSERT_TRUE(plat::ReadFile(saves + "ANNA.sav", bytes));
  ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), saved));
  EXPECT_EQ(saved.Score, INT32_MAX);
}

TEST(DamagedFilesE2E, PicturesMissingOrNotFilesAreNamedOnceAndTheGamePlaysOn) {
  TTempDir pack, home;
  CopyPack(pack.Path());
  const std::string images = pack.Path() + "/Images/";
  ASSERT_TRUE(plat::DeleteFile(images + "Elements.png"));  // the board's tiles
  ASSERT_TRUE(plat::DeleteFile(images + "Score.png"));
  ASSERT_TRUE(plat::CreateDirectory(images + "Score.png"));
  // A pipe where a late picture is opened by name: the load must not wait for a writer.
  ASSERT_TRUE(plat::DeleteFile(images + "LateLoad/MapBG.jpg"));
  ASSERT_EQ(mkfifo((images + "LateLoad/MapBG.jpg").c_str(), 0644), 0);
  const jwtest::THeadlessRun run = jwtest::RunHeadless("--game " + pack.Path() + " --home " +
                                                       home.Path() + " --autoplay --levels 1");
  EXPECT_EQ(run.ExitCode, 0) << run.All;
  EXPECT_NE(run.All.find("level 1-1 won"), std::string::npos) << run.All;
  std::string log;
  ASSERT_TRUE(plat::ReadTextFile(home.Path() + "/Jadewander/Errors.log", log));
  EXPECT_EQ(log, "Picture file missing: " + images + "Elements.png\n" +
                     "Picture is not a regular file: " + images + "Score.png\n" +
                     "Picture is not a regular file: " + images + "LateLoad/MapBG.jpg\n");
  // Told to the player once, as unreadable pictures are.
  EXPECT_EQ(Count(run.All,
                  "3 pictures are missing: Images/Elements.png, Images/Score.png, "
                  "Images/LateLoad/MapBG.jpg."),
            1)
      << run.All;
}

TEST(DamagedFilesE2E, ALevelRecordOfZerosIsPlayedClampedAndToldOnceInTheLog) {
  TTempDir pack, home;
  CopyPack(pack.Path());
  const std::string level = pack.Path() + "/Levels/Level1-01.qlv";
  ASSERT_TRUE(plat::WriteFileAtomic(level, std::vector<uint8_t>(4572, 0)));
  const jwtest::THeadlessRun run = jwtest::RunHeadless("--game " + pack.Path() + " --home " +
                                                       home.Path() + " --autoplay --levels 2");
  EXPECT_NE(run.All.find("level 1-1 lost"), std::string::npos) << run.All;
  std::string log;
  ASSERT_TRUE(plat::ReadTextFile(home.Path() + "/Jadewander/Errors.log", log));
  EXPECT_EQ(log, "Level file values clamped to their range: " + level +
                     ": LevelTime, OneWebEveryProb, FullRequiredFruits, ElementSet, "
                     "Board.LockerColor (192 times), BossParams.Energy\n");
}

TEST(DamagedFilesE2E, TheBotStopsWithAFailureOnALevelTheGameRefuses) {
  TTempDir pack, home;
  CopyPack(pack.Path());
  ASSERT_TRUE(
      plat::WriteFileAtomic(pack.Path() + "/Levels/Level1-01.qlv", std::vector<uint8_t>(10, 0)));
  const jwtest::THeadlessRun run = jwtest::RunHeadless(
      "--game " + pack.Path() + " --home " + home.Path() + " --autoplay --levels 3 --frames 40000");
  EXPECT_NE(run.ExitCode, 0) << run.All;
  EXPECT_NE(run.All.find("the game refused level 1-1"), std::string::npos) << run.All;
  // Told a few times while the bot tried, not for ever.
  EXPECT_LE(Count(run.All, "Message: "), 5) << run.All;
}
