// Golden sparkles that rise (or fall) from the pictured places of a bought upgrade:
// 300 particles, first free, and one pending delayed burst.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"

class TOmegaImageList;

class TScoringDust {
 public:
  static constexpr int kParticles = 300;
  static constexpr int kBurstParticles = 50;

  struct TParticle {
    bool Active = false;
    double X = 0, Y = 0, VX = 0, VY = 0;
    float Alpha = 0, AlphaStep = 0;
    float Scale = 0, ScaleStep = 0;
    float Angle = 0, Spin = 0;
    double DriftX = 0;  // change of VX per frame
    double Accel = 0;   // change of VY per frame, itself changed by GravityAccel
    uint8_t Red = 255, Green = 255, Blue = 0;
  };

  explicit TScoringDust(TOmegaImageList* images) : OmgImgList(images) {}

  float GravityAccel = 0.00008f;
  bool ReverseFall = false;  // true: the particles rise
  float AlphaRatio = 1.0f;

  // The burst at the book picture of (island, slot) DelayMs from now; replaces a pending one.
  void BurstDelayed(int32_t Island, int32_t Slot, int32_t DelayMs);
  void AddParticle(int32_t X, int32_t Y);
  // 50 particles around (X, Y); re-seeds the random source from the clock.
  void Burst(int32_t X, int32_t Y);
  void Draw();
  void Clear();
  void LocateImages();

  // The places of (island 1..5, slot 1..4); 0 points for any other pair.
  static int BookObjectPoints(int32_t Island, int32_t Slot, const TPoint*& Points);

  bool Pending() const { return pending_; }
  int32_t DelayTimer() const { return delayTimer_; }
  const TParticle& Particle(int i) const { return particles_[i]; }  // 1..300
  int ActiveCount() const { return particles_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  bool pending_ = false;
  int32_t delayTimer_ = 0, delay_ = 0;
  int32_t island_ = 1, slot_ = 1;
  TEffectPool<TParticle, kParticles> particles_;
};
