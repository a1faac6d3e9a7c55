/*
 * Starts groups of four stars on tiles, at points or on new flowers, and checks where they lie,
 * how they fall and dim, and when they vanish. The groups sit in a ring of 50 slots, so a later
 * start can overwrite one that still shows. Each Draw adds FrameInterval to a star's time, and a
 * hidden effect stands still. Positions and lifetimes vary, so the tests check ranges or work out
 * the expected value from the star itself.
 */
#include "effects/StarsEffectClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class StarsTest : public EffectsViewTest {
 protected:
  void SetUp() override { EffectsViewTest::SetUp(); }
  TStarsEffect stars{list.get(), place};
};

TEST_F(StarsTest, GroupOnATileLiesInsideTheTileAndFallsAdditively) {
  stars.StartAtTile({3, 2});
  const auto& g = stars.Group(1);
  for (const auto& s : g.Stars) {
    EXPECT_TRUE(s.Active);
    // For column 3 and row 2 this means X from 495 to 527 and Y from 148 to 160.
    EXPECT_GE(s.X, 391 + 2 * 52);
    EXPECT_LE(s.X, 391 + 2 * 52 + 32);
    EXPECT_GE(s.Y, 90 + 52 + 6);
    EXPECT_LE(s.Y, 90 + 52 + 18);
    EXPECT_GE(s.LifeTime, 200);
    EXPECT_LE(s.LifeTime, 1250);
    // Lifetimes go in steps of 150: 200, 350 and so on up to 200 + 7 * 150 = 1250.
    EXPECT_EQ((s.LifeTime - 200) % 150, 0);
    EXPECT_GE(s.Alpha, 110);
  }
  // Copied before Draw, because g refers to the live group and its Y changes with the frame.
  const int y0 = g.Stars[0].Y;
  stars.Draw();
  ASSERT_EQ(rec.Count("LittleStars"), 4);
  const TRecordedDraw d = rec.Named("LittleStars")[0];
  EXPECT_EQ(d.Blend, 2);
  EXPECT_EQ(d.Pattern, g.Stars[0].Kind - 1);
  EXPECT_GE(d.Y - y0, 1);
  EXPECT_LE(d.Y - y0, 2);
  EXPECT_EQ(d.Alpha, g.Stars[0].Alpha);
}

TEST_F(StarsTest, AlphaHoldsSixtyUntilTheLifetimeEndsThenTheStarVanishes) {
  stars.StartAtPoint({600, 300});
  const auto& s = stars.Group(1).Stars[0];
  EXPECT_GE(s.X, 600);
  EXPECT_LE(s.X, 628);
  EXPECT_GE(s.LifeTime, 650);
  const int start = s.Alpha;
  // Rounds up, since a started frame still shows the star. With a frame of 30, a lifetime of 650
  // would give 21 whole frames and a rest, so 22.
  const int frames = s.LifeTime / FrameInterval + (s.LifeTime % FrameInterval ? 1 : 0);
  std::vector<int> alphas;
  for (int f = 0; f < frames + 5 && s.Active; ++f) {
    rec.Clear();
    stars.Draw();
    alphas.push_back(rec.Named("LittleStars")[0].Alpha);  // the first star draws first
  }
  ASSERT_EQ(static_cast<int>(alphas.size()), frames);  // drawn also in its last frame
  for (size_t i = 0; i < alphas.size(); ++i)
    EXPECT_EQ(alphas[i], std::max(start - 4 * int(i + 1), 60)) << i;
  EXPECT_EQ(alphas.back(), 60);
  EXPECT_FALSE(s.Active);
}

TEST_F(StarsTest, FiftyFirstGroupReplacesTheFirstWhileItShows) {
  // Fills all 50 slots. The Draw that follows ages them, so a time of 0 later marks the slot that
  // was written anew.
  for (int i = 1; i <= 50; ++i) stars.StartAtTile({1 + i % 16, 1 + i % 12});
  stars.Draw();
  EXPECT_EQ(stars.Group(1).Stars[0].Time, FrameInterval);
  stars.StartAtTile({16, 12});
  EXPECT_EQ(stars.RingCounter(), 1);
  EXPECT_EQ(stars.Group(1).Stars[0].Time, 0);
  EXPECT_GE(stars.Group(1).Stars[0].X, 391 + 15 * 52);
  EXPECT_EQ(stars.Group(2).Stars[0].Time, FrameInterval);
}

TEST_F(StarsTest, PausedStarsKeepTheirTime) {
  stars.StartAtTile({5, 5});
  stars.Draw();
  stars.SetVisible(false);
  rec.Clear();
  for (int i = 0; i < 100; ++i) stars.Draw();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(stars.Group(1).Stars[0].Time, FrameInterval);
  EXPECT_TRUE(stars.Group(1).Stars[0].Active);
}

TEST_F(StarsTest, NewFlowersGetAGroupEachColumnByColumn) {
  TBoardData board{};
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) board(x, y).ObjectKind = okFruit;
  board(9, 2).ElementCode = 102;
  board(4, 11).ElementCode = 102;
  board(5, 5).ElementCode = 102;
  // The flower code stays and only the kind changes, so this tile must be passed over and two
  // groups remain.
  board(5, 5).ObjectKind = okLocker;  // not a fruit tile
  stars.StartAtNewFlowers(board);
  EXPECT_EQ(stars.RingCounter(), 2);
  // Tile (4, 11) comes before (9, 2) although its row is lower on the board, because the scan
  // finishes a column before it takes the next.
  EXPECT_LT(stars.Group(1).Stars[0].X, 391 + 4 * 52);  // column 4 first
  EXPECT_GE(stars.Group(1).Stars[0].Y, 90 + 10 * 52);
  EXPECT_GE(stars.Group(2).Stars[0].X, 391 + 8 * 52);
}

}  // namespace
