// The aura of an absorbing boss: a bubble that grows to its peak (the moment the player
// loses level time), holds while the boss absorbs and shrinks away, with five sparks.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

class TMonsterAura {
 public:
  enum TPhase : uint8_t { phIdle = 0, phGrowing = 1, phPeak = 2, phShrinking = 3 };
  static constexpr int kSparks = 5;

  struct TSpark {
    int32_t X = 0, Y = 0;
    int32_t Counter = 0;  // position in the spark's frame string, 1..10
    float Angle = 0;
    int32_t Alpha = 0;
    float Scale = 0;
  };

  explicit TMonsterAura(TOmegaImageList* images);

  bool Visible = true;
  int32_t Left = 0, Top = 0;
  int32_t AuraPeakDelayTime = 2000;
  float MaxBubbleSizeRatio = 2.0f;
  float MinBubbleSizeRatio = 0.5f;
  int32_t MaxBubbleAlpha = 240;
  int32_t MinBubbleAlpha = 10;
  int32_t SparksAdjX = -64, SparksAdjY = -45;

  TNotifyEvent OnAuraPeak;
  TNotifyEvent OnAuraPeakWithDelay;

  void Start();
  void Stop();
  // Idle; the delayed peak may fire again.
  void Reset();
  void Update();
  void Draw();

  uint8_t Phase() const { return phase_; }
  float SizeRatio() const { return size_; }
  int32_t Alpha() const { return alpha_; }
  float Rotation() const { return rotation_; }
  float Fade() const { return fade_; }
  const TSpark& Spark(int i) const { return sparks_[i]; }  // 0..4
  // Where the bubble is drawn about.
  TPoint BubbleCentre() const { return TPoint{Left + SparksAdjX + 124, Top + SparksAdjY + 124}; }

 private:
  TOmegaImageList* OmgImgList;
  void PlaceSpark(TSpark& s);

  uint8_t phase_ = phIdle;
  float size_ = 0.5f;
  int32_t alpha_ = 10;
  float rotation_ = 0;
  float fade_ = 0;
  bool fadingIn_ = true;
  TValueUpDown pulse_;
  int32_t peakDelayTimer_ = 0;
  bool peakDelayFired_ = false;
  TSpark sparks_[kSparks];
};
