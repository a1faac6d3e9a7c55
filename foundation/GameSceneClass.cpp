/*
 * Skips repeated scenes; otherwise runs OnChanged to its end before storing.
 */
#include "foundation/GameSceneClass.h"

void TGameScene::SetValue(TGameSceneValues scene) {
  if (scene == value_) return;
  TGameSceneValues old = value_;
  if (OnChanged) OnChanged(old, scene);
  value_ = scene;
}
