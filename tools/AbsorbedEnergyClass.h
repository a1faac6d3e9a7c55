// The stream of the time a boss takes: up to 100 particles flying from the level timer to
// the boss, one burst per aura peak.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;

enum TEnergyColor : uint8_t { ecGreen, ecYellow, ecRed };

// Red below 41 percent of the level time left, yellow from 41 to 77, green above.
TEnergyColor EnergyColorForPercent(double PercentLeft);

class TAbsorbedEnergy {
 public:
  static constexpr int kParticles = 100;
  static constexpr double kReferenceDistance = 433.0;

  struct TParticle {
    bool Active = false;
    TDoublePoint Source, Pos, Target, Step;
    uint8_t Kind = 1;  // 1..5
    int32_t Angle = 0;
    float Alpha = 0;
    float Scale = 0;
    float DistRatio = 1;
    float ScaleStep = 0;
  };

  explicit TAbsorbedEnergy(TOmegaImageList* images) : OmgImgList(images) {}

  bool Visible = true;
  TEnergyColor EnergyColor = ecGreen;
  int32_t AbsorbInterval = 1750;

  void SetSourcePos(TPoint P) { source_ = P; }
  void SetTargetPos(TPoint P) { target_ = P; }
  void StartAbsorbing();
  void Reset();
  void Update();
  void Draw();

  bool Emitting() const { return emitting_; }
  int32_t ActiveCount() const;
  const TParticle& Particle(int i) const { return particles_[i - 1]; }  // 1..100
  int RingIndex() const { return ring_; }
  TPoint SourcePos() const { return source_; }
  TPoint TargetPos() const { return target_; }

 private:
  TOmegaImageList* OmgImgList;
  void Emit();

  bool emitting_ = false;
  int32_t timer_ = 0;
  TPoint source_{600, 200};
  TPoint target_{200, 450};
  TParticle particles_[kParticles];
  int ring_ = 0;
};
