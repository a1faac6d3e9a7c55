/*
 * Supplies the loops behind the tile masks, action states and element sets, and turns the board
 * records into bytes and back. Tiles and whole boards pass through layout::Write and layout::Read
 * with a field table; the board's table nests the tile's, so a change to a tile field reaches both
 * stored forms. Masks and the exchange record are placed by hand at fixed offsets. The stored-form
 * functions take bare pointers without a length, so the caller must supply a buffer of the full
 * record size.
 */
#include "board/BoardDataClass.h"

#include "foundation/BinaryIO.h"
#include "foundation/RecordFields.h"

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

// Both ends are included, and first > last gives an empty set. Range(1, 3) sets bits 1 to 3 of
// byte 0, the value 14; codes outside 0..255 are dropped by Include.
TElementSet TElementSet::Range(int32_t first, int32_t last) {
  TElementSet s;
  for (int32_t c = first; c <= last; ++c) s.Include(c);
  return s;
}

// The kind is not looked at, so a locker with the default ElementCode 0 is special too. Callers
// that mean fruit only must test the kind, as IsClickableSpecial does.
bool IsSpecialTile(const TBoardTile& t) {
  return t.ElementCode == 0 || (t.ElementCode >= 101 && t.ElementCode <= 106) || t.IsFruitBomb != 0;
}

bool IsClickableSpecial(const TBoardTile& t) {
  return t.ObjectKind == okFruit && t.HasWeb == 0 && t.ChainLockLevel == 0 &&
         (t.ElementCode == 0 || t.ElementCode == 101 || t.ElementCode == 103);
}

// Overwrites every state from the board alone, so swaps, removals and falls in progress are
// forgotten.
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

const layout::TTable& BoardTileLayout() {
  using T = TBoardTile;
  using layout::Field;
  // The kind byte is kept as stored; readers of outside data check it afterwards.
  static constexpr layout::TField kFields[] = {
      Field<&T::ObjectKind>("ObjectKind", 0),
      Field<&T::ShowBackground>("ShowBackground", 1),
      Field<&T::LockerColor>("LockerColor", 2),
      Field<&T::ElementCode>("ElementCode", 3),
      Field<&T::HasWeb>("HasWeb", 4),
      Field<&T::ChainLockLevel>("ChainLockLevel", 5),
      Field<&T::IsFruitBomb>("IsFruitBomb", 6),
      Field<&T::WormState>("WormState", 7),
      Field<&T::WormTime>("WormTime", 8),
      Field<&T::MultiBubbleElement>("MultiBubbleElement", 12),
      Field<&T::DropOffset>("DropOffset", 16),
  };
  static constexpr layout::TTable kTable{"BoardTile", kBoardTileBytes, kFields};
  return kTable;
}

// A column takes 12 * 20 = 240 bytes and 16 columns make 3840. Tile (3,2) starts at 2 * 240 + 20 =
// 500.
const layout::TTable& BoardDataLayout() {
  // Column by column, as the tiles lie in memory.
  static const layout::TField kFields[] = {
      layout::Nested<&TBoardData::Tiles>("Tiles", 0, BoardTileLayout()),
  };
  static const layout::TTable kTable{"BoardData", kBoardDataBytes, kFields};
  return kTable;
}

void WriteBoardTile(const TBoardTile& t, uint8_t* d) {
  layout::Write(BoardTileLayout(), &t, d);
}

void ReadBoardTile(const uint8_t* s, TBoardTile& t) {
  layout::Read(BoardTileLayout(), s, &t);
}

void WriteBoardData(const TBoardData& b, uint8_t* d) {
  layout::Write(BoardDataLayout(), &b, d);
}

void ReadBoardData(const uint8_t* s, TBoardData& b) {
  layout::Read(BoardDataLayout(), s, &b);
}

void WriteSimpleObjectArray(const TSimpleObjectArray& m, uint8_t* d) {
  // The 12 is the number of rows, so (2,1) lands at byte 12 and (16,12) at 191, the last one.
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) d[(x - 1) * 12 + (y - 1)] = m(x, y) ? 1 : 0;
}

// Any non-zero byte reads as true and would be written back as 1.
void ReadSimpleObjectArray(const uint8_t* s, TSimpleObjectArray& m) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) m(x, y) = s[(x - 1) * 12 + (y - 1)] != 0;
}

// Four 32-bit coordinates fill bytes 0..15, then ten single bytes follow in pairs, first tile
// before second, ending at byte 25.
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
