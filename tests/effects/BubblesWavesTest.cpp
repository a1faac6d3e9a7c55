/*
 * Steps the tube and gauge bubble effects and the book waves frame by frame and checks spawning,
 * limits and drawing. The bubble effects are built with a null argument and only updated, never
 * drawn; they ask for position and energy through callbacks, so a test steers them by changing the
 * values those callbacks hand back. The wave tests draw into the fixture's recorder and compare
 * each record with the wave slot behind it. Random numbers are seeded before the frames whose
 * bubbles are counted.
 */
#include <string>
#include <vector>

#include "effects/BookEffectWavesClass.h"
#include "effects/ShuffleBubbleEffectClass.h"
#include "effects/TubeBubbleEffectClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

// A tube whose questions are answered from the fields below and logged in order.
struct TTubeRig {
  TTubeBubbleEffect tube{nullptr};
  std::vector<std::string> asked;
  std::vector<int> percentSeen;
  int vertPos = 73, adjust = 27, percent = 80;

  // The handlers capture this and answer from the rig's own fields, so a rig has to stay where it
  // was constructed; a copy's handlers would still read and log in the old one.
  TTubeRig() {
    tube.OnTubePosRequest = [this](TPoint& p) {
      asked.push_back("pos");
      p = TPoint{20, 100};
    };
    tube.OnTubeEnergyParamsReq = [this](int32_t& v, int32_t& max, int32_t& adj, int32_t& left) {
      asked.push_back("energy");
      // On entry left still holds the percentage of the frame before, so it is logged before the
      // answer overwrites it.
      percentSeen.push_back(left);
      v = vertPos;
      max = 325;
      adj = adjust;
      left = percent;
    };
  }
};

TEST(TubeBubbles, AsksBothQuestionsEveryFrameAndPassesTheLastPercentage) {
  SetRandomSeed(5);
  TTubeRig rig;
  rig.percent = 40;
  for (int i = 0; i < 3; ++i) rig.tube.Update();
  EXPECT_EQ(rig.asked,
            (std::vector<std::string>{"pos", "energy", "pos", "energy", "pos", "energy"}));
  // The first question arrives with 0 because nothing has been answered yet; the next two bring
  // back the 40 given one frame earlier.
  EXPECT_EQ(rig.percentSeen, (std::vector<int>{0, 40, 40}));
  EXPECT_EQ(rig.tube.TubePos(), (TPoint{20, 100}));
}

TEST(TubeBubbles, TheLessEnergyIsLeftTheLivelierTheLiquid) {
  struct TCase {
    int percent, interval, odds;
  };
  // Both ends of each band are tried: 1 to 10, 11 to 25, 26 to 50 and 51 to 100. A limit moved by
  // one fails here, as 11 must already give interval 20 and odds 2.
  for (const TCase c : {TCase{1, 10, 1}, TCase{10, 10, 1}, TCase{11, 20, 2}, TCase{25, 20, 2},
                        TCase{26, 50, 3}, TCase{50, 50, 3}, TCase{51, 90, 5}, TCase{100, 90, 5}}) {
    TTubeRig rig;
    rig.percent = c.percent;
    rig.tube.Update();
    EXPECT_EQ(rig.tube.SpawnInterval(), c.interval) << c.percent;
    EXPECT_EQ(rig.tube.SpawnOdds(), c.odds) << c.percent;
  }
  // At 10 percent every frame brings a bubble.
  SetRandomSeed(9);
  TTubeRig rig;
  rig.percent = 10;
  // The first update spawns nothing, so the count below reaches 1 only with the second.
  rig.tube.Update();
  for (int f = 1; f <= 5; ++f) {
    rig.tube.Update();
    EXPECT_EQ(rig.tube.Bubbles().ActiveCount(), f);
  }
}

TEST(TubeBubbles, BubblesStayInTheTubeStopAtTheSurfaceAndBurst) {
  SetRandomSeed(11);
  TTubeRig rig;
  rig.percent = 5;  // a bubble every frame
  for (int f = 0; f < 25; ++f) rig.tube.Update();
  const int spawned = rig.tube.Bubbles().ActiveCount();
  // 25 updates less the first, and none has burst yet.
  EXPECT_EQ(spawned, 24);
  rig.percent = 80;  // few new ones; watch these rise, float and burst
  bool floated = false;
  for (int f = 0; f < 150; ++f) {
    rig.tube.Update();
    for (int i = 1; i <= TTubeBubbleEffect::kBubbles; ++i) {
      const TLiquidBubble& b = rig.tube.Bubbles()[i];
      if (!b.Active) continue;
      // With the tube at x 20, the whole width of a bubble has to stay between 16 and 38 pixels
      // from the tube's position.
      EXPECT_GE(b.X, 36);
      EXPECT_LE(b.X + b.Size, 58);
      EXPECT_GE(b.Y, 100);  // surface at 73 + 27
      floated |= b.Phase == TLiquidBubble::phFloating && b.Y == 100;
    }
  }
  EXPECT_TRUE(floated);
  EXPECT_LT(rig.tube.Bubbles().ActiveCount(), spawned / 2);
}

TEST(TubeBubbles, NoEnergyLeftOrClearEmptiesTheTube) {
  SetRandomSeed(3);
  TTubeRig rig;
  rig.percent = 5;
  for (int f = 0; f < 10; ++f) rig.tube.Update();
  EXPECT_GT(rig.tube.Bubbles().ActiveCount(), 0);
  rig.percent = 0;
  // Zero percent removes live bubbles in this same update instead of letting them rise and burst.
  rig.tube.Update();
  EXPECT_EQ(rig.tube.Bubbles().ActiveCount(), 0);
  rig.percent = 5;
  for (int f = 0; f < 10; ++f) rig.tube.Update();
  rig.tube.Clear();
  EXPECT_EQ(rig.tube.Bubbles().ActiveCount(), 0);
}

TEST(ShuffleBubbles, WorksOnWithoutAnswersAndEmptiesWithTheGauge) {
  SetRandomSeed(4);
  TShuffleBubbleEffect gauge{nullptr};
  gauge.OneTriggerEveryProb = 1;  // every chance spawns
  int vert = 40;
  gauge.OnShuffleButtonEnergyParamsReq = [&](int32_t& v, int32_t& max, int32_t& adj) {
    v = vert;
    max = 79;
    adj = 5;
  };
  for (int f = 1; f <= 9; ++f) gauge.Update();  // a chance every 90 ms: frames 3, 6, 9
  EXPECT_EQ(gauge.Bubbles().ActiveCount(), 3);
  EXPECT_EQ(gauge.GaugePos(), (TPoint{0, 0}));  // the unanswered question keeps (0, 0)
  vert = 79;                                    // empty gauge
  gauge.Update();
  EXPECT_EQ(gauge.Bubbles().ActiveCount(), 0);

  TShuffleBubbleEffect bare{nullptr};  // no handler at all: (0, 0, 0) reads as an empty gauge
  for (int f = 0; f < 30; ++f) bare.Update();
  EXPECT_EQ(bare.Bubbles().ActiveCount(), 0);
}

class WavesTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    AddFlatSheet(*list, "BookEffectWaves", 3, 1, 120, 50, [](int) { return 0xFFFFFFFFu; });
    waves.SetImage("BookEffectWaves");
  }
  TBookEffectWaves waves{list.get()};
};

TEST_F(WavesTest, EachKindDrawsItsOwnPointsAndSkipsTheRest) {
  struct TCase {
    TBookEffectWavesKind kind;
    int points;
    TPoint first, last;
  };
  for (const TCase c : {TCase{TBookEffectWavesKind::wkBookChapter1, 7, {312, 567}, {466, 599}},
                        TCase{TBookEffectWavesKind::wkBookGlobal, 29, {2, 246}, {1251, 757}}}) {
    waves.SetKind(c.kind);
    rec.Clear();
    waves.Draw();
    ASSERT_EQ(static_cast<int>(rec.Draws.size()), c.points);
    EXPECT_EQ(rec.Draws.front().X, c.first.X);
    EXPECT_EQ(rec.Draws.front().Y, c.first.Y);
    EXPECT_EQ(rec.Draws.back().X, c.last.X);
    EXPECT_EQ(rec.Draws.back().Y, c.last.Y);
    // The slot after the last used one carries X -999 and is not drawn, so draw i - 1 belongs to
    // slot i.
    EXPECT_EQ(waves.Wave(c.points + 1).X, -999);
    for (int i = 1; i <= c.points; ++i) {
      const TRecordedDraw& d = rec.Draws[i - 1];
      const auto& w = waves.Wave(i);
      EXPECT_EQ(d.Pattern, w.Pattern);
      EXPECT_EQ(d.FlipHorizontal, w.Mirrored);
      EXPECT_FALSE(d.FlipVertical);
      EXPECT_EQ(d.Blend, 0);
      EXPECT_FLOAT_EQ(d.ScaleX, 0.93f * w.ScaleX.Value);
      EXPECT_FLOAT_EQ(d.CenterY, 0.55f);
    }
  }
}

TEST_F(WavesTest, AlphaSwingsBetweenItsBoundsAndNeverFades) {
  int low = 255, high = 0;
  for (int f = 0; f < 200; ++f) {
    rec.Clear();
    waves.Draw();
    const int a = rec.Draws[0].Alpha;
    low = std::min(low, a);
    high = std::max(high, a);
  }
  const auto& alpha = waves.Wave(1).Alpha;
  EXPECT_GE(alpha.Min, 120);
  EXPECT_LE(alpha.Min, 160);
  EXPECT_GE(alpha.Max, 200);
  EXPECT_LE(alpha.Max, 240);
  // Alpha moves at least 15 a frame over a span of at most 120, so one way takes about 8 frames
  // and 200 frames meet both ends. The match is exact because the value stops on its bounds
  // instead of overshooting.
  EXPECT_EQ(low, RoundHalfEven(alpha.Min));
  EXPECT_EQ(high, RoundHalfEven(alpha.Max));
  EXPECT_GE(alpha.Inc, 15);  // 10..17 taken half as large again
  EXPECT_LE(alpha.Inc, 25.5);
}

}  // namespace
