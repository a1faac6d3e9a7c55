// Level start: resets the in-level components, loads the level record and configures the
// board, the collection panel, the timer and the energy bar from it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "board/BoardGeometry.h"
#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/ScreenDarkenerClass.h"
#include "foundation/SharedGlobals.h"
#include "platform/OmegaImageList.h"
#include "round/RoundPlay.h"
#include "round/RoundPlayComponents.h"
#include "round/RoundRules.h"
#include "tools/ToolsAndBosses.h"

// Starts a level from the island and level stored in BuySlots. StartRound first clears what the
// last round left behind, then loads the record, and only with a loaded record sets up the
// targets, board, timer, energy bar and bosses. The order matters, since later steps read what
// earlier ones set: GameObjective picks the panels, and the finished board is what the locker
// filler, shine and border receive. It ends by fading to the objective scene.
int TRoundPlay::SelectedIsland() const {
  return std::clamp<int>(BuySlots->IslandIdx, 1, 5);
}

int TRoundPlay::SelectedLevel() const {
  // A save may name any level: past the islands' last levels every number is a replay.
  return std::clamp<int>(BuySlots->LevelIdx, 1, 9999);
}

void TRoundPlay::StartLevelFromMap() {
  StartRound();
}

void TRoundPlay::StartRound() {
  ResetRoundComponents();
  BuySlots->ResetLevelGains();
  // A level that cannot be played is not started: its message was shown; back to the map.
  if (!LevelParams->LoadLevel(goNormalMode, uint8_t(SelectedIsland()), SelectedLevel())) {
    // The reset has already run at this point, so a failed load leaves the round cleared. The fade
    // is skipped when the map is already the current scene.
    if (ctx_.Scene() != gsMap) ctx_.FadeToScene(gsMap);
    return;
  }
  PrepareRound();
  // The potions go in after PrepareRound, because it replaces the whole board data with the
  // shuffled board.
  ApplyUpgradedTiles();
  GameBoard->SetCanDraw(false);
  // The view is taken once the webs and potions are in place, so the filler, shine and border work
  // from the final board.
  const TBoardView view = GameBoard->View();
  const TBoardData& board = view.BoardData;
  LockerFiller->UniFruitColorIndex = view.UniFruitColorIndex;
  LockerFiller->Start(board);
  effects_.SetGlobalShineBoard(board);
  BoardBorder->SetBoard(board);
  const int island = SelectedIsland(), level = SelectedLevel();
  IslandDigit->SetValue(island);
  LevelDigit->SetValue(level);
  Tutorial.Tip->IslandIdx = uint8_t(island);
  Tutorial.Tip->LevelIdx = level;
  RefreshLirrelPocket();
  SetToolsAvailability(island, level);
  LeftPanel->StartShowing();
  TopPanel->StartShowing();
  TubeTimer->StartShowing();
  // Only the normal objective uses the collection panel, and the next music track is chosen only
  // for it.
  if (GameObjective == goNormalMode) {
    ElementsPanel->StartShowing();
    ElementGather->SlideIn();
    NextGameMusic();
  } else {
    ElementsPanel->HideNow();
  }
  // The background is the island chosen on the map.
  GameBGIndex = OnMapSelectedIslandQuestion ? OnMapSelectedIslandQuestion() : island;
  ActivateBoss(uint8_t(island), false);
  ctx_.FadeToScene(gsObjectiveInfo);
  ObjectiveInfo->Show(GameObjective);
}

// Runs before the level record is loaded, so that no effect, combo, pause or pending knock-out of
// the previous round reaches the new one.
void TRoundPlay::ResetRoundComponents() {
  RoundScore = 0;
  CombosSuppressed = false;
  PlayStopped = false;
  ctx_.CancelTransition();
  ctx_.Darkener.Stop();
  TubeTimer->Reset();
  CrawlingSpiders->Clear();
  ObjectiveInfo->Reset();
  GameCommentMain->Stop();
  GameCommentB->Stop();
  if (OnLevelReset) OnLevelReset();
  GameCommentBook->Stop();
  GameBoard->ResetForLevel();
  BoardBorder->Hide();
  UniBubbleEffect->Stop();
  Combos->Clear();
  CombosConveyer->Clear();
  SpritePopper->Reset();
  Tutorial.Reset();
  LockerFiller->Stop();
  GroupedElementsEffect->Clear();
  FallingElements->Clear();
  FlowingElements->Clear();
  OpeningLockers->Clear();
  SwapEffect->Clear();
  LockerPieces->Clear();
  LockerFrames->Clear();
  ChainLockEffect->Clear();
  ResultMedal->Reset();
  ResultStats->Reset();
  LostBoardEffect->Stop();
  ShuffleAwayEffect->Stop();
  LockersAwayEffect->Stop();
  tools_.ResetEnergyTools();
  // Tool levels run from 1 to 6; index 0 is cleared along with them. StartRound fills in the
  // availability later, and energy switches the tools on during play.
  for (int i = 0; i <= 6; ++i) EnergyToolEnabled[i] = EnergyToolAvailable[i] = false;
  MannaEnergy->Reset();
  Paused = false;
  ApplyPauseState();
  PausedBeforeMenu = false;
  tools_.ResetBosses();
  BossKnockedOutPending = false;
  ElementGather->Reset();
  effects_.ResetDecorativeEffects();
}

void TRoundPlay::PrepareRound() {
  ApplyLevelParams();
  TubeTimer->GameObjective = GameObjective;
  // The timer begins paused because the scene that shows the objective already draws the full game
  // frame, and that frame updates the timer.
  TubeTimer->Paused = true;
  RoundClearDone = false;
  RoundLost = false;
  GameBoard->SetActiveMode(amNormal);
  tools_.HideAllBosses();
  ShowObjectiveHud(GameObjective);
  // Needs the element set and layout that ApplyLevelParams has just given the board. The shuffled
  // result is built in a separate object and then replaces the board data.
  GameBoard->RandomizeElements();
  TBoardData shuffled;
  GameBoard->BuildShuffledBoard(shuffled);
  GameBoard->SetBoardData(shuffled);
  // Webs are read from the level record and added last, so that setting the shuffled board cannot
  // drop them. Cells are counted from 1.
  const TBoardData& rec = LevelParams->Record.Board;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      if (rec(x, y).HasWeb != 0) GameBoard->AddWeb(TPoint{x, y});
}

void TRoundPlay::ApplyLevelParams() {
  const int island = SelectedIsland();  // the record was loaded by StartRound
  TLevelFileRecord& rec = LevelParams->Record;
  if (ctx_.ReducedEffects) LoadBoardImage(island, LevelParams->LevelNumber);
  // Any objective other than the boss one is treated as normal.
  GameObjective = rec.Objective == goBossMode ? goBossMode : goNormalMode;

  const bool upgradedGold = BuySlots->FeatureUnlocked(sfUpgradedGoldTiles);
  const bool upgradedPotions = BuySlots->FeatureUnlocked(sfUpgradedPotions);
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
  // These targets depend on the player's upgrades as well as on the record, unlike the fruit,
  // flower and spider targets above.
  const TDerivedTargets t = DerivedLevelTargets(rec, upgradedGold, upgradedPotions);
  ElementGather->SetTargetGoldTiles1(t.GoldTile1);
  ElementGather->SetTargetGoldTiles2(t.GoldTile2);
  ElementGather->SetTargetPotions1(t.Potion1);
  ElementGather->SetTargetPotions2(t.Potion2);
  const TTileKind tileKind = upgradedGold ? tkUpgraded : tkStandard;
  LockerFrames->TileKind = tileKind;
  FlowingElements->TileKind = tileKind;
  GameBoard->SetElementSet(rec.ElementSet);
  GameBoard->SetBoardData(rec.Board);
  LockerFrames->SetFrames(rec.LockerFrameMask);
  CenterBoard(rec.Board);

  // A time of 0 or less becomes 1, so the timer has a positive length: 0 gives 1, while 90 stays
  // 90. The medal times below are worked out from the unchanged record value.
  TubeTimer->Time = rec.LevelTime > 0 ? rec.LevelTime : 1;
  int32_t silver = 0, gold = 0;
  MedalRequiredTimes(rec.LevelTime, silver, gold);
  ResultMedal->SilverReqTime = silver;
  ResultMedal->GoldReqTime = gold;
  ConfigureSpiders(rec);
  // The bubble limit is passed as one byte: 0 to 255 keep their value, and 256 wraps to 0.
  GameBoard->SetUniBubbleOdds(rec.OneUniFruitEveryInterval, uint8_t(rec.MaxUniFruitOnBoard & 0xFF));
  GameBoard->ClearItemOdds();
  // A negative amount in the record is raised to 0.
  MannaEnergy->FullRequiredFruits = std::max<int32_t>(rec.FullRequiredFruits, 0);
  tools_.ApplyBossParams(uint8_t(island), rec.BossParams);
  // The image origin is read from the board, so this has to follow CenterBoard, which sets the
  // board's position.
  if (ctx_.ReducedEffects) {
    const TPoint origin = GameBoard->View().UsedAreaOrigin();
    BoardImageLeft = origin.X;
    BoardImageTop = origin.Y;
  }
}

void TRoundPlay::LoadBoardImage(int island, int level) {
  // The previous level's image is removed under its old name before the name is overwritten. An
  // empty name means that none has been loaded yet.
  if (!BoardImageName.empty()) ctx_.Images.Remove(BoardImageName);
  char name[64];
  // The level is padded to at least two digits: island 2, level 7 gives "Level2-07", and level 123
  // gives "Level2-123".
  std::snprintf(name, sizeof name, "Level%d-%02d", island, level);
  BoardImageName = name;
  ctx_.LoadImageFile(pfBoard, BoardImageName + ".png", false, false);
}

void TRoundPlay::CenterBoard(const TBoardData& board) {
  int32_t left = 0, top = 0;
  CenteredBoardPosition(board, left, top);
  GameBoard->SetPosition(left, top);
}

void TRoundPlay::ApplyUpgradedTiles() {
  // The same feature was passed to DerivedLevelTargets, so the kind of potion on the board and the
  // potion targets follow one choice.
  const bool upgraded = BuySlots->FeatureUnlocked(sfUpgradedPotions);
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

// Keeps the round's own array and the tools' copy of the availability in step;
// OnMannaEnergyFactorReached reads the array.
void TRoundPlay::SetToolsAvailability(int island, int level) {
  for (int l = 1; l <= 6; ++l) {
    const TNewToolKind tool = ToolOfEnergyLevel(l);
    EnergyToolAvailable[l] = ToolAvailableInLevel(island, level, tool);
    tools_.SetEnergyToolAvailable(tool, EnergyToolAvailable[l]);
  }
}

void TRoundPlay::NextGameMusic() {
  GameMusicIndex = GameMusicIndex + 1;
  // The tracks go round as 1, 2, 3, 1. An index outside that range, such as one not yet set, also
  // restarts at 1.
  if (GameMusicIndex > 3 || GameMusicIndex < 1) GameMusicIndex = 1;
  ctx_.Music.SelectTrack(GameMusicIndex);
}

void TRoundPlay::ActivateBoss(uint8_t island, bool enabled) {
  if (island >= 1 && island <= 5) tools_.SetBossAbsorbAttempts(island, enabled);
}

void TRoundPlay::ShowObjectiveHud(TGameObjective objective) {
  // Both displays are hidden first and one is then shown, so a change of objective cannot leave
  // the two on screen together.
  ElementGather->Visible = false;
  tools_.HideBossHud();
  if (objective == goNormalMode) {
    ElementGather->Visible = true;
  } else {
    tools_.ShowBossHud(uint8_t(SelectedIsland()));
  }
}
