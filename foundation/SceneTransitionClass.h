// The animated change between full-screen scenes: a dark picture closes over the screen while
// a spinning one turns in the middle; the new scene is set when the screen is covered. While
// the new scene's pictures are not ready the screen stays covered (drawn every frame), for a
// bounded number of frames.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
class TGlobalGameText;
class TTextStrings;

using TSceneTransitionStartToSwitchEvent =
    std::function<void(TGameSceneValues OldScene, TGameSceneValues NewScene)>;
using TSceneTransitionSceneSwitchEvent = std::function<void(TGameSceneValues NewScene)>;
// True when the scene can be entered now (its pictures are ready).
using TSceneTransitionReadyQuestion = std::function<bool(TGameSceneValues NewScene)>;

class TSceneTransition {
 public:
  explicit TSceneTransition(TOmegaImageList* images, TGlobalGameText* text = nullptr,
                            const TTextStrings* texts = nullptr)
      : OmgImgList(images), GlobGameText(text), TextStringsComp(texts) {}

  int32_t BaseAlphaStep = 10;
  float MaxSizeRatioAdd = 32.0f;
  float AngleAdd = 3.0f;
  TSceneTransitionStartToSwitchEvent OnStartToSwitch;
  TSceneTransitionSceneSwitchEvent OnSceneSwitch;
  TSceneTransitionReadyQuestion OnReadyQuestion;  // none: always ready
  int32_t MaxHoldFrames = 150;                    // covered frames at most waiting for the answer

  void StartSwitch(TGameSceneValues OldScene, TGameSceneValues NewScene);
  // One frame: step and draw (on top of the scene).
  void Update();
  bool IsBusy() const;
  void Cancel() { active_ = false; }

  bool Active() const { return active_; }
  bool Closing() const { return closing_; }
  int32_t Alpha() const { return alpha_; }
  float Angle() const { return angle_; }
  float Size() const { return size_; }
  TGameSceneValues Target() const { return target_; }
  int32_t HeldFrames() const { return held_; }  // of the switch under way

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  bool active_ = false;
  bool closing_ = true;
  int32_t alpha_ = 0;
  float angle_ = 0;
  float size_ = 32.0f;
  TGameSceneValues target_ = gsMenu;
  int32_t held_ = 0;
  TGlobalGameText* GlobGameText = nullptr;
  const TTextStrings* TextStringsComp = nullptr;
};
