// The big bomb's burst: larger and brighter than the bomb's, and it reports once, at full
// size, that the board must explode.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/BombEffectClass.h"

using TBigBombFullExplosion = std::function<void(TPoint HitTilePos)>;

class TBigBombEffect {
 public:
  explicit TBigBombEffect(TOmegaImageList* images) : OmgImgList(images) {}

  bool Visible = true;
  TPoint StartOffset{-42, -65};
  TBigBombFullExplosion OnFullExplosion;

  void Start(int32_t X, int32_t Y, TPoint Tile);
  void Reset();
  void UpdateAndDraw();

  bool AnyActive() const;
  // Started and not at full size yet: the board has still to explode.
  bool ExplosionPending() const { return !fired_ && AnyActive(); }
  const TBombParticle& Particle(int i) const { return particles_[i - 1]; }  // 1..20

 private:
  TOmegaImageList* OmgImgList;
  TBombParticle particles_[kBombParticles];
  TPoint tile_;
  bool fired_ = false;
};
