/*
 * Plays a burst of 20 rings, with an element's blur at the centre in element mode. Start resets
 * the values, chooses the ring colour and spreads the rings; UpdateAndDraw then advances one frame
 * and draws it. The blur drives the stages: it grows to full scale, spins for SpinningTime, then
 * fades while growing on. Its scale ends the effect even in island mode, where the blur is not
 * drawn.
 */
#include "tools/CollectorEffectClass.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

TCollectorEffect::TCollectorEffect(TOmegaImageList* images) : OmgImgList(images) {
  Reset();
}

void TCollectorEffect::Reset() {
  state_ = 0;
  blurAngle_ = 0;
  blurScale_ = 0.5f;
  blurAlpha_ = 255;
  islandMode_ = false;
  alphaFactor_ = 1.0f;
  growthRate_ = 0.00075f;
  waveTile_ = 1;
}

int32_t TCollectorEffect::WaveTileOf(int32_t e) {
  switch (e) {
    case 1:
    case 2:
    case 4:
    case 11:
      return 2;
    case 10:
    case 16:
      return 3;
    case 8:
    case 13:
      return 4;
    case 5:
    case 6:
    case 15:
      return 5;
    case 3:
    case 9:
    case 14:
      return 6;
    default:
      return 1;  // 0, 7, 12 and above 16
  }
}

void TCollectorEffect::StartForElement(int32_t X, int32_t Y, uint8_t Element) {
  Start(X, Y, Element, false);
}

void TCollectorEffect::StartForIsland(int32_t X, int32_t Y, uint8_t Island) {
  // An island borrows an element's ring colour: island 4 becomes element 6 and so wave tile 5.
  static const uint8_t kIslandElement[5] = {2, 1, 3, 6, 4};
  if (Island < 1 || Island > 5) return;
  Start(X, Y, kIslandElement[Island - 1], true);
}

void TCollectorEffect::Start(int32_t X, int32_t Y, uint8_t Element, bool IslandMode) {
  Reset();
  x_ = X;
  y_ = Y;
  element_ = Element;
  islandMode_ = IslandMode;
  waveTile_ = WaveTileOf(Element);
  state_ = 1;
  spinTimer_ = 0;
  int v = R(20) + 1;
  // Steps of 90, 120 or 180 degrees would stack the 20 rings on four, three or two angles, so 50
  // degrees replaces them.
  if (v == 9 || v == 12 || v == 18) v = 5;
  const float step = 10.0f * v;
  for (int i = 1; i <= kRings; ++i) {
    TRing& r = rings_[i - 1];
    r.Angle = step * (i - 1);
    r.Size = islandMode_ ? 0.005f : 0.3f;
    r.Alpha = 10 * i + 45;
  }
}

void TCollectorEffect::UpdateAndDraw() {
  // Hiding freezes the stage instead of ending it, so IsBusy can stay true.
  if (state_ == 0 || !Visible) return;
  switch (state_) {
    case 1:
      blurAngle_ += 20;
      blurScale_ += 0.07f;
      if (blurScale_ >= 1.0f) state_ = 2;
      break;
    case 2:
      blurAngle_ += 38;
      spinTimer_ += FrameInterval;
      if (spinTimer_ >= SpinningTime) state_ = 3;
      break;
    default:
      blurAngle_ += 25;
      // The blur is gone after 17 frames, but the stage lasts until the scale passes 4.
      blurAlpha_ = std::max(blurAlpha_ - 15, 0);
      blurScale_ += 0.07f;
      if (blurScale_ > 4.0f) state_ = 0;
      break;
  }
  if (blurAngle_ > 360) blurAngle_ -= 360;

  for (int i = 1; i <= kRings; ++i) {
    TRing& r = rings_[i - 1];
    r.Angle += 35;
    if (r.Angle > 360) r.Angle -= 360;
    // Shared by the rings and raised inside the loop, so it grows 20 times a frame; changing
    // kRings changes the speed as well.
    growthRate_ += islandMode_ ? 0.00016f : 0.00024f;
    r.Size += growthRate_;
    if (r.Size > 1.0f) alphaFactor_ = std::max(alphaFactor_ - 0.004f, 0.0f);
    r.Alpha -= 2;
    if (r.Alpha < 10) r.Alpha = 0;
    const int32_t c1 = i <= 2 ? 255 : 6 * i + 55;
    const int32_t c2 = i <= 6 ? 255 : 3 * i + 55;
    const int32_t c3 = i <= 10 ? 255 : i + 55;
    int32_t red = c1, green = c2, blue = c3;
    // A fresh draw per ring and frame makes the tints flicker; rings 1 and 2 have 255 in all three
    // values, so swapping changes nothing.
    switch (R(3)) {
      case 1:
        red = c2;
        green = c3;
        blue = c1;
        break;
      case 2:
        red = c3;
        green = c2;
        blue = c1;
        break;
      default:
        break;
    }
    if (r.Alpha * alphaFactor_ > 10)
      DrawFrameEx(OmgImgList, "CollectorWave", RoundHalfEven(x_ - 44 - r.Size * 140.0), y_ - 51,
                  r.Angle, r.Size * 1.4f + 0.5f, 0.5f, r.Size, r.Size, red, green, blue,
                  RoundHalfEven(r.Alpha * alphaFactor_), waveTile_ - 1, 2);
  }
  if (!islandMode_ && blurAlpha_ > 10)
    DrawFrameEx(OmgImgList, "CollectorBlur", x_, y_, blurAngle_, 0.5f, 0.5f, blurScale_, blurScale_,
                255, 255, 255, blurAlpha_, element_ - 1);
}
