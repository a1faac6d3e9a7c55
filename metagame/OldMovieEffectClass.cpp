/*
 * Draws an aged-film look in two layers, first the scratches and then a mask over the picture.
 * Draw also moves the timers and pulses on, so while Visible is false everything stands still and
 * later resumes from there. Each scratch alternates between shown and hidden for random spans,
 * with a flicker of its own inside the shown span.
 */
#include "metagame/OldMovieEffectClass.h"

#include "foundation/GeneralMethods.h"

TOldMovieEffect::TOldMovieEffect(TOmegaImageList* images) : OmgImgList(images) {
  mask_.Init(-50, 200, 7, 4);
  mask_.SetRangeMin(40);
  mask_.SetRangeMax(140);
  scratchPulse_.Init(165, 215, 10, 12);
  Randomize();
  for (int i = 0; i < 2; ++i) {
    TScratch& s = scratches_[size_t(i)];
    s.Frame = i;
    s.Drifting = i == 1;
    s.HiddenSpan = 500 + 300 * R(8);
  }
}

void TOldMovieEffect::StepScratch(TScratch& s) {
  if (IncTimer(s.FlickerTimer, s.FlickerPeriod)) {
    s.FlickerTimer = 0;
    s.FlickerPeriod = 50 * R(5);
  }
  if (s.Shown) {
    if (IncTimer(s.ShownTimer, s.ShownSpan)) {
      s.Shown = false;
      s.HiddenTimer = 0;
      s.HiddenSpan = 500 + 300 * R(8);
    }
  } else if (IncTimer(s.HiddenTimer, s.HiddenSpan)) {
    s.Shown = true;
    s.ShownTimer = 0;
    s.ShownSpan = 350 + 300 * R(5);
    s.X = 30 + 70 * R(11);
    s.Y = Top;
    if (s.Drifting) s.Drift = R(2) == 0 ? 200 : -200;
  }
  // An offset of 200 shrinks by 5 a frame, so the scratch reaches its X after 40 frames.
  ApproachInt(s.Drift, 5, 0);
  // Visible in the first half of each flicker period: with 100, while the timer is under 50. A
  // period of 0 draws nothing.
  if (s.Shown && s.FlickerTimer < s.FlickerPeriod / 2)
    DrawImageWith(OmgImgList, "MovieEffect", s.X + s.Drift, s.Y, 0, 0, 0, 1, 1, 255, 255, 255,
                  scratchPulse_.GetIntValue(), s.Frame, 0);
}

void TOldMovieEffect::Draw() {
  if (!Visible) return;
  mask_.Step();
  scratchPulse_.Step();
  for (TScratch& s : scratches_) StepScratch(s);
  DrawImageWith(OmgImgList, "MovieEffectMask", 0, Top, 0, 0, 0, 2, 2, 255, 255, 255,
                mask_.GetIntValue(), 0, 2);
}
