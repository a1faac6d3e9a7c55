/*
 * Steps a picture that drops to its normal size like a stamp, and checks the phase, scale and
 * alpha of its draws frame by frame. StartAfter sets a delay; once it has run out, UpdateAndDraw
 * moves the picture through phase 1 (shrinking), 2 (held) and 3 (fading), then back to 0. A frame
 * counts as 30 ms, so delays and hold times turn into frame numbers. The draws come from the
 * fixture's recorder, which is cleared before a frame whose draws are to be examined.
 */
#include <vector>

#include "tests/tools/ToolsFixture.h"
#include "tools/PlusOneBigHeartClass.h"

namespace {

class HeartTest : public ToolsViewTest {
 protected:
  void SetUp() override {
    ToolsViewTest::SetUp();
    heart.SetImage("ResultTrophy");
    heart.Left = 600;
    heart.Top = 200;
  }
  // The result panel's trophy settings.
  void AsTrophy() {
    heart.ShineFrameIdx = 0;
    heart.StartSize = 2.0;
    heart.StartSizeStep = 0.15;
    heart.EndSizeStep = 0.02;
    heart.ShineStartAlpha = 110;
    heart.ShineAlphaStep = 6;
    heart.ShineEndAlpha = 10;
    heart.ShineSizeStep = 0.05;
    // With a hold time of 0 the picture stays in phase 2, so EndSizeStep, the growth while fading,
    // has no effect here.
    heart.AttachedTime = 0;
    heart.Reset();
  }
  TPlusOneBigHeart heart{list.get()};
};

TEST_F(HeartTest, TrophyLandsInSevenFramesFromTheFifteenthAndStays) {
  AsTrophy();
  // 450 ms are 15 frames, and the frame that uses up the delay already takes the first step, so
  // the first draw has scale 1.85 and not 2.0.
  heart.StartAfter(450);
  std::vector<std::vector<TRecordedDraw>> frames;
  for (int f = 1; f <= 60; ++f) {
    rec.Clear();
    heart.UpdateAndDraw(1);
    frames.push_back(rec.Draws);
  }
  for (int f = 1; f <= 14; ++f) EXPECT_TRUE(frames[f - 1].empty()) << f;
  // Frames 15..21 drop from 2.0 by 0.15; alpha 255 on the 6th, the stamp on the 7th.
  for (int k = 1; k <= 7; ++k) {
    const auto& d = frames[14 + k - 1];
    ASSERT_FALSE(d.empty()) << k;
    EXPECT_EQ(d[0].X, 600);
    EXPECT_FLOAT_EQ(d[0].CenterX, 0.5f);
    // Six steps reach 1.10; the seventh would give 0.95 and is held at 1.0, which is the landing.
    EXPECT_NEAR(d[0].ScaleX, k < 7 ? 2.0 - 0.15 * k : 1.0, 1e-6) << k;
    EXPECT_EQ(d[0].Alpha, std::min(120 + 25 * k, 255)) << k;
    EXPECT_EQ(d.size(), k < 7 ? 1u : 2u) << k;  // the shine from the landing frame on
  }
  EXPECT_EQ(sounds->Plays("Stamper"), 1);
  int shineDraws = 0;
  for (const auto& d : frames) shineDraws += d.size() == 2 ? 1 : 0;
  // The shine takes its first step of 6 before it is drawn, so it starts at 104 instead of 110. It
  // ends when the next value, 8, falls below the end alpha of 10.
  EXPECT_EQ(shineDraws, 16);  // 104, 98, ..., 14
  EXPECT_EQ(frames[20][1].Alpha, 104);
  EXPECT_NEAR(frames[20][1].ScaleX, 1.05, 1e-6);
  EXPECT_EQ(heart.Phase(), 2);  // held for ever
  EXPECT_EQ(frames.back().size(), 1u);
  EXPECT_EQ(frames.back()[0].Alpha, 255);
}

TEST_F(HeartTest, WithAHoldTimeTheStampFadesOutGrowingAndStops) {
  heart.Reset();
  heart.StartAfter(0);
  std::vector<int> phases;
  std::vector<int> fadeAlphas;
  double lastScale = 0;
  for (int f = 0; f < 60; ++f) {
    rec.Clear();
    heart.UpdateAndDraw(1);
    phases.push_back(heart.Phase());
    if (heart.Phase() == 3) {
      ASSERT_FALSE(rec.Draws.empty());
      EXPECT_GE(rec.Draws[0].ScaleX, lastScale);
      lastScale = rec.Draws[0].ScaleX;
      fadeAlphas.push_back(rec.Draws[0].Alpha);
    }
  }
  // From 3.0 by 0.225: nine frames to land, 250 ms (9 frames) held, then 255 down by 20.
  EXPECT_EQ(phases[7], 1);
  EXPECT_EQ(phases[8], 2);
  EXPECT_EQ(phases[16], 2);
  EXPECT_EQ(phases[17], 3);
  EXPECT_EQ(phases.back(), 0);
  // After 35 the next step would give 15, so the alpha stops at the floor of 30 and the phase
  // returns to 0 in the same frame.
  EXPECT_EQ(heart.Alpha(), 30);
  // The frame that ends the hold still shows 255; then 235 ... 35, and the frame reaching 30
  // draws nothing.
  ASSERT_EQ(fadeAlphas.size(), 12u);
  EXPECT_EQ(fadeAlphas[0], 255);
  EXPECT_EQ(fadeAlphas[1], 235);
  EXPECT_EQ(fadeAlphas.back(), 35);
  EXPECT_NEAR(lastScale, 1.0 + 0.03 * 11, 1e-5);
  rec.Clear();
  heart.UpdateAndDraw(1);
  EXPECT_TRUE(rec.Draws.empty());
}

// Two pictures run side by side because each UpdateAndDraw call advances the animation; drawing
// one picture twice would compare different frames.
TEST_F(HeartTest, AlphaFactorScalesEveryDrawnAlphaAndNothingElse) {
  AsTrophy();
  TPlusOneBigHeart other{list.get()};
  other.SetImage("ResultTrophy");
  other.ShineFrameIdx = 0;
  other.StartSize = 2.0;
  other.StartSizeStep = 0.15;
  other.AttachedTime = 0;
  heart.StartAfter(60);
  other.StartAfter(60);
  for (int f = 0; f < 12; ++f) {
    rec.Clear();
    heart.UpdateAndDraw(1);
    const auto full = rec.Draws;
    rec.Clear();
    other.UpdateAndDraw(0.5);
    ASSERT_EQ(rec.Draws.size(), full.size()) << f;
    if (!full.empty()) {
      // The first alpha, 145, halves to 72.5, so the expected value has to be rounded the same way
      // as the drawn one. Just the picture itself, draw 0, is compared, since the shine settings
      // of the two differ in part.
      EXPECT_EQ(rec.Draws[0].Alpha, RoundHalfEven(full[0].Alpha * 0.5)) << f;
      EXPECT_FLOAT_EQ(rec.Draws[0].ScaleX, full[0].ScaleX);
    }
  }
}

TEST_F(HeartTest, StartAfterWhileShownRestartsWhenTheNewDelayHasRunOut) {
  AsTrophy();
  heart.StartAfter(0);
  for (int f = 0; f < 10; ++f) heart.UpdateAndDraw(1);
  ASSERT_EQ(heart.Phase(), 2);
  // 90 ms are 3 frames: the old picture stays for two, and the third restarts at 1.85 and drops
  // the old shine.
  heart.StartAfter(90);
  heart.UpdateAndDraw(1);
  heart.UpdateAndDraw(1);
  EXPECT_EQ(heart.Phase(), 2);  // still shown while the delay runs
  EXPECT_TRUE(heart.StartPending());
  heart.UpdateAndDraw(1);
  EXPECT_EQ(heart.Phase(), 1);
  EXPECT_NEAR(heart.Scale(), 2.0 - 0.15, 1e-9);
  EXPECT_FALSE(heart.ShineActive());
}

}  // namespace
