/*
 * Keeps a fixed set of rays turning and pulsing while one shared fade grows with each Draw and is
 * taken off every ray's alpha. Start resets the fade but not the rays, so their angles and pulses
 * carry on from where they were.
 */
#include "effects/ShuffleButtonShineClass.h"

#include "effects/EffectFamily.h"

TShuffleButtonShine::TShuffleButtonShine(TOmegaImageList* images) : OmgImgList(images) {
  for (int i = 1; i <= kRays; ++i) {
    InitShineRay(rays_[i - 1], i);
    rays_[i - 1].Size = kRaySize;
  }
}

void TShuffleButtonShine::Start() {
  fade_ = 0;
  active_ = true;
}

void TShuffleButtonShine::LocateImages() {
  LocateImageSize(OmgImgList, "MannaShine", OrigShineWidth, OrigShineHeight);
}

void TShuffleButtonShine::Draw() {
  if (!active_) return;
  fade_ += GlobalAlphaDecrement;
  const float sx = ScaleFor(kRaySize, OrigShineWidth);
  const float sy = ScaleFor(kRaySize, OrigShineHeight);
  for (TShineRay& ray : rays_) {
    StepShineRay(ray, MinShineAlpha, MaxShineAlpha);
    const double faded = ray.Alpha - fade_;
    // Faint rays are cut to 0 instead of lingering: with the defaults even a ray at 90 goes dark
    // once the fade passes 84, after about 280 frames.
    const int32_t alpha = faded < MinGlobalAlpha ? 0 : RoundHalfEven(faded);
    DrawEffectSprite(OmgImgList, "MannaShine", Left, Top, sx, sy, alpha, 0,
                     static_cast<float>(ray.Angle), 0.5f, 0.5f);
  }
}
