/*
 * Keeps a small pool of butterflies drifting over a scene and paints them. A Draw call spawns at
 * most one butterfly, then walks the slots in order and lets Fly move and paint those within their
 * colour's limit. Movement is counted in Draw calls, not elapsed time, and a butterfly that leaves
 * kArea gives up its slot. LocateImages supplies the picture size on which Fly's drawing offsets
 * rest.
 */
#include "effects/BookButterfliesClass.h"

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/SharedGlobals.h"

namespace {
constexpr char kFlap[] = "123432";
constexpr int kFlapLength = 6;
}  // namespace

void TBookButterflies::LocateImages() {
  LocateImageSize(OmgImgList, "PinkButterfly", ButterflyOrigWidth, ButterflyOrigHeight);
}

void TBookButterflies::Spawn(TButterfly& b) {
  // PrevX, PrevY keep what the slot last held (0 at first): the first frame's direction is
  // taken against that.
  MoteGridPoint(kArea, b.X, b.Y);
  b.VX = MoteSpread(0.2, 5);
  b.VY = MoteSpread(0.2, 4);
  b.AX = MoteSpread(0.053, 4);
  b.AY = MoteSpread(0.05, 4);
  b.Size = MinSizeRatio;
  b.SizeShrinking = false;
  b.SizeStep = 0.002 + 0.001 * R(8);
  b.FlapPos = 1;
  b.Facing = 0;
  b.FacingTimer = 0;
  b.Active = true;
}

void TBookButterflies::Fly(TButterfly& b, bool blue) {
  b.X += b.VX;
  b.Y += b.VY;
  b.VX += b.AX;
  b.VY += b.AY;
  MotePulse(b.Size, b.SizeStep, b.SizeShrinking, MinSizeRatio, MaxSizeRatio);
  if (R(6) == 0) {
    b.AX = MoteSpread(0.053, 4);
    b.AY = MoteSpread(0.05, 4);
  }
  MoteSpeedTurn(b.VX, b.AX, MoveStepSpeedLimit);
  MoteSpeedTurn(b.VY, b.AY, MoveStepSpeedLimit);
  // The butterfly is still painted this time; its slot can be refilled from the next Draw on,
  // since spawning comes before the loop.
  if (kArea.Outside(b.X, b.Y)) b.Active = false;
  const uint8_t movingRight = b.X > b.PrevX ? 1 : 0;
  // With FrameInterval at 30, the twelfth contrary frame brings the timer to 360, past the default
  // 350, and the butterfly turns.
  if (movingRight != b.Facing) {
    b.FacingTimer += FrameInterval;  // contrary frames add up; agreeing ones do not clear
    if (b.FacingTimer >= DirChangeMinInterval) {
      b.FacingTimer = 0;
      b.Facing = movingRight;
    }
  }
  b.PrevX = b.X;
  b.PrevY = b.Y;
  b.FlapPos = static_cast<uint8_t>(b.FlapPos % kFlapLength + 1);
  // Positions 1 to 6 read 1, 2, 3, 4, 3, 2, so the flap runs up and back without a jump. Digit 2
  // picks pattern 1 facing left and 5 facing right.
  const int32_t f = kFlap[b.FlapPos - 1] - '0';

  const TEffectPicture picture(OmgImgList, blue ? "BlueButterfly" : "PinkButterfly");
  const double w = ButterflyOrigWidth > 0 ? ButterflyOrigWidth : 1;
  const double h = ButterflyOrigHeight > 0 ? ButterflyOrigHeight : 1;
  const float scaleX = static_cast<float>(b.Size);
  const float scaleY = static_cast<float>(b.Size * (blue ? 1.45 : 1.0) * HeightRatioFactor);
  if (b.Facing == 0)
    picture.Draw(RoundHalfEven(b.X), RoundHalfEven(b.Y), scaleX, scaleY, 255, f - 1,
                 static_cast<float>(b.VX * 10 - 15), static_cast<float>(6 / w),
                 static_cast<float>(35 / h), 0);
  else
    picture.Draw(RoundHalfEven(b.X - 0.6 * ButterflyOrigWidth), RoundHalfEven(b.Y), scaleX, scaleY,
                 255, f + 3, static_cast<float>(b.VX * 10 + 15), static_cast<float>(30 / w),
                 static_cast<float>(35 / h), 0);
}

void TBookButterflies::Draw() {
  if (!Visible || (visiblePink_ <= 0 && visibleBlue_ <= 0)) return;
  if (TButterfly* b = slots_.TakeFirstFree()) Spawn(*b);
  int pink = 0, blue = 0;
  for (int i = 1; i <= kSlots; ++i) {
    TButterfly& b = slots_[i];
    if (!b.Active) continue;
    const bool isBlue = i <= kBlueSlots;
    if (isBlue) {
      // A skipped butterfly stays Active, so it keeps its slot and resumes from the same place
      // once allowed.
      if (!BlueEnabled || blue >= visibleBlue_) continue;
      ++blue;
    } else {
      if (!PinkEnabled || pink >= visiblePink_) continue;
      ++pink;
    }
    Fly(b, isBlue);
  }
}
