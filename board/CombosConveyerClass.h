// Flies finished combo texts, spinning and shrinking, to the energy bar and reports each
// arrival with the combo's size.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;

using TCombosConveyerAComboArrivesEvent = std::function<void(uint8_t AMatchXCount)>;

class TCombosConveyer {
 public:
  static constexpr int kSlotCount = 10;

  struct TSlot {
    bool Active = false;
    uint8_t MatchCount = 0;
    TDoublePoint Pos;
    TDoublePoint Step;
    int32_t Alpha = 0;
    double Scale = 1.0;
    double Angle = 0;
    bool Arrived = false;
  };

  explicit TCombosConveyer(TOmegaImageList* images);

  bool Visible = true;
  TCombosConveyerAComboArrivesEvent OnAComboArrives;

  // Where every combo flies to.
  static constexpr double TargetX = -11;
  static constexpr double TargetY = 630;

  // First free slot; with all ten busy nothing happens.
  void Add(uint8_t MatchCount, TPoint Pos);
  void Draw();
  void Clear();

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..10
  int ActiveCount() const;

 private:
  TOmegaImageList* OmgImgList;
  TSlot slots_[kSlotCount];
};
