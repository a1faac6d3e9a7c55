/*
 * Steps a small state machine once per Update: an optional wait, growth to MaxRatio, shrinking to
 * NormalRatio, then a change of Alpha towards its end value. Ratios and float settings survive
 * Reset, so they are set once and reused by later pops. A pop starts through PopAt or
 * PopDelayedAt, which reset the running state first.
 */
#include "foundation/SpritePopperClass.h"

#include "foundation/GeneralMethods.h"

void TSpritePopper::Reset() {
  State = 0;
  Delayed = false;
  Delay = 0;
  DelayTimer = 0;
  Ratio = MinRatio;
  Started = false;
  Opacity = 1.0;
  Position = TPoint{0, 0};
  Alpha = 255;
  Finished = false;
}

void TSpritePopper::SetRatios(double minRatio, double normalRatio, double maxRatio, double upStep,
                              double downStep) {
  // Ratio itself is untouched; a new MinRatio takes effect at the next Reset.
  MinRatio = minRatio;
  NormalRatio = normalRatio;
  MaxRatio = maxRatio;
  UpStep = upStep;
  DownStep = downStep;
}

void TSpritePopper::SetFloat(TPopperFloatType floatType, int32_t floatStep, int32_t floatEndAlpha,
                             int32_t floatAlphaStep) {
  FloatType = floatType;
  FloatStep = floatStep;
  FloatEndAlpha = floatEndAlpha;
  FloatAlphaStep = floatAlphaStep;
}

void TSpritePopper::PopAt(TPoint p) {
  Reset();
  Position = p;
  State = 1;
}

void TSpritePopper::PopDelayedAt(TPoint p, int32_t delay) {
  Reset();
  Delayed = true;
  Delay = delay;
  DelayTimer = 0;
  Position = p;
  State = 1;
}

void TSpritePopper::Update() {
  if (State == 0) return;
  // A delay of 0 or less skips both the wait and the callback.
  if (Delayed && Delay > 0) {
    if (!IncTimer(DelayTimer, Delay)) return;
    Delayed = false;
    if (OnDelayedPopHappens) OnDelayedPopHappens();
  }
  Started = true;
  switch (State) {
    case 1:
      Ratio = Ratio + UpStep;
      if (Ratio >= MaxRatio) {
        Ratio = MaxRatio;
        State = 2;
      }
      break;
    case 2:
      Ratio = Ratio - DownStep;
      if (Ratio <= NormalRatio) {
        Ratio = NormalRatio;
        State = 3;
      }
      break;
    case 3:
      // State stays 3 after Finished, so IsActive remains true and any float goes on until Reset.
      if (ApproachInt(Alpha, FloatAlphaStep, FloatEndAlpha)) Finished = true;
      break;
    default:
      break;
  }
  if (FloatType == ftRightAway || (FloatType == ftAfterPop && State == 3))
    Position.Y = Position.Y - FloatStep;
}
