// Collected things fly from the board up to their slot in the collection panel, swaying and
// spinning; each arrival reports which element it was.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;
struct TBoardPlace;

using TFlowingFruitsOneFruitArrived =
    std::function<void(TElementKind ElementKind, uint8_t ElementIdx)>;
using TFlowingFruitsSlotPosRequestEvent =
    std::function<void(TIndividualElementKind AIndividualElementKind, TPoint& SlotPos)>;

class TFlowingElements {
 public:
  static constexpr int kSlotCount = 100;
  static constexpr int kMaxSimulatedFrames = 500;

  enum TFlowState : uint8_t { fwWaiting, fwFlying, fwDone };

  struct TSway {
    float Inc = 0, Dec = 0, Max = 0, Min = 0;
  };

  struct TSlot {
    TFlowState State = fwDone;
    int32_t Delay = 0, DelayTimer = 0;
    TElementKind ElementKind = elFruit;
    TIndividualElementKind Individual = ieFruit1;
    uint8_t ElementIdx = 0;
    int32_t Frame = 0;
    double X = 0, Y = 0, TargetX = 0, TargetY = 0;
    double StepX = 0, StepY = 0, AccX = 0, AccY = 0;
    double SwayX = 0, SwayVel = 0;
    bool SwayIncreasing = true;
    TSway Sway;
    int32_t Angle = 0;
    bool AngleIncreasing = true;
    int32_t TurnStep = 6;
    double Scale = 1.0;
  };

  TFlowingElements(TOmegaImageList* images, const TBoardPlace& place,
                   const bool& reducedEffects = kFullEffects);

  bool Visible = true;
  TTileKind TileKind = tkStandard;
  TFlowingFruitsOneFruitArrived OnOneFruitArrived;
  TFlowingFruitsSlotPosRequestEvent OnSlotPosRequest;
  TCommonPosUpdateEvent OnDustEffectRequest;

  // Launches the masked fruits (1..8) and flowers (13..16) that are not special cells.
  void Start(const TBoardData& NewBoardData, const TSimpleObjectArray& GroupedFruits);
  // Type 1 or 2: the level the frame had; anything else launches nothing.
  void LaunchGoldTile(TPoint TilePos, uint8_t Type);
  void LaunchSpider(int32_t X, int32_t Y);
  void Clear();
  void Draw();

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..100
  int ActiveCount() const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  const bool& reducedEffects_;  // the game's switch, read as it goes
  // Starts a flight in the next slot: codes 1-8 are fruits, 13-16 flowers, 29 a spider, 30-33
  // gold tiles; tile (0, 0) starts from the screen point.
  void Launch(uint8_t code, TPoint tile, TPoint start);
  // One flying frame's motion; true on arrival.
  bool FlyStep(TSlot& s) const;

  TSlot slots_[kSlotCount];
  int last_ = 0;
  TSway sways_[6][5];
};
