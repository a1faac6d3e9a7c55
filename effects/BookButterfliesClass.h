// Pink and blue butterflies wandering over the upgrade scene: ten slots, first free, slots
// 1..4 blue and 5..10 pink. Only as many of each colour as the visible counts allow move
// and show; the others wait in their slots, still and unseen.
#pragma once

#include <cstdint>

#include "effects/EffectFamily.h"
#include "effects/MoteDrift.h"

class TOmegaImageList;

class TBookButterflies {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kBlueSlots = 4;  // slots 1..4; the rest are pink
  static constexpr int kMaxPink = 6, kMaxBlue = 4;
  static constexpr TMoteArea kArea{-45, -45, 1376, 778};

  struct TButterfly {
    bool Active = false;
    double X = 0, Y = 0, PrevX = 0, PrevY = 0;
    double VX = 0, VY = 0, AX = 0, AY = 0;
    double Size = 0, SizeStep = 0;  // a drawing scale
    bool SizeShrinking = false;
    uint8_t FlapPos = 1;  // 1..6
    uint8_t Facing = 0;   // 0 left, 1 right
    int32_t FacingTimer = 0;
  };

  explicit TBookButterflies(TOmegaImageList* images) : OmgImgList(images) {}

  bool Visible = true;
  int32_t ButterflyOrigWidth = 21, ButterflyOrigHeight = 21;  // both colours
  int32_t DirChangeMinInterval = 350;
  bool PinkEnabled = true, BlueEnabled = true;
  float HeightRatioFactor = 0.6f;
  int32_t MoveStepSpeedLimit = 3;
  float MinSizeRatio = 0.35f, MaxSizeRatio = 0.5f;

  // Capped at 6 pink and 4 blue.
  void SetVisiblePinkButterflies(int32_t value) {
    visiblePink_ = value > kMaxPink ? kMaxPink : value;
  }
  void SetVisibleBlueButterflies(int32_t value) {
    visibleBlue_ = value > kMaxBlue ? kMaxBlue : value;
  }
  int32_t VisiblePinkButterflies() const { return visiblePink_; }
  int32_t VisibleBlueButterflies() const { return visibleBlue_; }

  void Draw();
  void LocateImages();
  void SetVisible(bool value) { Visible = value; }

  const TButterfly& Butterfly(int slot) const { return slots_[slot]; }  // 1..10

 private:
  TOmegaImageList* OmgImgList;
  void Spawn(TButterfly& b);
  void Fly(TButterfly& b, bool blue);

  int32_t visiblePink_ = 6, visibleBlue_ = 4;
  TEffectPool<TButterfly, kSlots> slots_;
};
