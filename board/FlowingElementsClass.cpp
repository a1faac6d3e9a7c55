/*
 * Flies collected elements from the board to their slots in the collection panel, swaying and
 * turning on the way. Launch asks for the slot position, sets the speeds and flies a copy ahead to
 * learn how far the sway will carry it. Draw later repeats the same movement through FlyStep, so
 * both must keep using that one method. Each finished flight is reported through
 * OnOneFruitArrived, and a flight pushed out of the ring is reported too.
 */
#include "board/FlowingElementsClass.h"

#include <algorithm>

#include "board/BoardViewDraw.h"
#include "board/BoardViewTiles.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"

// The first index of sways_ is the pair of board rows a flight starts from, the second a random
// pick among five variants.
TFlowingElements::TFlowingElements(TOmegaImageList* images, const TBoardPlace& place,
                                   const bool& reducedEffects)
    : OmgImgList(images),
      Place(place),
      reducedEffects_(reducedEffects),
      sways_{{{2.5f, 7.7f, 6, 6},
              {1.7f, 5.3f, 4, 4},
              {2.0f, 1.7f, 4, 4},
              {4.5f, 3.1f, 8, 8},
              {5.4f, 3.5f, 8, 8}},
             {{3.8f, 4.9f, 10, 9},
              {2.2f, 5.6f, 7, 7},
              {2.0f, 2.4f, 5, 6},
              {3.7f, 2.6f, 8, 8},
              {3.1f, 5.7f, 9, 10}},
             {{2.9f, 4.2f, 12, 11},
              {2.2f, 2.6f, 13, 8},
              {1.6f, 3.1f, 9, 8},
              {1.6f, 3.1f, 9, 8},
              {1.6f, 3.1f, 9, 8}},
             {{4.4f, 3.2f, 15, 15},
              {4.1f, 2.6f, 12, 12},
              {3.1f, 2.7f, 8, 9},
              {1.6f, 2.9f, 10, 9},
              {1.6f, 3.1f, 13, 12}},
             {{3.5f, 4.0f, 17, 14},
              {2.6f, 1.9f, 10, 10},
              {2.6f, 1.9f, 8, 10},
              {3.2f, 2.9f, 12, 14},
              {3.5f, 3.6f, 16, 17}},
             {{2.3f, 4.9f, 16, 15},
              {1.0f, 4.4f, 9, 8},
              {4.0f, 2.0f, 8, 8},
              {1.7f, 3.9f, 12, 13},
              {3.8f, 2.8f, 15, 17}}} {
  Clear();
}

int TFlowingElements::ActiveCount() const {
  int n = 0;
  for (const auto& s : slots_)
    if (s.State != fwDone) ++n;
  return n;
}

// Drops flights without reporting them, unlike the reuse of a busy slot in Launch.
void TFlowingElements::Clear() {
  for (auto& s : slots_) s.State = fwDone;
}

void TFlowingElements::Start(const TBoardData& NewBoardData,
                             const TSimpleObjectArray& GroupedFruits) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!GroupedFruits(x, y)) continue;
      const TBoardTile& t = NewBoardData(x, y);
      if (IsSpecialObjectCell(t)) continue;
      const uint8_t code = t.ElementCode;
      // Codes 9 to 12 are left out, as Launch would treat them as gold tiles.
      if ((code >= 1 && code <= 8) || (code >= 13 && code <= 16))
        Launch(code, TPoint{x, y}, TPoint{0, 0});
    }
}

void TFlowingElements::LaunchGoldTile(TPoint TilePos, uint8_t Type) {
  if (Type != 1 && Type != 2) return;
  // The tile kind decides which gold slot is credited, Type only the picture. Type 2 on upgraded
  // tiles gives code 33, which means frame 22 and the second gold slot.
  const uint8_t code = static_cast<uint8_t>((TileKind == tkUpgraded ? 32 : 30) + (Type == 2));
  Launch(code, TilePos, TPoint{0, 0});
}

void TFlowingElements::LaunchSpider(int32_t X, int32_t Y) {
  // Tile 0, 0 tells Launch to use the pixel position instead; the sway then comes from the group
  // of rows 1 and 2.
  Launch(29, TPoint{0, 0}, TPoint{X, Y});
}

// Speed and position advance twice per frame with reduced effects, but the sway only once. Arrival
// is judged by Y alone, so a flight that starts at or above its target ends on its first step.
bool TFlowingElements::FlyStep(TSlot& s) const {
  const int times = reducedEffects_ ? 2 : 1;
  for (int i = 0; i < times; ++i) {
    s.StepX += s.AccX;
    s.StepY += s.AccY;
  }
  if (s.SwayIncreasing) {
    s.SwayVel += s.Sway.Inc;
    if (s.SwayVel >= s.Sway.Max) {
      s.SwayVel = s.Sway.Max;
      s.SwayIncreasing = false;
    }
  } else {
    s.SwayVel -= s.Sway.Dec;
    if (s.SwayVel <= -s.Sway.Min) {
      s.SwayVel = -s.Sway.Min;
      s.SwayIncreasing = true;
    }
  }
  // Sway is summed apart from X, so it never disturbs the approach to the target.
  s.SwayX += s.SwayVel;
  for (int i = 0; i < times; ++i) {
    ApproachDouble(s.X, s.StepX, s.TargetX);
    ApproachDouble(s.Y, s.StepY, s.TargetY);
  }
  return s.Y <= s.TargetY;
}

void TFlowingElements::Launch(uint8_t code, TPoint tile, TPoint start) {
  last_ = last_ % kSlotCount + 1;
  TSlot& s = slots_[last_ - 1];
  // A flight cut short by the ring is counted at once: the panel must not wait for it.
  if (s.State != fwDone && OnOneFruitArrived) {
    // The old flight is reported before its kind and index are overwritten below. Marking it done
    // first keeps it out of ActiveCount while the handler runs.
    s.State = fwDone;
    OnOneFruitArrived(s.ElementKind, s.ElementIdx);
  }
  s.State = fwWaiting;
  s.Delay = 0;
  s.DelayTimer = 0;
  if (code >= 1 && code <= 8) {
    s.ElementKind = elFruit;
    s.ElementIdx = code;
    s.Individual = static_cast<TIndividualElementKind>(ieFruit1 + code - 1);
    s.Frame = code - 1;
  } else if (code >= 13 && code <= 16) {
    s.ElementKind = elFlower;
    s.ElementIdx = static_cast<uint8_t>(code - 12);
    s.Individual = static_cast<TIndividualElementKind>(ieFlower1 + code - 13);
    s.Frame = code - 1;
  } else if (code == 29) {
    s.ElementKind = elSpider;
    s.ElementIdx = 1;
    s.Individual = ieSpider;
    s.Frame = 18;
  } else {  // 30..33
    s.ElementKind = elGoldTile;
    s.ElementIdx = code <= 31 ? 1 : 2;
    s.Individual = code <= 31 ? ieGoldTile1 : ieGoldTile2;
    s.Frame = code - 11;
  }
  const bool fromTile = tile.X != 0 && tile.Y != 0;
  if (fromTile) {
    s.X = Place.TileLeft(tile.X);
    s.Y = Place.TileTop(tile.Y);
  } else {
    s.X = start.X;
    s.Y = start.Y;
  }
  // This point remains the target when no handler is set.
  TPoint slotPos{395, 0};
  if (OnSlotPosRequest) OnSlotPosRequest(s.Individual, slotPos);
  s.TargetX = slotPos.X;
  s.TargetY = slotPos.Y;
  TDoublePoint step;
  StepsTowardsD(TDoublePoint{s.X, s.Y}, TDoublePoint{s.TargetX, s.TargetY}, 3, step);
  s.StepX = step.X;
  s.StepY = step.Y;
  // Both axes accelerate by the same share of their first step, which keeps the course straight
  // apart from the sway. The first move already uses 1.7 times that step.
  s.AccX = 0.7 * s.StepX;
  s.AccY = 0.7 * s.StepY;
  const int row = fromTile ? std::clamp(tile.Y, 1, kBoardRows) : 1;
  const int group = (row + 1) / 2;  // rows 1-2 -> 1, ..., 11-12 -> 6
  s.Sway = sways_[group - 1][R(5)];
  s.SwayIncreasing = true;
  s.SwayX = 1.5;
  s.SwayVel = 5.5;
  s.Angle = 0;
  s.AngleIncreasing = R(2) == 0;
  s.TurnStep = 6 + R(6);
  s.Scale = 1 + 0.1 * R(3);
  // Take the sideways drift the flight will have at its arrival off its target.
  TSlot copy = s;
  copy.State = fwFlying;
  // If the copy arrives with a sway of 40 and the slot is at X 600, the target becomes 560 and the
  // picture still ends near 600. The result depends on reducedEffects_ at launch, since that
  // changes the number of sway steps. Without an arrival within the limit the target stays as it
  // is.
  for (int f = 0; f < kMaxSimulatedFrames; ++f)
    if (FlyStep(copy)) {
      s.TargetX -= RoundHalfEven(copy.SwayX);
      break;
    }
}

void TFlowingElements::Draw() {
  if (!Visible) return;
  for (auto& s : slots_) {
    if (s.State == fwDone) continue;
    if (s.State == fwWaiting) {
      // Launch sets the delay to 0, so a flight stands still for one frame before it moves.
      s.DelayTimer += reducedEffects_ ? 2 * FrameInterval : FrameInterval;
      if (s.DelayTimer >= s.Delay) s.State = fwFlying;  // from the next frame
    } else {
      const bool arrived = FlyStep(s);
      if (arrived) {
        // Done is set before the callback, but the picture is still drawn once more in this frame
        // at its end position.
        s.State = fwDone;
        if (OnOneFruitArrived) OnOneFruitArrived(s.ElementKind, s.ElementIdx);
      }
      if (OnDustEffectRequest)
        OnDustEffectRequest(RoundHalfEven(s.X + s.SwayX), RoundHalfEven(s.Y));
    }
    // Turning goes on while waiting as well. Upwards the angle restarts at 0 and drops the excess;
    // downwards it wraps by a full turn.
    if (s.AngleIncreasing) {
      s.Angle += s.TurnStep;
      if (s.Angle >= 360) s.Angle = 0;
    } else {
      s.Angle -= s.TurnStep;
      if (s.Angle <= 0) s.Angle += 360;
    }
    DrawFrameEx(OmgImgList, "Elements", RoundHalfEven(s.X + s.SwayX), RoundHalfEven(s.Y),
                static_cast<float>(s.Angle), 0.5f, 0.5f, static_cast<float>(s.Scale),
                static_cast<float>(s.Scale), 255, 255, 255, 255, s.Frame);
  }
}
