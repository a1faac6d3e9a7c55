// A web weaving into place on a tile when the board puts a web there; up to 20 at once in
// a ring of slots.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TWebEffect {
 public:
  static constexpr int kSlotCount = 20;

  struct TSlot {
    bool Active = false;
    int32_t X = 0, Y = 0;
    int32_t Counter = 0;
    double Size = 0;
  };

  TWebEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t OrigWebWidth = 45;
  int32_t OrigWebHeight = 45;

  // Takes the next slot of the ring, whatever it holds.
  void Start(TPoint Tile);
  void UpdateAndDraw();
  // The original size becomes the tile size of "Web" once it is loaded.
  void ReadImageSizes();

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..20
  int RingIndex() const { return ring_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TSlot slots_[kSlotCount];
  int ring_ = 0;
};
