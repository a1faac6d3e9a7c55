// Level start: resets the in-level components, loads the level record and configures the
// board, the collection panel, the timer and the energy bar from it.
#include "round/UMainRoundInternal.h"

// Turns the island and level chosen by the player into a round ready for play. StartRound clears
// what the last round left, loads the level record and calls PrepareRound, which applies the
// record through ApplyLevelParams and then shuffles the board. Potions, the opening fill, the
// panels and the objective scene follow. The order matters, since the later steps read the record
// held by LevelParams and the filler must receive the finished board. The selection is clamped at
// each read, so the island stays within 1 to 5 and the level is at least 1.
int TFormMain::SelectedIsland() const {
  return BuySlots ? std::clamp<int>(BuySlots->IslandIdx, 1, 5) : 1;
}

int TFormMain::SelectedLevel() const {
  // A save may name any level: past the islands' last levels every number is a replay.
  return BuySlots ? std::clamp<int>(BuySlots->LevelIdx, 1, 9999) : 1;
}

void TFormMain::StartLevelFromMap() { StartRound(); }

void TFormMain::StartRound() {
  ResetRoundComponents();
  if (BuySlots) BuySlots->ResetLevelGains();
  // A level that cannot be played is not started: its message was shown; back to the map.
  if (LevelParams &&
      !LevelParams->LoadLevel(goNormalMode, uint8_t(SelectedIsland()), SelectedLevel())) {
    // The old round has already been cleared at this point, so a refused level leaves no running
    // effects behind. The fade is skipped when the map is already showing.
    if (Scene() != gsMap) FadeToScene(gsMap);
    return;
  }
  PrepareRound();
  // Potions go on after PrepareRound because it replaces the whole board with a shuffled one.
  ApplyUpgradedTiles();
  if (GameBoard) {
    // The board stays hidden while the filler shows the elements coming in; the filler's OnFinish
    // handler turns drawing back on.
    GameBoard->CanDraw = false;
    // Copied after the potions are placed, so filler and border work from the same final cells.
    const TBoardData board = GameBoard->BoardData;
    if (LockerFiller) {
      LockerFiller->UniFruitColorIndex = GameBoard->UniFruitColorIndex;
      LockerFiller->Start(board);
    }
    if (BoardBorder) BoardBorder->SetBoard(board);
  }
  const int island = SelectedIsland(), level = SelectedLevel();
  if (IslandDigit) IslandDigit->SetValue(island);
  if (LevelDigit) LevelDigit->SetValue(level);
  RoundStandIn::RefreshPocketDisplay();
  SetToolsAvailability(island, level);
  if (LeftPanel) LeftPanel->StartShowing();
  if (TopPanel) TopPanel->StartShowing();
  if (TubeTimer) TubeTimer->StartShowing();
  // The collection panel, its slots and the next music track belong to normal rounds; a boss round
  // hides the panel at once and leaves the track alone.
  if (GameObjective == goNormalMode) {
    if (ElementsPanel) ElementsPanel->StartShowing();
    if (ElementGather) ElementGather->SlideIn();
    NextGameMusic();
  } else if (ElementsPanel) {
    ElementsPanel->HideNow();
  }
  GameBGIndex = island;
  ActivateBoss(uint8_t(island), false);
  // The objective scene draws the main scene beneath its own panel, so the level must be fully set
  // up before this fade.
  FadeToScene(gsObjectiveInfo);
  if (ObjectiveInfo) ObjectiveInfo->Show(GameObjective);
}

// Clears the running effects before a new board goes in. Several of them, such as the swap and the
// grouping, finish by calling back into the board, so one left alive could change cells of the
// next level.
void TFormMain::ResetRoundComponents() {
  RoundScore = 0;
  CombosSuppressed = false;
  if (SceneTransition) SceneTransition->Cancel();
  if (ScreenDarkener) ScreenDarkener->Stop();
  if (TubeTimer) TubeTimer->Reset();
  if (CrawlingSpiders) CrawlingSpiders->Clear();
  if (ObjectiveInfo) ObjectiveInfo->Reset();
  // The list holds plain pointers, so ownership stays with the members, and an absent comment is
  // simply a null entry.
  for (TGameComment* c : {GameCommentMain.get(), GameCommentB.get(), GameCommentC.get(),
                          GameCommentBook.get()})
    if (c) c->Stop();
  if (GameBoard) GameBoard->ResetForLevel();
  if (BoardBorder) BoardBorder->Hide();
  if (UniBubbleEffect) UniBubbleEffect->Stop();
  if (Combos) Combos->Clear();
  if (CombosConveyer) CombosConveyer->Clear();
  if (SpritePopper) SpritePopper->Reset();
  RoundStandIn::ResetTutorial();
  if (TutorialOKButton) TutorialOKButton->Visible = false;
  if (ToolTipOKButton) ToolTipOKButton->Visible = false;
  if (LockerFiller) LockerFiller->Stop();
  if (GroupedElementsEffect) GroupedElementsEffect->Clear();
  if (FallingElements) FallingElements->Clear();
  if (FlowingElements) FlowingElements->Clear();
  if (OpeningLockers) OpeningLockers->Clear();
  if (SwapEffect) SwapEffect->Clear();
  if (LockerPieces) LockerPieces->Clear();
  if (LockerFrames) LockerFrames->Clear();
  if (ChainLockEffect) ChainLockEffect->Clear();
  if (ResultMedal) ResultMedal->Reset();
  if (ResultStats) ResultStats->Reset();
  if (LostBoardEffect) LostBoardEffect->Stop();
  if (ShuffleAwayEffect) ShuffleAwayEffect->Stop();
  if (LockersAwayEffect) LockersAwayEffect->Stop();
  RoundStandIn::ResetEnergyTools();
  // A tool has two separate gates: SetToolsAvailability opens Available by level, while the energy
  // events open Enabled as the bar fills. Both loops use 1 to 6; index 0 is only cleared.
  for (int i = 0; i <= 6; ++i) EnergyToolEnabled[i] = EnergyToolAvailable[i] = false;
  if (MannaEnergy) MannaEnergy->Reset();
  Paused = false;
  ApplyPauseState();
  PausedBeforeMenu = false;
  RoundStandIn::ResetBosses();
  if (ElementGather) ElementGather->Reset();
  RoundStandIn::ResetDecorativeEffects();
}

// The parameters come first because the objective, the board's cells and the level time used below
// are all set by them.
void TFormMain::PrepareRound() {
  ApplyLevelParams();
  if (TubeTimer) {
    TubeTimer->GameObjective = GameObjective;
    // The clock must not run while the objective is still on screen.
    TubeTimer->Paused = true;
  }
  RoundClearDone = false;
  if (GameBoard) GameBoard->ActiveMode = amNormal;
  ShowObjectiveHud(GameObjective);
  if (GameBoard && LevelParams) {
    // The shuffled board is built from the freshly randomised one and then installed in its place.
    GameBoard->RandomizeElements();
    TBoardData shuffled;
    GameBoard->BuildShuffledBoard(shuffled);
    GameBoard->SetBoardData(shuffled);
    // Webs are read from the record and added after SetBoardData, which would otherwise replace
    // the cells they were put on.
    const TBoardData& rec = LevelParams->Record.Board;
    for (int x = 1; x <= kBoardCols; ++x)
      for (int y = 1; y <= kBoardRows; ++y)
        if (rec(x, y).HasWeb != 0) GameBoard->AddWeb(TPoint{x, y});
  }
}

void TFormMain::ApplyLevelParams() {
  if (!LevelParams) return;
  const int island = SelectedIsland();  // the record was loaded by StartRound
  TLevelFileRecord& rec = LevelParams->Record;
  // With reduced effects one ready picture of the level stands in for the drawn board border.
  if (ReducedEffects) LoadBoardImage(island, LevelParams->LevelNumber);
  // Any objective other than the boss one is played as a normal round, so an unexpected value
  // still gives a valid mode.
  GameObjective = rec.Objective == goBossMode ? goBossMode : goNormalMode;

  const bool upgradedGold = BuySlots && BuySlots->FeatureUnlocked(9);
  const bool upgradedPotions = BuySlots && BuySlots->FeatureUnlocked(10);
  if (ElementGather) {
    ElementGather->SetTargetBananas(rec.TargetBananas);
    ElementGather->SetTargetStrawberries(rec.TargetStrawberries);
    ElementGather->SetTargetApples(rec.TargetApples);
    ElementGather->SetTargetGrapes(rec.TargetGrapes);
    ElementGather->SetTargetOranges(rec.TargetOranges);
    ElementGather->SetTargetPlums(rec.TargetPlums);
    ElementGather->SetTargetCherries(rec.TargetCherries);
    ElementGather->SetTargetGuavas(rec.TargetGuavas);
    ElementGather->SetTargetFlowers1(rec.TargetFlowers1);
    ElementGather->SetTargetFlowers2(rec.TargetFlowers2);
    ElementGather->SetTargetFlowers3(rec.TargetFlowers3);
    ElementGather->SetTargetFlowers4(rec.TargetFlowers4);
    ElementGather->SetTargetSpiders(rec.TargetSpiders);
    // Gold tile and potion targets are worked out from the record together with the two unlocked
    // features, unlike the targets above, which are copied as they are.
    const TDerivedTargets t = DerivedLevelTargets(rec, upgradedGold, upgradedPotions);
    ElementGather->SetTargetGoldTiles1(t.GoldTile1);
    ElementGather->SetTargetGoldTiles2(t.GoldTile2);
    ElementGather->SetTargetPotions1(t.Potion1);
    ElementGather->SetTargetPotions2(t.Potion2);
  }
  const TTileKind tileKind = upgradedGold ? tkUpgraded : tkStandard;
  if (LockerFrames) LockerFrames->TileKind = tileKind;
  if (FlowingElements) FlowingElements->TileKind = tileKind;
  if (GameBoard) {
    GameBoard->SetElementSet(rec.ElementSet);
    GameBoard->SetBoardData(rec.Board);
  }
  if (LockerFrames) LockerFrames->SetFrames(rec.LockerFrameMask);
  CenterBoard(rec.Board);

  // A time of zero or less becomes 1 here, while the medal times below are still computed from the
  // record's own value.
  if (TubeTimer) TubeTimer->Time = rec.LevelTime > 0 ? rec.LevelTime : 1;
  if (ResultMedal) {
    int32_t silver = 0, gold = 0;
    MedalRequiredTimes(rec.LevelTime, silver, gold);
    ResultMedal->SilverReqTime = silver;
    ResultMedal->GoldReqTime = gold;
  }
  ConfigureSpiders(rec);
  if (GameBoard) {
    GameBoard->OneUniFruitEveryInterval = rec.OneUniFruitEveryInterval;
    // Only the low byte is kept: 3 stays 3, but 258 becomes 2.
    GameBoard->MaxUniFruitOnBoard = uint8_t(rec.MaxUniFruitOnBoard & 0xFF);
    // These intervals, probabilities and caps are zeroed for each level whatever the record holds;
    // only the uni fruit takes its values from it.
    GameBoard->OneFruitBombEveryInterval = 0;
    GameBoard->OneMultiBubbleEveryProb = 0;
    GameBoard->OneHammerEveryProb = 0;
    GameBoard->MaxFruitBombsOnBoard = 0;
    GameBoard->MaxMultiBubbleOnBoard = 0;
    GameBoard->MaxHammersOnBoard = 0;
    GameBoard->OneMagicKeyEveryProb = 0;
    GameBoard->OneBroomEveryProb = 0;
    GameBoard->OneAerosolEveryProb = 0;
  }
  if (MannaEnergy) MannaEnergy->FullRequiredFruits = std::max<int32_t>(rec.FullRequiredFruits, 0);
  RoundStandIn::ApplyBossParams(uint8_t(island), &rec.BossParams);
  // Values above 100000 are capped, and a missing or negative one becomes 60. ProcessMatchedTiles
  // takes off one per removed tile that is not being collected, so 60 lasts for twenty removals of
  // three such tiles.
  BossStandInEnergy = rec.BossParams.Energy > 0 ? std::min<int32_t>(rec.BossParams.Energy, 100000)
                                                : 60;
  // Asked for only now, when the board already has this level's cells and position.
  if (ReducedEffects && GameBoard) {
    TPoint origin;
    GameBoard->GetUsedAreaOrigin(origin);
    BoardImageLeft = origin.X;
    BoardImageTop = origin.Y;
  }
}

// Keeps one level picture at a time: the previous one is removed under its old name before that
// name is overwritten. Island 2, level 7 gives "Level2-07"; the two digits are a minimum, so level
// 123 gives "Level2-123".
void TFormMain::LoadBoardImage(int island, int level) {
  if (!OmegaImageList1) return;
  if (!BoardImageName.empty()) OmegaImageList1->Remove(BoardImageName);
  char name[64];
  std::snprintf(name, sizeof name, "Level%d-%02d", island, level);
  BoardImageName = name;
  LoadImageFile(8, BoardImageName + ".png", false, false);
}

// The position is kept both in the board and in the form's BoardLeft and BoardTop, and the form's
// copy is written even without a board.
void TFormMain::CenterBoard(const TBoardData& board) {
  int32_t left = 0, top = 0;
  CenteredBoardPosition(board, left, top);
  if (GameBoard) {
    GameBoard->Left = left;
    GameBoard->Top = top;
  }
  BoardLeft = left;
  BoardTop = top;
}

// Feature 10 decides which potion is placed, and ApplyLevelParams passes the same feature to the
// derived targets. The two must agree, or the board would hold one potion while the other is asked
// for.
void TFormMain::ApplyUpgradedTiles() {
  if (!GameBoard || !LevelParams) return;
  const bool upgraded = BuySlots && BuySlots->FeatureUnlocked(10);
  const TLevelFileRecord& rec = LevelParams->Record;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (rec.PotionMask(x, y) != 0) {
        if (upgraded)
          GameBoard->PutPotion2(TPoint{x, y});
        else
          GameBoard->PutPotion1(TPoint{x, y});
      }
}

// The table is indexed by energy level, not by tool; ToolOfEnergyLevel translates between them.
void TFormMain::SetToolsAvailability(int island, int level) {
  for (int l = 1; l <= 6; ++l)
    EnergyToolAvailable[l] = ToolAvailableInLevel(island, level, ToolOfEnergyLevel(l));
}

void TFormMain::NextGameMusic() {
  GameMusicIndex = GameMusicIndex + 1;
  // Tracks run 1, 2, 3 and back to 1. The lower test also brings a stray index into range: -5
  // becomes -4 and then 1.
  if (GameMusicIndex > 3 || GameMusicIndex < 1) GameMusicIndex = 1;
  if (MusicBox) MusicBox->SelectTrack(GameMusicIndex);
}

void TFormMain::ActivateBoss(uint8_t island, bool enabled) {
  if (island >= 1 && island <= 5) RoundStandIn::SetBossAbsorbAttempts(island, enabled);
}

// Both displays are hidden before one is shown, so a change of objective cannot leave the two on
// screen together.
void TFormMain::ShowObjectiveHud(TGameObjective objective) {
  if (ElementGather) ElementGather->Visible = false;
  RoundStandIn::HideBossHud();
  if (objective == goNormalMode) {
    if (ElementGather) ElementGather->Visible = true;
  } else {
    RoundStandIn::ShowBossHud(uint8_t(SelectedIsland()));
  }
}
