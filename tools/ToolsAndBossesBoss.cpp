// The boss of a boss level: its aura, the time it absorbs, its knock-out and the stars.
#include <algorithm>

#include "board/LevelParamsClass.h"
#include "effects/Effects.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "tools/ToolsAndBosses.h"
#include "tools/ToolsAndBossesComponents.h"

// Builds the five bosses with the aura, knock-out stars and absorbed energy they share, and joins
// them by callbacks. Once WireBoss has run for a boss, its absorbing places and starts the aura,
// and each aura peak reports the lost time through OnTimeAbsorbed and sends energy to the boss.
// Hits, peaks and pausing find the current boss through SelectedBoss, which gives null unless
// BossLevel is set, as ShowBossHud does. CreateBosses has to run first, because the other methods
// use these objects without a null check.
void TToolsAndBosses::CreateBosses() {
  TOmegaImageList* list = &ctx_.Images;
  Bosses[0] = std::make_unique<TOwlBoss>(list);
  Bosses[1] = std::make_unique<TSquirrelBoss>(list);
  Bosses[2] = std::make_unique<TBeeBoss>(list);
  Bosses[3] = std::make_unique<TBatBoss>(list);
  Bosses[4] = std::make_unique<TCatBoss>(list);
  for (auto& b : Bosses) b->Visible = false;
  MonsterAura = std::make_unique<TMonsterAura>(list);
  KOStars = std::make_unique<TKOStars>(list);
  AbsorbedEnergy = std::make_unique<TAbsorbedEnergy>(list);

  MonsterAura->OnAuraPeak = [this] {
    TBossOpponent* boss = SelectedBoss();
    if (!boss) return;
    TPoint source{0, 0};
    int32_t percent = 100;
    // With no handler set, source stays at 0,0 and percent at 100, and the energy effect is
    // started all the same.
    if (OnTimeAbsorbed) OnTimeAbsorbed(boss->OneAbsorbedTime, source, percent);
    AbsorbedEnergy->SetSourcePos(source);
    AbsorbedEnergy->SetTargetPos(boss->AbsorbTargetPos());
    AbsorbedEnergy->EnergyColor = EnergyColorForPercent(percent);
    AbsorbedEnergy->StartAbsorbing();
  };
}

// The callbacks keep a reference to boss, so it must live as long as they can be called.
void TToolsAndBosses::WireBoss(TBossOpponent& boss) {
  boss.OnStartAbsorbing = [this, &boss] {
    const TPoint p = boss.AuraPos();
    MonsterAura->Left = p.X;
    MonsterAura->Top = p.Y;
    MonsterAura->Start();
  };
  boss.OnFinishAbsorbing = [this] { MonsterAura->Stop(); };
  boss.OnDead = [this] {
    if (OnBossKnockedOut) OnBossKnockedOut();
  };
  boss.OnDeadGrounded = [this, &boss] {
    KOStars->DisappearMoveStep = boss.DisappearMoveStep;
    const TPoint p = boss.StarsPos();
    KOStars->Left = p.X;
    KOStars->Top = p.Y;
    KOStars->Start(0);
    effects_.StartConfettiFireworks(R(2) == 0 ? -50 : 1366, 710);
  };
}

TBossOpponent* TToolsAndBosses::SelectedBoss() const {
  if (!BossLevel || SelectedBossKind < 0 || SelectedBossKind >= kBossCount) return nullptr;
  return Bosses[SelectedBossKind].get();
}

void TToolsAndBosses::ResetBosses() {
  for (auto& b : Bosses) b->Reset();
  MonsterAura->Reset();
  AbsorbedEnergy->Reset();
  KOStars->Reset();
  ResetPickingTools();
  // SelectedBossKind keeps its value; clearing BossLevel is enough to make SelectedBoss return
  // null.
  BossLevel = false;
  if (OnFreeCreatureImages) OnFreeCreatureImages();
}

void TToolsAndBosses::HideAllBosses() {
  for (auto& b : Bosses) b->Visible = false;
}

// Selects and prepares the boss but leaves BossLevel alone, so SelectedBoss may still give null
// until ShowBossHud.
void TToolsAndBosses::ApplyBossParams(uint8_t island, const TBossParams& params) {
  SelectedBossKind = BossKindForIsland(island);
  Bosses[SelectedBossKind]->ApplyParams(params);
  Bosses[SelectedBossKind]->Reset();
}

void TToolsAndBosses::SetBossAbsorbAttempts(uint8_t island, bool enabled) {
  Bosses[BossKindForIsland(island)]->SetAbsorbAttemptsEnabled(enabled);
}

void TToolsAndBosses::ShowBossHud(uint8_t island) {
  BossLevel = true;
  SelectedBossKind = BossKindForIsland(island);
  Bosses[SelectedBossKind]->Visible = true;
  MonsterAura->Visible = true;
  if (OnLoadCreatureImages) OnLoadCreatureImages();
}

void TToolsAndBosses::HideBossHud() {
  // BossLevel stays set here, so DrawBoss goes on drawing the boss and the stars while they
  // disappear.
  if (TBossOpponent* boss = SelectedBoss()) boss->StartDisappearing();
  KOStars->StartDisappearing();
}

// Writes hitting and absorbing on a hit and otherwise leaves them as they came, so the caller must
// initialise both.
void TToolsAndBosses::MonsterHitCheck(TPoint fruitPos, bool& hitting, bool& absorbing) {
  TBossOpponent* boss = SelectedBoss();
  if (!boss || !boss->Visible) return;
  if (boss->Hit(fruitPos.X, fruitPos.Y, 0)) {
    hitting = true;
    absorbing = boss->IsAbsorbing();
    effects_.StartStarsAtPoint(fruitPos);
  }
}

void TToolsAndBosses::SetBossPaused(bool paused) {
  TBossOpponent* boss = SelectedBoss();
  // A knocked-out boss keeps the visibility it has, whether the game pauses or resumes.
  if (boss && !boss->IsKnockedOut()) boss->Visible = !paused;
  MonsterAura->Visible = !paused;
  AbsorbedEnergy->Visible = !paused;
}

// Goes to every boss directly, selected or not, and so past the visibility test and the stars of
// MonsterHitCheck.
void TToolsAndBosses::ForceBossHits() {
  for (auto& b : Bosses)
    for (int i = 0; i < 150; ++i) b->Hit(100, 100, 1);
}
