// The level-won clear-away: the board shakes, then every tile flies off beyond the screen
// edge; then it reports.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "board/SetPieceTilesClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TLockersAwayEffect {
 public:
  TLockersAwayEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  int32_t FirstShakeTime = 1000;
  int32_t UniFruitColorIndex = 1;
  bool Visible = true;
  TNotifyEvent OnAboutSpreading;
  TNotifyEvent OnFinished;

  void Start(const TBoardData& BoardData);
  void Stop() { phase_ = 0; }
  bool IsActive() const { return phase_ != 0; }
  void Draw();

  uint8_t Phase() const { return phase_; }  // 0 idle, 1 shake, 2 flying out
  const TFlyingTile& Tile(int32_t x, int32_t y) const { return tiles_[x - 1][y - 1]; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  uint8_t phase_ = 0;
  TBoardData board_;
  TFlyingTile tiles_[kBoardCols][kBoardRows];
  int32_t timer_ = 0;
};
