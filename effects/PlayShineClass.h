// Seven rays behind the main menu's play button, always running: the brightness swells to
// full, holds, dims to 0.3 and swells again.
#pragma once

#include <cstdint>

#include "effects/ShineRays.h"

class TOmegaImageList;

class TPlayShine {
 public:
  static constexpr int kRays = 7;
  static constexpr int32_t kLeft = 1084, kTop = 318;

  explicit TPlayShine(TOmegaImageList* images);

  int32_t FullShineTime = 3500;  // milliseconds at full brightness
  int32_t MinShineAlpha = 100, MaxShineAlpha = 130;

  void Draw();

  float Brightness() const { return brightness_; }
  bool BrightnessRising() const { return rising_; }
  const TShineRay& Ray(int i) const { return rays_[i - 1]; }  // 1..7; Size is a scale

 private:
  TOmegaImageList* OmgImgList;
  float brightness_ = 0.9f;
  bool rising_ = true;
  int32_t fullTimer_ = 0;
  TShineRay rays_[kRays];
};
