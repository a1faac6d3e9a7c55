// The rewards and bubbles of a level: the knock-out's confetti, the stage result's pigeon with
// the dust it leaves, and the bubbles in the time tube and the energy gauge.
#include "effects/Effects.h"
#include "effects/EffectsComponents.h"
#include "foundation/SharedGlobals.h"

// Creates the level's reward effects and ties them to the owner. The pigeon's dust goes through
// ScoringDustA, so both must exist before the pigeon starts.
void TEffects::CreateRewardEffects() {
  TOmegaImageList* list = &ctx_.Images;
  ConfettiFireworksA = std::make_unique<TConfettiFireworks>(list);
  ScoringDustA = std::make_unique<TScoringDust>(list);
  ScoringDustA->ReverseFall = false;
  ScoringDustA->AlphaRatio = 1.0f;

  PigeonScoring = std::make_unique<TPigeonScoring>(list);
  // Dust is denser on the left: x = 599 leaves 3 particles per position update, x = 600 leaves 2.
  // The offsets are even steps of 18 to 48 across and 65 to 95 down, so a pigeon at (100, 200)
  // drops dust between (118, 265) and (148, 295).
  PigeonScoring->OnPosUpdate = [this](int32_t x, int32_t y) {
    const int n = x < 600 ? 3 : 2;
    for (int i = 0; i < n; ++i) {
      // Two separate statements fix the order of the random draws; as arguments of one call their
      // order would be unspecified.
      const int32_t dx = 18 + 2 * R(16);  // X drawn before Y
      const int32_t dy = 65 + 2 * R(16);
      ScoringDustA->AddParticle(x + dx, y + dy);
    }
  };

  TubeBubbleEffect = std::make_unique<TTubeBubbleEffect>(list);
  // Without a handler the position keeps the value the bubble effect passed in; the three requests
  // below work the same way.
  TubeBubbleEffect->OnTubePosRequest = [this](TPoint& pos) {
    if (OnTubePosQuestion) pos = OnTubePosQuestion();
  };
  TubeBubbleEffect->OnTubeEnergyParamsReq = [this](int32_t& vertPos, int32_t& maxPos,
                                                   int32_t& vertAdjust, int32_t& percentLeft) {
    if (OnTubeLiquidQuestion) OnTubeLiquidQuestion(vertPos, maxPos, vertAdjust, percentLeft);
  };

  ShuffleBubbleEffect = std::make_unique<TShuffleBubbleEffect>(list);
  ShuffleBubbleEffect->OnShuffleButtonPosRequest = [this](TPoint& pos) {
    if (OnGaugePosQuestion) pos = OnGaugePosQuestion();
  };
  ShuffleBubbleEffect->OnShuffleButtonEnergyParamsReq = [this](int32_t& vertPos, int32_t& maxPos,
                                                               int32_t& vertAdjust) {
    if (OnGaugeLiquidQuestion) OnGaugeLiquidQuestion(vertPos, maxPos, vertAdjust);
  };
}

void TEffects::LocateRewardEffectImages() {
  ScoringDustA->LocateImages();
  TubeBubbleEffect->LocateImages();
  ShuffleBubbleEffect->LocateImages();
}

// The pigeon is stopped before the dust is cleared, so its position updates can't leave new
// particles behind.
void TEffects::ResetRewardEffects() {
  TubeBubbleEffect->Clear();
  PigeonScoring->Stop();
  ConfettiFireworksA->Clear();
  ScoringDustA->Clear();
}

void TEffects::StartConfettiFireworks(int x, int y) {
  ConfettiFireworksA->Launch(x, y);
}

void TEffects::StartPigeonScoring() {
  PigeonScoring->Start();
}

// Reduced effects freeze the tube's bubbles, while UpdateGaugeBubbles runs in either mode.
void TEffects::UpdateTubeBubbles() {
  if (!ctx_.ReducedEffects) TubeBubbleEffect->Update();
}

void TEffects::DrawGameConfetti() {
  if (!ctx_.ReducedEffects) ConfettiFireworksA->Draw();
}

void TEffects::UpdateGaugeBubbles() {
  ShuffleBubbleEffect->Update();
}

void TEffects::DrawPigeonScoring() {
  PigeonScoring->Draw();
}
