// Damaged files through the start-up: the player list and the high scores set aside and told,
// the price file refused, the temporary files of interrupted saves removed, pictures that are
// unreadable, missing or not files named; over the null back end, from the reproducers in
// tests/testdata/hostile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "board/BoardTurnClass.h"
#include "board/CombosConveyerClass.h"
#include "board/JackpotScoreClass.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/HighScoresClass.h"
#include "shell/ExpectedPictures.h"
#include "shell/NameListClass.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/shell/FormFixture.h"

namespace {

// Puts damaged, oversized or missing files into temporary save and game folders, starts the main
// window over them and checks three results: what the views show, which message boxes were
// recorded and which bytes are on disk. The files have to be in place before Start(), because the
// start-up is what reads them. Destroying the window runs the writes of the exit, so several tests
// reset the form and then read the files again. The message boxes belong to the fixture's platform
// and outlive the window, so a count taken after the reset covers the start and the exit together.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> b;
  plat::ReadFile(path, b, 1u << 30);
  return b;
}

std::vector<uint8_t> Hostile(const std::string& name) {
  return ReadAll(std::string(JW_TESTDATA_DIR) + "/hostile/" + name);
}

// A player list of the given names, the first current.
std::vector<uint8_t> ListOf(const std::vector<std::string>& names) {
  TNameList list{nullptr};
  for (const std::string& n : names) list.AddName(n);
  // Select counts from 1, so this is the first name added; PlayerNames in the front end's view
  // counts from 0.
  list.Select(1);
  return list.Encode();
}

// The messages shown so far that start with the text.
int Told(const TFormFixture& f, const std::string& start) {
  int n = 0;
  // Searching backwards from position 0 can match at position 0 alone, so this is a prefix test; a
  // match adds 1 and anything else adds 0.
  for (const auto& box : f.platform.MessageBoxes()) n += box.Text.rfind(start, 0) == 0;
  return n;
}

}  // namespace

TEST(DamagedPlayerFiles, APlayerListThatGivesNoListIsSetAsideToldOnceAndNotWrittenOver) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;  // empty: a folder in its place
  } cases[] = {
      {"one byte short (the reproducer)", Hostile("players-one-byte-short.dat")},
      {"a name longer than 16",
       [] {
         std::vector<uint8_t> b = ListOf({"ANNA", "BOB"});
         // One more than the 16 allowed. The other bytes stay as Encode wrote them, so this length
         // is the single reason to refuse the list.
         b[17] = 17;
         return b;
       }()},
      {"a folder in its place", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFormFixture f;
    // SaveDir() ends with a slash, so file names are appended to it directly.
    const std::string file = f.SaveDir() + "Players.dat";
    ASSERT_TRUE(plat::CreateDirectory(f.SaveDir()));
    // A save without a readable list: it must survive the start and be there when ANNA is added
    // again below.
    ASSERT_TRUE(
        plat::WriteFileAtomic(f.SaveDir() + "ANNA.sav", EncodeSaveRecord(TPlayerSaveRecord{})));
    // The folder gets something inside it, so that finding "inside" under the new name later shows
    // that the folder itself was moved.
    if (c.bytes.empty())
      ASSERT_TRUE(plat::CreateDirectory(file + "/inside"));
    else
      ASSERT_TRUE(plat::WriteFileAtomic(file, c.bytes));
    TFormMain& form = f.Start();
    // The same save folder, not a fresh numbered one; the saves stay where they were.
    EXPECT_EQ(form.View().FolderPaths.SavePath, f.SaveDir());
    EXPECT_TRUE(plat::FileExists(f.SaveDir() + "ANNA.sav"));
    EXPECT_TRUE(form.FrontEnd().View().PlayerListEmpty);
    ASSERT_EQ(Told(f, "The list of players could not be read: " + file + "\nIt was kept as " +
                          file + ".unreadable, and the list starts empty."),
              1);
    // The same bytes under the new name: the damaged file is kept whole, not repaired or cut.
    if (c.bytes.empty())
      EXPECT_TRUE(plat::DirectoryExists(file + ".unreadable/inside"));
    else
      EXPECT_EQ(ReadAll(file + ".unreadable"), c.bytes);
    // A player added under the old name goes on from the save that stayed.
    form.SetScene(gsAddInitialPlayer);
    // The list started empty, so ANNA can be entered as a new name although ANNA.sav is already in
    // the folder.
    TypeName(form, "ANNA");
    form.FrontEnd().OnAddNameOKClick();
    EXPECT_EQ(form.FrontEnd().View().ListedName, "ANNA");
    f.form.reset();
    // Read again after the window is gone: the list now holds ANNA, and nothing written since may
    // have landed on the file set aside.
    if (!c.bytes.empty()) {
      EXPECT_EQ(ReadAll(file + ".unreadable"), c.bytes);
    }
    EXPECT_EQ(f.platform.MessageBoxes().size(), 1u);
  }
}

TEST(DamagedPlayerFiles, ALongerPlayerListGivesItsRecordInTheSameFolder) {
  TFormFixture f;
  ASSERT_TRUE(plat::CreateDirectory(f.SaveDir()));
  for (const char* name : {"ANNA", "BOB"})
    ASSERT_TRUE(
        plat::WriteFileAtomic(f.SaveDir() + name + ".sav", EncodeSaveRecord(TPlayerSaveRecord{})));
  const std::string file = f.SaveDir() + "Players.dat";
  ASSERT_TRUE(plat::WriteFileAtomic(file, ListOf({"ANNA", "BOB"})));
  // Here truncate makes the file longer: it grows to 2097152 bytes, and the added part reads as
  // zeros.
  ASSERT_EQ(truncate(file.c_str(), 2 * 1024 * 1024), 0);  // over 1 MiB, zeros after the record
  TFormMain& form = f.Start();
  EXPECT_EQ(form.View().FolderPaths.SavePath, f.SaveDir());
  // Index 1 is the second player, so the whole list was read and not just its current name.
  EXPECT_EQ(form.FrontEnd().View().PlayerNames[1], "BOB");
  EXPECT_EQ(form.FrontEnd().View().ListedName, "ANNA");
  EXPECT_TRUE(f.platform.MessageBoxes().empty());
  // An empty file is an empty list, told to nobody.
  f.form.reset();
  // Written once the first window is gone, so that nothing its exit writes can replace the empty
  // file before the second start reads it.
  ASSERT_TRUE(plat::WriteFileAtomic(file, nullptr, 0));
  EXPECT_TRUE(f.Start().FrontEnd().View().PlayerListEmpty);
  EXPECT_TRUE(f.platform.MessageBoxes().empty());
  // An empty file does not count as damage, so nothing is set aside.
  EXPECT_FALSE(plat::PathExists(file + ".unreadable"));
}

TEST(DamagedPlayerFiles, HighScoresWithMoreThanTheirRecordKeepTheTable) {
  TFormFixture f;
  ASSERT_TRUE(plat::CreateDirectory(f.SaveDir()));
  const std::string file = f.SaveDir() + "HighScores.dat";
  const std::vector<uint8_t> trailing = Hostile("highscores-trailing-bytes.dat");
  // Without surplus bytes the test would prove nothing, and the slice of 1300 bytes at the end
  // relies on the file being long enough.
  ASSERT_GT(trailing.size(), THighScores::kRecordSize);
  ASSERT_TRUE(plat::WriteFileAtomic(file, trailing));
  THighScores table;
  // The expected names and scores come from decoding the same bytes directly, so the test holds no
  // values of its own to keep in step with the data file.
  ASSERT_TRUE(table.Decode(trailing));
  TFormMain& form = f.Start();
  // The table counts its entries from 1 and the view from 0, hence k - 1.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(form.FrontEnd().View().HighScores[size_t(k - 1)].Name, table.EntryName(k));
    EXPECT_EQ(form.FrontEnd().View().HighScores[size_t(k - 1)].Score, table.EntryScore(k));
  }
  EXPECT_TRUE(f.platform.MessageBoxes().empty());
  f.form.reset();  // written at exit: the same table, as one record
  const std::vector<uint8_t> after = ReadAll(file);
  EXPECT_EQ(after, std::vector<uint8_t>(trailing.begin(), trailing.begin() + 1300));
}

TEST(DamagedPlayerFiles, HighScoresThatGiveNoTableAreSetAsideAndNeverWrittenOver) {
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder in its place" : "shorter than its record");
    TFormFixture f;
    ASSERT_TRUE(plat::CreateDirectory(f.SaveDir()));
    const std::string file = f.SaveDir() + "HighScores.dat";
    const std::vector<uint8_t> trailing = Hostile("highscores-trailing-bytes.dat");
    // One byte less than the record of 1300, the smallest shortfall there can be.
    const std::vector<uint8_t> shortTable(trailing.begin(), trailing.begin() + 1299);
    if (folder)
      ASSERT_TRUE(plat::CreateDirectory(file + "/inside"));
    else
      ASSERT_TRUE(plat::WriteFileAtomic(file, shortTable));
    TFormMain& form = f.Start();
    EXPECT_EQ(form.FrontEnd().View().HighScores[0].Score, 0);
    EXPECT_EQ(Told(f, "The high scores could not be read: " + file + "\nThey were kept as " + file +
                          ".unreadable, and the table starts anew."),
              1);
    // Any score above 0 enters the fresh table, so the exit has a new result to write while the
    // old file lies beside it.
    form.FrontEnd().SubmitHighScore("ANNA", 50);
    f.form.reset();
    if (folder)
      EXPECT_TRUE(plat::DirectoryExists(file + ".unreadable/inside"));
    else
      EXPECT_EQ(ReadAll(file + ".unreadable"), shortTable);
    EXPECT_EQ(ReadAll(file).size(), 1300u);  // the new table beside it
    EXPECT_EQ(f.platform.MessageBoxes().size(), 1u);
  }
}

// The saves start at 2147483647 and at 2147483642. The first has no room for a single point and
// the second for 5, so a plain addition would overflow the signed 32-bit score; both must end at
// 2147483647.
TEST(DamagedPlayerFiles, AScoreAtOrNearItsMaximumIsHeldThereByPlay) {
  const struct {
    const char* file;
    int32_t score;
  } cases[] = {{"save-score-at-int-max.sav", INT32_MAX},
               {"save-score-near-max.sav", INT32_MAX - 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TFormFixture f;
    // The player made here is called PLAYER, which is why the damaged save is written over
    // PLAYER.sav below and then loaded again.
    TFormMain& form = f.StartWithPackPricesAndPlayer();
    const std::vector<uint8_t> save = Hostile(c.file);
    TPlayerSaveRecord rec;
    // The file is decoded on its own first, so that a wrong data file is not mistaken for a fault
    // in the play.
    ASSERT_TRUE(DecodeSaveRecord(save.data(), save.size(), rec));
    ASSERT_EQ(rec.Score, c.score);
    ASSERT_TRUE(plat::WriteFileAtomic(f.SaveDir() + "PLAYER.sav", save));
    form.LoadPlayerSave();
    ASSERT_EQ(form.Round().View().Score, c.score);
    // Every score the round gives: matched tiles, a combo, a gold tile, a new diamond.
    TBoardData board;
    // One fruit on the board, and the same cell marked as removed: the smallest match that can
    // give points.
    board(1, 1).ObjectKind = okFruit;
    board(1, 1).ElementCode = 1;
    TSimpleObjectArray removed;
    removed(1, 1) = true;
    form.Round().TilesRemovedForTest({board, removed, 0, false});
    form.Round().ComboArrivesForTest(5);
    form.Round().LockerFrameHitForTest(TPoint{3, 3}, 1);
    // For the save that starts 5 below the maximum, this also shows that the four events together
    // gave at least 5 points.
    EXPECT_EQ(form.Round().View().Score, INT32_MAX);
    EXPECT_TRUE(form.SavePlayerGame(true));
    TPlayerSaveRecord back;
    // The score has to survive the way to the disk as well, so the written file is decoded instead
    // of trusting the round's view.
    const std::vector<uint8_t> written = ReadAll(f.SaveDir() + "PLAYER.sav");
    ASSERT_TRUE(DecodeSaveRecord(written.data(), written.size(), back));
    EXPECT_EQ(back.Score, INT32_MAX);
  }
}

TEST(DamagedGameFiles, APriceFileWithPricesThatAreNoCountsStopsTheStartUpNamingIt) {
  const std::vector<uint8_t> nan = Hostile("slotprices-all-nan.dat");
  // 400 bytes are 100 floats of 4 bytes. All zero bits are the price 0, which is allowed, so the
  // one price changed by withPrice is the only bad one.
  std::vector<uint8_t> good(400, 0);
  auto withPrice = [&](size_t at, uint32_t bits) {
    std::vector<uint8_t> b = good;
    // Lowest byte first: 0x7F800000 is stored as 00 00 80 7F.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(bits >> (8 * i));
    return b;
  };
  // The infinite price sits at byte 396, the last four bytes of the 400, so a check that stops
  // early would miss it. 0xBF800000 is -1.0, and 399 bytes are one too few for the last price.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"every price NaN (the reproducer)", nan},
      {"one price infinite", withPrice(396, 0x7F800000u)},
      {"one price negative", withPrice(200, 0xBF800000u)},
      {"prices missing (a short file)", std::vector<uint8_t>(399, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFormFixture f;
    f.AddGameFile("SlotPrices.dat", c.bytes);
    f.Start();
    // A refused price file does not destroy the window; it stays and can still be asked for its
    // state.
    EXPECT_TRUE(f.form->View().StartupFailed);
    ASSERT_EQ(f.platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(f.platform.MessageBoxes()[0].Text,
              "The price file \"SlotPrices.dat\" needs 400 bytes of prices, each a finite "
              "number of at least 0: " +
                  f.game.Path() + "/SlotPrices.dat");
  }
  // Prices of 0 and -0 are counts; a longer file gives its first record.
  TFormFixture f;
  // 0x80000000 is the sign bit alone, the float -0, which passes a test for at least 0 because it
  // compares equal to 0.
  std::vector<uint8_t> zeros = withPrice(0, 0x80000000u);
  // Four bytes of 0xFF make a NaN, so the start would fail here if any price were taken from
  // beyond the first 400 bytes.
  zeros.resize(500, 0xFF);
  f.AddGameFile("SlotPrices.dat", zeros);
  f.Start();
  EXPECT_FALSE(f.form->View().StartupFailed);
  EXPECT_TRUE(f.platform.MessageBoxes().empty());
  // Float comparison treats 0 and -0 as equal, so it does not matter here whether the sign was
  // kept.
  EXPECT_EQ(f.form->Shop().Slot(1, 1)->Price[0], 0.0f);
}

TEST(DamagedGameFiles, OnlyTheTemporaryFilesOfInterruptedSavesAreRemovedAtTheStart) {
  TFormFixture f;
  ASSERT_TRUE(plat::CreateDirectory(f.SaveDir()));
  // The pattern that may be deleted: the name of a save file, then ".tmp", a number, a dash and a
  // number, with nothing after it.
  const std::vector<std::string> stale = {"Players.dat.tmp123-4", "ANNA.sav.tmp99-0",
                                          "HighScores.dat.tmp7-12"};
  // The first six each miss the pattern in one way: no save file's name, no second number, a
  // letter for the first number, nothing after ".tmp", no first number, a letter at the end. The
  // last two are ordinary files with no temporary ending.
  const std::vector<std::string> kept = {
      "notes.txt.tmp1-2", "ANNA.sav.tmp12-",     "ANNA.sav.tmpx-1", "Players.dat.tmp",
      "ANNA.sav.tmp-3",   "Players.dat.tmp5-6x", "ANNA.sav",        "Errors.log"};
  // The contents are the same everywhere, so the name alone can decide what goes.
  for (const auto& names : {stale, kept})
    for (const std::string& n : names)
      ASSERT_TRUE(plat::WriteFileAtomic(f.SaveDir() + n, std::vector<uint8_t>{1, 2, 3}));
  f.Start();
  for (const std::string& n : stale) EXPECT_FALSE(plat::PathExists(f.SaveDir() + n)) << n;
  for (const std::string& n : kept) EXPECT_TRUE(plat::PathExists(f.SaveDir() + n)) << n;
}

TEST(DamagedGameFiles, PicturesUnreadableMissingOrNotFilesAreNamedOnceAtTheStart) {
  // Every picture of the pack there (tiny stand-ins) but for the damaged ones.
  TFormFixture f;
  const std::vector<uint8_t> jpeg = ReadAll(std::string(JW_TESTDATA_DIR) + "/jpeg/testorig.jpg");
  // The slash at the end counts in game.size(), so cutting that many characters off a full path
  // leaves one relative to the game folder.
  const std::string game = f.game.Path() + "/";
  // A name ending in ".jpg" gets the real JPEG and the others the tiny PNG, so that apart from the
  // files damaged below every expected picture can be read.
  for (const TExpectedPictureFolder& folder :
       ExpectedPictureFolders(MakeFolderPaths(game, f.home.Path() + "/data"), false))
    for (const std::string& file : folder.Files)
      f.AddGameFile(folder.Folder.substr(game.size()) + file,
                    file.substr(file.size() - 4) == ".jpg" ? jpeg : kTinyPng);
  f.AddGameFile("Images/ElementsPanel.png", std::vector<uint8_t>(300, 0x5A));  // unreadable
  // A JPEG starts with the bytes FF D8, so ten zeros can't be decoded.
  f.AddGameFile("Images/Broken.jpg", std::vector<uint8_t>(10, 0));
  ASSERT_TRUE(plat::DeleteFile(game + "Images/Elements.png"));
  // The file has to go first, because a folder can't be created while a file holds its name.
  ASSERT_TRUE(plat::DeleteFile(game + "Images/Score.png"));
  ASSERT_TRUE(plat::CreateDirectory(game + "Images/Score.png"));
  std::vector<std::string> missing = {"Images/Elements.png", "Images/Score.png"};
#ifndef _WIN32
  // A pipe where a late picture is opened by name: the map's first frame must not wait.
  ASSERT_TRUE(plat::DeleteFile(game + "Images/LateLoad/MapBG.jpg"));
  // Opening a pipe for reading blocks until something opens it for writing, and nothing here does;
  // the loader has to see what kind of file it is before it opens it.
  ASSERT_EQ(mkfifo((game + "Images/LateLoad/MapBG.jpg").c_str(), 0644), 0);
  missing.push_back("Images/LateLoad/MapBG.jpg");
#endif
  TFormMain& form = f.Start();
  // Both flags are awaited because the message covers the late pictures as well as the first ones.
  ASSERT_TRUE(f.FramesUntil(
      [&] { return form.View().LateImagesLoaded && !form.View().BulkLoadRunning; }, 3000));
  // Some frames more, so that a second message coming late would still be counted.
  f.Frames(30);
  ASSERT_EQ(f.platform.MessageBoxes().size(), 1u);
  std::string names;
  // Missing pictures are named by their path in the game folder, unreadable ones by the bare file
  // name. With the pipe there are three missing, without it two.
  for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
  EXPECT_EQ(f.platform.MessageBoxes()[0].Text,
            "2 pictures could not be read: Broken.jpg, ElementsPanel.png.\n" +
                std::to_string(missing.size()) + " pictures are missing: " + names +
                ".\nThe game goes on without them.");
  // The log tells a picture that is absent from one whose name belongs to something else, a
  // difference the message box does not make. The whole text is compared, so the order of the
  // lines counts too.
  std::string expectedLog = "Picture file missing: " + game + "Images/Elements.png\n" +
                            "Picture is not a regular file: " + game + "Images/Score.png\n";
#ifndef _WIN32
  expectedLog += "Picture is not a regular file: " + game + "Images/LateLoad/MapBG.jpg\n";
#endif
  std::string log;
  ASSERT_TRUE(plat::ReadTextFile(f.SaveDir() + "Errors.log", log));
  EXPECT_EQ(log, expectedLog);
  // A picture unaffected by the damage is still there: the bad ones did not stop the loading of
  // the rest.
  EXPECT_TRUE(form.Images().Find("ElementIcons"));
  // Later sets and the late pictures are not told again.
  form.LoadMenuImages();
  // Asks by name for the picture that was replaced by the pipe, which would be the likeliest cause
  // of a second message.
  form.EnsureLateImageLoaded("MapBG", true);
  f.Frames(30);
  EXPECT_EQ(f.platform.MessageBoxes().size(), 1u);
  ASSERT_TRUE(plat::ReadTextFile(f.SaveDir() + "Errors.log", log));
  EXPECT_EQ(log, expectedLog);
}
