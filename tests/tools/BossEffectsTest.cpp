// The boss's aura, knock-out stars and absorbed-energy stream.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "shell/GameGlobals.h"
#include "tests/common/DrawRecorder.h"
#include "tools/AbsorbedEnergyClass.h"
#include "tools/KOStarsClass.h"
#include "tools/MonsterAuraClass.h"

namespace {

// The image list is null because these cases only read state and do not draw. The two callbacks
// just count, so a test can tell a peak that fires once from one that fires again on a later
// frame.
class AuraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRandomSeed(77);
    aura.OnAuraPeak = [this] { ++peaks; };
    aura.OnAuraPeakWithDelay = [this] { ++delayed; };
  }
  // Steps until the peak counter changes and returns the number of updates taken. If no peak
  // comes, it returns the limit, so a failure shows as a wrong number and not as an endless loop.
  int FramesToPeak(int limit = 1000) {
    const int before = peaks;
    int n = 0;
    while (peaks == before && n < limit) {
      aura.Update();
      ++n;
    }
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) aura.Update();
  }

  TMonsterAura aura{nullptr};
  int peaks = 0, delayed = 0;
};

TEST_F(AuraTest, PeaksOnTheFifteenthFrameOncePerStartHoweverLongItIsHeld) {
  aura.Start();
  EXPECT_EQ(FramesToPeak(), 15);
  EXPECT_EQ(aura.Phase(), TMonsterAura::phPeak);
  EXPECT_FLOAT_EQ(aura.SizeRatio(), 2.0f);
  Frames(500);
  EXPECT_EQ(peaks, 1);
  aura.Stop();
  // Thirty frames outlast the 18-frame shrink, so the second start begins from idle and again
  // needs the full fifteen frames.
  Frames(30);
  aura.Start();
  EXPECT_EQ(FramesToPeak(), 15);
  EXPECT_EQ(peaks, 2);
}

// The delay is counted in 30 ms frames: 66 frames make 1980 ms, and the 67th makes 2010 ms, the
// first value past 2000. The second start then stays at its peak for 185 frames, far beyond the
// delay, so only the once-per-level rule can hold the callback back.
TEST_F(AuraTest, TheDelayedPeakComesTwoSecondsIntoTheFirstPeakOncePerLevel) {
  aura.Start();
  FramesToPeak();
  Frames(66);  // 1980 ms at the peak
  EXPECT_EQ(delayed, 0);
  Frames(1);
  EXPECT_EQ(delayed, 1);
  aura.Stop();
  Frames(30);
  aura.Start();
  Frames(200);
  EXPECT_EQ(delayed, 1);
  // A new level may have it again.
  aura.Reset();
  aura.Start();
  Frames(15 + 67);
  EXPECT_EQ(delayed, 2);
}

TEST_F(AuraTest, StopShrinksBackToIdle) {
  aura.Start();
  Frames(40);  // alpha 10 + 12 per growing frame reaches 190; held there
  EXPECT_EQ(aura.Alpha(), 190);
  aura.Stop();
  // The shrink takes exactly 18 frames, so frame 17 is still inside it. The size ratio keeps
  // rising on the way, from 2.0 to 2.0 + 18 x 0.075 = 3.35, so a rising ratio must not be read as
  // a growing aura.
  Frames(17);
  EXPECT_EQ(aura.Phase(), TMonsterAura::phShrinking);
  Frames(1);
  EXPECT_EQ(aura.Phase(), TMonsterAura::phIdle);
  EXPECT_NEAR(aura.SizeRatio(), 2.0f + 18 * 0.075f, 1e-4);
  // A stop on an idle aura shrinks it for one frame and fires nothing.
  aura.Stop();
  Frames(1);
  EXPECT_EQ(aura.Phase(), TMonsterAura::phIdle);
  EXPECT_EQ(aura.Alpha(), 10);
  EXPECT_EQ(peaks, 1);
}

TEST_F(AuraTest, SparksArePlacedOnAGridFromTheReferencePoint) {
  aura.Left = 900;
  aura.Top = 560;
  aura.Start();
  // With Left at 900 the columns are 836, 849 and so on up to 1083, twenty in all. A counter of 1
  // shows that the spark has just begun a new run.
  Frames(11);  // every spark has run its ten frames and been placed anew
  for (int i = 0; i < TMonsterAura::kSparks; ++i) {
    const TMonsterAura::TSpark& s = aura.Spark(i);
    EXPECT_EQ((s.X - (900 - 64)) % 13, 0);
    EXPECT_GE(s.X, 900 - 64);
    EXPECT_LE(s.X, 900 - 64 + 13 * 19);
    EXPECT_EQ((s.Y - (560 - 45)) % 13, 0);
    EXPECT_GE(s.Alpha, 120);
    EXPECT_LE(s.Alpha, 220);
    EXPECT_EQ(s.Counter, 1);
  }
}

class StarsTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) stars.Update();
  }
  TKOStars stars{nullptr};
};

// A step of 0 lets the disappearing state go on without end, because it is the arrival at 768 that
// switches the stars off.
TEST_F(StarsTest, DisappearingMovesDownOnlyWithAStep) {
  stars.Left = 947;
  stars.Top = 614;
  stars.Start(0);
  EXPECT_TRUE(stars.Active());
  EXPECT_EQ(stars.X(), 947);
  EXPECT_EQ(stars.Y(), 614);
  stars.DisappearMoveStep = 0.0f;  // the boss's step
  stars.StartDisappearing();
  Frames(200);
  EXPECT_TRUE(stars.Active());
  EXPECT_EQ(stars.Y(), 614);
  stars.DisappearMoveStep = 3.0f;
  // 614 + 51 x 3 = 767, one pixel short of the end. The next step would give 770, but Y stops at
  // 768 and the stars become inactive on that same frame.
  Frames(51);
  EXPECT_TRUE(stars.Active());
  EXPECT_EQ(stars.Y(), 767);
  Frames(1);
  EXPECT_FALSE(stars.Active());
  EXPECT_EQ(stars.Y(), 768);
  stars.Start(0);
  EXPECT_FALSE(stars.Disappearing());
  stars.Reset();
  EXPECT_FALSE(stars.Active());
}

// The angles turn by 6 degrees a frame, and the track phase rises by 2 a frame from 1: 3 after one
// frame, 21 after ten.
TEST_F(StarsTest, StarsCircleAndTracksLightInTurn) {
  stars.Start(0);
  Frames(1);
  EXPECT_FLOAT_EQ(stars.StarAngle(0), 96.0f);
  EXPECT_FLOAT_EQ(stars.StarAngle(3), 6.0f);  // 366 wraps
  EXPECT_FLOAT_EQ(stars.StarSize(0), 3.0f - 0.025f);
  EXPECT_FLOAT_EQ(stars.StarSize(3), 3.0f + 0.025f);
  // Phase 3: track 1 lit; the first track's start value of 255 gave way.
  EXPECT_EQ(stars.TrackPhase(), 3);
  EXPECT_EQ(stars.TrackAlpha(0), 100);
  Frames(9);  // phase 21: track 2
  EXPECT_EQ(stars.TrackPhase(), 21);
  EXPECT_EQ(stars.TrackAlpha(1), 100);
  EXPECT_EQ(stars.TrackAlpha(0), 100 - 8 * 6);  // lit last at phase 9, six frames ago
  Frames(15);                                   // phase 51 is past 50: back to 1
  EXPECT_EQ(stars.TrackPhase(), 1);
}

class EnergyTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRandomSeed(9); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) energy.Update();
  }
  TAbsorbedEnergy energy{nullptr};
};

// A particle counts as emitted when the ring index moves. At one a frame the last one leaves near
// frame 58 and needs about 101 frames for its 1009 pixels, so 200 frames cover the whole stream.
TEST_F(EnergyTest, OneStartEmitsFiftyEightParticlesThatEndAtTheTarget) {
  energy.SetSourcePos(TPoint{60, 380});
  energy.SetTargetPos(TPoint{1060, 513});
  energy.StartAbsorbing();
  int emitted = 0;
  for (int f = 0; f < 200; ++f) {
    const int before = energy.RingIndex();
    energy.Update();
    if (energy.RingIndex() != before) ++emitted;
  }
  EXPECT_EQ(emitted, 58);
  EXPECT_FALSE(energy.Emitting());
  // 1000 px at 10 px a frame: every particle has ended by now, even those with alpha left.
  EXPECT_EQ(energy.ActiveCount(), 0);
}

TEST_F(EnergyTest, ParticlesFlyAtTenPixelsAndEndOnArrival) {
  energy.SetSourcePos(TPoint{100, 100});
  energy.SetTargetPos(TPoint{200, 100});  // D = 100 / 433: alpha falls 4.33 a frame
  energy.StartAbsorbing();
  // A particle already moves on the frame that emits it, so the first one, in slot 1, stands at
  // 110 and not at 100. It therefore reaches 190 on frame 9 and the target on frame 10.
  Frames(1);
  const TAbsorbedEnergy::TParticle& p = energy.Particle(1);
  EXPECT_TRUE(p.Active);
  EXPECT_DOUBLE_EQ(p.Pos.X, 110);
  EXPECT_DOUBLE_EQ(p.Step.X, 10);
  EXPECT_NEAR(p.ScaleStep, 0.029 * 4.33, 1e-6);
  Frames(8);
  EXPECT_TRUE(energy.Particle(1).Active);
  Frames(1);
  EXPECT_DOUBLE_EQ(energy.Particle(1).Pos.X, 200);
  EXPECT_FALSE(energy.Particle(1).Active);
}

TEST_F(EnergyTest, ColourChangesNothingInTheMotion) {
  TAbsorbedEnergy red{nullptr};
  red.EnergyColor = ecRed;
  for (TAbsorbedEnergy* e : {&energy, &red}) {
    // Both streams are seeded alike just before their run, so they draw the same random numbers.
    // Without this the comparison would show differences that have nothing to do with the colour.
    SetRandomSeed(31);
    e->SetSourcePos(TPoint{50, 600});
    e->SetTargetPos(TPoint{700, 400});
    e->StartAbsorbing();
    for (int f = 0; f < 40; ++f) e->Update();
  }
  for (int i = 1; i <= 40; ++i) {
    EXPECT_EQ(energy.Particle(i).Active, red.Particle(i).Active) << i;
    EXPECT_DOUBLE_EQ(energy.Particle(i).Pos.X, red.Particle(i).Pos.X) << i;
    EXPECT_FLOAT_EQ(energy.Particle(i).Alpha, red.Particle(i).Alpha) << i;
  }
}

// The distance is 0 here, and the scale step is worked out by dividing by the distance. The last
// two checks make sure that no infinity or NaN gets into the particle.
TEST_F(EnergyTest, AStreamOntoItsOwnSourceEndsEachParticleAtOnce) {
  energy.SetSourcePos(TPoint{300, 300});
  energy.SetTargetPos(TPoint{300, 300});
  energy.StartAbsorbing();
  Frames(10);
  EXPECT_EQ(energy.ActiveCount(), 0);
  EXPECT_FALSE(std::isnan(energy.Particle(5).Scale));
  EXPECT_FALSE(std::isinf(energy.Particle(5).ScaleStep));
}

// The percentage is compared with its fraction: rounding would turn 40.9 into yellow, and cutting
// off the fraction would turn 77.5 into yellow.
TEST(EnergyColourTest, ByPercentOfTimeLeft) {
  struct Case {
    double percent;
    TEnergyColor colour;
  } cases[] = {{0, ecRed},     {5, ecRed},     {40.9, ecRed},   {41, ecYellow},
               {60, ecYellow}, {77, ecYellow}, {77.5, ecGreen}, {100, ecGreen}};
  for (const Case& c : cases) EXPECT_EQ(EnergyColorForPercent(c.percent), c.colour) << c.percent;
}

// --- drawing
// --------------------------------------------------------------------------------------

class BossEffectsDrawTest : public ::testing::Test {
 protected:
  // Every sheet is plain white, so a difference between the recorded colour channels comes from
  // the tint given to the draw call.
  void SetUp() override {
    SetRandomSeed(5);
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "MonsterAura", 1, 1, 200, 200, white);
    AddFlatSheet(*list, "MonsterAuraSpark", 5, 1, 40, 40, white);
    AddFlatSheet(*list, "KOStar", 2, 1, 24, 24, white);
    AddFlatSheet(*list, "AbsorbedEnergy", 5, 1, 24, 24, white);
    rec.Attach(*list);
  }
  // Declared before the list, which is built on this platform's video and so has to be destroyed
  // first.
  plat::TNullPlatform platform;
  std::unique_ptr<TOmegaImageList> list = std::make_unique<TOmegaImageList>(&platform.Video());
  TDrawRecorder rec;
};

TEST_F(BossEffectsDrawTest, EachDrawsOnlyWhileShown) {
  TMonsterAura aura{list.get()};
  TKOStars stars{list.get()};
  TAbsorbedEnergy energy{list.get()};
  aura.Draw();
  stars.Draw();
  energy.Draw();
  EXPECT_TRUE(rec.Draws.empty());

  aura.Left = 963;
  aura.Top = 546;
  aura.Start();
  for (int i = 0; i < 15; ++i) aura.Update();
  aura.Draw();
  ASSERT_EQ(rec.Count("MonsterAura"), 1);
  const TRecordedDraw bubble = rec.Named("MonsterAura")[0];
  EXPECT_EQ(bubble.Blend, 2);
  // Half of the 200-pixel sheet is added to the recorded corner. The sum gives the centre without
  // regard to the scale, so X is recorded for the unscaled picture.
  EXPECT_EQ(bubble.X + 100, aura.BubbleCentre().X);
  EXPECT_NEAR(bubble.ScaleX, 1.4f, 0.1f);
  EXPECT_EQ(rec.Count("MonsterAuraSpark"), 5);

  rec.Clear();
  stars.Start(0);
  stars.Update();
  stars.Draw();
  EXPECT_EQ(rec.Count("KOStar"), 4 * 3);  // track, star, glow

  rec.Clear();
  energy.EnergyColor = ecRed;
  energy.StartAbsorbing();
  for (int i = 0; i < 3; ++i) energy.Update();
  energy.Draw();
  std::vector<TRecordedDraw> parts = rec.Named("AbsorbedEnergy");
  // One particle is emitted on each of the three updates, and each gives one draw.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_GT(parts[0].Red, parts[0].Green);
  EXPECT_EQ(parts[0].Blend, 2);
  // Three particles are still in flight, so the empty record below is due to Visible alone.
  energy.Visible = false;
  rec.Clear();
  energy.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

}  // namespace
