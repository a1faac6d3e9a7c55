/*
 * Steps a TGameComment by hand and checks how a line of text appears, waves and goes. Showing a
 * comment that has text starts phase 1, where the letters spread; repeated Draw calls carry it
 * through waving (2) and fading (3) back to idle (0). The fixture supplies the texts through one
 * callback and records the end reports through another, so tests can check when a report comes,
 * how often and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/GeneralMethods.h"
#include "round/GameCommentClass.h"

namespace {

struct CommentFixture : ::testing::Test {
  TGameComment c{nullptr};
  std::vector<TGameCommentType> finished;
  void SetUp() override {
    // A fixed seed makes whatever is drawn at random repeat from test to test.
    SetRandomSeed(7);
    c.CommentLineFor = [](int line) {
      static const char* lines[] = {"", "GO!", "TIME UP", "STAGE CLEAR", "VICTORY", "", "HURRY"};
      // Line numbers index the table directly, so 4 gives "VICTORY". The range check keeps other
      // numbers from reading outside it and gives them an empty text.
      return std::string(line >= 1 && line <= 6 ? lines[line] : "");
    };
    c.OnWavingFinished = [this](TGameCommentType t) { finished.push_back(t); };
  }
  // Returns the number of draws made, 0 if the phase is already reached. It also returns at the
  // limit, so a caller must check Phase() to know that the phase came.
  int RunUntilPhase(int phase, int limit = 500) {
    int frames = 0;
    while (c.Phase() != phase && frames < limit) {
      c.Draw();
      ++frames;
    }
    return frames;
  }
};

}  // namespace

TEST_F(CommentFixture, LettersLineUpCentredAndCutTo40) {
  c.ShowText(std::string(45, 'a'));
  EXPECT_EQ(c.Letters(), std::string(40, 'A'));  // the comment font is capitals only
  EXPECT_EQ(c.Phase(), 1);
  EXPECT_EQ(c.CommentType(), coCustomText);

  TGameComment g{nullptr};
  g.CenterAdjustX = 25;
  g.CenterAdjustY = -40;
  g.AdditionalHorzSpace = 6;
  g.LetterSizeRatio = 1.0f;
  g.LetterHeight = 20;
  g.ShowText("AB");
  // Each of "A", "B" is 31 wide in the comment font: W = 2 * (31 + 6) = 74.
  const int left = (1366 - 74) / 2;
  // left is 646, so "A" belongs at 671 and "B" one step of 31 + 6 further, at 708.
  EXPECT_EQ(g.LetterTarget(0).X, left + 25);
  EXPECT_EQ(g.LetterTarget(1).X, left + 25 + 37);
  // A negative adjustment moves the line up: 374 - 40 = 334.
  EXPECT_EQ(g.LetterTarget(0).Y, (768 - 20) / 2 - 40);
}

TEST_F(CommentFixture, WavesForItsTimeThenFadesAndReportsOnce) {
  c.ShowComment(coGameRoundClear);
  EXPECT_EQ(c.CommentType(), coGameRoundClear);
  RunUntilPhase(2);
  ASSERT_EQ(c.Phase(), 2);
  EXPECT_EQ(RunUntilPhase(3), 50);  // 1500 ms of 30 ms frames
  // The report comes as fading starts, not when the letters are gone; the second size check shows
  // that reaching phase 0 adds no other.
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], coGameRoundClear);
  RunUntilPhase(0);
  EXPECT_EQ(c.Phase(), 0);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(CommentFixture, EndWavingOnlyActsWhileWaving) {
  c.ShowComment(coGo);
  c.EndWaving();  // spreading: nothing
  c.Draw();
  EXPECT_EQ(c.Phase(), 1);
  RunUntilPhase(2);
  // While waving, the same call cuts the 50 frames short: after one Draw the comment is fading and
  // has reported.
  c.EndWaving();
  c.Draw();
  EXPECT_EQ(c.Phase(), 3);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], coGo);
}

TEST_F(CommentFixture, TypesWithoutTextOnlyStoreTheType) {
  c.ShowComment(coShuffling);
  EXPECT_EQ(c.CommentType(), coShuffling);
  EXPECT_EQ(c.Phase(), 0);
  // Draws on for a while to show that no late report follows.
  for (int i = 0; i < 100; ++i) c.Draw();
  EXPECT_TRUE(finished.empty());
}

TEST_F(CommentFixture, InvisibleCommentStandsStill) {
  c.ShowComment(coGo);
  c.Draw();
  // Taken after one Draw, while the letters are still spreading, so any later movement would show.
  TDoublePoint p = c.LetterPos(0);
  c.Visible = false;
  for (int i = 0; i < 200; ++i) c.Draw();
  EXPECT_EQ(c.LetterPos(0).X, p.X);
  EXPECT_EQ(c.Phase(), 1);
  EXPECT_TRUE(finished.empty());
}

TEST_F(CommentFixture, EmptyOrReplacedLineStillReportsItsEnd) {
  // Line 5 (no more moves) is empty in this text table.
  c.ShowComment(coNoMoreMoves);
  EXPECT_TRUE(finished.empty());  // not from inside the call
  // With no letters to spread or wave, a single Draw is enough to bring the report.
  c.Draw();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], coNoMoreMoves);

  // A round-clear comment replaced while spreading reports its end before the new one.
  finished.clear();
  c.ShowComment(coGameRoundClear);
  c.Draw();
  // Here the old comment's report does come from inside the call, with no Draw between, so a
  // handler must expect it during ShowComment.
  c.ShowComment(coTimeRunningOut);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], coGameRoundClear);
  RunUntilPhase(3);
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_EQ(finished[1], coTimeRunningOut);

  // Stop ends a comment silently.
  finished.clear();
  c.ShowComment(coGo);
  c.Stop();
  for (int i = 0; i < 100; ++i) c.Draw();
  EXPECT_TRUE(finished.empty());
}
