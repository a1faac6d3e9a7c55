// Four stars circling over a knocked-out boss, each leaving a fading track.
#pragma once

#include <cstdint>

#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

class TKOStars {
 public:
  static constexpr int kStars = 4;
  // Half axes of the stars' ellipse.
  static constexpr int32_t kRadiusX = 58;
  static constexpr int32_t kRadiusY = 16;

  explicit TKOStars(TOmegaImageList* images);

  // Centre of the ellipse, copied by Start; a later change waits for the next Start.
  int32_t Left = 0, Top = 0;
  // Pixels the group sinks per Update once disappearing.
  float DisappearMoveStep = 3.0f;
  int32_t MaxTrackAlpha = 100;
  int32_t TrackAlphaDec = 8;
  int32_t StarAlpha = 80;
  // Size given to the stars by the constructor; Draw scales it by 0.45, so 3.0 is drawn at 1.35.
  float MaxStarSize = 3.0f;
  // Degrees per Update; the glow trails by three of these steps, 18 degrees by default.
  int32_t StarAngleStep = 6;

  // The flag is kept only.
  void Start(uint8_t AFlag);
  void StartDisappearing();
  void Reset();
  void Update();
  void Draw();

  bool Active() const { return active_; }
  // Active stays true during the sinking.
  bool Disappearing() const { return disappearing_; }
  double X() const { return x_; }
  double Y() const { return y_; }
  float StarAngle(int i) const { return angle_[i]; }
  float StarSize(int i) const { return size_[i]; }
  int32_t TrackAlpha(int i) const { return trackAlpha_[i]; }
  int32_t TrackPhase() const { return trackPhase_; }
  float Bob() const { return bob_.Value; }

 private:
  TOmegaImageList* OmgImgList;
  bool active_ = false;
  bool disappearing_ = false;
  uint8_t flag_ = 0;
  double x_ = 0, y_ = 0;
  float angle_[kStars] = {90, 180, 270, 360};
  float size_[kStars];
  int32_t trackAlpha_[kStars] = {255, 0, 0, 0};
  int32_t trackPhase_ = 1;
  TValueUpDown bob_;
};
