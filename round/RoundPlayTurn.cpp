// What the round makes of a turn: the rewards of removed tiles, the energy steps and the
// combos (the turn itself runs in board/BoardTurnClass).
#include <algorithm>
#include <string>

#include "board/BoardGeometry.h"
#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/ScreenDarkenerClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/TextStringsClass.h"
#include "round/RoundPlay.h"
#include "round/RoundPlayComponents.h"
#include "round/RoundRules.h"
#include "tools/ToolsAndBosses.h"

// Wires the components of a round together and turns what the board reports into rewards. Removed
// tiles are split between flights to the collection panel and plain falling, and they also feed
// the score, the energy bar and the spider counter. The energy bar in turn switches tools on and
// off, and combos pay out once they arrive at the conveyer. WireEvents must run before any level
// starts, because Turn is created in it and the other wiring methods are called at its end.
void TRoundPlay::WireEvents() {
  ObjectiveInfo->OnStartHiding = [this] {
    // With a tutorial page due, the go comment is held back; StartLevelTutorial takes over when
    // the hiding is complete.
    if (!Tutorial.TutorialPageDue(SelectedIsland(), SelectedLevel(), GameObjective))
      GameCommentMain->ShowComment(coGo);
  };
  ObjectiveInfo->OnHidingComplete = [this] { StartLevelTutorial(); };
  TubeTimer->OnAlmostTimeUp = [this](TTubeTimer*) { OnTubeTimerAlmostTimeUp(); };
  TubeTimer->OnTimeUp = [this](TTubeTimer*) { OnTubeTimerTimeUp(); };
  GameCommentMain->OnWavingFinished = [this](TGameCommentType type) {
    OnGameCommentWavingFinished(type);
  };
  TopPanel->OnPosUpdate = [this](TPoint p) { OnTopPanelPosUpdate(p); };
  LeftPanel->OnPosUpdate = [this](TPoint p) { OnLeftPanelPosUpdate(p); };
  InGameMenuButton->OnClick = [this] { OpenInGameMenu(); };
  InGameMenuWindow->OnPosUpdate = [this](TPoint p) { OnInGameMenuWindowPosUpdate(p); };
  InGameMenuWindow->OnStartShowing = [this] { ctx_.Darkener.FadeIn(); };
  InGameMenuWindow->OnStartHiding = [this] { OnInGameMenuWindowStartHiding(); };
  InGameMenuWindow->OnHidingComplete = [this] { OnInGameMenuWindowHidingComplete(); };
  InGameResumeButton->OnClick = [this] { OnInGameResumeButtonClick(); };
  InGameRestartButton->OnClick = [this] { OnInGameRestartButtonClick(); };
  InGameOptionsButton->OnClick = [this] {
    if (OnInGameOptionsButtonClick) OnInGameOptionsButtonClick();
  };
  InGameHelpButton->OnClick = [this] {
    if (OnInGameHelpButtonClick) OnInGameHelpButtonClick();
  };
  InGameToMenuButton->OnClick = [this] { OnInGameToMenuButtonClick(); };
  StageResultWindow->OnPosUpdate = [this](TPoint p) { OnStageResultWindowPosUpdate(p); };
  StageResultWindow->OnShowingComplete = [this] { OnStageResultWindowShowingComplete(); };
  // Running out of display time is handled exactly like a click on the OK button.
  StageResultWindow->OnShownTimerReached = [this] { OnStageResultOKButtonClick(); };
  StageResultWindow->OnHidingComplete = [this] {
    if (OnStageResultClosed) OnStageResultClosed(GameBGIndex);
  };
  StageResultOKButton->OnClick = [this] { OnStageResultOKButtonClick(); };

  // The board's turn runs in its own class; the round hears its steps.
  Turn = std::make_unique<TBoardTurn>(
      TBoardTurnEffects{*GameBoard, *SwapEffect, *OpeningLockers, *LockerPieces,
                        *GroupedElementsEffect, *LockerFrames, *ChainLockEffect, *ShuffleAwayEffect,
                        *BoardBorder, *LockerFiller, ctx_.ReducedEffects});
  // Turn was built from dereferenced components, so those must exist before WireEvents is called.
  // The board gets the new turn as its listener at once.
  TBoardTurn& t = *Turn;
  GameBoard->SetListener(t);
  t.OnNewFlowersShown = [this](const TBoardData& nb) { effects_.StartStarsAtNewFlowers(nb); };
  t.OnTilesGrouped = [this](const TBoardData& nb, const TSimpleObjectArray& grouped) {
    effects_.StartMatchedParticles(grouped);
    Combos->CheckCombo(nb, grouped);
    CrawlingSpiders->HitSpidersOnMask(grouped);
  };
  t.OnTilesRemoved = [this](const TTilesRemoved& r) {
    // Potion flights start only for falling mode 0. They come before ProcessMatchedTiles, so a gem
    // that is counted early has reached the panel before the needed slots are looked up.
    if (r.FallingMode == 0) StartNewDiamondEffects(r.Board, r.Tiles);
    ProcessMatchedTiles(r.Board, r.Tiles, r.FallingMode, r.ByBlaster);
  };
  t.OnEnemiesHit = [this](const TSimpleObjectArray& banned) {
    CrawlingSpiders->HitSpidersOnMask(banned);
  };
  t.OnLockerFrameHit = [this](TPoint pos, uint8_t level) {
    OnLockerFramesLockerFrameEffectRequest(pos, level);
  };
  t.OnStarsAtTile = [this](TPoint pos) { effects_.StartStarsAtTile(pos); };
  t.OnFlowerFlightBusyQuestion = [this] { return effects_.NewDiamondBusy(); };
  t.OnFlowerAcquired = [this](TPoint pos) {
    // One gem flies at a time: the one still under way counts at once.
    if (effects_.NewDiamondBusy()) OnNewDiamondLanded(effects_.NewDiamondFlowerIdx());
    effects_.StartNewDiamond(pos, GameBoard->View().PickedFlowerIdx, TPoint{680, 10});
  };
  t.OnToolAcquired = [this](TPoint pos, int32_t code) {
    tools_.NewToolAcquired(pos, uint8_t(code));
  };
  t.OnNoMoreMovesQuestion = [this] {
    // Once the round is cleared, running out of moves no longer matters, so the comment is not
    // shown.
    if (RoundClearDone) return false;
    GameCommentMain->ShowComment(coNoMoreMoves);
    return true;
  };
  t.OnShuffleAwayStarting = [this] { CrawlingSpiders->HitAllSpiders(); };
  t.OnBoardFilled = [this] { tools_.SetEnergyToolsAccessible(true); };

  FallingElements->OnMonsterHitCheck = [this](TPoint p, bool& hit, bool& absorbing) {
    tools_.MonsterHitCheck(p, hit, absorbing);
    if (hit && OnElementHitBossForTest) OnElementHitBossForTest();
  };
  FlowingElements->OnOneFruitArrived = [this](TElementKind kind, uint8_t idx) {
    if (kind == elPotion) return;  // potions count through their own flight
    ElementGather->ElementArrived(kind, idx);
  };
  FlowingElements->OnSlotPosRequest = [this](TIndividualElementKind kind, TPoint& pos) {
    // The slot position is shifted to suit the flying image: a slot at (400, 50) gives a flight
    // target of (370, 30).
    ElementGather->GetSlotPos(kind, pos);
    pos.X -= 30;
    pos.Y -= 20;
  };
  ElementGather->OnComplete = [this] {
    // In boss mode a full collection does not end the round; there the knock-out flag does.
    if (GameObjective == goNormalMode) FinishRound();
  };
  Combos->OnAComboDoneShowing = [this](uint8_t count, TPoint pos) {
    OnCombosAComboDoneShowing(count, pos);
  };
  CombosConveyer->OnAComboArrives = [this](uint8_t count) { OnCombosConveyerAComboArrives(count); };
  MannaEnergy->OnEnergyFactorReached = [this](TMannaEnergy*, uint8_t l) {
    OnMannaEnergyFactorReached(l);
  };
  MannaEnergy->OnBelowEnergyFactor = [this](TMannaEnergy*, uint8_t l) {
    OnMannaEnergyBelowEnergyFactor(l);
  };
  LockersAwayEffect->OnAboutSpreading = [this] { HideLevelHud(); };
  LockersAwayEffect->OnFinished = [this] {
    // The scene is switched before the result window starts to show. The level display was already
    // hidden when the spreading began.
    ctx_.SetScene(gsStageResult);
    StageResultWindow->StartShowing();
  };
  LostBoardEffect->OnTimeForDialogWindow = [this] { OnLostBoardTimeForDialogWindow(); };
  WireSpiderEvents();
  WireToolEvents();
  WireNewDiamondEvents();
}

void TRoundPlay::WireToolEvents() {
  Turn->OnExplosionAt = [this](TPoint tile) { tools_.StartBombEffectAt(tile); };
  Turn->OnTilesHammered = [this](const TBoardData& board, const TSimpleObjectArray& tiles) {
    tools_.StartHammeredObjects(board, tiles);
  };
  Turn->OnBlasterFired = [this](TPoint tile, TPoint toolPos, int32_t element) {
    tools_.BlasterFired(tile, toolPos, element);
  };
  tools_.OnTimeAbsorbed = [this](int32_t seconds, TPoint& source, int32_t& percentLeft) {
    // The percentage and the source point are read before the time is taken, so both describe the
    // tube as it was. Below 11 percent the point is raised by 45: with Top 100, EnergyAdjustY 5
    // and a progress of 200, Y is 313 at 11 percent and 268 at 10.
    const int32_t p = TubeTimer->PercentLeft();
    source = TPoint{TubeTimer->Left + 10, TubeTimer->Top + TubeTimer->EnergyAdjustY +
                                              TubeTimer->PixelProgress() + 8 - (p < 11 ? 45 : 0)};
    TubeTimer->AbsorbTime(seconds);
    percentLeft = p;
  };
  tools_.OnBossKnockedOut = [this] { BossKnockedOutPending = true; };
  tools_.OnHammeredCellsRemoved = [this] { HitSpidersOnEmptiedCells(); };
  tools_.OnEnergyPaysForToolQuestion = [this](TNewToolKind kind) {
    // This compares the real fruit counter, not the shown bar, which can lag behind it after a
    // tool was used.
    return double(MannaEnergy->FruitsCounter()) >= MannaEnergy->ToolCost(kind);
  };
  tools_.OnSpendToolEnergy = [this](TNewToolKind kind) { MannaEnergy->ConsumeForTool(kind); };
  tools_.OnSprayOverSpiders = [this](const TRect& spray) {
    CrawlingSpiders->HitSpidersInRect(spray);
  };
  tools_.OnSpidersWalkingQuestion = [this] { return CrawlingSpiders->ActiveSpiderCount() > 0; };
}

// The steps run in a fixed order: owned amounts, the two flights, the score, the energy and spider
// counts, and last the spiders on emptied cells. The board passed in supplies the codes of the
// removed tiles.
void TRoundPlay::ProcessMatchedTiles(const TBoardData& board, const TSimpleObjectArray& removed,
                                     uint8_t fallingMode, bool skipSteps) {
  const int island = SelectedIsland();
  // Owned amounts, tile by tile in column order, each addition in single precision.
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!removed(x, y)) continue;
      TElementKind kind;
      float amount;
      // TileReward may report that a code brings nothing; kind and amount are used only when it
      // returns true.
      if (TileReward(board(x, y).ElementCode, island, kind, amount))
        BuySlots->AddOwnedElements(kind, amount);
    }
  TSimpleObjectArray needed, rest;
  // The two filter calls use the same test with opposite flags, so a removed tile joins either the
  // flight to the panel or the falling ones, as long as the needs do not change between the calls.
  FilterTilesByGatherNeed(removed, board, needed, true);
  FlowingElements->Start(board, needed);
  FilterTilesByGatherNeed(removed, board, rest, false);
  FallingElements->Start(board, rest, fallingMode);

  const int n = removed.Count();
  // Each removed tile is worth 3 points in both totals: 5 tiles add 15 to the jackpot display and
  // 15 to RoundScore.
  for (int i = 0; i < n; ++i) {
    JackpotScore->AddValue(3);
    RoundScore += 3;
  }
  // Tiles removed by the blaster still score and count as owned, but they do not charge the energy
  // bar or bring the next spider wave closer.
  if (!skipSteps)
    for (int i = 0; i < n; ++i) {
      CrawlingSpiders->CountMatchedFruit();
      MannaEnergy->AddFruit();
    }
  HitSpidersOnEmptiedCells();
}

void TRoundPlay::FilterTilesByGatherNeed(const TSimpleObjectArray& removed, const TBoardData& board,
                                         TSimpleObjectArray& result, bool keepNeeded) {
  // Clearing first means that cells which were not removed stay unset for either value of
  // keepNeeded.
  result.Clear();
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!removed(x, y)) continue;
      TIndividualElementKind slot;
      const bool needed =
          ElementSlotOf(board(x, y).ElementCode, slot) && ElementGather->IsSlotNeeded(slot);
      // A code without a slot counts as not needed, so such tiles appear only in the result for
      // keepNeeded false.
      result(x, y) = needed == keepNeeded;
    }
}

void TRoundPlay::StartNewDiamondEffects(const TBoardData& board,
                                        const TSimpleObjectArray& removed) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!removed(x, y)) continue;
      const uint8_t code = board(x, y).ElementCode;
      if (code != ecPotion1 && code != ecPotion2) continue;
      const TIndividualElementKind slot = code == ecPotion1 ? iePotion1 : iePotion2;
      if (ElementGather->IsSlotNeeded(slot)) {
        // One gem flies at a time: the one still under way counts at once.
        if (effects_.NewDiamondBusy()) OnNewDiamondLanded(effects_.NewDiamondFlowerIdx());
        TPoint slotPos{};
        ElementGather->GetSlotPos(slot, slotPos);
        // OnNewDiamondLanded counts index 7 as the first potion and 8 as the second, so code - 10
        // relies on the potion codes being 17 and 18. Changing those codes means changing this
        // too.
        effects_.StartNewDiamond(TPoint{x, y}, code - 10, TPoint{slotPos.X + 33, slotPos.Y + 8});
      }
      // This is reached for a potion that is not needed as well, so it also ends the search of its
      // column; the next column is still searched.
      break;  // one potion per column per removal
    }
}

void TRoundPlay::WireNewDiamondEvents() {
  effects_.OnNewDiamondStarsRequest = [this](int flowerIdx) {
    PlaySound("DiamondFound");
    for (TPoint tile :
         {TPoint{8, 5}, TPoint{9, 5}, TPoint{8, 6}, TPoint{9, 6}, TPoint{8, 7}, TPoint{9, 7}})
      effects_.StartStarsAtTile(tile);
    GameCommentB->ShowText(ctx_.Texts.GameComments(flowerIdx == 7 ? 14 : 15));
  };
  effects_.OnNewDiamondStretchingFinished = [this] { JackpotScore->AddValue(60); };
  effects_.OnNewDiamondLanded = [this](int flowerIdx) { OnNewDiamondLanded(flowerIdx); };
  effects_.OnBoardDrawnQuestion = [this] { return GameBoard->IsDrawn(); };
  // The tube and gauge values are asked for through callbacks when needed, so the effects follow
  // both while they move or their level changes.
  effects_.OnTubePosQuestion = [this] { return TPoint{TubeTimer->PosX(), TubeTimer->PosY()}; };
  effects_.OnTubeLiquidQuestion = [this](int32_t& vertPos, int32_t& maxPos, int32_t& adjust,
                                         int32_t& percentLeft) {
    vertPos = TubeTimer->PixelProgress();
    maxPos = TubeTimer->MaxPixelProgress;
    adjust = TubeTimer->EnergyAdjustY;
    percentLeft = TubeTimer->PercentLeft();
  };
  effects_.OnGaugePosQuestion = [this] { return TPoint{MannaEnergy->Left, MannaEnergy->Top}; };
  effects_.OnGaugeLiquidQuestion = [this](int32_t& vertPos, int32_t& maxPos, int32_t& adjust) {
    vertPos = MannaEnergy->LiquidDepth();
    maxPos = MannaEnergy->MaxPixelProgress;
    adjust = MannaEnergy->LiquidAdjustY;
  };
  FallingElements->OnDustEffectRequest = [this](int32_t x, int32_t y) {
    effects_.BurstBounceDust(x, y, 0);
  };
  FlowingElements->OnDustEffectRequest = [this](int32_t x, int32_t y) {
    effects_.BurstBounceDust(x, y, 0);
  };
}

// Counts a potion at the end of its flight, or earlier when another gem has to start. Gems started
// by OnFlowerAcquired come through here too, and an index other than 7 or 8 changes nothing.
void TRoundPlay::OnNewDiamondLanded(int flowerIdx) {
  if (flowerIdx == 7) ElementGather->ElementArrived(elPotion, 1);
  if (flowerIdx == 8) ElementGather->ElementArrived(elPotion, 2);
}

void TRoundPlay::OnLockerFramesLockerFrameEffectRequest(TPoint tilePos, int tileLevel) {
  PlaySound("TileClear");
  FlowingElements->LaunchGoldTile(tilePos, uint8_t(tileLevel));
  // Island 3 gives the higher amount of 1.4 even without the unlocked feature; elsewhere it takes
  // the upgrade.
  const bool upgraded = BuySlots->FeatureUnlocked(sfUpgradedGoldTiles) || SelectedIsland() == 3;
  BuySlots->AddOwnedElements(elGoldTile, upgraded ? 1.4f : 1.0f);
  JackpotScore->AddValue(25);
}

void TRoundPlay::OnCombosAComboDoneShowing(int matchCount, TPoint pos) {
  // Energy and score for a combo are given when it arrives at the conveyer, so a suppressed combo
  // that is not added here brings neither.
  if (!CombosSuppressed) CombosConveyer->Add(uint8_t(matchCount), pos);
}

void TRoundPlay::OnCombosConveyerAComboArrives(int matchCount) {
  const TComboReward r = ComboRewardFor(matchCount);
  // Kept for DrawEnergyBonusPop, which draws this image while the popper started below is active.
  EnergyBonusImageIdx = r.ImageIdx;
  // Combo energy goes in one step at a time through the same AddFruit as matched tiles.
  for (int i = 0; i < r.EnergySteps; ++i) MannaEnergy->AddFruit();
  SpritePopper->PopAt(TPoint{122, 639});
  JackpotScore->AddValue(r.Score);
}

void TRoundPlay::OnMannaEnergyFactorReached(uint8_t reachedLevel) {
  // Reaching a level also enables the ones below it. Level 3 enables 1 to 3 and, if tool 3 is
  // available, plays "MannaNotify2"; level 8 is treated as 6, and level 0 enables nothing.
  const int reached = std::min<int>(reachedLevel, 6);
  for (int l = 1; l <= reached; ++l) {
    EnergyToolEnabled[l] = true;
    tools_.SetEnergyToolEnabled(ToolOfEnergyLevel(l), true);
  }
  if (reached >= 1 && EnergyToolAvailable[reached]) {
    tools_.StartShuffleButtonShine();
    PlaySound(reached <= 2 ? "MannaNotify1" : reached <= 4 ? "MannaNotify2" : "MannaNotify3");
  }
}

void TRoundPlay::OnMannaEnergyBelowEnergyFactor(uint8_t belowLevel) {
  // The energy no longer covers level L: its tool and every higher one switch off.
  for (int l = std::max<int>(belowLevel, 1); l <= 6; ++l) {
    EnergyToolEnabled[l] = false;
    tools_.SetEnergyToolEnabled(ToolOfEnergyLevel(l), false);
  }
}

void TRoundPlay::SyncEnergyToolsWithEnergy() {
  // The bar's levels follow the shown value, which falls over some frames after a tool was
  // used; a tool stays lit only while the energy itself still pays for it.
  for (int l = 1; l <= 6; ++l) {
    const TNewToolKind kind = ToolOfEnergyLevel(l);
    const bool paid = double(MannaEnergy->FruitsCounter()) >= MannaEnergy->ToolCost(kind);
    // EnergyToolEnabled itself is left unchanged, so it still records the bar's state. With a cost
    // of 50 and a counter of 49, an enabled tool goes dark, and it lights again at 50.
    tools_.SetEnergyToolEnabled(kind, EnergyToolEnabled[l] && paid);
  }
}

void TRoundPlay::DrawEnergyBonusPop() {
  if (!SpritePopper->IsActive() || SpritePopper->Finished) return;
  // Updated before drawing, so that the position, size and alpha used below belong to the current
  // frame.
  SpritePopper->Update();
  DrawImage("EnergyBonusText", SpritePopper->Position.X, SpritePopper->Position.Y, 0, 0.5f, 0.5f,
            float(SpritePopper->Ratio), float(SpritePopper->Ratio), 255, 255, 255,
            SpritePopper->Alpha, EnergyBonusImageIdx);
}
