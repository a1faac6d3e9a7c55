// A null back end with flat sheets under the energy tools' and hit effects' pictures, a
// recorder of every draw and a log of the sounds played.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "shell/GameGlobals.h"
#include "tests/common/DrawRecorder.h"
#include "tests/common/SoundLog.h"

// Gives view tests an image list on the null platform, filled with plain white sheets, so they can
// check pictures and sounds without real artwork. SetUp adds the sheets, then attaches the draw
// recorder and builds the sound log over the same list. Tests read the results from the shared
// members.
class ToolsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "HammerHitting", 1, 1, 120, 120, white);
    AddFlatSheet(*list, "BombParticle", 5, 2, 48, 48, white);
    AddFlatSheet(*list, "LightningEffect", 1, 8, 832, 128, white);
    AddFlatSheet(*list, "CollectorWave", 7, 1, 100, 100, white);
    AddFlatSheet(*list, "CollectorBlur", 16, 1, 64, 64, white);
    AddFlatSheet(*list, "CollectorTool", 5, 1, 70, 70, white);
    for (const char* name :
         {"BombTool", "HammerTool", "HorzLightningTool", "VertLightningTool", "BigBombTool"})
      AddFlatSheet(*list, name, 4, 1, 70, 70, white);
    AddFlatSheet(*list, "BombSparks", 6, 1, 40, 40, white);
    AddFlatSheet(*list, "ResultTrophy", 1, 1, 150, 150, white);
    rec.Attach(*list);
    sounds = std::make_unique<TSoundLog>(
        platform, list.get(),
        std::initializer_list<const char*>{"Hammer", "Bomb", "Lightning", "PickingTool",
                                           "DisabledTile", "Stamper"});
    cursor = crDefault;
    // A fixed seed makes code that draws from this generator see the same sequence in every test.
    SetRandomSeed(2024);
  }
  void TearDown() override { sounds.reset(); }

  int16_t cursor = crDefault;  // what the tools ask for
  plat::TNullPlatform platform;
  TBoardPlace place;  // tile (1, 1) at (391, 90)
  // Built from platform's video, so platform must stay declared above it: members are constructed
  // in declaration order and destroyed in reverse.
  std::unique_ptr<TOmegaImageList> list = std::make_unique<TOmegaImageList>(&platform.Video());
  TDrawRecorder rec;
  std::unique_ptr<TSoundLog> sounds;
};
