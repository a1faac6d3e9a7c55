// The shop strip: what it draws for the current island, the gating of its buy buttons and
// the routing of the mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"
#include "metagame/BuySlotsStripClass.h"

namespace {

class StripTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    AddPicture("BuySlotIcons", 4 * 90, 5 * 90, 4, 5);
    AddPicture("BuySlotIcons_Gray", 4 * 90, 5 * 90, 4, 5);
    AddPicture("BuySlotGlassCover", 200, 100);
    AddPicture("BuySlotLock", 200, 100);
    AddPicture("BuySlotBuyButton", 90, 60, 1, 2);
    AddPicture("GlobalFontWhite", 28 * 19, 5 * 24, 28, 5);
    texts.Set(tfGameTexts, 11, "BOUGHT");
    for (int k = 1; k <= 24; ++k) texts.Set(tfUpgradeNames, k, "Name " + std::to_string(k));
    shop.InitSlotDefinitions();
    shop.Left = 358;
    shop.Top = 685;
    shop.UpdateAffordable();  // no prices: every slot affordable
    strip.InitButtonImages();
    shop.OnBuy = [this](TBuySlots*, int island, int slot, const TElementsCount&) {
      bought.push_back(island * 10 + slot);
    };
    shop.OnBuyButtonMouseOver = [this](TBuySlots*, int, int slot, TBuySlotData) {
      hovers.push_back(slot);
    };
    shop.OnBuyButtonMouseOff = [this](TBuySlots*, int, int slot, TBuySlotData) {
      hovers.push_back(-slot);
    };
  }

  // The middle of slot s's button.
  TPoint ButtonMiddle(int s) const { return TPoint{358 + (s - 1) * 215 + 101 + 45, 685 + 41 + 15}; }
  void Click(int s) {
    const TPoint p = ButtonMiddle(s);
    strip.MouseMove(p.X, p.Y);
    strip.MouseDown(p.X, p.Y, mbLeft);
    strip.MouseUp(p.X, p.Y);
  }

  TTextStrings texts;
  TGlobalGameText font{nullptr};
  TBuySlots shop{&texts};
  TBuySlotsStrip strip{shop, images.get(), nullptr, &font};
  std::vector<int> bought, hovers;
};

}  // namespace

TEST_F(StripTest, DrawsTheFourSlotsOfTheCurrentIsland) {
  shop.IslandIdx = 2;
  shop.BuySlot(2);
  bought.clear();
  draws.clear();
  strip.Draw();
  const auto icons = DrawsOf("BuySlotIcons");
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0].X, 358 + 11);
  EXPECT_EQ(icons[0].Y, 685 + 9);
  EXPECT_EQ(icons[0].Pattern, 4);  // icon 5: island 2 slot 1
  const auto gray = DrawsOf("BuySlotIcons_Gray");
  ASSERT_EQ(gray.size(), 1u);
  EXPECT_EQ(gray[0].X, 358 + 215 + 11);
  EXPECT_EQ(gray[0].Pattern, 5);
  EXPECT_EQ(DrawsOf("BuySlotGlassCover").size(), 4u);
  EXPECT_EQ(DrawsOf("BuySlotGlassCover")[3].X, 358 + 3 * 215);
  // Buttons on the three unbought slots; slot 4 waits for slots 1..3 and is locked.
  const auto buttons = DrawsOf("BuySlotBuyButton");
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].X, 358 + 101);
  EXPECT_EQ(buttons[0].Y, 685 + 41);
  EXPECT_EQ(buttons[1].X, 358 + 2 * 215 + 101);
  const auto locks = DrawsOf("BuySlotLock");
  ASSERT_EQ(locks.size(), 1u);
  EXPECT_EQ(locks[0].X, 358 + 3 * 215 - 2);
  EXPECT_EQ(locks[0].Y, 685 + 2);
  // Name letters at alpha 255, or 120 for the bought slot, plus its "BOUGHT" mark.
  int dim = 0;
  for (const auto& d : DrawsOf("GlobalFontWhite")) dim += d.Alpha == 120;
  EXPECT_EQ(dim, int(std::string("Name 7").size()));
  int mark = 0;
  for (const auto& d : DrawsOf("GlobalFontWhite")) mark += d.Alpha == 180;
  EXPECT_EQ(mark, 6);
}

TEST_F(StripTest, ButtonsFollowAffordableAndLocksFromTheNextFrame) {
  shop.IslandIdx = 1;
  strip.Draw();
  EXPECT_TRUE(strip.Button(1).Enabled);
  EXPECT_FALSE(strip.Button(2).Enabled);  // island 1 goes in order
  EXPECT_FALSE(strip.Button(4).Enabled);

  // Island 3 slot 1 costs 5 fruits and 0.5 is short: the button draws enabled this frame
  // and disabled from the next; the locked slot 4 draws its disabled frame.
  std::vector<uint8_t> prices(400, 0);
  const float five = 5.0f;
  std::memcpy(&prices[size_t(8 * 20)], &five, 4);
  ASSERT_TRUE(plat::WriteFileAtomic(dir.File("SlotPrices.dat"), prices.data(), prices.size()));
  shop.PricesFilePath = dir.Path();
  shop.PricesFileName = "SlotPrices.dat";
  shop.LoadPrices();
  TElementsCount owned;
  owned[elFruit] = 4.5f;
  shop.SetOwnedElements(owned);
  shop.UpdateAffordable();
  shop.IslandIdx = 3;
  draws.clear();
  strip.Draw();
  EXPECT_EQ(DrawsOf("BuySlotBuyButton")[0].Pattern, 0);
  EXPECT_FALSE(strip.Button(1).Enabled);
  EXPECT_TRUE(strip.Button(2).Enabled);
  draws.clear();
  strip.Draw();
  EXPECT_EQ(DrawsOf("BuySlotBuyButton")[0].Pattern, 1);
  EXPECT_EQ(DrawsOf("BuySlotBuyButton")[1].Pattern, 0);
  EXPECT_EQ(DrawsOf("BuySlotBuyButton")[3].Pattern, 1);
  Click(1);
  EXPECT_TRUE(bought.empty());
  owned[elFruit] = 5.0f;
  shop.SetOwnedElements(owned);
  shop.UpdateAffordable();
  strip.Draw();
  Click(1);
  EXPECT_EQ(bought, (std::vector<int>{31}));
}

TEST_F(StripTest, ClickBuysOnlyThroughAnEnabledButtonOfAnUnboughtSlot) {
  shop.IslandIdx = 1;
  strip.Draw();
  Click(2);  // locked
  EXPECT_TRUE(bought.empty());
  Click(1);
  EXPECT_EQ(bought, (std::vector<int>{11}));
  EXPECT_EQ(Plays("Click"), 1);
  // The bought slot has no button: its area takes no input.
  strip.Draw();
  Click(1);
  EXPECT_EQ(bought.size(), 1u);
  EXPECT_EQ(Plays("Click"), 1);
  strip.Draw();
  Click(2);
  EXPECT_EQ(bought, (std::vector<int>{11, 12}));

  // A disabled shop ignores every press and move.
  shop.Enabled = false;
  strip.Draw();
  hovers.clear();
  Click(3);
  EXPECT_EQ(bought.size(), 2u);
  EXPECT_TRUE(hovers.empty());
}

TEST_F(StripTest, MoveRunsRangeOffThenRangeOnThenHover) {
  shop.IslandIdx = 2;
  strip.Draw();
  const TPoint p = ButtonMiddle(2);
  strip.MouseMove(p.X, p.Y);
  // Every other button reports off before the hovered one reports on.
  EXPECT_EQ(hovers, (std::vector<int>{-1, -3, -4, 2}));
  EXPECT_EQ(Plays("MouseOver"), 1);
  EXPECT_TRUE(strip.Button(2).Hovered());
  // Locked and disabled buttons still report their range.
  hovers.clear();
  const TPoint q = ButtonMiddle(4);
  strip.MouseMove(q.X, q.Y);
  EXPECT_EQ(hovers, (std::vector<int>{-1, -2, -3, 4}));
  EXPECT_FALSE(strip.Button(4).Hovered());
}
