// The current scene: writing a different value reports the change before it takes effect.
#pragma once

#include <functional>

#include "foundation/GeneralDataClass.h"

using TOnChangedEvent = std::function<void(TGameSceneValues OldScene, TGameSceneValues NewScene)>;

class TGameScene {
 public:
  TGameScene() = default;

  TGameSceneValues Value() const { return value_; }
  // Fires OnChanged(old, new) while Value still reads the old scene, then stores the new one.
  // Writing the current scene fires nothing.
  void SetValue(TGameSceneValues scene);

  TOnChangedEvent OnChanged;

 private:
  TGameSceneValues value_ = gsCompanyLogos;
};
