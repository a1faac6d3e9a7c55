// The part's frame: updates and draws in the layers of the main game scene, and the mouse.
#include "foundation/SharedGlobals.h"
#include "tools/ToolsAndBosses.h"
#include "tools/ToolsAndBossesComponents.h"

// Advances and draws the bosses, tools and effects in separate layers, and hands the mouse to the
// tools. All bosses are updated, but DrawBoss shows just the selected one. Several draw methods
// also advance what they draw, so leaving one out of a frame halts its effects and calling it
// twice speeds them up. Mouse events go to the picking tools first and then to the energy tools.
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

void TToolsAndBosses::DrawHammeredObjects() {
  HammeredObjectsEffect->Draw();
}

void TToolsAndBosses::DrawAbsorbedEnergy() {
  // Reduced effects skip the update as well, so the energy stands still instead of moving on
  // unseen.
  if (ctx_.ReducedEffects) return;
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
  // Counts are drawn after all hanging tools, so no tool covers a number.
  MagicKey->DrawCount();
  Broom->DrawCount();
  Aerosol->DrawCount();
}

// The picking tools come first; each leaves the mouse alone while another of them is busy.
void TToolsAndBosses::PickingToolsMouse(int x, int y, int button, bool down) {
  auto pass = [&](TPickingTool& t) {
    if (down)
      t.MouseDown(x, y, button);
    else
      t.MouseMove(x, y);
  };
  // Each condition is read after the previous tool has had the event, so a press that picks up the
  // key no longer reaches the broom or the aerosol.
  if (!Broom->IsBusy() && !Aerosol->IsBusy()) pass(*MagicKey);
  if (!MagicKey->IsHeld() && !Aerosol->IsBusy()) pass(*Broom);
  if (!MagicKey->IsHeld() && !Broom->IsBusy()) pass(*Aerosol);
}

bool TToolsAndBosses::MouseDown(int x, int y, int button) {
  PickingToolsMouse(x, y, button, true);
  // Read before the presses are passed on, so a press that puts a tool down still counts as taken;
  // the loop adds a tool picked up by this press. Picking tools do not affect the result.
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

void TToolsAndBosses::EnergyToolMouseDown(TNewToolKind kind, int x, int y, int button) {
  if (TCollectorBombTool* t = EnergyTool(kind)) t->MouseDown(x, y, button);
}

void TToolsAndBosses::EnergyToolMouseMove(TNewToolKind kind, int x, int y) {
  if (TCollectorBombTool* t = EnergyTool(kind)) t->MouseMove(x, y);
}
