// The null back end for one test, an image list that records every draw, a sound player
// whose sounds are counted by name, and a seeded random source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "foundation/SFXPlayerClass.h"
#include "platform/Files.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/TempDir.h"

// Gives a test its own null platform, a fixed random seed and stub sound files, then loads the
// sounds and publishes the image list and the player as shared services. Draws collect in one
// growing list, so a test clears it before the frame it wants to inspect, while plays are read
// back from the platform's audio streams. Derived fixtures run this set-up first, because the
// pictures they add go into the same image list.
class MetaTest : public ::testing::Test {
 protected:
  // Sounds the tests listen for.
  virtual std::vector<std::string> SoundNames() const {
    return {"Click",    "MouseOver",        "NotifyLow", "Upg_Pond", "Upg_Wind",
            "Upg_Tree", "Upg_Construction", "Scoring",   "Upg_Sky"};
  }

  void SetUp() override {
    plat::SetCurrent(&platform);
    SetRandomSeed(1234);
    images->OnRecordDraw = [this](const TRecordedDraw& d) { draws.push_back(d); };
    for (const std::string& name : SoundNames()) {
      const std::string path = dir.File("Sounds/" + name + ".ogg");
      // Runs once per sound, so it must also succeed when the directory already exists.
      ASSERT_TRUE(plat::CreateDirectory(dir.File("Sounds")));
      ASSERT_TRUE(plat::WriteFileAtomic(path, "OggS", 4));
    }
    sfx = std::make_unique<TSFXPlayer>(&platform.Audio());
    sfx->Path = dir.File("Sounds/");
    sfx->LoadAll();
    SetSharedServices(images.get(), sfx.get(), [] { return nullptr; });
  }
  void TearDown() override {
    // The shared services are cleared before the objects they refer to are destroyed, and the
    // platform is unset last.
    ClearSharedServices();
    sfx.reset();
    images.reset();
    plat::SetCurrent(nullptr);
  }

  TOmegaImageItem* AddPicture(const std::string& name, int width, int height, int cols = 1,
                              int rows = 1) {
    plat::TImageData pic;
    pic.Width = width;
    pic.Height = height;
    pic.Pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    TOmegaImageItem* item = images->Add(name, pic);
    if (item) {
      // Whole-number division: a picture 160 wide in 4 columns gets tiles of 40.
      item->TileWidth = width / cols;
      item->TileHeight = height / rows;
    }
    return item;
  }

  std::vector<TRecordedDraw> DrawsOf(const std::string& name) const {
    std::vector<TRecordedDraw> out;
    for (const auto& d : draws)
      if (d.Name == name) out.push_back(d);
    return out;
  }

  int Plays(const std::string& name) const {
    int plays = 0;
    for (int slot = 0; slot < sfx->Count(); ++slot)
      if (sfx->Name(slot) == name) plays += platform.Streams().at(sfx->Stream(slot)).Plays;
    return plays;
  }

  // Declared first so that it is destroyed last: the image list and the player are built on its
  // video and audio.
  plat::TNullPlatform platform;
  TTempDir dir;
  std::unique_ptr<TOmegaImageList> images = std::make_unique<TOmegaImageList>(&platform.Video());
  std::unique_ptr<TSFXPlayer> sfx;
  std::vector<TRecordedDraw> draws;
};
