/*
 * Slides an objective panel up from below the screen, holds it, then moves it out past the top, as
 * phases 1, 2 and 3, with 0 for idle. Show restarts the sequence and each visible Draw advances it
 * by a frame, calling the hiding events at the phase changes. The poppers supply the size and
 * opacity of the logo and title, while the shadow uses scale_ and alpha_ directly.
 */
#include "round/ObjectiveInfoClass.h"

#include <algorithm>

#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "platform/OmegaImageList.h"

TObjectiveInfo::TObjectiveInfo(TOmegaImageList* images) : OmgImgList(images) {
  popper_[0].SetRatios(1.0, 1.0, 1.15, 0.05, 0.03);
  popper_[1].SetRatios(1.0, 1.0, 1.1, 0.035, 0.02);
  popper_[2].SetRatios(1.0, 1.0, 1.05, 0.018, 0.01);
  Reset();
}

void TObjectiveInfo::Reset() {
  phase_ = 0;
  x_ = 359;
  y_ = 768 + 2 * ShadowHeight;
  speed_ = float(OrigMoveStep);
  alpha_ = scale_ = 0;
  shownTimer_ = 0;
  for (TSpritePopper& p : popper_) p.Reset();
}

void TObjectiveInfo::Show(TGameObjective objective) {
  // Phase 1 relies on the start position and zero alpha set here. A panel still showing is dropped
  // without its hiding events.
  Reset();
  objective_ = objective;
  phase_ = 1;
  if (OnShowing) OnShowing();
}

void TObjectiveInfo::SkipShowing() {
  // Works only during the hold; the next visible Draw then starts the hiding.
  if (phase_ == 2) shownTimer_ = ShowingTime;
}

void TObjectiveInfo::Draw() {
  if (!Visible || phase_ == 0) return;
  for (TSpritePopper& p : popper_) p.Update();

  if (phase_ == 1) {
    // min makes both values end at exactly 1, as the test below needs. Alpha takes 21 frames and
    // scale 19, so alpha decides when the hold begins.
    alpha_ = std::min(1.0f, alpha_ + 0.048f);
    scale_ = std::min(1.0f, scale_ + 0.055f);
    speed_ += 8;
    y_ = std::max(135.0, y_ - speed_);
    if (alpha_ == 1.0f && scale_ == 1.0f) phase_ = 2;
    // Pops are requested only inside phase 1, so the panel must arrive by the frame in which alpha
    // reaches 1.
    if (y_ == 135.0) {
      popper_[0].PopDelayed(FrameInterval);
      popper_[1].PopDelayed(10 * FrameInterval);
      popper_[2].PopDelayed(19 * FrameInterval);
    }
  } else if (phase_ == 2) {
    shownTimer_ += FrameInterval;
    if (shownTimer_ >= ShowingTime) {
      phase_ = 3;
      // The rise has built up speed, so the exit starts again from the base step.
      speed_ = float(OrigMoveStep);
      if (OnStartHiding) OnStartHiding();
    }
  } else if (phase_ == 3) {
    speed_ += 3;
    alpha_ = std::max(0.0f, alpha_ - 0.12f);
    scale_ = std::max(0.0f, scale_ - 0.04f);
    y_ -= speed_;
    if (y_ <= -ShadowHeight) {
      phase_ = 0;
      if (OnHidingComplete) OnHidingComplete();
      return;
    }
  }

  // Until its pop starts, a part stays faint, at most 0.3 for the logo and 0.2 for the title; from
  // then on it follows the panel's alpha.
  static const double kCaps[3] = {0.3, 0.2, 0.1};
  for (int i = 0; i < 3; ++i) {
    if (phase_ == 3)
      popper_[i].SetOpacity(alpha_);
    else
      popper_[i].SetOpacity(popper_[i].Started ? double(alpha_)
                                               : std::min<double>(alpha_, kCaps[i]));
  }
  if (OmgImgList == nullptr) return;
  const int x = RoundHalfEven(x_), y = RoundHalfEven(y_);
  const int frame = objective_ == goBossMode ? 1 : 0;
  if (TOmegaImageItem* shadow = OmgImgList->Find("ObjInfoShadow"))
    OmgImgList->DrawColor(shadow, x + ShadowHeight / 2, y, 0, 0.5f, 0, 2 * scale_, 2 * scale_, 255,
                          255, 255, RoundHalfEven(alpha_ * 160.0), 0, 0);
  if (TOmegaImageItem* logo = OmgImgList->Find("ObjInfoLogo"))
    OmgImgList->DrawColor(logo, x + 254, y + 27, 0, 0.5f, 0.5f, float(popper_[0].Ratio),
                          float(popper_[0].Ratio), 255, 255, 255,
                          RoundHalfEven(popper_[0].Opacity * 255), frame, 0);
  if (TOmegaImageItem* title = OmgImgList->Find("ObjInfoTitle"))
    OmgImgList->DrawColor(title, x + 196, y + 138, 0, 0.5f, 0.5f, float(popper_[1].Ratio),
                          float(popper_[1].Ratio), 255, 255, 255,
                          RoundHalfEven(popper_[1].Opacity * 255), frame, 0);
}
