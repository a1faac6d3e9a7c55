// A reshuffle: the board shakes, every tile flies off beyond the screen edge, the tiles of
// the shuffled board fly back to their places, a short shake, and the new board is handed
// back.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "board/SetPieceTilesClass.h"

class TOmegaImageList;
struct TBoardPlace;

using TShuffleAwayEffectFinishedEvent = std::function<void(const TBoardData& ANewBoardData)>;

class TShuffleAwayEffect {
 public:
  TShuffleAwayEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  int32_t FirstShakeTime = 600;
  int32_t SecondShakeTime = 250;
  int32_t UniFruitColorIndex = 1;
  bool Visible = false;
  TShuffleAwayEffectFinishedEvent OnFinished;

  void Start(const TBoardData& OldBoardData, const TBoardData& NewBoardData);
  void Stop() { phase_ = 0; }
  bool IsActive() const { return phase_ != 0; }
  void Draw();

  // 0 idle, 1 first shake, 2 flying out, 3 flying back, 4 second shake.
  uint8_t Phase() const { return phase_; }
  const TFlyingTile& Tile(int32_t x, int32_t y) const { return tiles_[x - 1][y - 1]; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool AllArrived() const;

  uint8_t phase_ = 0;
  TBoardData old_, new_;
  TFlyingTile tiles_[kBoardCols][kBoardRows];
  int32_t timer_ = 0;
};
