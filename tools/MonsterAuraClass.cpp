/*
 * Animates a bubble and its sparks around one place on the screen. Start begins the growth, Update
 * carries it on to the peak, where it holds until Stop sets it shrinking and at last idle. Update
 * does the stepping and Draw only reads the result; both do nothing while the aura is hidden or
 * idle. Bubble and sparks are multiplied by one shared fade factor.
 */
#include "tools/MonsterAuraClass.h"

#include <algorithm>

#include "board/BoardGeometry.h"
#include "board/BoardViewDraw.h"
#include "foundation/AnimDataClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "tools/BossLooks.h"

namespace {
const char kSparkSeq[] = "1122334455";
// Draw indexes the string with Counter - 1, so this has to equal its number of characters; each
// digit lasts two updates.
constexpr int32_t kSparkSeqLength = 10;
}  // namespace

TMonsterAura::TMonsterAura(TOmegaImageList* images) : OmgImgList(images) {
  pulse_.Init(-0.05f, 0.05f, 0.003f, 0.003f);
  for (TSpark& s : sparks_) {
    PlaceSpark(s);
    s.Counter = 0;
  }
}

void TMonsterAura::PlaceSpark(TSpark& s) {
  s.Angle = static_cast<float>(30 + 30 * Random(12));
  s.X = Left + SparksAdjX + 13 * Random(20);
  s.Y = Top + SparksAdjY + 13 * Random(20);
  s.Alpha = 120 + 10 * Random(11);
  s.Scale = 0.5f + 0.15f * static_cast<float>(Random(5));
}

void TMonsterAura::Start() {
  phase_ = phGrowing;
  fade_ = 0;
  fadingIn_ = true;
  rotation_ = 0;
  size_ = MinBubbleSizeRatio;
  alpha_ = MinBubbleAlpha;
}

void TMonsterAura::Stop() {
  phase_ = phShrinking;
  fadingIn_ = false;
}

void TMonsterAura::Reset() {
  phase_ = phIdle;
  peakDelayTimer_ = 0;
  peakDelayFired_ = false;
}

void TMonsterAura::Update() {
  if (!Visible || phase_ == phIdle) return;
  switch (phase_) {
    case phGrowing:
      size_ += 0.1f;
      alpha_ = std::min(alpha_ + 12, MaxBubbleAlpha);
      if (size_ >= MaxBubbleSizeRatio) {
        size_ = MaxBubbleSizeRatio;
        // The phase changes before the event, so a handler that calls Stop is not overruled.
        phase_ = phPeak;
        if (OnAuraPeak) OnAuraPeak();
      }
      break;
    case phPeak:
      // The flag keeps the event to one firing until Reset; Start clears neither the flag nor the
      // timer.
      if (IncTimer(peakDelayTimer_, AuraPeakDelayTime) && !peakDelayFired_) {
        peakDelayFired_ = true;
        if (OnAuraPeakWithDelay) OnAuraPeakWithDelay();
      }
      break;
    case phShrinking:
      alpha_ -= 10;
      if (alpha_ <= MinBubbleAlpha) {
        alpha_ = MinBubbleAlpha;
        phase_ = phIdle;
      }
      // The bubble goes on growing while it fades: from alpha 190 down to 10 takes 18 updates and
      // adds 1.35 to the size.
      size_ += 0.075f;
      break;
  }
  pulse_.Step();
  rotation_ += 0.45f;
  if (rotation_ >= 360.0f) rotation_ -= 360.0f;
  if (fadingIn_)
    fade_ = std::min(1.0f, fade_ + 0.03f);
  else
    fade_ = std::max(0.0f, fade_ - 0.04f);
  for (TSpark& s : sparks_) {
    s.Counter += 1;
    if (s.Counter > kSparkSeqLength) {
      s.Counter = 1;
      PlaceSpark(s);
    }
  }
}

void TMonsterAura::Draw() {
  if (!Visible || phase_ == phIdle) return;
  const int32_t half = boss_looks::kAuraTile / 2;
  const TPoint c = BubbleCentre();
  // The picture is drawn at 0.7 of the size ratio: 280 pixels across at the peak.
  const float scale = size_ * 0.7f * (1.0f + pulse_.Value);
  DrawFrameEx(OmgImgList, "MonsterAura", c.X - half, c.Y - half, rotation_, 0.5f, 0.5f, scale,
              scale, 255, 255, 255, RoundHalfEven(alpha_ * fade_), 0, 2);
  const int32_t sparkHalf = boss_looks::kAuraSparkTile / 2;
  for (const TSpark& s : sparks_) {
    if (s.Counter < 1 || s.Counter > kSparkSeqLength) continue;
    DrawFrameEx(OmgImgList, "MonsterAuraSpark", s.X - sparkHalf, s.Y - sparkHalf, s.Angle, 0.5f,
                0.5f, s.Scale, s.Scale, 255, 255, 255, RoundHalfEven(s.Alpha * fade_),
                TAnimData::FrameOf(kSparkSeq[s.Counter - 1]), 2);
  }
}
