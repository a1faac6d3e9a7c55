// The time-up collapse: the board shakes, then tiles drop out a few at a time from the
// bottom up, fall, sometimes bounce, and vanish; at 70 percent dropped it asks for the
// dialog window.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TLostBoardEffect {
 public:
  static constexpr int kBounceSteps = 13;

  // Drop states: 0 gone (or never used), 1 resting, 2 falling, 3 bouncing.
  struct TTile {
    int32_t X = 0, Y = 0;
    uint8_t Drop = 0;
    int32_t BounceStep = 0;
  };

  TLostBoardEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  int32_t ShakingTime = 1000;
  int32_t DroppingTriggerInterval = 90;
  int32_t GroundPosY = 715;
  int32_t OneBounceEveryProb = 10;
  int32_t UniFruitColorIndex = 1;
  bool Visible = true;
  TNotifyEvent OnTimeForDialogWindow;

  void Start(const TBoardData& BoardData);
  void Stop();
  bool IsActive() const { return phase_ != 0; }
  void Draw();

  uint8_t Phase() const { return phase_; }  // 0 idle, 1 shaking, 2 dropping
  int32_t Count() const { return count_; }
  int32_t Dropped() const { return dropped_; }
  bool DialogAsked() const { return dialogAsked_; }
  const TTile& Tile(int32_t x, int32_t y) const { return tiles_[x - 1][y - 1]; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  void RestAll();
  void Pick(int32_t row);

  uint8_t phase_ = 0;
  TBoardData board_;
  TTile tiles_[kBoardCols][kBoardRows];
  int32_t shakeTimer_ = 0, dropTimer_ = 0;
  int32_t count_ = 0, dropped_ = 0;
  bool dialogAsked_ = false;
};
