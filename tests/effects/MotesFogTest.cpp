/*
 * Runs four drifting effects (dust, flowers, butterflies and fog) and the mote helpers frame by
 * frame, where one Draw call is one frame. Draw spawns, moves and paints in a single call, so a
 * test reads the slots afterwards, numbered from 1, and compares them with the draws kept in rec.
 * Clearing rec before a Draw limits the comparison to that frame. Start positions and speeds are
 * random, so the checks rely on ranges, grid spacing or a count kept beside the effect.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "effects/BookButterfliesClass.h"
#include "effects/FeatherFlowersClass.h"
#include "effects/FogClass.h"
#include "effects/MoteDrift.h"
#include "effects/ScreenDustEffectClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

// The effects are members and so exist before SetUp adds the sheets. The sheet sizes matter to the
// tests: 18 and 54 are the widths that dust and flowers must report after LocateImages, and they
// divide the sizes in the scale checks.
class MotesTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "ScreenDustEffect", 3, 1, 18, 18, white);
    AddFlatSheet(*list, "BookEffect1_1", 1, 1, 54, 54, white);
    AddFlatSheet(*list, "PinkButterfly", 4, 2, 28, 28, white);
    AddFlatSheet(*list, "BlueButterfly", 4, 2, 28, 28, white);
    AddFlatSheet(*list, "Fog", 1, 3, 256, 128, white);
  }
  // Declared before dust, which takes it at construction. Dust must notice a later change, because
  // a test sets the flag after the effect already exists.
  bool reducedEffects = false;
  TScreenDustEffect dust{list.get(), reducedEffects};
  TFeatherFlowers flowers{list.get()};
  TBookButterflies butterflies{list.get()};
  TFog fog{list.get()};
};

// A pulse reverses only once it is strictly past a bound, and it keeps the overshoot: 178 + 3
// gives 181 and turns to falling, while exactly 180 goes on rising. Clamping to the bound would
// break the expected values.
TEST(MoteDrift, PulseTurnsPastItsBoundsWithoutClampingAndTheAreaHoldsItsEdges) {
  struct TCase {
    double value, step;
    bool falling;
    double wantValue;
    bool wantFalling;
  };
  const TCase cases[] = {
      {178, 3, false, 181, true},   // past the top: turns, not clamped
      {180, 0, false, 180, false},  // on the bound is inside
      {46, 2, true, 44, false},     // past the bottom
      {45, 0, true, 45, true},
  };
  for (const TCase& c : cases) {
    double v = c.value;
    bool falling = c.falling;
    MotePulse(v, c.step, falling, 45, 180);
    EXPECT_EQ(v, c.wantValue) << c.value;
    EXPECT_EQ(falling, c.wantFalling) << c.value;
  }
  double a = 0.05;
  // The acceleration changes sign only when the speed exceeds the limit in either direction. At
  // exactly 6.0 it stays 0.05, at 6.05 it becomes -0.05, and at -6.05 it turns positive again.
  MoteSpeedTurn(6.0, a, 6);
  EXPECT_EQ(a, 0.05);
  MoteSpeedTurn(6.05, a, 6);
  EXPECT_EQ(a, -0.05);
  MoteSpeedTurn(-6.05, a, 6);
  EXPECT_EQ(a, 0.05);
  const TMoteArea area = TScreenDustEffect::kArea;
  EXPECT_FALSE(area.Outside(-10, -10));
  EXPECT_FALSE(area.Outside(1376, 778));
  EXPECT_TRUE(area.Outside(-10.01, 0));
  EXPECT_TRUE(area.Outside(0, 778.01));
}

TEST_F(MotesTest, ScreenDustAddsOneSpeckAFrameUntilTwelveLive) {
  dust.LocateImages();
  EXPECT_EQ(dust.DustOrigWidth, 18);
  // Each frame spawns into the first free slot, then moves and draws every live speck (one
  // that leaves the area is drawn this last time); with all twelve alive nothing spawns.
  bool sawFull = false;
  for (int f = 1; f <= 3000; ++f) {
    // The count has to be taken before Draw, since a speck that leaves during the frame is still
    // drawn but no longer counted afterwards. With 11 live specks one spawns and 12 are drawn.
    const int before = dust.ActiveCount();
    rec.Clear();
    dust.Draw();
    const int drawn = rec.Count("ScreenDustEffect");
    ASSERT_EQ(drawn, before < 12 ? before + 1 : 12) << f;
    sawFull = sawFull || before == 12;
    for (int s = 1; s <= 12; ++s) {
      const TDriftMote& m = dust.Mote(s);
      // A speck that left the area in this frame is already inactive here, so the ones that remain
      // must lie within the bounds.
      if (!m.Active) continue;
      EXPECT_GE(m.Kind, 1);
      EXPECT_LE(m.Kind, 3);
      EXPECT_FALSE(TScreenDustEffect::kArea.Outside(m.X, m.Y));
    }
  }
  EXPECT_TRUE(sawFull);
  dust.Clear();
  rec.Clear();
  // After Clear, slot 1 is the first free slot, so this frame draws exactly one speck and record 0
  // belongs to Mote(1). The values match because drawing comes after the move.
  dust.Draw();
  const TDriftMote& m = dust.Mote(1);
  const TRecordedDraw d = rec.Named("ScreenDustEffect")[0];
  EXPECT_EQ(d.X, RoundHalfEven(m.X));
  EXPECT_EQ(d.Y, RoundHalfEven(m.Y));
  EXPECT_EQ(d.Pattern, m.Kind - 1);
  EXPECT_FLOAT_EQ(d.ScaleX, static_cast<float>(m.Size / 18));
  EXPECT_EQ(d.Alpha, RoundHalfEven(m.Alpha));
  EXPECT_EQ(d.Blend, 2);
}

TEST(MoteDrift, SpecksSpawnOnATwelveByEightGridWithTheirStartingValues) {
  // With a fixed seed, 400 spawns are enough to meet each of the 12 columns and 8 rows, so the set
  // sizes below are exact.
  SetRandomSeed(4242);
  const TMoteSettings s{6, 7, 9, 45, 180, 15, 3};
  std::set<double> xs, ys;
  for (int i = 0; i < 400; ++i) {
    TDriftMote m;
    SpawnMote(m, TScreenDustEffect::kArea, s);
    xs.insert(m.X);
    ys.insert(m.Y);
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.Size, 7);
    EXPECT_EQ(m.Alpha, 15);
    EXPECT_FALSE(m.AlphaFalling || m.SizeShrinking);
    EXPECT_GE(m.AlphaStep, 0);
    EXPECT_LE(m.AlphaStep, 3);
    // Dividing by the unit turns speed and acceleration back into whole step counts: VX is at most
    // 4 steps of 0.19, or 0.76, and AX at most 3 steps of 0.05, or 0.15.
    const double kx = m.VX / 0.19, ka = m.AX / 0.05;
    EXPECT_NEAR(kx, std::round(kx), 1e-9);
    EXPECT_LE(std::fabs(kx), 4 + 1e-9);
    EXPECT_LE(std::fabs(m.VY / 0.19), 3 + 1e-9);
    EXPECT_NEAR(ka, std::round(ka), 1e-9);
    EXPECT_LE(std::fabs(ka), 3 + 1e-9);
  }
  ASSERT_EQ(xs.size(), 12u);  // 115 pixels apart from the area's left edge
  ASSERT_EQ(ys.size(), 8u);   // 98 apart from its top
  EXPECT_EQ(*xs.begin(), -10);
  EXPECT_EQ(*xs.rbegin(), -10 + 11 * 115);
  EXPECT_EQ(*ys.rbegin(), -10 + 7 * 98);
}

TEST_F(MotesTest, ReducedEffectsStopTheScreenDustButNotTheBookMotes) {
  // Set after construction on purpose: the dust has to follow the live setting and must not even
  // spawn, while flowers and butterflies go on drawing.
  reducedEffects = true;
  for (int f = 0; f < 20; ++f) {
    dust.Draw();
    flowers.Draw();
    butterflies.Draw();
    fog.Draw();
  }
  EXPECT_EQ(dust.ActiveCount(), 0);
  EXPECT_EQ(rec.Count("ScreenDustEffect"), 0);
  EXPECT_GT(rec.Count("BookEffect1_1"), 0);
  EXPECT_GT(rec.Count("PinkButterfly"), 0);
}

TEST_F(MotesTest, FeatherFlowersWobbleWithNormalBlending) {
  flowers.LocateImages();
  EXPECT_EQ(flowers.DustOrigWidth, 54);
  flowers.MoveStepSpeedLimit = 2;
  flowers.MinSize = 24;
  flowers.MaxSize = 36;
  flowers.MinAlpha = 170;
  flowers.MaxAlpha = 210;
  flowers.Reset();
  // Flowers fill their six slots over several frames, so eight frames leave two to spare before
  // the count is checked.
  for (int f = 0; f < 8; ++f) flowers.Draw();
  EXPECT_EQ(flowers.ActiveCount(), 6);
  rec.Clear();
  flowers.Draw();
  const auto draws = rec.Named("BookEffect1_1");
  ASSERT_EQ(draws.size(), 6u);
  for (int s = 1; s <= 6; ++s) {
    // Draws come in slot order, which lets record s - 1 be compared with slot s. The drawn angle
    // is the current wobble value, swinging between a random minimum near -14 and a maximum near
    // 14.
    const TRecordedDraw& d = draws[s - 1];
    const TValueUpDown& w = flowers.Wobble(s);
    EXPECT_GE(w.Min, -16);
    EXPECT_LE(w.Min, -12);
    EXPECT_GE(w.Max, 12);
    EXPECT_LE(w.Max, 16);
    EXPECT_FLOAT_EQ(d.Angle, w.Value);
    EXPECT_FLOAT_EQ(d.CenterX, 0.5f);
    EXPECT_EQ(d.Blend, 0);
    EXPECT_EQ(d.Pattern, 0);
    EXPECT_FLOAT_EQ(d.ScaleX, static_cast<float>(flowers.Mote(s).Size / 54));
  }
  flowers.Reset();
  EXPECT_EQ(flowers.ActiveCount(), 0);
}

TEST_F(MotesTest, ButterfliesBeyondTheVisibleCountsWaitInTheirSlots) {
  butterflies.SetVisiblePinkButterflies(0);
  butterflies.SetVisibleBlueButterflies(0);
  butterflies.Draw();
  EXPECT_EQ(butterflies.Butterfly(1).Active, false);  // returns at once: no spawn
  // Requests above the slot counts are cut down: 9 pink becomes 6 and 7 blue becomes 4.
  butterflies.SetVisiblePinkButterflies(9);
  butterflies.SetVisibleBlueButterflies(7);
  EXPECT_EQ(butterflies.VisiblePinkButterflies(), 6);
  EXPECT_EQ(butterflies.VisibleBlueButterflies(), 4);

  butterflies.SetVisiblePinkButterflies(2);
  butterflies.SetVisibleBlueButterflies(0);
  // Ten frames fill ten slots, including those beyond the visible counts. Blue holds slots 1 to 4
  // and pink 5 to 10, so with two pink visible only slots 5 and 6 should move from here on.
  for (int f = 0; f < 10; ++f) butterflies.Draw();
  for (int s = 1; s <= 10; ++s) EXPECT_TRUE(butterflies.Butterfly(s).Active) << s;
  const double blueX = butterflies.Butterfly(1).X, pink3X = butterflies.Butterfly(7).X;
  rec.Clear();
  butterflies.Draw();
  EXPECT_EQ(rec.Count("PinkButterfly"), 2);
  EXPECT_EQ(rec.Count("BlueButterfly"), 0);
  EXPECT_EQ(butterflies.Butterfly(1).X, blueX);
  EXPECT_EQ(butterflies.Butterfly(7).X, pink3X);
  const auto pinks = rec.Named("PinkButterfly");
  for (int i = 0; i < 2; ++i) {
    const auto& b = butterflies.Butterfly(5 + i);  // the first two pink slots
    // A butterfly with Facing set is drawn 0.6 of a tile width further left. The width is 21 here,
    // giving 12.6 pixels, because this test never calls LocateImages; the flap test does and gets
    // 28.
    EXPECT_EQ(pinks[i].X, RoundHalfEven(b.Facing ? b.X - 0.6 * 21 : b.X)) << i;
    EXPECT_EQ(pinks[i].Y, RoundHalfEven(b.Y)) << i;
  }

  butterflies.SetVisibleBlueButterflies(1);
  // The switch hides blue even though its visible count is 1; turning it back on needs no new
  // count.
  butterflies.BlueEnabled = false;
  rec.Clear();
  butterflies.Draw();
  EXPECT_EQ(rec.Count("BlueButterfly"), 0);
  butterflies.BlueEnabled = true;
  rec.Clear();
  butterflies.Draw();
  EXPECT_EQ(rec.Count("BlueButterfly"), 1);
}

// A new butterfly's first direction is taken against the slot's previous position, which a
// spawn leaves alone: (0, 0) in a fresh slot, so anything right of X 0 counts as flying right.
TEST_F(MotesTest, AFreshButterflysFirstDirectionIsTakenFromPositionZero) {
  int contraryLeft = 0;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SetRandomSeed(seed);
    TBookButterflies b{nullptr};
    b.SetVisiblePinkButterflies(0);
    b.SetVisibleBlueButterflies(1);
    b.Draw();
    const auto& blue = b.Butterfly(1);
    // Facing starts at 0, which means left, so an X above 0 counts as one contrary frame and adds
    // one FrameInterval. A butterfly that spawned at -45 adds nothing.
    EXPECT_EQ(blue.FacingTimer, blue.X > 0 ? FrameInterval : 0) << seed;
    // The spawn points lie 118 pixels apart from -45; the first move is under a pixel.
    const double spawnX = -45 + 118 * std::round((blue.X + 45) / 118);
    // Example: an X of 72.6 rounds to the spawn point 73, so the butterfly really moved left
    // although its timer counted a move to the right.
    if (blue.X > 0 && blue.X < spawnX) ++contraryLeft;  // flew left, yet counted
  }
  EXPECT_GT(contraryLeft, 0);
}

TEST_F(MotesTest, ButterfliesFlapAndTurnAfterTwelveContraryFrames) {
  butterflies.LocateImages();
  butterflies.MinSizeRatio = 0.4f;
  butterflies.MaxSizeRatio = 0.48f;
  butterflies.SetVisiblePinkButterflies(1);
  butterflies.SetVisibleBlueButterflies(1);
  const auto& blue = butterflies.Butterfly(1);
  butterflies.Draw();  // spawns and flies once (flap position 2)
  // The first Draw may already have counted a contrary frame, so the tally starts from the timer
  // instead of zero; otherwise the turn would be expected one frame late.
  int contrary = blue.FacingTimer / FrameInterval, turns = 0;
  std::vector<int> patterns;
  for (int f = 0; f < 600 && blue.Active; ++f) {
    const uint8_t facing = blue.Facing;
    const double prevX = blue.X;
    const bool wasActive = blue.Active;
    rec.Clear();
    butterflies.Draw();
    if (!wasActive) continue;
    const uint8_t movingRight = blue.X > prevX ? 1 : 0;
    // The tally is cumulative: frames that agree with the facing do not reset it. The twelfth
    // contrary frame turns the butterfly and starts the count again.
    if (movingRight != facing) ++contrary;
    if (contrary == 12) {
      EXPECT_EQ(blue.Facing, movingRight) << f;
      contrary = 0;
      ++turns;
    } else {
      EXPECT_EQ(blue.Facing, facing) << f;
    }
    const auto draws = rec.Named("BlueButterfly");
    ASSERT_EQ(draws.size(), 1u);
    const TRecordedDraw& d = draws[0];
    EXPECT_FLOAT_EQ(d.ScaleX, static_cast<float>(blue.Size));
    EXPECT_FLOAT_EQ(d.ScaleY, static_cast<float>(blue.Size * 1.45 * 0.6f));
    EXPECT_EQ(d.Blend, 0);
    EXPECT_EQ(d.Alpha, 255);
    // Each facing has its own four tiles, tilt offset and rotation centre. Tiles 4 to 7 belong to
    // the right, so 4 is subtracted to compare both facings with one flap sequence.
    if (blue.Facing == 0) {
      EXPECT_EQ(d.X, RoundHalfEven(blue.X));
      EXPECT_NEAR(d.Angle, blue.VX * 10 - 15, 1e-4);
      EXPECT_FLOAT_EQ(d.CenterX, 6.0f / 28);
      patterns.push_back(d.Pattern);
    } else {
      EXPECT_EQ(d.X, RoundHalfEven(blue.X - 0.6 * 28));
      EXPECT_NEAR(d.Angle, blue.VX * 10 + 15, 1e-4);
      EXPECT_FLOAT_EQ(d.CenterX, 30.0f / 28);
      patterns.push_back(d.Pattern - 4);
    }
    EXPECT_FLOAT_EQ(d.CenterY, 35.0f / 28);
  }
  EXPECT_GT(turns, 0);
  // "123432" from position 3 on: frames 2 3 2 1 0 1 of the facing's four.
  const int start[6] = {2, 3, 2, 1, 0, 1};
  // More than two full rounds of six are required, so that the repetition is tested too. A turn
  // must not restart the sequence.
  ASSERT_GT(patterns.size(), 12u);
  for (size_t i = 0; i < patterns.size(); ++i) EXPECT_EQ(patterns[i], start[i % 6]) << i;
}

TEST_F(MotesTest, FogResetStartsWithPuffsSpreadAcrossTheScreen) {
  fog.TopLimit = 250;
  fog.AlphaAdd = 50;
  fog.Reset();
  // A puff that starts between X 1366 and 1516 and moves one pixel a frame lasts 1747 to 1897
  // frames until -381. With one new puff per hundred frames, 17 to 19 are alive at a time.
  EXPECT_GE(fog.ActiveCount(), 17);
  EXPECT_LE(fog.ActiveCount(), 19);
  int minX = 99999, maxX = -99999;
  for (int s = 1; s <= 20; ++s) {
    const auto& p = fog.Puff(s);
    if (!p.Active) continue;
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    // Puffs sit on rows 165 pixels apart, counted from TopLimit, so rows such as 250 and 415 are
    // valid.
    EXPECT_EQ((p.Y - 250) % 165, 0);
    EXPECT_GE(p.Scale, 1.0f - 0.003f);
    EXPECT_LE(p.Scale, 1.5f + 0.004f);
  }
  EXPECT_LT(minX, 0);
  EXPECT_GT(maxX, 1100);
  fog.Draw();
  const auto draws = rec.Named("Fog");
  ASSERT_EQ(static_cast<int>(draws.size()), fog.ActiveCount());
  const auto& p = fog.Puff(1);
  ASSERT_TRUE(p.Active);
  const TRecordedDraw& d = draws[0];
  EXPECT_EQ(d.X, p.X);
  EXPECT_EQ(d.Y, p.Y);
  // AlphaAdd is applied only when drawing; the puff keeps its own alpha.
  EXPECT_EQ(d.Alpha, 50 + p.Alpha);
  EXPECT_EQ(d.Pattern, p.Kind - 1);
  EXPECT_FLOAT_EQ(d.ScaleX, p.Scale);
  EXPECT_FLOAT_EQ(d.CenterX, 0.5f);
  EXPECT_EQ(d.Blend, 0);
}

TEST_F(MotesTest, FogPuffsComeEveryHundredFramesAndEndPastTheLeftEnd) {
  for (TFogKind kind : {TFogKind::fkBurrikVillage, TFogKind::fkWorldMap}) {
    TFog f{list.get()};
    f.Kind = kind;
    f.TopLimit = 200;
    // The first puff comes in frame 100, not at once, so 99 frames must leave the fog empty.
    for (int i = 0; i < 99; ++i) f.Draw();
    EXPECT_EQ(f.ActiveCount(), 0);
    f.Draw();
    ASSERT_EQ(f.ActiveCount(), 1);
    const auto& p = f.Puff(1);
    EXPECT_EQ((p.X + 1 - 1366) % 25, 0);  // moved once in its first frame
    EXPECT_GE(p.X, 1365);
    EXPECT_LE(p.X, 1365 + 150);
    EXPECT_EQ((p.Y - 200) % 165, 0);
    if (kind == TFogKind::fkWorldMap)
      EXPECT_TRUE(p.Alpha == 45 || p.Alpha == 51 || p.Alpha == 57);
    else
      EXPECT_TRUE(p.Alpha == 22 || p.Alpha == 25 || p.Alpha == 28);
    int lastX = p.X;
    // The loop stops in the very frame the puff ends, before a new puff could take slot 1 behind
    // the reference. Steps of one pixel make the final -381 exact for any start column.
    while (p.Active) {
      lastX = p.X;
      rec.Clear();
      f.Draw();
    }
    EXPECT_EQ(lastX, -380);
    EXPECT_EQ(p.X, -381);
    // Drawn once more in the frame it ends, like every puff the frame steps.
    const auto last = rec.Named("Fog");
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const auto& d) { return d.X == -381; }));
  }
}

}  // namespace
