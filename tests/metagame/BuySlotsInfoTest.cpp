// The shop's info panel: its fade, the price row with its red blink and warning, the
// feature and the owned counts.
#include <gtest/gtest.h>

#include "MetaFixture.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"
#include "metagame/BuySlotsInfoClass.h"

namespace {

class InfoTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    AddPicture("ShopWindow", 400, 400);
    AddPicture("ElementIcons", 5 * 40, 40, 5, 1);
    AddPicture("Elements", 23 * 52, 52, 23, 1);
    AddPicture("GlobalFontWhite", 28 * 19, 5 * 24, 28, 5);
    texts.Set(tfGameTexts, 14, "PRICE");
    texts.Set(tfGameTexts, 16, "NOT ENOUGH");
    texts.Set(tfUpgradeDescs, 8, "The tree house.");
    info.Left = 494;
    info.Top = 207;
  }
  // Letters drawn in red (colour kind 2).
  int RedLetters() const {
    int n = 0;
    for (const auto& d : DrawsOf("GlobalFontWhite")) n += d.Red == 255 && d.Green == 0;
    return n;
  }

  TTextStrings texts;
  TGlobalGameText font{nullptr};
  TBuySlotsInfo info{images.get(), &font, &texts};
};

}  // namespace

TEST_F(InfoTest, FadeRestartsOnAnotherSlotAndGoesOnForTheSame) {
  TBuySlotData d;
  info.ShowSlot(2, 3, d);
  for (int i = 0; i < 5; ++i) info.Draw();
  EXPECT_EQ(info.Alpha(), 100);
  EXPECT_EQ(info.DescLine(1), "The tree house.");
  info.Hide();
  info.Draw();
  info.ShowSlot(2, 3, d);  // back onto the same button
  info.Draw();
  EXPECT_EQ(info.Alpha(), 100);
  info.ShowSlot(2, 4, d);
  EXPECT_EQ(info.Alpha(), 0);
  for (int i = 0; i < 20; ++i) info.Draw();
  EXPECT_EQ(info.Alpha(), 215);
  info.HideNow();
  draws.clear();
  info.Draw();
  EXPECT_TRUE(draws.empty());
}

TEST_F(InfoTest, ShortKindsBlinkRedWithTheWarning) {
  TBuySlotData d;
  d.Price[elFruit] = 120;
  d.Price[elSpider] = 3;
  TElementsCount owned;
  owned[elFruit] = 500;
  owned[elSpider] = 2;
  info.SetOwnedCounts(owned);
  info.ShowSlot(1, 1, d);
  for (int i = 0; i < 11; ++i) info.Draw();
  // Two price entries 90 apart; the icons of the owned row follow.
  draws.clear();
  info.Draw();
  const auto icons = DrawsOf("ElementIcons");
  ASSERT_EQ(icons.size(), 2u + 5u);
  EXPECT_EQ(icons[0].X, 494 + 68 + 21);
  EXPECT_EQ(icons[0].Pattern, 0);
  EXPECT_EQ(icons[1].X, 494 + 68 + 111);
  EXPECT_EQ(icons[1].Pattern, 4);
  EXPECT_EQ(icons[2].X, 494 + 122 - 106);
  EXPECT_FLOAT_EQ(icons[2].CenterX, 0.5f);
  // The red "3" and the red warning come and go with the pulse.
  int withRed = 0, withoutRed = 0;
  for (int i = 0; i < 30; ++i) {
    draws.clear();
    info.Draw();
    const int red = RedLetters();
    if (red == 1 + int(std::string("NOT ENOUGH").size()))
      ++withRed;
    else if (red == int(std::string("NOT ENOUGH").size()))
      ++withoutRed;
  }
  EXPECT_GT(withRed, 0);
  EXPECT_GT(withoutRed, 0);
  EXPECT_EQ(withRed + withoutRed, 30);  // the warning itself never blinks

  // Enough spiders: nothing red.
  owned[elSpider] = 3;
  info.SetOwnedCounts(owned);
  draws.clear();
  info.Draw();
  EXPECT_EQ(RedLetters(), 0);
}

TEST_F(InfoTest, NoPriceNoWarningAndTheFeaturePicture) {
  TBuySlotData d;
  d.Feature = 9;
  info.ShowSlot(3, 2, d);
  for (int i = 0; i < 12; ++i) info.Draw();
  draws.clear();
  info.Draw();
  EXPECT_EQ(DrawsOf("ElementIcons").size(), 5u);  // the owned row only
  EXPECT_EQ(RedLetters(), 0);
  const auto feature = DrawsOf("Elements");
  ASSERT_EQ(feature.size(), 1u);
  EXPECT_EQ(feature[0].Pattern, 21);  // the upgraded gold tile
  EXPECT_EQ(feature[0].X, 494 + 68 + 10);
  EXPECT_EQ(TBuySlotsInfo::FeatureFrame(1), 3);
  EXPECT_EQ(TBuySlotsInfo::FeatureFrame(10), 17);
  EXPECT_EQ(TBuySlotsInfo::FeatureFrame(0), -1);
}

TEST(BuySlotsInfo, CountPadsCentreShortNumbers) {
  const struct {
    int count, pad;
  } kCases[] = {{0, 20},   {9, 20},   {10, 15},  {99, 15},  {100, 10},
                {999, 10}, {1000, 5}, {9999, 5}, {10000, 0}};
  for (const auto& c : kCases) EXPECT_EQ(TBuySlotsInfo::CountPad(c.count), c.pad) << c.count;
}
