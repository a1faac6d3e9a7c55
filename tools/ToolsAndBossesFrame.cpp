// The part's frame: updates and draws in the layers of the main game scene, and the mouse.
#include "foundation/SharedGlobals.h"
#include "tools/ToolsAndBosses.h"

void TToolsAndBosses::UpdateBosses() {
  for (auto& b : Bosses) b->Update();
  MonsterAura->Update();
  KOStars->Update();
  if (!ReducedEffects) AbsorbedEnergy->Update();
  MagicKey->Update();
  Broom->Update();
  Aerosol->Update();
  FlowingToolA->Update();
  FlowingToolB->Update();
  FlowingToolC->Update();
}

void TToolsAndBosses::DrawBoss() {
  if (TBossOpponent* boss = SelectedBoss()) boss->Draw();
  if (BossLevel) MonsterAura->Draw();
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

void TToolsAndBosses::DrawBossOverlays() {
  if (!BossLevel) return;
  KOStars->Draw();
  if (!ReducedEffects) AbsorbedEnergy->Draw();
}

void TToolsAndBosses::DrawCarriedTools() {
  for (auto& t : EnergyTools) t->UpdateAndDraw();
}

void TToolsAndBosses::DrawHangingTools() {
  for (auto& t : EnergyTools) t->DrawIdle();
}

// The picking tools come first; each leaves the mouse alone while another of them is busy.
void TToolsAndBosses::PickingToolsMouse(int x, int y, int button, bool down) {
  auto pass = [&](TPickingTool& t) {
    if (down)
      t.MouseDown(x, y, button);
    else
      t.MouseMove(x, y);
  };
  if (!Broom->IsBusy() && !Aerosol->IsBusy()) pass(*MagicKey);
  if (!MagicKey->IsHeld() && !Aerosol->IsBusy()) pass(*Broom);
  if (!MagicKey->IsHeld() && !Broom->IsBusy()) pass(*Aerosol);
}

bool TToolsAndBosses::MouseDown(int x, int y, int button) {
  PickingToolsMouse(x, y, button, true);
  bool taken = EnergyToolInHand();
  for (auto& t : EnergyTools) {
    t->MouseDown(x, y, button);
    if (t->Carried()) taken = true;
  }
  return taken;
}

void TToolsAndBosses::MouseMove(int x, int y) {
  PickingToolsMouse(x, y, 0, false);
  for (auto& t : EnergyTools) t->MouseMove(x, y);
}
