// The effects of the front-end, map and book scenes.
#include "effects/Effects.h"

namespace {
constexpr TPoint kMapShine{1204, 642};
constexpr TPoint kBookShine{687, 471};
constexpr TPoint kShopPanelShineOffset{916, -13};
constexpr int32_t kBookFogAlpha[5] = {55, 65, 50, 70, 45};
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

void TEffects::StartGeneralShine(TGameSceneValues scene) {
  const TPoint at = scene == gsStickerBook ? kBookShine : kMapShine;
  GeneralShine->Left = at.X;
  GeneralShine->Top = at.Y;
  GeneralShine->Start();
}

void TEffects::SetGeneralShinePos(TPoint panelPos) {
  GeneralShine->Left = panelPos.X + kShopPanelShineOffset.X;
  GeneralShine->Top = panelPos.Y + kShopPanelShineOffset.Y;
}

void TEffects::SetupBookFog(int page) {
  BookFog->TopLimit = 250;
  BookFog->MoveStep = 2;
  BookFog->AlphaAdd = kBookFogAlpha[(page >= 1 && page <= 5 ? page : 1) - 1];
  BookFog->Reset();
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

void TEffects::SetBookButterflyCounts(int pink, int blue) {
  BookButterflies->SetVisiblePinkButterflies(0);
  BookButterflies->SetVisibleBlueButterflies(0);
  BookButterflies->SetVisiblePinkButterflies(pink);
  BookButterflies->SetVisibleBlueButterflies(blue);
}
