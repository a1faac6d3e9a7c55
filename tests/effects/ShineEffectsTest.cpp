/*
 * Checks a flash and a set of six turning rays frame by frame, mostly through the draws collected
 * in the recorder. One Draw call both advances an effect and paints it, so the tests use the
 * number of calls as their clock. The flash follows a fixed table of sizes and alphas and then
 * ends by itself, while the rays share one fade value and run until stopped. The recorder keeps
 * piling up draws, so a test clears it just before the frames it wants to look at.
 */
#include <cmath>

#include "effects/ShineEffectClass.h"
#include "effects/ShuffleButtonShineClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class ShineTest : public EffectsViewTest {
 protected:
  void SetUp() override { EffectsViewTest::SetUp(); }
  TShineEffect shine{list.get(), place};
  TShuffleButtonShine rays{list.get()};
};

TEST_F(ShineTest, TileFlashSwellsAndShrinksInSevenFrames) {
  shine.LocateImages();
  EXPECT_EQ(shine.OrigShineWidth, 90);
  shine.StartAtTile({4, 3});
  for (int i = 0; i < 10; ++i) shine.Draw();
  const auto draws = rec.Named("ShineEffect");
  ASSERT_EQ(draws.size(), 7u);
  const int sizes[7] = {80, 140, 200, 150, 100, 50, 20};
  const int alphas[7] = {90, 90, 82, 74, 66, 58, 50};
  // Tiles count from 1: column 4 starts at 391 + 3 * 52 = 547 and row 3 at 90 + 2 * 52 = 194.
  const int x = 391 + 3 * 52, y = 90 + 2 * 52;
  for (int i = 0; i < 7; ++i) {
    // The flash stays centred 18 pixels into the tile while its size changes, so the first frame
    // of size 80 starts at 547 + 18 - 40 = 525.
    EXPECT_EQ(draws[i].X, x + 18 - sizes[i] / 2) << i;
    EXPECT_EQ(draws[i].Y, y + 18 - sizes[i] / 2) << i;
    EXPECT_FLOAT_EQ(draws[i].ScaleX, sizes[i] / 90.0f) << i;
    EXPECT_EQ(draws[i].Alpha, alphas[i]) << i;
    EXPECT_EQ(draws[i].Blend, 2);
  }
  EXPECT_FALSE(shine.Active());
}

TEST_F(ShineTest, PausedFlashWaitsAndARestartBeginsAgain) {
  shine.StartAt(500, 400);
  shine.Draw();
  shine.Draw();
  shine.SetVisible(false);
  // A hidden effect must not advance: the size stays at 140, the value of the second frame.
  shine.Draw();
  EXPECT_EQ(shine.Size(), 140);
  shine.SetVisible(true);
  shine.StartAt(500, 400);
  shine.Draw();
  EXPECT_EQ(shine.Size(), 80);
  EXPECT_EQ(shine.Alpha(), 90);
  shine.Stop();
  rec.Clear();
  shine.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(ShineTest, EnergyRaysSpinBothWaysAndPulseWithinTheirBounds) {
  for (int i = 1; i <= 6; ++i) {
    const TShineRay& r = rays.Ray(i);
    EXPECT_EQ(std::fmod(r.Angle, 10.0), 0.0);
    if (i % 2 == 0)
      EXPECT_GE(r.Spin, 0.5);
    else
      EXPECT_LT(r.Spin, 0);
    EXPECT_GE(r.Alpha, 10);
    EXPECT_LE(r.Alpha, 19);
  }
  rays.Draw();
  EXPECT_TRUE(rec.Draws.empty());  // not started
  rays.LocateImages();
  rays.Left = -33;
  rays.Top = 373;
  rays.Start();
  for (int f = 0; f < 60; ++f) rays.Draw();
  for (int i = 1; i <= 6; ++i) {
    EXPECT_GE(rays.Ray(i).Alpha, rays.MinShineAlpha);
    EXPECT_LE(rays.Ray(i).Alpha, rays.MaxShineAlpha);
  }
  const auto draws = rec.Named("MannaShine");
  ASSERT_EQ(draws.size(), 360u);
  const TRecordedDraw& d = draws.back();
  EXPECT_EQ(d.X, -33);
  EXPECT_EQ(d.Y, 373);
  EXPECT_FLOAT_EQ(d.ScaleX, 1.5f);  // 180 px over the 120 px picture
  EXPECT_FLOAT_EQ(d.CenterX, 0.5f);
  EXPECT_EQ(d.Blend, 2);
  EXPECT_NEAR(d.Angle, rays.Ray(6).Angle, 1e-4);
  // The fade has grown by 0.3 in each of 60 frames, so 18 is taken off the ray's own alpha. The
  // bounds checked above hold for that own alpha, not for the drawn one.
  EXPECT_EQ(d.Alpha, RoundHalfEven(rays.Ray(6).Alpha - 60 * 0.3));
}

TEST_F(ShineTest, EnergyRaysFadeOutButStayActiveUntilStartedAgain) {
  rays.Start();
  // 300 frames take 90 off every ray, enough to hide them all, yet six draws a frame are still
  // made.
  for (int f = 0; f < 300; ++f) rays.Draw();
  rec.Clear();
  rays.Draw();
  ASSERT_EQ(rec.Count("MannaShine"), 6);
  for (const auto& d : rec.Draws) EXPECT_EQ(d.Alpha, 0);
  EXPECT_TRUE(rays.Active());
  rays.Start();  // fades in again at once
  rec.Clear();
  rays.Draw();
  EXPECT_DOUBLE_EQ(rays.Fade(), 0.3);
  bool visible = false;
  for (const auto& d : rec.Draws) visible = visible || d.Alpha > 0;
  EXPECT_TRUE(visible);
  rays.Stop();
  rec.Clear();
  rays.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(ShineTest, FadedRayBelowTheMinimumIsDrawnWithAlphaZero) {
  // Equal limits pin each ray at 20, and a decrement of 0 keeps the fade out of the way while the
  // rays get there.
  rays.MinShineAlpha = rays.MaxShineAlpha = 20;
  rays.GlobalAlphaDecrement = 0;
  rays.Start();
  for (int f = 0; f < 20; ++f) rays.Draw();  // every ray pinned at 20
  rays.GlobalAlphaDecrement = 13.5;
  // Starting again sets the fade back to 0 but keeps the rays' alphas, so the next frame draws 20
  // - 13.5 = 6.5.
  rays.Start();
  rec.Clear();
  rays.Draw();
  for (const auto& d : rec.Draws) EXPECT_EQ(d.Alpha, 6) << "6.5 rounds to the even 6";
  rec.Clear();
  rays.Draw();  // 20 - 27 is below the minimum of 6
  for (const auto& d : rec.Draws) EXPECT_EQ(d.Alpha, 0);
}

}  // namespace
