// Matched tiles tremble in place for 8 frames; then each reports that it may be removed.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

using TGroupingEffectCompleteEvent =
    std::function<void(const TBoardData& BoardDataTmp, const TSimpleObjectArray& GroupedFruits,
                       bool TriggeredByBlaster)>;
using TNewFlowerAcquiredEvent = std::function<void(TPoint TilePos)>;
using TNewToolAcquiredEvent = std::function<void(TPoint TilePos, int32_t AToolIdx)>;

class TGroupedElementsEffect {
 public:
  static constexpr int kFrames = 8;

  TGroupedElementsEffect(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  // Colour of a grouped uni bubble ("BubbleInside" frame index - 1).
  int32_t UniFruitColorIndex = 1;
  TGroupingEffectCompleteEvent OnGroupingEffectComplete;
  TNewFlowerAcquiredEvent OnNewFlowerAcquired;
  TNewToolAcquiredEvent OnNewToolAcquired;

  // The board copy replaces the stored one (also for tiles still trembling from an earlier
  // start); every masked tile starts at frame 0.
  void Start(const TBoardData& NewBoardData, const TSimpleObjectArray& GroupedFruits,
             bool TriggeredByBlaster);
  void Clear();
  void Draw();

  bool TileActive(int32_t x, int32_t y) const { return active_[x - 1][y - 1]; }
  int32_t TileCounter(int32_t x, int32_t y) const { return counter_[x - 1][y - 1]; }
  bool AnyActive() const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool active_[kBoardCols][kBoardRows] = {};
  int32_t counter_[kBoardCols][kBoardRows] = {};
  TBoardData board_;
  bool triggeredByBlaster_ = false;
  TPoint jitter_[kFrames];
};
