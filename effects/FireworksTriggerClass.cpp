/*
 * While active, adds one frame interval per update and calls OnTrigger once for each moment
 * reached.
 */
#include "effects/FireworksTriggerClass.h"

#include "board/BoardGeometry.h"
#include "foundation/SharedGlobals.h"

void TFireworksTrigger::Update() {
  if (!active_) return;
  timer_ += FrameInterval;
  for (int i = 0; i < kMoments; ++i)
    if (!fired_[i] && timer_ >= kMomentMs[i]) {
      fired_[i] = true;
      if (OnTrigger) OnTrigger();
    }
}
