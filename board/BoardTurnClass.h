// A turn on the board: each request of the board starts its effect, each effect's end calls
// the board back, and the cascade runs through them until the board is calm. What matters to
// the round (tiles grouped and removed, frames hit, enemies banned, pick-ups) is told through
// one event per step; the round turns those into score, energy, spiders and flights. The turn
// is the board's listener, and its Frame is the one per-frame order of the board and its
// effects, for the game and the board tests alike.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "board/BoardListener.h"
#include "foundation/SharedGlobals.h"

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
  const bool& ReducedEffects = kFullEffects;  // the game context's
};

// Tiles leaving the board. Board is the copy the tiles were taken from; FallingMode 0 for a
// group that finished trembling, 1 for tiles emptied by an explosion.
struct TTilesRemoved {
  const TBoardData& Board;
  const TSimpleObjectArray& Tiles;
  uint8_t FallingMode = 0;
  bool ByBlaster = false;  // set off by the blaster or a lightning: no spider or energy steps
};

// What the round draws between the board's layers in a frame; each may be left empty.
struct TBoardFrameLayers {
  std::function<void()> ReducedBoardBorder;  // in place of the border with reduced effects
  std::function<void()> AfterFiller;         // the lost board
  std::function<void()> AfterShuffle;        // the lockers going away
  std::function<void()> AfterHint;           // the shine, the boss, the matched particles
  std::function<void()> AfterGroups;         // the dust, the falling elements, hammered tiles
};

// The turn hears the board's events it serves; the rest (notices no one in the game needs, and
// the events no rule of the board fires) go nowhere.
class TBoardTurn final : public TQuietBoardListener {
 public:
  // Takes over the effects' end events; the board's events come once its owner makes the
  // turn the board's listener.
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
  // The board's own notices that the turn passes on: a web went from a tile (its ring
  // shows), a uni bubble was clicked, a player's exchange makes a line, a bomb went off on a
  // tile, tiles were struck by a hammer item, the blaster was fired.
  std::function<void(TPoint tile)> OnWebGone;
  std::function<void(TPoint tile)> OnUniBubblePopped;
  std::function<void()> OnSwapMatched;
  std::function<void(TPoint tile)> OnExplosionAt;
  std::function<void(const TBoardData& board, const TSimpleObjectArray& tiles)> OnTilesHammered;
  std::function<void(TPoint tile, TPoint toolPos, int32_t element)> OnBlasterFired;

  // --- commands ------------------------------------------------------------------------------
  // Every tile goes off the board and a shuffled board comes in.
  void StartShuffleAway();
  // An effect of the turn is still running (the board's own falls and delays not counted).
  bool EffectsRunning() const;
  // One frame of the board and its effects, with the round's layers between them.
  void Frame(const TBoardFrameLayers& layers);

 private:
  // --- the board's events ----------------------------------------------------------------
  void OnSwapEffectRequest(const TSwappedObjectsData& swapped, bool matchOccurs) override;
  void OnGroupedElementsEffectRequest(const TBoardData& newBoardData,
                                      const TSimpleObjectArray& groupedFruits, bool checkCombos,
                                      bool triggeredByBlaster) override;
  void OnOpeningLockersEffectRequest(const TBoardData& newBoardData,
                                     const TSimpleObjectArray& lockersToOpen) override;
  void OnFallingElementsEffectRequest(const TBoardData& newBoardData,
                                      const TSimpleObjectArray& groupedFruits) override;
  void OnEnemiesBanned(const TSimpleObjectArray& bannedPosArray) override;
  void OnExplossionEffectRequest(TPoint tilePos) override;
  void OnStarsEffectRequest(TPoint tilePos) override;
  void OnMultiBubbleClicked(TPoint tilePos, TPoint toolPos, int32_t multiBubbleIdx) override;
  void OnUniBubbleEffectRequest(TPoint tilePos) override;
  void OnWebEffectRequest(TPoint tilePos) override;
  void OnChainLockEffectRequest(TPoint tilePos, uint8_t chainLockLevel) override;
  void OnRemoveLockerFrames(const TSimpleObjectArray& framesToRemove) override;
  void OnNoMoreMoves() override;
  void OnHammeredObjectsEffectRequest(const TBoardData& newBoardData,
                                      const TSimpleObjectArray& hammeredTiles) override;
  void OnTimeToDrawBoardBorder() override;
  void OnTimeToDrawLockerFrames() override;
  void OnManualMatch() override;
  void OnFruitRestoreEffectRequest(TPoint tilePos) override;
  void OnCanAddFlowerQuestion(bool& canAddFlower) override;

  // --- the effects' ends -----------------------------------------------------------------
  // Swap
  void OnEffectComplete(TTileObjectKind swapObjKind, TPoint object1Pos, TPoint object2Pos);
  void OnSwapBackComplete(TTileObjectKind swapObjKind, TPoint object1Pos, TPoint object2Pos);
  void AfterSwap(TTileObjectKind swapObjKind);
  void OnPiecesEffectRequest(const TBoardData& boardDataTmp,
                             const TSimpleObjectArray& lockersToOpen);
  void OnOpeningEffectComplete(const TSimpleObjectArray& lockersToOpen, bool isLastOpeningEffect);
  void OnGroupingEffectComplete(const TBoardData& boardDataTmp,
                                const TSimpleObjectArray& groupedFruits, bool triggeredByBlaster);
  void OnLockerFrameEffectRequest(TPoint tilePos, uint8_t tileLevel);
  void OnNewFlowerAcquired(TPoint tilePos);
  void OnNewToolAcquired(TPoint tilePos, int32_t toolIdx);
  // Whole-board set pieces
  void OnLockerFillerFinish();
  void OnShuffleAwayFinished(const TBoardData& newBoardData);

  TBoardTurnEffects fx_;
  const TBoardFrameLayers* layers_ = nullptr;  // the round's layers while a frame runs
};
