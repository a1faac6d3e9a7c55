// The tools-and-bosses part: its components, their creation and the board events it serves.
#include "tools/ToolsAndBosses.h"

#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/GameScreen.h"
#include "tools/ToolsAndBossesComponents.h"

// Only the components are made here. board_ stays null until Attach, which also connects their
// events, so calls that use the board have to wait for it.
TToolsAndBosses::TToolsAndBosses(TGameContext& context, TEffects& effects)
    : ctx_(context), effects_(effects) {
  CreateEnergyTools();
  CreateBosses();
  CreatePickingTools();
}

// Defaulted here and not in the header, which only declares the component classes: unique_ptr
// needs the complete type to delete its object.
TToolsAndBosses::~TToolsAndBosses() = default;

void TToolsAndBosses::Attach(TGameBoard& board) {
  // The pointer is set before the wiring and does not own the board, which must outlive its use
  // here.
  board_ = &board;
  for (auto& t : EnergyTools) WireEnergyTool(*t);
  WireHitEffects();
  WirePickingTools();
  for (auto& b : Bosses) WireBoss(*b);
}

void TToolsAndBosses::StartBombEffectAt(TPoint tile) {
  const TBoardView board = board_->View();
  // Tile (3, 2) gives the point 156 right of and 104 below the board's corner. Attach must have
  // run, as board_ is not checked.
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
  // The collector starts by the tool, 4 pixels to its left, while the stars and the wave start at
  // the tile.
  CollectorEffect->StartForElement(toolPos.X - 4, toolPos.Y, uint8_t(element));
}

void TToolsAndBosses::UpdateImageSizes() {
  MagicKey->ReadImageSizes();
  Broom->ReadImageSizes();
  Aerosol->ReadImageSizes();
}

bool TToolsAndBosses::ToolEffectBusy() const {
  // Shaking tiles, either hammer, the collector or the board's wave count as busy; the bomb and
  // lightning effects are not asked. The null check lets this be called before Attach.
  return HammeredObjectsEffect->AnyShaking() || HammerEffectA->Active() ||
         HammerEffectB->Active() || CollectorEffect->IsBusy() ||
         (board_ && board_->View().StarsWaveRunning);
}

void TToolsAndBosses::SetHitEffectsVisible(bool visible) {
  // Only the flags change; no effect is stopped or reset here.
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
  TView v;
  for (size_t i = 0; i < v.EnergyTools.size(); ++i) {
    const TCollectorBombTool& t = *EnergyTools[i];
    // The values are matched to the fields of TEnergyToolView by position. Several neighbours are
    // bools, so a swapped pair would still compile; keep both orders the same, here and for the
    // bosses below.
    v.EnergyTools[i] = {t.ToolKind, t.Available, t.Accessible, t.Enabled(), t.Carried()};
  }
  for (size_t i = 0; i < v.Bosses.size(); ++i) {
    const TBossOpponent& b = *Bosses[i];
    v.Bosses[i] = {b.Visible,
                   b.State() == TBossOpponent::bsWalking,
                   b.IsAbsorbing(),
                   b.IsKnockedOut(),
                   b.Direction(),
                   b.DrawPos(),
                   b.Constants().HitFromX,
                   b.Constants().HitToX,
                   b.FruitAvgSize,
                   b.EnergyLeft()};
  }
  v.BossLevel = BossLevel;
  v.SelectedBossKind = SelectedBossKind;
  // The three hammer fields tell of the hammer tool's swing alone; HammerEffectA, the board's
  // hammers, is not in the view.
  v.HammerActive = HammerEffectB->Active();
  v.HammerHitPending = HammerEffectB->HitPending();
  v.HammerShown = HammerEffectB->Visible;
  v.LightningHitPending = LightningEffect->HitPending();
  v.LightningShown = LightningEffect->Visible;
  v.CollectorShown = CollectorEffect->Visible;
  v.CollectorIslandMode = CollectorEffect->IslandMode();
  v.AuraPhase = MonsterAura->Phase();
  v.AuraShown = MonsterAura->Visible;
  v.AuraPos = {MonsterAura->Left, MonsterAura->Top};
  v.AbsorbEmitting = AbsorbedEnergy->Emitting();
  v.AbsorbShown = AbsorbedEnergy->Visible;
  v.AbsorbTarget = AbsorbedEnergy->TargetPos();
  v.AbsorbColor = AbsorbedEnergy->EnergyColor;
  v.KOStarsActive = KOStars->Active();
  v.KOStarsPos = {KOStars->Left, KOStars->Top};
  return v;
}

const TToolsAndBosses::TView::TEnergyToolView& TToolsAndBosses::TView::EnergyTool(
    TNewToolKind kind) const {
  for (const TEnergyToolView& t : EnergyTools)
    if (t.ToolKind == kind) return t;
  // A kind that is not found gives the first tool, so a caller unsure of the kind has to compare
  // ToolKind.
  return EnergyTools[0];
}

const TToolsAndBosses::TView::TBossView* TToolsAndBosses::TView::SelectedBoss() const {
  // Null outside a boss level, and for a kind outside 0 to 4, which would index past the array.
  if (!BossLevel || SelectedBossKind < 0 || SelectedBossKind >= kBossCount) return nullptr;
  return &Bosses[size_t(SelectedBossKind)];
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
  // The kind is not range-checked and must be 0 to 4.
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
    // Reset comes last because it copies the hanging place into the tool's position; it leaves the
    // count alone, so that is set separately. Enabled is not touched: a disabled tool still
    // ignores the mouse.
    tools[i]->Reset();
  }
}
