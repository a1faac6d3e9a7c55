// The tools-and-bosses part: its components, their creation and the board events it serves.
#include "tools/ToolsAndBosses.h"

#include "board/GameBoardClass.h"
#include "foundation/GameScreen.h"

TToolsAndBosses::TToolsAndBosses(TGameContext& context, TEffects& effects)
    : ctx_(context), effects_(effects) {
  CreateEnergyTools();
  CreateBosses();
  CreatePickingTools();
}

void TToolsAndBosses::Attach(TGameBoard& board) {
  board_ = &board;
  for (auto& t : EnergyTools) WireEnergyTool(*t);
  WireHitEffects();
  WirePickingTools();
  for (auto& b : Bosses) WireBoss(*b);

  TGameBoard& b = *board_;
  b.OnExplossionEffectRequest = [this](TObject*, TPoint t) {
    BombEffect->Start(board_->Left() + t.X * 52, board_->Top() + t.Y * 52);
  };
  b.OnHammerEffectRequest = [this](TObject*, TPoint t) { HammerEffectA->Start(t); };
  b.OnHammeredObjectsEffectRequest = [this](TObject*, const TBoardData& nb,
                                            const TSimpleObjectArray& mask) {
    HammeredObjectsEffect->Start(nb, mask);
  };
  b.OnMultiBubbleClicked = [this](TObject*, TPoint t, TPoint toolPos, int32_t idx) {
    PlaySound("Collector");
    effects_.StartStarsAtTile(t);
    board_->StartStarsWave(t);
    CollectorEffect->StartForElement(toolPos.X - 4, toolPos.Y, uint8_t(idx));
  };
  b.OnAcquiredMagicKeysQuestion = [this](TObject*, int32_t& n) { n = MagicKey->Count(); };
  b.OnAcquiredBroomsQuestion = [this](TObject*, int32_t& n) { n = Broom->Count(); };
  b.OnAcquiredAerosolsQuestion = [this](TObject*, int32_t& n) { n = Aerosol->Count(); };
}

void TToolsAndBosses::UpdateImageSizes() {
  MagicKey->ReadImageSizes();
  Broom->ReadImageSizes();
  Aerosol->ReadImageSizes();
}

bool TToolsAndBosses::ToolEffectBusy() const {
  return HammeredObjectsEffect->AnyShaking() || HammerEffectA->Active() ||
         HammerEffectB->Active() || CollectorEffect->IsBusy() ||
         (board_ && board_->IsStarsWaveRunning());
}
