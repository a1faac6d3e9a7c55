/*
 * Plays a hammer strike on up to four tiles at a time: Start copies the struck tiles into slots,
 * and Draw moves a slot through shaking, falling and bouncing to idle. Time passes by Draw calls
 * alone, so a hidden effect stands still. Start raises finishPending_ for the strike; the first
 * slot to end its shake, or the next Start, lowers it and calls OnFinish.
 */
#include "board/HammeredObjectsEffectClass.h"

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

namespace {
const int32_t kPushVx[4] = {4, -5, 7, 2};
const int32_t kPushK[4] = {-18, -10, -10, 10};
const int32_t kBounceY[10] = {-10, -20, -30, -40, -28, -14, -2, 10, 26, 40};

}  // namespace

// A pending strike is dropped without a call to OnFinish.
void THammeredObjectsEffect::Clear() {
  for (auto& s : slots_) {
    s.State = 3;
    s.HitChecked = false;
    s.Absorbed = false;
  }
  finishPending_ = false;
}

bool THammeredObjectsEffect::AnyShaking() const {
  for (const auto& s : slots_)
    if (s.State == 0) return true;
  return false;
}

void THammeredObjectsEffect::Start(const TBoardData& BoardData,
                                   const TSimpleObjectArray& HammeredTiles) {
  if (finishPending_) {
    // Lowered before the call, so that a callback that comes back here does not report the strike
    // twice.
    finishPending_ = false;
    if (OnFinish) OnFinish();
  }
  last_ = 0;
  for (int y = 1; y <= kBoardRows; ++y)
    for (int x = 1; x <= kBoardCols; ++x) {
      if (!HammeredTiles(x, y)) continue;
      // Slots are handed out as 1, 2, 3, 4 and then 1 again, so a fifth struck tile would replace
      // the first.
      last_ = last_ % kSlotCount + 1;
      TSlot& s = slots_[last_ - 1];
      s.Tile = BoardData(x, y);
      s.X = Place.TileLeft(x);
      s.Y = Place.TileTop(y);
      s.Vy = 12;
      s.Vx = kPushVx[last_ - 1];
      s.K = kPushK[last_ - 1];
      s.State = 0;
      s.ShakeCounter = 0;
      s.BounceStep = 0;
      s.HitChecked = false;
      s.Absorbed = false;
      s.Alpha = 255;
    }
  finishPending_ = true;
}

void THammeredObjectsEffect::Draw() {
  if (!Visible) return;
  for (auto& s : slots_) {
    if (s.State == 3) continue;
    int32_t px = 0, py = 0;
    if (s.State == 0) {
      px = RoundHalfEven(s.X) + R(5) - 2;
      py = RoundHalfEven(s.Y);
      py += R(5) - 2;
      s.ShakeCounter += 1;
      if (s.ShakeCounter >= MaxShakeCounter) {
        s.State = 1;
        if (finishPending_ && OnFinish) {
          finishPending_ = false;
          OnFinish();
        }
      }
    } else if (s.State == 1) {
      // Vy starts at 12 and grows by 1.62 a frame while K fades out; in slot 1 the first step is
      // about 13.62 - 16.38, so the tile rises a little before it drops.
      s.Vy += 1.62;
      ApproachDouble(s.Vx, 0.5, 0);
      ApproachDouble(s.K, 1.62, 0);
      s.X += s.Vx;
      s.Y += s.Vy + s.K;
      px = RoundHalfEven(s.X);
      py = RoundHalfEven(s.Y);
      // Asked again in each falling frame until the callback reports a hit.
      if (!s.HitChecked && OnMonsterHitCheck) {
        bool hitting = false, absorbing = false;
        OnMonsterHitCheck(TPoint{px, py}, hitting, absorbing);
        if (hitting) s.HitChecked = true;
        if (hitting && absorbing) s.Absorbed = true;
      }
      if (s.Y >= GroundVertPos) {
        PlaySound("LockerBounce");
        s.State = 2;
      }
    } else {
      s.BounceStep += 1;
      if (s.BounceStep > 9) {
        s.State = 3;
        continue;
      }
      px = RoundHalfEven(s.X);
      py = RoundHalfEven(s.Y) + kBounceY[s.BounceStep - 1];
    }
    if (s.Absorbed) {
      // An absorbed tile fades as 160, 65, 0, so it is gone after three frames, whatever state it
      // was in.
      s.Alpha -= 95;
      if (s.Alpha <= 0) {
        s.Alpha = 0;
        s.State = 3;  // still drawn, invisibly, in this frame
      }
    }
    if (s.Tile.ObjectKind == okFruit) {
      const uint8_t code = s.Tile.ElementCode;
      // Hammer items, multi bubbles and eaten elements have no picture here.
      if (code == ecUniBubble)
        DrawFrameEx(OmgImgList, "BubbleInside", px, py, 0, 0, 0, 1.15f, 1.15f, 255, 255, 255,
                    s.Alpha, 0);
      else if (code != 101 && code != 103 && s.Tile.WormState < 2)
        DrawFrameEx(OmgImgList, "Elements", px, py, 0, 0, 0, 1.15f, 1.15f, 255, 255, 255, s.Alpha,
                    code - 1);
    }
    if (s.Tile.HasWeb) DrawWebScaled(OmgImgList, px + 3, py - 3);
  }
}
