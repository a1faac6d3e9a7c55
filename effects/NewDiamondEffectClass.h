// A potion won from the board shown as a large gem: it flies from its tile to the middle of
// the screen while it grows, stands there with five turning rays and a shadow, flies to its
// slot in the collection panel while it shrinks, and its rays fade out there. The owner
// credits the potion when the gem reaches its slot.
//
// States: 0 idle, 1 flying to the middle, 2 standing, 3 flying to the slot, 4 at the slot
// (only the fading rays; not busy, so a new potion may start).
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;
struct TBoardPlace;

class TNewDiamondEffect {
 public:
  static constexpr int kRays = 5;
  static constexpr TPoint kCentre{683, 384};  // middle of the 1366 x 768 screen

  struct TRay {
    double Angle = 0, Spin = 0;  // degrees, degrees per frame
    int32_t Alpha = 0, AlphaStep = 0;
    bool Rising = false;
    int32_t SizeAdd = 0;  // pixels over the gem's size
  };

  TNewDiamondEffect(TOmegaImageList* images, const TBoardPlace& place);

  bool Visible = true;
  int32_t StretchingTime = 1800;  // ms the gem stands in the middle
  int32_t AcquiredFlowerIdx = 1;  // 7 potion 1, 8 potion 2: frame AcquiredFlowerIdx - 7
  int32_t OrigBigFlowerWidth = 169, OrigBigFlowerHeight = 172;
  int32_t OrigFlowerShineWidth = 259, OrigFlowerShineHeight = 259;
  int32_t MaxResizeCount = 169;  // gem size at full growth
  int32_t ResizeAddition = 11;   // growth or shrink per frame
  int32_t RootedFlowerSize = 70;
  int32_t MinShineAlpha = 45, MaxShineAlpha = 135;
  int32_t ShadowAlpha = 90;
  int32_t RootedTime = 4000;  // ms the rays stay at the slot

  TNotifyEvent OnArrivedToCenter;
  TNotifyEvent OnStretchingStarsEffectRequest;  // once per sequence, at full size
  TNotifyEvent OnStretchingFinished;
  TNotifyEvent OnFlowerArrivedOnRoot;

  // Starts (or starts again) the gem FlowerIdx on a board tile, to end at RootPos.
  void Start(TPoint Tile, int32_t FlowerIdx, TPoint RootPos);
  bool IsBusy() const { return state_ >= 1 && state_ <= 3; }
  void Draw();
  void Reset();
  void LocateImages();
  void SetVisible(bool value) { Visible = value; }

  uint8_t State() const { return state_; }
  double PosX() const { return pos_.X; }
  double PosY() const { return pos_.Y; }
  int32_t Size() const { return size_; }
  const TRay& Ray(int i) const { return rays_[i - 1]; }  // 1..5

 private:
  TOmegaImageList* OmgImgList;
  const TBoardPlace& Place;
  bool Fly();  // true on arrival
  void DrawGem(int32_t cx, int32_t cy);
  void DrawRays(int32_t cx, int32_t cy);

  uint8_t state_ = 0;
  TDoublePoint pos_;
  TPoint target_;
  TDoublePoint step_;
  int32_t size_ = 0;
  bool starsRequested_ = false;
  int32_t holdTimer_ = 0, rootedTimer_ = 0;
  TPoint rootPos_;
  TValueUpDown wobble_;  // the gem's angle in degrees
  TRay rays_[kRays];
};
