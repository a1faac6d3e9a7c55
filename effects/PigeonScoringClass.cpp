/*
 * Flies a sprite along a path made by changing its acceleration each frame, from Start until it is
 * well off the screen.
 */
#include "effects/PigeonScoringClass.h"

#include <algorithm>

#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"

void TPigeonScoring::Start() {
  active_ = true;
  x_ = 1400;
  y_ = 600;
  vx_ = -34;
  vy_ = -15;
  ax_ = 0;
  ay_ = 0;
  turned_ = false;
  scale_ = 1.0f;
}

void TPigeonScoring::Draw() {
  if (!active_) return;
  x_ += vx_;
  y_ += vy_;
  if (!turned_) {
    // The growing push turns -34 into 0.65 after 21 frames, and the next frame sets turned_.
    ax_ += 0.15;
    if (vx_ > 0.17) turned_ = true;
  } else {
    ax_ -= ax_ > 0 ? 0.85 : 0.255;
  }
  ay_ += 0.014;
  vx_ += ax_;
  vy_ = std::min(vy_ + ay_, -9.0);  // climbs at least 9 pixels a frame
  scale_ = std::max(scale_ - 0.014f, 0.8f);
  const double tilt = std::clamp(vx_ * 1.4 + 2, -55.0, 55.0);
  const int32_t x = RoundHalfEven(x_), y = RoundHalfEven(y_);
  DrawFrameEx(OmgImgList, "BirdScoring", x, y, static_cast<float>(tilt + 23), 0.5f, 0.5f,
              scale_ * 1.25f, scale_ * 1.25f, 255, 255, 255, 255, 0, 0);
  if (x_ < -200 || y_ < -200) active_ = false;
  // Also called in the frame that ends the flight.
  if (OnPosUpdate) OnPosUpdate(x, y);
}
