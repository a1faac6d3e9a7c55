/*
 * Fills a pool of butterflies in one go and lets them fly until they fade. Burst reseeds the
 * random source and gives each slot its own speed, growth, fade and wing phase. Draw then adjusts
 * the speeds, moves, turns, fades and paints each active one, once per frame. While Visible is
 * false it returns at once, so the flight stands still and resumes where it was.
 */
#include "effects/DiamondButterfliesClass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/BoardGeometry.h"
#include "effects/ParticleDrawing.h"
#include "foundation/SharedGlobals.h"

namespace {

// Wings open and close in ten steps. kFlapLength must equal the number of digits, without the
// closing zero.
constexpr char kFlap[] = "1234565432";
constexpr int kFlapLength = 10;
constexpr const char* kPictures[3] = {"DiamondButterfly1", "DiamondButterfly2",
                                      "DiamondButterfly3"};

// The sign is lost: -0.3 and 0 both become 0.448.
double AwayFromSlow(double v) {
  return v >= -TDiamondButterflies::kSlowSpeedLimit && v <= TDiamondButterflies::kSlowSpeedLimit
             ? TDiamondButterflies::kSlowSpeedReplacement
             : v;
}

// Moves the component away from zero by Rate, held within the largest speed.
void Speed(double& v, float rate, float max) {
  // A negative rate slows the component and may carry it across zero: 0.01 with rate -0.02 becomes
  // -0.01, and the next frame pushes it back up.
  if (v >= 0)
    v = std::min<double>(v + rate, max);
  else
    v = std::max<double>(v - rate, -max);
}

}  // namespace

void TDiamondButterflies::Burst(int32_t X, int32_t Y) {
  pool_.FreeAll();
  Randomize();
  for (TButterfly& b : pool_) {
    b.Active = true;
    b.X = X + 3 * R(10);
    b.X -= 3 * R(10);
    b.Y = Y + 3 * R(10);
    b.Y -= 3 * R(10);
    // VX ends between -4.2 and 5.7 and VY between -5.7 and 4.2, so a burst leans right and up.
    // Speed cuts anything beyond MaxMoveStep in the first frame.
    b.VX = 0.3 * R(20);
    b.VX -= 0.3 * R(15);
    b.VY = 0.3 * R(15);
    b.VY -= 0.3 * R(20);
    b.VX = AwayFromSlow(b.VX);
    b.VY = AwayFromSlow(b.VY);
    b.Size = 0.3f;
    b.SizeGrow = 0.005f + 0.001f * R(8);
    b.Angle = 0;
    b.Alpha = 225;
    b.AlphaStep = 0.8f + 0.12f * R(10);
    b.Accelerating = R(2) == 0;
    b.ChangeTimer = 20 * R(10);
    b.Rate = 0.013f + 0.0013f * R(9);
    b.ChangeInterval = 200 + 100 * R(5);
    b.FlapPos = static_cast<uint8_t>(R(10));
    b.Colour = static_cast<uint8_t>(1 + R(3));
  }
}

void TDiamondButterflies::Draw() {
  if (!Visible) return;
  const TEffectPicture pictures[3] = {
      {OmgImgList, kPictures[0]}, {OmgImgList, kPictures[1]}, {OmgImgList, kPictures[2]}};
  for (TButterfly& b : pool_) {
    if (!b.Active) continue;
    b.ChangeTimer += FrameInterval;
    if (b.ChangeTimer >= b.ChangeInterval) {
      b.ChangeTimer = 0;
      b.Accelerating = R(2) == 0;
      b.Rate = 0.013f + 0.0038f * R(9);
      b.ChangeInterval = 1000 + 200 * R(6);
    }
    if (b.Accelerating)
      b.Rate += 0.0013f * R(3);
    else
      b.Rate -= 0.0013f * R(3);
    Speed(b.VX, b.Rate, MaxMoveStep);
    Speed(b.VY, b.Rate, MaxMoveStep);
    b.X += b.VX;
    b.Y += b.VY;
    b.Size = std::min(b.Size + b.SizeGrow, MaxSize);
    // The heading of the flight; atan2 also copes with a standing butterfly.
    double heading = std::atan2(b.VY, b.VX) * 180 / std::numbers::pi;
    if (heading < 0) heading += 360;
    // Adding 90 suits a sprite whose head points up at angle 0: flight to the right gives 90,
    // straight up gives 360.
    b.Angle = static_cast<float>(heading + 90);
    b.Alpha -= b.AlphaStep;
    if (b.Alpha < MinAlpha) {
      // The last frame is still drawn, at MinAlpha.
      b.Alpha = static_cast<float>(MinAlpha);
      b.Active = false;
    }
    // Advancing before use turns the starting value 0 into 1; later 9 goes to 10 and 10 back to 1.
    b.FlapPos = static_cast<uint8_t>(b.FlapPos % kFlapLength + 1);
    // Frame 5 lies past the sheet's five tiles: the image list shows its last tile for it.
    const int32_t frame = kFlap[b.FlapPos - 1] - '1';
    const int colour = std::clamp<int>(b.Colour, 1, 3);
    pictures[colour - 1].Draw(RoundHalfEven(b.X), RoundHalfEven(b.Y), b.Size, b.Size,
                              RoundHalfEven(b.Alpha), frame, b.Angle, 0.5f, 0.5f);
  }
}
