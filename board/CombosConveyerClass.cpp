/*
 * Flies each added combo text to one fixed target and fades it out there. Add takes a free slot
 * and sets its first step. Draw must run once per frame, because it moves, fades and frees the
 * slots as well as painting them. OnAComboArrives fires once per flight, on reaching the target
 * and before the fade.
 */
#include "board/CombosConveyerClass.h"

#include "board/BoardViewDraw.h"

TCombosConveyer::TCombosConveyer(TOmegaImageList* images) : OmgImgList(images) {
  Clear();
}

void TCombosConveyer::Clear() {
  for (auto& s : slots_) {
    s.Active = false;
    s.Arrived = false;
  }
}

int TCombosConveyer::ActiveCount() const {
  int n = 0;
  for (const auto& s : slots_)
    if (s.Active) ++n;
  return n;
}

void TCombosConveyer::Add(uint8_t MatchCount, TPoint Pos) {
  for (auto& s : slots_) {
    if (s.Active) continue;
    s.Active = true;
    s.MatchCount = MatchCount;
    s.Pos = TDoublePoint{static_cast<double>(Pos.X), static_cast<double>(Pos.Y)};
    StepsTowards(Pos, TPoint{static_cast<int32_t>(TargetX), static_cast<int32_t>(TargetY)}, 18,
                 s.Step);
    s.Alpha = 255;
    s.Scale = 1.0;
    s.Angle = 0;
    s.Arrived = false;
    return;
  }
}

void TCombosConveyer::Draw() {
  if (!Visible) return;
  for (auto& s : slots_) {
    if (!s.Active) continue;
    s.Step.X *= 1.18;
    s.Step.Y *= 1.18;
    MoveTowardsPoint(s.Pos.X, s.Pos.Y, s.Step.X, s.Step.Y, TargetX, TargetY);
    if (s.Arrived) {
      // From 255 the fade takes 17 frames, and the slot stays busy until it ends.
      s.Alpha -= 15;
      if (s.Alpha < 1) {
        s.Alpha = 0;
        s.Active = false;
      }
    }
    if (!s.Arrived) {
      s.Scale -= 0.05;
      if (s.Scale < 0.2) s.Scale = 0.2;
    } else {
      s.Scale += 0.025;
    }
    s.Angle += 22;
    if (s.Angle > 360) s.Angle -= 360;
    if (s.Arrived) s.Angle = 0;
    DrawFrameEx(OmgImgList, "ComboText", RoundHalfEven(s.Pos.X), RoundHalfEven(s.Pos.Y),
                static_cast<float>(s.Angle), 0.5f, 0.5f, static_cast<float>(s.Scale),
                static_cast<float>(s.Scale), 255, 255, 255, s.Alpha, s.MatchCount - 4);
    // The exact comparison needs MoveTowardsPoint to end on the target itself, not just near it.
    if (!s.Arrived && s.Pos.X == TargetX && s.Pos.Y == TargetY) {
      s.Arrived = true;
      if (OnAComboArrives) OnAComboArrives(s.MatchCount);
    }
  }
}
