/*
 * Sweeps a glint over the board from inside Draw, which runs the timer, asks the owner for
 * permission, lights the next diagonal and draws the lit tiles. A sweep's progress is shared
 * between the diagonal counter and each tile's own frame counter.
 */
#include "effects/GlobalShineClass.h"

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

void TGlobalShine::SetBoard(const TBoardData& Board) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      tiles_[x - 1][y - 1].Used = Board(x, y).ObjectKind != okUnused;
}

void TGlobalShine::Reset() {
  for (auto& column : tiles_)
    for (TTile& t : column) {
      t.Lit = false;
      t.FrameCounter = 0;
    }
  // With swept_ false nothing is lit until the owner has agreed to a new sweep.
  intervalTimer_ = 0;
  diagonal_ = 0;
  swept_ = false;
}

void TGlobalShine::Draw() {
  if (!Visible) return;
  intervalTimer_ += FrameInterval;
  if (intervalTimer_ >= ShineInterval) {
    intervalTimer_ = ShineInterval;  // asked again every frame until the answer is yes
    bool canDraw = false;
    if (OnCanDrawConfirm) OnCanDrawConfirm(canDraw);
    if (canDraw) {
      // Clears what is left of the previous sweep, including unused tiles that stayed lit.
      for (auto& column : tiles_)
        for (TTile& t : column) {
          t.Lit = false;
          t.FrameCounter = 0;
        }
      diagonal_ = 0;
      intervalTimer_ = 0;
      swept_ = true;
    }
  }
  if (!swept_) return;
  if (diagonal_ < kDiagonals) {
    ++diagonal_;
    for (int x = 1; x <= kBoardCols; ++x) {
      // Tiles of one diagonal share x + y = diagonal_ + 1: step 1 lights (1, 1), step 3 lights (1,
      // 3), (2, 2) and (3, 1).
      const int y = diagonal_ + 1 - x;
      if (y < 1 || y > kBoardRows) continue;
      tiles_[x - 1][y - 1].Lit = true;
      tiles_[x - 1][y - 1].FrameCounter = 0;
    }
  }
  const TEffectPicture picture(OmgImgList, "TileShine");
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      TTile& t = tiles_[x - 1][y - 1];
      if (!t.Lit || !t.Used) continue;  // an unused tile stays lit, undrawn, until the next sweep
      // Counted before drawing, so with 2 frames a tile shows frames 0 and 1 and then goes out.
      ++t.FrameCounter;
      if (t.FrameCounter == ShineFrameCount) t.Lit = false;
      picture.Draw(Place.Left + (x - 1) * 52, Place.Top + (y - 1) * 52, 1, 1, ShineAlpha,
                   t.FrameCounter - 1);
    }
}
