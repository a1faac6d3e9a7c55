/*
 * Takes the confetti rocket through its states and checks sparks, pieces and sound on the way.
 * Launch plays the sound and sends the rocket off; after that each Draw both advances and paints
 * one frame, so the tests move time by calling Frame. Climbing leads to bursting and then to
 * confetti, which lasts until Clear or another Launch. The separate trigger is held to doing
 * nothing at all.
 */
#include <cmath>
#include <set>

#include "effects/ConfettiFireworksClass.h"
#include "effects/FireworksTriggerClass.h"
#include "tests/common/SoundLog.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class ConfettiTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "Firework", 1, 1, 64, 64, white);
    AddFlatSheet(*list, "Confetti", 3, 2, 16, 16, white);
    sounds = std::make_unique<TSoundLog>(platform, list.get(),
                                         std::initializer_list<const char*>{"Fireworks"});
  }
  // The log was built on the fixture's platform and picture list, so it goes while both still
  // exist.
  void TearDown() override { sounds.reset(); }

  // Firework draws within a pixel or two of the rocket: the spark added this frame.
  int SparksAtRocket() const {
    int n = 0;
    for (const TRecordedDraw& d : rec.Named("Firework"))
      if (std::abs(d.X - RoundHalfEven(fx.RocketX())) <= 1 &&
          std::abs(d.Y - RoundHalfEven(fx.RocketY())) <= 2)
        ++n;
    return n;
  }
  void Frame() {
    // Emptying the recorder first makes the counts and positions read afterwards belong to a
    // single frame.
    rec.Clear();
    fx.Draw();
  }
  void RunToConfetti() {
    fx.Launch(-50, 710);
    while (fx.State() != TConfettiFireworks::stConfetti) Frame();
  }

  std::unique_ptr<TSoundLog> sounds;
  TConfettiFireworks fx{list.get()};
};

TEST_F(ConfettiTest, RocketLeavesOneSparkAFrameStopsOnTheBurstPointAndBursts) {
  struct TCase {
    int startX, arrivalFrame;
  };
  // Both rockets climb 495 pixels to (683, 215), but one has 733 pixels to cross and the other
  // 683, hence 53 frames against 49.
  for (const TCase c : {TCase{-50, 53}, TCase{1366, 49}}) {
    SCOPED_TRACE(c.startX);
    fx.Clear();
    // The log runs on through both cases, so plays are compared as a difference.
    const int plays = sounds->Plays("Fireworks");
    fx.Launch(c.startX, 710);
    EXPECT_EQ(sounds->Plays("Fireworks"), plays + 1);
    for (int f = 1; f < c.arrivalFrame; ++f) {
      Frame();
      ASSERT_EQ(fx.State(), TConfettiFireworks::stClimbing) << f;
      ASSERT_EQ(SparksAtRocket(), 1) << f;
      EXPECT_EQ(rec.Named("Firework")[0].Blend, 2);
    }
    // Arrival and burst take a frame each: here the rocket stands on the point with no new spark
    // and no pieces, and the 110 pieces come with the next draw.
    Frame();
    EXPECT_EQ(fx.RocketX(), 683);
    EXPECT_EQ(fx.RocketY(), 215);
    EXPECT_EQ(fx.State(), TConfettiFireworks::stBursting);
    EXPECT_EQ(SparksAtRocket(), 0);
    EXPECT_EQ(fx.ActiveConfetti(), 0);
    Frame();
    EXPECT_EQ(fx.State(), TConfettiFireworks::stConfetti);
    EXPECT_EQ(fx.ActiveConfetti(), 110);
    EXPECT_EQ(rec.Count("Confetti"), 110);
  }
}

TEST_F(ConfettiTest, ConfettiSpreadOverTheScreenAreReleasedAfterTwoSecondsAndFallAway) {
  RunToConfetti();
  for (int i = 1; i <= TConfettiFireworks::kConfetti; ++i) {
    const auto& c = fx.Confetti(i);
    EXPECT_GE(c.DestX, -141);
    EXPECT_LE(c.DestX, 1470);
    EXPECT_GE(c.DestY, -274);
    EXPECT_LE(c.DestY, 701);
  }
  for (const TRecordedDraw& d : rec.Named("Confetti")) {
    EXPECT_GE(d.Pattern, 0);
    EXPECT_LT(d.Pattern, 6);  // every piece lands on one of the six tiles
    EXPECT_FLOAT_EQ(d.ScaleX, 0.53f);
    EXPECT_EQ(d.Blend, 2);
  }
  int frames = 2;  // the arrival and the burst frames ran the sync timer
  while (fx.SyncTimer() < 2000) {
    Frame();
    ++frames;
    for (const TRecordedDraw& d : rec.Named("Confetti")) EXPECT_LE(d.Alpha, 240);
  }
  // 67 steps make 2010 ms, the first multiple of 30 to reach 2000.
  EXPECT_EQ(frames, 67);  // 2000 ms in 30 ms steps
  for (int i = 1; i <= TConfettiFireworks::kConfetti; ++i) EXPECT_TRUE(fx.Confetti(i).Released);
  // Pieces only fall from here; a piece that climbed to -274 still needs a few seconds.
  int f = 0;
  // The cap ends the loop if pieces never leave, and the check after it then fails.
  while (fx.ActiveConfetti() > 0 && f < 2000) {
    Frame();
    ++f;
  }
  EXPECT_EQ(fx.ActiveConfetti(), 0);
  EXPECT_GT(f, 60);
  Frame();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(fx.State(), TConfettiFireworks::stConfetti);  // stays until cleared
}

TEST_F(ConfettiTest, ANewColourAlwaysShowsAsANewTile) {
  // Twelve pairs of kind and colour share six tiles, so kinds have to overlap. Within one kind the
  // three colours must still give three different tiles, or a change of colour would not be seen.
  for (uint8_t kind = 1; kind <= 4; ++kind) {
    std::set<int> frames;
    for (uint8_t colour = 1; colour <= 3; ++colour) {
      const int f = TConfettiFireworks::ConfettiFrame(kind, colour);
      EXPECT_GE(f, 0);
      EXPECT_LT(f, 6);
      frames.insert(f);
    }
    EXPECT_EQ(frames.size(), 3u) << int(kind);
  }
  EXPECT_NE(TConfettiFireworks::ConfettiFrame(1, 1), TConfettiFireworks::ConfettiFrame(2, 1));
}

TEST_F(ConfettiTest, ASecondLaunchDropsTheSparksKeepsTheConfettiAndClearEndsEverything) {
  RunToConfetti();
  for (int i = 0; i < 3; ++i) Frame();
  const int pieces = fx.ActiveConfetti();
  fx.Launch(1366, 710);
  // The launch itself frees the old sparks, before any draw, while pieces in the air stay active.
  EXPECT_EQ(fx.ActiveSparks(), 0);
  EXPECT_EQ(fx.ActiveConfetti(), pieces);
  Frame();
  EXPECT_EQ(fx.State(), TConfettiFireworks::stClimbing);
  EXPECT_EQ(SparksAtRocket(), 1);
  fx.Clear();
  Frame();
  EXPECT_EQ(fx.State(), TConfettiFireworks::stIdle);
  EXPECT_TRUE(rec.Draws.empty());
}

TEST(FireworksTrigger, StaysInertAndNeverFires) {
  TFireworksTrigger trigger;
  int fired = 0;
  trigger.OnTrigger = [&] { ++fired; };
  for (int i = 0; i < 600; ++i) trigger.Update();  // 18 s, past every moment
  EXPECT_EQ(fired, 0);
  // Update does not even count time, so the timer is still 0 after 600 calls.
  EXPECT_EQ(trigger.Timer(), 0);
  trigger.Reset();
  EXPECT_FALSE(trigger.Active());
}

}  // namespace
