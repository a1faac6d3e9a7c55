// The player's save file and the save folder, over the null back end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "board/JackpotScoreClass.h"
#include "board/LevelParamsClass.h"
#include "foundation/BinaryIO.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaTimer.h"
#include "shell/GameGlobals.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/shell/FormFixture.h"

namespace {

// The result of ReadFile is dropped here, so a failed read shows only in the bytes that come back.
// The tests therefore compare the whole content or check the size.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> b;
  plat::ReadFile(path, b);
  return b;
}

// Goes through the same input as a player: the name is typed, then OK is clicked. The caller has
// to set the adding scene first. Accepting the first name also writes the list and that player's
// save, which the tests rely on.
void AddPlayer(TFormMain& form, const std::string& name) {
  TypeName(form, name);
  form.FrontEnd().OnAddNameOKClick();
}

}  // namespace

// The name is typed as "anna" but stored as "ANNA", both in the file's name and inside the list.
TEST(PlayerSave, FreshPlayersFilesByteForByte) {
  TFormFixture f;
  TFormMain& form = f.Start();
  EXPECT_TRUE(form.FrontEnd().View().InitialPlayerMode);
  EXPECT_TRUE(plat::DirectoryExists(f.SaveDir()));
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "anna");

  // The expected record starts as zeros, so every byte not set below is checked to be zero too:
  // the score at 0, the counts from 4, the flags and the padding.
  std::vector<uint8_t> save(156, 0);
  save[76] = 1;                 // next island
  bin::WriteI32(&save[80], 1);  // next level
  save[90] = 1;                 // island 1 opened
  save[95] = 1;                 // entry 6 (no island) opened
  save[142] = 1;                // sound on
  save[143] = 1;                // music on
  save[144] = 0;                // windowed now
  save[145] = 1;                // tutorials on
  // The two volumes are 32-bit numbers at 148 and 152, and the second ends exactly at the record's
  // 156 bytes. 70 and 50 are what a new player starts with.
  bin::WriteI32(&save[148], 70);
  bin::WriteI32(&save[152], 50);
  EXPECT_EQ(ReadAll(f.SaveDir() + "ANNA.sav"), save);

  // The name stands twice, each time with its length in the byte before it: once at the start of
  // the list and once more from byte 102. All the other bytes must be zero.
  std::vector<uint8_t> players(358, 0);
  players[0] = 4;
  std::memcpy(&players[1], "ANNA", 4);
  players[102] = 4;
  std::memcpy(&players[103], "ANNA", 4);
  EXPECT_EQ(ReadAll(f.SaveDir() + "Players.dat"), players);
}

// The name loaded last decides which file is written, not the name selected in the list. The two
// differ here on purpose when the window closes.
TEST(PlayerSave, ClosingSavesUnderTheLoadedName) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  AddPlayer(form, "BOB");
  form.FrontEnd().SelectPlayerForTest(1);
  form.LoadPlayerSave();
  // The score is set after the load, because loading puts the saved score back into the round.
  form.Round().RestoreScore(500);
  // Another name selected in the list when the window closes.
  form.FrontEnd().SelectPlayerForTest(2);
  // If the close went by the selection, the 500 would land in BOB.sav and ANNA.sav would keep 0.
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
  EXPECT_TRUE(form.FrontEnd().View().PlayerListEmpty);
  form.LoadPlayerSave();
  EXPECT_FALSE(form.SavePlayerGame(true));
  form.FormClose();
  // An empty name would give a file called just ".sav", so that one is looked for by itself. The
  // next check then covers saves under any other name.
  EXPECT_FALSE(plat::FileExists(f.SaveDir() + ".sav"));
  EXPECT_TRUE(plat::ListFiles(f.SaveDir(), ".sav").empty());
}

TEST(PlayerSave, DeletingTheLoadedPlayerWritesNothingBackAtExit) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  form.SetScene(gsPlayerSelect);
  // The click on delete only opens the question; the files are touched once it is answered with
  // yes.
  form.FrontEnd().OnNameListDeleteClick();
  ASSERT_EQ(form.FrontEnd().View().ConfirmKind, ckDeletePlayer);
  form.FrontEnd().OnConfirmPositiveClick();
  EXPECT_FALSE(plat::FileExists(f.SaveDir() + "ANNA.sav"));
  // Closing writes the save of the loaded player, so the deletion must also make the game forget
  // that name, or the file would come back here.
  form.FormClose();
  EXPECT_FALSE(plat::FileExists(f.SaveDir() + "ANNA.sav"));
}

TEST(PlayerSave, ReadOnlySaveStillLoads) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  // The record is taken from the running game and only its score changed, so the other fields hold
  // values the decoder accepts.
  TPlayerSaveRecord rec = form.View().SaveRecord;
  rec.Score = 1234;
  const std::string file = f.SaveDir() + "ANNA.sav";
  ASSERT_TRUE(plat::WriteFileAtomic(file, EncodeSaveRecord(rec)));
  // The write comes before the change of mode, so that the file the load opens is the read-only
  // one.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  form.LoadPlayerSave();
  // The score has to arrive in two places: in the round that is played and in the form's copy of
  // the record.
  EXPECT_EQ(form.Round().View().Score, 1234);
  EXPECT_EQ(form.View().SaveRecord.Score, 1234);
}

TEST(PlayerSave, ASaveThatCannotBeReadIsKeptAsideAndThePlayerIsTold) {
  struct Case {
    const char* what;
    // Gets the full path of ANNA.sav and leaves something unreadable there. It returns nothing
    // because the ASSERT macros can only be used in functions without a result.
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"a folder in its place",
       [](const std::string& file) {
         ASSERT_TRUE(plat::DeleteFile(file));
         // Making "inside" also makes the folder above it, so the save's own path becomes a folder
         // that is not empty.
         ASSERT_TRUE(plat::CreateDirectory(file + "/inside"));
       }},
      {"too short",
       [](const std::string& file) {
         // One byte less than the 156 of a record.
         ASSERT_TRUE(plat::WriteFileAtomic(file, std::vector<uint8_t>(155, 0xFF)));
       }},
      {"a pipe in its place (opening it must not wait for a writer)",
       [](const std::string& file) {
         ASSERT_TRUE(plat::DeleteFile(file));
         ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
       }},
      {"a dangling link",
       [](const std::string& file) {
         ASSERT_TRUE(plat::DeleteFile(file));
         // The link exists but its target does not. A check that follows links would see no save
         // at all, and the player would start anew without being told. The target is relative and
         // still missing after the move, so the link dangles under its new name too.
         ASSERT_EQ(symlink("nowhere", file.c_str()), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormFixture f;
    f.Start().SetScene(gsAddInitialPlayer);
    AddPlayer(*f.form, "ANNA");
    f.form.reset();  // the game ends; its save is then damaged
    const std::string file = f.SaveDir() + "ANNA.sav";
    c.spoil(file);
    // Read before the game starts again, to compare with the file that is set aside. For the
    // folder, the pipe and the link there is no content to compare, so PathExists below carries
    // the check.
    const std::vector<uint8_t> damaged = ReadAll(file);
    TFormMain& form = f.Start();
    EXPECT_EQ(form.FrontEnd().View().ListedName,
              "ANNA");  // the player stays in the list
    // Counted after the start-up, so that only a message from the load itself makes the difference
    // of one.
    const size_t boxes = f.platform.MessageBoxes().size();
    form.LoadPlayerSave();
    EXPECT_EQ(form.View().SaveRecord.Score, 0);
    EXPECT_EQ(form.View().SaveRecord.SoundVolume, 70);  // a new player's defaults
    ASSERT_EQ(f.platform.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(f.platform.MessageBoxes().back().Text,
              "The save file of ANNA could not be read: " + file + "\nIt was kept as " + file +
                  ".unreadable, and ANNA starts anew.");
    // The damaged save is where the message says; the next save is written beside it.
    ASSERT_TRUE(plat::PathExists(file + ".unreadable"));
    EXPECT_EQ(ReadAll(file + ".unreadable"), damaged);
    // Once the damaged file is out of the way, its name is free: saving works again, writes a full
    // record and raises no second message.
    form.Round().RestoreScore(42);
    EXPECT_TRUE(form.SavePlayerGame(true));
    EXPECT_EQ(ReadAll(file).size(), 156u);
    EXPECT_TRUE(plat::PathExists(file + ".unreadable"));
    EXPECT_EQ(f.platform.MessageBoxes().size(), boxes + 1);
  }
}

TEST(PlayerSave, AnUnreadableSaveThatCannotBeMovedIsNeverWrittenOver) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  const std::string file = f.SaveDir() + "ANNA.sav";
  const std::vector<uint8_t> damaged(100, 0x5A);
  ASSERT_TRUE(plat::WriteFileAtomic(file, damaged));
  // Every name it could be moved to is taken.
  ASSERT_TRUE(plat::WriteFileAtomic(file + ".unreadable", std::vector<uint8_t>{1}));
  // The names tried are ".unreadable", then ".unreadable2" to ".unreadable99". The first is taken
  // by a file and the others by folders, 99 in all, so the move has nowhere to go.
  for (int n = 2; n <= 99; ++n)
    ASSERT_TRUE(plat::CreateDirectory(file + ".unreadable" + std::to_string(n)));
  form.LoadPlayerSave();
  ASSERT_EQ(f.platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(f.platform.MessageBoxes().back().Text,
            "The save file of ANNA could not be read: " + file +
                "\nIt stays as it is, and progress will not be saved for now.");
  // A changed score gives the game something worth saving, yet both the explicit save and the one
  // at the close must leave the file alone.
  form.Round().RestoreScore(42);
  EXPECT_FALSE(form.SavePlayerGame(true));
  form.FormClose();
  EXPECT_EQ(ReadAll(file), damaged);
  EXPECT_EQ(f.platform.MessageBoxes().size(), 1u);  // said once, at the load
}

TEST(PlayerSave, ASaveWithoutReadRightsIsKeptAside) {
  if (geteuid() == 0) GTEST_SKIP() << "read rights do not stop root; a folder stands in above";
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  const std::string file = f.SaveDir() + "ANNA.sav";
  // Without any rights the file cannot be opened, but renaming it needs rights on the folder only.
  // So it can still be set aside, and a new save written in its place.
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  form.LoadPlayerSave();
  ASSERT_EQ(f.platform.MessageBoxes().size(), 1u);
  EXPECT_TRUE(plat::PathExists(file + ".unreadable"));
  EXPECT_TRUE(form.SavePlayerGame(true));
}

TEST(PlayerSave, AValidRecordFollowedByMuchMoreLoadsItsRecord) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  TPlayerSaveRecord rec = form.View().SaveRecord;
  rec.Score = 1234;
  const std::string file = f.SaveDir() + "ANNA.sav";
  ASSERT_TRUE(plat::WriteFileAtomic(file, EncodeSaveRecord(rec)));
  // Lengthening a file with truncate fills it with zeros. What follows the record does not make
  // the save unreadable, whereas a file one byte short is refused.
  ASSERT_EQ(truncate(file.c_str(), 200 * 1024 * 1024), 0);  // 200 MB of zeros after it
  form.LoadPlayerSave();
  EXPECT_EQ(form.View().SaveRecord.Score, 1234);
  EXPECT_TRUE(f.platform.MessageBoxes().empty());
}

TEST(PlayerSaveRecord, ValuesOutsideWhatTheGameWritesAreRefused) {
  // Each case spoils one field of a good record: the whole record is refused.
  const struct {
    // The bytes are little-endian, so a float's sign and exponent sit in its bytes 3 and 2. On a
    // zero count, 7F C0 gives 0x7FC00000, a NaN; 7F 80 gives 0x7F800000, infinity; and C0 alone
    // gives 0xC0000000, which is -2.0. The counts start at 4, four bytes each, so 4, 8 and 12 are
    // the first three.
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"island 6", [](std::vector<uint8_t>& b) { b[76] = 6; }},
      {"island 255", [](std::vector<uint8_t>& b) { b[76] = 255; }},
      {"level -1", [](std::vector<uint8_t>& b) { bin::WriteI32(&b[80], -1); }},
      {"level INT32_MIN", [](std::vector<uint8_t>& b) { bin::WriteI32(&b[80], INT32_MIN); }},
      {"score -5", [](std::vector<uint8_t>& b) { bin::WriteI32(&b[0], -5); }},
      {"sound volume 101", [](std::vector<uint8_t>& b) { bin::WriteI32(&b[148], 101); }},
      {"music volume -7", [](std::vector<uint8_t>& b) { bin::WriteI32(&b[152], -7); }},
      {"a NaN count", [](std::vector<uint8_t>& b) { b[4 + 3] = 0x7F, b[4 + 2] = 0xC0; }},
      {"an infinite count", [](std::vector<uint8_t>& b) { b[8 + 3] = 0x7F, b[8 + 2] = 0x80; }},
      {"a negative count", [](std::vector<uint8_t>& b) { b[12 + 3] = 0xC0; }},
      {"a sticker flag 2", [](std::vector<uint8_t>& b) { b[24 + 31] = 2; }},
      {"a bought flag 0xFF", [](std::vector<uint8_t>& b) { b[56] = 0xFF; }},
      {"the story flag 7", [](std::vector<uint8_t>& b) { b[84] = 7; }},
      {"an opened flag 3", [](std::vector<uint8_t>& b) { b[95] = 3; }},
      {"a tool tip flag 9", [](std::vector<uint8_t>& b) { b[141] = 9; }},
      {"the tutorial switch 2", [](std::vector<uint8_t>& b) { b[145] = 2; }},
  };
  TPlayerSaveRecord good;
  good.NextIsland = 2;
  good.NextLevel = 4;
  good.Score = 900;
  // A count with a fraction is a good value and must pass.
  good.OwnedElements[3] = 12.5f;
  good.SoundVolume = 70;
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = EncodeSaveRecord(good);
    c.spoil(bytes);
    TPlayerSaveRecord back;
    // A value that no case holds: if the decoder filled the record before it had checked
    // everything, this 31 would be gone.
    back.Score = 31;
    EXPECT_FALSE(DecodeSaveRecord(bytes.data(), bytes.size(), back)) << c.what;
    EXPECT_EQ(back.Score, 31) << c.what;  // untouched
  }
  // The reproducer: 156 random bytes read as a finished game before.
  const std::vector<uint8_t> random =
      ReadAll(std::string(JW_TESTDATA_DIR) + "/hostile/save-random-bytes.sav");
  // With the full length given, the refusal below can only come from the values.
  ASSERT_EQ(random.size(), 156u);
  TPlayerSaveRecord back;
  EXPECT_FALSE(DecodeSaveRecord(random.data(), random.size(), back));
  // What the game writes reads back as it was; the padding keeps what it held.
  std::vector<uint8_t> bytes = EncodeSaveRecord(good);
  // Bytes 77 and 147 belong to the padding, 77 to 79 and 146 to 147. Any value is accepted there
  // and has to be written back unchanged.
  bytes[77] = 0xAB;
  bytes[147] = 0xCD;
  ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), back));
  EXPECT_EQ(EncodeSaveRecord(back), bytes);
  bytes.resize(155);
  EXPECT_FALSE(DecodeSaveRecord(bytes.data(), bytes.size(), back));
}

TEST(PlayerSaveRecord, NextLevelIsBoundByTheIslandsLevelCount) {
  // island, stored level, loaded level: past the last level only the first replay stands;
  // island and level 0 (a record that never held them) are the first of the game.
  const int32_t cases[][3] = {{1, 9999, 13}, {1, 13, 13}, {1, 12, 12},        {2, 14, 14},
                              {3, 16, 16},   {4, 17, 17}, {5, INT32_MAX, 19}, {5, 7, 7},
                              {0, 50, 13},   {3, 0, 1},   {0, 0, 1}};
  // Island 1 shows the bound: 12 stays 12, 13 stays as the first replay, and 9999 comes down to
  // 13. Island 5 is bound at 19 in the same way, and a stored island 0 counts as island 1, so its
  // 50 also becomes 13.
  for (const auto& c : cases) {
    TPlayerSaveRecord rec;
    std::vector<uint8_t> bytes = EncodeSaveRecord(rec);
    // The two fields are patched in the encoded bytes, as a file on disk would hold them.
    bytes[76] = static_cast<uint8_t>(c[0]);
    bin::WriteI32(&bytes[80], c[1]);
    TPlayerSaveRecord back;
    // A level that is too high, or 0, is corrected and the record still loads. Negative levels and
    // islands above 5 are refused, as the test before this one checks.
    ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.NextIsland, c[0] == 0 ? 1 : c[0]);
    EXPECT_EQ(back.NextLevel, c[2]) << "island " << c[0] << " level " << c[1];
  }
}

TEST(PlayerSave, ASaveWithValuesOutOfRangeIsSetAsideAndToldOnce) {
  TFormFixture f;
  f.Start().SetScene(gsAddInitialPlayer);
  AddPlayer(*f.form, "ANNA");
  f.form.reset();
  const std::string file = f.SaveDir() + "ANNA.sav";
  const std::vector<uint8_t> random =
      ReadAll(std::string(JW_TESTDATA_DIR) + "/hostile/save-random-bytes.sav");
  // These bytes have the right length, so only the check of their values can tell them from a
  // save.
  ASSERT_TRUE(plat::WriteFileAtomic(file, random));
  TFormMain& form = f.Start();
  const size_t boxes = f.platform.MessageBoxes().size();
  form.LoadPlayerSave();
  // A new game, not every slot bought and the book finished.
  TPlayerSaveRecord fresh = form.View().DefaultSaveRecord;
  fresh.FullScreen = form.View().SaveRecord.FullScreen;  // the screen's state, as for every load
  EXPECT_EQ(form.View().SaveRecord, fresh);
  // Slot flags from the refused record must not reach the shop either.
  EXPECT_FALSE(form.Shop().IsSlotBought(1, 1));
  ASSERT_EQ(f.platform.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(f.platform.MessageBoxes().back().Text,
            "The save file of ANNA could not be read: " + file + "\nIt was kept as " + file +
                ".unreadable, and ANNA starts anew.");
  EXPECT_EQ(ReadAll(file + ".unreadable"), random);
  // The save that follows goes to the old name and leaves the file set aside as it was.
  EXPECT_TRUE(form.SavePlayerGame(true));
  EXPECT_EQ(ReadAll(file + ".unreadable"), random);
  EXPECT_EQ(f.platform.MessageBoxes().size(), boxes + 1);
}

TEST(PlayerSave, AFailedSaveIsToldOnceAndPlayGoesOn) {
  struct Case {
    const char* what;
    std::function<void(TFormFixture&)> spoil;
  };
  const Case cases[] = {
      {"a folder in the file's place",
       [](TFormFixture& f) {
         // A file cannot be renamed onto a folder, so the last step of the write fails although
         // the save folder itself can be written to.
         ASSERT_TRUE(plat::DeleteFile(f.SaveDir() + "ANNA.sav"));
         ASSERT_TRUE(plat::CreateDirectory(f.SaveDir() + "ANNA.sav"));
       }},
      {"the save folder gone", [](TFormFixture& f) { std::filesystem::remove_all(f.SaveDir()); }},
      {"a read-only save folder",
       [](TFormFixture& f) { ASSERT_EQ(chmod(f.SaveDir().c_str(), 0555), 0); }},
  };
  for (const Case& c : cases) {
    // Root writes into a read-only folder anyway; the other cases stand in for it there.
    if (std::string(c.what) == "a read-only save folder" && geteuid() == 0) continue;
    SCOPED_TRACE(c.what);
    TFormFixture f;
    TFormMain& form = f.Start();
    form.SetScene(gsAddInitialPlayer);
    AddPlayer(form, "ANNA");
    // No message may be there before the damage, since the counts below are absolute.
    ASSERT_TRUE(f.platform.MessageBoxes().empty());
    c.spoil(f);
    form.Round().RestoreScore(777);
    EXPECT_FALSE(form.SavePlayerGame(true));
    ASSERT_EQ(f.platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(f.platform.MessageBoxes().back().Text,
              "Progress cannot be saved: could not write " + f.SaveDir() +
                  "ANNA.sav\nYou can play on, but progress will not be kept.");
    // The second failure is still returned to the caller, but the player is not told again. The
    // same holds for the save at the close, which must also run to its end.
    EXPECT_FALSE(form.SavePlayerGame(true));
    form.FormClose();
    EXPECT_TRUE(form.View().Closed);
    EXPECT_EQ(f.platform.MessageBoxes().size(), 1u);
    // Gives back the right to write, without which the files in the read-only folder could not be
    // removed afterwards. Where the folder is gone the call fails, and its result is not looked
    // at.
    chmod(f.SaveDir().c_str(), 0755);
    // Nothing half-written is left behind.
    for (const std::string& name : plat::ListFiles(f.SaveDir(), ""))
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

// A child process rewrites the save without pause and is killed at a different moment each round.
// The file must then hold one record or the other in full, never a part or a mix.
TEST(PlayerSave, KillDuringASaveLeavesThePreviousSaveIntact) {
  TTempDir dir;
  const std::string file = dir.File("ANNA.sav");
  TPlayerSaveRecord a, b;
  a.Score = 111;
  b.Score = 222;
  // The records differ near both ends, in the score at byte 0 and the volume at 148, so a file
  // made of the start of one and the end of the other matches neither.
  b.SoundVolume = 90;
  const std::vector<uint8_t> bytesA = EncodeSaveRecord(a), bytesB = EncodeSaveRecord(b);
  ASSERT_TRUE(plat::WriteFileAtomic(file, bytesA));
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    // Must stop the test before the kill below: with -1 as the process number, kill would signal
    // every process it is allowed to reach.
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves one record after the other until it is killed.
      for (int i = 0;; ++i) plat::WriteFileAtomic(file, (i & 1) ? bytesA : bytesB);
    }
    // The wait grows from 200 microseconds in the first round to 3800 in the last, which spreads
    // the kills over different steps of a write.
    usleep(200 + round * 150);
    kill(child, SIGKILL);
    int status = 0;
    // The file is read only after the child has ended, so nothing changes it during the check.
    waitpid(child, &status, 0);
    std::vector<uint8_t> now = ReadAll(file);
    ASSERT_TRUE(now == bytesA || now == bytesB) << "round " << round << ": " << now.size();
  }
}

TEST(SaveFolder, APlayersFileThatCannotBeOpenedMovesToANumberedSubfolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens any file";
  TFormFixture f;
  const std::string saveDir = f.SaveDir();
  // Both the usual folder and its subfolder "1/" get a player list that cannot be opened, so the
  // search has to go on to "2/".
  for (const std::string& folder : {saveDir, saveDir + "1/"}) {
    ASSERT_TRUE(plat::CreateDirectory(folder));
    ASSERT_TRUE(plat::WriteFileAtomic(folder + "Players.dat", std::vector<uint8_t>(358, 0)));
    ASSERT_EQ(chmod((folder + "Players.dat").c_str(), 0), 0);
  }
  TFormMain& form = f.Start();
  // The folder found is made during the start-up and used for all saves from then on. The list
  // there starts empty, as the players of the blocked folders cannot be read.
  EXPECT_EQ(form.View().FolderPaths.SavePath, saveDir + "2/");
  EXPECT_TRUE(plat::DirectoryExists(saveDir + "2/"));
  EXPECT_TRUE(form.FrontEnd().View().PlayerListEmpty);
}

TEST(PlayerSave, FailedWriteKeepsTheOldSaveAndTheCloseGoesOn) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  AddPlayer(form, "ANNA");
  const std::vector<uint8_t> before = ReadAll(f.SaveDir() + "ANNA.sav");
  ASSERT_EQ(before.size(), 156u);
  form.Round().RestoreScore(777);
  const std::string saved = form.View().FolderPaths.SavePath;
  // The folder does not exist and is not made by the save, so the old file in the real folder is
  // out of reach of the failing write.
  form.SetSavePath(f.home.Path() + "/no-such-folder/");  // every write fails from here on
  EXPECT_FALSE(form.SavePlayerGame(true));
  // The close tries to save once more and fails again, but still has to stop the frame timer and
  // mark the form as closed.
  form.FormClose();
  EXPECT_TRUE(form.View().Closed);
  EXPECT_FALSE(form.View().FrameTimerEnabled);
  form.SetSavePath(saved);
  EXPECT_EQ(ReadAll(f.SaveDir() + "ANNA.sav"), before);
}

TEST(SaveFolder, FoldersThatCannotBeMadeAreReportedAndStartUpGoesOn) {
  TFormFixture f;
  const std::string blocker = f.home.File("blocker");
  ASSERT_TRUE(plat::WriteFileAtomic(blocker, std::vector<uint8_t>{1}));
  // The form is made by hand here because the folder has to be set before FormCreate, which makes
  // the save folders.
  TFormMain form(f.platform);
  form.SetAppDataFolderOverride(blocker + "/data");  // below a file: nothing can be made
  form.FormCreate();
  EXPECT_FALSE(form.View().StartupFailed);
  std::vector<std::string> boxes;
  for (const auto& b : f.platform.MessageBoxes()) boxes.push_back(b.Text);
  // Both messages are expected, in this order and with nothing else between or after them.
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error: could not create game save folder. (#1)",
                                             "Error: could not create game save folder. (#2)"}));
  EXPECT_TRUE(form.View().ComponentsCreated);
}

TEST(StartUp, AMissingOrShortTextFileStopsTheStartUpNamingTheFile) {
  for (const char* broken : {"GameTexts.txt", "_settings.txt"}) {
    TFormFixture f;
    // The file is there but holds a single line, fewer than the start-up needs. It has to be in
    // place before FormCreate reads the texts.
    f.AddGameFile(std::string("Texts/") + broken, {'1', '\n'});
    TFormMain form(f.platform);
    form.FormCreate();
    EXPECT_TRUE(form.View().StartupFailed) << broken;
    // Ends the test if there is no message, since the next line reads the last one.
    ASSERT_FALSE(f.platform.MessageBoxes().empty()) << broken;
    EXPECT_NE(f.platform.MessageBoxes().back().Text.find(broken), std::string::npos)
        << f.platform.MessageBoxes().back().Text;
  }
}
