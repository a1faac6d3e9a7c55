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

TBoardTurn::TBoardTurn(const TBoardTurnEffects& effects) : fx_(effects) {
  TGameBoard& b = fx_.Board;
  b.OnSwapEffectRequest = [this](const TSwappedObjectsData& d, bool match) {
    OnSwapEffectRequest(d, match);
  };
  fx_.Swap.OnEffectComplete = [this](TTileObjectKind kind, TPoint p1, TPoint p2) {
    OnEffectComplete(kind, p1, p2);
  };
  fx_.Swap.OnSwapBackComplete = [this](TTileObjectKind kind, TPoint p1, TPoint p2) {
    OnSwapBackComplete(kind, p1, p2);
  };
  b.OnOpeningLockersEffectRequest = [this](const TBoardData& nb,
                                           const TSimpleObjectArray& lockers) {
    OnOpeningLockersEffectRequest(nb, lockers);
  };
  fx_.OpeningLockers.OnPiecesEffectRequest = [this](const TBoardData& tmp,
                                                    const TSimpleObjectArray& lockers) {
    OnPiecesEffectRequest(tmp, lockers);
  };
  fx_.OpeningLockers.OnOpeningEffectComplete = [this](const TSimpleObjectArray& lockers,
                                                      bool last) {
    OnOpeningEffectComplete(lockers, last);
  };
  b.OnGroupedElementsEffectRequest = [this](const TBoardData& nb, const TSimpleObjectArray& grouped,
                                            bool, bool byBlaster) {
    OnGroupedElementsEffectRequest(nb, grouped, byBlaster);
  };
  fx_.Grouped.OnGroupingEffectComplete = [this](const TBoardData& tmp,
                                                const TSimpleObjectArray& grouped, bool byBlaster) {
    OnGroupingEffectComplete(tmp, grouped, byBlaster);
  };
  b.OnFallingElementsEffectRequest = [this](const TBoardData& nb,
                                            const TSimpleObjectArray& emptied) {
    OnFallingElementsEffectRequest(nb, emptied);
  };
  b.OnEnemiesBanned = [this](const TSimpleObjectArray& m) { OnEnemiesBanned(m); };
  b.OnRemoveLockerFrames = [this](const TSimpleObjectArray& m) { OnRemoveLockerFrames(m); };
  fx_.LockerFrames.OnLockerFrameEffectRequest = [this](TPoint pos, uint8_t level) {
    OnLockerFrameEffectRequest(pos, level);
  };
  b.OnChainLockEffectRequest = [this](TPoint pos, uint8_t level) {
    OnChainLockEffectRequest(pos, level);
  };
  b.OnStarsEffectRequest = [this](TPoint pos) { OnStarsEffectRequest(pos); };
  b.OnFruitRestoreEffectRequest = [this](TPoint pos) { OnFruitRestoreEffectRequest(pos); };
  b.OnCanAddFlowerQuestion = [this](bool& canAdd) { OnCanAddFlowerQuestion(canAdd); };
  fx_.Grouped.OnNewFlowerAcquired = [this](TPoint pos) { OnNewFlowerAcquired(pos); };
  fx_.Grouped.OnNewToolAcquired = [this](TPoint pos, int32_t code) {
    OnNewToolAcquired(pos, code);
  };
  fx_.Filler.OnFinish = [this] { OnLockerFillerFinish(); };
  b.OnNoMoreMoves = [this] { OnNoMoreMoves(); };
  fx_.ShuffleAway.OnFinished = [this](const TBoardData& nb) { OnShuffleAwayFinished(nb); };
}

bool TBoardTurn::EffectsRunning() const {
  return fx_.Swap.ActiveCount() > 0 || fx_.Grouped.AnyActive() || fx_.OpeningLockers.AnyOpening() ||
         fx_.ShuffleAway.IsActive();
}

// --- swap ------------------------------------------------------------------------------------

void TBoardTurn::OnSwapEffectRequest(const TSwappedObjectsData& swapped, bool matchOccurs) {
  fx_.Swap.UniFruitColorIndex = fx_.Board.UniFruitColorIndex;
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
  fx_.OpeningLockers.SetUniFruitColorIndex(fx_.Board.UniFruitColorIndex);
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

void TBoardTurn::OnGroupedElementsEffectRequest(const TBoardData& newBoardData,
                                                const TSimpleObjectArray& groupedFruits,
                                                bool triggeredByBlaster) {
  fx_.Grouped.UniFruitColorIndex = fx_.Board.UniFruitColorIndex;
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
  fx_.Board.CanDraw = true;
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
  fx_.Board.CanDraw = false;
  fx_.Swap.Clear();
  fx_.OpeningLockers.Clear();
  fx_.ShuffleAway.UniFruitColorIndex = fx_.Board.UniFruitColorIndex;
  TBoardData shuffled;
  fx_.Board.BuildShuffledBoard(shuffled);
  fx_.ShuffleAway.Start(fx_.Board.BoardData, shuffled);
}

void TBoardTurn::OnShuffleAwayFinished(const TBoardData& newBoardData) {
  fx_.Board.SetBoardData(newBoardData);
  fx_.Board.CanDraw = true;
  fx_.Border.FadeIn();
  fx_.LockerFrames.FlyIn();
  fx_.Board.ResetIdleTimers();
  fx_.Board.OpenMatchedLockers();
  fx_.Board.CheckMatches();
}
