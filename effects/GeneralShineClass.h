// Six rotating rays behind a chosen spot of the map or the upgrade book. Once started it is
// drawn whenever a scene calls it; each start fades it in again from nothing.
#pragma once

#include <cstdint>

#include "effects/ShineRays.h"

class TOmegaImageList;

class TGeneralShine {
 public:
  static constexpr int kRays = 6;

  explicit TGeneralShine(TOmegaImageList* images);

  int32_t Left = 0, Top = 0;  // top-left of every ray's picture
  // The picture's size has no look-up: the defaults stand.
  int32_t OrigShineWidth = 110, OrigShineHeight = 110;
  float SizeRatio = 1.0f;
  int32_t MinShineAlpha = 70, MaxShineAlpha = 90;

  void Start();
  void Draw();

  bool Active() const { return active_; }
  float FadeIn() const { return fadeIn_; }
  const TShineRay& Ray(int i) const { return rays_[i - 1]; }  // 1..6

 private:
  TOmegaImageList* OmgImgList;
  bool active_ = false;
  float fadeIn_ = 0;
  TShineRay rays_[kRays];
};
