/*
 * Drives the two number displays frame by frame and checks the draw calls they leave in rec. The
 * fixture registers plain white sheets under the names the counters look up, so pattern numbers
 * and positions are the only things that tell one digit from another. A test sets a value or a
 * target, calls Draw once per frame and reads the recorded patterns, positions and shown value.
 * Because rec accumulates, tests that look at a single frame clear it first.
 */
#include <algorithm>
#include <vector>

#include "board/JackpotScoreClass.h"
#include "round/InfoDigitClass.h"
#include "tests/boardview/ViewFixture.h"

namespace {

class CounterTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    AddFlatSheet(*list, "Score", 10, 1, 20, 30, [](int) { return 0xFFFFFFFFu; });
    // Six pixels taller than the digit sheet, so a centred blur has to start 3 pixels above the
    // digit row.
    AddFlatSheet(*list, "ScoreBlur", 3, 1, 20, 36, [](int) { return 0xFFFFFFFFu; });
    AddFlatSheet(*list, "LevelInfoDigit", 10, 1, 13, 18, [](int) { return 0xFFFFFFFFu; });
    score.DigitImg = "Score";
    score.DigitBlurImg = "ScoreBlur";
    score.Left = 100;
    score.Top = 10;
    // Must follow the sheets and the image names, because the sizes are read from the sheets those
    // names select.
    score.UpdateDigitSizes();
  }
  TJackpotScore score{list.get()};
};

TEST_F(CounterTest, CentredWithoutLeadingZeros) {
  EXPECT_EQ(score.DigitWidth, 20);
  EXPECT_EQ(score.DigitHeight, 30);
  EXPECT_EQ(score.DigitBlurHeight, 36);
  // 42 fills cells 4 and 5 of six. The four blank cells are 80 pixels wide, and half of that, 40,
  // is the shift to the left.
  score.Digits = 6;
  score.ShowLeadingZeros = false;
  score.AutoCentered = true;
  score.SetValueNow(42);
  score.Draw();
  ASSERT_EQ(rec.Draws.size(), 2u);
  EXPECT_EQ(rec.Draws[0].Pattern, 4);
  EXPECT_EQ(rec.Draws[0].X, 100 + 4 * 20 - 40);
  EXPECT_EQ(rec.Draws[1].Pattern, 2);
  EXPECT_EQ(rec.Draws[1].X, 100 + 5 * 20 - 40);
  EXPECT_EQ(rec.Draws[1].Y, 10);
}

TEST_F(CounterTest, LeadingZerosShownByDefault) {
  score.SetValueNow(7);
  score.Draw();
  // With the default five cells 7 is drawn as 00007, and the last cell starts at 100 + 4 * 20 =
  // 180.
  ASSERT_EQ(rec.Draws.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rec.Draws[i].Pattern, 0);
  EXPECT_EQ(rec.Draws[4].Pattern, 7);
  EXPECT_EQ(rec.Draws[4].X, 180);
}

TEST_F(CounterTest, ChangedDigitsRollThreeFramesPerStep) {
  score.Digits = 2;
  score.SetValueNow(8);
  score.SetTargetValue(11);  // 8 -> 10 -> 11 with increment 2
  std::vector<std::vector<int>> frames;
  // Two steps of three frames each take up frames 0 to 5, so from frame 6 on the counter rests at
  // 11. Blur patterns are stored with 100 added to keep them apart from real digits in the row.
  for (int f = 0; f < 8; ++f) {
    rec.Clear();
    score.Draw();
    std::vector<int> row;
    for (const auto& d : rec.Draws)
      row.push_back(d.Name == "ScoreBlur" ? 100 + d.Pattern : d.Pattern);
    frames.push_back(row);
  }
  // 08 -> 10: both digits change and roll 0, 1, 2; then 10 -> 11: only the last rolls.
  EXPECT_EQ(frames[0], (std::vector<int>{100, 100}));
  EXPECT_EQ(frames[1], (std::vector<int>{101, 101}));
  EXPECT_EQ(frames[2], (std::vector<int>{102, 102}));
  EXPECT_EQ(frames[3], (std::vector<int>{1, 100}));
  EXPECT_EQ(frames[5], (std::vector<int>{1, 102}));
  EXPECT_EQ(frames[6], (std::vector<int>{1, 1}));
  EXPECT_EQ(score.ShownValue(), 11);
  // The blur sits centred on the digit's row.
  rec.Clear();
  // Going from 11 to 9 changes digits again, so the very next frame has a blur to measure.
  score.SetTargetValue(9);
  score.Draw();
  ASSERT_FALSE(rec.Named("ScoreBlur").empty());
  EXPECT_EQ(rec.Named("ScoreBlur")[0].Y, 10 - 3);
  EXPECT_EQ(rec.Named("ScoreBlur")[0].Alpha, 150);
}

TEST_F(CounterTest, DigitsGrowAndTargetNeverNegative) {
  score.Digits = 2;
  score.SetTargetValue(12345);
  EXPECT_EQ(score.Digits, 5);
  // 12345 - 20000 would be -7655, and the target is held at 0.
  score.AddValue(-20000);
  EXPECT_EQ(score.TargetValue(), 0);
  score.SetValueNow(5000000);  // beyond six digits: capped display
  EXPECT_EQ(score.Digits, 6);
  score.Draw();
  ASSERT_EQ(rec.Draws.size(), 6u);
  for (const auto& d : rec.Draws) EXPECT_EQ(d.Pattern, 9);
}

TEST_F(CounterTest, CountsUpToATargetAtTheTopOfTheRangeAndStaysThere) {
  // The level panel's counter (increment 9) from scores just below the largest: every step
  // stops on the target, the six digits show their most.
  const struct {
    int32_t from;
    std::vector<int32_t> gains;
  } cases[] = {
      {INT32_MAX - 5, {3}},         // the first match of a save five below the largest
      {INT32_MAX - 5, {3, 3, 60}},  // then more than the room left: held at the largest
      {INT32_MAX - 20, {25}},       // a gold tile, more than one step
      {INT32_MAX, {3}},             // already there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    TJackpotScore counter{list.get()};
    counter.DigitImg = "Score";
    counter.DigitBlurImg = "ScoreBlur";
    counter.Increment = 9;
    counter.Digits = 6;
    counter.ShowLeadingZeros = false;
    counter.AutoCentered = true;
    counter.SetValueNow(c.from);
    // Kept in 64 bits so that adding a gain near INT32_MAX cannot overflow in the test itself
    // before std::min caps it.
    int64_t expected = c.from;
    for (int32_t g : c.gains) {
      counter.AddValueWithSound(g, 0);
      expected = std::min<int64_t>(expected + g, INT32_MAX);
    }
    ASSERT_EQ(counter.TargetValue(), expected);
    // The widest gap is 20, walked as 9 + 9 + 2. At three frames per step that takes 9 frames, so
    // the remaining ones check that the counter stays put.
    for (int f = 0; f < 40; ++f) {
      rec.Clear();
      counter.Draw();
      // A sum that wrapped round would turn negative and fall below the starting score, which this
      // catches on the frame it happens.
      ASSERT_GE(counter.ShownValue(), c.from);
      ASSERT_LE(counter.ShownValue(), counter.TargetValue());
      ASSERT_EQ(rec.Named("Score").size(), 6u);
      // Six plain nines are expected in every frame, even while the value moves, since the capped
      // display stays at 999999 and no digit has to roll.
      for (const auto& d : rec.Named("Score")) ASSERT_EQ(d.Pattern, 9);
    }
    EXPECT_EQ(counter.ShownValue(), expected);
  }
}

TEST_F(CounterTest, InfoDigitDrawsItsDecimalDigits) {
  TInfoDigit digit{list.get()};
  digit.DigitImg = "LevelInfoDigit";
  digit.Left = 50;
  digit.Top = 5;
  digit.UpdateDigitSize();
  EXPECT_EQ(digit.DigitWidth, 13);
  digit.SetValue(12);
  digit.Draw();
  ASSERT_EQ(rec.Draws.size(), 2u);
  EXPECT_EQ(rec.CountAt("LevelInfoDigit", 1, 50, 5), 1);
  EXPECT_EQ(rec.CountAt("LevelInfoDigit", 2, 63, 5), 1);
  rec.Clear();
  // A negative value is shown as a single 0, with no sign and no blank.
  digit.SetValue(-5);
  digit.Draw();
  ASSERT_EQ(rec.Draws.size(), 1u);
  EXPECT_EQ(rec.Draws[0].Pattern, 0);
}

}  // namespace
