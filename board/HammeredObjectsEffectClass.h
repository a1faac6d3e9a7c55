// The tiles around a hammer strike shake, are knocked off the board, fall, bounce once on a
// ground line and disappear.
#pragma once

#include <cstdint>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
struct TBoardPlace;

class THammeredObjectsEffect {
 public:
  static constexpr int kSlotCount = 4;

  struct TSlot {
    uint8_t State = 3;  // 0 shaking, 1 falling, 2 bouncing, 3 idle
    TBoardTile Tile;
    double X = 0, Y = 0;
    double Vy = 0, Vx = 0, K = 0;
    int32_t ShakeCounter = 0;
    int32_t BounceStep = 0;
    bool HitChecked = false;
    bool Absorbed = false;
    int32_t Alpha = 255;
  };

  THammeredObjectsEffect(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t MaxShakeCounter = 14;
  int32_t GroundVertPos = 550;
  TNotifyEvent OnFinish;
  TOnMonsterHitCheckEvent OnMonsterHitCheck;

  // A start while the previous one has not reported yet reports it first, so the board
  // frees the tiles of that strike.
  void Start(const TBoardData& BoardData, const TSimpleObjectArray& HammeredTiles);
  bool AnyShaking() const;
  void Clear();
  void Draw();

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..4
  bool FinishPending() const { return finishPending_; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  TSlot slots_[kSlotCount];
  int last_ = 0;
  bool finishPending_ = false;
};
