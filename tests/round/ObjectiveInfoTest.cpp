/*
 * Steps a sliding banner through its phases, one Draw per frame, and checks the exact draw on
 * which each change falls. Phase 1 covers the rise, 2 the rest and 3 the hiding, and the phase is
 * 0 once hiding is complete.
 */
#include <gtest/gtest.h>

#include <vector>

#include "round/ObjectiveInfoClass.h"

TEST(ObjectiveInfo, RisesRestsAndLeavesOnTime) {
  TObjectiveInfo b{nullptr};
  int startHiding = 0, hidden = 0, startHidingFrame = -1;
  // Holds the number of the draw in progress, since the callback reads it by reference; single
  // draws must therefore advance it by hand.
  int frame = 0;
  b.OnStartHiding = [&] {
    ++startHiding;
    startHidingFrame = frame;
  };
  b.OnHidingComplete = [&] { ++hidden; };
  b.Show(goNormalMode);
  std::vector<double> ys;
  for (frame = 1; frame <= 3; ++frame) {
    b.Draw();
    ys.push_back(b.PosY());
  }
  EXPECT_EQ(ys, (std::vector<double>{747, 718, 681}));  // 21, 29, 37 pixels
  for (; frame <= 11; ++frame) b.Draw();
  EXPECT_EQ(b.PosY(), 135);
  for (; frame <= 20; ++frame) b.Draw();
  EXPECT_EQ(b.Phase(), 1);  // the alpha ratio reaches 1 on frame 21
  b.Draw();
  ++frame;
  EXPECT_EQ(b.Phase(), 2);
  EXPECT_FALSE(b.Popper(0).Started);
  b.Draw();  // 30 ms after the last resting frame of the rise the logo pops
  ++frame;
  EXPECT_TRUE(b.Popper(0).Started);
  EXPECT_FALSE(b.Popper(1).Started);
  for (; startHiding == 0 && frame < 500; ++frame) b.Draw();
  EXPECT_EQ(startHidingFrame, 121);  // 3000 ms = 100 frames after both ratios reached 1
  for (; hidden == 0 && frame < 500; ++frame) b.Draw();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(b.Phase(), 0);
}

TEST(ObjectiveInfo, SkipOnlyWhileShownAndPauseFreezes) {
  TObjectiveInfo b{nullptr};
  int startHiding = 0;
  b.OnStartHiding = [&] { ++startHiding; };
  b.Show(goBossMode);
  b.Draw();
  b.SkipShowing();  // rising: nothing
  b.Visible = false;
  for (int i = 0; i < 100; ++i) b.Draw();
  EXPECT_EQ(b.PosY(), 747);
  b.Visible = true;
  // With the first draw these make 21, as many as an unpaused banner needs to reach phase 2.
  for (int i = 0; i < 20; ++i) b.Draw();
  ASSERT_EQ(b.Phase(), 2);
  b.SkipShowing();
  // A skip takes effect in the next draw, and the one asked for during the rise was dropped, not
  // stored.
  EXPECT_EQ(startHiding, 0);
  b.Draw();
  EXPECT_EQ(startHiding, 1);
  EXPECT_EQ(b.Phase(), 3);
}
