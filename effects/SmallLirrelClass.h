// The timer of the purchase reward: a cheer whose swing climbs to 180 degrees and back,
// reporting its peak once, and a second event 3.5 s after the cheer began. Draws nothing.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TSmallLirrel {
 public:
  explicit TSmallLirrel(TOmegaImageList* images) : OmgImgList(images) {}

  int32_t BuySlotsIslandIdx = 1;  // the latest purchase, carried to the handlers
  int32_t BuySlotsSlotIdx = 1;
  int32_t CheerUpAngleLimit = 80;
  int32_t AfterCheerPeakDelay = 3500;
  TNotifyEvent OnCheerPeak;
  TNotifyEvent OnAfterCheerUpDelay;

  // Restarts both events.
  void Cheer();
  void Update();

  bool Active() const { return active_; }
  double Swing() const { return swing_; }
  bool DelayActive() const { return delayActive_; }

 private:
  TOmegaImageList* OmgImgList;
  double swing_ = 0, swingTarget_ = 0;
  bool swingRising_ = false;
  bool peakReported_ = false;
  bool delayActive_ = false;
  int32_t delayTimer_ = 0;
  bool active_ = false;
};
