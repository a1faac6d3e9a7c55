#include "effects/Effects.h"

TEffects::TEffects(TGameContext& context) : ctx_(context) {
  CreateSceneEffects();
}

void TEffects::RegisterScenes(TSceneTable&) {}
void TEffects::UpdateImageSizes() {
  LocateSceneEffectImages();
}

void TEffects::ResetDecorativeEffects() {
  ResetSceneEffects();
}
void TEffects::StartStarsAtTile(TPoint) {}
void TEffects::RefreshPocketDisplay() {}
void TEffects::StartPigeonScoring() {}
