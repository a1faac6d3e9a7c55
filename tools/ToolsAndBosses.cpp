// The tools-and-bosses part: its components, their creation and the board events it serves.
#include "tools/ToolsAndBosses.h"

#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/GameScreen.h"
#include "tools/ToolsAndBossesComponents.h"

TToolsAndBosses::TToolsAndBosses(TGameContext& context, TEffects& effects)
    : ctx_(context), effects_(effects) {
  CreateEnergyTools();
  CreateBosses();
  CreatePickingTools();
}

TToolsAndBosses::~TToolsAndBosses() = default;

void TToolsAndBosses::Attach(TGameBoard& board) {
  board_ = &board;
  for (auto& t : EnergyTools) WireEnergyTool(*t);
  WireHitEffects();
  WirePickingTools();
  for (auto& b : Bosses) WireBoss(*b);
}

void TToolsAndBosses::StartBombEffectAt(TPoint tile) {
  const TBoardView board = board_->View();
  BombEffect->Start(board.Left + tile.X * 52, board.Top + tile.Y * 52);
}

void TToolsAndBosses::StartHammeredObjects(const TBoardData& board,
                                           const TSimpleObjectArray& tiles) {
  HammeredObjectsEffect->Start(board, tiles);
}

void TToolsAndBosses::BlasterFired(TPoint tile, TPoint toolPos, int32_t element) {
  PlaySound("Collector");
  effects_.StartStarsAtTile(tile);
  board_->StartStarsWave(tile);
  CollectorEffect->StartForElement(toolPos.X - 4, toolPos.Y, uint8_t(element));
}

void TToolsAndBosses::UpdateImageSizes() {
  MagicKey->ReadImageSizes();
  Broom->ReadImageSizes();
  Aerosol->ReadImageSizes();
}

bool TToolsAndBosses::ToolEffectBusy() const {
  return HammeredObjectsEffect->AnyShaking() || HammerEffectA->Active() ||
         HammerEffectB->Active() || CollectorEffect->IsBusy() ||
         (board_ && board_->View().StarsWaveRunning);
}

void TToolsAndBosses::SetHitEffectsVisible(bool visible) {
  HammerEffectA->Visible = HammerEffectB->Visible = visible;
  BombEffect->Visible = BigBombEffect->Visible = visible;
  LightningEffect->Visible = CollectorEffect->Visible = visible;
  HammeredObjectsEffect->Visible = visible;
}

void TToolsAndBosses::StartCollectorForIsland(int x, int y, int island) {
  CollectorEffect->StartForIsland(x, y, uint8_t(island));
}

void TToolsAndBosses::DrawCollector() {
  CollectorEffect->UpdateAndDraw();
}

void TToolsAndBosses::ResetCollector() {
  CollectorEffect->Reset();
}

TToolsAndBosses::TView TToolsAndBosses::View() const {
  std::array<const TCollectorBombTool*, kEnergyToolCount> tools{};
  for (size_t i = 0; i < tools.size(); ++i) tools[i] = EnergyTools[i].get();
  std::array<const TBossOpponent*, kBossCount> bosses{};
  for (size_t i = 0; i < bosses.size(); ++i) bosses[i] = Bosses[i].get();
  return TView{tools,          *HammerEffectA,   *HammerEffectB,   *BombEffect,
               *BigBombEffect, *LightningEffect, *CollectorEffect, *HammeredObjectsEffect,
               bosses,         *MonsterAura,     *KOStars,         *AbsorbedEnergy,
               *MagicKey,      *Broom,           *Aerosol,         *FlowingToolA,
               *FlowingToolB,  *FlowingToolC,    BossLevel,        SelectedBossKind};
}

const TCollectorBombTool& TToolsAndBosses::TView::EnergyTool(TNewToolKind kind) const {
  for (const TCollectorBombTool* t : EnergyTools)
    if (t->ToolKind == kind) return *t;
  return *EnergyTools[0];
}

const TBossOpponent* TToolsAndBosses::TView::SelectedBoss() const {
  if (!BossLevel || SelectedBossKind < 0 || SelectedBossKind >= kBossCount) return nullptr;
  return Bosses[size_t(SelectedBossKind)];
}

void TToolsAndBosses::StartLightningForTest(TPoint board, TPoint tile, const TLineExtent& extent,
                                            TLightningType type) {
  LightningEffect->Start(board.X, board.Y, tile, extent, type);
}

void TToolsAndBosses::StartKOStarsForTest(TPoint pos, uint8_t flag) {
  KOStars->Left = pos.X;
  KOStars->Top = pos.Y;
  KOStars->Start(flag);
}

bool TToolsAndBosses::HitBossForTest(int kind) {
  return Bosses[kind]->Hit(0, 0, 1);
}

void TToolsAndBosses::MakePickingToolsAvailableForTest(const std::array<TPoint, 3>& places,
                                                       int count) {
  TPickingTool* tools[3] = {MagicKey.get(), Broom.get(), Aerosol.get()};
  for (size_t i = 0; i < 3; ++i) {
    tools[i]->Available = true;
    tools[i]->HangingPosX = places[i].X;
    tools[i]->HangingPosY = places[i].Y;
    tools[i]->SetCount(count);
    tools[i]->Reset();
  }
}
