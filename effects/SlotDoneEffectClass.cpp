/*
 * Takes each badge through states 1, 2 and 3 and back to 0, drawing it in all but the last. Start
 * claims the next badge in the ring whatever its state. Draw is the only clock: slides, timers and
 * the shared rotation and scale advance there, so hiding the effect pauses them.
 */
#include "effects/SlotDoneEffectClass.h"

#include "board/BoardGeometry.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

TSlotDoneEffect::TSlotDoneEffect(TOmegaImageList* images) : OmgImgList(images) {
  rotation_.Init(-15, 15, 3, 3);
  scale_.Init(1.0f, 1.1f, 0.01f, 0.011f);
  for (TBadge& b : badges_) b.Popper.SetRatios(1.0, 1.0, 1.35, 0.1, 0.065);
  Clear();
}

void TSlotDoneEffect::Clear() {
  ring_ = 0;
  for (TBadge& b : badges_) {
    b.State = 0;
    b.Popper.Reset();
  }
}

void TSlotDoneEffect::Start(int32_t x) {
  // ring_ is 0 only before the first start after a Clear, then runs 1 to 5: 0 gives 1, and 5 wraps
  // to 1.
  ring_ = ring_ % kBadges + 1;
  TBadge& b = badges_[ring_ - 1];
  b.State = 1;
  b.X = x;
  b.Y = HideYPos;
  b.TargetX = x;
  b.TargetY = ShownYPos;
  b.Alpha = 60;
  b.Timer = 0;
  b.Popper.Pop();
  PlaySound("Combo");
}

void TSlotDoneEffect::Draw() {
  if (!Visible) return;
  rotation_.Step();
  scale_.Step();
  for (TBadge& b : badges_) {
    switch (b.State) {
      case 1:
        ApproachInt(b.Y, ShowingStep, b.TargetY);
        IncCapped(b.Alpha, 30, 255);
        // X equals TargetX from Start on, so the vertical slide decides. By default Y goes from
        // -19 to 17 in four steps of 9.
        if (b.X == b.TargetX && b.Y == b.TargetY) b.State = 2;
        break;
      case 2:
        b.Popper.Update();
        if (IncTimer(b.Timer, ShowingTime)) {
          b.State = 3;
          b.TargetY = HideYPos;
        }
        break;
      case 3:
        b.Alpha = b.Alpha - 30 < 0 ? 0 : b.Alpha - 30;
        if (ApproachInt(b.Y, HidingStep, b.TargetY)) b.State = 0;
        break;
      default:
        break;
    }
    // A badge that has just finished sliding up is skipped in that same frame, without a last
    // draw.
    if (b.State == 0) continue;
    // The shared pulse is multiplied by the badge's own pop, so badges sway together but pop
    // separately.
    const float s = static_cast<float>(scale_.Value * b.Popper.Ratio);
    DrawImageWith(OmgImgList, "SlotDoneShine", b.X - 30, b.Y - 28, rotation_.Value, 0.5f, 0.5f, s,
                  s, 255, 255, 255, 200, 0, 0);
    DrawImageWith(OmgImgList, "SlotDone", b.X, b.Y, rotation_.Value, 0.5f, 0.5f, s, s, 255, 255,
                  255, b.Alpha, 0, 0);
  }
}
