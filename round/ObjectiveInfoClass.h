// The objective banner of a level start: rises from below the screen, shows the level's
// objective for a while and leaves upward.
#pragma once

#include <cstdint>

#include "foundation/GeneralDataClass.h"
#include "foundation/SpritePopperClass.h"

class TOmegaImageList;

class TObjectiveInfo {
 public:
  explicit TObjectiveInfo(TOmegaImageList* images);

  bool Visible = true;
  int32_t ShowingTime = 3000;
  int32_t OrigMoveStep = 13;
  int32_t ShadowHeight = 0;
  TNotifyEvent OnShowing;
  TNotifyEvent OnStartHiding;
  TNotifyEvent OnHidingComplete;

  void Reset();
  void Show(TGameObjective objective);
  void Draw();
  void SkipShowing();

  int Phase() const { return phase_; }
  double PosY() const { return y_; }
  float AlphaRatio() const { return alpha_; }
  float ScaleRatio() const { return scale_; }
  const TSpritePopper& Popper(int i) const { return popper_[i]; }

 private:
  TOmegaImageList* OmgImgList;
  int phase_ = 0;  // 0 idle, 1 rising, 2 shown, 3 leaving
  TGameObjective objective_ = goNormalMode;
  double x_ = 359, y_ = 768;
  float speed_ = 13;
  float alpha_ = 0, scale_ = 0;
  int32_t shownTimer_ = 0;
  TSpritePopper popper_[3];
};
