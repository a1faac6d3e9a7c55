// The board, dust, shine, fog and new-diamond effects: created once, reset at level start,
// hidden in the pause, drawn at their layers of the game scene.
#include "board/BoardDataClass.h"
#include "effects/Effects.h"
#include "effects/EffectsComponents.h"
#include "foundation/SharedGlobals.h"

namespace {
// Shared by the real arrival and the test burst, so both release the butterflies at the same
// point.
constexpr TPoint kDiamondButterflyBurst{660, 357};
}  // namespace

// Runs once, before any other scene method, since those use the pointers unchecked. The callbacks
// capture this and reach the other effects through its members.
void TEffects::CreateSceneEffects() {
  TOmegaImageList* list = &ctx_.Images;
  BookButterflies = std::make_unique<TBookButterflies>(list);
  BookButterflies->PinkEnabled = true;
  BookButterflies->BlueEnabled = true;
  BookButterflies->MinSizeRatio = 0.4f;
  BookButterflies->MaxSizeRatio = 0.48f;

  Fog = std::make_unique<TFog>(list);
  Fog->TopLimit = 250;
  Fog->MoveStep = 1;
  Fog->AlphaAdd = 50;
  Fog->Reset();  // once: the game's fog keeps drifting from level to level

  // The book has its own fog object so that SetBookFog can retune and restart it without
  // disturbing the game's drifting fog. TopLimit and MoveStep must be set before Reset, whose
  // prewarm already places and moves puffs with them; AlphaAdd is read only when drawing.
  BookFog = std::make_unique<TFog>(list);
  BookFog->TopLimit = 200;
  BookFog->MoveStep = 1;
  BookFog->AlphaAdd = 55;
  BookFog->Reset();

  FeatherFlowers = std::make_unique<TFeatherFlowers>(list);
  FeatherFlowers->MoveStepSpeedLimit = 2;
  FeatherFlowers->MinSize = 24;
  FeatherFlowers->MaxSize = 36;
  FeatherFlowers->MinAlpha = 170;
  FeatherFlowers->MaxAlpha = 210;
  FeatherFlowers->StartingAlpha = 45;
  FeatherFlowers->MaxKind = 1;
  FeatherFlowers->Reset();

  DiamondButterflies = std::make_unique<TDiamondButterflies>(list);
  GlobalShine = std::make_unique<TGlobalShine>(list, ctx_.BoardPlace);
  // The answer comes in false, so without a handler no sweep ever begins and the shine keeps
  // asking on each visible Draw.
  GlobalShine->OnCanDrawConfirm = [this](bool& canDraw) {
    if (OnBoardDrawnQuestion) canDraw = OnBoardDrawnQuestion();
  };
  ScreenDustEffect = std::make_unique<TScreenDustEffect>(list, ctx_.ReducedEffects);
  MatchedCyanEffect = std::make_unique<TMatchedCyanEffect>(list, ctx_.BoardPlace);
  BounceDustEffect = std::make_unique<TBounceDustEffect>(list, ctx_.ReducedEffects);

  NewDiamondEffect = std::make_unique<TNewDiamondEffect>(list, ctx_.BoardPlace);
  // The arrival at the centre is handled here with the butterflies; the other three events go to
  // the owner. The flower index is read when the event fires, so it belongs to the diamond in
  // flight at that moment.
  NewDiamondEffect->OnArrivedToCenter = [this] {
    DiamondButterflies->Burst(kDiamondButterflyBurst.X, kDiamondButterflyBurst.Y);
  };
  NewDiamondEffect->OnStretchingStarsEffectRequest = [this] {
    if (OnNewDiamondStarsRequest) OnNewDiamondStarsRequest(NewDiamondEffect->AcquiredFlowerIdx);
  };
  NewDiamondEffect->OnStretchingFinished = [this] {
    if (OnNewDiamondStretchingFinished) OnNewDiamondStretchingFinished();
  };
  NewDiamondEffect->OnFlowerArrivedOnRoot = [this] {
    if (OnNewDiamondLanded) OnNewDiamondLanded(NewDiamondEffect->AcquiredFlowerIdx);
  };

  PlayShine = std::make_unique<TPlayShine>(list);
  GeneralShine = std::make_unique<TGeneralShine>(list);
  GeneralShine->Left = 0;
  GeneralShine->Top = 0;
}

void TEffects::LocateSceneEffectImages() {
  NewDiamondEffect->LocateImages();
  BookButterflies->LocateImages();
  BounceDustEffect->LocateImages();
  MatchedCyanEffect->LocateImages();
  ScreenDustEffect->LocateImages();
  FeatherFlowers->LocateImages();
}

// The shine's Reset keeps the used-tile flags, so it doesn't matter whether SetGlobalShineBoard
// runs before or after this. The book's fog and flower motes are left alone; SetBookFog and
// ResetBookFlowerMotes restart them.
void TEffects::ResetSceneEffects() {
  ScreenDustEffect->Clear();
  GlobalShine->Reset();
  DiamondButterflies->Clear();
  MatchedCyanEffect->Clear();
  BounceDustEffect->Clear();
  NewDiamondEffect->Reset();
}

// A hidden shine returns from Draw before its timer advances, so a sweep halts in the pause and
// goes on from the same diagonal afterwards.
void TEffects::SetPaused(bool paused) {
  GlobalShine->SetVisible(!paused);
  DiamondButterflies->SetVisible(!paused);
  NewDiamondEffect->SetVisible(!paused);
  MatchedCyanEffect->SetVisible(!paused);
}

// Takes over only which tiles are used, so it must be called again whenever the level's shape
// changes.
void TEffects::SetGlobalShineBoard(const TBoardData& board) {
  GlobalShine->SetBoard(board);
}

// Only fills the interval timer: the sweep starts at the next visible Draw that gets a yes from
// the board question. A ResetSceneEffects in between cancels the request.
void TEffects::GlobalShineNow() {
  GlobalShine->ShineNow();
}

void TEffects::StartMatchedParticles(const TSimpleObjectArray& matched) {
  MatchedCyanEffect->StartOnMask(matched);
}

// The kind is narrowed to 8 bits, so it must lie in 0 to 255; 256 would become 0.
void TEffects::BurstBounceDust(int x, int y, int kind) {
  BounceDustEffect->Burst(x, y, uint8_t(kind));
}

void TEffects::StartNewDiamond(TPoint tile, int flowerIdx, TPoint rootPos) {
  NewDiamondEffect->Start(tile, flowerIdx, rootPos);
}

bool TEffects::NewDiamondBusy() const {
  return NewDiamondEffect->IsBusy();
}

int TEffects::NewDiamondFlowerIdx() const {
  return NewDiamondEffect->AcquiredFlowerIdx;
}

// Draw also spawns and moves the puffs, so call it once per frame, or the fog runs faster. Reduced
// effects don't stop it.
void TEffects::DrawGameFog() {
  Fog->Draw();
}

void TEffects::DrawGameBoardShine() {
  if (!ctx_.ReducedEffects) GlobalShine->Draw();
}

void TEffects::DrawGameMatchedParticles() {
  if (!ctx_.ReducedEffects) MatchedCyanEffect->Draw();
}

void TEffects::DrawGameBounceDust() {
  if (!ctx_.ReducedEffects) BounceDustEffect->Draw();
}

void TEffects::DrawBounceDust() {
  if (!ctx_.ReducedEffects) BounceDustEffect->Draw();
}

void TEffects::ClearBounceDust() {
  BounceDustEffect->Clear();
}

// The butterflies come first so that the diamond lies over them. The diamond itself is drawn in
// reduced effects too.
void TEffects::DrawGameDiamond() {
  if (!ctx_.ReducedEffects) DiamondButterflies->Draw();
  NewDiamondEffect->Draw();
}

void TEffects::BurstDiamondButterfliesForTest() {
  DiamondButterflies->Burst(kDiamondButterflyBurst.X, kDiamondButterflyBurst.Y);
}
