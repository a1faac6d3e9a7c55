#include <vector>

#include "effects/PigeonScoringClass.h"
#include "effects/SmallLirrelClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class PigeonTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    AddFlatSheet(*list, "BirdScoring", 1, 1, 80, 60, [](int) { return 0xFFFFFFFFu; });
    pigeon.OnPosUpdate = [this](int32_t x, int32_t y) { reports.push_back(TPoint{x, y}); };
  }
  TPigeonScoring pigeon{list.get()};
  std::vector<TPoint> reports;
};

TEST_F(PigeonTest, LoopsAcrossTheScreenAndIsGoneAfterItsFiftyEighthFrame) {
  pigeon.Start();
  int calls = 0;
  while (pigeon.Active() && calls < 200) {
    pigeon.Draw();
    ++calls;
  }
  EXPECT_EQ(calls, 58);
  ASSERT_EQ(reports.size(), 58u);  // reported also in its last frame
  EXPECT_EQ(reports.front(), (TPoint{1366, 585}));
  EXPECT_EQ(reports.back(), (TPoint{-219, -39}));
  // The swing back to the right: the turning point in frame 21, then right up to X 990.
  int minFrame = 1;
  for (int i = 1; i < 40; ++i)
    if (reports[i].X < reports[minFrame - 1].X) minFrame = i + 1;
  EXPECT_EQ(minFrame, 21);
  EXPECT_EQ(reports[20].X, 917);
  EXPECT_EQ(reports[33].X, 990);  // frame 34, furthest right after the turn
  for (size_t i = 1; i < reports.size(); ++i)
    EXPECT_LE(reports[i].Y - reports[i - 1].Y, -9) << i;  // climbs at least 9 a frame

  const auto draws = rec.Named("BirdScoring");
  ASSERT_EQ(draws.size(), 58u);
  EXPECT_EQ(draws[0].X, 1366);
  EXPECT_EQ(draws[0].Blend, 0);
  EXPECT_FLOAT_EQ(draws[0].ScaleX, (1.0f - 0.014f) * 1.25f);
  EXPECT_FLOAT_EQ(draws.back().ScaleX, 0.8f * 1.25f);
  EXPECT_NEAR(draws[0].Angle, -33.85 * 1.4 + 2 + 23, 1e-4);  // tilt from VX, plus 23
  EXPECT_FLOAT_EQ(draws.back().Angle, -55 + 23);             // held at -55 as it speeds off
  EXPECT_FLOAT_EQ(draws[0].CenterX, 0.5f);

  rec.Clear();
  pigeon.Draw();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(reports.size(), 58u);
}

TEST_F(PigeonTest, StopEndsTheFlightAtOnce) {
  pigeon.Start();
  pigeon.Draw();
  pigeon.Stop();
  rec.Clear();
  pigeon.Draw();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(reports.size(), 1u);
}

TEST(SmallLirrel, CheerPeaksInFrameSixteenAndCallsTheConversationInFrame117) {
  TSmallLirrel lirrel{nullptr};
  std::vector<int> peaks, delays;
  int frame = 0;
  lirrel.OnCheerPeak = [&] { peaks.push_back(frame); };
  lirrel.OnAfterCheerUpDelay = [&] { delays.push_back(frame); };
  lirrel.Cheer();
  int lastActive = 0;
  double top = 0;
  for (frame = 1; frame <= 200; ++frame) {
    lirrel.Update();
    if (lirrel.Active()) lastActive = frame;
    top = std::max(top, lirrel.Swing());
  }
  EXPECT_EQ(peaks, std::vector<int>{16});
  EXPECT_EQ(delays, std::vector<int>{117});
  EXPECT_EQ(lastActive, 71);  // the swing is back at 0 in frame 72
  EXPECT_EQ(top, 180);
  EXPECT_EQ(lirrel.Swing(), 0);
}

TEST(SmallLirrel, ASecondCheerRestartsBothEvents) {
  TSmallLirrel lirrel{nullptr};
  int peaks = 0, delays = 0;
  lirrel.OnCheerPeak = [&] { ++peaks; };
  lirrel.OnAfterCheerUpDelay = [&] { ++delays; };
  lirrel.Cheer();
  for (int i = 0; i < 50; ++i) lirrel.Update();  // past the peak, before the delay ends
  lirrel.Cheer();
  for (int i = 0; i < 116; ++i) lirrel.Update();
  EXPECT_EQ(peaks, 2);
  EXPECT_EQ(delays, 0);  // the first delay was started again
  lirrel.Update();
  EXPECT_EQ(delays, 1);
  for (int i = 0; i < 300; ++i) lirrel.Update();
  EXPECT_EQ(peaks, 2);
  EXPECT_EQ(delays, 1);
}

}  // namespace
