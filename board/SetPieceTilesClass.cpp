/*
 * Gives board tiles a straight flight to a ring of points around the board, and paints single
 * tiles of such a scene. ScatterTilesToBorder sets position, target and step together; FlyTileStep
 * then moves a tile once per call until TileArrived holds. Whoever changes a target must call
 * ComputeTileFlight again, since Step depends on it.
 */
#include "board/SetPieceTilesClass.h"

#include <algorithm>
#include <cmath>

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"

namespace {
const TPoint kPoints[kSetPieceBorderPoints] = {
    {-170, -96}, {-182, 49},  {-175, 195}, {-180, 337}, {-182, 475},  {-180, 620},
    {-173, 763}, {-49, 854},  {177, 861},  {382, 860},  {580, 860},   {775, 863},
    {959, 856},  {1163, 863}, {1341, 858}, {1525, 778}, {1535, 637},  {1533, 495},
    {1532, 370}, {1527, 220}, {1518, 69},  {1510, -70}, {1316, -102}, {1115, -105},
    {898, -104}, {638, -96},  {442, -100}, {235, -92},  {29, -96}};
}  // namespace

TPoint SetPieceBorderPoint(int n) {
  return n >= 1 && n <= kSetPieceBorderPoints ? kPoints[n - 1] : TPoint{0, 0};
}

void ComputeTileFlight(TFlyingTile& t) {
  // Step holds sizes without a sign, so the direction is left to ApproachDouble. With dx 90 and dy
  // 30, m is 90 and the step is 45 by 15, two steps for either axis.
  const double dx = std::fabs(t.X - t.Target.X), dy = std::fabs(t.Y - t.Target.Y);
  const double m = std::max(dx, dy);
  // Already at the target, where m would be a zero divisor.
  if (m <= 0) {
    t.Step = TDoublePoint{0, 0};
    return;
  }
  t.Step = TDoublePoint{45 * dx / m, 45 * dy / m};
}

void FlyTileStep(TFlyingTile& t) {
  ApproachDouble(t.X, t.Step.X, t.Target.X);
  ApproachDouble(t.Y, t.Step.Y, t.Target.Y);
}

bool TileArrived(const TFlyingTile& t) {
  return RoundHalfEven(t.X) == t.Target.X && RoundHalfEven(t.Y) == t.Target.Y;
}

void ScatterTilesToBorder(const TBoardPlace& place, TFlyingTile (&tiles)[kBoardCols][kBoardRows]) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TFlyingTile& t = tiles[x - 1][y - 1];
      t.X = place.TileLeft(x);
      t.Y = place.TileTop(y);
      t.Target = SetPieceBorderPoint(1 + R(kSetPieceBorderPoints));
      ComputeTileFlight(t);
    }
}

void DrawSetPieceTile(TOmegaImageList* list, const TBoardTile& tile, int32_t x, int32_t y,
                      int32_t uniFruitColorIndex, bool showBody, int32_t webDx) {
  const bool element = tile.ObjectKind == okFruit || tile.ObjectKind == okLocker;
  const bool backgroundOnly = tile.ObjectKind == okUnused && tile.ShowBackground;
  if (!element && !backgroundOnly) return;
  if (showBody) {
    DrawFramePlain(list, "BackgroundTile", x - 2, y - 2, tile.ShowBackground ? 1 : 0);
    if (tile.ShowBackground) return;
    if (tile.ObjectKind == okLocker) {
      DrawFramePlain(list, "Elements", x, y, 0);
    } else {
      const TElementPicture pic = ElementPicture(tile.ElementCode, uniFruitColorIndex);
      DrawFramePlain(list, pic.Name, x, y, pic.Frame);
    }
  } else if (tile.ShowBackground) {
    // A scenery tile gets no chain or web, whether its body is shown or not.
    return;
  }
  if (tile.ChainLockLevel >= 1) DrawFramePlain(list, "ChainLock", x - 2, y - 2, 0);
  // Level 2 puts frame 5 over frame 0; a higher level shows frame 0 alone.
  if (tile.ChainLockLevel == 2) DrawFramePlain(list, "ChainLock", x - 2, y - 2, 5);
  if (tile.HasWeb) DrawWeb(list, x + webDx, y);
}
