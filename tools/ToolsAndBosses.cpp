#include "tools/ToolsAndBosses.h"

TToolsAndBosses::TToolsAndBosses(TGameContext& context) : ctx_(context) {
  (void)ctx_;
}

void TToolsAndBosses::RegisterScenes(TSceneTable&) {}
void TToolsAndBosses::UpdateImageSizes() {}

void TToolsAndBosses::ResetEnergyTools() {}
void TToolsAndBosses::PutDownCarriedTools() {}
void TToolsAndBosses::SetEnergyToolsAccessible(bool) {}
void TToolsAndBosses::StartShuffleButtonShine() {}

void TToolsAndBosses::SetPickingToolsEnabled(bool) {}
bool TToolsAndBosses::PickingToolBlocksBoard() const {
  return false;
}
bool TToolsAndBosses::ToolEffectBusy() const {
  return false;
}

void TToolsAndBosses::ResetBosses() {}
void TToolsAndBosses::ApplyBossParams(uint8_t, const TBossParams&) {}
void TToolsAndBosses::SetBossAbsorbAttempts(uint8_t, bool) {}
void TToolsAndBosses::ShowBossHud(uint8_t) {}
void TToolsAndBosses::HideBossHud() {}
