/*
 * Drives a tube timer frame by frame and checks its clock, its callbacks and its pixel and percent
 * readouts. StartRunning takes a timer through the slide-in and the fill to phase 4 and then
 * clears Paused; the tests go on from there with Update, where a normal running frame adds 30 ms.
 * The last test does the same steps by hand for a time of 0.
 */
#include <gtest/gtest.h>

#include "round/TubeTimerClass.h"

namespace {

// A timer of the main window's layout, shown and filled, running with the given time.
void StartRunning(TTubeTimer& t, int time) {
  t.Left = 1294;
  t.HideLeft = 1420;
  t.Top = 362;
  t.MaxPixelProgress = 305;
  t.Time = time;
  t.Reset();
  t.StartShowing();
  int frames = 0;
  // The cap of 1000 turns a timer that never gets to phase 4 into a failed count instead of an
  // endless loop.
  while (t.Phase() != 4 && frames < 1000) {
    t.Update();
    ++frames;
  }
  // 126 frames sliding in, then 50 frames filling.
  EXPECT_EQ(frames, 126 + 50);
  t.Paused = false;
}

}  // namespace

TEST(TubeTimer, WarnsAt272AndTimesUpAt300) {
  TTubeTimer t{nullptr};
  int warned = 0, up = 0, warnedAt = -1;
  t.OnAlmostTimeUp = [&](TTubeTimer* s) {
    ++warned;
    warnedAt = s->ElapsedSeconds();
  };
  t.OnTimeUp = [&](TTubeTimer*) { ++up; };
  StartRunning(t, 300);
  EXPECT_EQ(t.ElapsedSeconds(), 0);
  EXPECT_EQ(t.PixelProgress(), 0);
  EXPECT_EQ(t.PercentLeft(), 100);
  // 100 frames of 30 ms make 3 seconds.
  for (int i = 0; i < 100; ++i) t.Update();
  EXPECT_EQ(t.ElapsedMiliSecs(), 3000);
  EXPECT_EQ(t.ElapsedSeconds(), 3);
  EXPECT_EQ(t.PercentLeft(), 99);
  EXPECT_EQ(t.PixelProgress(), 3);  // Round(3000 / 300000 * 305) = Round(3.05)
  // 297 seconds are left, which takes 9900 frames, well below the cap.
  for (int i = 0; i < 20000 && up == 0; ++i) t.Update();
  EXPECT_EQ(warned, 1);
  EXPECT_EQ(warnedAt, 272);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(t.ElapsedSeconds(), 300);
  EXPECT_EQ(t.PixelProgress(), 305);
  EXPECT_EQ(t.PercentLeft(), 0);
  EXPECT_FALSE(t.Running());
  for (int i = 0; i < 100; ++i) t.Update();
  EXPECT_EQ(up, 1);
}

TEST(TubeTimer, PausedTimerStandsStill) {
  TTubeTimer t{nullptr};
  StartRunning(t, 300);
  for (int i = 0; i < 10; ++i) t.Update();
  t.Paused = true;
  // Absorbed during the pause, the 10 seconds are kept and start to count once Paused is cleared.
  t.AbsorbTime(10);
  for (int i = 0; i < 100; ++i) t.Update();
  EXPECT_EQ(t.ElapsedMiliSecs(), 300);
  t.Paused = false;
  // 30 + 1500 per frame until the target 10 300 ms.
  for (int i = 0; i < 6; ++i) t.Update();
  EXPECT_EQ(t.ElapsedMiliSecs(), 300 + 6 * 1530);
  // A full step would give 9480 + 1530 = 11010, so the seventh frame is cut to the target.
  t.Update();
  EXPECT_EQ(t.ElapsedMiliSecs(), 10300);
  EXPECT_FALSE(t.Absorbing());
  t.Update();
  EXPECT_EQ(t.ElapsedMiliSecs(), 10330);
}

TEST(TubeTimer, AbsorbPastTheEndIsCappedAndEndsTheLevel) {
  TTubeTimer t{nullptr};
  int up = 0;
  t.OnTimeUp = [&](TTubeTimer*) { ++up; };
  StartRunning(t, 300);
  while (t.ElapsedMiliSecs() < 295000) t.Update();
  EXPECT_EQ(t.ElapsedMiliSecs(), 295020);
  t.AbsorbTime(10);
  // 4980 ms remain at 1530 a frame, so the fourth frame reaches the cap.
  for (int i = 0; i < 4; ++i) t.Update();
  EXPECT_EQ(up, 1);
  EXPECT_EQ(t.ElapsedMiliSecs(), 300000);
}

TEST(TubeTimer, SlidesOutAndGuardsAZeroTime) {
  TTubeTimer t{nullptr};
  StartRunning(t, 300);
  t.StartHiding();
  for (int i = 0; i < 126; ++i) t.Update();
  EXPECT_EQ(t.Phase(), 0);
  EXPECT_EQ(t.PosX(), 1420);

  // A level record with time 0 must not divide by zero or end the level at once.
  TTubeTimer z{nullptr};
  int up = 0;
  z.OnTimeUp = [&](TTubeTimer*) { ++up; };
  z.Time = 0;
  z.Reset();
  z.StartShowing();
  while (z.Phase() != 4) z.Update();
  z.Paused = false;
  for (int i = 0; i < 33; ++i) z.Update();  // counted as one second
  EXPECT_EQ(up, 0);
  EXPECT_EQ(z.PercentLeft(), 1);
  // 33 frames made 990 ms; the 34th passes 1000.
  z.Update();
  EXPECT_EQ(up, 1);
  EXPECT_EQ(z.PercentLeft(), 0);
}
