// Bubbles in the liquid of the manna energy gauge. Nothing draws them: each frame the
// effect asks where the gauge and its liquid are.
#pragma once

#include <cstdint>
#include <functional>

#include "effects/LiquidBubbles.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TShuffleBubbleEffect {
 public:
  static constexpr int kBubbles = 30;
  // Spawn and Step both get this rectangle, so bubbles start and move by the same bounds; it
  // begins at 0, 0 and does not include GaugePos.
  static constexpr TRect kGaugeArea{0, 0, 63, 68};

  using TTubeBubbleEffectTubePosRequestEvent = std::function<void(TPoint& ATubePos)>;
  using TTubeBubbleEffectTubeEnergyParamsReqEvent =
      std::function<void(int32_t& AVertPos, int32_t& AMaxPos, int32_t& AVertAdjust)>;

  explicit TShuffleBubbleEffect(TOmegaImageList* images) : OmgImgList(images) {}

  int32_t OrigBubbleWidth = 18, OrigBubbleHeight = 18;
  int32_t BurstTime = 2 * FrameInterval;
  int32_t MinFloatTime = 3 * FrameInterval;
  // Counted in the unit of FrameInterval, which Update adds each frame; reaching it earns a chance
  // of a bubble, not a certain one.
  int32_t TriggerTime = 90;
  // The argument of R, whose result must be 0 for a spawn: 2 gives about one bubble in two
  // triggers, 1 a bubble at each.
  int32_t OneTriggerEveryProb = 2;
  // Both handlers may be left unset; the values they would fill in then stay at zero.
  TTubeBubbleEffectTubePosRequestEvent OnShuffleButtonPosRequest;
  TTubeBubbleEffectTubeEnergyParamsReqEvent OnShuffleButtonEnergyParamsReq;

  void Update();
  void LocateImages() {}

  TPoint GaugePos() const { return gaugePos_; }
  const TLiquidBubbles<kBubbles>& Bubbles() const { return bubbles_; }

 private:
  TOmegaImageList* OmgImgList;
  int32_t triggerTimer_ = 0;
  TPoint gaugePos_{0, 0};
  TLiquidBubbles<kBubbles> bubbles_;
};
