#include "effects/Effects.h"

#include "foundation/SharedGlobals.h"

TEffects::TEffects(TGameContext& context) : ctx_(context) {
  (void)ctx_;
}

void TEffects::RegisterScenes(TSceneTable&) {}
void TEffects::UpdateImageSizes() {}

void TEffects::ResetDecorativeEffects() {}
void TEffects::StartMatchedParticles(const TSimpleObjectArray&) {}
void TEffects::StartStarsAtTile(TPoint) {}
void TEffects::RefreshPocketDisplay() {}
void TEffects::StartPigeonScoring() {}
void TEffects::GlobalShineNow() {}
void TEffects::StartGeneralShine(TGameSceneValues) {}
bool TEffects::NewDiamondBusy() const {
  return false;
}

// ---- the upgrade book's effects ------------------------------------------------------------

void TEffects::StartSmallLirrelCheer(int, int) { cheerFrame_ = 1; }

void TEffects::UpdateSmallLirrel() {
  if (cheerFrame_ <= 0) return;
  constexpr int kPeakFrame = 16;
  constexpr int kDelayFrames = (3500 + FrameInterval - 1) / FrameInterval;
  const int frame = cheerFrame_++;
  if (frame == kPeakFrame && OnSmallLirrelCheerPeak) OnSmallLirrelCheerPeak();
  if (frame >= kDelayFrames) {
    cheerFrame_ = 0;
    if (OnSmallLirrelAfterCheerUpDelay) OnSmallLirrelAfterCheerUpDelay();
  }
}

void TEffects::StartScoringDustB(float, int, int, int) {}
void TEffects::ClearScoringDustB() {}
void TEffects::DrawScoringDustB() {}
void TEffects::StartCollectorIslandMode(int, int, int) {}
void TEffects::DrawCollectorEffect() {}
void TEffects::SetBookButterflies(bool, int, int) {}
void TEffects::DrawBookButterflies() {}
void TEffects::SetBookFog(int, int, int) {}
void TEffects::DrawBookFog() {}
void TEffects::DrawBookWaves() {}
void TEffects::DrawFeatherFlowers() {}
void TEffects::LaunchConfettiB() {}
void TEffects::ClearConfettiB() {}
void TEffects::DrawConfettiB() {}
void TEffects::ClearConfettiA() {}
void TEffects::UpdateFireworksTrigger() {}
void TEffects::ResetFireworksTrigger() {}
void TEffects::DrawGeneralShine() {}
void TEffects::DrawScreenDust() {}
void TEffects::SetPocketCounts(const TElementsCount&, const TElementsCount[4]) {}
void TEffects::SetPocketShortage(const TElementsCount&) {}
void TEffects::ClearPocketShortage() {}
void TEffects::AddToPocket(TElementKind, float) {}
