// Badges dropped over the collection panel's slots whose target is complete: each slides
// down, pops while it stays, then slides back up. Five badges taken in a ring, so a sixth
// start takes over the oldest.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/SpritePopperClass.h"
#include "foundation/ValueUpDownClass.h"

class TOmegaImageList;

class TSlotDoneEffect {
 public:
  static constexpr int kBadges = 5;

  struct TBadge {
    int32_t State = 0;  // 0 off, 1 sliding down, 2 down, 3 sliding up
    int32_t X = 0, Y = 0;
    int32_t TargetX = 0, TargetY = 0;
    int32_t Alpha = 0;
    int32_t Timer = 0;
    TSpritePopper Popper;
  };

  explicit TSlotDoneEffect(TOmegaImageList* images);

  bool Visible = true;
  int32_t ShowingTime = 2250;
  int32_t HideYPos = -19;
  int32_t ShownYPos = 17;
  int32_t ShowingStep = 9;
  int32_t HidingStep = 13;

  // A badge over the slot whose left edge is at x (the slot's X - 28).
  void Start(int32_t x);
  void Draw();
  void Clear();
  void SetVisible(bool visible) { Visible = visible; }

  const TBadge& Badge(int i) const { return badges_[(i - 1) % kBadges]; }  // 1-based
  int32_t RingCounter() const { return ring_; }
  float Rotation() const { return rotation_.Value; }
  float Scale() const { return scale_.Value; }

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  std::array<TBadge, kBadges> badges_;
  int32_t ring_ = 0;
  TValueUpDown rotation_;
  TValueUpDown scale_;
};
