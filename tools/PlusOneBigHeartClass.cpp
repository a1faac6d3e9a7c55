/*
 * Plays a stamp that shrinks onto its place, holds and fades, with a shine running beside it.
 * StartAfter only arms a delay; UpdateAndDraw counts it down, restarts the animation and then
 * steps and draws it, so it is meant to be called once a frame.
 */
#include "tools/PlusOneBigHeartClass.h"

#include <algorithm>

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"

TPlusOneBigHeart::TPlusOneBigHeart(TOmegaImageList* images) : OmgImgList(images) {
  Reset();
}

void TPlusOneBigHeart::Reset() {
  phase_ = 0;
  alpha_ = StartAlpha;
  scale_ = StartSize;
  holdTimer_ = 0;
  shine_ = false;
  shineAlpha_ = ShineStartAlpha;
  shineScale_ = ShineStartSize;
  pending_ = false;
  delay_ = 0;
}

void TPlusOneBigHeart::StartAfter(int32_t Delay) {
  pending_ = true;
  delayTimer_ = 0;
  delay_ = Delay;
}

void TPlusOneBigHeart::UpdateAndDraw(double AlphaFactor) {
  if (pending_ && IncTimer(delayTimer_, delay_)) {
    // Reset clears the pending flag, so the start happens once, and sets phase 0, so phase 1 must
    // follow it.
    Reset();
    phase_ = 1;
  }
  switch (phase_) {
    case 1:
      alpha_ = std::min(alpha_ + StartAlphaStep, AttachedAlpha);
      scale_ -= StartSizeStep;
      // From 3.0 in steps of 0.225 the ninth update reaches 0.975, which is clamped to 1.0.
      if (scale_ <= AttachedSize) {
        scale_ = AttachedSize;
        phase_ = 2;
        PlaySound("Stamper");
        shine_ = true;
      }
      break;
    case 2:
      alpha_ = std::min(alpha_ + StartAlphaStep, AttachedAlpha);
      if (AttachedTime != 0 && IncTimer(holdTimer_, AttachedTime)) phase_ = 3;
      break;
    case 3:
      alpha_ -= EndAlphaStep;
      if (alpha_ <= EndAlpha) {
        alpha_ = EndAlpha;
        phase_ = 0;
      }
      scale_ += EndSizeStep;
      break;
    default:
      break;
  }
  if (phase_ != 0)
    DrawFrameEx(OmgImgList, PlusOneBigHeartImg, Left, Top, 0, 0.5f, 0.5f,
                static_cast<float>(scale_), static_cast<float>(scale_), 255, 255, 255,
                RoundHalfEven(alpha_ * AlphaFactor), MainFrameIdx);
  if (shine_) {
    // The shine steps in the landing call already: it is first drawn at alpha 114, and after 16
    // drawings it stops at 18.
    shineAlpha_ -= ShineAlphaStep;
    if (shineAlpha_ <= ShineEndAlpha) shine_ = false;
    shineScale_ += ShineSizeStep;
    if (shine_)
      DrawFrameEx(OmgImgList, PlusOneBigHeartImg, Left, Top, 0, 0.5f, 0.5f,
                  static_cast<float>(shineScale_), static_cast<float>(shineScale_), 255, 255, 255,
                  RoundHalfEven(AlphaFactor * shineAlpha_), ShineFrameIdx);
  }
}
