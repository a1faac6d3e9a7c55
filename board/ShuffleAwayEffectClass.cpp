/*
 * Runs a reshuffle as a small state machine that Draw itself advances. Start stores both boards
 * and launches the tiles; one tile array serves both flights, first for the old board, then for
 * the new one.
 */
#include "board/ShuffleAwayEffectClass.h"

#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"

// Visible is left as it is, and while it is false Draw neither paints nor advances the phase.
void TShuffleAwayEffect::Start(const TBoardData& OldBoardData, const TBoardData& NewBoardData) {
  old_ = OldBoardData;
  new_ = NewBoardData;
  ScatterTilesToBorder(Place, tiles_);
  phase_ = 1;
  timer_ = 0;
}

bool TShuffleAwayEffect::AllArrived() const {
  for (const auto& col : tiles_)
    for (const auto& t : col)
      if (!TileArrived(t)) return false;
  return true;
}

void TShuffleAwayEffect::Draw() {
  if (!Visible || phase_ == 0) return;
  const TBoardData& board = phase_ <= 2 ? old_ : new_;
  for (int x = kBoardCols; x >= 1; --x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TFlyingTile& t = tiles_[x - 1][y - 1];
      if (phase_ == 2 || phase_ == 3) FlyTileStep(t);
      int32_t jx = 0, jy = 0;
      if (phase_ == 1 || phase_ == 3) {
        jx = R(3);
        jy = R(2);
      } else if (phase_ == 4) {
        jx = R(2);
        jy = R(2);
      }
      DrawSetPieceTile(OmgImgList, board(x, y), RoundHalfEven(t.X) + jx, RoundHalfEven(t.Y) + jy,
                       UniFruitColorIndex);
    }
  switch (phase_) {
    case 1:
      timer_ += FrameInterval;
      if (timer_ >= FirstShakeTime) {
        phase_ = 2;
        PlaySound("WhipAway");
      }
      break;
    case 2:
      if (AllArrived()) {
        phase_ = 3;
        for (int x = 1; x <= kBoardCols; ++x)
          for (int y = 1; y <= kBoardRows; ++y) {
            TFlyingTile& t = tiles_[x - 1][y - 1];
            // Positions stay at the border points, so the new tiles set out from where the old
            // ones ended.
            t.Target = TPoint{Place.TileLeft(x), Place.TileTop(y)};
            ComputeTileFlight(t);
          }
      }
      break;
    case 3:
      if (AllArrived()) {
        phase_ = 4;
        timer_ = 0;
      }
      break;
    case 4:
      timer_ += FrameInterval;
      if (timer_ >= SecondShakeTime) {
        phase_ = 0;
        // The phase is cleared and the board copied first, so a handler may call Start, which
        // overwrites new_.
        const TBoardData copy = new_;
        if (OnFinished) OnFinished(copy);
      }
      break;
  }
}
