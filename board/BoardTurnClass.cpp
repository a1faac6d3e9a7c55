// One turn, as the handlers chain it: the second click asks for a swap; the swap's end commits
// the exchange (or only resets the two tiles) and checks lockers or matches; a match groups
// the tiles, the group's end removes them and they fall; the settled board asks to open
// lockers (an empty mask on a running board) and, after its cascade delay, checks matches
// again by itself. Without a possible move the whole board is shuffled away.
#include "board/BoardTurnClass.h"

#include "board/BoardBorderClass.h"
#include "board/ChainLockEffectClass.h"
#include "board/GameBoardClass.h"
#include "board/GroupedElementsEffectClass.h"
#include "board/LockerFillerClass.h"
#include "board/LockerFramesClass.h"
#include "board/LockerPiecesClass.h"
#include "board/OpeningLockersClass.h"
#include "board/ShuffleAwayEffectClass.h"
#include "board/SwapEffectClass.h"
#include "foundation/SharedGlobals.h"

TBoardTurn::TBoardTurn(const TBoardTurnEffects& effects) : fx_(effects) {
  fx_.Swap.OnEffectComplete = [this](TTileObjectKind kind, TPoint p1, TPoint p2) {
    OnEffectComplete(kind, p1, p2);
  };
  fx_.Swap.OnSwapBackComplete = [this](TTileObjectKind kind, TPoint p1, TPoint p2) {
    OnSwapBackComplete(kind, p1, p2);
  };
  fx_.OpeningLockers.OnPiecesEffectRequest = [this](const TBoardData& tmp,
                                                    const TSimpleObjectArray& lockers) {
    OnPiecesEffectRequest(tmp, lockers);
  };
  fx_.OpeningLockers.OnOpeningEffectComplete = [this](const TSimpleObjectArray& lockers,
                                                      bool last) {
    OnOpeningEffectComplete(lockers, last);
  };
  fx_.Grouped.OnGroupingEffectComplete = [this](const TBoardData& tmp,
                                                const TSimpleObjectArray& grouped, bool byBlaster) {
    OnGroupingEffectComplete(tmp, grouped, byBlaster);
  };
  fx_.LockerFrames.OnLockerFrameEffectRequest = [this](TPoint pos, uint8_t level) {
    OnLockerFrameEffectRequest(pos, level);
  };
  fx_.Grouped.OnNewFlowerAcquired = [this](TPoint pos) { OnNewFlowerAcquired(pos); };
  fx_.Grouped.OnNewToolAcquired = [this](TPoint pos, int32_t code) {
    OnNewToolAcquired(pos, code);
  };
  fx_.Filler.OnFinish = [this] { OnLockerFillerFinish(); };
  fx_.ShuffleAway.OnFinished = [this](const TBoardData& nb) { OnShuffleAwayFinished(nb); };
}

// The board and the set pieces over it, the hint, then the effects of the turn, each step
// with its drawing; the round's layers come in between.
void TBoardTurn::Frame(const TBoardFrameLayers& layers) {
  layers_ = &layers;
  auto layer = [](const std::function<void()>& f) {
    if (f) f();
  };
  fx_.Board.UpdateAndDraw();
  fx_.Filler.Draw();
  layer(layers.AfterFiller);
  fx_.ShuffleAway.Draw();
  layer(layers.AfterShuffle);
  fx_.OpeningLockers.Draw();
  fx_.Board.DrawHintIfVisible();
  layer(layers.AfterHint);
  fx_.LockerPieces.Update();
  fx_.Swap.Draw();
  fx_.Grouped.Draw();
  layer(layers.AfterGroups);
  fx_.ChainLock.Draw();
  layers_ = nullptr;
}

void TBoardTurn::OnTimeToDrawBoardBorder() {
  if (!fx_.ReducedEffects)
    fx_.Border.Draw();
  else if (layers_ && layers_->ReducedBoardBorder)
    layers_->ReducedBoardBorder();
}

void TBoardTurn::OnTimeToDrawLockerFrames() {
  fx_.LockerFrames.Draw();
}

bool TBoardTurn::EffectsRunning() const {
  return fx_.Swap.ActiveCount() > 0 || fx_.Grouped.AnyActive() || fx_.OpeningLockers.AnyOpening() ||
         fx_.ShuffleAway.IsActive();
}

// --- swap ------------------------------------------------------------------------------------

void TBoardTurn::OnSwapEffectRequest(const TSwappedObjectsData& swapped, bool matchOccurs) {
  fx_.Swap.UniFruitColorIndex = fx_.Board.View().UniFruitColorIndex;
  fx_.Swap.AddSwap(swapped, matchOccurs);
}

// A match: the exchange is committed.
void TBoardTurn::OnEffectComplete(TTileObjectKind swapObjKind, TPoint object1Pos,
                                  TPoint object2Pos) {
  fx_.Board.SwapCells(object1Pos, object2Pos);
  AfterSwap(swapObjKind);
}

// No match: both tiles back to idle, nothing exchanged.
void TBoardTurn::OnSwapBackComplete(TTileObjectKind swapObjKind, TPoint object1Pos,
                                    TPoint object2Pos) {
  fx_.Board.EndSwap(object1Pos, object2Pos);
  AfterSwap(swapObjKind);
}

void TBoardTurn::AfterSwap(TTileObjectKind swapObjKind) {
  if (swapObjKind == okLocker)
    fx_.Board.OpenMatchedLockers();
  else if (swapObjKind == okFruit)
    fx_.Board.CheckMatches();
}

// --- lockers ---------------------------------------------------------------------------------

// Also fired with an empty mask whenever the board settles: then nothing opens and no
// opening end comes back.
void TBoardTurn::OnOpeningLockersEffectRequest(const TBoardData& newBoardData,
                                               const TSimpleObjectArray& lockersToOpen) {
  if (OnNewFlowersShown) OnNewFlowersShown(newBoardData);
  fx_.OpeningLockers.SetUniFruitColorIndex(fx_.Board.View().UniFruitColorIndex);
  fx_.OpeningLockers.Start(newBoardData, lockersToOpen);
}

void TBoardTurn::OnPiecesEffectRequest(const TBoardData& boardDataTmp,
                                       const TSimpleObjectArray& lockersToOpen) {
  fx_.LockerPieces.Start(boardDataTmp, lockersToOpen);
}

void TBoardTurn::OnOpeningEffectComplete(const TSimpleObjectArray& lockersToOpen,
                                         bool isLastOpeningEffect) {
  fx_.Board.LockersToFruit(lockersToOpen);
  if (isLastOpeningEffect) {
    fx_.Board.CheckNoMoreMoves();
    fx_.Board.CheckMatches();
  }
}

// --- matches ---------------------------------------------------------------------------------

// The combo check runs for every group, whatever the board's CheckCombos says.
void TBoardTurn::OnGroupedElementsEffectRequest(const TBoardData& newBoardData,
                                                const TSimpleObjectArray& groupedFruits, bool,
                                                bool triggeredByBlaster) {
  fx_.Grouped.UniFruitColorIndex = fx_.Board.View().UniFruitColorIndex;
  fx_.Grouped.Start(newBoardData, groupedFruits, triggeredByBlaster);
  if (OnTilesGrouped) OnTilesGrouped(newBoardData, groupedFruits);
}

// The tiles are emptied (they fall), fruit bombs among them go off, and the round credits
// them.
void TBoardTurn::OnGroupingEffectComplete(const TBoardData& boardDataTmp,
                                          const TSimpleObjectArray& groupedFruits,
                                          bool triggeredByBlaster) {
  fx_.Board.RemoveGroupedCells(groupedFruits);
  fx_.Board.ExplodeFruitBombs(groupedFruits);
  if (OnTilesRemoved)
    OnTilesRemoved(TTilesRemoved{boardDataTmp, groupedFruits, 0, triggeredByBlaster});
}

// Tiles emptied by explosions (fruit bombs, the bomb tools).
void TBoardTurn::OnFallingElementsEffectRequest(const TBoardData& newBoardData,
                                                const TSimpleObjectArray& groupedFruits) {
  if (OnTilesRemoved) OnTilesRemoved(TTilesRemoved{newBoardData, groupedFruits, 1, false});
}

void TBoardTurn::OnEnemiesBanned(const TSimpleObjectArray& bannedPosArray) {
  if (OnEnemiesHit) OnEnemiesHit(bannedPosArray);
}

void TBoardTurn::OnExplossionEffectRequest(TPoint tilePos) {
  if (OnExplosionAt) OnExplosionAt(tilePos);
}

void TBoardTurn::OnMultiBubbleClicked(TPoint tilePos, TPoint toolPos, int32_t multiBubbleIdx) {
  if (OnBlasterFired) OnBlasterFired(tilePos, toolPos, multiBubbleIdx);
}

void TBoardTurn::OnUniBubbleEffectRequest(TPoint tilePos) {
  if (OnUniBubblePopped) OnUniBubblePopped(tilePos);
}

void TBoardTurn::OnWebEffectRequest(TPoint tilePos) {
  if (OnWebGone) OnWebGone(tilePos);
}

void TBoardTurn::OnHammeredObjectsEffectRequest(const TBoardData& newBoardData,
                                                const TSimpleObjectArray& hammeredTiles) {
  if (OnTilesHammered) OnTilesHammered(newBoardData, hammeredTiles);
}

void TBoardTurn::OnManualMatch() {
  if (OnSwapMatched) OnSwapMatched();
}

void TBoardTurn::OnRemoveLockerFrames(const TSimpleObjectArray& framesToRemove) {
  fx_.LockerFrames.HitFrames(framesToRemove);
}

void TBoardTurn::OnLockerFrameEffectRequest(TPoint tilePos, uint8_t tileLevel) {
  if (OnLockerFrameHit) OnLockerFrameHit(tilePos, tileLevel);
}

void TBoardTurn::OnChainLockEffectRequest(TPoint tilePos, uint8_t chainLockLevel) {
  fx_.ChainLock.Start(tilePos, chainLockLevel);
}

void TBoardTurn::OnStarsEffectRequest(TPoint tilePos) {
  if (OnStarsAtTile) OnStarsAtTile(tilePos);
}

void TBoardTurn::OnFruitRestoreEffectRequest(TPoint tilePos) {
  fx_.Board.FruitRestored(tilePos);
  if (OnStarsAtTile) OnStarsAtTile(tilePos);
}

// Left as the board preset it while a flower is still under way.
void TBoardTurn::OnCanAddFlowerQuestion(bool& canAddFlower) {
  if (!OnFlowerFlightBusyQuestion || !OnFlowerFlightBusyQuestion()) canAddFlower = true;
}

void TBoardTurn::OnNewFlowerAcquired(TPoint tilePos) {
  fx_.Board.RemoveCell(tilePos);
  if (OnFlowerAcquired) OnFlowerAcquired(tilePos);
}

// The round's pick-up flight empties the tile as it starts.
void TBoardTurn::OnNewToolAcquired(TPoint tilePos, int32_t toolIdx) {
  if (OnToolAcquired) OnToolAcquired(tilePos, toolIdx);
}

// --- whole-board set pieces ------------------------------------------------------------------

// The level's fill-in has landed.
void TBoardTurn::OnLockerFillerFinish() {
  fx_.Board.SetCanDraw(true);
  if (OnBoardFilled) OnBoardFilled();
  fx_.Border.FadeIn();
  fx_.LockerFrames.FlyIn();
}

void TBoardTurn::OnNoMoreMoves() {
  if (OnNoMoreMovesQuestion && !OnNoMoreMovesQuestion()) return;
  StartShuffleAway();
}

void TBoardTurn::StartShuffleAway() {
  if (OnShuffleAwayStarting) OnShuffleAwayStarting();
  fx_.Border.FadeOut();
  fx_.LockerFrames.FlyOut();
  fx_.Board.SetCanDraw(false);
  fx_.Swap.Clear();
  fx_.OpeningLockers.Clear();
  const TBoardView board = fx_.Board.View();
  fx_.ShuffleAway.UniFruitColorIndex = board.UniFruitColorIndex;
  TBoardData shuffled;
  fx_.Board.BuildShuffledBoard(shuffled);
  fx_.ShuffleAway.Start(board.BoardData, shuffled);
}

void TBoardTurn::OnShuffleAwayFinished(const TBoardData& newBoardData) {
  fx_.Board.SetBoardData(newBoardData);
  fx_.Board.SetCanDraw(true);
  fx_.Border.FadeIn();
  fx_.LockerFrames.FlyIn();
  fx_.Board.ResetIdleTimers();
  fx_.Board.OpenMatchedLockers();
  fx_.Board.CheckMatches();
}
