// Cyan sparks that burst from every matched tile: 300 particles, ring drop-while-alive.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "effects/EffectFamily.h"

class TOmegaImageList;
struct TBoardPlace;

class TMatchedCyanEffect {
 public:
  static constexpr int kParticles = 300;
  static constexpr int kPerBurst = 20;

  struct TParticle {
    bool Active = false;
    double X = 0, Y = 0;  // centre of the sprite
    double VX = 0, VY = 0;
    double AX = 0, AY = 0;  // change of the velocity per frame
    double Rise = 0;        // constant vertical drift
    double Alpha = 0, AlphaStep = 0;
    int32_t Frame = 1;  // 1..5
    double Size = 0, SizeStep = 0;
  };

  TMatchedCyanEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t OrigParticleWidth = 38, OrigParticleHeight = 38;

  // A burst on every set tile, column by column.
  void StartOnMask(const TSimpleObjectArray& Mask);
  void Burst(int32_t X, int32_t Y);
  void Draw();
  void Clear() { pool_.FreeAll(); }
  void LocateImages();
  void SetVisible(bool value) { Visible = value; }

  const TParticle& Particle(int slot) const { return pool_[slot]; }  // 1..300
  int RingCounter() const { return pool_.RingCounter(); }
  int ActiveCount() const { return pool_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TEffectPool<TParticle, kParticles> pool_;
};
