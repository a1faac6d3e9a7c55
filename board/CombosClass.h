// Combo pop-ups: a grouping of 4 to 7 tiles of one element shows its combo text over the
// grouped tiles, wobbling, and then hands it on.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/SpritePopperClass.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;
struct TBoardPlace;

using TCombosAComboArriveEvent = std::function<void(uint8_t AMatchXCount, TPoint APos)>;

class TCombos {
 public:
  static constexpr int kSlotCount = 10;

  struct TSlot {
    bool Active = false;
    uint8_t MatchCount = 0;
    TPoint Pos;  // top-left drawing point
    int32_t Timer = 0;
    int32_t Alpha = 0;
    TSpritePopper Popper;
  };

  TCombos(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  int32_t ShowingTime = 850;
  uint8_t MinMatchXCount = 4;
  uint8_t MaxMatchXCount = 7;
  TCombosAComboArriveEvent OnAComboDoneShowing;

  void CheckCombo(const TBoardData& Board, const TSimpleObjectArray& Grouped);
  void Draw();
  void Clear();

  // The largest number of grouped tiles of one element code (1..18).
  static int ComboSize(const TBoardData& Board, const TSimpleObjectArray& Grouped);
  // Screen centre of the bounding box of the grouped tile centres.
  TPoint GroupCentre(const TSimpleObjectArray& Grouped) const;

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..10
  int ActiveCount() const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TSlot slots_[kSlotCount];
  TValueUpDown wobbleAngle_;
  TValueUpDown wobbleScale_;
};
