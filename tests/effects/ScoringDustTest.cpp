#include <cmath>

#include "effects/ScoringDustClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class ScoringDustTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    AddFlatSheet(*list, "ScoringDust", 1, 1, 64, 64, [](int) { return 0xFFFFFFFFu; });
    dust.ReverseFall = true;  // the book's instance
    dust.LocateImages();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      rec.Clear();
      dust.Draw();
    }
  }
  TScoringDust dust{list.get()};
};

TEST_F(ScoringDustTest, DelayedBurstFillsThePoolFromEveryPlaceOfTheUpgrade) {
  dust.BurstDelayed(3, 1, 750);
  Frames(24);
  EXPECT_TRUE(dust.Pending());
  EXPECT_EQ(dust.ActiveCount(), 0);
  Frames(1);  // 750 ms
  EXPECT_FALSE(dust.Pending());
  EXPECT_EQ(dust.ActiveCount(), 300);
  EXPECT_EQ(rec.Count("ScoringDust"), 300);
  // Six places of 50; each particle lies within 97 pixels of its place.
  const TPoint* points = nullptr;
  ASSERT_EQ(TScoringDust::BookObjectPoints(3, 1, points), 6);
  for (int i = 1; i <= 300; ++i) {
    const TPoint p = points[(i - 1) / 50];
    EXPECT_LE(std::abs(dust.Particle(i).X - (p.X - 25)), 72.5) << i;
    EXPECT_LE(std::abs(dust.Particle(i).Y - (p.Y - 25)), 73.5) << i;
  }
  const TRecordedDraw d = rec.Draws[0];
  EXPECT_EQ(d.Blend, 2);
  EXPECT_EQ(d.Blue, 0);
  EXPECT_FLOAT_EQ(d.CenterX, 0.5f);

  // The full pool takes no second burst: slot 1 goes on where it was.
  const double y1 = dust.Particle(1).Y;
  dust.BurstDelayed(3, 1, 750);
  Frames(25);
  EXPECT_FALSE(dust.Pending());
  EXPECT_EQ(dust.ActiveCount(), 300);
  EXPECT_LT(dust.Particle(1).Y, y1);  // still rising, not reset to a new place
}

TEST_F(ScoringDustTest, PairsWithoutAnUpgradePictureBurstNothing) {
  for (const TPoint pair : {TPoint{6, 1}, TPoint{1, 5}, TPoint{0, 1}, TPoint{5, 0}}) {
    dust.BurstDelayed(pair.X, pair.Y, 750);
    Frames(30);
    EXPECT_FALSE(dust.Pending());
    EXPECT_EQ(dust.ActiveCount(), 0) << pair.X << "." << pair.Y;
  }
}

TEST_F(ScoringDustTest, ANewDelayedBurstReplacesThePendingOneAndClearDropsIt) {
  dust.BurstDelayed(1, 2, 750);
  Frames(20);
  dust.BurstDelayed(1, 4, 300);  // starts the delay again
  Frames(9);
  EXPECT_TRUE(dust.Pending());
  Frames(1);
  EXPECT_EQ(dust.ActiveCount(), 150);  // three places of (1, 4)
  dust.BurstDelayed(1, 1, 60);
  dust.Clear();
  Frames(5);
  EXPECT_EQ(dust.ActiveCount(), 0);
  EXPECT_FALSE(dust.Pending());
}

TEST_F(ScoringDustTest, AParticleNeverStandsStillSideways) {
  for (int i = 0; i < 300; ++i) dust.AddParticle(600, 400);
  int nudged = 0;
  for (int i = 1; i <= 300; ++i) {
    const double vx = dust.Particle(i).VX;
    EXPECT_NE(vx, 0) << i;
    if (std::abs(std::abs(vx) - 0.04) < 1e-12) ++nudged;
  }
  EXPECT_GT(nudged, 0);  // about one in 25 draws 0 - 0 and takes 0.04 or -0.04
  dust.AddParticle(600, 400);
  EXPECT_EQ(dust.ActiveCount(), 300);  // first free: a full pool takes nothing
}

TEST_F(ScoringDustTest, RisingParticlesSpeedUpAndLeaveAtTheTopFallingOnesAtTheBottom) {
  struct TCase {
    bool reverse;
    int edgeY;  // two pixels inside the edge it leaves by
  };
  for (const TCase c : {TCase{true, 2}, TCase{false, 766}}) {
    SCOPED_TRACE(c.reverse);
    dust.Clear();
    dust.ReverseFall = c.reverse;
    dust.AddParticle(600, 400);
    dust.AddParticle(600, c.edgeY);
    Frames(1);
    const double step1 = std::abs(dust.Particle(1).Y - 400);
    EXPECT_TRUE(dust.Particle(2).Active);
    Frames(20);
    EXPECT_EQ(dust.Particle(1).Y < 400, c.reverse);
    const double y21 = dust.Particle(1).Y;
    Frames(1);
    EXPECT_GT(std::abs(dust.Particle(1).Y - y21), step1);  // faster than at first
    // At 0.15 pixels a frame or more the edge particle is off screen long before it fades.
    EXPECT_FALSE(dust.Particle(2).Active);
    EXPECT_TRUE(dust.Particle(1).Active);
  }
}

TEST_F(ScoringDustTest, AlphaRatioScalesTheDrawnAlpha) {
  dust.AddParticle(600, 400);
  dust.AlphaRatio = 0.5f;
  Frames(1);
  const auto& p = dust.Particle(1);
  ASSERT_EQ(rec.Draws.size(), 1u);
  EXPECT_EQ(rec.Draws[0].Alpha, RoundHalfEven(p.Alpha * 0.5f));
}

}  // namespace
