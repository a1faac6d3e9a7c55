// The upgrade book's rewards: the small heroine's cheer that times a purchase, the dust that
// rises from the bought pictures, the collector's rings, the pond's waves, and the confetti of
// a completed chapter with its (inert) timed launcher.
#include "effects/Effects.h"
#include "effects/EffectsComponents.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

namespace {
// The rocket starts just off the bottom left or at the bottom right edge.
constexpr int kConfettiLeftX = -50, kConfettiRightX = 1366, kConfettiY = 710;
}  // namespace

// Builds the book's effects and wires their callbacks. The lambdas capture this and look up the
// owner's handlers only when an event fires, so those handlers may be assigned later, and an unset
// one simply drops the event. This object must stay at its address while the effects live.
void TEffects::CreateBookEffects() {
  TOmegaImageList* list = &ctx_.Images;
  SmallLirrel = std::make_unique<TSmallLirrel>(list);
  SmallLirrel->OnCheerPeak = [this] {
    if (OnSmallLirrelCheerPeak) OnSmallLirrelCheerPeak();
  };
  SmallLirrel->OnAfterCheerUpDelay = [this] {
    if (OnSmallLirrelAfterCheerUpDelay) OnSmallLirrelAfterCheerUpDelay();
  };

  ScoringDustB = std::make_unique<TScoringDust>(list);
  ScoringDustB->ReverseFall = true;
  ScoringDustB->AlphaRatio = 1.0f;

  ConfettiFireworksB = std::make_unique<TConfettiFireworks>(list);
  FireworksTrigger = std::make_unique<TFireworksTrigger>();
  FireworksTrigger->OnTrigger = [this] { LaunchConfettiB(); };

  BookEffectWaves = std::make_unique<TBookEffectWaves>(list);
  BookEffectWaves->SetKind(TBookEffectWavesKind::wkBookChapter1);
}

// Needs CreateBookEffects first, as the pointers are used unchecked.
void TEffects::LocateBookEffectImages() {
  ScoringDustB->LocateImages();
  BookEffectWaves->SetImage("BookEffectWaves");
}

// The island and slot are stored before Cheer so that they are already in place when the cheer's
// callbacks reach the owner.
void TEffects::StartSmallLirrelCheer(int island, int slot) {
  SmallLirrel->BuySlotsIslandIdx = island;
  SmallLirrel->BuySlotsSlotIdx = slot;
  SmallLirrel->Cheer();
}

void TEffects::UpdateSmallLirrel() {
  SmallLirrel->Update();
}

// Stays true through the delay after the cheer, so a caller waiting for false also waits out that
// delay.
bool TEffects::SmallLirrelCheering() const {
  return SmallLirrel->Active() || SmallLirrel->DelayActive();
}

// The alpha ratio belongs to the whole effect, not to one burst: it holds until the next call
// here.
void TEffects::StartScoringDustB(float alphaRatio, int island, int slot, int delayMs) {
  ScoringDustB->AlphaRatio = alphaRatio;
  ScoringDustB->BurstDelayed(island, slot, delayMs);
}

void TEffects::ClearScoringDustB() {
  ScoringDustB->Clear();
}

// Reduced effects skip only the drawing; bursts are still started and cleared.
void TEffects::DrawScoringDustB() {
  if (!ctx_.ReducedEffects) ScoringDustB->Draw();
}

// The collector's three calls go straight to the owner's handlers and do nothing while those are
// unset.
void TEffects::StartCollectorIslandMode(int x, int y, int island) {
  if (OnCollectorIslandStart) OnCollectorIslandStart(x, y, island);
}

void TEffects::DrawCollectorEffect() {
  if (OnCollectorDraw) OnCollectorDraw();
}

void TEffects::ResetCollectorEffect() {
  if (OnCollectorReset) OnCollectorReset();
}

void TEffects::DrawBookWaves() {
  BookEffectWaves->Draw();
}

// An even choice between the starts (-50, 710) and (1366, 710).
void TEffects::LaunchConfettiB() {
  ConfettiFireworksB->Launch(R(2) == 0 ? kConfettiLeftX : kConfettiRightX, kConfettiY);
}

void TEffects::ClearConfettiB() {
  ConfettiFireworksB->Clear();
}

void TEffects::DrawConfettiB() {
  if (!ctx_.ReducedEffects) ConfettiFireworksB->Draw();
}

// This confetti is made in CreateRewardEffects, which must have run before this call.
void TEffects::ClearConfettiA() {
  ConfettiFireworksA->Clear();
}

void TEffects::UpdateFireworksTrigger() {
  FireworksTrigger->Update();
}

void TEffects::ResetFireworksTrigger() {
  FireworksTrigger->Reset();
}
