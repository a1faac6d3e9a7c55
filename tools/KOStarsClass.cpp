/*
 * Turns four stars on an ellipse that bobs up and down, with a lagging glow for each. Start copies
 * Left and Top into the centre, Update advances bob, angles, sizes and glows once per frame, and
 * Draw only reads them. StartDisappearing lets the whole group sink until Update switches it off
 * below 768; Reset removes it at once.
 */
#include "tools/KOStarsClass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"
#include "tools/BossLooks.h"

TKOStars::TKOStars(TOmegaImageList* images) : OmgImgList(images) {
  for (float& s : size_) s = MaxStarSize;
  bob_.Init(-12.0f, 12.0f, 1.4f, 1.4f);
}

void TKOStars::Start(uint8_t AFlag) {
  flag_ = AFlag;
  active_ = true;
  disappearing_ = false;
  x_ = Left;
  y_ = Top;
}

void TKOStars::StartDisappearing() {
  disappearing_ = true;
}

void TKOStars::Reset() {
  active_ = false;
  disappearing_ = false;
}

void TKOStars::Update() {
  if (!active_) return;
  bob_.Step();
  if (disappearing_) {
    y_ += DisappearMoveStep;
    if (y_ > 768) {
      y_ = 768;
      active_ = false;
    }
  }
  // At the default step of 6 degrees a turn takes 60 frames, 30 growing and 30 shrinking by 0.025,
  // so each size ends the turn where it began.
  for (int i = 0; i < kStars; ++i) {
    angle_[i] += static_cast<float>(StarAngleStep);
    if (angle_[i] >= 360.0f) angle_[i] -= 360.0f;
    const int32_t a = RoundHalfEven(angle_[i]);
    if (a <= 90)
      size_[i] += 0.025f;
    else if (a <= 270)
      size_[i] -= 0.025f;
    else
      size_[i] += 0.025f;
  }
  for (int32_t& t : trackAlpha_) t = std::max(0, t - TrackAlphaDec);
  // The phase runs 1, 3, 5 up to 49 and back to 1. Each track is lit for five of these 25 frames,
  // and 11 to 20 light none.
  trackPhase_ += 2;
  if (trackPhase_ > 50) trackPhase_ = 1;
  if (trackPhase_ >= 1 && trackPhase_ <= 10)
    trackAlpha_[0] = MaxTrackAlpha;
  else if (trackPhase_ >= 21 && trackPhase_ <= 30)
    trackAlpha_[1] = MaxTrackAlpha;
  else if (trackPhase_ >= 31 && trackPhase_ <= 40)
    trackAlpha_[2] = MaxTrackAlpha;
  else if (trackPhase_ >= 41 && trackPhase_ <= 50)
    trackAlpha_[3] = MaxTrackAlpha;
}

void TKOStars::Draw() {
  if (!active_) return;
  // Subtracting half a tile puts the picture's centre, not its corner, on the ellipse.
  const int32_t half = boss_looks::kKOStarTile / 2;
  const double cy = y_ + bob_.Value;
  for (int i = 0; i < kStars; ++i) {
    // The track: a glow a little behind the star on its circle.
    const double trail =
        (angle_[i] - 3.0f * static_cast<float>(StarAngleStep)) * std::numbers::pi / 180.0;
    DrawFrameEx(OmgImgList, "KOStar", RoundHalfEven(x_ + kRadiusX * std::cos(trail)) - half,
                RoundHalfEven(cy + kRadiusY * std::sin(trail)) - half, 0, 0.5f, 0.5f, 1.6f, 1.6f,
                255, 240, 160, trackAlpha_[i], 1, 2);
    const double a = angle_[i] * std::numbers::pi / 180.0;
    const int32_t sx = RoundHalfEven(x_ + kRadiusX * std::cos(a)) - half;
    const int32_t sy = RoundHalfEven(cy + kRadiusY * std::sin(a)) - half;
    const float scale = size_[i] * 0.45f;
    DrawFrameEx(OmgImgList, "KOStar", sx, sy, angle_[i], 0.5f, 0.5f, scale, scale, 255, 255, 255,
                255, 0, 0);
    DrawFrameEx(OmgImgList, "KOStar", sx, sy, 0, 0.5f, 0.5f, scale * 1.8f, scale * 1.8f, 255, 255,
                200, StarAlpha, 1, 2);
  }
}
