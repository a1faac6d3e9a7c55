// The part's frame: updates and draws in the layers of the main game scene, and the mouse.
#include "foundation/SharedGlobals.h"
#include "tools/ToolsAndBosses.h"

void TToolsAndBosses::UpdateBosses() {
  for (auto& b : Bosses) b->Update();
  MonsterAura->Update();
  KOStars->Update();
}

void TToolsAndBosses::DrawBoss() {
  if (TBossOpponent* boss = SelectedBoss()) boss->Draw();
  if (!BossLevel) return;
  MonsterAura->Draw();
  KOStars->Draw();
}

void TToolsAndBosses::DrawHitEffects() {
  HammerEffectA->UpdateAndDraw();
  HammerEffectB->UpdateAndDraw();
  CollectorEffect->UpdateAndDraw();
  LightningEffect->UpdateAndDraw();
  BombEffect->UpdateAndDraw();
  BigBombEffect->UpdateAndDraw();
}

void TToolsAndBosses::DrawHammeredObjects() { HammeredObjectsEffect->Draw(); }

void TToolsAndBosses::DrawAbsorbedEnergy() {
  if (ReducedEffects) return;
  AbsorbedEnergy->Update();
  if (BossLevel) AbsorbedEnergy->Draw();
}

void TToolsAndBosses::DrawCarriedTools() {
  MagicKey->Update();
  Broom->Update();
  Aerosol->Update();
  for (auto& t : EnergyTools) t->UpdateAndDraw();
  FlowingToolA->Update();
  FlowingToolB->Update();
  FlowingToolC->Update();
}

void TToolsAndBosses::DrawHangingTools() {
  MagicKey->DrawHanging();
  Broom->DrawHanging();
  Aerosol->DrawHanging();
  for (auto& t : EnergyTools) t->DrawIdle();
  MagicKey->DrawCount();
  Broom->DrawCount();
  Aerosol->DrawCount();
}

bool TToolsAndBosses::MouseDown(int x, int y, int button) {
  bool taken = EnergyToolInHand();
  for (auto& t : EnergyTools) {
    t->MouseDown(x, y, button);
    if (t->Carried()) taken = true;
  }
  MagicKey->MouseDown(x, y, button);
  Broom->MouseDown(x, y, button);
  Aerosol->MouseDown(x, y, button);
  return taken;
}

void TToolsAndBosses::MouseMove(int x, int y) {
  for (auto& t : EnergyTools) t->MouseMove(x, y);
  MagicKey->MouseMove(x, y);
  Broom->MouseMove(x, y);
  Aerosol->MouseMove(x, y);
}
