// Every draw form through the software renderer on the dummy video driver, read back from
// the game screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "platform/OmegaImageList.h"
#include "platform/OmegaScreen.h"
#include "platform/null/NullPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/common/DrawRecorder.h"

namespace {

struct TRgb {
  int R, G, B;
};

class SdlDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_BATCHING", "1", 0);
    plat::TSdlOptions options;
    options.SoftwareRenderer = true;
    options.HiddenWindow = true;
    platform = plat::CreateSdlPlatform(options);
    ASSERT_NE(platform, nullptr);
    screen = std::make_unique<TOmegaScreen>(&platform->Video());
    screen->Width = 1366;
    screen->Height = 768;
    ASSERT_TRUE(platform->Window().Create("test", 1366, 768, true));
    ASSERT_TRUE(screen->Initialize());
    ASSERT_TRUE(screen->Ready());
    list = std::make_unique<TOmegaImageList>(&platform->Video());
    // Two 8 x 8 tiles: frame 0 red, frame 1 white.
    tiles = AddFlatSheet(*list, "Tiles", 2, 1, 8, 8,
                         [](int f) { return f == 0 ? 0xFFFF0000u : 0xFFFFFFFFu; });
    // One 20 x 10 tile, left half red and right half green.
    plat::TImageData halves =
        MakeFlatSheet(2, 1, 10, 10, [](int f) { return f == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
    wide = list->Add("Halves", halves);
    ASSERT_TRUE(tiles && wide);
  }
  void TearDown() override {
    list.reset();
    screen.reset();
    platform.reset();
  }

  void Frame(uint32_t background, const std::function<void()>& draw) {
    screen->Clear(background);
    screen->BeginScene();
    list->BeginBatch();
    draw();
    list->EndBatch();
    screen->EndScene();
    ASSERT_TRUE(plat::ReadSdlFrame(*platform, shot));
    ASSERT_EQ(shot.Width, 1366);
    ASSERT_EQ(shot.Height, 768);
  }
  TRgb At(int x, int y) const {
    const uint8_t* p = &shot.Pixels[(static_cast<size_t>(y) * shot.Width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  void ExpectAt(int x, int y, TRgb want, int tolerance = 0) const {
    const TRgb got = At(x, y);
    EXPECT_TRUE(std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
                std::abs(got.B - want.B) <= tolerance)
        << "at (" << x << ", " << y << "): " << got.R << "," << got.G << "," << got.B << " wanted "
        << want.R << "," << want.G << "," << want.B;
  }

  std::unique_ptr<plat::IPlatform> platform;
  std::unique_ptr<TOmegaScreen> screen;
  std::unique_ptr<TOmegaImageList> list;
  TOmegaImageItem* tiles = nullptr;
  TOmegaImageItem* wide = nullptr;
  plat::TImageData shot;
};

constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr TRgb kRed{255, 0, 0}, kWhite{255, 255, 255}, kBlueRgb{0, 0, 255};

}  // namespace

TEST_F(SdlDrawTest, PlainFramesLandOnTheirPixels) {
  tiles->TileWidth = 8;
  Frame(kBlue, [&] {
    list->Draw(tiles, 10, 20, 0);
    list->Draw(tiles, 100, 20, 1);
    list->Draw(tiles, 200, 20, 7);  // past the end: the last frame
    list->Draw(tiles, 300, 20, -999);
  });
  ExpectAt(10, 20, kRed);
  ExpectAt(17, 27, kRed);
  ExpectAt(18, 27, kBlueRgb);
  ExpectAt(9, 20, kBlueRgb);
  ExpectAt(10, 28, kBlueRgb);
  ExpectAt(103, 23, kWhite);
  ExpectAt(203, 23, kWhite);
  ExpectAt(303, 23, kBlueRgb);
}

TEST_F(SdlDrawTest, AlphaTintAndAdditiveBlending) {
  Frame(0xFF006400u, [&] {
    list->DrawColor(tiles, 10, 10, 0, 0, 0, 1, 1, 255, 255, 255, 128, 1, 0);   // half white
    list->DrawColor(tiles, 30, 10, 0, 0, 0, 1, 1, 0, 0, 255, 255, 1, 0);       // tinted blue
    list->DrawColor(tiles, 50, 10, 0, 0, 0, 1, 1, 255, 255, 255, 128, 0, 2);   // red added
    list->DrawColor(tiles, 70, 10, 0, 0, 0, 1, 1, 255, 255, 255, 255, 1, -1);  // keeps 2
  });
  ExpectAt(13, 13, {128, 178, 128}, 3);
  ExpectAt(33, 13, {0, 0, 255});
  ExpectAt(53, 13, {128, 100, 0}, 3);
  ExpectAt(73, 13, {255, 255, 255});  // white added to dark green saturates
}

TEST_F(SdlDrawTest, ModulateMultipliesTheScreen) {
  Frame(0xFF808080u,
        [&] { list->DrawColor(tiles, 10, 10, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, 5); });
  ExpectAt(13, 13, {128, 0, 0}, 2);
  ExpectAt(30, 30, {128, 128, 128});
}

TEST_F(SdlDrawTest, ScaleTurnAndMirror) {
  Frame(kBlue, [&] {
    // Twice as large about the top-left corner: 16 x 16 from (10, 10).
    list->DrawColor(tiles, 10, 10, 0, 0, 0, 2, 2, 255, 255, 255, 255, 0, 0);
    // 20 x 10 turned 90 degrees clockwise about its middle (110, 105): the red left half
    // now lies on top, the green right half below.
    list->DrawColor(wide, 100, 100, 90, 0.5f, 0.5f, 1, 1, 255, 255, 255, 255, 0, 0);
    // Mirrored left to right: green on the left.
    list->DrawAlt(wide, 200, 100, 0, 0, 0, 1, 1, 0xFFFFFFFFu, false, true, 0, 0);
  });
  ExpectAt(24, 24, kRed);
  ExpectAt(27, 27, kBlueRgb);
  ExpectAt(110, 97, kRed);
  ExpectAt(110, 112, {0, 255, 0});
  ExpectAt(102, 105, kBlueRgb);
  ExpectAt(117, 105, kBlueRgb);
  ExpectAt(203, 105, {0, 255, 0});
  ExpectAt(215, 105, kRed);
}

TEST_F(SdlDrawTest, SourceRectangleAndWholePicture) {
  Frame(kBlue, [&] {
    list->DrawRect(wide, TRectI{8, 0, 14, 10}, 10, 10);  // 2 red then 4 green columns
    list->Draw(tiles, 40, 10, -1);                       // both tiles squeezed onto 8 x 8
  });
  ExpectAt(10, 12, kRed);
  ExpectAt(11, 12, kRed);
  ExpectAt(12, 12, {0, 255, 0});
  ExpectAt(15, 12, {0, 255, 0});
  ExpectAt(16, 12, kBlueRgb);
  ExpectAt(41, 12, kRed, 60);
  ExpectAt(46, 12, kWhite, 60);
  ExpectAt(48, 12, kBlueRgb);
}

TEST_F(SdlDrawTest, SourceRectangleTurnedAboutItsLowerLeftCornerAndAdded) {
  // Columns 8..13 (2 red, 4 green) turned 90 degrees about the strip's lower left corner
  // (50, 60): they run down from there, the strip's height lying to the right.
  Frame(kBlue, [&] {
    list->DrawRectEx(wide, TRectI{8, 0, 14, 10}, 50, 50, 90, 0, 1, 1, 1, 255, 255, 255, 255, 2);
  });
  ExpectAt(55, 61, {255, 0, 255});
  ExpectAt(55, 64, {0, 255, 255});
  ExpectAt(55, 57, kBlueRgb);
  ExpectAt(47, 63, kBlueRgb);
  ExpectAt(55, 67, kBlueRgb);
}

TEST_F(SdlDrawTest, SmallerModesStillReadBackTheGameScreen) {
  screen->Width = 1024;
  screen->Height = 768;
  ASSERT_TRUE(screen->Initialize());
  Frame(kBlue, [&] { list->Draw(tiles, 1300, 700, 0); });
  ExpectAt(1303, 703, kRed);
  int w = 0, h = 0;
  platform->Window().GetClientSize(w, h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
}

TEST_F(SdlDrawTest, FullScreenAndBackKeepsTexturesAndTheWindowSize) {
  const std::vector<plat::TDisplayMode> modes = platform->Video().DisplayModes();
  ASSERT_FALSE(modes.empty());
  screen->Width = modes[0].Width;
  screen->Height = modes[0].Height;
  ASSERT_TRUE(screen->Initialize());
  screen->FullScreen = true;
  ASSERT_TRUE(screen->Reset());
  Frame(kBlue, [&] { list->Draw(tiles, 10, 10, 0); });
  ExpectAt(12, 12, kRed);  // the textures survived the switch
  screen->FullScreen = false;
  ASSERT_TRUE(screen->Reset());
  int w = 0, h = 0;
  platform->Window().GetClientSize(w, h);
  EXPECT_EQ(w, modes[0].Width);
  EXPECT_EQ(h, modes[0].Height);
  Frame(kBlue, [&] { list->Draw(tiles, 10, 10, 1); });
  ExpectAt(12, 12, kWhite);
}

TEST_F(SdlDrawTest, HugeQuadsReachingFarOffScreenAreDrawn) {
  // The halves picture scaled 3000 times about its middle at (683, 384), straight and turned:
  // corners this far out once overflowed the rasteriser. Which half lands where depends on
  // texel rounding, so only coverage is checked.
  for (float angle : {0.0f, 30.0f}) {
    Frame(kBlue, [&] {
      list->DrawColor(wide, 673, 379, angle, 0.5f, 0.5f, 3000, 3000, 255, 255, 255, 255, 0, 0);
    });
    for (const auto& [x, y] : {std::pair{5, 5}, {683, 384}, {1360, 762}, {5, 762}}) {
      const TRgb got = At(x, y);
      EXPECT_TRUE((got.R == 255 && got.G == 0) || (got.R == 0 && got.G == 255))
          << "angle " << angle << " at (" << x << ", " << y << "): " << got.R << "," << got.G << ","
          << got.B;
    }
  }
}

TEST_F(SdlDrawTest, TurnedHugePicturesStayInsideTheirTexture) {
  // The scene transition: an 862 x 860 picture turned 3 degrees a frame and scaled 2 to 34
  // times about the screen's middle, which it always covers. The software rasteriser read
  // outside the texture on some of these frames (a crash, or stray colours on the screen).
  TOmegaImageItem* dark =
      AddFlatSheet(*list, "Dark", 1, 1, 862, 860, [](int) { return 0xFF00FF00u; });
  TOmegaImageItem* spin =
      AddFlatSheet(*list, "Spin", 1, 1, 456, 452, [](int) { return 0xFFFF0000u; });
  ASSERT_TRUE(dark && spin);
  float angle = 0;
  for (float size = 32; size >= 0; size -= 0.8f, angle += 3) {
    const float s = size + 2;
    // Half transparent: a pixel drawn twice, or missed, where pieces meet shows as well.
    Frame(kBlue, [&] {
      list->DrawColor(dark, 252, -46, angle, 0.5f, 0.5f, s, s, 255, 255, 255, 128, 0, 0);
    });
    const TRgb want = At(683, 384);
    EXPECT_TRUE(want.R == 0 && want.G > 100 && want.B > 100) << want.G << "," << want.B;
    int stray = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1366; ++x) {
        const TRgb got = At(x, y);
        if (got.R != want.R || got.G != want.G || got.B != want.B) ++stray;
      }
    EXPECT_EQ(stray, 0) << "size " << size << " angle " << angle;
    const float ss = s * 0.29f / 2;
    Frame(kBlue, [&] {
      list->DrawColor(spin, 455, 158, angle, 0.5f, 0.5f, ss, ss, 255, 255, 255, 255, 0, 0);
    });
    ExpectAt(683, 384, kRed);
  }
}

// A quad marked opaque is copied: the screen beneath does not show through even where the
// texture's alpha is low; unmarked, the same quad is blended.
TEST_F(SdlDrawTest, OpaqueQuadsAreCopied) {
  TOmegaImageItem* faint =
      AddFlatSheet(*list, "Faint", 1, 1, 8, 8, [](int) { return 0x40FF0000u; });
  ASSERT_NE(faint, nullptr);
  auto quadAt = [&](float x, bool opaque) {
    plat::TQuad q = RectQuad(faint->Texture, x, 10, 8, 8);
    q.Opaque = opaque;
    platform->Video().DrawQuad(q);
  };
  Frame(kBlue, [&] {
    quadAt(10, true);
    quadAt(30, false);
    quadAt(50, true);  // and back to copying on the same texture
  });
  ExpectAt(13, 13, kRed);
  ExpectAt(33, 13, {64, 0, 191}, 3);
  ExpectAt(53, 13, kRed);
}

// Every blend mode on a flat picture (200, 100, 50 at alpha 64) over (60, 120, 240): the
// colour factors of each mode, red and blue kept apart.
TEST_F(SdlDrawTest, EveryBlendModeMixesByItsFactors) {
  TOmegaImageItem* flat = AddFlatSheet(*list, "Flat", 1, 1, 8, 8, [](int) { return 0x40C86432u; });
  ASSERT_NE(flat, nullptr);
  const TRgb want[14] = {{95, 115, 192},  {255, 220, 255}, {110, 145, 253}, {170, 112, 203},
                         {217, 159, 250}, {47, 47, 47},    {15, 30, 60},    {13, 73, 193},
                         {45, 90, 180},   {153, 53, 3},    {204, 86, 57},   {61, 104, 255},
                         {56, 134, 233},  {199, 116, 17}};
  Frame(0xFF3C78F0u, [&] {
    for (int mode = 0; mode < 14; ++mode)
      list->DrawColor(flat, 10 + mode * 20, 10, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0, mode);
  });
  for (int mode = 0; mode < 14; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    ExpectAt(13 + mode * 20, 13, want[mode], 2);
  }
}

// A picture freed after it was drawn, before the frame ends, still shows in that frame.
TEST_F(SdlDrawTest, APictureFreedWithinTheFrameIsStillDrawn) {
  plat::TImageData red = MakeFlatSheet(1, 1, 8, 8, [](int) { return 0xFFFF0000u; });
  const plat::TTextureId id = platform->Video().CreateTexture(red);
  ASSERT_NE(id, 0u);
  Frame(kBlue, [&] {
    platform->Video().DrawQuad(RectQuad(id, 10, 10, 8, 8));
    platform->Video().DestroyTexture(id);
  });
  ExpectAt(13, 13, kRed);
  ExpectAt(20, 13, kBlueRgb);
}

// A picture with clear squares, scaled, mirrored and tinted: the pieces the image list sends
// cover exactly the pixels the whole quad would, each once.
TEST_F(SdlDrawTest, ThePiecesOfAPictureDrawAsTheWholeQuad) {
  plat::TImageData pic = MakeFlatSheet(1, 1, 100, 70, [](int) { return 0x00000000u; });
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 100; ++x)
      if ((x < 40 && y < 30) || (x > 60 && y > 40)) {
        uint8_t* p = &pic.Pixels[(static_cast<size_t>(y) * 100 + x) * 4];
        p[0] = static_cast<uint8_t>(x * 2);
        p[1] = static_cast<uint8_t>(y * 3);
        p[2] = 90;
        p[3] = static_cast<uint8_t>(100 + x);
      }
  TOmegaImageItem* item = list->Add("Checks", pic);
  ASSERT_NE(item, nullptr);
  // The quads the list sends for the draw, seen on the null back end: in blend mode 0 the
  // pieces, in mode 1 (which adds clear texels too) the whole quad.
  plat::TNullPlatform null;
  null.Video().Initialize(1366, 768, false);
  TOmegaImageList recorder(&null.Video());
  TOmegaImageItem* copy = recorder.Add("Checks", pic);
  const auto send = [&](TOmegaImageList& to, TOmegaImageItem* it, int blend) {
    to.DrawAlt(it, 101, 37, 0, 0, 0, 2.37f, 1.61f, 0xC8FFE0C0u, false, true, 0, blend);
  };
  send(recorder, copy, 0);
  EXPECT_GT(null.PendingQuads().size(), 1u);
  send(recorder, copy, 1);
  plat::TQuad whole = null.PendingQuads().back();
  whole.Texture = item->Texture;
  whole.Blend = 0;

  Frame(kBlue, [&] { send(*list, item, 0); });
  const plat::TImageData pieces = shot;
  Frame(kBlue, [&] { platform->Video().DrawQuad(whole); });
  ASSERT_EQ(pieces.Pixels.size(), shot.Pixels.size());
  size_t differ = 0;
  for (size_t i = 0; i < shot.Pixels.size(); ++i) differ += shot.Pixels[i] != pieces.Pixels[i];
  EXPECT_EQ(differ, 0u) << "bytes that differ";
  int shown = 0;  // and the picture is on the screen at all
  for (int y = 37; y < 37 + 113; ++y)
    for (int x = 101; x < 101 + 237; ++x) shown += At(x, y).B != 255;
  EXPECT_GT(shown, 5000);
}

// A picture made into the rasteriser's form on another thread, its pixels let go, draws as the
// same picture made as it is added; an item of it knows its clear squares all the same.
TEST_F(SdlDrawTest, APictureMadeAheadOnAnotherThreadDrawsAsOneMadeWhenAdded) {
  plat::TImageData pic = MakeFlatSheet(1, 1, 90, 60, [](int) { return 0x00000000u; });
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 90; ++x)
      if ((x - 20) * (x - 20) + (y - 15) * (y - 15) < 12 * 12) {
        uint8_t* p = &pic.Pixels[(static_cast<size_t>(y) * 90 + x) * 4];
        p[0] = static_cast<uint8_t>(x * 2);
        p[1] = 40;
        p[2] = static_cast<uint8_t>(y * 4);
        p[3] = static_cast<uint8_t>(60 + x * 2);
      }
  const plat::TPictureMaker make = platform->Video().PictureMaker();
  ASSERT_TRUE(make);
  plat::TImageData ahead = pic;
  std::thread([&] { make(ahead); }).join();
  ASSERT_TRUE(ahead.Prepared);
  EXPECT_TRUE(ahead.Pixels.empty());
  EXPECT_GE(ahead.HeldBytes(), pic.Pixels.size());
  TOmegaImageItem* made = list->Add("Made", ahead);
  TOmegaImageItem* plain = list->Add("Plain", pic);
  ASSERT_TRUE(made && plain);
  EXPECT_EQ(made->Cells, plain->Cells);
  EXPECT_FALSE(made->AllCellsShow);
  const auto draw = [&](TOmegaImageItem* item) {
    Frame(kBlue, [&] {
      list->DrawAlt(item, 211, 97, 31, 0.5f, 0.5f, 1.7f, 2.2f, 0xD0FFC080u, true, false, 0, 0);
      list->DrawColor(item, 600, 300, 0, 0, 0, 1, 1, 255, 255, 255, 255, -1, 2);
    });
  };
  draw(plain);
  const plat::TImageData want = shot;
  draw(made);
  ASSERT_EQ(want.Pixels.size(), shot.Pixels.size());
  size_t differ = 0;
  for (size_t i = 0; i < shot.Pixels.size(); ++i) differ += shot.Pixels[i] != want.Pixels[i];
  EXPECT_EQ(differ, 0u) << "bytes that differ";
  ExpectAt(620, 315, {16, 16, 255}, 2);  // its middle texel added at alpha 100 over the blue
}

// The frame reaches the window's own surface: one to one, inside the picture rect with black
// bars around it, and stretched over a window that was resized.
TEST_F(SdlDrawTest, TheWindowShowsTheFrameInItsPictureRect) {
  plat::TImageData window;
  const auto windowAt = [&](int x, int y) {
    const uint8_t* p = &window.Pixels[(static_cast<size_t>(y) * window.Width + x) * 4];
    return TRgb{p[0], p[1], p[2]};
  };
  const auto expectWindow = [&](int x, int y, TRgb want) {
    const TRgb got = windowAt(x, y);
    EXPECT_TRUE(got.R == want.R && got.G == want.G && got.B == want.B)
        << "window at (" << x << ", " << y << "): " << got.R << "," << got.G << "," << got.B;
  };
  const auto draw = [&] { list->Draw(tiles, 0, 0, 0); };
  const TRgb kBlack{0, 0, 0};

  Frame(kBlue, draw);
  ASSERT_TRUE(plat::ReadSdlWindow(*platform, window));
  ASSERT_EQ(window.Width, 1366);
  ASSERT_EQ(window.Height, 768);
  expectWindow(7, 7, kRed);
  expectWindow(8, 8, kBlueRgb);
  expectWindow(1365, 767, kBlueRgb);

  platform->Video().SetPictureRect(100, 50, 683, 384);  // half size
  Frame(kBlue, draw);
  ExpectAt(7, 7, kRed);  // the game screen itself is not scaled
  ASSERT_TRUE(plat::ReadSdlWindow(*platform, window));
  expectWindow(101, 51, kRed);
  expectWindow(110, 60, kBlueRgb);
  expectWindow(700, 400, kBlueRgb);
  for (const auto& [x, y] :
       {std::pair{0, 0}, {99, 200}, {400, 49}, {783, 200}, {400, 434}, {1365, 767}})
    expectWindow(x, y, kBlack);

  platform->Video().SetPictureRect(0, 0, 0, 0);
  platform->Window().SetClientSize(1600, 900);
  int w = 0, h = 0;
  platform->Window().GetClientSize(w, h);
  ASSERT_EQ(w, 1600);
  Frame(kBlue, draw);
  ASSERT_TRUE(plat::ReadSdlWindow(*platform, window));
  ASSERT_EQ(window.Width, 1600);
  ASSERT_EQ(window.Height, 900);
  expectWindow(3, 3, kRed);
  expectWindow(20, 20, kBlueRgb);
  expectWindow(1599, 899, kBlueRgb);
}

// While the window shows the game screen one to one, frames are drawn straight into its
// surface: it shows each frame as drawn while a picture moves, the window's size changes (its
// surface replaced) and comes back.
TEST_F(SdlDrawTest, TheWindowShowsEveryFrameAsDrawn) {
  plat::TImageData window;
  for (int i = 0; i < 8; ++i) {
    if (i == 4) platform->Window().SetClientSize(1600, 900);
    if (i == 5) platform->Window().SetClientSize(1366, 768);
    const int x = 40 + 13 * i, y = 30 + 7 * i;
    Frame(kBlue, [&] { list->Draw(tiles, x, y, 0); });
    ExpectAt(x + 4, y + 4, kRed);
    ExpectAt(x - 9, y - 3, kBlueRgb);
    ASSERT_TRUE(plat::ReadSdlWindow(*platform, window));
    if (window.Width != 1366) continue;  // scaled onto the larger window
    for (const auto& [px, py, want] : {std::tuple{x + 4, y + 4, kRed}, {x - 9, y - 3, kBlueRgb}}) {
      const uint8_t* p = &window.Pixels[(static_cast<size_t>(py) * window.Width + px) * 4];
      EXPECT_TRUE(p[0] == want.R && p[1] == want.G && p[2] == want.B)
          << "frame " << i << ": window at (" << px << ", " << py << ") " << int{p[0]} << ","
          << int{p[1]} << "," << int{p[2]};
    }
  }
}
