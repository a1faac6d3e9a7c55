/*
 * Checks the end-of-round figures as plain state: a stats object counts the score and then the
 * bonus up, one step per Count call, while a medal object picks a medal from the playing seconds
 * and moves its trophy on with each Draw. Both get a null image list, so results are read through
 * accessors and not from pictures. Time is measured in calls of 30 ms, which turns a delay into an
 * exact number of frames.
 */
#include <gtest/gtest.h>

#include "round/ResultMedalClass.h"
#include "round/ResultStatsClass.h"

TEST(ResultStats, PlayingTimeText) {
  EXPECT_EQ(TResultStats::PlayingTimeText(125), "2:05");
  EXPECT_EQ(TResultStats::PlayingTimeText(59), "0:59");
  EXPECT_EQ(TResultStats::PlayingTimeText(600), "10:00");
  EXPECT_EQ(TResultStats::PlayingTimeText(0), "0:00");
}

TEST(ResultStats, ScoreCountsUpThenTheBonus) {
  struct Case {
    int score;
    double perFrame;
    int frames;
  } cases[] = {{30, 1, 30}, {600, 12, 50}, {75, 1.5, 50}};
  for (const Case& c : cases) {
    TResultStats s{nullptr};
    s.SetLevelScore(c.score);
    s.Count();
    // One call exposes the step: a fiftieth of the score but at least 1, so 600 steps by 12 and 30
    // by 1 instead of 0.6.
    EXPECT_EQ(s.ShownScore(), c.perFrame);
    int frames = 1;
    // The frame limit ends the loop even if the count steps past the score.
    while (s.ShownScore() != c.score && frames < 1000) {
      s.Count();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.score;
  }

  TResultStats s{nullptr};
  s.SetLevelScore(30);
  s.SetBonusElementCount(80);
  // The pause must hold back both rows: 100 running calls would be enough to finish them.
  s.CountingPaused = true;
  for (int i = 0; i < 100; ++i) s.Count();
  EXPECT_EQ(s.ShownScore(), 0);
  EXPECT_EQ(s.BonusText(), "0");
  s.CountingPaused = false;
  for (int i = 0; i < 30; ++i) s.Count();
  EXPECT_EQ(s.ScoreText(), "30");
  EXPECT_GT(s.ScoreHighlight(), 0);
  for (int i = 0; i < 9; ++i) s.Count();  // the 300 ms gap
  EXPECT_EQ(s.ShownBonus(), 0);
  s.Count();                     // the gap ends and the bonus counts in the same frame
  EXPECT_EQ(s.ShownBonus(), 2);  // 80 / 40 per frame
  for (int i = 0; i < 100; ++i) s.Count();
  EXPECT_EQ(s.BonusText(), "80");
}

TEST(ResultStats, NoBonusShowsADashAndNeverCounts) {
  TResultStats s{nullptr};
  s.SetLevelScore(3);
  s.SetBonusElementCount(0);
  for (int i = 0; i < 100; ++i) s.Count();
  EXPECT_EQ(s.BonusText(), "-");
  EXPECT_EQ(s.ShownBonus(), 0);
}

TEST(ResultMedal, MedalFromPlayingTime) {
  TResultMedal m{nullptr};
  m.SilverReqTime = 65;
  m.GoldReqTime = 40;
  struct Case {
    int seconds;
    TMedalKind medal;
  } cases[] = {{0, mdGold}, {40, mdGold}, {41, mdSilver}, {65, mdSilver}, {66, mdBronze}};
  // Both limits are inclusive: 40 s is still gold and 65 s still silver.
  for (const Case& c : cases) {
    m.DecideMedal(c.seconds);
    EXPECT_EQ(m.MedalKind(), c.medal) << c.seconds;
  }
}

TEST(ResultMedal, TrophyDropsAfterItsDelayAndStays) {
  TResultMedal m{nullptr};
  m.CreateTrophy();
  m.StartTrophy();
  int frame = 0;
  while (m.Trophy().Phase() == 0 && frame < 100) {
    m.Draw();
    ++frame;
  }
  EXPECT_EQ(frame, 15);  // 450 ms
  while (m.Trophy().Phase() == 1 && frame < 100) {
    m.Draw();
    ++frame;
  }
  EXPECT_EQ(frame, 15 + 6);  // seven frames of dropping, the first one on frame 15
  EXPECT_EQ(m.Trophy().Scale(), 1.0);
  EXPECT_EQ(m.Trophy().Alpha(), 255);
  for (int i = 0; i < 500; ++i) m.Draw();
  EXPECT_EQ(m.Trophy().Phase(), 2);
}
