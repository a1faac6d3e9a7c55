// The sprite-sheet table: how many columns and rows each picture is cut into. The single
// source of every picture's tile layout (the picture loader and the data pack read it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TSpriteTileEntry {
  const char* Name;  // exact picture name (case counts)
  int32_t Columns;
  int32_t Rows;
};

// The table in order (88 entries).
extern const TSpriteTileEntry kSpriteTileTable[];
extern const size_t kSpriteTileTableSize;
// Sheets the game draws by frame beyond the table (looked up after it).
extern const TSpriteTileEntry kOwnSpriteTileTable[];
extern const size_t kOwnSpriteTileTableSize;

struct TColsRows {
  int32_t Cols = 1;
  int32_t Rows = 1;
};

class TSpriteTileCount {
 public:
  TSpriteTileCount() = default;

  // Columns and rows of the first entry named exactly Name, in the table and then among the
  // game's own sheets; (1, 1) when there is none.
  void Lookup(const std::string& Name, TColsRows& ColsRows) const;
  TColsRows Lookup(const std::string& Name) const;

  size_t Count() const { return kSpriteTileTableSize; }
  const TSpriteTileEntry& Entry(size_t index) const { return kSpriteTileTable[index]; }

  // Tile size of a picture of width x height: width div columns, height div rows.
  static void TileSizeFor(const TColsRows& colsRows, int32_t width, int32_t height,
                          int32_t& tileWidth, int32_t& tileHeight);
};
