// Puffs of dust where falling elements land, a flying tool passes, a spider drops or the
// story text runs: 300 particles, ring drop-while-alive. It has no Visible gate and draws
// nothing at all in reduced-effects mode.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;

class TBounceDustEffect {
 public:
  static constexpr int kParticles = 300;
  static constexpr int kPerBurst = 5;
  static constexpr uint8_t kKinds = 5;

  struct TParticle {
    bool Active = false;
    double X = 0, Y = 0;  // top-left of the sprite
    double VY = 0;
    double Alpha = 0, AlphaStep = 0;
    double Size = 0, SizeStep = 0;  // pixels
    uint8_t Variant = 1;            // 1..3
    uint8_t Row = 1;                // picture row of the kind
  };

  explicit TBounceDustEffect(TOmegaImageList* images, const bool& reducedEffects = kFullEffects)
      : OmgImgList(images), reducedEffects_(reducedEffects) {}

  int32_t OrigDustWidth = 51, OrigDustHeight = 45;

  // Five puffs of Kind 0..4 at the point; another kind adds nothing.
  void Burst(int32_t X, int32_t Y, uint8_t Kind);
  void Draw();
  void Clear() { pool_.FreeAll(); }
  void LocateImages();

  const TParticle& Particle(int slot) const { return pool_[slot]; }  // 1..300
  int RingCounter() const { return pool_.RingCounter(); }
  int ActiveCount() const { return pool_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  const bool& reducedEffects_;  // the game's switch, read as it goes
  TEffectPool<TParticle, kParticles> pool_;
};
