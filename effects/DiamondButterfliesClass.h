// A burst of glowing butterflies around the new gem when it reaches the middle of the
// screen: 20 butterflies, each burst replaces all of them. They speed up and slow down at
// random, turn their heads along their flight and fade out.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"

class TOmegaImageList;

class TDiamondButterflies {
 public:
  static constexpr int kButterflies = 20;
  // Speeds from -0.384 to 0.384 at the burst become this.
  static constexpr double kSlowSpeedLimit = 0.384;
  static constexpr double kSlowSpeedReplacement = 0.448;

  struct TButterfly {
    bool Active = false;
    double X = 0, Y = 0;  // top-left of the sprite
    double VX = 0, VY = 0;
    bool Accelerating = false;
    int32_t ChangeTimer = 0, ChangeInterval = 0;  // ms
    float Rate = 0;                               // speed change per frame; may become negative
    float Size = 0, SizeGrow = 0;
    float Angle = 0;  // degrees
    float Alpha = 0, AlphaStep = 0;
    uint8_t FlapPos = 0;  // 1-based position in the flap sequence
    uint8_t Colour = 1;   // 1..3
  };

  explicit TDiamondButterflies(TOmegaImageList* images) : OmgImgList(images) {}

  bool Visible = true;
  float MaxMoveStep = 4.8f;  // largest speed per axis
  float MaxSize = 0.8f;
  int32_t MinAlpha = 20;  // a butterfly fading below this ends

  // Replaces all 20 butterflies with a new burst around the point.
  void Burst(int32_t X, int32_t Y);
  void Draw();
  void Clear() { pool_.FreeAll(); }
  void SetVisible(bool value) { Visible = value; }

  const TButterfly& Butterfly(int slot) const { return pool_[slot]; }  // 1..20
  int ActiveCount() const { return pool_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  TEffectPool<TButterfly, kButterflies> pool_;
};
