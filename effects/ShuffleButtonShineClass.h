// Six rays over the energy gauge when the energy reaches a new tool level; they fade out
// and the shine stays active, invisible, until stopped or started again.
#pragma once

#include <cstdint>

#include "effects/ShineRays.h"

class TOmegaImageList;

class TShuffleButtonShine {
 public:
  static constexpr int kRays = 6;
  static constexpr int kRaySize = 180;

  explicit TShuffleButtonShine(TOmegaImageList* images);

  int32_t Left = 0, Top = 0;  // top-left of every ray's picture
  int32_t OrigShineWidth = 110, OrigShineHeight = 110;
  int32_t MinShineAlpha = 70, MaxShineAlpha = 90;
  double GlobalAlphaDecrement = 0.3;
  int32_t MinGlobalAlpha = 6;

  // Fades in again at once when already running.
  void Start();
  void Stop() { active_ = false; }
  void LocateImages();
  void Draw();

  bool Active() const { return active_; }
  double Fade() const { return fade_; }
  const TShineRay& Ray(int i) const { return rays_[i - 1]; }  // 1..6

 private:
  TOmegaImageList* OmgImgList;
  bool active_ = false;
  double fade_ = 0;
  TShineRay rays_[kRays];
};
