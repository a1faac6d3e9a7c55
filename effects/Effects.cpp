#include "effects/Effects.h"

TEffects::TEffects(TGameContext& context) : ctx_(context) {
  (void)ctx_;
}

void TEffects::RegisterScenes(TSceneTable&) {}
void TEffects::UpdateImageSizes() {}

void TEffects::ResetDecorativeEffects() {}
void TEffects::StartMatchedParticles(const TSimpleObjectArray&) {}
void TEffects::StartStarsAtTile(TPoint) {}
void TEffects::StartPigeonScoring() {}
void TEffects::GlobalShineNow() {}
void TEffects::StartGeneralShine(TGameSceneValues) {}
bool TEffects::NewDiamondBusy() const {
  return false;
}
