/*
 * Tests the five-place high score table, from handing in a score to the bytes of its file. Submit
 * turns names into capitals, keeps one entry per player and sorts by falling score; Load and the
 * destructor move the table between memory and a 1300-byte record. Places count from 1, and free
 * places in a cleared table carry a placeholder name and score 0. Each test starts with a cleared
 * table and its own folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/HighScoresClass.h"
#include "foundation/TextStringsClass.h"
#include "platform/Files.h"
#include "tests/common/TempDir.h"

class HighScoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before Clear, which gives the free places this text as their name.
    texts.Set(tfGameTexts, 9, "---");
    scores = std::make_unique<THighScores>(&texts);
    scores->NormalModeFileName = dir.File("HighScores.dat");
    scores->Clear();
  }
  std::vector<std::pair<std::string, int32_t>> Table() const {
    std::vector<std::pair<std::string, int32_t>> out;
    for (int k = 1; k <= 5; ++k) out.push_back({scores->EntryName(k), scores->EntryScore(k)});
    return out;
  }
  using T = std::vector<std::pair<std::string, int32_t>>;

  TTempDir dir;
  TTextStrings texts;
  // Declared last and so destroyed first: its destructor writes the file while the texts and the
  // folder above still exist.
  std::unique_ptr<THighScores> scores;
};

TEST_F(HighScoresTest, FirstScoreOnACleanTable) {
  scores->Submit("anna", 120);
  EXPECT_EQ(Table(), (T{{"ANNA", 120}, {"---", 0}, {"---", 0}, {"---", 0}, {"---", 0}}));
  EXPECT_EQ(scores->DisplayName(1), "ANNA");
  EXPECT_EQ(scores->DisplayScore(1), "120");
  EXPECT_EQ(scores->DisplayName(2), "---");
  EXPECT_EQ(scores->DisplayScore(5), "0");
  // Place 6 lies outside the table and gives an empty text.
  EXPECT_EQ(scores->DisplayName(6), "");
  scores->Submit("ZERO", 0);  // a score of 0 never enters
  EXPECT_EQ(scores->EntryName(2), "---");
}

TEST_F(HighScoresTest, APlayerHasOneEntryThatOnlyRises) {
  scores->Submit("BOB", 300);
  scores->Submit("ANNA", 200);
  scores->Submit("CARL", 100);
  scores->Submit("anna", 250);
  T expected{{"BOB", 300}, {"ANNA", 250}, {"CARL", 100}, {"---", 0}, {"---", 0}};
  EXPECT_EQ(Table(), expected);
  scores->Submit("ANNA", 150);
  EXPECT_EQ(Table(), expected);
  // Rising past others moves the entry up; the place it left closes.
  scores->Submit("Carl", 400);
  EXPECT_EQ(Table(), (T{{"CARL", 400}, {"BOB", 300}, {"ANNA", 250}, {"---", 0}, {"---", 0}}));
}

TEST_F(HighScoresTest, FullTableAndTies) {
  scores->Submit("A", 500);
  scores->Submit("B", 400);
  scores->Submit("C", 300);
  scores->Submit("D", 200);
  scores->Submit("E", 50);
  scores->Submit("NEW", 50);  // equal to the last: not entered
  EXPECT_EQ(scores->EntryName(5), "E");
  // 51 beats the last place and pushes E out. TIE then goes in below C, which moves D down to
  // place 5 and drops NEW.
  scores->Submit("NEW", 51);
  EXPECT_EQ(Table(), (T{{"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}, {"NEW", 51}}));
  scores->Submit("TIE", 300);  // placed after the equal score
  EXPECT_EQ(Table(), (T{{"A", 500}, {"B", 400}, {"C", 300}, {"TIE", 300}, {"D", 200}}));
}

TEST_F(HighScoresTest, FileRecordBytes) {
  scores->Submit("BOB", 300);
  scores->Submit("ANNA", 0x01020304);
  std::vector<uint8_t> bytes = scores->Encode();
  // Five names of 256 bytes, each a length byte and up to 255 characters, then five 32-bit scores
  // from 5 * 256 = 1280 on: 1280 + 20 = 1300.
  ASSERT_EQ(bytes.size(), 1300u);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 5), "ANNA");
  EXPECT_EQ(bytes[256], 3);
  EXPECT_EQ(std::string(bytes.begin() + 257, bytes.begin() + 260), "BOB");
  EXPECT_EQ(bytes[512], 3);
  EXPECT_EQ(std::string(bytes.begin() + 513, bytes.begin() + 516), "---");
  const uint8_t score1[4] = {0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1280, bytes.begin() + 1284),
            std::vector<uint8_t>(score1, score1 + 4));
  EXPECT_EQ(bytes[1284], 44);  // 300 = 0x012C
  EXPECT_EQ(bytes[1285], 1);
  EXPECT_EQ(bytes[1296], 0);

  // Written when the table goes away, read back whole.
  scores.reset();
  std::vector<uint8_t> file;
  ASSERT_TRUE(plat::ReadFile(dir.File("HighScores.dat"), file));
  EXPECT_EQ(file, bytes);
  THighScores again(&texts);
  again.NormalModeFileName = dir.File("HighScores.dat");
  again.Clear();
  EXPECT_TRUE(again.Load());
  EXPECT_EQ(again.EntryName(1), "ANNA");
  EXPECT_EQ(again.EntryScore(1), 0x01020304);
  EXPECT_EQ(again.DisplayScore(2), "300");
}

TEST_F(HighScoresTest, MissingFileIsCreatedFromTheClearedTable) {
  ASSERT_FALSE(plat::FileExists(dir.File("HighScores.dat")));
  // True although there was nothing to read: a missing file is a normal start, unlike a file that
  // is too short.
  EXPECT_TRUE(scores->Load());
  std::vector<uint8_t> file;
  ASSERT_TRUE(plat::ReadFile(dir.File("HighScores.dat"), file));
  ASSERT_EQ(file.size(), 1300u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(file[256 * k], 3);
    EXPECT_EQ(file[256 * k + 1], '-');
    EXPECT_EQ(file[1280 + 4 * k], 0);
  }
  EXPECT_EQ(scores->DisplayName(3), "---");
}

TEST_F(HighScoresTest, ShortOrCorruptFileGivesTheClearedTable) {
  scores->Submit("BOB", 300);
  std::vector<uint8_t> shortFile(1299, 7);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("HighScores.dat"), shortFile));
  // BOB goes too: a failed load clears the table in memory and does not keep the earlier scores.
  EXPECT_FALSE(scores->Load());
  EXPECT_EQ(Table(), (T{{"---", 0}, {"---", 0}, {"---", 0}, {"---", 0}, {"---", 0}}));

  // Length bytes of 255 with no terminator; extra bytes after the record are ignored.
  std::vector<uint8_t> odd(1400, 0xFF);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("HighScores.dat"), odd));
  EXPECT_TRUE(scores->Load());
  EXPECT_EQ(scores->EntryName(1).size(), 255u);
  // Four bytes of 0xFF read as a signed number are -1, so ANNA's 5 below ranks above all five
  // entries and pushes the last one out.
  EXPECT_EQ(scores->EntryScore(1), -1);
  scores->Submit("ANNA", 5);
  EXPECT_EQ(scores->EntryName(1), "ANNA");
  EXPECT_EQ(scores->EntryScore(5), -1);
}
