/*
 * Owns the effect components and passes the game's calls on to them, so callers need not know the
 * component classes. The constructor builds all of them before any other method can run, which is
 * why the forwarding methods use them without a null test. The pocket display is the exception: it
 * belongs to someone else, may be absent, and is tested before each use.
 */
#include "effects/Effects.h"

#include "board/BoardDataClass.h"
#include "effects/EffectsComponents.h"
#include "foundation/GameScreen.h"
#include "foundation/SharedGlobals.h"

// The image list's address is handed to the components and the context is kept by reference, so
// the context must outlive this object.
TEffects::TEffects(TGameContext& context) : ctx_(context) {
  TOmegaImageList* list = &ctx_.Images;
  StarsEffect = std::make_unique<TStarsEffect>(list, ctx_.BoardPlace);
  ShineEffectA = std::make_unique<TShineEffect>(list, ctx_.BoardPlace);
  ShineEffectB = std::make_unique<TShineEffect>(list, ctx_.BoardPlace);
  ShineEffectC = std::make_unique<TShineEffect>(list, ctx_.BoardPlace);
  ShuffleButtonShine = std::make_unique<TShuffleButtonShine>(list);
  // Keeps the shine out of sight until SetShuffleButtonShinePos gives it a real place.
  ShuffleButtonShine->Left = ShuffleButtonShine->Top = kOffScreen;
  CreateSceneEffects();
  CreateRewardEffects();
  CreateBookEffects();
}

// Defined here and not in the header, because unique_ptr needs the complete component types to
// delete them and the header only declares their names.
TEffects::~TEffects() = default;

// Call it once the pictures are loaded.
void TEffects::UpdateImageSizes() {
  for (TShineEffect* s : {ShineEffectA.get(), ShineEffectB.get(), ShineEffectC.get()})
    s->LocateImages();
  ShuffleButtonShine->LocateImages();
  LocateSceneEffectImages();
  LocateRewardEffectImages();
  LocateBookEffectImages();
}

// Makes no reset call for the book's effects, which have their own methods such as ClearConfettiB.
void TEffects::ResetDecorativeEffects() {
  ResetSceneEffects();
  ResetRewardEffects();
}

void TEffects::StartStarsAtTile(TPoint tilePos) {
  StarsEffect->StartAtTile(tilePos);
}
void TEffects::StartStarsAtPoint(TPoint p) {
  StarsEffect->StartAtPoint(p);
}
void TEffects::StartStarsAtNewFlowers(const TBoardData& board) {
  StarsEffect->StartAtNewFlowers(board);
}

void TEffects::StartStrikeShine(TPoint tilePos) {
  ShineEffectA->StartAtTile(tilePos);
}

// ShineEffectC is not touched, so a shine running on it goes on.
void TEffects::StopStrikeShines() {
  ShineEffectA->Stop();
  ShineEffectB->Stop();
}

void TEffects::SetShuffleButtonShinePos(int left, int top) {
  ShuffleButtonShine->Left = left;
  ShuffleButtonShine->Top = top;
}
void TEffects::StartShuffleButtonShine() {
  ShuffleButtonShine->Start();
}
void TEffects::StopShuffleButtonShine() {
  ShuffleButtonShine->Stop();
}

void TEffects::SetBoardEffectsVisible(bool visible) {
  for (TShineEffect* s : {ShineEffectA.get(), ShineEffectB.get(), ShineEffectC.get()})
    s->SetVisible(visible);
  StarsEffect->SetVisible(visible);
}

// A is painted last and so lies over B and C.
void TEffects::DrawStrikeShines() {
  ShineEffectB->Draw();
  ShineEffectC->Draw();
  ShineEffectA->Draw();
}

void TEffects::DrawStars() {
  if (!ctx_.ReducedEffects) StarsEffect->Draw();
}

void TEffects::DrawShuffleButtonShine() {
  ShuffleButtonShine->Draw();
}

// Only the pointer is kept. Whoever destroys the pocket must first set another one or nullptr
// here.
void TEffects::SetPocket(TLirrelPocket* pocket) {
  Pocket = pocket;
}

// The array parameter is really a pointer, so the caller must supply four readable prices.
void TEffects::SetPocketCounts(const TElementsCount& owned, const TElementsCount prices[4]) {
  if (!Pocket) return;
  Pocket->SetAmounts(owned);
  Pocket->SetSlotPrices({prices[0], prices[1], prices[2], prices[3]});
}

void TEffects::SetPocketShortage(const TElementsCount& price) {
  if (Pocket) Pocket->FlagMissing(price);
}

void TEffects::ClearPocketShortage() {
  if (Pocket) Pocket->ClearMissingFlags();
}

void TEffects::AddToPocket(TElementKind kind, float count) {
  if (Pocket) Pocket->AddAmount(int(kind), count);
}

TEffects::TComponents TEffects::ComponentsForTest() const {
  // The values are matched to the fields of TComponents by position. Swapping two of the same
  // type, such as Fog and BookFog, would still compile, so keep both lists in step. The references
  // hold only while this object lives; Pocket stays a pointer because it may be null.
  return TComponents{*StarsEffect,
                     *ShineEffectA,
                     *ShineEffectB,
                     *ShineEffectC,
                     *ShuffleButtonShine,
                     *BounceDustEffect,
                     *MatchedCyanEffect,
                     *ScreenDustEffect,
                     *GeneralShine,
                     *PlayShine,
                     *GlobalShine,
                     *NewDiamondEffect,
                     *DiamondButterflies,
                     *Fog,
                     *BookFog,
                     *FeatherFlowers,
                     *BookButterflies,
                     *SmallLirrel,
                     *ScoringDustB,
                     *ConfettiFireworksB,
                     *FireworksTrigger,
                     *BookEffectWaves,
                     Pocket,
                     *ConfettiFireworksA,
                     *PigeonScoring,
                     *ScoringDustA,
                     *TubeBubbleEffect,
                     *ShuffleBubbleEffect};
}
