// What the whole-board set pieces share: the points beyond the screen edge that tiles fly
// to, the flight of one tile, and the drawing of one tile.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;
struct TBoardPlace;

constexpr int kSetPieceBorderPoints = 29;
// Border point 1..29.
TPoint SetPieceBorderPoint(int n);

struct TFlyingTile {
  double X = 0, Y = 0;
  TPoint Target;
  TDoublePoint Step;
};

// The longer axis moves 45 pixels per frame, both arrive together.
void ComputeTileFlight(TFlyingTile& t);
// One step towards the target without overshooting.
void FlyTileStep(TFlyingTile& t);
bool TileArrived(const TFlyingTile& t);
// Every tile starts at its board place and flies to a random border point.
void ScatterTilesToBorder(const TBoardPlace& place, TFlyingTile (&tiles)[kBoardCols][kBoardRows]);

// A tile of a set piece at (x, y): an element tile or a background-only tile gets its
// background; an element tile also its element (a uni bubble in its colour), then chain and
// web. showBody False leaves out background and element. webDx moves the web sideways.
void DrawSetPieceTile(TOmegaImageList* list, const TBoardTile& tile, int32_t x, int32_t y,
                      int32_t uniFruitColorIndex, bool showBody = true, int32_t webDx = 0);
