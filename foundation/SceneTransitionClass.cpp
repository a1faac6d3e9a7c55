/*
 * Runs a scene change in two phases driven by Update: the picture shrinks to size 0, the scene is
 * switched while covered, then it grows back and fades out. Each call steps the values before
 * drawing them.
 */
#include "foundation/SceneTransitionClass.h"

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"

// Size and alpha are kept, so a switch begun while the last one is still opening closes from where
// it stands.
void TSceneTransition::StartSwitch(TGameSceneValues OldScene, TGameSceneValues NewScene) {
  target_ = NewScene;
  held_ = 0;
  closing_ = true;
  active_ = true;
  if (OnStartToSwitch) OnStartToSwitch(OldScene, NewScene);
}

bool TSceneTransition::IsBusy() const {
  // Input can resume before the opening ends: with the default maximum of 32, busy stops once size
  // reaches 20.8.
  return active_ && (closing_ || size_ < 0.65 * MaxSizeRatioAdd);
}

void TSceneTransition::Update() {
  if (!active_) return;
  // With the defaults this is about 1.25 a frame, so opening takes 26 frames and closing, at 0.3
  // more, 21.
  const double openStep = static_cast<double>(MaxSizeRatioAdd) / 255 * BaseAlphaStep;
  if (closing_) {
    alpha_ += 4 * BaseAlphaStep;
    if (alpha_ > 255) alpha_ = 255;
    size_ = static_cast<float>(size_ - (openStep + 0.3));
    if (size_ <= 0) {
      size_ = 0;
      alpha_ = 255;
      if (held_ < MaxHoldFrames && OnReadyQuestion && !OnReadyQuestion(target_)) {
        ++held_;  // covered until the scene is ready
      } else {
        // Cleared before the callback, so a StartSwitch made inside it keeps its closing phase.
        closing_ = false;
        if (OnSceneSwitch) OnSceneSwitch(target_);
      }
    }
  } else {
    size_ = static_cast<float>(size_ + openStep);
    if (size_ > MaxSizeRatioAdd) size_ = MaxSizeRatioAdd;
    // Exact comparison works because the clamp above assigns this very value.
    if (size_ == MaxSizeRatioAdd) {
      alpha_ -= 2 * BaseAlphaStep;
      if (alpha_ <= 0) {
        alpha_ = 0;
        active_ = false;
      }
    }
  }
  angle_ += AngleAdd;
  while (angle_ >= 360) angle_ -= 360;

  float darkScale = size_ + 2;
  DrawImageWith(OmgImgList, "TransDark", 252, -46, angle_, 0.5f, 0.5f, darkScale, darkScale, 255,
                255, 255, alpha_, 0, 0);
  float spinScale = (size_ + 2) * 0.29f / 2;
  DrawImageWith(OmgImgList, "TransSpin", 455, 158, angle_, 0.5f, 0.5f, spinScale, spinScale, 255,
                255, 255, alpha_, 0, 0);
  if (size_ <= 6 && GlobGameText && TextStringsComp) {
    const std::string& caption = TextStringsComp->GameTexts(20);
    int32_t w = GlobGameText->TextWidth(caption, 0, 0.6f);
    GlobGameText->DrawText((1366 - w) / 2, 740, caption, 0.6f, 0, 200, 0, 0);
  }
}
