/*
 * Update spawns first, using the interval, odds and rise chosen from the previous frame's energy;
 * the handlers then supply this frame's values, which set the pace for the next.
 */
#include "effects/TubeBubbleEffectClass.h"

void TTubeBubbleEffect::Clear() {
  spawnTimer_ = 0;
  bubbles_.Clear();
}

void TTubeBubbleEffect::Update() {
  spawnTimer_ += FrameInterval;
  if (spawnTimer_ >= spawnInterval_) {
    spawnTimer_ = 0;
    if (R(spawnOdds_) == 0) bubbles_.Spawn(kTubeArea, extraRise_, MinFloatTime);
  }
  TPoint pos{0, 0};
  if (OnTubePosRequest) OnTubePosRequest(pos);
  tubePos_ = pos;
  // left starts from the last known percentage, so a handler that does not touch it leaves the
  // pace unchanged.
  int32_t vertPos = 0, maxPos = 0, vertAdjust = 0, left = energyLeft_;
  if (OnTubeEnergyParamsReq) OnTubeEnergyParamsReq(vertPos, maxPos, vertAdjust, left);
  energyLeft_ = left;
  // The first match wins: 20 fails here, passes the next test and gives interval 20, odds 2 and
  // rise 2.5.
  if (left <= 10) {
    spawnInterval_ = 10, spawnOdds_ = 1, extraRise_ = 3.5;
  } else if (left <= 25) {
    spawnInterval_ = 20, spawnOdds_ = 2, extraRise_ = 2.5;
  } else if (left <= 50) {
    spawnInterval_ = 50, spawnOdds_ = 3, extraRise_ = 1.5;
  } else {
    spawnInterval_ = 90, spawnOdds_ = 5, extraRise_ = 0;
  }
  if (left <= 0) bubbles_.Clear();
  bubbles_.Step(kTubeArea, vertPos + vertAdjust, BurstTime);
}
