/*
 * Counts a value down from 5.8 and plays the sound once, when it reaches 1 or less.
 */
#include "shell/CompletedStampsClass.h"

#include "foundation/GeneralMethods.h"

void TCompletedStamps::StartStamp() {
  // With only island 1 open, no island has been finished yet.
  if (LastOpenedIslandIdx < 2) return;
  island_ = LastOpenedIslandIdx - 1;
  value_ = 5.8f;
  running_ = true;
}

void TCompletedStamps::Update() {
  if (!running_) return;
  value_ -= 0.225f;
  if (!(value_ > 1.0f)) {
    PlaySound("Combo");
    running_ = false;
  }
}
