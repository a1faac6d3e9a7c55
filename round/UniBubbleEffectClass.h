// A uni bubble bursting on the tile the player clicked; one at a time.
#pragma once

#include <cstdint>

#include "foundation/AnimDataClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TUniBubbleEffect {
 public:
  TUniBubbleEffect(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  int32_t Width = 40;
  int32_t Height = 40;
  int32_t BubbleAdjustX = 3;
  int32_t BubbleAdjustY = 3;
  int32_t BubbleMaskIdxAdd = 7;

  // Restarts the burst at the tile, whatever was bursting.
  void Start(TPoint Tile);
  void Stop() { active_ = false; }
  void UpdateAndDraw();
  // Width and Height become the tile size of "BurstingBubble" once it is loaded.
  void ReadImageSizes();

  bool Active() const { return active_; }
  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool active_ = false;
  int32_t x_ = 0, y_ = 0;
  TAnimData seq_;
};
