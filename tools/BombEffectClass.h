// A burst of 20 spinning particles where the bomb tool or a fruit bomb goes off. The
// particle and its start are shared with the big bomb's burst.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

struct TBombParticle {
  bool Active = false;
  double X = 0, Y = 0, VX = 0, VY = 0;
  float Angle = 0, Spin = 0, Scale = 0, Alpha = 0;
  uint8_t Kind = 1;   // 1..5
  uint8_t Blend = 0;  // 0 for particles 1..9, 2 for 10..20
};

constexpr int kBombParticles = 20;

// Every particle started around (X, Y) + Offset with alpha AlphaBase + AlphaStep x R(7),
// whether or not earlier ones are still flying.
void StartBombParticles(TBombParticle (&Particles)[kBombParticles], int32_t X, int32_t Y,
                        TPoint Offset, float AlphaBase, float AlphaStep);
// Turn, then the sprite: large tiles 0..4, small tiles 5..9 while the scale is at most 2.
void MoveAndTurnBombParticle(TBombParticle& P);
void DrawBombParticle(TOmegaImageList* List, const TBombParticle& P);

class TBombEffect {
 public:
  explicit TBombEffect(TOmegaImageList* images) : OmgImgList(images) {}

  bool Visible = true;
  TPoint StartOffset{-32, -32};

  void Start(int32_t X, int32_t Y);
  void Reset();
  void UpdateAndDraw();

  bool AnyActive() const;
  const TBombParticle& Particle(int i) const { return particles_[i - 1]; }  // 1..20

 private:
  TOmegaImageList* OmgImgList;
  TBombParticle particles_[kBombParticles];
};
