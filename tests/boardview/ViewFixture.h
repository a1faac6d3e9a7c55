// A null back end with an image list of flat-colour test sheets under the names the board's
// view components draw, and a recorder of every draw.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "board/BoardGeometry.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/DrawRecorder.h"

// Distinct opaque colours per element frame.
inline uint32_t ElementColour(int frame) {
  static const uint32_t kColours[24] = {0xFFE0C020, 0xFFD02030, 0xFF40B030, 0xFF8030A0, 0xFFF08010,
                                        0xFF602070, 0xFFC00040, 0xFF90D060, 0xFF2080E0, 0xFF20C0C0,
                                        0xFFE060E0, 0xFF808000, 0xFFFF80A0, 0xFFA0FF80, 0xFF80A0FF,
                                        0xFFFFFF80, 0xFF4040FF, 0xFF40FF40, 0xFF000080, 0xFFB08040,
                                        0xFF806020, 0xFF604010, 0xFF203040, 0xFF102030};
  return kColours[frame % 24];
}
constexpr uint32_t kBackgroundColour0 = 0xFF303030;
constexpr uint32_t kBackgroundColour1 = 0xFF505878;
constexpr uint32_t kBorderColour = 0xFFF0F0F0;
constexpr uint32_t kPanelColour = 0xFF6A4020;

// "BoardBorder": 4 x 6 tiles of 74 x 76 around a 52 x 52 board tile at (11, 12); each piece
// paints only its half edge outside the tile (column 0 top, 1 right, 2 bottom, 3 left; even
// rows the left or upper half, odd rows the right or lower half).
inline plat::TImageData MakeBorderSheet() {
  plat::TImageData img;
  const int tw = 74, th = 76;
  img.Width = 4 * tw;
  img.Height = 6 * th;
  img.Pixels.assign(static_cast<size_t>(img.Width) * img.Height * 4, 0);
  for (int frame = 0; frame < 24; ++frame) {
    const int col = frame % 4, row = frame / 4;
    const bool first = row % 2 == 0;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        bool on = false;
        switch (col) {
          case 0:
            on = y < 12 && (first ? (x >= 11 && x < 37) : (x >= 37 && x < 63));
            break;
          case 1:
            on = x >= 63 && (first ? (y >= 12 && y < 38) : (y >= 38 && y < 64));
            break;
          case 2:
            on = y >= 64 && (first ? (x >= 11 && x < 37) : (x >= 37 && x < 63));
            break;
          case 3:
            on = x < 11 && (first ? (y >= 12 && y < 38) : (y >= 38 && y < 64));
            break;
        }
        if (!on) continue;
        uint8_t* p =
            &img.Pixels[(static_cast<size_t>(row * th + y) * img.Width + col * tw + x) * 4];
        p[0] = 0xF0, p[1] = 0xF0, p[2] = 0xF0, p[3] = 0xFF;
      }
  }
  return img;
}

// Builds the test sheets into a list.
inline void AddBoardViewSheets(TOmegaImageList& list) {
  AddFlatSheet(list, "Elements", 23, 1, 52, 52, ElementColour);
  AddFlatSheet(list, "BubbleInside", 16, 1, 52, 52,
               [](int f) { return 0xFF00FFFFu - static_cast<uint32_t>(f) * 0x000800u; });
  AddFlatSheet(list, "BackgroundTile", 2, 1, 56, 56,
               [](int f) { return f == 0 ? kBackgroundColour0 : kBackgroundColour1; });
  AddFlatSheet(list, "ElementPanel", 4, 1, 125, 76, [](int) { return kPanelColour; });
  AddFlatSheet(list, "ElementGatherNumber", 10, 1, 16, 22, [](int) { return 0xFFFFFFFFu; });
  AddFlatSheet(list, "ElementGatherNumberBlur", 3, 1, 16, 28, [](int) { return 0xFFC0C0C0u; });
  AddFlatSheet(list, "ComboText", 4, 1, 126, 114, [](int) { return 0xFFFFD000u; });
  AddFlatSheet(list, "ChainLock", 5, 2, 56, 56, [](int) { return 0x80808080u; });
  AddFlatSheet(list, "BrownTile", 2, 2, 52, 52, [](int) { return 0x80A06030u; });
  AddFlatSheet(list, "Web", 6, 1, 56, 56, [](int) { return 0x40FFFFFFu; });
  AddFlatSheet(list, "ElementsFlashHorz", 9, 2, 71, 52, [](int) { return 0x80FFFFFFu; });
  AddFlatSheet(list, "ElementsFlashVert", 18, 1, 52, 71, [](int) { return 0x80FFFFFFu; });
  AddFlatSheet(list, "TileSelection", 2, 1, 56, 56, [](int) { return 0x80FFFF00u; });
  AddSheet(list, "BoardBorder", MakeBorderSheet(), 4, 6);
}

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddBoardViewSheets(*list);
    rec.Attach(*list);
    SetRandomSeed(12345);
  }

  plat::TNullPlatform platform;
  TBoardPlace place;            // tile (1, 1) at (391, 90)
  bool reducedEffects = false;  // what the components made here read
  std::unique_ptr<TOmegaImageList> list = std::make_unique<TOmegaImageList>(&platform.Video());
  TDrawRecorder rec;
};
