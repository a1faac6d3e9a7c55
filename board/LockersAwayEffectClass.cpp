/*
 * Shakes the board for FirstShakeTime, then flies the tiles away and reports when all have
 * arrived. Start sets up the flights, and Draw, called once per frame, runs the phases.
 */
#include "board/LockersAwayEffectClass.h"

#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"

void TLockersAwayEffect::Start(const TBoardData& BoardData) {
  board_ = BoardData;
  ScatterTilesToBorder(Place, tiles_);
  phase_ = 1;
  timer_ = 0;
}

void TLockersAwayEffect::Draw() {
  if (!Visible || phase_ == 0) return;
  bool all = true;
  for (int x = kBoardCols; x >= 1; --x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TFlyingTile& t = tiles_[x - 1][y - 1];
      if (phase_ == 2) FlyTileStep(t);
      int32_t jx = 0, jy = 0;
      // The shake is added only to the drawn position, so the flight starts from unshifted tiles.
      if (phase_ == 1) {
        jx = R(3);
        jy = R(2);
      }
      DrawSetPieceTile(OmgImgList, board_(x, y), RoundHalfEven(t.X) + jx, RoundHalfEven(t.Y) + jy,
                       UniFruitColorIndex);
      if (!TileArrived(t)) all = false;
    }
  if (phase_ == 1) {
    timer_ += FrameInterval;
    if (timer_ >= FirstShakeTime) {
      phase_ = 2;
      PlaySound("WhipAway");
      if (OnAboutSpreading) OnAboutSpreading();
    }
  } else if (all) {
    // Idle before the event, so a handler may call Start again.
    phase_ = 0;
    if (OnFinished) OnFinished();
  }
}
