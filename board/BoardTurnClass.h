// A turn on the board: each request of the board starts its effect, each effect's end calls
// the board back, and the cascade runs through them until the board is calm. What matters to
// the round (tiles grouped and removed, frames hit, enemies banned, pick-ups) is told through
// one event per step; the round turns those into score, energy, spiders and flights.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"

class TGameBoard;
class TSwapEffect;
class TOpeningLockers;
class TLockerPieces;
class TGroupedElementsEffect;
class TLockerFrames;
class TChainLockEffect;
class TShuffleAwayEffect;
class TBoardBorder;
class TLockerFiller;

// The effects a turn drives. They belong to whoever builds the turn (the round, or a test).
struct TBoardTurnEffects {
  TGameBoard& Board;
  TSwapEffect& Swap;
  TOpeningLockers& OpeningLockers;
  TLockerPieces& LockerPieces;
  TGroupedElementsEffect& Grouped;
  TLockerFrames& LockerFrames;
  TChainLockEffect& ChainLock;
  TShuffleAwayEffect& ShuffleAway;
  TBoardBorder& Border;
  TLockerFiller& Filler;
};

// Tiles leaving the board. Board is the copy the tiles were taken from; FallingMode 0 for a
// group that finished trembling, 1 for tiles emptied by an explosion.
struct TTilesRemoved {
  const TBoardData& Board;
  const TSimpleObjectArray& Tiles;
  uint8_t FallingMode = 0;
  bool ByBlaster = false;  // set off by the blaster or a lightning: no spider or energy steps
};

class TBoardTurn {
 public:
  // Takes over the effects' end events and the board's turn requests.
  explicit TBoardTurn(const TBoardTurnEffects& effects);
  TBoardTurn(const TBoardTurn&) = delete;
  TBoardTurn& operator=(const TBoardTurn&) = delete;

  // --- what the turn tells the round -----------------------------------------------------
  // A group starts trembling (particles, combo check and spider hits follow, in that order).
  std::function<void(const TBoardData& board, const TSimpleObjectArray& grouped)> OnTilesGrouped;
  std::function<void(const TTilesRemoved& removed)> OnTilesRemoved;
  std::function<void(const TSimpleObjectArray& banned)> OnEnemiesHit;
  // Once for every level a gold-tile frame loses.
  std::function<void(TPoint tile, uint8_t level)> OnLockerFrameHit;
  std::function<void(TPoint tile)> OnStarsAtTile;
  // A board copy whose new flowers (element 102) get their stars.
  std::function<void(const TBoardData& board)> OnNewFlowersShown;
  // A pick-up (key, broom, aerosol: codes 104..106) finished trembling on its tile.
  std::function<void(TPoint tile, int32_t code)> OnToolAcquired;
  // A new flower finished trembling; its tile is already empty.
  std::function<void(TPoint tile)> OnFlowerAcquired;
  // True while a new flower may not be added (its flight is still under way).
  std::function<bool()> OnFlowerFlightBusyQuestion;
  // No move left: the round shows its comment and answers whether the reshuffle runs (not
  // once the round is over). Without a listener it runs.
  std::function<bool()> OnNoMoreMovesQuestion;
  // A reshuffle begins (the spiders are knocked off).
  std::function<void()> OnShuffleAwayStarting;
  // The level's fill-in has landed (the energy tools become accessible).
  std::function<void()> OnBoardFilled;

  // --- commands ------------------------------------------------------------------------------
  // Every tile goes off the board and a shuffled board comes in.
  void StartShuffleAway();
  // An effect of the turn is still running (the board's own falls and delays not counted).
  bool EffectsRunning() const;

 private:
  // Swap
  void OnSwapEffectRequest(const TSwappedObjectsData& swapped, bool matchOccurs);
  void OnEffectComplete(TTileObjectKind swapObjKind, TPoint object1Pos, TPoint object2Pos);
  void OnSwapBackComplete(TTileObjectKind swapObjKind, TPoint object1Pos, TPoint object2Pos);
  void AfterSwap(TTileObjectKind swapObjKind);
  // Lockers
  void OnOpeningLockersEffectRequest(const TBoardData& newBoardData,
                                     const TSimpleObjectArray& lockersToOpen);
  void OnPiecesEffectRequest(const TBoardData& boardDataTmp,
                             const TSimpleObjectArray& lockersToOpen);
  void OnOpeningEffectComplete(const TSimpleObjectArray& lockersToOpen, bool isLastOpeningEffect);
  // Matches
  void OnGroupedElementsEffectRequest(const TBoardData& newBoardData,
                                      const TSimpleObjectArray& groupedFruits,
                                      bool triggeredByBlaster);
  void OnGroupingEffectComplete(const TBoardData& boardDataTmp,
                                const TSimpleObjectArray& groupedFruits, bool triggeredByBlaster);
  void OnFallingElementsEffectRequest(const TBoardData& newBoardData,
                                      const TSimpleObjectArray& groupedFruits);
  void OnEnemiesBanned(const TSimpleObjectArray& bannedPosArray);
  void OnRemoveLockerFrames(const TSimpleObjectArray& framesToRemove);
  void OnLockerFrameEffectRequest(TPoint tilePos, uint8_t tileLevel);
  void OnChainLockEffectRequest(TPoint tilePos, uint8_t chainLockLevel);
  void OnStarsEffectRequest(TPoint tilePos);
  void OnFruitRestoreEffectRequest(TPoint tilePos);
  void OnCanAddFlowerQuestion(bool& canAddFlower);
  void OnNewFlowerAcquired(TPoint tilePos);
  void OnNewToolAcquired(TPoint tilePos, int32_t toolIdx);
  // Whole-board set pieces
  void OnLockerFillerFinish();
  void OnNoMoreMoves();
  void OnShuffleAwayFinished(const TBoardData& newBoardData);

  TBoardTurnEffects fx_;
};
