// Removed elements the level does not collect fall off the board: they jump, fall, hit the
// ground line, bounce along a fixed path and leave the screen, rolling and growing.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SharedGlobals.h"

class TOmegaImageList;
struct TBoardPlace;

using TOnGroundHitEvent = std::function<void(int32_t FruitColorIdx, int32_t HorzTilePos)>;

class TFallingElements {
 public:
  static constexpr int kSlotCount = 50;
  static constexpr int kPathCount = 6;
  static constexpr int kMaxBounceStep = 30;

  enum TFallState : uint8_t { fsFalling, fsDrifting, fsBouncing, fsIdle };

  struct TSlot {
    uint8_t Code = 0;
    TPoint Tile{1, 1};
    double X = 0, Y = 0;
    double Vy = 0, Vx = 0, K = 0;
    TFallState State = fsIdle;
    uint8_t Path = 1;
    int32_t BounceStep = 0;
    bool AngleIncreasing = true;
    int32_t Angle = 0;
    float Scale = 1.03f;
    float BounceScaleInc = 0.008f;
    int32_t DriftX = 3, DriftY = 5, DriftRollStep = 6;
    bool HitChecked = false;
    bool Absorbed = false;
    int32_t Alpha = 255;
  };

  TFallingElements(TOmegaImageList* images, const TBoardPlace& place,
                   const bool& reducedEffects = kFullEffects);

  bool Visible = true;
  int32_t GroundVertPos = 705;
  int32_t AdjustX = -3;
  int32_t AdjustY = -3;
  uint8_t RollAngleStep = 15;
  float FallSizeAdd = 0.012f;
  float FloatSizeAdd = 0.0045f;
  TOnGroundHitEvent OnGroundHit;
  TOnMonsterHitCheckEvent OnMonsterHitCheck;
  TCommonPosUpdateEvent OnDustEffectRequest;

  // Mode 0 after a match, 1 for tiles emptied by explosions and tools.
  void Start(const TBoardData& NewBoardData, const TSimpleObjectArray& GroupedFruits, uint8_t Mode);
  void Clear();
  void Draw();

  const TSlot& Slot(int i) const { return slots_[i - 1]; }  // 1..50
  int ActiveCount() const;
  // Offset of a bounce path (1..6) at a step (1..); false when the path has none there.
  bool PathOffset(int path, int step, TPoint& offset) const;

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  const bool& reducedEffects_;  // the game's switch, read as it goes
  void Launch(uint8_t code, int32_t column, int32_t row);

  TSlot slots_[kSlotCount];
  int last_ = 0;
  uint8_t mode_ = 0;
  TPoint paths_[kPathCount][kMaxBounceStep];
  int pathLength_[kPathCount] = {};
};
