// What the round's own components draw, through an image list that records every draw.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/GlobalGameTextClass.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "round/GameCommentClass.h"
#include "round/MannaEnergyClass.h"
#include "round/ResultStatsClass.h"
#include "tests/common/DrawRecorder.h"

namespace {

// Gives each test a null platform, an image list and a recorder attached before the sheets are
// added, so draws can be read back by sheet name. The sheets are flat grey because the tests check
// place, tile, scale and alpha, not pixels. The numbers after a sheet's name are its tile grid and
// then its tile size.
struct DrawFixture : ::testing::Test {
  void SetUp() override {
    plat::SetCurrent(&platform);
    rec.Attach(*list);
    auto grey = [](int) { return 0xFF808080u; };
    AddFlatSheet(*list, "MannaEnergy", 2, 1, 68, 90, grey);
    AddFlatSheet(*list, "MannaEnergyLiquid", 1, 1, 68, 80, grey);
    AddFlatSheet(*list, "MannaEnergyWave", 6, 1, 36, 13, grey);
    AddFlatSheet(*list, "GlobalFontWhite", 28, 5, 19, 24, grey);
    AddFlatSheet(*list, "ElementIcons", 5, 1, 40, 40, grey);
    AddFlatSheet(*list, "ResultStatsHighlight", 1, 1, 100, 30, grey);
  }
  void TearDown() override {
    // The list was built on the platform's video, so it goes before the platform is withdrawn.
    list.reset();
    plat::SetCurrent(nullptr);
  }
  plat::TNullPlatform platform;
  // Must stay declared after platform, whose Video() this initializer calls.
  std::unique_ptr<TOmegaImageList> list = std::make_unique<TOmegaImageList>(&platform.Video());
  TDrawRecorder rec;
};

}  // namespace

TEST_F(DrawFixture, EnergyLiquidRisesFromTheBottomWithThreeWaves) {
  TMannaEnergy e{list.get()};
  e.ReadImageSizes();
  EXPECT_EQ(e.MaxPixelProgress, 80);
  e.Left = 10;
  e.Top = 624;
  e.FullRequiredFruits = 200;
  e.AddFruitsInstantly(50);  // a quarter: 20 pixels of liquid
  e.Draw();
  ASSERT_EQ(rec.Count("MannaEnergy"), 1);
  EXPECT_EQ(rec.CountAt("MannaEnergy", 0, 10, 624), 1);
  auto liquid = rec.Named("MannaEnergyLiquid");
  ASSERT_EQ(liquid.size(), 1u);
  EXPECT_TRUE(liquid[0].HasSourceRect);
  // 50 of 200 fruits is a quarter of 80 pixels, so only the lowest 20 rows of the picture, 60 to
  // 80, are drawn.
  EXPECT_EQ(liquid[0].SourceRect.Top, 60);
  EXPECT_EQ(liquid[0].SourceRect.Bottom, 80);
  EXPECT_EQ(liquid[0].X, 10);
  // The liquid area starts 5 pixels below the bar's top. Skipping its 60 empty rows puts the
  // surface at 689, so the bottom edge stays fixed while the level rises.
  EXPECT_EQ(liquid[0].Y, 624 + 5 + 60);
  EXPECT_EQ(e.LiquidDepth(), 60);
  auto waves = rec.Named("MannaEnergyWave");
  ASSERT_EQ(waves.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(waves[i].X, 10 + 27 * i);
    // The waves start 4 pixels above the surface, at 685, and are squeezed from 13 pixels to 7 in
    // height.
    EXPECT_EQ(waves[i].Y, 624 + 5 + 60 - 4);
    EXPECT_EQ(waves[i].Alpha, 130);
    EXPECT_EQ(waves[i].Blend, 2);
    EXPECT_FLOAT_EQ(waves[i].ScaleY, 7.0f / 13.0f);
  }
  // A full bar shows its second tile and nothing else.
  rec.Clear();
  // 50 and 500 fruits go far beyond the 200 required, which must still read as exactly full.
  e.AddFruitsInstantly(500);
  e.Draw();
  EXPECT_EQ(rec.CountAt("MannaEnergy", 1, 10, 624), 1);
  EXPECT_EQ(rec.Count("MannaEnergyLiquid"), 0);
  EXPECT_EQ(rec.Count("MannaEnergyWave"), 0);
}

TEST_F(DrawFixture, ResultStatsWriteTimeScoreAndBonusRows) {
  TGlobalGameText text{list.get()};
  TResultStats s{list.get(), &text};
  s.Left = 772;
  s.Top = 380;
  s.PlayingTime = 125;
  s.SetLevelScore(0);
  s.SetBonusElementCount(0);
  s.Draw();
  // "2:05", "0" and "-": six glyphs, on three rows 43 pixels apart.
  auto glyphs = rec.Named("GlobalFontWhite");
  ASSERT_EQ(glyphs.size(), 6u);
  const int halfH = 9;  // Round(0.78 / 2 x 24)
  // Top holds the centre line of the first row, so glyphs start half their scaled height above it:
  // 380 - 9 = 371.
  EXPECT_EQ(glyphs[0].Y, 380 - halfH);
  EXPECT_EQ(glyphs[4].Y, 380 + 43 - halfH);
  EXPECT_EQ(glyphs[5].Y, 380 + 86 - halfH);
  EXPECT_EQ(glyphs[0].Alpha, 215);
  EXPECT_EQ(glyphs[0].Red, 0);  // black
  EXPECT_EQ(rec.Count("ElementIcons"), 0);

  // Drops the first draw's records so that the counts below cover the second draw alone.
  rec.Clear();
  s.BonusElementKind = elGoldTile;
  s.SetBonusElementCount(12);
  s.Draw();
  EXPECT_EQ(rec.CountAt("ElementIcons", 3, 772 - 52, 380 + 70), 1);
  EXPECT_EQ(rec.Named("ResultStatsHighlight").size(), 2u);
}

TEST_F(DrawFixture, CommentLettersDrawTheirGlyphCellsOnTheWave) {
  AddFlatSheet(*list, "CommentFont", 14, 5, 60, 60, [](int) { return 0xFFFFFFFFu; });
  SetRandomSeed(3);
  TGameComment c{list.get()};
  c.LettersImg = "CommentFont";
  c.LetterSizeRatio = 1.15f;
  c.WaveOnly = true;  // letters stand on their targets at once
  c.ShowText("GO");
  c.Draw();
  auto letters = rec.Named("CommentFont");
  ASSERT_EQ(letters.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    // The wave moves letters only vertically, so X is just the rounded target.
    EXPECT_EQ(letters[i].X, RoundHalfEven(c.LetterTarget(i).X));
    // Letter i starts at wave phase i + 1 and has stepped once: offsets 2 and 3.
    EXPECT_EQ(letters[i].Y, RoundHalfEven(c.LetterTarget(i).Y) + 2 + i);
    // The cast keeps the character code from turning negative where char is signed.
    EXPECT_EQ(letters[i].Pattern, GlyphIndex(fkVovozuroComment, uint8_t("GO"[i])));
    EXPECT_FLOAT_EQ(letters[i].ScaleX, 1.15f);
    EXPECT_EQ(letters[i].Alpha, 10);  // the first alpha step
  }
}
