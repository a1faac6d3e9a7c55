#include "board/BoardDataClass.h"

#include "foundation/BinaryIO.h"

void TSimpleObjectArray::Clear() {
  for (auto& col : Cells)
    for (bool& c : col) c = false;
}

bool TSimpleObjectArray::Any() const {
  for (const auto& col : Cells)
    for (bool c : col)
      if (c) return true;
  return false;
}

int32_t TSimpleObjectArray::Count() const {
  int32_t n = 0;
  for (const auto& col : Cells)
    for (bool c : col) n += c ? 1 : 0;
  return n;
}

void TTileStates::Fill(TTileActionState s) {
  for (auto& col : Cells)
    for (auto& c : col) c = s;
}

bool TElementSet::HasAnyOf(int32_t first, int32_t last) const {
  for (int32_t c = first; c <= last; ++c)
    if (Has(c)) return true;
  return false;
}

TElementSet TElementSet::Range(int32_t first, int32_t last) {
  TElementSet s;
  for (int32_t c = first; c <= last; ++c) s.Include(c);
  return s;
}

bool IsSpecialTile(const TBoardTile& t) {
  return t.ElementCode == 0 || (t.ElementCode >= 101 && t.ElementCode <= 106) || t.IsFruitBomb != 0;
}

bool IsClickableSpecial(const TBoardTile& t) {
  return t.ObjectKind == okFruit && t.HasWeb == 0 && t.ChainLockLevel == 0 &&
         (t.ElementCode == 0 || t.ElementCode == 101 || t.ElementCode == 103);
}

void RebuildTileStates(const TBoardData& board, TTileStates& states) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = board(x, y);
      TTileActionState s = tsIdle;
      if (IsContentTile(t) && t.ChainLockLevel > 0) s = tsChained;
      if (t.ObjectKind == okUnused) s = tsUnused;
      states(x, y) = s;
    }
}

void WriteBoardTile(const TBoardTile& t, uint8_t* d) {
  d[0] = static_cast<uint8_t>(t.ObjectKind);
  d[1] = t.ShowBackground;
  d[2] = t.LockerColor;
  d[3] = t.ElementCode;
  d[4] = t.HasWeb;
  d[5] = t.ChainLockLevel;
  d[6] = t.IsFruitBomb;
  d[7] = t.WormState;
  bin::WriteI32(d + 8, t.WormTime);
  bin::WriteI32(d + 12, t.MultiBubbleElement);
  bin::WriteI32(d + 16, t.DropOffset);
}

void ReadBoardTile(const uint8_t* s, TBoardTile& t) {
  // The kind byte is kept as stored; readers of outside data check it afterwards.
  t.ObjectKind = static_cast<TTileObjectKind>(s[0]);
  t.ShowBackground = s[1];
  t.LockerColor = s[2];
  t.ElementCode = s[3];
  t.HasWeb = s[4];
  t.ChainLockLevel = s[5];
  t.IsFruitBomb = s[6];
  t.WormState = s[7];
  t.WormTime = bin::ReadI32(s + 8);
  t.MultiBubbleElement = bin::ReadI32(s + 12);
  t.DropOffset = bin::ReadI32(s + 16);
}

void WriteBoardData(const TBoardData& b, uint8_t* d) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) WriteBoardTile(b(x, y), d + BoardTileOffset(x, y));
}

void ReadBoardData(const uint8_t* s, TBoardData& b) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) ReadBoardTile(s + BoardTileOffset(x, y), b(x, y));
}

void WriteSimpleObjectArray(const TSimpleObjectArray& m, uint8_t* d) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) d[(x - 1) * 12 + (y - 1)] = m(x, y) ? 1 : 0;
}

void ReadSimpleObjectArray(const uint8_t* s, TSimpleObjectArray& m) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) m(x, y) = s[(x - 1) * 12 + (y - 1)] != 0;
}

void WriteSwappedObjectsData(const TSwappedObjectsData& v, uint8_t* d) {
  bin::WriteI32(d + 0, v.Object1Pos.X);
  bin::WriteI32(d + 4, v.Object1Pos.Y);
  bin::WriteI32(d + 8, v.Object2Pos.X);
  bin::WriteI32(d + 12, v.Object2Pos.Y);
  d[16] = v.Kind1;
  d[17] = v.Kind2;
  d[18] = v.Special1;
  d[19] = v.Special2;
  d[20] = v.Value1;
  d[21] = v.Value2;
  d[22] = v.Bomb1;
  d[23] = v.Bomb2;
  d[24] = v.Worm1;
  d[25] = v.Worm2;
}
