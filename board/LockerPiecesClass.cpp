/*
 * Throws a handful of pieces out of each opened locker and lets them fall off the screen. Start
 * fills slots from a ring shared by all calls, and Update moves every busy slot once per frame
 * until it passes the bottom and becomes idle again.
 */
#include "board/LockerPiecesClass.h"

#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

namespace {
const TPoint kPieceOffsets[6] = {{3, 1}, {18, 2}, {27, 2}, {2, 12}, {2, 18}, {20, 19}};

}  // namespace

void TLockerPieces::Clear() {
  for (auto& p : pieces_) p.State = 0;
}

int TLockerPieces::ActiveCount() const {
  int n = 0;
  for (const auto& p : pieces_)
    if (p.State != 0) ++n;
  return n;
}

void TLockerPieces::Start(const TBoardData& BoardData, const TSimpleObjectArray& LockersToOpen) {
  board_ = BoardData;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!LockersToOpen(x, y)) continue;
      for (int n = 1; n <= MaxPieceIdx; ++n) {
        // Runs 1..200 and wraps to 1, taking over the slot even if its piece is still falling.
        // With 6 pieces each, 34 lockers need 204 slots, so the last 4 pieces replace the first 4.
        last_ = last_ % kSlotCount + 1;
        TPiece& p = pieces_[last_ - 1];
        const TPoint off = n <= 6 ? kPieceOffsets[n - 1] : TPoint{0, 0};
        p.State = 1;
        p.Color = board_(x, y).LockerColor;
        p.PieceIdx = static_cast<uint8_t>(n);
        p.Timer = 0;
        p.Angle = 0;
        p.Fade = 30;
        p.X = Place.TileLeft(x) + 2 + off.X;
        p.Y = Place.TileTop(y) + 2 + off.Y;
        p.Vy = 12;
        const int32_t vx = 2 * R(5);
        p.Vx = R(2) == 0 ? vx : -vx;
        // Between -12 and -20; against the Vy of 12 the starting sum is 0 to -8, an upward toss at
        // most.
        p.K = -12 - 2 * R(5);
      }
    }
}

void TLockerPieces::Update() {
  if (!Visible) return;
  for (auto& p : pieces_) {
    if (p.State == 0) continue;
    if (p.State == 1) {
      p.Timer += FrameInterval;
      p.State = 2;  // falls from the next frame
    } else {
      p.Vy += 1.62;
      ApproachDouble(p.Vx, 0.5, 0);
      ApproachDouble(p.K, 1.62, 0);
      p.X += p.Vx;
      p.Y += p.Vy + p.K;
      p.Angle += 10;
      if (p.Angle >= 360) p.Angle -= 360;
      if (p.Y > 768) p.State = 0;
    }
    p.Fade -= 1.6;
    // From 30 this is reached in the 17th update (2.8). Fading out does not free the slot; only
    // leaving the screen does.
    if (p.Fade < 4) p.Fade = 0;
  }
}
