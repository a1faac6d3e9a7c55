/*
 * Each Update spawns by timer and chance, then asks the handlers for the gauge's state, so the
 * bubbles are stepped against this frame's liquid level.
 */
#include "effects/ShuffleBubbleEffectClass.h"

void TShuffleBubbleEffect::Update() {
  triggerTimer_ += FrameInterval;
  if (triggerTimer_ >= TriggerTime) {
    triggerTimer_ = 0;
    if (R(OneTriggerEveryProb) == 0) bubbles_.Spawn(kGaugeArea, 0, MinFloatTime);
  }
  TPoint pos{0, 0};
  if (OnShuffleButtonPosRequest) OnShuffleButtonPosRequest(pos);
  gaugePos_ = pos;
  int32_t vertPos = 0, maxPos = 0, vertAdjust = 0;
  if (OnShuffleButtonEnergyParamsReq) OnShuffleButtonEnergyParamsReq(vertPos, maxPos, vertAdjust);
  // With no handler set both values stay 0, which counts as empty too.
  if (maxPos == vertPos) bubbles_.Clear();  // the gauge is empty
  bubbles_.Step(kGaugeArea, vertPos + vertAdjust, BurstTime);
}
