/*
 * Runs the hammer, bomb, big bomb, lightning and collector effects one frame at a time and
 * compares recorded draws, sounds and callbacks with exact frame numbers. A Start call sets an
 * effect up, each UpdateAndDraw advances and draws it, and the hammer, big bomb and lightning
 * report their hit through a callback partway through. The tests also cover pausing through
 * Visible, stopping, resetting and restarting. Since the recorder gathers draws over a whole test,
 * it is cleared where silence has to be shown after earlier drawing.
 */
#include <set>
#include <vector>

#include "tests/tools/ToolsFixture.h"
#include "tools/BigBombEffectClass.h"
#include "tools/BombEffectClass.h"
#include "tools/CollectorEffectClass.h"
#include "tools/HammerEffectClass.h"
#include "tools/LightningEffectClass.h"

namespace {

class HitEffectsTest : public ToolsViewTest {
 protected:
  void SetUp() override { ToolsViewTest::SetUp(); }
  THammerEffect hammer{list.get(), place};
  TBombEffect bomb{list.get()};
  TBigBombEffect big{list.get()};
  TLightningEffect lightning{list.get()};
  TCollectorEffect collector{list.get()};
};

// The hit is reported when the swing ends, and the effect stays active for another 17 frames of
// rest and fading. Code that waits for the hit must not wait for Active to turn false.
TEST_F(HitEffectsTest, HammerStrikesOnTheFifteenthFrameThenRestsAndFades) {
  std::vector<TPoint> hits;
  hammer.OnHit = [&](TPoint tile) { hits.push_back(tile); };
  hammer.Start({5, 7});
  EXPECT_TRUE(hammer.HitPending());
  std::vector<float> angles;
  int strikeFrame = 0;
  for (int f = 1; f <= 60 && hammer.Active(); ++f) {
    hammer.UpdateAndDraw();
    angles.push_back(hammer.Angle());
    if (!hits.empty() && strikeFrame == 0) strikeFrame = f;
  }
  EXPECT_EQ(strikeFrame, 15);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], (TPoint{5, 7}));
  EXPECT_EQ(sounds->Plays("Hammer"), 1);
  // The angle rises by 8 and is capped at 90, since 88 + 8 would be 96. It then falls by 24 a
  // frame, and 18 - 24 is held at 0, the strike.
  const std::vector<float> swing = {16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 90, 66, 42, 18, 0};
  EXPECT_EQ(std::vector<float>(angles.begin(), angles.begin() + 15), swing);

  const auto draws = rec.Named("HammerHitting");
  ASSERT_EQ(draws.size(), 32u);  // 15 swinging, 10 resting, 7 fading
  EXPECT_EQ(draws[0].X, 391 + 5 * 52 - 44 - 27);
  EXPECT_EQ(draws[0].Y, 90 + 7 * 52 - 40 - 82);
  EXPECT_FLOAT_EQ(draws[0].CenterX, 0.8f);
  EXPECT_FLOAT_EQ(draws[0].CenterY, 0.4f);
  EXPECT_NEAR(draws[0].ScaleX, 0.3f, 1e-6);
  EXPECT_FLOAT_EQ(draws[14].ScaleX, 1.0f);
  // The fade steps come on the 11th to the 17th frame after the strike; each draw shows the
  // alpha of the frame before.
  std::vector<int> alphas;
  for (size_t i = 15; i < draws.size(); ++i) alphas.push_back(draws[i].Alpha);
  const std::vector<int> want = {255, 255, 255, 255, 255, 255, 255, 255, 255,
                                 255, 255, 225, 195, 165, 135, 105, 75,  60};
  // The last entry, 60, is left out because the effect ends on reaching it and never draws it.
  // Steps of 30 lead from 255 to 75, and the next is held at 60 instead of 45.
  EXPECT_EQ(alphas, std::vector<int>(want.begin(), want.end() - 1));
  EXPECT_EQ(hammer.Alpha(), 60);
  EXPECT_FALSE(hammer.Active());
}

TEST_F(HitEffectsTest, HammerStoppedOrPausedBeforeTheStrikeFiresNothing) {
  int hits = 0;
  hammer.OnHit = [&](TPoint) { ++hits; };
  hammer.Start({1, 1});
  for (int f = 0; f < 10; ++f) hammer.UpdateAndDraw();
  // Hidden frames don't advance the swing, so the strike due 5 frames later stays pending. Stop is
  // what drops it.
  hammer.Visible = false;
  for (int f = 0; f < 30; ++f) hammer.UpdateAndDraw();
  EXPECT_EQ(hits, 0);
  EXPECT_TRUE(hammer.HitPending());
  hammer.Visible = true;
  hammer.Stop();
  for (int f = 0; f < 30; ++f) hammer.UpdateAndDraw();
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(sounds->Plays("Hammer"), 0);
  hammer.Start({2, 2});  // a new swing from the top
  // A full 15 frames are needed again; had the 10 frames of the stopped swing been kept, the
  // strike would come after 5.
  for (int f = 0; f < 15; ++f) hammer.UpdateAndDraw();
  EXPECT_EQ(hits, 1);
}

TEST_F(HitEffectsTest, BombBurstsTwentyParticlesHalfOfThemAdditive) {
  bomb.Start(391 + 3 * 52, 90 + 4 * 52);
  EXPECT_EQ(sounds->Plays("Bomb"), 1);
  for (int i = 1; i <= 20; ++i) {
    const TBombParticle& p = bomb.Particle(i);
    EXPECT_TRUE(p.Active);
    EXPECT_EQ(p.X, 391 + 3 * 52 - 32);
    EXPECT_EQ(p.Y, 90 + 4 * 52 - 32);
    EXPECT_NE(p.VX, 0);
    EXPECT_GE(p.VX, -2);
    EXPECT_LE(p.VX, 3);
    // Particles 1 to 9 use blend 0 and 10 to 20 use blend 2. The second group may also be larger:
    // 0.1 + 0.4 gives at most 0.5, and an extra 0.2 gives 0.7.
    EXPECT_EQ(p.Blend, i <= 9 ? 0 : 2) << i;
    EXPECT_LE(p.Scale, i <= 9 ? 0.5f + 1e-6f : 0.7f + 1e-6f);
    EXPECT_GE(p.Alpha, 100);
    EXPECT_LE(p.Alpha, 172);
  }
  bomb.UpdateAndDraw();
  const auto first = rec.Named("BombParticle");
  ASSERT_EQ(first.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(first[i].Blend, i < 9 ? 0 : 2);
    // A small particle uses patterns 5 to 9 for kinds 1 to 5. Past scale 2 it changes to the large
    // ones, 4 and below, which the end of this test looks for.
    EXPECT_EQ(first[i].Pattern, bomb.Particle(i + 1).Kind + 4);  // small while scale <= 2
    EXPECT_FLOAT_EQ(first[i].CenterX, 0.5f);
  }
  int frames = 1;
  while (bomb.AnyActive() && frames < 100) {
    bomb.UpdateAndDraw();
    ++frames;
  }
  // 172 / 4.85 is about 35.5, so the brightest possible particle is gone by frame 36.
  EXPECT_LE(frames, 36);  // alpha at most 172 loses 4.85 a frame
  const auto all = rec.Named("BombParticle");
  EXPECT_EQ(all.back().Alpha, 0);  // drawn once more at alpha 0
  std::set<int> large;
  for (const auto& d : all)
    if (d.Pattern <= 4) large.insert(d.Pattern);
  EXPECT_FALSE(large.empty());
}

// The burst's numbers come from the shared source in the written order, particle by particle:
// the added speed draw before the subtracted one, then angle, spin, scale, alpha and kind.
TEST_F(HitEffectsTest, BombBurstDrawsItsRandomNumbersInTheWrittenOrder) {
  SetRandomSeed(77);
  bomb.Start(500, 300);
  // Seeding again replays the same numbers, so the code below must ask for them in exactly the
  // order Start does. One draw too many or too few shifts every later value.
  SetRandomSeed(77);
  const auto speed = [] {
    // The two draws stand in separate statements because C++ doesn't fix the order in which the
    // operands of a subtraction are evaluated. A difference of 0, such as 2 - 2, costs one more
    // draw to pick 1 or -1, so a particle with no zero speed uses fewer numbers.
    const int added = R(3) + 1;
    const int v = added - R(3);
    return v != 0 ? double(v) : (R(2) == 0 ? 1.0 : -1.0);
  };
  for (int i = 1; i <= 20; ++i) {
    const TBombParticle& p = bomb.Particle(i);
    EXPECT_EQ(p.VX, speed()) << i;
    EXPECT_EQ(p.VY, speed()) << i;
    EXPECT_FLOAT_EQ(p.Angle, 10.0f * R(20)) << i;
    float spin = 1 + 0.6f * R(5);
    if (R(2) == 0) spin = -spin;
    EXPECT_FLOAT_EQ(p.Spin, spin) << i;
    float scale = 0.1f + 0.1f * R(5);
    // The extra draw is made just for particles 10 and up, which again changes how many numbers a
    // particle uses.
    if (i >= 10) scale += 0.1f * R(3);
    EXPECT_FLOAT_EQ(p.Scale, scale) << i;
    EXPECT_FLOAT_EQ(p.Alpha, 100.0f + 12.0f * R(7)) << i;
    EXPECT_EQ(p.Kind, 1 + R(5)) << i;
  }
}

TEST_F(HitEffectsTest, SecondBombStartReplacesEveryParticle) {
  bomb.Start(100, 100);
  // Five frames let the first burst move and grow, so a particle left over from it would fail the
  // position or scale check.
  for (int f = 0; f < 5; ++f) bomb.UpdateAndDraw();
  bomb.Start(600, 300);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(bomb.Particle(i).X, 600 - 32);
    EXPECT_LE(bomb.Particle(i).Scale, 0.7f + 1e-6f);
  }
  bomb.Reset();
  EXPECT_FALSE(bomb.AnyActive());
  rec.Clear();
  bomb.UpdateAndDraw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(HitEffectsTest, BigBombReportsFullSizeOnceOnItsSixthFrame) {
  std::vector<int> fired;
  std::vector<TPoint> tiles;
  int frame = 0;
  // The frame counter is raised before UpdateAndDraw, so the callback records numbers counted from
  // 1.
  big.OnFullExplosion = [&](TPoint tile) {
    fired.push_back(frame);
    tiles.push_back(tile);
  };
  big.Start(391 + 8 * 52, 90 + 6 * 52, {8, 6});
  EXPECT_TRUE(big.ExplosionPending());
  EXPECT_EQ(big.Particle(1).X, 391 + 8 * 52 - 42);
  EXPECT_EQ(big.Particle(1).Y, 90 + 6 * 52 - 65);
  EXPECT_GE(big.Particle(20).Alpha, 155);
  // The burst goes on long after frame 6, which shows that the report isn't repeated while
  // particles remain.
  while (big.AnyActive() && frame < 200) {
    ++frame;
    big.UpdateAndDraw();
  }
  EXPECT_EQ(fired, std::vector<int>{6});
  EXPECT_FALSE(big.ExplosionPending());
  EXPECT_EQ(sounds->Plays("Bomb"), 1);
  big.Start(0, 0, {1, 1});  // a new start reports again
  frame = 0;
  for (int f = 0; f < 6; ++f) {
    ++frame;
    big.UpdateAndDraw();
  }
  EXPECT_EQ(fired, (std::vector<int>{6, 6}));
  EXPECT_EQ(tiles, (std::vector<TPoint>{{8, 6}, {1, 1}}));
}

TEST_F(HitEffectsTest, HorizontalLightningPeaksOnItsNinthFrameAndLastsThirty) {
  std::vector<int> fired;
  int frame = 0;
  lightning.OnFullEffect = [&](TPoint tile, TLightningType kind) {
    fired.push_back(frame);
    EXPECT_EQ(tile, (TPoint{6, 4}));
    EXPECT_EQ(kind, ltHorizontal);
  };
  TLineExtent line;
  line.FirstCol = 3;
  line.LastCol = 14;
  line.FirstRow = 1;
  line.LastRow = 12;
  // The line covers columns 3 to 14, that is 12 tiles or 624 pixels, and the strip starts at
  // column 3 and not at the clicked tile (6, 4). The tile is used for the row and for the report.
  lightning.Start(391, 90, {6, 4}, line, ltHorizontal);
  EXPECT_EQ(sounds->Plays("Lightning"), 1);
  EXPECT_TRUE(lightning.HitPending());
  while (lightning.Active() && frame < 100) {
    ++frame;
    lightning.UpdateAndDraw();
  }
  EXPECT_EQ(frame, 30);
  EXPECT_EQ(fired, std::vector<int>{9});
  const auto draws = rec.Named("LightningEffect");
  ASSERT_EQ(draws.size(), 30u);
  // Each digit is one frame's picture, counted from 1, and picture f lies f * 128 pixels down the
  // sheet after subtracting 1. The report on frame 9 falls on the first 5, before the 8s on frames
  // 15 and 16.
  const char seq[] = "112233445566778877665544332211";
  for (int i = 0; i < 30; ++i) {
    const TRecordedDraw& d = draws[i];
    const int f = seq[i] - '1';
    ASSERT_TRUE(d.HasSourceRect);
    EXPECT_EQ(d.SourceRect.Left, 0);
    EXPECT_EQ(d.SourceRect.Right, (14 - 3 + 1) * 52);
    EXPECT_EQ(d.SourceRect.Top, f * 128) << i;
    EXPECT_EQ(d.SourceRect.Bottom, (f + 1) * 128) << i;
  }
  const TRecordedDraw& d = draws[0];
  EXPECT_EQ(d.X, 391 + 2 * 52);
  EXPECT_EQ(d.Y, 90 + 3 * 52 - 44);
  EXPECT_EQ(d.Angle, 0);
  EXPECT_EQ(d.Red, 0);
  EXPECT_EQ(d.Green, 185);
  EXPECT_EQ(d.Blue, 255);
  EXPECT_EQ(d.Alpha, 185);
  EXPECT_EQ(d.Blend, 2);
}

TEST_F(HitEffectsTest, VerticalLightningTurnsAboutTheStripsLowerLeftCorner) {
  TLineExtent line;
  line.FirstCol = 1;
  line.LastCol = 16;
  line.FirstRow = 4;
  line.LastRow = 12;
  lightning.Start(391, 90, {2, 9}, line, ltVertical);
  lightning.UpdateAndDraw();
  ASSERT_EQ(rec.Count("LightningEffect"), 1);
  const TRecordedDraw& d = rec.Draws[0];
  EXPECT_EQ(d.X, 391 + 52 - 40);
  EXPECT_EQ(d.Y, 90 + 3 * 52 - 129);
  EXPECT_EQ(d.SourceRect.Right, 9 * 52);
  EXPECT_FLOAT_EQ(d.Angle, 90);
  EXPECT_FLOAT_EQ(d.CenterX, 0);
  EXPECT_FLOAT_EQ(d.CenterY, 1);
  EXPECT_EQ(d.Red, 185);
  EXPECT_EQ(d.Green, 255);
  EXPECT_EQ(d.Blue, 0);
  // On screen the band hangs down the column from just above its first used row.
  const plat::TQuad& q = platform.PendingQuads().back();
  // The unturned strip has its top at 117 and is 128 high, so its lower left corner is at y = 245.
  // The turn leaves that corner in place, and the length of 9 * 52 = 468 then reaches down to 713.
  EXPECT_FLOAT_EQ(q.Corners[3].X, 391 + 52 - 40);
  EXPECT_FLOAT_EQ(q.Corners[3].Y, 90 + 3 * 52 - 1);
  EXPECT_FLOAT_EQ(q.Corners[1].Y, 90 + 3 * 52 - 1 + 9 * 52);
}

TEST_F(HitEffectsTest, LightningOverAnEmptyOrOversizedLineStartsNothing) {
  int fired = 0;
  lightning.OnFullEffect = [&](TPoint, TLightningType) { ++fired; };
  // An extent with nothing set and one of 17 columns, one more than the board has, are both
  // refused before any sound, so a caller can't count on the callback for them.
  TLineExtent empty;  // a line without content
  TLineExtent wide;
  wide.FirstCol = 1;
  wide.LastCol = 17;
  wide.FirstRow = 1;
  wide.LastRow = 12;
  for (const TLineExtent& e : {empty, wide}) {
    lightning.Start(391, 90, {3, 3}, e, ltHorizontal);
    for (int f = 0; f < 40; ++f) lightning.UpdateAndDraw();
  }
  EXPECT_FALSE(lightning.Active());
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(sounds->Plays("Lightning"), 0);
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(HitEffectsTest, PausedLightningHoldsItsPeakAndResetForgetsIt) {
  int fired = 0;
  lightning.OnFullEffect = [&](TPoint, TLightningType) { ++fired; };
  TLineExtent line;
  line.FirstCol = line.FirstRow = 1;
  line.LastCol = 16;
  line.LastRow = 12;
  lightning.Start(391, 90, {1, 1}, line, ltHorizontal);
  for (int f = 0; f < 8; ++f) lightning.UpdateAndDraw();
  lightning.Visible = false;
  // Eight frames have been shown, and the hidden ones don't count, so the very next visible frame
  // is the ninth and reports.
  for (int f = 0; f < 8; ++f) lightning.UpdateAndDraw();
  EXPECT_EQ(fired, 0);
  lightning.Visible = true;
  lightning.UpdateAndDraw();
  EXPECT_EQ(fired, 1);
  lightning.Reset();
  EXPECT_FALSE(lightning.Active());
  EXPECT_FALSE(lightning.HitPending());
}

TEST_F(HitEffectsTest, BlasterSpinKeepsTheBoardBusyForItsGrowthAndSpinningTime) {
  collector.StartForElement(60, 320, 3);
  EXPECT_EQ(collector.WaveTile(), 6);
  int busyFrames = 0, frames = 0;
  while (collector.IsBusy() && frames < 200) {
    collector.UpdateAndDraw();
    ++frames;
    if (collector.IsBusy()) ++busyFrames;
  }
  // Growth from 0.5 by 0.07 reaches 1.0 on the 8th frame, then 35 frames of 30 ms spin.
  EXPECT_EQ(frames, 8 + 35);
  // In state 3 the effect is still drawn but no longer counts as busy, so the board is free before
  // the picture is gone.
  EXPECT_EQ(collector.State(), 3);
  const auto blur = rec.Named("CollectorBlur");
  ASSERT_FALSE(blur.empty());
  // Sheet patterns count from 0: element 3 draws blur 2, and its wave tile 6 draws pattern 5.
  EXPECT_EQ(blur[0].Pattern, 2);  // element 3
  EXPECT_EQ(blur[0].X, 60);
  EXPECT_EQ(blur[0].Y, 320);
  EXPECT_FLOAT_EQ(blur[0].CenterX, 0.5f);
  const auto waves = rec.Named("CollectorWave");
  ASSERT_FALSE(waves.empty());
  EXPECT_EQ(waves[0].Pattern, 5);
  EXPECT_EQ(waves[0].Blend, 2);
  EXPECT_EQ(waves[0].Y, 320 - 51);
  while (collector.State() != 0 && frames < 400) {
    collector.UpdateAndDraw();
    ++frames;
  }
  EXPECT_EQ(collector.State(), 0);
  rec.Clear();
  collector.UpdateAndDraw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(HitEffectsTest, IslandSpinHasNoBlurAndNeverBlocksTheBoard) {
  // Element for each island from 1 to 5. Island 6 has no entry and starts nothing, which is
  // checked after a Reset so that the spin of island 5 can't hide it.
  const uint8_t elements[5] = {2, 1, 3, 6, 4};
  for (uint8_t island = 1; island <= 5; ++island) {
    collector.StartForIsland(634, 338, island);
    EXPECT_TRUE(collector.IslandMode());
    EXPECT_EQ(collector.ElementIndex(), elements[island - 1]);
    EXPECT_FLOAT_EQ(collector.Ring(1).Size, 0.005f);
    EXPECT_EQ(collector.Ring(20).Alpha, 245);
    EXPECT_FALSE(collector.IsBusy());
  }
  for (int f = 0; f < 20; ++f) collector.UpdateAndDraw();
  EXPECT_EQ(rec.Count("CollectorBlur"), 0);
  EXPECT_GT(rec.Count("CollectorWave"), 0);
  collector.Reset();
  collector.StartForIsland(634, 338, 6);
  EXPECT_EQ(collector.State(), 0);
}

TEST_F(HitEffectsTest, RingStepsAvoidNinetyOneTwentyAndOneEighty) {
  std::set<int> steps;
  for (int i = 0; i < 400; ++i) {
    collector.StartForElement(0, 0, 1);
    steps.insert(static_cast<int>(collector.Ring(2).Angle));
  }
  EXPECT_EQ(steps.count(90) + steps.count(120) + steps.count(180), 0u);
  // Steps of 10 from 10 to 200 make 20 values, and leaving out 90, 120 and 180 makes 17. The 400
  // starts are there to let each of them turn up.
  EXPECT_EQ(steps.size(), 17u);
  EXPECT_EQ(*steps.begin(), 10);
  EXPECT_EQ(*steps.rbegin(), 200);
}

TEST(CollectorWaveTiles, ColourOfEveryElementCode) {
  // Indexed by element code: code 3 gives 6, the wave tile seen in the blaster test. A change in
  // the order alters the colours without any other error.
  const int want[18] = {1, 2, 2, 6, 2, 5, 5, 1, 4, 6, 3, 2, 1, 4, 6, 5, 3, 1};
  for (int e = 0; e <= 17; ++e) EXPECT_EQ(TCollectorEffect::WaveTileOf(e), want[e]) << e;
}

}  // namespace
