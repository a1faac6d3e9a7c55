// Six large flower motes that drift and wobble over the upgrade book's pictures; the book
// owns it and calls it in every chapter. Normal blending; ignores reduced-effects mode.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"
#include "effects/MoteDrift.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

class TFeatherFlowers {
 public:
  static constexpr int kMotes = 6;
  static constexpr TMoteArea kArea{-60, -60, 1426, 828};

  explicit TFeatherFlowers(TOmegaImageList* images);

  int32_t DustOrigWidth = 27, DustOrigHeight = 27;
  int32_t MoveStepSpeedLimit = 3;
  int32_t MinSize = 35, MaxSize = 48;
  int32_t MinAlpha = 140, MaxAlpha = 185;
  int32_t StartingAlpha = 45;
  int32_t MaxKind = 1;

  void Draw();
  void Reset() { motes_.FreeAll(); }
  void LocateImages();

  const TDriftMote& Mote(int slot) const { return motes_[slot]; }  // 1..6
  const TValueUpDown& Wobble(int slot) const { return wobbles_[slot - 1]; }
  int ActiveCount() const { return motes_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  TEffectPool<TDriftMote, kMotes> motes_;
  TValueUpDown wobbles_[kMotes];  // each slot's rotation in degrees
};
