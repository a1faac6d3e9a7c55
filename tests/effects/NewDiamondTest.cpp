/*
 * Follows a gem from its board tile to the screen centre and on to its slot, and checks a separate
 * burst of twenty butterflies. State goes from 1 in flight through 2 at the centre to 4, when only
 * the rays fade, and back to 0. The gem's callbacks store their name with the current frame
 * number, so tests can check both the moment and the number of events. The butterflies are checked
 * by stepping a copy of their numbers beside Draw.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "effects/DiamondButterfliesClass.h"
#include "effects/NewDiamondEffectClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class NewDiamondTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "DiamondsBig", 2, 1, 169, 172, white);
    AddFlatSheet(*list, "DiamondShine", 1, 1, 259, 259, white);
    for (int k = 1; k <= 3; ++k)
      AddFlatSheet(*list, "DiamondButterfly" + std::to_string(k), 1, 5, 64, 64, white);
    // The callbacks only log, except for the stars request, which also keeps the gem's size at
    // that moment, because the size goes on changing afterwards.
    gem.OnArrivedToCenter = [this] { events.push_back({frame, "centre"}); };
    gem.OnStretchingStarsEffectRequest = [this] {
      events.push_back({frame, "stars"});
      starsSize = gem.Size();
    };
    gem.OnStretchingFinished = [this] { events.push_back({frame, "finished"}); };
    gem.OnFlowerArrivedOnRoot = [this] { events.push_back({frame, "root"}); };
  }
  void Frame() {
    // Counted before Draw, so an event raised inside Draw carries the number of the frame being
    // drawn and the first frame is 1.
    ++frame;
    gem.Draw();
  }
  // Gives the frame of the first matching event, or -1 if there was none. Repeats stay hidden
  // here, which is why tests also use CountOf.
  int FrameOf(const std::string& name) const {
    for (const auto& e : events)
      if (e.second == name) return e.first;
    return -1;
  }
  int CountOf(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e.second == name;
    return n;
  }

  TNewDiamondEffect gem{list.get(), place};
  TDiamondButterflies butterflies{list.get()};
  int frame = 0;
  int starsSize = 0;
  std::vector<std::pair<int, std::string>> events;
};

TEST_F(NewDiamondTest, PotionFliesToTheMiddleStandsAndLandsOnItsSlot) {
  gem.LocateImages();
  const TPoint root{680 + 33, 10 + 8};
  gem.Start({1, 1}, 7, root);
  // Tiles are 52 pixels wide and the board begins at (391, 90), so the centre of tile (1, 1) is
  // 391 + 26 = 417 and 90 + 26 = 116.
  EXPECT_EQ(gem.PosX(), 417);
  EXPECT_EQ(gem.PosY(), 116);
  EXPECT_TRUE(gem.IsBusy());
  for (int f = 1; f <= 10; ++f) Frame();
  EXPECT_EQ(gem.State(), 1);
  Frame();
  EXPECT_EQ(RoundHalfEven(gem.PosX()), 683);
  EXPECT_EQ(RoundHalfEven(gem.PosY()), 384);
  EXPECT_EQ(gem.State(), 2);
  EXPECT_EQ(FrameOf("centre"), 11);
  // The stars are tied to the size, not to the arrival. Growing 11 a frame from 52, the gem has
  // 162 after ten frames and would have 173 after eleven, so it stops at 169. Here that happens to
  // be the arrival frame as well.
  EXPECT_EQ(FrameOf("stars"), 11);
  EXPECT_EQ(starsSize, 169);
  while (gem.State() != 4 && frame < 400) Frame();
  // Sixty frames after the arrival in frame 11.
  EXPECT_EQ(FrameOf("finished"), 71);
  EXPECT_EQ(RoundHalfEven(gem.PosX()), root.X);
  EXPECT_EQ(RoundHalfEven(gem.PosY()), root.Y);
  EXPECT_EQ(gem.Size(), 70);  // the shrink stops exactly there
  const int landed = FrameOf("root");
  EXPECT_EQ(landed, frame);
  EXPECT_FALSE(gem.IsBusy());  // a new potion may start while the rays fade
  while (gem.State() != 0 && frame < 1000) Frame();
  // The fade lasts 4000 at 30 a frame; 133 frames give 3990, so the 134th ends it.
  EXPECT_EQ(frame - landed, 134);
  EXPECT_EQ(CountOf("stars"), 1);
  EXPECT_EQ(CountOf("root"), 1);
  EXPECT_EQ(CountOf("centre"), 1);
  EXPECT_EQ(CountOf("finished"), 1);
  rec.Clear();
  Frame();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(NewDiamondTest, GemDrawsCentredOverItsShadowWithFiveRays) {
  gem.Start({1, 1}, 8, {713, 18});
  for (int f = 0; f < 3; ++f) Frame();
  rec.Clear();
  Frame();
  // Four frames of growth make 52 + 44 = 96.
  const int size = 52 + 4 * 11;
  EXPECT_EQ(gem.Size(), size);
  const auto gems = rec.Named("DiamondsBig");
  ASSERT_EQ(gems.size(), 2u);
  const int cx = RoundHalfEven(gem.PosX()), cy = RoundHalfEven(gem.PosY());
  const int h = size / 2;
  // The sheet tile is larger than the gem, so half the difference is taken off the position: (172
  // - 96) / 2 moves it up by 38. Width and height differ, hence the two separate offsets.
  const int dx = RoundHalfEven(-(169 - size) / 2.0), dy = RoundHalfEven(-(172 - size) / 2.0);
  // The shadow has to be recorded first, so that the gem is painted over it. It is the same tile
  // in black, moved by (10, 13).
  const TRecordedDraw& shadow = gems[0];
  const TRecordedDraw& g = gems[1];
  EXPECT_EQ(shadow.X, cx - h + 10 + dx);
  EXPECT_EQ(shadow.Y, cy - h + 13 + dy);
  EXPECT_EQ(shadow.Red + shadow.Green + shadow.Blue, 0);
  EXPECT_EQ(shadow.Alpha, 90);
  EXPECT_EQ(g.X, cx - h + dx);
  EXPECT_EQ(g.Y, cy - h + dy);
  EXPECT_EQ(g.Red, 255);
  EXPECT_EQ(g.Alpha, 255);
  EXPECT_EQ(g.Pattern, 1);  // potion 2
  EXPECT_EQ(g.Blend, 0);
  EXPECT_FLOAT_EQ(g.ScaleX, size / 169.0f);
  EXPECT_FLOAT_EQ(g.ScaleY, size / 172.0f);
  EXPECT_FLOAT_EQ(g.CenterX, 0.5f);
  EXPECT_LE(std::fabs(g.Angle), 9.0f);
  const auto rays = rec.Named("DiamondShine");
  ASSERT_EQ(rays.size(), 5u);
  // Each ray is larger than the gem by its own amount; the first is scaled to (96 + 17) / 259.
  const int sizeAdd[5] = {17, 34, 51, 68, 98};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rays[i].X, cx - 125);
    EXPECT_EQ(rays[i].Y, cy - 138);
    EXPECT_FLOAT_EQ(rays[i].ScaleX, (size + sizeAdd[i]) / 259.0f) << i;
    EXPECT_EQ(rays[i].Alpha, gem.Ray(i + 1).Alpha);
    EXPECT_EQ(rays[i].Blend, 2);
  }
}

TEST_F(NewDiamondTest, AtTheSlotOnlyTheRaysShowAndFadeOut) {
  gem.Start({16, 12}, 7, {700, 20});
  while (gem.State() != 4) Frame();
  const int cx = RoundHalfEven(gem.PosX()), cy = RoundHalfEven(gem.PosY());
  // Starts far above any real sum, so the final check fails if no fading frame was ever drawn.
  int lastAlphaSum = 1 << 30;
  for (int f = 1; gem.State() == 4; ++f) {
    rec.Clear();
    Frame();
    // The frame that ends the fade sets State to 0 and must not be held to the five-ray check.
    if (gem.State() == 0) break;
    EXPECT_EQ(rec.Count("DiamondsBig"), 0);
    const auto rays = rec.Named("DiamondShine");
    ASSERT_EQ(rays.size(), 5u);
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(rays[i].X, cx - 139);
      EXPECT_EQ(rays[i].Y, cy - 150);
      const int add = gem.Ray(i + 1).SizeAdd;
      // At the slot a ray loses a quarter of its extra size in whole numbers: 17 becomes 17 - 4 =
      // 13, for a width of 83 with the gem at 70.
      EXPECT_FLOAT_EQ(rays[i].ScaleX, (70 + add - add / 4) / 259.0f);
      // The fade is taken from the ray's own alpha and stops at 0. In frame 20 it is 20; in frame
      // 133, the last one drawn, it has reached 135.
      const int fade = RoundHalfEven(f * 30 / 4000.0 * 135);
      EXPECT_EQ(rays[i].Alpha, std::max(gem.Ray(i + 1).Alpha - fade, 0)) << f;
      sum += rays[i].Alpha;
    }
    lastAlphaSum = sum;
  }
  EXPECT_EQ(lastAlphaSum, 0);
}

TEST_F(NewDiamondTest, GemStartingNearTheMiddleAsksForStarsWhileStanding) {
  gem.Start({7, 6}, 7, {713, 18});  // centre (729, 376): two frames from the middle
  Frame();
  Frame();
  EXPECT_EQ(gem.State(), 2);
  EXPECT_EQ(FrameOf("centre"), 2);
  for (int f = 0; f < 40; ++f) Frame();
  // The gem arrives in frame 2 but is still growing, so the request waits until size 169 in frame
  // 11. The remaining frames show that it isn't repeated.
  EXPECT_EQ(FrameOf("stars"), 11);
  EXPECT_EQ(CountOf("stars"), 1);
  EXPECT_EQ(gem.Size(), 169);
}

TEST_F(NewDiamondTest, PausedGemWaitsAndARestartBeginsAgainWithoutEvents) {
  gem.Start({1, 1}, 7, {713, 18});
  for (int f = 0; f < 5; ++f) Frame();
  const double x = gem.PosX();
  gem.SetVisible(false);
  rec.Clear();
  // A hidden gem neither moves nor draws, and fifty frames would be more than enough to reach the
  // centre and raise events if it did.
  for (int f = 0; f < 50; ++f) Frame();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(gem.PosX(), x);
  EXPECT_TRUE(events.empty());
  gem.SetVisible(true);
  // Starting over in mid-flight drops the old flight without events and resets size and position;
  // column 10 has its centre at 391 + 468 + 26 = 885.
  gem.Start({10, 2}, 8, {713, 18});
  EXPECT_EQ(gem.PosX(), 391 + 9 * 52 + 26);
  EXPECT_EQ(gem.Size(), 52);
  EXPECT_EQ(gem.AcquiredFlowerIdx, 8);
  gem.Reset();
  EXPECT_EQ(gem.State(), 0);
  EXPECT_FALSE(gem.IsBusy());
  rec.Clear();
  Frame();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(NewDiamondTest, ANewPotionDuringTheFadeTakesTheRaysAlong) {
  gem.Start({1, 1}, 7, {713, 18});
  while (gem.State() != 4) Frame();
  for (int f = 0; f < 20; ++f) Frame();
  gem.Start({1, 1}, 8, {713, 18});
  rec.Clear();
  Frame();
  const auto rays = rec.Named("DiamondShine");
  ASSERT_EQ(rays.size(), 5u);
  // The rays leave the slot and use the flight offset of 125 again, around the new gem, instead of
  // the 139 used while fading.
  EXPECT_EQ(rays[0].X, RoundHalfEven(gem.PosX()) - 125);
  EXPECT_EQ(rec.Count("DiamondsBig"), 2);
}

TEST_F(NewDiamondTest, ButterflyBurstAvoidsSlowSpeedsAndLivesUntilItsAlphaRunsOut) {
  std::set<double> speeds;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SetRandomSeed(seed);
    butterflies.Burst(660, 357);
    ASSERT_EQ(butterflies.ActiveCount(), 20);
    for (int s = 1; s <= 20; ++s) {
      const auto& b = butterflies.Butterfly(s);
      for (double v : {b.VX, b.VY}) {
        EXPECT_FALSE(v >= -0.384 && v <= 0.384) << v;
        // Rounded to thousandths so that floating-point noise doesn't split one speed into several
        // set entries.
        speeds.insert(std::round(v * 1000) / 1000);
      }
      EXPECT_LE(std::fabs(b.X - 660), 27);
      EXPECT_LE(std::fabs(b.Y - 357), 27);
      EXPECT_EQ(b.Alpha, 225);
      EXPECT_FLOAT_EQ(b.Size, 0.3f);
    }
  }
  // -0.3, 0 and 0.3 all became 0.448; other speeds stand.
  EXPECT_EQ(speeds.count(0.448), 1u);
  EXPECT_EQ(speeds.count(0.6), 1u);
  EXPECT_EQ(speeds.count(-0.6), 1u);
  EXPECT_EQ(speeds.count(-0.3) + speeds.count(0.3) + speeds.count(0.0), 0u);

  // Every butterfly is drawn once more at MinAlpha when its alpha falls below it: from 225
  // at 0.8 to 1.88 a frame, 110 to 257 frames on.
  butterflies.Burst(660, 357);
  int frames = 0;
  // Size 21 lets slots 1 to 20 serve directly as indexes. A lastAlpha of -1 would mean that the
  // slot was never drawn.
  std::vector<int> lastAlpha(21, -1), ended(21, 0), expected(21, 0);
  for (int s = 1; s <= 20; ++s) {
    float alpha = 225;
    const float step = butterflies.Butterfly(s).AlphaStep;
    // Counts by repeated subtraction in float instead of a division, since rounding over so many
    // steps could shift the end by a frame. The frame that falls below 20 is included.
    do {
      alpha -= step;
      ++expected[s];
    } while (alpha >= 20);
  }
  while (butterflies.ActiveCount() > 0 && frames < 400) {
    rec.Clear();
    bool alive[21];
    // Remembered before Draw, because a butterfly that ends in this frame is still drawn. Only
    // with this snapshot does k stay in step with the slots.
    for (int s = 1; s <= 20; ++s) alive[s] = butterflies.Butterfly(s).Active;
    butterflies.Draw();
    ++frames;
    int k = 0;
    for (int s = 1; s <= 20; ++s) {
      if (!alive[s]) continue;
      const TRecordedDraw& d = rec.Draws[k++];
      const auto& b = butterflies.Butterfly(s);
      EXPECT_TRUE(std::isfinite(d.Angle));
      EXPECT_GE(d.Angle, 90.0f);
      EXPECT_LT(d.Angle, 450.0f);
      EXPECT_LE(d.ScaleX, 0.8f);
      EXPECT_LE(std::fabs(b.VX), 4.8 + 1e-6);
      EXPECT_EQ(d.Blend, 2);
      EXPECT_EQ(d.Name, "DiamondButterfly" + std::to_string(b.Colour));
      lastAlpha[s] = d.Alpha;
      if (!b.Active) ended[s] = frames;
    }
  }
  EXPECT_GE(frames, 110);
  EXPECT_LE(frames, 257);
  for (int s = 1; s <= 20; ++s) {
    EXPECT_EQ(lastAlpha[s], 20) << s;
    EXPECT_EQ(ended[s], expected[s]) << s;
  }
}

TEST_F(NewDiamondTest, ButterflyFlapAsksForSixFramesAndPauseFreezesThem) {
  butterflies.Burst(660, 357);
  std::vector<int> frames;
  for (int f = 0; f < 20; ++f) {
    rec.Clear();
    butterflies.Draw();
    frames.push_back(rec.Draws[0].Pattern);
  }
  // "1234565432": frame 5 is asked for; the image list shows the sheet's last tile for it.
  const int seq[10] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1};
  // The flap starts at an unknown position, so each of the ten shifts is tried against two full
  // rounds. -1 means that none fits.
  const int offset = [&] {
    for (int o = 0; o < 10; ++o) {
      bool ok = true;
      for (int i = 0; i < 20 && ok; ++i) ok = frames[i] == seq[(o + i) % 10];
      if (ok) return o;
    }
    return -1;
  }();
  EXPECT_GE(offset, 0);
  EXPECT_NE(std::find(frames.begin(), frames.end(), 5), frames.end());

  // A copy, not a reference; otherwise the checks after the pause would compare the slot with
  // itself.
  const auto before = butterflies.Butterfly(1);
  butterflies.SetVisible(false);
  rec.Clear();
  for (int f = 0; f < 30; ++f) butterflies.Draw();
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(butterflies.Butterfly(1).X, before.X);
  EXPECT_EQ(butterflies.Butterfly(1).Alpha, before.Alpha);
  butterflies.SetVisible(true);
  butterflies.Clear();
  EXPECT_EQ(butterflies.ActiveCount(), 0);
}

}  // namespace
