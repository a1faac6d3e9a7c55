// A null back end with flat test sheets under the spider, web and bubble picture names, and a
// recorder of every draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/BoardGeometry.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/DrawRecorder.h"

class SpiderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "SpiderWalking", 1, 9, 50, 40, white);
    AddFlatSheet(*list, "SpiderAnchoring", 1, 7, 50, 40, white);
    AddFlatSheet(*list, "SpiderMakingWeb", 1, 4, 50, 40, white);
    AddFlatSheet(*list, "SpiderHit", 1, 6, 50, 40, white);
    AddFlatSheet(*list, "Web", 6, 1, 56, 56, white);
    AddFlatSheet(*list, "BurstingBubble", 7, 1, 46, 46, white);
    rec.Attach(*list);
    SetRandomSeed(4242);
  }

  plat::TNullPlatform platform;
  TBoardPlace place;  // tile (1, 1) at (391, 90)
  std::unique_ptr<TOmegaImageList> list = std::make_unique<TOmegaImageList>(&platform.Video());
  TDrawRecorder rec;
};
