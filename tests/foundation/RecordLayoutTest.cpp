// The high scores and the slot prices, written with a distinct value in every field: the bytes
// are the ones the game has always written (tests/testdata/records) and read back the same.
#include <gtest/gtest.h>

#include "foundation/BuySlotsClass.h"
#include "foundation/HighScoresClass.h"
#include "tests/common/RecordFixture.h"

namespace {

// Gives t[i][s][k] the value 100i + 10s + 1.25k, for example 200 + 30 + 5 = 235 at [2][3][4]. The
// last term is at most 5, so no two fields match and swapped indices show up. Quarters are exact
// in a float.
void FillPrices(TBuySlotPriceTable& t) {
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < 5; ++k) t[i][s][k] = float(i * 100 + s * 10 + k) + 0.25f * float(k);
}

}  // namespace

TEST(RecordLayout, TheHighScoresAreWrittenAndReadByteForByte) {
  THighScores table;
  table.Submit("ANNA", 0x01020304);
  // The longest name and the largest score that fit the record; this entry takes place 1 and moves
  // ANNA down.
  table.Submit(std::string(255, 'Z'), 0x7FFFFFFF);
  table.Submit("B", 123456);
  table.Submit("CHRISTOPHER", 99);
  table.Submit("\xC9MILE", 7);
  ASSERT_EQ(table.EntryName(1), std::string(255, 'Z'));
  const std::vector<uint8_t> fixture = RecordFixture("highscores.dat");
  ASSERT_EQ(fixture.size(), THighScores::kRecordSize);
  EXPECT_EQ(FirstDifference(table.Encode(), fixture), "");

  THighScores back;
  ASSERT_TRUE(back.Decode(fixture));
  for (int k = 1; k <= THighScores::kEntries; ++k) {
    EXPECT_EQ(back.EntryName(k), table.EntryName(k)) << k;
    EXPECT_EQ(back.EntryScore(k), table.EntryScore(k)) << k;
  }
  // Also compares the bytes behind the end of each name, which the getters do not show.
  EXPECT_EQ(FirstDifference(back.Encode(), fixture), "");
}

TEST(RecordLayout, TheSlotPricesAreWrittenAndReadByteForByte) {
  TBuySlotPriceTable prices;
  FillPrices(prices);
  const std::vector<uint8_t> fixture = RecordFixture("slotprices.dat");
  ASSERT_EQ(fixture.size(), SlotPricesFileSize);
  EXPECT_EQ(FirstDifference(EncodeSlotPrices(prices), fixture), "");

  TBuySlotPriceTable back;
  // Fatal, because comparing the prices makes sense only after a successful decode.
  ASSERT_TRUE(DecodeSlotPrices(fixture.data(), fixture.size(), back));
  for (int i = 0; i < 5; ++i)
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(back[i][s] == prices[i][s]) << i << " " << s;
}
