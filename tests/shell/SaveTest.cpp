// The player's save file and the save folder, over the null back end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "tests/shell/FormFixture.h"
#include "foundation/BinaryIO.h"
#include "platform/OmegaTimer.h"
#include "round/JackpotScoreClass.h"
#include "shell/GameGlobals.h"
#include "shell/NameInputClass.h"
#include "shell/NameListClass.h"
#include "shell/PlayerSaveRecord.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> b;
  plat::ReadFile(path, b);
  return b;
}

void AddPlayer(TFormMain& form, const std::string& name) {
  form.FrontEnd->NameInput->SetText(name);
  form.FrontEnd->OnAddNameOKClick(nullptr);
}

}  // namespace

TEST(PlayerSave, FreshPlayersFilesByteForByte) {
  TFormFixture f;
  TFormMain& form = f.Start();
  EXPECT_TRUE(form.FrontEnd->InitialPlayerMode);
  EXPECT_TRUE(plat::DirectoryExists(f.SaveDir()));
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "anna");

  std::vector<uint8_t> save(156, 0);
  save[76] = 1;                   // next island
  bin::WriteI32(&save[80], 1);    // next level
  save[90] = 1;                   // island 1 opened
  save[95] = 1;                   // entry 6 (no island) opened
  save[142] = 1;                  // sound on
  save[143] = 1;                  // music on
  save[144] = 0;                  // windowed now
  save[145] = 1;                  // tutorials on
  bin::WriteI32(&save[148], 70);
  bin::WriteI32(&save[152], 50);
  EXPECT_EQ(ReadAll(f.SaveDir() + "ANNA.sav"), save);

  std::vector<uint8_t> players(358, 0);
  players[0] = 4;
  std::memcpy(&players[1], "ANNA", 4);
  players[102] = 4;
  std::memcpy(&players[103], "ANNA", 4);
  EXPECT_EQ(ReadAll(f.SaveDir() + "Players.dat"), players);
}

TEST(PlayerSave, ClosingSavesUnderTheLoadedName) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  AddPlayer(form, "BOB");
  form.FrontEnd->NameList->Select(1);
  form.LoadPlayerSave();
  form.Round->JackpotScore->SetValueNow(500);
  form.FrontEnd->NameList->Select(2);  // another name selected in the list when the window closes
  form.FormClose();
  TPlayerSaveRecord anna, bob;
  std::vector<uint8_t> a = ReadAll(f.SaveDir() + "ANNA.sav"), b = ReadAll(f.SaveDir() + "BOB.sav");
  ASSERT_TRUE(DecodeSaveRecord(a.data(), a.size(), anna));
  ASSERT_TRUE(DecodeSaveRecord(b.data(), b.size(), bob));
  EXPECT_EQ(anna.Score, 500);
  EXPECT_EQ(bob.Score, 0);
}

TEST(PlayerSave, NothingIsSavedWithoutARealName) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddPlayer);
  AddPlayer(form, "   ");  // blanks on an empty list add nothing
  EXPECT_TRUE(form.FrontEnd->NameList->IsEmpty());
  form.LoadPlayerSave();
  EXPECT_FALSE(form.SavePlayerGame(true));
  form.FormClose();
  EXPECT_FALSE(plat::FileExists(f.SaveDir() + ".sav"));
  EXPECT_TRUE(plat::ListFiles(f.SaveDir(), ".sav").empty());
}

TEST(PlayerSave, DeletingTheLoadedPlayerWritesNothingBackAtExit) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  form.FrontEnd->ConfirmKind = ckDeletePlayer;
  form.FrontEnd->OnConfirmPositiveClick(nullptr);
  EXPECT_FALSE(plat::FileExists(f.SaveDir() + "ANNA.sav"));
  form.FormClose();
  EXPECT_FALSE(plat::FileExists(f.SaveDir() + "ANNA.sav"));
}

TEST(PlayerSave, ReadOnlySaveStillLoads) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  TPlayerSaveRecord rec = form.SaveRecord;
  rec.Score = 1234;
  const std::string file = f.SaveDir() + "ANNA.sav";
  ASSERT_TRUE(plat::WriteFileAtomic(file, EncodeSaveRecord(rec)));
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  form.LoadPlayerSave();
  EXPECT_EQ(form.Round->JackpotScore->TargetValue(), 1234);
  EXPECT_EQ(form.SaveRecord.Score, 1234);
}

TEST(PlayerSave, ShortFileGivesTheDefaults) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  ASSERT_TRUE(plat::WriteFileAtomic(f.SaveDir() + "ANNA.sav", std::vector<uint8_t>(155, 0xFF)));
  form.LoadPlayerSave();
  EXPECT_EQ(form.SaveRecord.SoundVolume, 70);
  EXPECT_EQ(form.SaveRecord.Score, 0);
}

TEST(PlayerSaveRecord, ValuesAreBroughtIntoRangeOnLoad) {
  TPlayerSaveRecord rec;
  rec.NextIsland = 9;
  rec.NextLevel = -3;
  rec.SoundVolume = 250;
  rec.MusicVolume = -7;
  rec.Score = -5;
  rec.OwnedElements[0] = std::nanf("");
  rec.OwnedElements[1] = -2;
  rec.OwnedElements[2] = INFINITY;
  rec.OwnedElements[3] = 12.5f;
  std::vector<uint8_t> bytes = EncodeSaveRecord(rec);
  bytes[84] = 7;  // a Boolean byte that is neither 0 nor 1
  TPlayerSaveRecord back;
  ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), back));
  EXPECT_EQ(back.NextIsland, 5);
  EXPECT_EQ(back.NextLevel, 1);
  EXPECT_EQ(back.SoundVolume, 100);
  EXPECT_EQ(back.MusicVolume, 0);
  EXPECT_EQ(back.Score, 0);
  EXPECT_EQ(back.OwnedElements[0], 0);
  EXPECT_EQ(back.OwnedElements[1], 0);
  EXPECT_EQ(back.OwnedElements[2], 0);
  EXPECT_EQ(back.OwnedElements[3], 12.5f);
  EXPECT_TRUE(back.OpeningStoryTold);
  EXPECT_EQ(EncodeSaveRecord(back)[84], 1);
  bytes.resize(155);
  EXPECT_FALSE(DecodeSaveRecord(bytes.data(), bytes.size(), back));
}

TEST(PlayerSave, KillDuringASaveLeavesThePreviousSaveIntact) {
  TTempDir dir;
  const std::string file = dir.File("ANNA.sav");
  TPlayerSaveRecord a, b;
  a.Score = 111;
  b.Score = 222;
  b.SoundVolume = 90;
  const std::vector<uint8_t> bytesA = EncodeSaveRecord(a), bytesB = EncodeSaveRecord(b);
  ASSERT_TRUE(plat::WriteFileAtomic(file, bytesA));
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves one record after the other until it is killed.
      for (int i = 0;; ++i) plat::WriteFileAtomic(file, (i & 1) ? bytesA : bytesB);
    }
    usleep(200 + round * 150);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<uint8_t> now = ReadAll(file);
    ASSERT_TRUE(now == bytesA || now == bytesB) << "round " << round << ": " << now.size();
  }
}

TEST(SaveFolder, UnreadablePlayersFileMovesToANumberedSubfolder) {
  TFormFixture f;
  const std::string saveDir = f.SaveDir();
  // A "Players.dat" that cannot be opened as a file (here: a folder of that name).
  plat::CreateDirectory(saveDir + "Players.dat");
  plat::CreateDirectory(saveDir + "1/Players.dat");
  TFormMain& form = f.Start();
  EXPECT_EQ(SavePath, saveDir + "2/");
  EXPECT_TRUE(plat::DirectoryExists(saveDir + "2/"));
  EXPECT_TRUE(form.FrontEnd->NameList->IsEmpty());
}

TEST(PlayerSave, FailedWriteKeepsTheOldSaveAndTheCloseGoesOn) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  const std::vector<uint8_t> before = ReadAll(f.SaveDir() + "ANNA.sav");
  ASSERT_EQ(before.size(), 156u);
  form.Round->JackpotScore->SetValueNow(777);
  const std::string saved = SavePath;
  SavePath = f.home.Path() + "/no-such-folder/";  // every write fails from here on
  EXPECT_FALSE(form.SavePlayerGame(true));
  form.FormClose();
  EXPECT_TRUE(form.Closed);
  EXPECT_FALSE(form.OmegaTimer1->Enabled);
  SavePath = saved;
  EXPECT_EQ(ReadAll(f.SaveDir() + "ANNA.sav"), before);
}

TEST(SaveFolder, FoldersThatCannotBeMadeAreReportedAndStartUpGoesOn) {
  TFormFixture f;
  const std::string blocker = f.home.File("blocker");
  ASSERT_TRUE(plat::WriteFileAtomic(blocker, std::vector<uint8_t>{1}));
  TFormMain form(f.platform);
  form.AppDataFolderOverride = blocker + "/data";  // below a file: nothing can be made
  form.FormCreate();
  EXPECT_FALSE(form.StartupFailed);
  std::vector<std::string> boxes;
  for (const auto& b : f.platform.MessageBoxes()) boxes.push_back(b.Text);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error: could not create game save folder. (#1)",
                                             "Error: could not create game save folder. (#2)"}));
  EXPECT_NE(form.GameScene, nullptr);
}

TEST(StartUp, AMissingOrShortTextFileStopsTheStartUpNamingTheFile) {
  for (const char* broken : {"GameTexts.txt", "_settings.txt"}) {
    TFormFixture f;
    f.AddGameFile(std::string("Texts/") + broken, {'1', '\n'});
    TFormMain form(f.platform);
    form.FormCreate();
    EXPECT_TRUE(form.StartupFailed) << broken;
    ASSERT_FALSE(f.platform.MessageBoxes().empty()) << broken;
    EXPECT_NE(f.platform.MessageBoxes().back().Text.find(broken), std::string::npos)
        << f.platform.MessageBoxes().back().Text;
  }
}
