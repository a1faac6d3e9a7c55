/*
 * Runs the level clock as a small state machine that Update advances once per call: slide in,
 * fill, run and, on request, slide out. One elapsed value serves both the filling, where it falls
 * from the level time to zero, and the play, where it rises again. StartShowing begins the cycle,
 * and time counts only once the owner has cleared Paused.
 */
#include "round/TubeTimerClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

TTubeTimer::TTubeTimer(TOmegaImageList* images) : OmgImgList(images) {
  Reset();
}

int32_t TTubeTimer::TimeMs() const {
  // The upper limit of one day keeps the milliseconds within 32 bits.
  int32_t t = std::clamp<int32_t>(Time, 1, 24 * 3600);
  return t * 1000;
}

// The elapsed values stay as they were until StartShowing loads the level time.
void TTubeTimer::Reset() {
  phase_ = 0;
  x_ = HideLeft;
  y_ = Top;
  running_ = false;
  warned_ = false;
  absorbing_ = false;
  Paused = true;
}

void TTubeTimer::StartShowing() {
  elapsed_ = TimeMs();
  seconds_ = elapsed_ / 1000;
  phase_ = 1;
}

void TTubeTimer::StartHiding() {
  phase_ = 2;
}

void TTubeTimer::AbsorbTime(int32_t seconds) {
  absorbing_ = true;
  // Summed in 64 bits so a large value cannot overflow, then held within the level: at 290 of 300
  // seconds, absorbing 20 sets the target to 300.
  int64_t target = int64_t(elapsed_) + int64_t(seconds) * 1000;
  absorbTarget_ = int32_t(std::clamp<int64_t>(target, 0, TimeMs()));
}

void TTubeTimer::Update() {
  const int32_t timeMs = TimeMs();
  const int32_t timeSec = timeMs / 1000;
  switch (phase_) {
    case 1:
      x_ -= MoveStep;
      if (x_ <= Left) {
        x_ = Left;
        elapsed_ = timeMs;
        seconds_ = timeSec;
        // A 300-second level fills in steps of 6000 ms, so over 50 updates. The minimum of 1 below
        // keeps the filling from stalling.
        fillStep_ = FillingUpStepFactor > 0 ? timeMs / FillingUpStepFactor : timeMs;
        if (fillStep_ <= 0) fillStep_ = 1;
        phase_ = 3;
      }
      break;
    case 2:
      x_ += MoveStep;
      if (x_ >= HideLeft) {
        x_ = HideLeft;
        phase_ = 0;
      }
      break;
    case 3:
      elapsed_ -= fillStep_;
      if (elapsed_ <= 0) {
        elapsed_ = 0;
        seconds_ = 0;
        running_ = true;
        phase_ = 4;
      }
      break;
    case 4:
      if (running_ && !Paused) {
        elapsed_ = std::min(elapsed_ + FrameInterval, timeMs);
        if (absorbing_) {
          elapsed_ += AbsorbedMiliSecsPerUpdate;
          if (elapsed_ >= absorbTarget_) {
            elapsed_ = absorbTarget_;
            absorbing_ = false;
          }
        }
        seconds_ = elapsed_ / 1000;
        // With the defaults the warning comes at second 272 of 300. The flag is set before the
        // callback and cleared only by Reset, so it comes once.
        if (timeSec - seconds_ <= AlmostTimeUpTimeLeft && !warned_) {
          warned_ = true;
          if (OnAlmostTimeUp) OnAlmostTimeUp(this);
        }
        if (seconds_ >= timeSec) {
          // Stopping before the callback keeps OnTimeUp from firing again on the next update.
          running_ = false;
          seconds_ = timeSec;
          if (OnTimeUp) OnTimeUp(this);
        }
      }
      break;
    default:
      break;
  }
  const double ratio = double(elapsed_) / double(timeMs);
  pixelProgress_ = std::min(MaxPixelProgress, int(RoundHalfEven(ratio * MaxPixelProgress)));
  percentLeft_ = std::clamp(100 - int(RoundHalfEven(ratio * 100.0)), 0, 100);
}
