// The null back end installed for one test, an image list over it that records every draw,
// and pictures added by name and tile layout.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"

class NullPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetCurrent(&platform);
    images->OnRecordDraw = [this](const TRecordedDraw& d) { draws.push_back(d); };
  }
  void TearDown() override {
    ClearSharedServices();
    images.reset();
    plat::SetCurrent(nullptr);
  }

  // A picture of width x height cut into cols x rows tiles.
  TOmegaImageItem* AddPicture(const std::string& name, int width, int height, int cols = 1,
                              int rows = 1) {
    plat::TImageData pic;
    pic.Width = width;
    pic.Height = height;
    pic.Pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    TOmegaImageItem* item = images->Add(name, pic);
    if (item) {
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

  plat::TNullPlatform platform;
  std::unique_ptr<TOmegaImageList> images = std::make_unique<TOmegaImageList>(&platform.Video());
  std::vector<TRecordedDraw> draws;
};
