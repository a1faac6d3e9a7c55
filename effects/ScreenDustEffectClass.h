// Up to 12 glowing specks drifting over the whole screen in most scenes: first free, one new
// speck a frame until all slots live. Stops completely in reduced-effects mode.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"
#include "effects/MoteDrift.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;

class TScreenDustEffect {
 public:
  static constexpr int kMotes = 12;
  static constexpr TMoteArea kArea{-10, -10, 1376, 778};

  explicit TScreenDustEffect(TOmegaImageList* images, const bool& reducedEffects = kFullEffects)
      : OmgImgList(images), reducedEffects_(reducedEffects) {}

  int32_t DustOrigWidth = 27, DustOrigHeight = 27;
  int32_t MoveStepSpeedLimit = 6;
  int32_t MinSize = 7, MaxSize = 9;
  int32_t MinAlpha = 45, MaxAlpha = 180;
  int32_t StartingAlpha = 15;
  int32_t MaxKind = 3;

  void Draw();
  void Clear() { motes_.FreeAll(); }
  void LocateImages();

  const TDriftMote& Mote(int slot) const { return motes_[slot]; }  // 1..12
  int ActiveCount() const { return motes_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  const bool& reducedEffects_;  // the game's switch, read as it goes
  TEffectPool<TDriftMote, kMotes> motes_;
};
