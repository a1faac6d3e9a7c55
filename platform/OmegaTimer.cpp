/*
 * Turns repeated Pump() calls into timed callbacks by comparing the clock with a stored due time.
 * The frame timer also counts its firings to measure a rate. Due times are set before OnTimer
 * runs, so a window timer's handler that calls SetEnabled has the last word.
 */
#include "platform/OmegaTimer.h"

#include "platform/Platform.h"

TOmegaTimer::TOmegaTimer(plat::IClock* clock) : clock_(clock) {}

bool TOmegaTimer::Pump() {
  if (!Enabled || !clock_) return false;
  const uint64_t now = clock_->NowMicros();
  // A target of 33 gives 30303 microseconds; zero or less gives 0, which fires on each call.
  const uint64_t interval = TargetFPS > 0 ? 1000000u / static_cast<uint64_t>(TargetFPS) : 0;
  if (interval > 0 && nextDue_ != 0 && now < nextDue_) return false;
  // Keep a steady cadence; after a long stall start afresh instead of racing to catch up.
  if (interval == 0 || nextDue_ == 0 || now >= nextDue_ + interval)
    nextDue_ = now + interval;
  else
    nextDue_ += interval;

  if (rateWindowStart_ == 0 || now < rateWindowStart_) {
    rateWindowStart_ = now;
    framesInWindow_ = 0;
  }
  ++framesInWindow_;
  const uint64_t elapsed = now - rateWindowStart_;
  if (elapsed >= 1000000u) {
    // The firing that opened the window is not an interval, hence the minus one: 34 firings over
    // 1000000 microseconds give 33.
    measuredRate_ = static_cast<int>(
        (static_cast<uint64_t>(framesInWindow_ - 1) * 1000000u + elapsed / 2) / elapsed);
    rateWindowStart_ = now;
    framesInWindow_ = 1;
  }
  if (OnTimer) OnTimer();
  return true;
}

uint64_t TOmegaTimer::MicrosUntilDue() const {
  if (!Enabled || !clock_ || TargetFPS <= 0 || nextDue_ == 0) return 0;
  const uint64_t now = clock_->NowMicros();
  return now >= nextDue_ ? 0 : nextDue_ - now;
}

TWindowTimer::TWindowTimer(plat::IClock* clock) : clock_(clock) {}

void TWindowTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled && clock_)
    due_ = clock_->NowMicros() + static_cast<uint64_t>(Interval > 0 ? Interval : 0) * 1000u;
}

bool TWindowTimer::Pump() {
  if (!enabled_ || !clock_) return false;
  const uint64_t now = clock_->NowMicros();
  if (now < due_) return false;
  due_ = now + static_cast<uint64_t>(Interval > 0 ? Interval : 0) * 1000u;
  if (OnTimer) OnTimer();
  return true;
}
