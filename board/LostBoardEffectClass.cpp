/*
 * Shakes a copy of the board, then makes its tiles fall, picking them from the lowest rows that
 * still have resting ones. Start prepares the tiles and Draw advances everything by one frame per
 * call. The effect does not end by itself: once dropping, it stays in phase 2 until Stop or a new
 * Start.
 */
#include "board/LostBoardEffectClass.h"

#include "board/BoardViewTiles.h"
#include "board/SetPieceTilesClass.h"
#include "foundation/BoardPlace.h"

namespace {
// Added to Y one entry per frame: 7 steps up by 144 in all, then 6 down by 316, so the tile ends
// 172 lower than it began.
const int32_t kBounceY[TLostBoardEffect::kBounceSteps] = {-10, -20, -30, -40, -28, -14, -2,
                                                          10,  26,  40,  60,  80,  100};
}

void TLostBoardEffect::RestAll() {
  count_ = 0;
  dropped_ = 0;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TTile& t = tiles_[x - 1][y - 1];
      if (IsUsedTile(board_(x, y))) {
        t.Drop = 1;
        t.BounceStep = 0;
        ++count_;
      } else {
        t.Drop = 0;
      }
    }
}

void TLostBoardEffect::Start(const TBoardData& BoardData) {
  board_ = BoardData;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      tiles_[x - 1][y - 1].X = Place.TileLeft(x);
      tiles_[x - 1][y - 1].Y = Place.TileTop(y);
    }
  RestAll();
  shakeTimer_ = 0;
  phase_ = 1;
  dialogAsked_ = false;
}

void TLostBoardEffect::Stop() {
  phase_ = 0;
  count_ = 0;
  dropped_ = 0;
  dialogAsked_ = false;
}

// Tries random columns until it hits a resting tile. The limit of 100 ends the search in a row
// that has none left; a nearly empty row may be missed and waits for a later trigger.
void TLostBoardEffect::Pick(int32_t row) {
  if (row < 1 || row > kBoardRows) return;  // no such row near the end: nothing drops
  for (int i = 0; i < 100; ++i) {
    const int32_t x = R(16) + 1;
    TTile& t = tiles_[x - 1][row - 1];
    if (IsUsedTile(board_(x, row)) && t.Drop == 1) {
      t.Drop = 2;
      ++dropped_;
      return;
    }
  }
}

void TLostBoardEffect::Draw() {
  if (!Visible || phase_ == 0) return;
  if (phase_ == 1) {
    shakeTimer_ += FrameInterval;
    if (shakeTimer_ >= ShakingTime) {
      shakeTimer_ = ShakingTime;
      dropTimer_ = 0;
      RestAll();
      phase_ = 2;
    }
  }
  if (phase_ == 2) {
    dropTimer_ += FrameInterval;
    if (dropTimer_ >= DroppingTriggerInterval) {
      dropTimer_ = 0;
      int32_t b = kBoardRows;
      bool found = false;
      for (int y = kBoardRows; y >= 1 && !found; --y)
        for (int x = 1; x <= kBoardCols; ++x)
          if (tiles_[x - 1][y - 1].Drop == 1 && board_(x, y).ObjectKind != okUnused) {
            b = y;
            found = true;
            break;
          }
      // Up to three tiles per trigger, in every second row: with 12 as the lowest resting row
      // these are 12, 10 and 8. With 3 they are 3, 1 and -1, which Pick ignores.
      Pick(b);
      Pick(b - 2);
      Pick(b - 4);
    }
  }
  for (int x = kBoardCols; x >= 1; --x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TTile& t = tiles_[x - 1][y - 1];
      if (phase_ == 2 && IsUsedTile(board_(x, y))) {
        if (t.Drop == 2) {
          t.Y += 25 + R(10);
          // Rolled anew each frame below the ground line; a tile that never wins the roll just
          // keeps falling.
          if (t.Y >= GroundPosY && R(OneBounceEveryProb) == 0) t.Drop = 3;
        } else if (t.Drop == 3) {
          t.BounceStep += 1;
          if (t.BounceStep > kBounceSteps)
            t.Drop = 0;
          else
            t.Y += kBounceY[t.BounceStep - 1];
        }
      }
      const int32_t jx = R(3);
      const int32_t jy = R(3);
      DrawSetPieceTile(OmgImgList, board_(x, y), t.X + jx, t.Y + jy, UniFruitColorIndex,
                       t.Drop != 0, 4);
    }
  // dropped_ counts tiles that have begun to fall. Of 192 tiles (134.4) the 135th triggers the
  // event; a board without used tiles triggers it on the first Draw.
  if (!dialogAsked_ && count_ * 0.7 <= dropped_) {
    dialogAsked_ = true;
    if (OnTimeForDialogWindow) OnTimeForDialogWindow();
  }
}
