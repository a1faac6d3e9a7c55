/*
 * Runs one gem through a chain of states that Draw advances: flight to the centre, a timed stand,
 * flight to the slot and a timed fade of the rays. Start sets the chain going and the events tell
 * the owner of each stage. One size value drives gem and rays alike, while the rays keep their own
 * angles and alphas from one sequence to the next.
 */
#include "effects/NewDiamondEffectClass.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "effects/EffectFamily.h"
#include "effects/ParticleDrawing.h"
#include "foundation/BoardPlace.h"
#include "foundation/SharedGlobals.h"

TNewDiamondEffect::TNewDiamondEffect(TOmegaImageList* images, const TBoardPlace& place)
    : OmgImgList(images), Place(place) {
  wobble_.Init(-9, 9, 0.4f, 0.4f);
  // Even rays turn forwards and odd ones backwards, at different speeds, so the pattern does not
  // repeat visibly.
  for (int i = 1; i <= kRays; ++i) {
    TRay& r = rays_[i - 1];
    r.Angle = 10 * R(20);
    if (i % 2 == 0)
      r.Spin = 0.5 + 0.4 * R(3);
    else
      r.Spin = -(0.1 + 0.2 * R(4));
    r.Alpha = 10 + R(10);
    r.AlphaStep = i % 2 == 0 ? 1 + R(3) : 1 + R(2);
    r.Rising = R(2) == 0;
    r.SizeAdd = i == kRays ? 98 : 17 * i;  // the last: 85 x 1.15
  }
}

// Tiles count from 1 and the gem starts at the tile's middle: tile (4, 3) gives Left + 182, Top +
// 130. A call during a running sequence replaces it.
void TNewDiamondEffect::Start(TPoint Tile, int32_t FlowerIdx, TPoint RootPos) {
  AcquiredFlowerIdx = FlowerIdx;
  pos_.X = Place.Left + (Tile.X - 1) * 52 + 26;
  pos_.Y = Place.Top + (Tile.Y - 1) * 52 + 26;
  rootPos_ = RootPos;
  target_ = kCentre;
  size_ = 52;
  holdTimer_ = 0;
  starsRequested_ = false;
  // Needs pos_ and target_ to be set first, as the step is worked out from both.
  StepsTowardsD(pos_, TDoublePoint{double(target_.X), double(target_.Y)}, 26, step_);
  state_ = 1;
}

void TNewDiamondEffect::Reset() {
  state_ = 0;
  size_ = 0;
  pos_ = TDoublePoint{};
  holdTimer_ = rootedTimer_ = 0;
  rootPos_ = TPoint{};
  starsRequested_ = false;
}

void TNewDiamondEffect::LocateImages() {
  LocateImageSize(OmgImgList, "DiamondsBig", OrigBigFlowerWidth, OrigBigFlowerHeight);
  LocateImageSize(OmgImgList, "DiamondShine", OrigFlowerShineWidth, OrigFlowerShineHeight);
}

bool TNewDiamondEffect::Fly() {
  MoveTowardsPoint(pos_.X, pos_.Y, step_.X, step_.Y, target_.X, target_.Y);
  // Compares rounded values, so a fraction of a pixel left over still counts as arrival.
  return RoundHalfEven(pos_.X) == target_.X && RoundHalfEven(pos_.Y) == target_.Y;
}

void TNewDiamondEffect::Draw() {
  if (state_ == 0 || !Visible) return;
  wobble_.Step();

  switch (state_) {
    case 1:
      if (Fly()) {
        holdTimer_ = 0;
        // The state is set before the event is raised, so a Start or Reset made by the handler is
        // not overwritten.
        state_ = 2;
        if (OnArrivedToCenter) OnArrivedToCenter();
      }
      break;
    case 2:
      if (IncTimer(holdTimer_, StretchingTime)) {
        target_ = rootPos_;
        // The first step pointed at the centre, so a new one is needed from here to the slot, now
        // at speed 20 instead of 26.
        StepsTowardsD(pos_, TDoublePoint{double(target_.X), double(target_.Y)}, 20, step_);
        state_ = 3;
        if (OnStretchingFinished) OnStretchingFinished();
      }
      break;
    case 3:
      if (Fly()) {
        if (OnFlowerArrivedOnRoot) OnFlowerArrivedOnRoot();
        rootedTimer_ = 0;
        state_ = 4;
      }
      break;
    case 4:
      if (IncTimer(rootedTimer_, RootedTime)) {
        rootedTimer_ = 0;
        state_ = 0;
        // Leaves before the drawing, so the frame that ends the sequence shows nothing.
        return;
      }
      break;
  }
  // A handler may have reset or restarted the sequence.
  if (state_ == 0) return;

  if (state_ == 1 || state_ == 2) {
    // From 52 to 169 in steps of 11 takes 11 frames, the last one clamped. Growth goes on in state
    // 2 if the flight was shorter than that.
    if (size_ < MaxResizeCount) {
      size_ += ResizeAddition;
      if (size_ >= MaxResizeCount) {
        size_ = MaxResizeCount;
        if (!starsRequested_) {
          starsRequested_ = true;
          if (OnStretchingStarsEffectRequest) OnStretchingStarsEffectRequest();
        }
      }
    }
  } else if (state_ == 3 && size_ > RootedFlowerSize) {
    // From 169 down to 70 takes 9 frames; the rest of the flight is made at the slot size.
    size_ -= ResizeAddition;
    if (size_ < RootedFlowerSize) size_ = RootedFlowerSize;
  }

  const int32_t cx = RoundHalfEven(pos_.X), cy = RoundHalfEven(pos_.Y);
  if (state_ != 4) DrawGem(cx, cy);
  DrawRays(cx, cy);
}

void TNewDiamondEffect::DrawGem(int32_t cx, int32_t cy) {
  const int32_t h = size_ / 2;
  // Together with h this keeps the corner about half the unscaled picture from the centre at every
  // size: at 52 of 169, h is 26 and dx is -58, and at 169 they are 84 and 0.
  const int32_t dx = RoundHalfEven(-((OrigBigFlowerWidth - size_) / 2.0));
  const int32_t dy = RoundHalfEven(-((OrigBigFlowerHeight - size_) / 2.0));
  const float sx = ScaleFor(size_, OrigBigFlowerWidth);
  const float sy = ScaleFor(size_, OrigBigFlowerHeight);
  const int32_t frame = AcquiredFlowerIdx - 7;
  const TEffectPicture gem(OmgImgList, "DiamondsBig");
  // The shadow is the same frame tinted black and shifted by 10 and 13; it is drawn first so that
  // the gem covers it.
  gem.Draw(cx - h + 10 + dx, cy - h + 13 + dy, sx, sy, ShadowAlpha, frame, wobble_.Value, 0.5f,
           0.5f, 0, 0, 0, 0);
  gem.Draw(cx - h + dx, cy - h + dy, sx, sy, 255, frame, wobble_.Value, 0.5f, 0.5f, 0);
}

void TNewDiamondEffect::DrawRays(int32_t cx, int32_t cy) {
  const bool rooted = state_ == 4;
  const TEffectPicture shine(OmgImgList, "DiamondShine");
  // Halfway through the default 4000 ms this is 67.5, rounded to 68. The guard avoids a division
  // by zero when RootedTime is 0.
  const int32_t fade =
      rooted
          ? RoundHalfEven(double(rootedTimer_) / (RootedTime > 0 ? RootedTime : 1) * MaxShineAlpha)
          : 0;
  for (TRay& r : rays_) {
    r.Angle += r.Spin;
    if (r.Angle > 360)
      r.Angle -= 360;
    else if (r.Angle < 0)
      r.Angle += 360;
    if (r.Rising) {
      r.Alpha += r.AlphaStep;
      if (r.Alpha >= MaxShineAlpha) {
        r.Alpha = MaxShineAlpha;
        r.Rising = false;
      }
    } else {
      r.Alpha -= r.AlphaStep;
      if (r.Alpha <= MinShineAlpha) {
        r.Alpha = MinShineAlpha;
        r.Rising = true;
      }
    }
    // The fade is subtracted only for drawing, so the ray's own pulse between the two bounds goes
    // on undisturbed.
    const int32_t alpha = std::max(r.Alpha - fade, 0);
    // At the slot a ray loses a quarter of its extra size: the largest becomes 70 + 98 - 24 = 144.
    const int32_t size = size_ + r.SizeAdd - (rooted ? r.SizeAdd / 4 : 0);
    shine.Draw(rooted ? cx - 139 : cx - 125, rooted ? cy - 150 : cy - 138,
               ScaleFor(size, OrigFlowerShineWidth), ScaleFor(size, OrigFlowerShineHeight), alpha,
               0, static_cast<float>(r.Angle), 0.5f, 0.5f);
  }
}
