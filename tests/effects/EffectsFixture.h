// A null back end with flat sheets under the effect pictures and a recorder of every draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "shell/GameGlobals.h"
#include "tests/common/DrawRecorder.h"

class EffectsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "LittleStars", 2, 1, 24, 24, white);
    AddFlatSheet(*list, "ShineEffect", 1, 1, 90, 90, white);
    AddFlatSheet(*list, "MannaShine", 1, 1, 120, 120, white);
    rec.Attach(*list);
    SetRandomSeed(777);
  }

  plat::TNullPlatform platform;
  TBoardPlace place;  // tile (1, 1) at (391, 90)
  std::unique_ptr<TOmegaImageList> list = std::make_unique<TOmegaImageList>(&platform.Video());
  TDrawRecorder rec;
};
