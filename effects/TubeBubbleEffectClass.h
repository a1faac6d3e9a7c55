// Bubbles in the liquid of the boss level's time tube; they rise livelier the less time is
// left. Nothing draws them: each frame the effect asks where the tube and its liquid are.
#pragma once

#include <cstdint>
#include <functional>

#include "effects/LiquidBubbles.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

using TTubeBubbleEffectTubePosRequestEvent = std::function<void(TPoint& ATubePos)>;
using TTubeBubbleEffectTubeEnergyParamsReqEvent = std::function<void(
    int32_t& AVertPos, int32_t& AMaxPos, int32_t& AVertAdjust, int32_t& AEnergyLeftPercentage)>;

class TTubeBubbleEffect {
 public:
  static constexpr int kBubbles = 30;
  static constexpr TRect kTubeArea{36, 28, 58, 332};

  explicit TTubeBubbleEffect(TOmegaImageList* images) : OmgImgList(images) {}

  int32_t OrigSurfaceWidth = 32, OrigSurfaceHeight = 10;
  int32_t OrigBubbleWidth = 18, OrigBubbleHeight = 18;
  int32_t BurstTime = 2 * FrameInterval;
  int32_t MinFloatTime = 3 * FrameInterval;
  TTubeBubbleEffectTubePosRequestEvent OnTubePosRequest;
  TTubeBubbleEffectTubeEnergyParamsReqEvent OnTubeEnergyParamsReq;

  void Update();
  void Clear();
  void LocateImages() {}

  int32_t SpawnInterval() const { return spawnInterval_; }
  int32_t SpawnOdds() const { return spawnOdds_; }
  int32_t EnergyLeftPercentage() const { return energyLeft_; }
  TPoint TubePos() const { return tubePos_; }
  const TLiquidBubbles<kBubbles>& Bubbles() const { return bubbles_; }

 private:
  TOmegaImageList* OmgImgList;
  int32_t spawnTimer_ = 0;
  int32_t spawnInterval_ = 100;
  int32_t spawnOdds_ = 6;
  double extraRise_ = 0;
  int32_t energyLeft_ = 0;
  TPoint tubePos_{0, 0};
  TLiquidBubbles<kBubbles> bubbles_;
};
