/*
 * Keeps a pool of particles that stream from a source point to a target point. StartAbsorbing
 * opens a timed burst; Update then adds one particle per call until the timer reaches
 * AbsorbInterval, and it moves, turns, enlarges and fades those in flight, which carry on after
 * the burst has ended. Source and target are copied into a particle when it is emitted, so later
 * changes affect new particles only. Draw just reads this state and tints it by EnergyColor.
 */
#include "tools/AbsorbedEnergyClass.h"

#include <algorithm>
#include <cmath>

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/SharedGlobals.h"
#include "tools/BossLooks.h"

TEnergyColor EnergyColorForPercent(double PercentLeft) {
  if (PercentLeft < 41) return ecRed;
  if (PercentLeft <= 77) return ecYellow;
  return ecGreen;
}

void TAbsorbedEnergy::StartAbsorbing() {
  emitting_ = true;
  timer_ = 0;
}

void TAbsorbedEnergy::Reset() {
  for (TParticle& p : particles_) p.Active = false;
  emitting_ = false;
  timer_ = 0;
}

int32_t TAbsorbedEnergy::ActiveCount() const {
  return static_cast<int32_t>(std::count_if(particles_, particles_ + kParticles,
                                            [](const TParticle& p) { return p.Active; }));
}

void TAbsorbedEnergy::Emit() {
  // ring_ runs from 1 to kParticles and then back to 1, so slot 100 is followed by slot 1 and the
  // oldest particle is overwritten even if it is still flying.
  ring_ = ring_ >= kParticles ? 1 : ring_ + 1;
  TParticle& p = particles_[ring_ - 1];
  p.Active = true;
  p.Source = p.Pos = TDoublePoint{double(source_.X), double(source_.Y)};
  p.Target = TDoublePoint{double(target_.X), double(target_.Y)};
  p.Kind = static_cast<uint8_t>(1 + Random(5));
  p.Angle = 30 * Random(12);
  p.Alpha = static_cast<float>(60 + 7 * Random(7));
  p.Scale = 0.4f;
  const double dist = std::hypot(p.Target.X - p.Pos.X, p.Target.Y - p.Pos.Y);
  // A stream onto its own source has nowhere to fly: the particle ends on its first step.
  p.DistRatio = dist > 0 ? static_cast<float>(dist / kReferenceDistance) : 1.0f;
  // Longer paths grow and fade more slowly: at distance 866 the ratio is 2, so a step adds 0.0145
  // to the scale and takes 0.5 off the alpha.
  p.ScaleStep = 0.029f / p.DistRatio;
  StepsTowardsD(p.Pos, p.Target, 10, p.Step);
}

void TAbsorbedEnergy::Update() {
  if (!Visible) return;
  if (timer_ < AbsorbInterval) {
    timer_ += FrameInterval;
    if (timer_ >= AbsorbInterval) emitting_ = false;
  }
  if (emitting_) Emit();
  for (TParticle& p : particles_) {
    if (!p.Active) continue;
    MoveTowardsPoint(p.Pos.X, p.Pos.Y, p.Step.X, p.Step.Y, p.Target.X, p.Target.Y);
    p.Angle += 7;
    if (p.Angle >= 360) p.Angle -= 360;
    p.Scale += p.ScaleStep;
    p.Alpha -= 1.0f / p.DistRatio;
    if (p.Alpha < 5) p.Active = false;
    if (SameDoublePoint(p.Pos, p.Target)) p.Active = false;
  }
}

void TAbsorbedEnergy::Draw() {
  if (!Visible) return;
  static const int32_t kColour[3][3] = {{110, 255, 120}, {255, 226, 70}, {255, 80, 70}};
  const int32_t* c = kColour[EnergyColor <= ecRed ? EnergyColor : ecGreen];
  const int32_t half = boss_looks::kEnergyParticleTile / 2;
  for (const TParticle& p : particles_) {
    if (!p.Active) continue;
    // Drawn at twice its alpha, additively: the stream reads over a bright board.
    DrawFrameEx(OmgImgList, "AbsorbedEnergy", RoundHalfEven(p.Pos.X) - half,
                RoundHalfEven(p.Pos.Y) - half, static_cast<float>(p.Angle), 0.5f, 0.5f, p.Scale,
                p.Scale, c[0], c[1], c[2], std::min(255, RoundHalfEven(p.Alpha * 2.0f)), p.Kind - 1,
                2);
  }
}
