// The gold-tile frames lying on board tiles: a match on a framed tile lowers its level, each
// lost level is reported; the frames fly in from a centre point and out to it, and now and
// then one of them spins.
#pragma once

#include <cstdint>
#include <functional>

#include "board/BoardDataClass.h"
#include "board/LevelParamsClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"

class TOmegaImageList;
struct TBoardPlace;

using TLockerFrameEffectRequest = std::function<void(TPoint ATilePos, uint8_t ATileLevel)>;

class TLockerFrames {
 public:
  static constexpr int kHistory = 4;

  // 0 none, 1 flying in, 2 resting, 3 flying out, 4 parked (present, not shown).
  struct TFrame {
    uint8_t State = 0;
    uint8_t Level = 0;
    double X = 0, Y = 0;
    TDoublePoint History[kHistory];  // [0] this frame, [1] one frame ago, ...
    double TargetX = 0, TargetY = 0;
    TDoublePoint Step;
    float Angle = 0;
  };

  TLockerFrames(TOmegaImageList* images, const TBoardPlace& place)
      : OmgImgList(images), Place(place) {}

  bool Visible = true;
  int32_t RotaterInterval = 2500;
  int32_t RotaterOnePerXProb = 3;
  int32_t RotationAngleStep = 12;
  TTileKind TileKind = tkStandard;
  int32_t CenterPosX = 675;
  int32_t CenterPosY = 395;
  int32_t FrameAdjustX = 0;
  int32_t FrameAdjustY = 0;
  TLockerFrameEffectRequest OnLockerFrameEffectRequest;

  // Clear, then every tile with a non-zero byte gets it as its level, parked.
  void SetFrames(const TTileByteMask& Frames);
  void FlyIn();
  void FlyOut();
  void HitFrames(const TSimpleObjectArray& AFramesToRemove);
  bool FindFramePos(TPoint& TilePos) const;
  void Clear();
  void Draw();

  const TFrame& Frame(int32_t x, int32_t y) const { return frames_[x - 1][y - 1]; }

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  void StartFlight(TFrame& f, double fromX, double fromY, double toX, double toY, int maxStep);

  TFrame frames_[kBoardCols][kBoardRows];
  int32_t spinTimer_ = 0;
};
