// A rocket, seen only as its trail of sparks, climbs from a corner to (683, 215) and bursts
// into confetti that fly outward, then fall and twirl until they leave the bottom of the
// screen. 100 sparks and 110 pieces of confetti, each pool first free.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"

class TOmegaImageList;

class TConfettiFireworks {
 public:
  static constexpr int kSparks = 100;
  static constexpr int kConfetti = 110;
  static constexpr double kBurstX = 683, kBurstY = 215;

  enum : uint8_t { stIdle = 0, stClimbing = 1, stBursting = 2, stConfetti = 3 };

  struct TSpark {
    bool Active = false;
    double X = 0, Y = 0;
    int32_t Alpha = 0;
    float Scale = 0;
    float Angle = 0;
    uint8_t Kind = 1;
  };
  struct TConfetti {
    bool Active = false;
    double X = 0, Y = 0;
    double DestX = 0, DestY = 0;
    double StepX = 0, StepY = 0;
    int32_t Alpha = 0;
    int32_t Angle = 0;
    float SizeRatio = 0;
    bool Growing = false;
    uint8_t Kind = 1, Colour = 1;
    float FallSpeed = 0, MaxFallSpeed = 0;
    bool Released = false;
  };

  explicit TConfettiFireworks(TOmegaImageList* images) : OmgImgList(images) { Clear(); }

  uint8_t MaxConfettiKind = 4;
  uint8_t MaxConfettiColor = 3;
  float MaxConfettiSizeRatio = 0.53f;
  int32_t MaxConfettiAlpha = 240;
  int32_t TimeToSyncExplodeParticlesToDest = 2000;

  // A new rocket from (X, Y); the sparks of a running show vanish, its confetti keep falling.
  // Plays "Fireworks" and re-seeds the random source from the clock.
  void Launch(int32_t X, int32_t Y);
  void Draw();
  void Clear();

  // The confetti sheet has 3 x 2 tiles: the colour picks the column, the kind the row, so a
  // new colour always shows as a new tile.
  static int32_t ConfettiFrame(uint8_t Kind, uint8_t Colour);

  uint8_t State() const { return state_; }
  double RocketX() const { return rocketX_; }
  double RocketY() const { return rocketY_; }
  int32_t SyncTimer() const { return syncTimer_; }
  const TSpark& Spark(int i) const { return sparks_[i]; }          // 1..100
  const TConfetti& Confetti(int i) const { return confetti_[i]; }  // 1..110
  int ActiveSparks() const { return sparks_.ActiveCount(); }
  int ActiveConfetti() const { return confetti_.ActiveCount(); }

 private:
  TOmegaImageList* OmgImgList;
  void AddSpark();
  void AddConfetti(double PX, double PY);
  void StepSparks();
  void StepConfetti();

  uint8_t state_ = stIdle;
  double rocketX_ = 0, rocketY_ = 0;
  double rocketStepX_ = 0, rocketStepY_ = 0;
  int32_t syncTimer_ = 0;
  TEffectPool<TSpark, kSparks> sparks_;
  TEffectPool<TConfetti, kConfetti> confetti_;
};
