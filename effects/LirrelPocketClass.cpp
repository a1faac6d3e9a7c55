/*
 * Keeps two sets of element amounts: the owned ones, which change at once, and the displayed ones,
 * which Draw brings towards them frame by frame. New amounts and new slot prices both end in
 * CheckStar, which compares the two and starts or dismisses the star. Draw is where pulses, star
 * and counters advance, so the speed of the animation follows the number of Draw calls.
 */
#include "effects/LirrelPocketClass.h"

#include <algorithm>
#include <string>

#include "foundation/GlobalGameTextClass.h"

namespace {

constexpr TPoint kIconPos[kElementKindCount] = {
    {10, 54}, {10, 96}, {11, 137}, {10, 179}, {11, 221}};

// From rest a pulse swells by 0.1 a frame for about 4 frames and sinks by 0.027 for about 15. The
// sinking branch also runs at rest, where the clamp holds the value at Min, so no separate idle
// state is needed.
void StepPulse(TLirrelPocket::TIconPulse& p) {
  if (p.Rising) {
    p.Value = p.Value + p.Inc;
    if (p.Value >= p.Max) {
      p.Value = p.Max;
      p.Rising = false;
    }
  } else {
    p.Value = p.Value - p.Dec;
    if (p.Value < p.Min) p.Value = p.Min;
  }
}

// Alpha of a pulse's yellow overlay: none at rest, Top at the pulse's height.
int32_t PulseAlpha(const TLirrelPocket::TIconPulse& p, int32_t top) {
  // With the default bounds, Value 1.2 and top 60 give 0.2 * 60 / 0.4 = 30.
  return RoundHalfEven((p.Value - 1.0) * top / (p.Max - p.Min));
}

}  // namespace

bool PocketCanAffordSlot(const TElementsCount& owned, const std::array<TElementsCount, 4>& prices) {
  // Slots with an all-zero price are skipped, so four unpriced slots give false whatever is owned.
  for (const TElementsCount& price : prices)
    if (!ElementsCountIsZero(price) && ElementsCountCovers(owned, price)) return true;
  return false;
}

// Each missing digit moves the text about 4 pixels right to keep short numbers centred: 7 gives
// 15, 42 gives 11, 10000 gives 0.
int32_t PocketCounterIndent(int32_t shown) {
  if (shown < 10) return 15;
  if (shown < 100) return 11;
  if (shown < 1000) return 7;
  if (shown <= 9999) return 3;
  return 0;
}

TLirrelPocket::TLirrelPocket(TOmegaImageList* images, TGlobalGameText* text)
    : OmgImgList(images), GlobGameText(text) {
  Reset();
}

// Slot prices and the star's state are kept; the star is judged again at the next change of
// amounts or prices.
void TLirrelPocket::Reset() {
  for (TIconPulse& p : pulses_) {
    p.Value = p.Min;
    p.Rising = false;
  }
  owned_ = TElementsCount{};
  displayed_ = TElementsCount{};
  missing_.fill(false);
}

// Only the owned amount moves here, so the counter has a distance to count. A pulse already under
// way rises again from its present size instead of starting over.
void TLirrelPocket::AddAmount(int kind, float amount) {
  if (kind < 0 || kind >= kElementKindCount) return;
  owned_[kind] += amount;
  pulses_[kind].Rising = true;
  CheckStar();
}

// Sets both amounts, so the counters jump to the new values without counting or pulsing.
void TLirrelPocket::SetAmounts(const TElementsCount& counts) {
  owned_ = counts;
  displayed_ = counts;
  CheckStar();
}

void TLirrelPocket::SetSlotPrices(const std::array<TElementsCount, 4>& prices) {
  prices_ = prices;
  CheckStar();
}

// The flags are a snapshot: later changes of the owned amounts do not update them until this or
// ClearMissingFlags is called.
void TLirrelPocket::FlagMissing(const TElementsCount& price) {
  for (int k = 0; k < kElementKindCount; ++k) missing_[k] = owned_[k] < price[k];
}

void TLirrelPocket::ClearMissingFlags() {
  missing_.fill(false);
}

// Safe to repeat after every change, because it acts only when the answer no longer fits the
// state. A star in flight or at rest in the pocket is not restarted, while one that is leaving
// starts again from kStarStart.
void TLirrelPocket::CheckStar() {
  const bool affordable = PocketCanAffordSlot(owned_, prices_);
  if (affordable && (starState_ == ssNone || starState_ == ssLeaving)) {
    StartStar();
    starState_ = ssFlyingIn;
  } else if (!affordable && (starState_ == ssFlyingIn || starState_ == ssArrived)) {
    starState_ = ssLeaving;
  }
}

void TLirrelPocket::StartStar() {
  starX_ = kStarStart.X;
  starY_ = kStarStart.Y;
  TDoublePoint step;
  StepsTowardsD(TDoublePoint{starX_, starY_},
                TDoublePoint{double(kStarTarget.X), double(kStarTarget.Y)}, kStarSpeed, step);
  starStepX_ = step.X;
  starStepY_ = step.Y;
  starScale_ = 0.6f;
  starAngle_ = 0;
  starAlpha_ = 120;
  glow_ = 0;
  glowRising_ = false;
}

void TLirrelPocket::StepStar() {
  switch (starState_) {
    case ssFlyingIn:
      // Alpha goes from 120 to 255 and scale from 0.6 to 1 in about 12 frames each, so the star is
      // complete early in its flight.
      starAlpha_ = std::min(starAlpha_ + 12, 255);
      starAngle_ = starAngle_ + 12;
      if (starAngle_ > 360) starAngle_ = starAngle_ - 360;
      starScale_ = std::min(starScale_ + 0.035f, 1.0f);
      // Reports the position before this frame's move, in the same coordinates the star is drawn
      // at.
      if (OnStarPosUpdate)
        OnStarPosUpdate(RoundHalfEven(starX_) + Left, RoundHalfEven(starY_) + Top);
      MoveTowardsPoint(starX_, starY_, starStepX_, starStepY_, kStarTarget.X, kStarTarget.Y);
      // The exact comparison depends on MoveTowardsPoint ending precisely on the target.
      if (starX_ == kStarTarget.X && starY_ == kStarTarget.Y) {
        starState_ = ssArrived;
        starScale_ = 1;
        starAngle_ = 0;
        starAlpha_ = 255;
        glowRising_ = true;
        PlaySound("Bonus");
        if (OnStarArrived) OnStarArrived();
      }
      break;
    case ssArrived:
      if (glowRising_) {
        // One flash per arrival: 14 frames up to 250, then 50 frames down to 0, where it stays
        // because only an arrival sets glowRising_.
        glow_ += kGlowUp;
        if (glow_ >= kGlowMax) {
          glow_ = kGlowMax;
          glowRising_ = false;
        }
      } else {
        glow_ = std::max(glow_ - kGlowDown, 0);
      }
      break;
    case ssLeaving:
      starAngle_ = starAngle_ + 6;
      starScale_ = starScale_ + 0.035f;
      starAlpha_ -= 12;
      // From full alpha this takes 22 frames, and the star is not drawn in the last one.
      if (starAlpha_ < 1) {
        starAlpha_ = 0;
        starState_ = ssNone;
      }
      break;
    default:
      break;
  }
  if (starState_ == ssNone) return;
  const int32_t x = RoundHalfEven(starX_) + Left, y = RoundHalfEven(starY_) + Top;
  DrawImageWith(OmgImgList, "ElementsPanelStar", x, y, starAngle_, 0.5f, 0.5f, starScale_,
                starScale_, 255, 255, 255, starAlpha_, 0, 0);
  // The overlay is capped at 100, so it holds steady while glow_ falls from 250 to 100 and fades
  // only over the last 20 frames.
  if (starState_ == ssArrived && glow_ > 0)
    DrawImageWith(OmgImgList, "ElementsPanelStar", x, y, starAngle_, 0.7f, 0.7f, starScale_,
                  starScale_, 255, 255, 0, std::min(glow_, 100), 0, 2);
}

void TLirrelPocket::Draw() {
  for (TIconPulse& p : pulses_) StepPulse(p);
  for (int k = 0; k < kElementKindCount; ++k) {
    const TIconPulse& p = pulses_[k];
    const int32_t x = Left + kIconPos[k].X, y = Top + kIconPos[k].Y;
    DrawImageWith(OmgImgList, "ElementIcons", x, y, 0, 0.5f, 0.5f, p.Value, p.Value, 255, 255, 255,
                  255, k, 0);
    DrawImageWith(OmgImgList, "ElementIcons", x, y, 0, 0.5f, 0.5f, p.Value, p.Value, 255, 255, 0,
                  PulseAlpha(p, 60), k, 2);
  }
  StepStar();
  for (int k = 0; k < kElementKindCount; ++k) ApproachSingle(displayed_[k], 0.5f, owned_[k]);
  for (int k = 0; k < kElementKindCount; ++k) {
    const TIconPulse& p = pulses_[k];
    const int32_t shown = RoundHalfEven(displayed_[k]);
    const bool pulsing = p.Value > 1;
    int32_t colour = 4, alpha = 215;
    if (pulsing) colour = 1, alpha = 255;
    // Tested last so that a missing element keeps its own colour even while its icon pulses.
    if (missing_[k]) colour = 2, alpha = 220;
    if (GlobGameText)
      GlobGameText->DrawText(Left + kNumbersOrigin.X + PocketCounterIndent(shown),
                             Top + kNumbersOrigin.Y + k * NumbersGap, std::to_string(shown), 0.65f,
                             -1, alpha, 0, colour);
    if (pulsing)
      DrawImageWith(OmgImgList, "ElementHighlight", Left + 41, Top + 60 + k * NumbersGap, 0, 0.5f,
                    0.5f, p.Value, p.Value, 255, 255, 0, PulseAlpha(p, 30), k, 2);
  }
}
