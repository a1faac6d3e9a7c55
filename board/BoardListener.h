// What the board tells, one call per event. The board has one listener, set once (the turn in
// the game; a recorder in front of it in the board tests). Board data and masks are copies
// taken when the event fires.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"

class IBoardListener {
 public:
  virtual ~IBoardListener() = default;

  // --- a turn's steps -------------------------------------------------------------------------
  virtual void OnSwapEffectRequest(const TSwappedObjectsData& SwappedObjectsData,
                                   bool MatchOccurs) = 0;
  virtual void OnGroupedElementsEffectRequest(const TBoardData& NewBoardData,
                                              const TSimpleObjectArray& GroupedFruits,
                                              bool CheckCombos, bool TriggeredByBlaster) = 0;
  // Also with an empty mask whenever the board settles.
  virtual void OnOpeningLockersEffectRequest(const TBoardData& NewBoardData,
                                             const TSimpleObjectArray& LockersToOpen) = 0;
  // Tiles emptied by an explosion (fruit bombs, the bomb tools).
  virtual void OnFallingElementsEffectRequest(const TBoardData& NewBoardData,
                                              const TSimpleObjectArray& GroupedFruits) = 0;
  virtual void OnEnemiesBanned(const TSimpleObjectArray& BannedPosArray) = 0;
  virtual void OnExplossionEffectRequest(TPoint ATilePos) = 0;
  virtual void OnStarsEffectRequest(TPoint ATilePos) = 0;
  virtual void OnMultiBubbleClicked(TPoint ATilePos, TPoint AToolPos, int32_t AMultiBubbleIdx) = 0;
  virtual void OnUniBubbleEffectRequest(TPoint ATilePos) = 0;
  virtual void OnWebEffectRequest(TPoint ATilePos) = 0;
  virtual void OnChainLockEffectRequest(TPoint ATilePos, uint8_t AChainLockLevel) = 0;
  virtual void OnRemoveLockerFrames(const TSimpleObjectArray& AFramesToRemove) = 0;
  virtual void OnNoMoreMoves() = 0;
  virtual void OnHammeredObjectsEffectRequest(const TBoardData& NewBoardData,
                                              const TSimpleObjectArray& HammeredTiles) = 0;

  // --- the two layers drawn between the board's backgrounds and its elements -----------------
  virtual void OnTimeToDrawBoardBorder() = 0;
  virtual void OnTimeToDrawLockerFrames() = 0;

  // --- notices ----------------------------------------------------------------------------------
  virtual void OnNoMatchTimerReset() = 0;
  virtual void OnObjectTileClick() = 0;
  virtual void OnManualMatch() = 0;
  virtual void OnFruitBubbleAdded() = 0;
  virtual void OnAFruitWormBanRequest(TPoint ATilePos) = 0;

  // --- no rule of the board fires these: item tiles, worms and flowers never come --------------
  virtual void OnCheckComboRequest(const TBoardData& NewBoardData,
                                   const TSimpleObjectArray& Mask) = 0;
  virtual void OnHammerEffectRequest(TPoint ATilePos) = 0;
  virtual void OnFruitRestoreEffectRequest(TPoint ATilePos) = 0;
  // The answer comes preset; a listener may change it.
  virtual void OnCanAddFlowerQuestion(bool& CanAddFlower) = 0;
  virtual void OnUnobtainedFlowerIdxSetRequest(TFlowerIdxSet& Set) = 0;
  virtual void OnFruitBlasterAdded() = 0;
  virtual void OnFruitBombAdded() = 0;
  virtual void OnHammerAdded() = 0;
  virtual void OnNoMatchHint() = 0;
  virtual void OnAcquiredMagicKeysQuestion(int32_t& Count) = 0;
  virtual void OnAcquiredBroomsQuestion(int32_t& Count) = 0;
  virtual void OnAcquiredAerosolsQuestion(int32_t& Count) = 0;
  virtual void OnElementChange(TPoint ATilePos) = 0;
};

// A listener that hears nothing: every event goes nowhere and every answer stays as preset.
// The board's events go here while it has no listener; a listener for a few events starts
// from it.
class TQuietBoardListener : public IBoardListener {
 public:
  void OnSwapEffectRequest(const TSwappedObjectsData&, bool) override {}
  void OnGroupedElementsEffectRequest(const TBoardData&, const TSimpleObjectArray&, bool,
                                      bool) override {}
  void OnOpeningLockersEffectRequest(const TBoardData&, const TSimpleObjectArray&) override {}
  void OnFallingElementsEffectRequest(const TBoardData&, const TSimpleObjectArray&) override {}
  void OnEnemiesBanned(const TSimpleObjectArray&) override {}
  void OnExplossionEffectRequest(TPoint) override {}
  void OnStarsEffectRequest(TPoint) override {}
  void OnMultiBubbleClicked(TPoint, TPoint, int32_t) override {}
  void OnUniBubbleEffectRequest(TPoint) override {}
  void OnWebEffectRequest(TPoint) override {}
  void OnChainLockEffectRequest(TPoint, uint8_t) override {}
  void OnRemoveLockerFrames(const TSimpleObjectArray&) override {}
  void OnNoMoreMoves() override {}
  void OnHammeredObjectsEffectRequest(const TBoardData&, const TSimpleObjectArray&) override {}
  void OnTimeToDrawBoardBorder() override {}
  void OnTimeToDrawLockerFrames() override {}
  void OnNoMatchTimerReset() override {}
  void OnObjectTileClick() override {}
  void OnManualMatch() override {}
  void OnFruitBubbleAdded() override {}
  void OnAFruitWormBanRequest(TPoint) override {}
  void OnCheckComboRequest(const TBoardData&, const TSimpleObjectArray&) override {}
  void OnHammerEffectRequest(TPoint) override {}
  void OnFruitRestoreEffectRequest(TPoint) override {}
  void OnCanAddFlowerQuestion(bool&) override {}
  void OnUnobtainedFlowerIdxSetRequest(TFlowerIdxSet&) override {}
  void OnFruitBlasterAdded() override {}
  void OnFruitBombAdded() override {}
  void OnHammerAdded() override {}
  void OnNoMatchHint() override {}
  void OnAcquiredMagicKeysQuestion(int32_t&) override {}
  void OnAcquiredBroomsQuestion(int32_t&) override {}
  void OnAcquiredAerosolsQuestion(int32_t&) override {}
  void OnElementChange(TPoint) override {}
};
