// The short break animation of a chain lock that a match has broken.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TChainLockEffect {
 public:
  static constexpr int kSlotCount = 20;

  struct TSlot {
    bool Active = false;
    uint8_t Level = 1;
    int32_t X = 0, Y = 0;  // the tile's top-left corner
    int32_t Counter = 0;
    double Size = 45;
  };

  TChainLockEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t OrigChainLockWidth = 45;
  int32_t OrigChainLockHeight = 45;

  // AChainLockLevel: the level the chain had before the hit. Takes the next slot of the
  // ring whatever it holds.
  void Start(TPoint TilePos, uint8_t AChainLockLevel);
  void Draw();
  // Takes the original size from the tile size of "ChainLock" once it is loaded.
  void ReadChainLockSize();
  void Clear();

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..20

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TSlot slots_[kSlotCount];
  int last_ = 0;
};
