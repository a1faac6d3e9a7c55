// The six energy tools of the left panel and the effects their hits start on the board.
#include <algorithm>

#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/GameScreen.h"
#include "foundation/GeneralMethods.h"
#include "tools/ToolsAndBosses.h"
#include "tools/ToolsAndBossesComponents.h"

// Sets up the energy tools and carries a click on the board through to its hit. A tool asks
// through its callbacks whether a tile may be taken, and its click reaches ApplyTool, which spends
// the energy first. Bomb and blaster then act on the board at once, while hammer, lightning and
// big bomb start an effect whose callback from WireHitEffects changes the board later.
// ToolHitPending covers that gap, so that no second tool is accepted during it. The tools and
// effects must be created before they are wired, and board_ must be set before a callback runs.
void TToolsAndBosses::CreateEnergyTools() {
  TOmegaImageList* list = &ctx_.Images;
  for (int i = 0; i < kEnergyToolCount; ++i) {
    EnergyTools[i] = std::make_unique<TCollectorBombTool>(list, ctx_.BoardPlace, &ctx_.Cursor);
    EnergyTools[i]->Configure(kEnergyTools[i]);
    EnergyTools[i]->HangingPosX = EnergyTools[i]->HangingPosY = kOffScreen;
  }
  HammerEffectA = std::make_unique<THammerEffect>(list, ctx_.BoardPlace);
  HammerEffectB = std::make_unique<THammerEffect>(list, ctx_.BoardPlace);
  BombEffect = std::make_unique<TBombEffect>(list);
  BigBombEffect = std::make_unique<TBigBombEffect>(list);
  LightningEffect = std::make_unique<TLightningEffect>(list);
  CollectorEffect = std::make_unique<TCollectorEffect>(list);
  HammeredObjectsEffect = std::make_unique<THammeredObjectsEffect>(list, ctx_.BoardPlace);
}

void TToolsAndBosses::WireEnergyTool(TCollectorBombTool& tool) {
  // The kind is copied into the callbacks, so the tool must be configured before it is wired; a
  // later change of ToolKind would not reach them.
  const TNewToolKind kind = tool.ToolKind;
  tool.OnPick = [this, &tool] {
    for (auto& t : EnergyTools)
      if (t.get() != &tool) t->Reset();
  };
  tool.OnTilePosChange = [this, kind](TPoint tile, bool enabled, int32_t& idx) {
    board_->SelectCell(tile, enabled ? 0 : 1);
    board_->HighlightToolArea(tile, kind);
    // Other kinds leave idx as the caller passed it; the blaster gets the element under it, or 0
    // where it cannot blast.
    if (kind == tlBlaster) {
      const TBoardView board = board_->View();
      idx = board.CanBlastTile(tile) ? board.ElementAt(tile) : 0;
    }
  };
  tool.OnObjectOpenableAsk = [this, kind](TPoint tile, bool& open, bool& blank) {
    // A tool is refused while another tool's hit is still to come: the energy would be
    // taken twice for a board that cannot take the second hit yet. Nor is it used while
    // the energy does not pay for it (the shown bar falls behind a spent tool).
    open = CanTakeTool(kind, tile) && !ToolHitPending() && OnEnergyPaysForToolQuestion &&
           OnEnergyPaysForToolQuestion(kind);
    blank = board_->View().IsVoidCell(tile);
  };
  tool.OnClick = [this, kind](TPoint tile, TPoint toolPos) { ApplyTool(kind, tile, toolPos); };
}

void TToolsAndBosses::WireHitEffects() {
  // This is the hammer ApplyTool starts for the energy tool, and the one whose hit ToolHitPending
  // waits for.
  HammerEffectB->OnHit = [this](TPoint t) {
    effects_.StartStrikeShine(t);
    board_->HammerTile(t);
  };
  // Differs from the other hammer in shaking the board and in calling HammerHit instead of
  // HammerTile.
  HammerEffectA->OnHit = [this](TPoint t) {
    effects_.StartStrikeShine(t);
    board_->StartSmallShake(t);
    board_->HammerHit(t);
  };
  BigBombEffect->OnFullExplosion = [this](TPoint t) { board_->BigBombAt(t); };
  LightningEffect->OnFullEffect = [this](TPoint t, TLightningType k) {
    board_->LightningLine(t, int32_t(k));
  };
  HammeredObjectsEffect->OnFinish = [this] {
    // The cells are removed before the handler is told, so whatever it does next starts from a
    // board that has already dropped them.
    board_->RemoveHammeredCells();
    if (OnHammeredCellsRemoved) OnHammeredCellsRemoved();
  };
  HammeredObjectsEffect->OnMonsterHitCheck = [this](TPoint p, bool& hit, bool& abs) {
    MonsterHitCheck(p, hit, abs);
  };
}

bool TToolsAndBosses::CanTakeTool(TNewToolKind kind, TPoint tile) const {
  const TBoardView board = board_->View();
  switch (kind) {
    case tlHammer:
      return board.CanHammerTile(tile);
    case tlBomb:
      return board.CanBombTile(tile);
    case tlBlaster:
      return board.CanBlastTile(tile);
    case tlHorzLightning:
      return board.CanHorzLightningTile(tile);
    case tlVertLightning:
      return board.CanVertLightningTile(tile);
    case tlBigBomb:
      return board.CanBigBombTile(tile);
    // A kind without a case is refused, which matches ApplyTool, where such a kind would cost
    // energy and do nothing.
    default:
      return false;
  }
}

// Bomb and blaster are absent because ApplyTool hands them to the board within the click itself.
// The collector effect counts for as long as it is busy, although ApplyTool does not start it.
bool TToolsAndBosses::ToolHitPending() const {
  return HammerEffectB->HitPending() || LightningEffect->HitPending() ||
         BigBombEffect->ExplosionPending() || CollectorEffect->IsBusy();
}

void TToolsAndBosses::ApplyTool(TNewToolKind kind, TPoint tile, TPoint toolPos) {
  // Energy is spent before the switch and the tile is not tested again, so the caller must have
  // had a yes from OnObjectOpenableAsk.
  if (OnSpendToolEnergy) OnSpendToolEnergy(kind);
  TGameBoard& b = *board_;
  switch (kind) {
    case tlHammer:
      HammerEffectB->Start(tile);
      b.CancelHint();
      b.ClearToolHighlight();
      break;
    case tlBomb:
      b.CancelHint();
      b.ClearToolHighlight();
      b.BombAt(tile);
      break;
    case tlBlaster:
      b.CancelHint();
      b.ClearToolHighlight();
      b.BlasterAt(tile, toolPos);
      break;
    case tlHorzLightning:
    case tlVertLightning:
      // One effect serves both directions; the type passed here comes back in OnFullEffect, which
      // draws on it to choose the board's line.
      LightningEffect->Start(b.View().Left, b.View().Top, tile, b.View().GetLineExtent(tile),
                             kind == tlHorzLightning ? ltHorizontal : ltVertical);
      b.CancelHint();
      b.ClearToolHighlight();
      break;
    case tlBigBomb:
      // Cells are 52 pixels apart: tile 3,2 gives a point 156 right of and 104 below the board's
      // corner. The tile goes along too, since the board is addressed by tile and not by pixel.
      BigBombEffect->Start(b.View().Left + tile.X * 52, b.View().Top + tile.Y * 52, tile);
      b.CancelHint();
      b.ClearToolHighlight();
      break;
    default:
      break;
  }
}

// Stops running effects and leaves every energy tool disabled, inaccessible and unavailable. The
// three setters below have to switch these flags on again, as each of them changes just one.
void TToolsAndBosses::ResetEnergyTools() {
  HammerEffectA->Stop();
  HammerEffectB->Stop();
  BombEffect->Reset();
  BigBombEffect->Reset();
  LightningEffect->Reset();
  CollectorEffect->Reset();
  HammeredObjectsEffect->Clear();
  effects_.StopStrikeShines();
  effects_.StopShuffleButtonShine();
  for (auto& t : EnergyTools) {
    t->Reset();
    t->SetEnabled(false);
    t->Accessible = false;
    t->Available = false;
  }
}

// Sends each tool a press at 0,0 with button 1, straight to the tool and so past the busy checks
// of PickingToolsMouse.
void TToolsAndBosses::PutDownCarriedTools() {
  for (auto& t : EnergyTools) t->MouseDown(0, 0, 1);
  MagicKey->MouseDown(0, 0, 1);
  Broom->MouseDown(0, 0, 1);
  Aerosol->MouseDown(0, 0, 1);
}

void TToolsAndBosses::SetEnergyToolsAccessible(bool accessible) {
  for (auto& t : EnergyTools) t->Accessible = accessible;
}

void TToolsAndBosses::SetEnergyToolAvailable(TNewToolKind kind, bool available) {
  if (TCollectorBombTool* t = EnergyTool(kind)) t->Available = available;
}

void TToolsAndBosses::SetEnergyToolEnabled(TNewToolKind kind, bool enabled) {
  if (TCollectorBombTool* t = EnergyTool(kind)) t->SetEnabled(enabled);
}

void TToolsAndBosses::StartShuffleButtonShine() {
  effects_.StartShuffleButtonShine();
}

// Until this is called the tools hang at kOffScreen, where CreateEnergyTools put them. Each hook
// offset is added to the panel's corner; for a panel at 100,50 the shuffle button's shine goes to
// 67,423.
void TToolsAndBosses::PlaceOnLeftPanel(TPoint panel) {
  for (int i = 0; i < kEnergyToolCount; ++i) {
    EnergyTools[i]->HangingPosX = panel.X + kEnergyTools[i].HookOffset.X;
    EnergyTools[i]->HangingPosY = panel.Y + kEnergyTools[i].HookOffset.Y;
  }
  effects_.SetShuffleButtonShinePos(panel.X - 33, panel.Y + 373);
}

// Returns null when no tool has this kind; the callers test for it, so a request for an unknown
// kind is ignored.
TCollectorBombTool* TToolsAndBosses::EnergyTool(TNewToolKind kind) const {
  for (const auto& t : EnergyTools)
    if (t->ToolKind == kind) return t.get();
  return nullptr;
}

// A tool on its way back still counts as in hand, so MouseDown reports a press as taken until it
// has returned.
bool TToolsAndBosses::EnergyToolInHand() const {
  return std::any_of(std::begin(EnergyTools), std::end(EnergyTools),
                     [](const auto& t) { return t->Carried() || t->Returning(); });
}
