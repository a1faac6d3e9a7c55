/*
 * Turns pixels into 1-based tiles, giving 0 left of or above the board, without an upper clamp.
 */
#include "board/BoardGeometry.h"

#include "foundation/GeneralDataClass.h"

int32_t BoardLeft = 391;
int32_t BoardTop = 90;

TPoint PointToTile(int32_t left, int32_t top, int32_t x, int32_t y) {
  TPoint p{(x - left + kTileSize) / kTileSize, (y - top + kTileSize) / kTileSize};
  if (p.X < 0) p.X = 0;
  if (p.Y < 0) p.Y = 0;
  return p;
}
