/*
 * Turns and draws a fan of rays around one spot, each Draw being one step of the animation. Start
 * only rewinds the shared fade; the rays keep their angles.
 */
#include "effects/GeneralShineClass.h"

#include "effects/ParticleDrawing.h"
#include "foundation/GeneralMethods.h"

TGeneralShine::TGeneralShine(TOmegaImageList* images) : OmgImgList(images) {
  for (int i = 1; i <= kRays; ++i) {
    InitShineRay(rays_[i - 1], i);
    // Rays 1 to 5 measure 115 to 135, the last one 170.
    rays_[i - 1].Size = i == kRays ? 170 : 110 + 5 * i;
  }
}

void TGeneralShine::Start() {
  active_ = true;
  fadeIn_ = 0;
}

void TGeneralShine::Draw() {
  if (!active_) return;
  const TEffectPicture picture(OmgImgList, "GeneralShine");
  for (TShineRay& ray : rays_) {
    StepShineRay(ray, MinShineAlpha, MaxShineAlpha);
    // Advances once per ray, six times a frame, so full strength takes about 51 draws.
    fadeIn_ += 0.0033f;
    if (fadeIn_ > 1) fadeIn_ = 1;
    const float sx = static_cast<float>(ray.Size / (OrigShineWidth > 0 ? OrigShineWidth : 1));
    const float sy = static_cast<float>(ray.Size / (OrigShineHeight > 0 ? OrigShineHeight : 1));
    picture.Draw(Left, Top, sx * SizeRatio, sy * SizeRatio, RoundHalfEven(ray.Alpha * fadeIn_), 0,
                 static_cast<float>(ray.Angle), 0.5f, 0.5f);
  }
}
