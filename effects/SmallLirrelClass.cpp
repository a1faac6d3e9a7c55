/*
 * Cheer arms two clocks that Update advances independently: the swing, moving by 5 a call to 180
 * and back, and the delay timer.
 */
#include "effects/SmallLirrelClass.h"

#include "foundation/GeneralMethods.h"

void TSmallLirrel::Cheer() {
  active_ = true;
  peakReported_ = false;
  swingRising_ = true;
  // swing_ is not reset, so a cheer during a swing goes on from the present angle.
  swingTarget_ = 180;
  delayActive_ = true;
  delayTimer_ = 0;
}

void TSmallLirrel::Update() {
  if (delayActive_ && IncTimer(delayTimer_, AfterCheerPeakDelay)) {
    // Cleared before the handler runs, so that a Cheer called from inside it can arm a new delay.
    delayActive_ = false;
    if (OnAfterCheerUpDelay) OnAfterCheerUpDelay();
  }
  ApproachDouble(swing_, 5, swingTarget_);
  if (swingRising_ && swing_ == swingTarget_) {
    swingRising_ = false;
    swingTarget_ = 0;
  }
  if (swing_ == 0 && swingTarget_ == 0) active_ = false;
  if (swing_ >= CheerUpAngleLimit && !peakReported_) {
    peakReported_ = true;
    if (OnCheerPeak) OnCheerPeak();
  }
}
