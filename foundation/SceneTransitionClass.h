// The animated change between full-screen scenes: a dark picture closes over the screen while
// a spinning one turns in the middle; the new scene is set when the screen is covered.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;
class TGlobalGameText;
class TTextStrings;

using TSceneTransitionStartToSwitchEvent =
    std::function<void(TObject* Sender, TGameSceneValues OldScene, TGameSceneValues NewScene)>;
using TSceneTransitionSceneSwitchEvent =
    std::function<void(TObject* Sender, TGameSceneValues NewScene)>;

class TSceneTransition {
 public:
  explicit TSceneTransition(TOmegaImageList* images) : OmgImgList(images) {}

  TGlobalGameText* GlobGameText = nullptr;
  const TTextStrings* TextStringsComp = nullptr;
  int32_t BaseAlphaStep = 10;
  float MaxSizeRatioAdd = 32.0f;
  float AngleAdd = 3.0f;
  TSceneTransitionStartToSwitchEvent OnStartToSwitch;
  TSceneTransitionSceneSwitchEvent OnSceneSwitch;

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

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  bool active_ = false;
  bool closing_ = true;
  int32_t alpha_ = 0;
  float angle_ = 0;
  float size_ = 32.0f;
  TGameSceneValues target_ = gsMenu;
};
