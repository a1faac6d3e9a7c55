// The effects of the front-end, map and book scenes.
#include "effects/Effects.h"
#include "effects/EffectsComponents.h"

namespace {
constexpr TPoint kMapShine{1204, 642};
constexpr TPoint kBookShine{687, 471};
// Added to the panel's position: a panel at (100, 50) puts the shine at (1016, 37).
constexpr TPoint kShopPanelShineOffset{916, -13};
}  // namespace

void TEffects::DrawScreenDust() {
  ScreenDustEffect->Draw();
}

void TEffects::DrawPlayShine() {
  PlayShine->Draw();
}

void TEffects::DrawGeneralShine() {
  GeneralShine->Draw();
}

// Every scene other than gsStickerBook gets the map's spot. Start also restarts the fade-in, so
// calling this each frame would keep the rays nearly invisible.
void TEffects::StartGeneralShine(TGameSceneValues scene) {
  const TPoint at = scene == gsStickerBook ? kBookShine : kMapShine;
  GeneralShine->Left = at.X;
  GeneralShine->Top = at.Y;
  GeneralShine->Start();
}

// Moves the rays without restarting them, so it can follow a sliding panel while the fade-in runs
// on.
void TEffects::SetGeneralShinePos(TPoint panelPos) {
  GeneralShine->Left = panelPos.X + kShopPanelShineOffset.X;
  GeneralShine->Top = panelPos.Y + kShopPanelShineOffset.Y;
}

// Reset comes last so that its prewarm fills the book with fog under the new settings; the puffs
// of the old ones are dropped.
void TEffects::SetBookFog(int topLimit, int moveStep, int alphaAdd) {
  BookFog->TopLimit = topLimit;
  BookFog->MoveStep = moveStep;
  BookFog->AlphaAdd = alphaAdd;
  BookFog->Reset();
}

void TEffects::SetBookButterflies(bool visible, int pink, int blue) {
  BookButterflies->Visible = visible;
  SetBookButterflyCounts(pink, blue);
}

void TEffects::DrawBookFog() {
  BookFog->Draw();
}

void TEffects::DrawBookFlowerMotes() {
  FeatherFlowers->Draw();
}

void TEffects::ResetBookFlowerMotes() {
  FeatherFlowers->Reset();
}

void TEffects::DrawBookButterflies() {
  BookButterflies->Draw();
}

// Both colours pass through 0 first, so each new count is built up from none rather than from the
// previous count.
void TEffects::SetBookButterflyCounts(int pink, int blue) {
  BookButterflies->SetVisiblePinkButterflies(0);
  BookButterflies->SetVisibleBlueButterflies(0);
  BookButterflies->SetVisiblePinkButterflies(pink);
  BookButterflies->SetVisibleBlueButterflies(blue);
}
