/*
 * Draws a set of turning rays whose alphas are all multiplied by one slowly swelling and dimming
 * brightness.
 */
#include "effects/PlayShineClass.h"

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

TPlayShine::TPlayShine(TOmegaImageList* images) : OmgImgList(images) {
  for (int i = 1; i <= kRays; ++i) {
    InitShineRay(rays_[i - 1], i);
    // Scales run from 1.255 to 1.53 for the first six rays, with the last one set apart at 2.
    rays_[i - 1].Size = i == kRays ? 2.0f : 1.2f + 0.055f * i;
  }
}

void TPlayShine::Draw() {
  if (rising_) {
    brightness_ += 0.022f;
    if (brightness_ > 1) brightness_ = 1;
    // The clamp above makes the exact comparison reliable, and the timer runs only at full
    // brightness.
    if (brightness_ == 1 && IncTimer(fullTimer_, FullShineTime)) {
      fullTimer_ = 0;
      rising_ = false;
    }
  }
  if (!rising_) {  // also in the frame it turned
    // Dimming to 0.3 takes about 52 frames, swelling back about 32.
    brightness_ -= 0.0135f;
    if (brightness_ < 0.3f) {
      brightness_ = 0.3f;
      rising_ = true;
    }
  }
  const TEffectPicture picture(OmgImgList, "PlayShine");
  for (TShineRay& ray : rays_) {
    StepShineRay(ray, MinShineAlpha, MaxShineAlpha);
    const float scale = static_cast<float>(ray.Size);
    picture.Draw(kLeft, kTop, scale, scale, RoundHalfEven(ray.Alpha * brightness_), 0,
                 static_cast<float>(ray.Angle), 0.5f, 0.5f);
  }
}
