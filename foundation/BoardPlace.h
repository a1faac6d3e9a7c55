// Where the board sits on the screen: its size in tiles, the tile size and the screen position
// of column 1, row 1. The context owns the one place of the game; the board moves it (centred
// at every level start) and every effect that draws at a tile reads it.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

constexpr int32_t kBoardCols = 16;
constexpr int32_t kBoardRows = 12;
constexpr int32_t kTileSize = 52;  // pixels, no gap

struct TBoardPlace {
  int32_t Left = 391;
  int32_t Top = 90;

  // The top-left corner of a tile (1-based column and row).
  int32_t TileLeft(int32_t column) const { return Left + (column - 1) * kTileSize; }
  int32_t TileTop(int32_t row) const { return Top + (row - 1) * kTileSize; }
  // The tile under a screen point; a negative result is 0.
  TPoint TileAt(int32_t x, int32_t y) const {
    TPoint p{(x - Left + kTileSize) / kTileSize, (y - Top + kTileSize) / kTileSize};
    if (p.X < 0) p.X = 0;
    if (p.Y < 0) p.Y = 0;
    return p;
  }
};
