// Where the board sits on the screen: its size in tiles, the tile size and the screen
// position of column 1, row 1 (moved by the board centring at every level start).
#pragma once

#include <cstdint>

constexpr int32_t kBoardCols = 16;
constexpr int32_t kBoardRows = 12;
constexpr int32_t kTileSize = 52;  // pixels, no gap

// Screen position of board column 1 and row 1: one place for the board and its effects. The
// game moves it through TGameBoard::SetPosition (0, 0 when the board is made, then centred at
// every level start); tests of a lone effect may set it directly.
extern int32_t BoardLeft;  // 391 initially
extern int32_t BoardTop;   // 90 initially

// Screen point to tile for a board whose tile (1, 1) is at (left, top); a negative result is 0.
struct TPoint;
TPoint PointToTile(int32_t left, int32_t top, int32_t x, int32_t y);

// The top-left corner of a tile (1-based column and row).
inline int32_t TileLeft(int32_t column) {
  return BoardLeft + (column - 1) * kTileSize;
}
inline int32_t TileTop(int32_t row) {
  return BoardTop + (row - 1) * kTileSize;
}
