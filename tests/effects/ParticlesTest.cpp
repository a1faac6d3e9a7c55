/*
 * Tests two particle effects whose bursts take slots from a ring, five at a time for dust and
 * twenty for cyan. A burst only fills slots; Draw then moves, fades and paints what is alive,
 * including a particle in the frame that ends it. Clear empties the slots but leaves the ring
 * counter where it was, so later bursts continue behind the old ones. Tests therefore copy a
 * particle before Draw and work out from the copy what should be drawn.
 */
#include <cmath>

#include "effects/BounceDustEffectClass.h"
#include "effects/MatchedCyanEffectClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class ParticlesTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "DustParticle", 3, 7, 34, 30, white);
    AddFlatSheet(*list, "CyanParticle", 5, 1, 19, 19, white);
  }
  bool reducedEffects = false;
  TBounceDustEffect dust{list.get(), reducedEffects};
  TMatchedCyanEffect cyan{list.get(), place};
};

TEST_F(ParticlesTest, DustKindsStartFromTheirRowAndRanges) {
  struct TCase {
    uint8_t kind;
    int row;
    double alpha, minStep, maxStep, minSize, maxSize;
  };
  // Steps are a base plus a few fixed increments: kind 0 fades by 2.5 up to 2.5 + 4.6 = 7.1 a
  // frame.
  const TCase cases[] = {
      {0, 1, 90, 2.5, 2.5 + 4 * 1.15, 15, 27},  {1, 3, 100, 1.5, 1.5 + 4 * 1.15, 25, 43},
      {2, 4, 110, 2.5, 2.5 + 6 * 1.15, 20, 32}, {3, 6, 70, 2.0, 2.0 + 4 * 1.15, 18, 30},
      {4, 7, 150, 1.5, 1.5 + 3 * 0.85, 10, 16},
  };
  // Never reset between kinds, because each burst takes the five slots after the previous one;
  // five kinds end at slot 25.
  int slot = 0;
  for (const TCase& c : cases) {
    dust.Burst(200, 300, c.kind);
    for (int i = 0; i < 5; ++i) {
      const auto& p = dust.Particle(++slot);
      ASSERT_TRUE(p.Active) << slot;
      EXPECT_EQ(p.Row, c.row);
      EXPECT_EQ(p.Alpha, c.alpha);
      EXPECT_GE(p.AlphaStep, c.minStep - 1e-9);
      EXPECT_LE(p.AlphaStep, c.maxStep + 1e-9);
      EXPECT_GE(p.Size, c.minSize);
      EXPECT_LE(p.Size, c.maxSize);
      EXPECT_GE(p.X, 200);
      EXPECT_LE(p.X, 208);
      EXPECT_GE(p.Y, 300);
      EXPECT_LE(p.Y, 304);
      // VY is subtracted from Y when the particle moves, so these negative values make the dust
      // sink by 0.3 to 0.5 pixels a frame.
      EXPECT_LE(p.VY, -0.3);
      EXPECT_GE(p.VY, -0.5);
    }
  }
  EXPECT_EQ(dust.RingCounter(), 25);
  dust.Burst(0, 0, 5);  // no such kind
  EXPECT_EQ(dust.RingCounter(), 25);
}

TEST_F(ParticlesTest, DustBurstIntoABusyRingAddsNothingButMovesTheCounter) {
  // Sixty bursts of five fill the 300 slots exactly. The next burst wraps round to slots 1 to 5,
  // finds them taken and is lost, yet the counter still advances to 5.
  for (int i = 0; i < 60; ++i) dust.Burst(100, 100, 1);
  EXPECT_EQ(dust.ActiveCount(), 300);
  EXPECT_EQ(dust.RingCounter(), 300);
  const double x1 = dust.Particle(1).X;
  dust.Burst(900, 700, 0);
  EXPECT_EQ(dust.RingCounter(), 5);
  EXPECT_EQ(dust.Particle(1).X, x1);  // dropped, not replaced
  dust.Clear();
  dust.Burst(900, 700, 0);
  EXPECT_EQ(dust.ActiveCount(), 5);
  EXPECT_GE(dust.Particle(6).X, 900);  // the counter went on from 5
}

TEST_F(ParticlesTest, DustSinksShrinksAndShowsItsLastFrameWithAlphaZero) {
  dust.LocateImages();
  EXPECT_EQ(dust.OrigDustWidth, 34);
  EXPECT_EQ(dust.OrigDustHeight, 30);
  dust.Burst(500, 400, 3);
  // Copied, since the slot changes with each Draw and the first recorded frame is compared with
  // these start values.
  const auto p = dust.Particle(1);
  int frames = 0;
  std::vector<TRecordedDraw> first, last;
  while (dust.ActiveCount() > 0 && frames < 100) {
    const int alive = dust.ActiveCount();
    // Read before Draw so that last ends up holding the final frame of slot 1, even when other
    // particles live longer. Slot 1 is drawn first and is therefore record 0.
    const bool slot1 = dust.Particle(1).Active;
    rec.Clear();
    dust.Draw();
    ++frames;
    ASSERT_EQ(rec.Count("DustParticle"), alive);  // drawn also in its last frame
    if (frames == 1) first = rec.Named("DustParticle");
    if (slot1) last = rec.Named("DustParticle");
  }
  // Dust ends once alpha is 6 or less, and (70 - 6) / 2.0 gives 32 frames for the slowest fade.
  EXPECT_LE(frames, 32);  // alpha 70 at 2.0 or more a frame
  const TRecordedDraw& d = first[0];
  // The sheet has three tiles in a row, so row 6 begins at tile 5 * 3 = 15 and the variant counts
  // from 1 within it.
  EXPECT_EQ(d.Pattern, 15 + p.Variant - 1);  // row 6
  EXPECT_EQ(d.X, RoundHalfEven(p.X));
  EXPECT_EQ(d.Y, RoundHalfEven(p.Y - p.VY));
  EXPECT_FLOAT_EQ(d.ScaleX, static_cast<float>((p.Size - p.SizeStep) / 34));
  EXPECT_FLOAT_EQ(d.ScaleY, static_cast<float>((p.Size - p.SizeStep) / 30));
  EXPECT_EQ(d.Alpha, RoundHalfEven(70 - p.AlphaStep));
  EXPECT_EQ(d.Blend, 2);
  // Faded out: shown once more at alpha 0; shrunk away: shown at its last alpha.
  const auto& end = dust.Particle(1);
  EXPECT_EQ(last[0].Alpha, RoundHalfEven(end.Alpha));
  EXPECT_TRUE(end.Alpha == 0 || end.Size < 5);
  rec.Clear();
  dust.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(ParticlesTest, DustEndsAtWhicheverLimitComesFirst) {
  dust.Burst(10, 10, 1);  // size 25..43 shrinking at most 0.37 a frame: often outlives alpha
  int expected[6] = {};
  for (int s = 1; s <= 5; ++s) {
    const auto& p = dust.Particle(s);
    double alpha = p.Alpha, size = p.Size;
    int n = 0;
    // Both values are stepped before either limit is checked, and n includes the ending frame.
    // Alpha 100 at 1.5 would last 63 frames, but size 25 shrinking by 0.37 falls below 5 after 55,
    // so size decides.
    do {
      alpha -= p.AlphaStep;
      size -= p.SizeStep;
      ++n;
    } while (alpha > 6 && size >= 5);
    expected[s] = n;
  }
  int ended[6] = {};
  for (int frame = 1; frame <= 200 && dust.ActiveCount() > 0; ++frame) {
    dust.Draw();
    for (int s = 1; s <= 5; ++s)
      if (!dust.Particle(s).Active && ended[s] == 0) ended[s] = frame;
  }
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(ended[s], expected[s]) << s;
}

TEST_F(ParticlesTest, ReducedEffectsFillTheDustRingButShowNothing) {
  reducedEffects = true;
  // Burst still takes slots under reduced effects; it is Draw that neither moves nor paints them.
  dust.Burst(10, 10, 0);
  cyan.Burst(10, 10);
  for (int i = 0; i < 50; ++i) dust.Draw();
  EXPECT_EQ(rec.Count("DustParticle"), 0);
  EXPECT_EQ(dust.ActiveCount(), 5);  // nothing moves, so nothing ends
}

TEST_F(ParticlesTest, CyanMaskBurstsOnEachSetTileColumnByColumn) {
  TSimpleObjectArray mask;
  mask(1, 1) = true;
  cyan.StartOnMask(mask);
  ASSERT_EQ(cyan.ActiveCount(), 20);
  for (int s = 1; s <= 20; ++s) {
    const auto& p = cyan.Particle(s);
    // The burst starts inside the tile: 17 to 25 pixels from its left edge and 22 to 26 from its
    // top, with tile (1, 1) at (391, 90).
    EXPECT_GE(p.X, 391 + 17);
    EXPECT_LE(p.X, 391 + 17 + 8);
    EXPECT_GE(p.Y, 90 + 22);
    EXPECT_LE(p.Y, 90 + 22 + 4);
    EXPECT_EQ(p.Alpha, 220);
    EXPECT_GE(p.Frame, 1);
    EXPECT_LE(p.Frame, 5);
    EXPECT_EQ(p.AX < 0, p.VX < 0);
    EXPECT_EQ(p.AY < 0, p.VX < 0);  // follows VX, not VY
  }
  mask(1, 1) = false;
  mask(5, 2) = true;
  mask(2, 9) = true;
  cyan.Clear();
  cyan.StartOnMask(mask);
  // Clear kept the counter at 20, so the next burst begins at slot 21. Column 2 comes before
  // column 5 although its row is lower on the board; its particles reach at most 391 + 52 + 25 =
  // 468.
  EXPECT_LT(cyan.Particle(21).X, 391 + 52 + 26);  // column 2 first
  EXPECT_GE(cyan.Particle(41).X, 391 + 4 * 52 + 17);
}

TEST_F(ParticlesTest, CyanMovesCentredAndFreezesWhilePaused) {
  cyan.LocateImages();
  cyan.Burst(700, 400);
  // A particle flying left and down speeds up downwards: AY is negative.
  int leftDown = 0;
  for (int s = 1; s <= 20; ++s)
    if (cyan.Particle(s).VX < 0 && cyan.Particle(s).VY > 0) leftDown = s;
  ASSERT_GT(leftDown, 0) << "seed gives no such particle";
  const auto before = cyan.Particle(leftDown);
  cyan.Draw();
  const auto& after = cyan.Particle(leftDown);
  EXPECT_GT(after.VY, before.VY);
  // The acceleration is subtracted from the speed first, and the new speed then moves the
  // particle. AX has the sign of VX and slows it, while Y gets an extra Rise on top.
  EXPECT_DOUBLE_EQ(after.X, before.X + before.VX - before.AX);
  EXPECT_DOUBLE_EQ(after.Y, before.Y + before.VY - before.AY + before.Rise);
  // All twenty slots are alive in this first frame, so the draw index is the slot number less one.
  const TRecordedDraw d = rec.Named("CyanParticle")[leftDown - 1];
  const int h = RoundHalfEven(after.Size) / 2;
  EXPECT_EQ(d.X, RoundHalfEven(after.X) - h);
  EXPECT_EQ(d.Y, RoundHalfEven(after.Y) - h);
  EXPECT_FLOAT_EQ(d.ScaleX, static_cast<float>(after.Size / 19));
  EXPECT_EQ(d.Pattern, after.Frame - 1);
  EXPECT_EQ(d.Blend, 2);

  cyan.SetVisible(false);
  const auto frozen = cyan.Particle(leftDown);
  rec.Clear();
  for (int i = 0; i < 30; ++i) cyan.Draw();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(cyan.Particle(leftDown).X, frozen.X);
  cyan.SetVisible(true);
  int frames = 0;
  while (cyan.ActiveCount() > 0 && frames < 1000) {
    cyan.Draw();
    ++frames;
  }
  EXPECT_EQ(cyan.ActiveCount(), 0);
  EXPECT_LE(frames, 111);  // size 41 at 0.3 a frame is below 8 by then
}

}  // namespace
