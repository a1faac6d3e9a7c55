/*
 * Checks the log kept for a player: a binary record in a file ending in -LOG.dat and a text report
 * beside it in -LOG.txt. The tests set the folder, then the player name, and only then record,
 * because setting the name picks the file and loads or clears the entries. Results are read back
 * through the entry getters or straight from the files.
 */
#include <gtest/gtest.h>

#include "foundation/BinaryIO.h"
#include "foundation/GameLoggerClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"
#include "tests/common/TempDir.h"

class GameLoggerTest : public ::testing::Test {
 protected:
  // A logger writing into the test's folder.
  TGameLogger MakeLogger() {
    TGameLogger logger;
    logger.Folder = dir.Path() + "/";
    return logger;
  }
  std::string Read(const std::string& name) {
    std::string text;
    // EXPECT and not ASSERT, since a fatal assertion compiles only in a function returning void.
    EXPECT_TRUE(plat::ReadTextFile(dir.File(name), text)) << name;
    return text;
  }
  TTempDir dir;
};

TEST_F(GameLoggerTest, DisabledLoggerRecordsNothing) {
  TGameLogger logger = MakeLogger();
  logger.Enabled = false;
  logger.SetPlayerName("ANNA");
  EXPECT_EQ(logger.FileName(), dir.File("ANNA-LOG.dat"));
  logger.RecordLevel(1, 1, 60, MakeElementsCount(1, 1, 1, 1, 1), "Level1-01.qlv");
  logger.RecordUpgrade(1, 1, 3);
  EXPECT_EQ(logger.LevelEntry(1, 1).Seconds, 0);
  EXPECT_EQ(logger.UpgradeEntry(1, 1), 0);
  EXPECT_FALSE(plat::FileExists(dir.File("ANNA-LOG.dat")));
  EXPECT_FALSE(plat::FileExists(dir.File("ANNA-LOG.txt")));
}

TEST_F(GameLoggerTest, RecordFileBytes) {
  TGameLogger logger = MakeLogger();
  logger.SetPlayerName("ANNA");
  TElementsCount counts = MakeElementsCount(12, 3, 0, 0, 2);
  counts[elGoldTile] = 1.4f;
  logger.RecordLevel(2, 7, 125, counts, "Level2-07-with-a-long-name.qlv");
  logger.RecordUpgrade(3, 5, 17);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(dir.File("ANNA-LOG.dat"), bytes));
  ASSERT_EQ(bytes.size(), 4880u);
  // The record holds 5 groups of 20 level entries of 48 bytes, so a group takes 960. Level 7 of
  // group 2 starts at 960 + 288 = 1248, with the seconds at +0, five singles from +4, the name's
  // length byte at +24 and its characters from +25.
  const size_t at = 960 * 1 + 48 * 6;
  EXPECT_EQ(bin::ReadI32(&bytes[at]), 125);
  EXPECT_EQ(bin::ReadF32(&bytes[at + 4]), 12.0f);
  EXPECT_EQ(bin::ReadF32(&bytes[at + 16]), 1.4f);
  EXPECT_EQ(bytes[at + 24], 20);  // cut to 20 characters
  EXPECT_EQ(std::string(bytes.begin() + at + 25, bytes.begin() + at + 45), "Level2-07-with-a-lon");
  EXPECT_EQ(bytes[at + 45], 0);
  // Upgrades follow the levels at 5 * 960 = 4800, in rows of four 32-bit numbers. The second
  // argument picks the row, the first the column: (3, 5) lies at 4800 + 64 + 8 = 4872.
  EXPECT_EQ(bin::ReadI32(&bytes[4800 + 16 * 4 + 4 * 2]), 17);
  size_t nonZero = 0;
  for (uint8_t b : bytes) nonZero += b != 0;
  EXPECT_LE(nonZero, 4u + 16u + 21u + 4u);  // nothing else written
}

TEST_F(GameLoggerTest, TextExport) {
  TGameLogger logger = MakeLogger();
  logger.SetPlayerName("ANNA");
  logger.RecordLevel(2, 7, 125, MakeElementsCount(12, 3, 0, 1, 2), "Level2-07.qlv");
  TElementsCount half;
  // Totals add the raw fractions and round only for printing, half to even: fruit 12 + 2.5 = 14.5
  // prints 14, flower 3 + 0.5 = 3.5 prints 4. Adding the printed values would give 3 flowers.
  half[elFruit] = 2.5f;
  half[elFlower] = 0.5f;
  logger.RecordLevel(1, 3, 59, half, "Level1-03.qlv");
  logger.RecordUpgrade(4, 1, 3);
  logger.RecordUpgrade(2, 1, 12);
  const std::string expected =
      "LEVEL 1-03 <actual file: Level1-03.qlv>\n"
      "   Time: 59 seconds [0:59]\n"
      "      Fruit:    2\n"
      "      Flower:   0\n"
      "      Potion:   0\n"
      "      GoldTile: 0\n"
      "      Spider:   0\n"
      "-- TOTAL -->\n"
      "      Fruit:    2\n"
      "      Flower:   0\n"
      "      Potion:   0\n"
      "      GoldTile: 0\n"
      "      Spider:   0\n"
      "\n"
      "\n"
      "LEVEL 2-07 <actual file: Level2-07.qlv>\n"
      "   Time: 125 seconds [2:05]\n"
      "      Fruit:    12\n"
      "      Flower:   3\n"
      "      Potion:   0\n"
      "      GoldTile: 1\n"
      "      Spider:   2\n"
      "-- TOTAL -->\n"
      "      Fruit:    14\n"
      "      Flower:   4\n"
      "      Potion:   0\n"
      "      GoldTile: 1\n"
      "      Spider:   2\n"
      "\n"
      "\n"
      "\n"
      " ============ BUYING UPGRADES ============\n"
      "\n"
      "\n"
      "Slot 1-2:   at level 1-12\n"
      "Slot 1-4:   at level 1-03\n"
      "\n";
  EXPECT_EQ(Read("ANNA-LOG.txt"), expected);
  EXPECT_EQ(logger.TextExport(), expected);
}

TEST_F(GameLoggerTest, PlayerNameReadsOrClearsTheRecord) {
  {
    // The scope ends this logger before the next one is made, so the entry checked below can only
    // come from the file.
    TGameLogger first = MakeLogger();
    first.SetPlayerName("BOB");
    first.RecordLevel(5, 20, 33, MakeElementsCount(1, 0, 0, 0, 0), "L");
  }
  TGameLogger logger = MakeLogger();
  logger.SetPlayerName("BOB");
  EXPECT_EQ(logger.LevelEntry(5, 20).Seconds, 33);
  EXPECT_EQ(logger.LevelEntry(5, 20).LevelFileName, "L");
  logger.SetPlayerName("CARL");  // no file: cleared
  EXPECT_EQ(logger.LevelEntry(5, 20).Seconds, 0);

  // A short file clears the record as well.
  std::vector<uint8_t> shortFile(100, 9);
  // Entry 1-1 would fit into these 100 bytes with non-zero seconds, so the zero below shows that a
  // partial record is not used at all.
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("DORA-LOG.dat"), shortFile));
  logger.SetPlayerName("DORA");
  EXPECT_EQ(logger.LevelEntry(1, 1).Seconds, 0);
  // Hostile length bytes stay inside their 20 characters.
  std::vector<uint8_t> odd(4880, 0xFF);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("EVA-LOG.dat"), odd));
  logger.SetPlayerName("EVA");
  EXPECT_EQ(logger.LevelEntry(3, 4).LevelFileName.size(), 20u);
}

TEST_F(GameLoggerTest, NamesOutsideTheNameAlphabetNeverReachAPath) {
  TGameLogger logger = MakeLogger();
  for (const char* name : {"../../evil", "a/b", "", "lower"}) {
    logger.SetPlayerName(name);
    EXPECT_EQ(logger.PlayerName(), name);
    EXPECT_EQ(logger.FileName(), "");
    logger.RecordLevel(1, 1, 10, TElementsCount(), "x");
    logger.RecordUpgrade(1, 1, 1);
  }
  EXPECT_TRUE(plat::ListFiles(dir.Path(), ".dat").empty());
  EXPECT_TRUE(plat::ListFiles(dir.Path(), ".txt").empty());
}

TEST_F(GameLoggerTest, OutOfRangeEntriesAreIgnored) {
  TGameLogger logger = MakeLogger();
  logger.SetPlayerName("ANNA");
  // Levels run from 1 to 5 and 1 to 20, upgrades from 1 to 4 and 1 to 5; each call has one index
  // just outside. No file appears, so a refused entry does not trigger a save.
  logger.RecordLevel(0, 1, 10, TElementsCount(), "x");
  logger.RecordLevel(6, 1, 10, TElementsCount(), "x");
  logger.RecordLevel(1, 21, 10, TElementsCount(), "x");
  logger.RecordUpgrade(5, 1, 1);
  logger.RecordUpgrade(1, 0, 1);
  EXPECT_FALSE(plat::FileExists(dir.File("ANNA-LOG.dat")));
  EXPECT_EQ(logger.LevelEntry(0, 1).Seconds, 0);
  EXPECT_EQ(logger.UpgradeEntry(1, 5), 0);
}
