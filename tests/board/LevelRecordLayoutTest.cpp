// The level record, written with a distinct value in every field: the bytes are the ones the
// game has always written (tests/testdata/records) and read back the same.
#include <gtest/gtest.h>

#include "board/LevelParamsClass.h"
#include "tests/common/RecordFixture.h"

namespace {

// Assigns the targets by name, so two of them swapped in the serializer would put the wrong number
// in the bytes. The values must match the stored level.qlv, so changing one here makes the
// comparison fail.
TLevelFileRecord FilledLevel() {
  TLevelFileRecord r;
  r.Objective = 3;
  int32_t* targets[] = {&r.TargetBananas,  &r.TargetStrawberries, &r.TargetApples,
                        &r.TargetPlums,    &r.TargetGrapes,       &r.TargetOranges,
                        &r.TargetCherries, &r.TargetGuavas,       &r.TargetFlowers1,
                        &r.TargetFlowers2, &r.TargetFlowers3,     &r.TargetFlowers4,
                        &r.TargetSpiders};
  for (int i = 0; i < 13; ++i) *targets[i] = 1001 + i * 17;
  for (int i = 0; i < 32; ++i) r.ElementSet.Bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  r.LevelTime = 4321;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      // Numbers the tiles column by column from 0: with 16 columns of 12 rows, (1, 2) gives 1, (2,
      // 1) gives 12 and (16, 12) gives 191. A layout that ran row by row would therefore change
      // the bytes.
      const int k = (x - 1) * kBoardRows + (y - 1);
      TBoardTile& t = r.Board(x, y);
      t.ObjectKind = static_cast<TTileObjectKind>(k % 5);
      t.ShowBackground = static_cast<uint8_t>(k % 2);
      t.LockerColor = static_cast<uint8_t>(k % 3 + 1);
      t.ElementCode = static_cast<uint8_t>(k % 19);
      t.HasWeb = static_cast<uint8_t>((k / 2) % 2);
      t.ChainLockLevel = static_cast<uint8_t>(k % 3);
      t.IsFruitBomb = static_cast<uint8_t>((k / 3) % 2);
      t.WormState = static_cast<uint8_t>(k % 5 + 10);
      t.WormTime = k * 1000 + 1;
      // Zero for the first tile and negative after it; DropOffset starts at -7, so both fields are
      // tried with a sign.
      t.MultiBubbleElement = -k;
      t.DropOffset = k * 3 - 7;
      r.LockerFrameMask(x, y) = static_cast<uint8_t>(k % 3);
      r.PotionMask(x, y) = static_cast<uint8_t>((k / 5) % 2);
      r.ReservedMask(x, y) = static_cast<uint8_t>(k ^ 0x5A);
    }
  r.FruitsInterval = 61;
  r.MaxSpidersOnBoard = 62;
  r.MaxWebs = 63;
  r.OneWebEveryProb = 64;
  r.FullRequiredFruits = 65;
  r.OneUniFruitEveryInterval = 66;
  // Four different bytes, 01 02 03 67 in hex, so a wrong byte order or a shortened field shows.
  r.MaxUniFruitOnBoard = 0x01020367;
  r.BonusElementKind = 4;
  r.BonusElementCount = 77777;
  r.BossParams = {901, 902, 903, 904, 905, 906, -907};
  return r;
}

}  // namespace

TEST(RecordLayout, TheLevelRecordIsWrittenAndReadByteForByte) {
  const TLevelFileRecord rec = FilledLevel();
  const std::vector<uint8_t> fixture = RecordFixture("level.qlv");
  ASSERT_EQ(fixture.size(), kLevelFileRecordBytes);
  EXPECT_EQ(FirstDifference(SerializeLevelRecord(rec), fixture), "");

  TLevelFileRecord back;
  ASSERT_TRUE(ParseLevelRecord(fixture.data(), fixture.size(), back));
  EXPECT_TRUE(back == rec);
  // Writing the parsed record again compares bytes without relying on operator==, so a field that
  // comparison passed over would still show.
  EXPECT_EQ(FirstDifference(SerializeLevelRecord(back), fixture), "");
}
