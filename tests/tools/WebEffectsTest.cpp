/*
 * Checks two tile effects, a growing web and a bursting bubble, by starting them on a tile,
 * calling UpdateAndDraw once per frame and reading the recorded draws. Webs occupy a ring of
 * slots, while the bubble has a single instance that a new start moves. Expected positions are
 * worked out from the tile origin (391, 90) and a 52-pixel tile step.
 */
#include "round/UniBubbleEffectClass.h"
#include "round/WebEffectClass.h"
#include "tests/tools/SpiderFixture.h"

namespace {

class WebTest : public SpiderViewTest {
 protected:
  void SetUp() override { SpiderViewTest::SetUp(); }
  // Constructed before SetUp runs, from members the base class has already built.
  TWebEffect web{list.get(), place};
  TUniBubbleEffect bubble{list.get(), place};
};

TEST_F(WebTest, WebWeavesTwelveFramesGrowingAboutItsCentre) {
  web.ReadImageSizes();
  EXPECT_EQ(web.OrigWebWidth, 56);
  EXPECT_EQ(web.OrigWebHeight, 56);
  web.Start({3, 2});
  std::vector<int> frames;
  for (int i = 0; i < 14; ++i) web.UpdateAndDraw();
  const auto draws = rec.Named("Web");
  ASSERT_EQ(draws.size(), 12u);
  for (size_t i = 0; i < draws.size(); ++i) {
    const auto& d = draws[i];
    // Each pattern lasts two updates, so draws 0 to 11 show patterns 0 to 5.
    EXPECT_EQ(d.Pattern, int(i / 2));
    EXPECT_EQ(d.X, 391 + 3 * 52 - 53);
    EXPECT_EQ(d.Y, 90 + 2 * 52 - 54);
    EXPECT_FLOAT_EQ(d.CenterX, 0.5f);
    EXPECT_FLOAT_EQ(d.CenterY, 0.5f);
    // The width grows by 0.8 pixel per update, from 56.8 / 56 on the first draw to 65.6 / 56 on
    // the twelfth.
    EXPECT_NEAR(d.ScaleX, (56 + 0.8 * (i + 1)) / 56, 1e-5);
    EXPECT_NEAR(d.ScaleY, d.ScaleX, 1e-6);
    EXPECT_EQ(d.Alpha, 255);
  }
  EXPECT_FALSE(web.Slot(1).Active);
}

TEST_F(WebTest, TwentyFirstWebTakesOverTheFirstSlot) {
  // The modulo keeps columns within 1 to 16: i = 16 gives column 1 and i = 20 gives column 5.
  for (int i = 1; i <= 20; ++i) web.Start({i % 16 + 1, 1});
  web.UpdateAndDraw();
  web.UpdateAndDraw();
  EXPECT_EQ(web.Slot(1).Counter, 2);
  web.Start({9, 9});
  EXPECT_EQ(web.RingIndex(), 1);
  EXPECT_EQ(web.Slot(1).Counter, 0);
  EXPECT_EQ(web.Slot(1).X, 391 + 9 * 52 - 53);
  // Slot 2 keeps its count, so reusing slot 1 leaves its neighbour running.
  EXPECT_EQ(web.Slot(2).Counter, 2);
}

TEST_F(WebTest, PausedEffectsDoNotAdvance) {
  web.Start({1, 1});
  bubble.Start({1, 1});
  web.Visible = false;
  bubble.Visible = false;
  // Thirty updates outlast both animations, so any hidden progress would show up afterwards.
  for (int i = 0; i < 30; ++i) {
    web.UpdateAndDraw();
    bubble.UpdateAndDraw();
  }
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(web.Slot(1).Counter, 0);
  web.Visible = bubble.Visible = true;
  bubble.UpdateAndDraw();
  ASSERT_EQ(rec.Count("BurstingBubble"), 1);
  EXPECT_EQ(rec.Named("BurstingBubble")[0].Pattern, 0);
}

TEST_F(WebTest, BubbleBurstsOnceThenDrawsNothingUntilRestarted) {
  bubble.ReadImageSizes();
  EXPECT_EQ(bubble.Width, 46);
  bubble.Start({4, 6});
  for (int i = 0; i < 30; ++i) bubble.UpdateAndDraw();
  const auto draws = rec.Named("BurstingBubble");
  ASSERT_EQ(draws.size(), 20u);
  // Patterns 0 to 2 last two updates, 3 to 5 three and 6 five: 6 + 9 + 5 = 20 draws.
  const int want[20] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(draws[i].Pattern, want[i]) << i;
    EXPECT_EQ(draws[i].X, 391 + 3 * 52 + 3);
    EXPECT_EQ(draws[i].Y, 90 + 5 * 52 + 3);
    EXPECT_FLOAT_EQ(draws[i].ScaleX, 1.0f);
  }
  // Still active after its last draw; Active does not mean that something is being drawn.
  EXPECT_TRUE(bubble.Active());
  // A new start restarts the single bubble at the new tile.
  rec.Clear();
  bubble.Start({1, 1});
  bubble.UpdateAndDraw();
  ASSERT_EQ(rec.Count("BurstingBubble"), 1);
  EXPECT_EQ(rec.Named("BurstingBubble")[0].X, 391 + 3);
  EXPECT_EQ(rec.Named("BurstingBubble")[0].Pattern, 0);
  bubble.Stop();
  rec.Clear();
  bubble.UpdateAndDraw();
  EXPECT_TRUE(rec.Draws.empty());
}

}  // namespace
