// The match board as data: the tile record, the 16 x 12 board, tile masks, the record of one
// exchange, the per-tile action states, element codes and the tile tests.
//
// Every position is 1-based: X the column 1..16, Y the row 1..12. Stored forms are written
// and read field by field, little-endian.
#pragma once

#include <array>
#include <cstdint>

#include "board/BoardGeometry.h"
#include "foundation/GeneralDataClass.h"

namespace layout {
struct TTable;
}

// Element codes.
constexpr uint8_t ecUniBubble = 0;
constexpr uint8_t ecBananas = 1;
constexpr uint8_t ecStrawberries = 2;
constexpr uint8_t ecApples = 3;
constexpr uint8_t ecGrapes = 4;
constexpr uint8_t ecOranges = 5;
constexpr uint8_t ecPlums = 6;
constexpr uint8_t ecCherries = 7;
constexpr uint8_t ecGuavas = 8;
constexpr uint8_t ecFirstExtraFruit = 9;  // 9..12: fruits without a collection slot
constexpr uint8_t ecLastFruit = 12;
constexpr uint8_t ecFlower1 = 13;
constexpr uint8_t ecFlower4 = 16;
constexpr uint8_t ecPotion1 = 17;
constexpr uint8_t ecPotion2 = 18;
constexpr uint8_t ecSpiderFlight = 29;  // flights to the collection panel only
constexpr uint8_t ecRedraw = 255;       // transient value inside a shuffle

// The values that form lines: 1..16. Potions (17, 18) and the uni bubble (0) never do.
constexpr bool IsLineValue(int32_t code) {
  return code >= 1 && code <= 16;
}
constexpr bool IsFruitCode(int32_t code) {
  return code >= 1 && code <= 12;
}
constexpr bool IsFlowerCode(int32_t code) {
  return code >= 13 && code <= 16;
}
constexpr bool IsPotionCode(int32_t code) {
  return code == 17 || code == 18;
}

inline bool OnBoard(int32_t x, int32_t y) {
  return x >= 1 && x <= kBoardCols && y >= 1 && y <= kBoardRows;
}
inline bool OnBoard(TPoint p) {
  return OnBoard(p.X, p.Y);
}

// One tile, 20 bytes when stored.
struct TBoardTile {
  TTileObjectKind ObjectKind = okLocker;  // byte 0
  uint8_t ShowBackground = 0;             // byte 1: 0/1
  uint8_t LockerColor = 0;                // byte 2: 1..3
  uint8_t ElementCode = 0;                // byte 3
  uint8_t HasWeb = 0;                     // byte 4: 0/1
  uint8_t ChainLockLevel = 0;             // byte 5: 0..2
  uint8_t IsFruitBomb = 0;                // byte 6: 0/1
  uint8_t WormState = 0;                  // byte 7: 0 none, 1 eating, 2 eaten
  int32_t WormTime = 0;                   // byte 8
  int32_t MultiBubbleElement = 0;         // byte 12
  int32_t DropOffset = 0;                 // byte 16: 0..51 px while falling
  bool operator==(const TBoardTile&) const = default;
};
constexpr size_t kBoardTileBytes = 20;

// The whole board, column by column: tile (X, Y) begins at byte (X - 1) * 240 + (Y - 1) * 20.
struct TBoardData {
  TBoardTile Tiles[kBoardCols][kBoardRows];
  TBoardTile& operator()(int32_t x, int32_t y) { return Tiles[x - 1][y - 1]; }
  const TBoardTile& operator()(int32_t x, int32_t y) const { return Tiles[x - 1][y - 1]; }
  TBoardTile& operator[](TPoint p) { return Tiles[p.X - 1][p.Y - 1]; }
  const TBoardTile& operator[](TPoint p) const { return Tiles[p.X - 1][p.Y - 1]; }
  bool operator==(const TBoardData&) const = default;
};
constexpr size_t kBoardDataBytes = 3840;
constexpr size_t BoardTileOffset(int32_t x, int32_t y) {
  return static_cast<size_t>((x - 1) * 240 + (y - 1) * 20);
}

// One flag per tile, same column-major order (192 bytes when stored).
struct TSimpleObjectArray {
  bool Cells[kBoardCols][kBoardRows] = {};
  bool& operator()(int32_t x, int32_t y) { return Cells[x - 1][y - 1]; }
  bool operator()(int32_t x, int32_t y) const { return Cells[x - 1][y - 1]; }
  bool& operator[](TPoint p) { return Cells[p.X - 1][p.Y - 1]; }
  bool operator[](TPoint p) const { return Cells[p.X - 1][p.Y - 1]; }
  void Clear();
  bool Any() const;
  int32_t Count() const;
  bool operator==(const TSimpleObjectArray&) const = default;
};
constexpr size_t kSimpleObjectArrayBytes = 192;

// The content extent of a tile's row and column (the lightning tools' reach).
struct TLineExtent {
  int32_t FirstCol = 0, LastCol = 0;  // first and last content column of the tile's row
  int32_t FirstRow = 0, LastRow = 0;  // first and last content row of the tile's column
};

// One exchange of two tiles, values taken from the live board before the exchange.
struct TSwappedObjectsData {
  TPoint Object1Pos;                   // the selected tile
  TPoint Object2Pos;                   // the tile clicked second
  uint8_t Kind1 = 0, Kind2 = 0;        // ObjectKind
  uint8_t Special1 = 0, Special2 = 0;  // IsSpecialTile
  uint8_t Value1 = 0, Value2 = 0;      // element code (fruit) or locker colour (locker)
  uint8_t Bomb1 = 0, Bomb2 = 0;        // IsFruitBomb
  uint8_t Worm1 = 0, Worm2 = 0;        // WormState
  bool operator==(const TSwappedObjectsData&) const = default;
};
constexpr size_t kSwappedObjectsDataBytes = 26;

// Per-tile action state kept beside the live board; never stored.
enum TTileActionState : uint8_t {
  tsIdle,      // free for clicks, lines and tools
  tsSwapping,  // one of the two tiles of an exchange in progress
  tsOpening,   // reserved for lockers being opened
  tsGrouped,   // matched or taken by a tool, waiting for removal
  tsFalling,   // emptied, or content sliding down
  tsHammered,  // reserved for tiles struck by a hammer item
  tsUnused,    // okUnused tile
  tsChained,   // content tile with a chain lock
};

struct TTileStates {
  TTileActionState Cells[kBoardCols][kBoardRows] = {};
  TTileActionState& operator()(int32_t x, int32_t y) { return Cells[x - 1][y - 1]; }
  TTileActionState operator()(int32_t x, int32_t y) const { return Cells[x - 1][y - 1]; }
  TTileActionState& operator[](TPoint p) { return Cells[p.X - 1][p.Y - 1]; }
  TTileActionState operator[](TPoint p) const { return Cells[p.X - 1][p.Y - 1]; }
  void Fill(TTileActionState s);
};

// A set of element codes: bit (c mod 8) of byte (c div 8) stands for code c.
struct TElementSet {
  uint8_t Bytes[32] = {};
  bool Has(int32_t code) const {
    return code >= 0 && code < 256 && (Bytes[code / 8] >> (code % 8)) & 1;
  }
  void Include(int32_t code) {
    if (code >= 0 && code < 256) Bytes[code / 8] |= static_cast<uint8_t>(1u << (code % 8));
  }
  void Exclude(int32_t code) {
    if (code >= 0 && code < 256) Bytes[code / 8] &= static_cast<uint8_t>(~(1u << (code % 8)));
  }
  // True when any code of First..Last is in the set.
  bool HasAnyOf(int32_t first, int32_t last) const;
  static TElementSet Range(int32_t first, int32_t last);
  bool operator==(const TElementSet&) const = default;
};

// Tile tests.
inline bool IsContentTile(const TBoardTile& t) {
  return t.ObjectKind < okTempBlank;
}
// Used: not okUnused, or okUnused with its background shown.
inline bool IsUsedTile(const TBoardTile& t) {
  return t.ObjectKind != okUnused || t.ShowBackground != 0;
}
bool IsSpecialTile(const TBoardTile& t);
inline bool IsPotionTile(const TBoardTile& t) {
  return IsPotionCode(t.ElementCode);
}
inline bool IsFlowerTile(const TBoardTile& t) {
  return IsFlowerCode(t.ElementCode);
}
bool IsClickableSpecial(const TBoardTile& t);

// The action states a board implies: every tile idle, a chained content tile tsChained, an
// okUnused tile tsUnused.
void RebuildTileStates(const TBoardData& board, TTileStates& states);

// Stored forms. Writers fill exactly the record's bytes; readers take exactly as many. The
// tile and the board are read and written from their field tables.
const layout::TTable& BoardTileLayout();
const layout::TTable& BoardDataLayout();
void WriteBoardTile(const TBoardTile& tile, uint8_t* dst);
void ReadBoardTile(const uint8_t* src, TBoardTile& tile);
void WriteBoardData(const TBoardData& board, uint8_t* dst);
void ReadBoardData(const uint8_t* src, TBoardData& board);
void WriteSimpleObjectArray(const TSimpleObjectArray& mask, uint8_t* dst);
void ReadSimpleObjectArray(const uint8_t* src, TSimpleObjectArray& mask);
void WriteSwappedObjectsData(const TSwappedObjectsData& data, uint8_t* dst);
