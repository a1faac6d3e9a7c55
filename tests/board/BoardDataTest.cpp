// Byte layout of the board records, tile tests and state rebuilding.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardDataClass.h"
#include "tests/common/BoardFixture.h"

// Coordinates start at 1 and the 12 rows of a column lie together, 20 bytes a tile: ((x - 1) * 12
// + (y - 1)) * 20. Tile (16, 12) gives (180 + 11) * 20 = 3820.
TEST(BoardData, TileOffsetsAreColumnMajor) {
  EXPECT_EQ(BoardTileOffset(16, 12), 3820u);
  EXPECT_EQ(BoardTileOffset(2, 1), 240u);
  EXPECT_EQ(BoardTileOffset(1, 2), 20u);
  EXPECT_EQ(kBoardDataBytes, 16u * 12u * kBoardTileBytes);
}

TEST(BoardData, TileIsWrittenFieldByFieldLittleEndian) {
  TBoardTile t;
  t.ObjectKind = okBlocker;
  t.ShowBackground = 1;
  t.LockerColor = 2;
  t.ElementCode = 17;
  t.HasWeb = 1;
  t.ChainLockLevel = 2;
  t.IsFruitBomb = 1;
  t.WormState = 2;
  t.WormTime = 0x01020304;
  t.MultiBubbleElement = -2;
  t.DropOffset = 51;
  // The buffer starts uninitialised, so the writer has to set all 20 bytes, the zeros at the end
  // included.
  uint8_t d[20];
  WriteBoardTile(t, d);
  // Eight single bytes come first, then WormTime at 8 with its low byte first, MultiBubbleElement
  // at 12 in two's complement (-2 is FE FF FF FF) and DropOffset at 16.
  const uint8_t expected[20] = {3,    1,    2,    17,   1,    2,    1,  2, 0x04, 0x03,
                                0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 51, 0, 0,    0};
  EXPECT_EQ(std::vector<uint8_t>(d, d + 20), std::vector<uint8_t>(expected, expected + 20));
  TBoardTile back;
  ReadBoardTile(d, back);
  EXPECT_EQ(back, t);
}

TEST(BoardData, BoardAndMaskRoundTripAtTheirOffsets) {
  TBoardData b = BoardFromAscii(QuietRows());
  b(16, 12).ElementCode = 9;
  b(2, 1).DropOffset = 7;
  std::vector<uint8_t> bytes(kBoardDataBytes);
  WriteBoardData(b, bytes.data());
  EXPECT_EQ(bytes[3820 + 3], 9);
  EXPECT_EQ(bytes[240 + 16], 7);
  TBoardData back;
  ReadBoardData(bytes.data(), back);
  EXPECT_EQ(back, b);

  TSimpleObjectArray m;
  m(3, 4) = true;
  m(16, 12) = true;
  uint8_t mb[kSimpleObjectArrayBytes];
  WriteSimpleObjectArray(m, mb);
  // A mask takes one byte a cell in the same column order: (3, 4) is 2 * 12 + 3 = 27 and (16, 12)
  // is the last, 191.
  EXPECT_EQ(mb[2 * 12 + 3], 1);
  EXPECT_EQ(mb[191], 1);
  EXPECT_EQ(mb[0], 0);
  TSimpleObjectArray mback;
  ReadSimpleObjectArray(mb, mback);
  EXPECT_EQ(mback, m);
  EXPECT_EQ(m.Count(), 2);
}

TEST(BoardData, SwappedObjectsRecordIs26PackedBytes) {
  TSwappedObjectsData s;
  s.Object1Pos = {3, 4};
  s.Object2Pos = {4, 4};
  s.Kind1 = okFruit;
  s.Kind2 = okFruit;
  s.Special2 = 1;
  s.Value1 = 5;
  s.Value2 = 0;
  s.Bomb1 = 1;
  s.Worm2 = 2;
  // The spare byte behind the record holds a marker that a write of more than 26 bytes would
  // change.
  uint8_t d[kSwappedObjectsDataBytes + 1];
  d[26] = 0xAA;
  WriteSwappedObjectsData(s, d);
  // Four 32-bit coordinates take bytes 0 to 15; ten single bytes follow in pairs, so Kind1 is at
  // 16, Special2 at 19 and Worm2 at 25.
  EXPECT_EQ(d[0], 3);
  EXPECT_EQ(d[4], 4);
  EXPECT_EQ(d[8], 4);
  EXPECT_EQ(d[16], okFruit);
  EXPECT_EQ(d[19], 1);
  EXPECT_EQ(d[20], 5);
  EXPECT_EQ(d[22], 1);
  EXPECT_EQ(d[25], 2);
  EXPECT_EQ(d[26], 0xAA);  // nothing written past the record
}

TEST(BoardData, TilePredicates) {
  struct Case {
    uint8_t kind, code, web, chain, bomb;
    bool special, clickable, potion, flower;
  };
  // A web or a chain leaves a bubble special but stops it being clickable. The okLocker row has
  // code 0 too, which is clickable on a free fruit tile but not here.
  const Case cases[] = {
      {okFruit, 0, 0, 0, 0, true, true, false, false},    // uni bubble
      {okFruit, 0, 1, 0, 0, true, false, false, false},   // webbed bubble
      {okFruit, 0, 0, 1, 0, true, false, false, false},   // chained bubble
      {okLocker, 0, 0, 0, 0, true, false, false, false},  // not a fruit tile
      {okFruit, 101, 0, 0, 0, true, true, false, false},  // item codes
      {okFruit, 102, 0, 0, 0, true, false, false, false},
      {okFruit, 103, 0, 0, 0, true, true, false, false},
      {okFruit, 106, 0, 0, 0, true, false, false, false},
      {okFruit, 5, 0, 0, 1, true, false, false, false},  // fruit bomb
      {okFruit, 5, 0, 0, 0, false, false, false, false},
      {okFruit, 13, 0, 0, 0, false, false, false, true},
      {okFruit, 16, 0, 0, 0, false, false, false, true},
      {okFruit, 17, 0, 0, 0, false, false, true, false},
      {okFruit, 18, 0, 0, 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    TBoardTile t;
    t.ObjectKind = static_cast<TTileObjectKind>(c.kind);
    t.ElementCode = c.code;
    t.HasWeb = c.web;
    t.ChainLockLevel = c.chain;
    t.IsFruitBomb = c.bomb;
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " code " << int(c.code));
    EXPECT_EQ(IsSpecialTile(t), c.special);
    EXPECT_EQ(IsClickableSpecial(t), c.clickable);
    EXPECT_EQ(IsPotionTile(t), c.potion);
    EXPECT_EQ(IsFlowerTile(t), c.flower);
  }
  // An unused tile that shows its background counts as used although it has no content; without
  // the background it is not used either.
  TBoardTile unusedBg;
  unusedBg.ObjectKind = okUnused;
  unusedBg.ShowBackground = 1;
  EXPECT_TRUE(IsUsedTile(unusedBg));
  EXPECT_FALSE(IsContentTile(unusedBg));
  unusedBg.ShowBackground = 0;
  EXPECT_FALSE(IsUsedTile(unusedBg));
  EXPECT_FALSE(OnBoard(17, 5));
  EXPECT_FALSE(OnBoard(0, 5));
  EXPECT_TRUE(OnBoard(16, 12));
}

TEST(BoardData, RebuildTileStatesMarksChainsAndUnused) {
  // Rows and marks are indexed [y - 1][x - 1], the reverse of the board's (x, y).
  TAsciiRows rows = QuietRows();
  rows[3][2] = '.';  // (3, 4) unused
  rows[5][5] = '_';  // (6, 6) empty, chain flag ignored
  TAsciiRows marks(12, std::string(16, ' '));
  marks[0][0] = '1';  // (1, 1) chained fruit
  marks[5][5] = '2';
  TBoardData b = BoardFromAscii(rows, marks);
  TTileStates s;
  RebuildTileStates(b, s);
  EXPECT_EQ(s(1, 1), tsChained);
  EXPECT_EQ(s(3, 4), tsUnused);
  EXPECT_EQ(s(6, 6), tsIdle);
  EXPECT_EQ(s(2, 2), tsIdle);
}

TEST(BoardData, ElementSetBits) {
  TElementSet s;
  // Code 13 is bit 13 % 8 = 5 of byte 13 / 8 = 1.
  s.Include(13);
  EXPECT_EQ(s.Bytes[1], 1u << 5);
  EXPECT_TRUE(s.Has(13));
  EXPECT_FALSE(s.Has(12));
  EXPECT_FALSE(s.HasAnyOf(1, 12));
  EXPECT_TRUE(s.HasAnyOf(13, 16));
  EXPECT_FALSE(s.Has(-1));
  EXPECT_FALSE(s.Has(300));
  const TElementSet r = TElementSet::Range(1, 8);
  // Both ends belong to the range: codes 1 to 7 fill byte 0 except its bit 0, and 8 is bit 0 of
  // byte 1.
  EXPECT_EQ(r.Bytes[0], 0xFE);
  EXPECT_EQ(r.Bytes[1], 0x01);
}
