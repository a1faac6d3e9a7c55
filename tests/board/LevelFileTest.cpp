// Level records: layout, reader and writer, sanitizing of outside data, the checker, file
// names and the replay pick of TLevelParams.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "board/LevelChecker.h"
#include "board/LevelParamsClass.h"
#include "foundation/BinaryIO.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/BoardFixture.h"
#include "tests/common/TempDir.h"

namespace {

// A small playable level: a quiet board, fruits 1..4, twenty apples.
TLevelFileRecord PlayableRecord() {
  TLevelFileRecord r;
  r.Objective = goNormalMode;
  r.TargetApples = 20;
  r.ElementSet = TElementSet::Range(1, 4);
  r.LevelTime = 180;
  r.Board = BoardFromAscii(QuietRows());
  r.FruitsInterval = 60;
  r.MaxSpidersOnBoard = 2;
  r.MaxWebs = 3;
  r.OneWebEveryProb = 15;
  r.FullRequiredFruits = 200;
  r.OneUniFruitEveryInterval = 100;
  r.MaxUniFruitOnBoard = 1;
  r.BossParams.Energy = 60;
  return r;
}

// True when some problem starts with the field's name and a colon. The colon keeps "Board" from
// matching "Board[3,4].HasWeb".
bool HasProblemNaming(const TLevelFileRecord& r, const std::string& field) {
  for (const std::string& p : LevelRecordProblems(r))
    if (p.rfind(field + ":", 0) == 0) return true;
  return false;
}

}  // namespace

// Pins the byte layout of the record. The values are chosen so that a shifted, narrowed or swapped
// field shows up, and the round trip at the end checks that the reader agrees with the writer.
TEST(LevelFile, RecordFieldsSitAtTheirOffsets) {
  TLevelFileRecord r = PlayableRecord();
  r.Objective = goBossMode;
  r.TargetBananas = 11;
  r.TargetPlums = 5;
  r.TargetSpiders = 13;
  r.ElementSet.Include(17);
  r.Board(16, 12).ElementCode = 9;
  r.LockerFrameMask(2, 3) = 2;
  r.PotionMask(16, 12) = 1;
  r.ReservedMask(1, 1) = 7;
  r.FruitsInterval = 0x11223344;
  r.MaxUniFruitOnBoard = 258;
  r.BonusElementKind = elGoldTile;
  r.BonusElementCount = 9;
  r.BossParams.FinishingTime = -5;
  const std::vector<uint8_t> d = SerializeLevelRecord(r);
  ASSERT_EQ(d.size(), kLevelFileRecordBytes);
  // The objective takes one byte and the next three are zero, which puts the first target at
  // offset 4.
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(d[1] | d[2] | d[3], 0);
  EXPECT_EQ(bin::ReadI32(&d[4]), 11);
  EXPECT_EQ(bin::ReadI32(&d[16]), 5);  // Plums before Grapes
  EXPECT_EQ(bin::ReadI32(&d[52]), 13);
  EXPECT_EQ(d[56 + 2], 1u << 1);  // code 17: byte 2, bit 1
  EXPECT_EQ(bin::ReadI32(&d[88]), 180);
  // The board starts at 92 with 20 bytes a tile, and (16, 12) is the last of 192: 191 * 20 = 3820.
  // The element code is byte 3 of its tile.
  EXPECT_EQ(d[92 + 3820 + 3], 9);
  // The masks hold one byte a tile, column after column, so (2, 3) is at (2 - 1) * 12 + (3 - 1) =
  // 14. Each mask is 192 bytes long: 3932, 4124, 4316, and the numbers go on at 4508.
  EXPECT_EQ(d[3932 + 1 * 12 + 2], 2);
  EXPECT_EQ(d[4124 + 191], 1);
  EXPECT_EQ(d[4316], 7);
  // Four different bytes show the byte order as well as the place.
  EXPECT_EQ(bin::ReadI32(&d[4508]), 0x11223344);
  // 258 does not fit in one byte, so a field written too narrow would read back as 2.
  EXPECT_EQ(bin::ReadI32(&d[4532]), 258);
  EXPECT_EQ(d[4536], elGoldTile);
  EXPECT_EQ(bin::ReadI32(&d[4540]), 9);
  EXPECT_EQ(bin::ReadI32(&d[4544]), 60);
  EXPECT_EQ(bin::ReadI32(&d[4568]), -5);

  TLevelFileRecord back;
  ASSERT_TRUE(ParseLevelRecord(d.data(), d.size(), back));
  EXPECT_EQ(back, r);
  EXPECT_EQ(LevelTargetOf(back, ecPlums), 5);
  EXPECT_EQ(LevelTargetOf(back, ecGrapes), 0);
}

// The two targets are derived differently. Gold tiles add up the mask's values, 1 + 1 + 1 + 2 = 5,
// while potions count the marked tiles whatever their value, so 3 and 1 give 2.
TEST(LevelFile, DerivedTargets) {
  TLevelFileRecord r = PlayableRecord();
  r.LockerFrameMask(1, 1) = 1;
  r.LockerFrameMask(2, 1) = 1;
  r.LockerFrameMask(3, 1) = 1;
  r.LockerFrameMask(4, 1) = 2;
  r.PotionMask(5, 5) = 3;
  r.PotionMask(6, 5) = 1;
  EXPECT_EQ(LevelGoldTileTarget(r), 5);
  EXPECT_EQ(LevelPotionTarget(r), 2);
}

TEST(LevelFile, ShortInputIsRefusedAndLongInputReadToTheRecordEnd) {
  const std::vector<uint8_t> d = SerializeLevelRecord(PlayableRecord());
  TLevelFileRecord r;
  // A value that PlayableRecord does not have, so a refused parse that wrote even part of its
  // input would be noticed.
  r.LevelTime = 77;
  EXPECT_FALSE(ParseLevelRecord(d.data(), d.size() - 1, r));
  EXPECT_FALSE(ParseLevelRecord(nullptr, 0, r));
  EXPECT_EQ(r.LevelTime, 77);  // untouched
  std::vector<uint8_t> longer = d;
  // The tail is filled with 0xFF, so reading past the record's end would spoil the comparison.
  longer.resize(d.size() + 100, 0xFF);
  ASSERT_TRUE(ParseLevelRecord(longer.data(), longer.size(), r));
  EXPECT_EQ(r, PlayableRecord());
}

TEST(LevelFile, SanitizeClampsEveryValueThatCouldIndexOrDivide) {
  TLevelFileRecord r = PlayableRecord();
  r.Objective = 9;
  r.TargetApples = -4;
  r.ElementSet = TElementSet();
  r.ElementSet.Include(17);
  r.ElementSet.Include(200);
  r.LevelTime = 0;
  // An unknown tile kind becomes okUnused, not a fruit.
  r.Board(1, 1).ObjectKind = static_cast<TTileObjectKind>(9);
  r.Board(2, 1).ChainLockLevel = 7;
  // An offset out of range goes to 0 and not to the nearest limit, unlike the chain level, where 7
  // becomes 2.
  r.Board(3, 1).DropOffset = 1000;
  r.Board(4, 1).HasWeb = 5;
  // Tile (5, 1) is unused, so its web, frame and potion must all go although each value is in
  // range by itself.
  r.Board(5, 1).ObjectKind = okUnused;
  r.Board(5, 1).HasWeb = 1;
  r.LockerFrameMask(6, 1) = 9;
  r.LockerFrameMask(5, 1) = 1;
  r.PotionMask(5, 1) = 1;
  r.MaxSpidersOnBoard = 1000;
  // Zero is raised to 1 here and in FullRequiredFruits, LevelTime and the boss's energy.
  r.OneWebEveryProb = 0;
  r.FullRequiredFruits = 0;
  r.BonusElementKind = 77;
  r.BossParams.Energy = -3;
  EXPECT_GT(SanitizeLevelRecord(r), 0);
  EXPECT_EQ(r.Objective, goNormalMode);
  EXPECT_EQ(r.TargetApples, 0);
  EXPECT_EQ(r.ElementSet, TElementSet::Range(1, 8));  // no line value: the default fruits
  EXPECT_EQ(r.LevelTime, 1);
  EXPECT_EQ(r.Board(1, 1).ObjectKind, okUnused);
  EXPECT_EQ(r.Board(2, 1).ChainLockLevel, 2);
  EXPECT_EQ(r.Board(3, 1).DropOffset, 0);
  EXPECT_EQ(r.Board(4, 1).HasWeb, 1);
  EXPECT_EQ(r.Board(5, 1).HasWeb, 0);
  EXPECT_EQ(r.LockerFrameMask(6, 1), 2);
  EXPECT_EQ(r.LockerFrameMask(5, 1), 0);
  EXPECT_EQ(r.PotionMask(5, 1), 0);
  EXPECT_EQ(r.MaxSpidersOnBoard, 20);
  EXPECT_EQ(r.OneWebEveryProb, 1);
  EXPECT_EQ(r.FullRequiredFruits, 1);
  EXPECT_EQ(r.BonusElementKind, elFruit);
  EXPECT_EQ(r.BossParams.Energy, 1);
  EXPECT_EQ(SanitizeLevelRecord(r), 0);  // a sane record stays as it is

  // Element 17 alone does not make a playable set, but next to the fruits 1 to 4 it is kept. Only
  // a set without a line value is replaced.
  TLevelFileRecord keep = PlayableRecord();
  keep.ElementSet.Include(17);
  SanitizeLevelRecord(keep);
  EXPECT_TRUE(keep.ElementSet.Has(17));
  EXPECT_TRUE(keep.ElementSet.Has(4));
}

TEST(LevelFile, WriterAndReaderMeetThroughAFile) {
  TTempDir dir;
  const std::string path = dir.File(LevelFileName(3, 7));
  const TLevelFileRecord r = PlayableRecord();
  ASSERT_TRUE(WriteLevelFile(path, r));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(path, bytes));
  EXPECT_EQ(bytes.size(), kLevelFileRecordBytes);
  TLevelFileRecord back;
  ASSERT_EQ(ReadLevelFile(path, back), TLevelRead::Loaded);
  EXPECT_EQ(back, r);
  std::string why;
  // A missing file has a result of its own, apart from other failures, and leaves the record
  // passed in as it was.
  EXPECT_EQ(ReadLevelFile(dir.File("missing.qlv"), back, &why), TLevelRead::Missing);
  EXPECT_EQ(why, "Level file not found: " + dir.File("missing.qlv"));
  EXPECT_EQ(back, r);
}

// The level number is padded to two digits and the island number is not.
TEST(LevelFile, FileNames) {
  EXPECT_EQ(LevelFileName(3, 7), "Level3-07.qlv");
  EXPECT_EQ(LevelFileName(1, 7), "Level1-07.qlv");
  EXPECT_EQ(LevelFileName(1, 12), "Level1-12.qlv");
  EXPECT_EQ(LevelFileName(5, 18), "Level5-18.qlv");
}

TEST(LevelChecker, AcceptsAPlayableRecord) {
  // The text is filled beforehand to show that an accepted record clears it.
  std::string msg = "x";
  EXPECT_TRUE(CheckLevelRecord(PlayableRecord(), msg)) << msg;
  EXPECT_EQ(msg, "");
}

TEST(LevelChecker, RefusesWhatTheGameCannotPlayNamingTheField) {
  struct Case {
    const char* field;
    // A plain function pointer is enough because these lambdas capture nothing.
    void (*spoil)(TLevelFileRecord&);
  };
  const Case cases[] = {
      {"Objective", [](TLevelFileRecord& r) { r.Objective = 2; }},
      {"TargetPlums", [](TLevelFileRecord& r) { r.TargetPlums = 3; }},  // 6 not in {1..4}
      {"TargetApples", [](TLevelFileRecord& r) { r.TargetApples = -1; }},
      {"TargetSpiders",
       [](TLevelFileRecord& r) {
         // A spider target is judged together with the fruits interval: 4 spiders with an interval
         // of 0 are refused under the target's name.
         r.TargetSpiders = 4;
         r.FruitsInterval = 0;
       }},
      {"ElementSet",
       [](TLevelFileRecord& r) {
         // A set with a single element is refused, even though that element is a valid one.
         r.ElementSet = TElementSet::Range(3, 3);
         r.TargetApples = 1;
       }},
      {"LevelTime", [](TLevelFileRecord& r) { r.LevelTime = 0; }},
      {"Board[3,4].ObjectKind",
       [](TLevelFileRecord& r) { r.Board(3, 4).ObjectKind = static_cast<TTileObjectKind>(5); }},
      {"Board[3,4].ChainLockLevel", [](TLevelFileRecord& r) { r.Board(3, 4).ChainLockLevel = 3; }},
      {"Board[3,4].DropOffset", [](TLevelFileRecord& r) { r.Board(3, 4).DropOffset = 60; }},
      {"Board[3,4].HasWeb", [](TLevelFileRecord& r) { r.Board(3, 4).HasWeb = 2; }},
      {"Board[3,4].ObjectKind",
       [](TLevelFileRecord& r) {
         // A chain level of 1 is allowed by itself; the fault is that the tile is unused, so the
         // problem names the tile's kind.
         r.Board(3, 4).ObjectKind = okUnused;
         r.Board(3, 4).ChainLockLevel = 1;
       }},
      {"LockerFrameMask[2,2]", [](TLevelFileRecord& r) { r.LockerFrameMask(2, 2) = 3; }},
      {"LockerFrameMask[2,2]",
       [](TLevelFileRecord& r) {
         // The value 1 is in range, so what is refused is a frame on an unused tile. The potion on
         // a blocker below is the same kind of case.
         r.LockerFrameMask(2, 2) = 1;
         r.Board(2, 2).ObjectKind = okUnused;
       }},
      {"PotionMask[2,2]",
       [](TLevelFileRecord& r) {
         r.PotionMask(2, 2) = 1;
         r.Board(2, 2).ObjectKind = okBlocker;
       }},
      {"Board",
       [](TLevelFileRecord& r) {
         // With every tile unused the problem belongs to the whole board, so its name has no tile
         // index.
         for (int x = 1; x <= 16; ++x)
           for (int y = 1; y <= 12; ++y) r.Board(x, y).ObjectKind = okUnused;
       }},
      {"Objective", [](TLevelFileRecord& r) { r.TargetApples = 0; }},  // no target at all
      {"MaxSpidersOnBoard", [](TLevelFileRecord& r) { r.MaxSpidersOnBoard = 21; }},
      {"OneWebEveryProb", [](TLevelFileRecord& r) { r.OneWebEveryProb = 0; }},
      {"FullRequiredFruits", [](TLevelFileRecord& r) { r.FullRequiredFruits = 0; }},
      {"BonusElementKind", [](TLevelFileRecord& r) { r.BonusElementKind = 5; }},
      {"BossParams.Energy",
       [](TLevelFileRecord& r) {
         r.Objective = goBossMode;
         r.BossParams.Energy = 0;
       }},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so that one fault cannot hide behind the one before.
    TLevelFileRecord r = PlayableRecord();
    c.spoil(r);
    std::string msg;
    SCOPED_TRACE(c.field);
    EXPECT_FALSE(CheckLevelRecord(r, msg));
    // A spoiled value may cause several problems, so the named field is looked for among all of
    // them.
    EXPECT_TRUE(HasProblemNaming(r, c.field)) << msg;
  }
  // A boss level needs no collection target.
  TLevelFileRecord boss = PlayableRecord();
  boss.Objective = goBossMode;
  boss.TargetApples = 0;
  std::string msg;
  EXPECT_TRUE(CheckLevelRecord(boss, msg)) << msg;
}

// Writes a level file for every island and number into a temporary folder and points the
// parameters at it. The null platform keeps the messages, so the tests can read what the player
// would be told.
class LevelParamsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The platform is set before any file is written, and TearDown takes it away again before the
    // members are destroyed, so the global never points to a dead object.
    plat::SetCurrent(&platform_);
    params_.SetLevelFilesPath(dir_.Path() + "/");
    // All 18 numbers are written for all five islands, also those past an island's last level. A
    // wrong pick would therefore load, and show by its time: island 3, level 7 has 307.
    for (int island = 1; island <= 5; ++island)
      for (int level = 1; level <= 18; ++level) {
        TLevelFileRecord r = PlayableRecord();
        r.LevelTime = island * 100 + level;  // tells the files apart
        ASSERT_TRUE(WriteLevelFile(dir_.File(LevelFileName(island, level)), r));
      }
  }
  void TearDown() override { plat::SetCurrent(nullptr); }

  plat::TNullPlatform platform_;
  TTempDir dir_;
  // Built from platform_ and so declared after it: members are created in order of declaration and
  // destroyed in reverse.
  TLevelParams params_{&platform_.System()};
};

TEST_F(LevelParamsTest, CreationDefaults) {
  TLevelParams p(nullptr);
  EXPECT_EQ(p.LevelFilesPath, "");
  EXPECT_EQ(p.LevelNumber, 1);
  EXPECT_EQ(p.LoadObjective, 0);
  // Islands count from 1, so entry 0 is only a filler and the loop starts at 1.
  const uint8_t maxLevel[6] = {0, 12, 13, 15, 16, 18};
  const uint8_t minLevel[6] = {0, 9, 10, 12, 13, 15};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(p.MaxLevel[i], maxLevel[i]);
    EXPECT_EQ(p.MinLevel[i], minLevel[i]);
    EXPECT_EQ(IslandLastLevel(i), maxLevel[i]);
    EXPECT_EQ(p.LastPick[i], 0);
  }
  EXPECT_EQ(p.Record, TLevelFileRecord());
  // Island numbers outside 1 to 5 give 0 instead of reading past the table.
  EXPECT_EQ(IslandLastLevel(0), 0);
  EXPECT_EQ(IslandLastLevel(6), 0);
}

TEST_F(LevelParamsTest, RegularLevelLoadsItsOwnFile) {
  params_.LoadLevel(0, 3, 7);
  EXPECT_EQ(params_.LevelFileName, "Level3-07.qlv");
  EXPECT_EQ(params_.LevelNumber, 7);
  EXPECT_EQ(params_.Record.LevelTime, 307);
  // A level loaded directly is remembered as the last pick too, so a replay afterwards avoids it.
  EXPECT_EQ(params_.LastPick[3], 7);
}

TEST_F(LevelParamsTest, ReplayOnIsland2PicksTenToThirteenNeverTheLastPick) {
  SetRandomSeed(1234);
  std::set<int> seen;
  int last = params_.LastPick[2];
  for (int i = 0; i < 200; ++i) {
    // Island 2 ends at level 13, so asking for 14 means a replay: a level from 10 to 13 is drawn
    // and replaces the number asked for.
    params_.LoadLevel(0, 2, 14);
    const int n = params_.LevelNumber;
    EXPECT_GE(n, 10);
    EXPECT_LE(n, 13);
    EXPECT_NE(n, last);
    EXPECT_EQ(params_.Record.LevelTime, 200 + n);
    EXPECT_EQ(params_.LevelFileName, LevelFileName(2, n));
    EXPECT_EQ(params_.LastPick[2], n);
    seen.insert(n);
    last = n;
  }
  // The last pick is shut out only for the next draw, so all four levels come up over the 200
  // draws.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(LevelParamsTest, LastRegularLevelLoadsDirectlyAndIsAvoidedByTheNextReplay) {
  // 18 is the island's last level and still loads as asked; 19 below is the first number that
  // draws a replay.
  params_.LoadLevel(0, 5, 18);
  EXPECT_EQ(params_.LevelNumber, 18);
  EXPECT_EQ(params_.LevelFileName, "Level5-18.qlv");
  EXPECT_EQ(params_.LastPick[5], 18);
  SetRandomSeed(99);
  for (int i = 0; i < 50; ++i) {
    // Set again before each draw, so all 50 draws have to avoid 18. Otherwise only the first
    // would, and 15, 16 and 17 could be followed by 18.
    params_.LastPick[5] = 18;
    params_.LoadLevel(0, 5, 19);
    EXPECT_NE(params_.LevelNumber, 18);
    EXPECT_GE(params_.LevelNumber, 15);
  }
  params_.ClearLastPicks();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(params_.LastPick[i], 0);
}

TEST_F(LevelParamsTest, AFileThatCannotBeReadSaysWhatIsWrongAndKeepsThePreviousRecord) {
  ASSERT_TRUE(params_.LoadLevel(0, 1, 3));
  const TLevelFileRecord before = params_.Record;
  // Level 3 of island 1 carries 103, which proves that the record to be kept came from its own
  // file.
  ASSERT_EQ(before.LevelTime, 103);

  std::vector<uint8_t> shortBytes = SerializeLevelRecord(PlayableRecord());
  shortBytes.resize(1000);
  const std::string path = dir_.Path() + "/Level1-04.qlv";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;
  };
  const Case cases[] = {
      {"empty", [&] { ASSERT_TRUE(plat::WriteFileAtomic(path, std::vector<uint8_t>())); },
       "Level file is empty: " + path},
      {"short", [&] { ASSERT_TRUE(plat::WriteFileAtomic(path, shortBytes)); },
       "Level file is too short (1000 of 4572 bytes): " + path},
      {"a folder",
       [&] {
         // The loop has just written a regular file under this name, and it must go before a
         // folder can take its place.
         ASSERT_TRUE(plat::DeleteFile(path));
         ASSERT_TRUE(plat::CreateDirectory(path));
       },
       "Level file cannot be read (not a regular file): " + path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the previous case left under the path, file or folder, so the write that
    // follows starts from nothing.
    std::filesystem::remove_all(path);
    ASSERT_TRUE(WriteLevelFile(path, PlayableRecord()));
    c.make();
    platform_.MessageLog().clear();
    EXPECT_FALSE(params_.LoadLevel(0, 1, 4));
    EXPECT_EQ(params_.Record, before);
    // The number moves on to the level asked for even though the load fails and the record stays
    // the old one.
    EXPECT_EQ(params_.LevelNumber, 4);
    ASSERT_EQ(platform_.MessageLog().size(), 1u);
    EXPECT_EQ(platform_.MessageLog()[0], c.message);
  }
}

TEST_F(LevelParamsTest, AMissingFileIsToldAndThePreviousRecordPlays) {
  ASSERT_TRUE(params_.LoadLevel(0, 1, 3));
  const TLevelFileRecord before = params_.Record;
  const std::string path = dir_.File("Level1-04.qlv");
  ASSERT_TRUE(plat::DeleteFile(path));
  // Unlike a file that cannot be read, a missing one still returns true: the message is logged and
  // the game goes on with the record it has.
  EXPECT_TRUE(params_.LoadLevel(0, 1, 4));
  EXPECT_EQ(params_.Record, before);
  EXPECT_EQ(params_.LevelFileName, "Level1-04.qlv");
  ASSERT_EQ(platform_.MessageLog().size(), 1u);
  EXPECT_EQ(platform_.MessageLog()[0], "Level file not found: " + path);

  // On the very first level the record is all zeros: it is played made safe.
  TLevelParams first(&platform_.System());
  first.SetLevelFilesPath(dir_.Path() + "/");
  EXPECT_TRUE(first.LoadLevel(0, 1, 4));
  // Sanitizing again changes nothing, so the zeros were already clamped by the load.
  EXPECT_EQ(SanitizeLevelRecord(first.Record), 0);
  EXPECT_EQ(first.Record.LevelTime, 1);
  EXPECT_EQ(first.Record.FullRequiredFruits, 1);
  EXPECT_EQ(first.Record.ElementSet, TElementSet::Range(1, 8));
}

TEST_F(LevelParamsTest, AnyRecordThatCanBeReadIsLoadedClamped) {
  std::vector<uint8_t> randomBytes(kLevelFileRecordBytes);
  SetRandomSeed(77);
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  for (uint8_t& b : randomBytes) b = static_cast<uint8_t>(R(256));
  TLevelFileRecord refused = PlayableRecord();  // what the pack's checker would refuse
  refused.ElementSet = TElementSet();
  refused.OneWebEveryProb = 0;
  refused.Board(3, 4).DropOffset = 60;
  std::string why;
  // Makes sure the record is one the checker refuses; otherwise the first case would prove nothing
  // about loading such a file.
  ASSERT_FALSE(CheckLevelRecord(refused, why));
  const std::string path = dir_.File("Level1-05.qlv");
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"refused by the checker", [&] { ASSERT_TRUE(WriteLevelFile(path, refused)); }},
      {"random bytes", [&] { ASSERT_TRUE(plat::WriteFileAtomic(path, randomBytes)); }},
      {"longer than the largest file read whole",
       [&] {
         ASSERT_TRUE(plat::WriteFileAtomic(path, SerializeLevelRecord(refused)));
         // Truncating to a larger size extends the file with zeros to one byte over 1 MiB. The
         // record at its front must still be read.
         ASSERT_EQ(truncate(path.c_str(), (1u << 20) + 1), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    platform_.MessageLog().clear();
    EXPECT_TRUE(params_.LoadLevel(0, 1, 5));
    EXPECT_TRUE(platform_.MessageLog().empty());
    EXPECT_EQ(SanitizeLevelRecord(params_.Record), 0);  // already clamped
  }
  // These values come from the last case, whose file starts with the refused record. The bad
  // fields are clamped while the good time of 180 is kept.
  EXPECT_EQ(params_.Record.ElementSet, TElementSet::Range(1, 8));
  EXPECT_EQ(params_.Record.OneWebEveryProb, 1);
  EXPECT_EQ(params_.Record.Board(3, 4).DropOffset, 0);
  EXPECT_EQ(params_.Record.LevelTime, 180);
}

TEST_F(LevelParamsTest, AClampedRecordIsToldOncePerFileWithTheFieldsClamped) {
  std::vector<std::string> told;
  params_.OnRecordClamped = [&](const std::string& line) { told.push_back(line); };
  const std::string zeros = dir_.File("Level1-06.qlv");
  ASSERT_TRUE(plat::WriteFileAtomic(zeros, std::vector<uint8_t>(kLevelFileRecordBytes, 0)));
  TLevelFileRecord odd = PlayableRecord();
  odd.TargetApples = -4;
  // Two tiles break the same rule, so the line names the field once and adds how many times.
  odd.Board(2, 2).ChainLockLevel = 7;
  odd.Board(3, 3).ChainLockLevel = 9;
  odd.BossParams.PreparingTime = -1;
  const std::string oddPath = dir_.File("Level2-06.qlv");
  ASSERT_TRUE(WriteLevelFile(oddPath, odd));

  // A record of zeros is played as the reader clamps it.
  ASSERT_TRUE(params_.LoadLevel(0, 1, 6));
  EXPECT_EQ(params_.Record.LevelTime, 1);
  // Zeros are out of range in only some fields. The locker colour is one of them, on all 16 * 12 =
  // 192 tiles, while targets of zero are accepted and not listed.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Level file values clamped to their range: " + zeros +
                         ": LevelTime, OneWebEveryProb, FullRequiredFruits, ElementSet, "
                         "Board.LockerColor (192 times), BossParams.Energy");
  ASSERT_TRUE(params_.LoadLevel(0, 2, 6));
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[1], "Level file values clamped to their range: " + oddPath +
                         ": TargetApples, BossParams.PreparingTime, "
                         "Board.ChainLockLevel (2 times)");
  // Loaded again: not told again; a sane file and a missing one are never told.
  ASSERT_TRUE(params_.LoadLevel(0, 1, 6));
  ASSERT_TRUE(params_.LoadLevel(0, 1, 7));
  ASSERT_TRUE(plat::DeleteFile(dir_.File("Level1-08.qlv")));
  ASSERT_TRUE(params_.LoadLevel(0, 1, 8));
  EXPECT_EQ(told.size(), 2u);
  EXPECT_EQ(platform_.MessageLog().size(), 1u);  // only the missing file's message
}

TEST_F(LevelParamsTest, AFileWithoutReadRightsIsNotPlayed) {
  if (geteuid() == 0) GTEST_SKIP() << "read rights do not stop root; a folder stands in above";
  const std::string path = dir_.File("Level2-05.qlv");
  // Takes all rights from the file that SetUp wrote. It still exists, so the load must fail as
  // unreadable and not go on as it does for a missing file.
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  EXPECT_FALSE(params_.LoadLevel(0, 2, 5));
  ASSERT_EQ(platform_.MessageLog().size(), 1u);
  EXPECT_EQ(platform_.MessageLog()[0], "Level file cannot be read: " + path);
}

TEST_F(LevelParamsTest, AFileIsSanitizedWhereTheCheckerLooksNot) {
  TLevelFileRecord odd = PlayableRecord();
  odd.Board(7, 7).LockerColor = 200;  // never drawn from an index this large
  odd.Board(8, 8).WormTime = 99;
  ASSERT_TRUE(WriteLevelFile(dir_.File("Level4-02.qlv"), odd));
  ASSERT_TRUE(params_.LoadLevel(0, 4, 2));
  // The colour is cut to its highest value, 3, while the worm time is reset to 0.
  EXPECT_EQ(params_.Record.Board(7, 7).LockerColor, 3);
  EXPECT_EQ(params_.Record.Board(8, 8).WormTime, 0);
  // Clamping is not an error for the player, so nothing goes to the platform's messages.
  EXPECT_TRUE(platform_.MessageLog().empty());
}
