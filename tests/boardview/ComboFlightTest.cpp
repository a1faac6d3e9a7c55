/*
 * Steps two board animations through Draw and reads what the fixture recorded: a combo picture
 * flying to the energy bar, and a chain lock breaking on its tile. Both effects work with a
 * limited set of slots, but a full conveyer ignores a new combo while the chain effect overwrites
 * its oldest break.
 */
#include "board/ChainLockEffectClass.h"
#include "board/CombosConveyerClass.h"
#include "tests/boardview/ViewFixture.h"

namespace {

using ConveyerTest = ViewTest;

TEST_F(ConveyerTest, FliesToTheEnergyBarThenGrowsAndFades) {
  TCombosConveyer conveyer{list.get()};
  std::vector<int> arrivals;
  int arrivalFrame = 0;
  int frame = 0;
  conveyer.OnAComboArrives = [&](uint8_t n) {
    arrivals.push_back(n);
    arrivalFrame = frame;
  };
  conveyer.Add(5, TPoint{600, 300});
  float lastScale = 1;
  while (arrivals.empty() && frame < 100) {
    // Counted before Draw, because the callback fires inside Draw and copies the number of the
    // frame being drawn.
    ++frame;
    rec.Clear();
    conveyer.Draw();
    ASSERT_EQ(rec.Draws.size(), 1u);
    EXPECT_EQ(rec.Draws[0].Pattern, 1);
    EXPECT_EQ(rec.Draws[0].CenterX, 0.5f);
    // Shrinking by 0.05 per frame, never below 0.2.
    EXPECT_NEAR(rec.Draws[0].ScaleX, std::max(0.2, 1 - 0.05 * frame), 1e-6);
    lastScale = rec.Draws[0].ScaleX;
  }
  ASSERT_EQ(arrivals, std::vector<int>{5});
  EXPECT_LT(arrivalFrame, 15);
  EXPECT_GE(lastScale, 0.2f);
  EXPECT_EQ(rec.Draws[0].X, -11);
  EXPECT_EQ(rec.Draws[0].Y, 630);
  // 17 frames from alpha 255 down by 15, growing, unturned; then the slot is free.
  for (int i = 1; i <= 17; ++i) {
    rec.Clear();
    conveyer.Draw();
    ASSERT_EQ(rec.Draws.size(), 1u);
    // Runs from 240 to 255 - 15 * 17 = 0, and that last transparent frame is still drawn before
    // the slot is free.
    EXPECT_EQ(rec.Draws[0].Alpha, std::max(0, 255 - 15 * i));
    EXPECT_EQ(rec.Draws[0].Angle, 0);
  }
  EXPECT_EQ(conveyer.ActiveCount(), 0);
  EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(ConveyerTest, TenSlotsThenNothing) {
  TCombosConveyer conveyer{nullptr};
  for (int i = 0; i < 11; ++i) conveyer.Add(4, TPoint{500, 200});
  EXPECT_EQ(conveyer.ActiveCount(), 10);
  conveyer.Visible = false;
  conveyer.Draw();
  EXPECT_TRUE(rec.Draws.empty());
  conveyer.Clear();
  EXPECT_EQ(conveyer.ActiveCount(), 0);
}

using ChainBreakTest = ViewTest;

TEST_F(ChainBreakTest, FramesAndGrowthOfBothLevels) {
  TChainLockEffect effect{list.get(), place};
  effect.ReadChainLockSize();
  EXPECT_EQ(effect.OrigChainLockWidth, 56);
  // Replaces the size read from the sheet, so the scale expected in the tenth frame, 53 / 45, does
  // not depend on it.
  effect.OrigChainLockWidth = effect.OrigChainLockHeight = 45;
  effect.Start(TPoint{3, 2}, 1);
  effect.Start(TPoint{1, 1}, 2);
  std::vector<int> level1, level2;
  for (int i = 0; i < 12; ++i) {
    rec.Clear();
    effect.Draw();
    for (const auto& d : rec.Draws) {
      if (d.X == 391 + 104 - 2 && d.Y == 90 + 52 - 2) level1.push_back(d.Pattern);
      if (d.X == 389 && d.Y == 88) level2.push_back(d.Pattern);
      if (i == 9) {
        EXPECT_FLOAT_EQ(d.ScaleX, 53.0f / 45.0f);
      }
    }
  }
  // Ten entries from twelve frames: two frames per picture, then nothing.
  EXPECT_EQ(level1, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(level2, (std::vector<int>{5, 5, 6, 6, 7, 7, 8, 8, 9, 9}));
}

TEST_F(ChainBreakTest, TwentyFirstBreakDropsTheOldest) {
  TChainLockEffect effect{nullptr, place};
  // The column identifies the break: the 2nd is in column 3 and the 21st in 1 + 21 % 16 = 6, so
  // slot 1 must read x 651 and slot 2 still 495.
  for (int i = 1; i <= 21; ++i) effect.Start(TPoint{1 + i % 16, 1}, 1);
  // Slot 1 now holds the 21st break.
  EXPECT_EQ(effect.Slot(1).X, 391 + (1 + 21 % 16 - 1) * 52);
  EXPECT_EQ(effect.Slot(2).X, 391 + (1 + 2 % 16 - 1) * 52);
}

}  // namespace
