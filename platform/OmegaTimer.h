// The frame timer (target frames per second, measured rate) and the one-shot window timer.
// Both are driven by the main loop calling Pump() with the back end's clock.
#pragma once

#include <cstdint>
#include <functional>

namespace plat {
class IClock;
}

class TOmegaTimer {
 public:
  explicit TOmegaTimer(plat::IClock* clock);

  int TargetFPS = 33;
  bool Enabled = false;
  std::function<void()> OnTimer;

  // Fires OnTimer when the next frame is due (at most once per call). Returns true if fired.
  bool Pump();
  // Microseconds until the next frame is due (0 when due now or disabled).
  uint64_t MicrosUntilDue() const;
  // Frames per second measured over the last second of fired frames.
  int FrameRate() const { return measuredRate_; }

 private:
  plat::IClock* clock_;
  uint64_t nextDue_ = 0;
  uint64_t rateWindowStart_ = 0;
  int framesInWindow_ = 0;
  int measuredRate_ = 0;
};

// A window timer: when Enabled, fires OnTimer after Interval milliseconds, again every
// Interval while it stays enabled (the game disables it in its handler: a one-shot).
class TWindowTimer {
 public:
  explicit TWindowTimer(plat::IClock* clock);

  int Interval = 100;
  std::function<void()> OnTimer;

  void SetEnabled(bool enabled);  // enabling restarts the interval
  bool Enabled() const { return enabled_; }
  bool Pump();

 private:
  plat::IClock* clock_;
  bool enabled_ = false;
  uint64_t due_ = 0;
};
