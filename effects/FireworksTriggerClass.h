// A timer over the upgrade book that would launch the book's confetti at 1.5, 4.5, 7.5, 10.5
// and 13.5 seconds once active. Nothing activates it: it stays inert and never fires.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TFireworksTrigger {
 public:
  static constexpr int kMoments = 5;
  static constexpr int32_t kMomentMs[kMoments] = {1500, 4500, 7500, 10500, 13500};

  TNotifyEvent OnTrigger;

  // Inactive, timer 0; the fired flags stay as they are.
  void Reset() {
    active_ = false;
    timer_ = 0;
  }
  void Update();

  bool Active() const { return active_; }
  int32_t Timer() const { return timer_; }

 private:
  bool active_ = false;
  int32_t timer_ = 0;
  bool fired_[kMoments] = {};
};
