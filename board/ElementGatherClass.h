// The collection panel at the top of the game screen: one slot per element the level asks
// for, with the element's picture and a two-digit counter of how many are still needed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "board/JackpotScoreClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

using TSlotDoneEvent = std::function<void(int32_t SlotX)>;

class TElementGather {
 public:
  static constexpr int kSlotCount = 17;  // slot = TIndividualElementKind + 1

  struct TPulse {
    bool PulseActive = false;
    bool PulseGrowing = true;
    double PulseSize = 30;
    int32_t PulseTimer = 0;
  };

  explicit TElementGather(TOmegaImageList* images);

  // Settings.
  bool Visible = true;
  int32_t Top = 0;
  int32_t CenterPos = 684;
  int32_t LeftSlotWidth = 121;
  int32_t MiddleSlotWidth = 111;
  int32_t MoveStep = 1;
  int32_t HidingPosY = -100;
  int32_t MinPulsingSize = 52;
  int32_t MaxPulsingSize = 65;
  double PulsingStepUp = 12.0;
  double PulsingStepDown = 7.0;
  int32_t BlownTime = 450;
  int32_t OrigPulsingFruitWidth = 58;
  int32_t OrigPulsingFruitHeight = 58;
  TSlotDoneEvent OnSlotDone;
  TNotifyEvent OnComplete;

  // Targets: each write stores the value and updates the slots.
  void SetTarget(TIndividualElementKind Kind, int32_t Value);
  int32_t Target(TIndividualElementKind Kind) const { return targets_[Kind]; }
  void SetTargetPotions1(int32_t V) { SetTarget(iePotion1, V); }
  void SetTargetPotions2(int32_t V) { SetTarget(iePotion2, V); }
  void SetTargetBananas(int32_t V) { SetTarget(ieFruit1, V); }
  void SetTargetStrawberries(int32_t V) { SetTarget(ieFruit2, V); }
  void SetTargetApples(int32_t V) { SetTarget(ieFruit3, V); }
  void SetTargetGrapes(int32_t V) { SetTarget(ieFruit4, V); }
  void SetTargetOranges(int32_t V) { SetTarget(ieFruit5, V); }
  void SetTargetPlums(int32_t V) { SetTarget(ieFruit6, V); }
  void SetTargetCherries(int32_t V) { SetTarget(ieFruit7, V); }
  void SetTargetGuavas(int32_t V) { SetTarget(ieFruit8, V); }
  void SetTargetFlowers1(int32_t V) { SetTarget(ieFlower1, V); }
  void SetTargetFlowers2(int32_t V) { SetTarget(ieFlower2, V); }
  void SetTargetFlowers3(int32_t V) { SetTarget(ieFlower3, V); }
  void SetTargetFlowers4(int32_t V) { SetTarget(ieFlower4, V); }
  void SetTargetSpiders(int32_t V) { SetTarget(ieSpider, V); }
  void SetTargetGoldTiles1(int32_t V) { SetTarget(ieGoldTile1, V); }
  void SetTargetGoldTiles2(int32_t V) { SetTarget(ieGoldTile2, V); }

  // The 17 counters, owned by the panel, with the panel's image list.
  void CreateCounters();
  // Digit sizes from the pictures once they are loaded.
  void UpdateCounterSizes();
  void Reset();
  void SlideIn();
  void SlideOut();
  // Per frame: slide step, panel pieces, icons with their pulses, counters.
  void Draw();
  void ElementArrived(TElementKind ElementKind, uint8_t ElementIdx);
  bool IsSlotNeeded(TIndividualElementKind Kind) const;
  // Screen position (Left, Top) of the slot's counter: where flights aim.
  void GetSlotPos(TIndividualElementKind Kind, TPoint& Pos) const;
  void SetCenterPos(int32_t Value);

  // State, readable.
  int32_t ActiveCount() const { return activeCount_; }
  bool SlotActive(int slot) const { return activeSlots_[slot - 1]; }  // 1..17
  int32_t PanelLeft() const { return panelLeft_; }
  int32_t PanelX() const { return panelX_; }
  int32_t PanelY() const { return panelY_; }
  uint8_t SlideState() const { return slideState_; }
  bool ObjectiveReported() const { return objectiveReported_; }
  const TPulse& Pulse(int slot) const { return pulses_[slot - 1]; }
  TJackpotScore* Counter(int slot) {
    return counters_[slot - 1].get();
  }  // nullptr before CreateCounters
  const TJackpotScore* Counter(int slot) const { return counters_[slot - 1].get(); }
  // "Elements" frame of a slot's icon (1..17).
  static int32_t SlotFrame(int slot);

 private:
  TOmegaImageList* OmgImgList;
  void UpdateSlots();
  // Slot 1..17 of an arriving element; 0 for none.
  static int ArrivalSlot(TElementKind Kind, uint8_t Idx);
  void CompletionTest();

  int32_t targets_[kSlotCount] = {};
  std::unique_ptr<TJackpotScore> counters_[kSlotCount];
  TPulse pulses_[kSlotCount];
  bool activeSlots_[kSlotCount] = {};
  int32_t activeCount_ = 3;
  int32_t panelLeft_ = 200;
  int32_t panelX_ = 0, panelY_ = 0;
  uint8_t slideState_ = 0;
  bool objectiveReported_ = false;
};
