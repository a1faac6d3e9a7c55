// The story, a tutorial page, a tool tip and the pocket star drawn with the data pack's
// pictures through SDL's software renderer. With JW_SHOT_DIR set the frames are also written
// there as PNG files for a look.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "effects/LirrelPocketClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/NarrationTextClass.h"
#include "foundation/SpriteTileCountClass.h"
#include "foundation/TextStringsClass.h"
#include "metagame/ComicStripsClass.h"
#include "metagame/OldMovieEffectClass.h"
#include "platform/Files.h"
#include "platform/ImageDecode.h"
#include "platform/OmegaScreen.h"
#include "platform/sdl/SdlPlatform.h"
#include "round/LirrelTutorialClass.h"
#include "round/TutorialToolTipClass.h"
#include "shell/GameGlobals.h"

namespace {

constexpr uint32_t kClear = 0xFF2E4A36;

struct TRgb {
  int R, G, B;
  int Sum() const { return R + G + B; }
};

class StoryTutorialShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!plat::FileExists(Pack("Images/TutorialScroll.png")))
      GTEST_SKIP() << "the data pack is not generated";
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_BATCHING", "1", 0);
    plat::TSdlOptions options;
    options.SoftwareRenderer = true;
    options.HiddenWindow = true;
    platform = plat::CreateSdlPlatform(options);
    ASSERT_NE(platform, nullptr);
    plat::SetCurrent(platform.get());
    screen = std::make_unique<TOmegaScreen>(&platform->Video());
    screen->Width = 1366;
    screen->Height = 768;
    ASSERT_TRUE(platform->Window().Create("shots", 1366, 768, true));
    ASSERT_TRUE(screen->Initialize());
    list = std::make_unique<TOmegaImageList>(&platform->Video());
    SetSharedServices(list.get(), nullptr, [] { return nullptr; });
    ASSERT_TRUE(texts.LoadAll(Pack("Texts/"))) << texts.ErrorMessage();
    SetRandomSeed(5);
  }
  void TearDown() override {
    ClearSharedServices();
    list.reset();
    screen.reset();
    plat::SetCurrent(nullptr);
    platform.reset();
  }

  static std::string Pack(const std::string& rel) { return std::string(JW_GAME_DIR) + "/" + rel; }

  // A picture of the pack under its name, cut as the sprite table says.
  void Load(const std::string& rel) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile(Pack(rel), bytes)) << rel;
    plat::TImageData pic;
    std::string error;
    const bool jpeg = rel.size() > 4 && rel.substr(rel.size() - 4) == ".jpg";
    ASSERT_TRUE(jpeg ? plat::DecodeJpeg(bytes.data(), bytes.size(), pic, error)
                     : plat::DecodePng(bytes.data(), bytes.size(), pic, error))
        << rel << ": " << error;
    std::string name = rel.substr(rel.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    TOmegaImageItem* item = list->Add(name, pic);
    ASSERT_NE(item, nullptr);
    int32_t tw = 0, th = 0;
    TSpriteTileCount::TileSizeFor(TSpriteTileCount().Lookup(name), pic.Width, pic.Height, tw, th);
    item->TileWidth = tw;
    item->TileHeight = th;
  }

  // n frames of the scene; only the last is drawn (the others draw into no image list).
  template <class F>
  void Frames(int n, uint32_t clear, F draw) {
    ClearSharedServices();
    for (int f = 0; f < n - 1; ++f) draw();
    SetSharedServices(list.get(), nullptr, [] { return nullptr; });
    screen->Clear(clear);
    screen->BeginScene();
    list->BeginBatch();
    draw();
    list->EndBatch();
    screen->EndScene();
    ASSERT_TRUE(plat::ReadSdlFrame(*platform, shot));
    if (const char* dir = std::getenv("JW_SHOT_DIR")) {
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      EXPECT_TRUE(plat::WritePngFile(std::string(dir) + "/" + name + ".png", shot));
    }
  }

  TRgb At(int x, int y) const {
    const uint8_t* p = &shot.Pixels[(size_t(y) * shot.Width + x) * 4];
    return TRgb{p[0], p[1], p[2]};
  }
  // Pixels of the rectangle for which the test holds.
  template <class F>
  int CountIn(int x0, int y0, int x1, int y1, F test) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }

  std::unique_ptr<plat::IPlatform> platform;
  std::unique_ptr<TOmegaScreen> screen;
  std::unique_ptr<TOmegaImageList> list;
  TTextStrings texts;
  TGlobalGameText ggt{nullptr};
  plat::TImageData shot;
};

TEST_F(StoryTutorialShotsTest, StoryStripWithItsNarration) {
  for (const char* rel :
       {"Images/Story/Story-01.jpg", "Images/StoryDarkCorners.png", "Images/StoryBGMask.png",
        "Images/MovieEffect.png", "Images/MovieEffectMask.png", "Images/BlackRect.png",
        "Images/GlobalFontWhite.png", "Images/StorySkipButton.png"})
    Load(rel);
  TComicStrips strips{nullptr, &texts};
  strips.LoadNarrationTexts();
  TOldMovieEffect film{nullptr};
  TNarrationText narration{nullptr};
  ConfigureStoryNarrationText(narration);
  strips.OnStartNarration = [&](const std::string& text) {
    std::string wrapped;
    const TPoint p = PlaceStoryNarration(narration, text, wrapped);
    narration.ShowText(p.X, p.Y, wrapped);
  };
  strips.Start(1);
  Frames(200, 0xFF000000, [&] {
    strips.Draw();
    film.Draw();
    strips.DrawMasks();
    narration.Draw();
    DrawImage("StorySkipButton", 1259, 728, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  });
  EXPECT_EQ(strips.CurrentNarration(), 1);
  // The strip shows between the bars; the bars are dark.
  EXPECT_GT(CountIn(300, 200, 1000, 500, [](TRgb c) { return c.Sum() > 150; }), 10000);
  EXPECT_EQ(CountIn(300, 10, 1000, 60, [](TRgb c) { return c.Sum() > 200; }), 0);
  // White letters of the narration below the picture.
  EXPECT_GT(
      CountIn(100, 650, 1266, 760, [](TRgb c) { return c.R > 200 && c.G > 200 && c.B > 200; }),
      200);
}

TEST_F(StoryTutorialShotsTest, TutorialPageWithItsButton) {
  for (const char* rel : {"Images/TutorialScroll.png", "Images/TutorialIcons.png",
                          "Images/TutorialOKButton.png", "Images/GlobalFontWhite.png"})
    Load(rel);
  ggt.UpdateLetterSize();
  TLirrelTutorial page{nullptr, &ggt, &texts};
  page.Left = 453;
  page.Top = 137;
  page.CreateNarrationText(false);
  page.LoadPages();
  page.Start(1, 1, goNormalMode);
  Frames(200, kClear, [&] {
    page.Draw();
    DrawImage("TutorialOKButton", 630, 427, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  });
  // The scroll covers its area; the dark blue text and the brown title are written on it.
  const TRgb clear{0x2E, 0x4A, 0x36};
  EXPECT_EQ(CountIn(453, 250, 800, 260, [&](TRgb c) { return c.Sum() == clear.Sum(); }), 0);
  EXPECT_GT(CountIn(453 + 39, 137 + 151, 453 + 409, 137 + 260,
                    [](TRgb c) { return c.B > c.R + 20 && c.Sum() < 400; }),
            100);
  EXPECT_GT(CountIn(453 + 30, 137 + 35, 453 + 400, 137 + 70,
                    [](TRgb c) { return c.R > c.B + 40 && c.Sum() < 450; }),
            50);
}

TEST_F(StoryTutorialShotsTest, ToolTipWithItsArrowOverThePocketStar) {
  for (const char* rel :
       {"Images/TutorialBlackRect.png", "Images/MapArrow.png", "Images/TutorialOKButton.png",
        "Images/GlobalFontWhite.png", "Images/ElementsPanel.png", "Images/ElementIcons.png",
        "Images/ElementHighlight.png", "Images/ElementsPanelStar.png"})
    Load(rel);
  ggt.UpdateLetterSize();
  TTutorialToolTip tip{nullptr, &texts};
  tip.CreateNarrationText(false);
  tip.LoadTexts();
  TPoint okAt{-999, -999};
  tip.OnButtonPosChange = [&](int32_t x, int32_t y) { okAt = {x, y}; };
  for (int m = 0; m < TTutorialToolTip::kCountedMatches; ++m) tip.CountEvent();
  ASSERT_EQ(tip.CurrentSlot(), 3);

  TLirrelPocket pocket{nullptr, &ggt};
  pocket.Left = 1225 + 25;
  pocket.Top = 73 + 6;
  std::array<TElementsCount, 4> prices{};
  prices[0] = MakeElementsCount(40, 0, 0, 0, 0);
  pocket.SetSlotPrices(prices);
  pocket.SetAmounts(MakeElementsCount(35, 4, 0, 2, 1));
  pocket.AddAmount(0, 5);  // now affordable: the star flies in
  int arrivedAt = -1, frame = 0;
  pocket.OnStarArrived = [&] { arrivedAt = frame; };
  Frames(40, kClear, [&] {
    ++frame;
    DrawImage("ElementsPanel", 1225, 73, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
    pocket.Draw();
    tip.Draw();
    DrawImage("TutorialOKButton", okAt.X, okAt.Y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  });
  EXPECT_EQ(arrivedAt, 31);
  // The box darkens what lies under it; its white text is on it.
  const TRgb box = At(796 + 300, 81 + 150);
  EXPECT_LT(box.Sum(), 0x2E + 0x4A + 0x36);
  EXPECT_GT(CountIn(796 + 36, 81 + 35, 796 + 300, 81 + 120,
                    [](TRgb c) { return c.R > 180 && c.G > 180 && c.B > 180; }),
            50);
  // The arrow by the pointing point and the star in the pocket.
  EXPECT_GT(CountIn(777 - 40, 62 - 40, 777 + 10, 62 + 10,
                    [](TRgb c) { return c.Sum() != 0x2E + 0x4A + 0x36; }),
            50);
  EXPECT_GT(CountIn(1250 + 37, 79 + 4, 1250 + 37 + 39, 79 + 4 + 39,
                    [](TRgb c) { return c.R > 200 && c.G > 150; }),
            50);
}

TEST_F(StoryTutorialShotsTest, ToolTipArrowsPointAtTheirTargetFromEachQuadrant) {
  for (const char* rel : {"Images/TutorialBlackRect.png", "Images/MapArrow.png"}) Load(rel);
  // The pocket star (upper right), the book's strip (lower left), the first level's panel
  // (upper left) and a spider landing low on the right.
  std::array<TTutorialToolTip, 4> tips{TTutorialToolTip(nullptr), TTutorialToolTip(nullptr),
                                       TTutorialToolTip(nullptr), TTutorialToolTip(nullptr)};
  const TPoint targets[4] = {{1285, 113}, {563, 690}, {777, 62}, {1100 + 26, 600 + 20}};
  tips[0].ShowForEvent(TTutorialToolTip::kEventPocketStar);
  tips[1].ShowForStage(0);
  for (int m = 0; m < TTutorialToolTip::kCountedMatches; ++m) tips[2].CountEvent();
  tips[3].SetSpiderLandingPos({1100, 600});
  tips[3].ShowForEvent(TTutorialToolTip::kEventSpiderLanding);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(tips[size_t(i)].Active()) << i;
  EXPECT_EQ(tips[3].Layout().Quadrant, 3);
  Frames(15, kClear, [&] {
    for (auto& t : tips) t.Draw();
  });
  const int clear = 0x2E + 0x4A + 0x36;
  for (const TPoint& p : targets) {
    // The arrow's tip lies within a few pixels of the target...
    EXPECT_GT(
        CountIn(p.X - 12, p.Y - 12, p.X + 12, p.Y + 12, [&](TRgb c) { return c.Sum() != clear; }),
        20)
        << p.X << "," << p.Y;
    // ...and the arrow does not reach past it, away from its box.
    const TPoint away{p.X < 900 ? p.X - 30 : p.X + 30, p.Y <= 460 ? p.Y - 30 : p.Y + 30};
    EXPECT_EQ(CountIn(away.X - 8, away.Y - 8, away.X + 8, away.Y + 8,
                      [&](TRgb c) { return c.Sum() != clear; }),
              0)
        << p.X << "," << p.Y;
  }
}

}  // namespace
