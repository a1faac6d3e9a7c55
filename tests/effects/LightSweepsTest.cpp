/*
 * Draws three light effects frame by frame and compares the recorded pictures with the effects'
 * own state. The general shine needs Start before it shows, while the play shine cycles by itself
 * between full and dimmed brightness. The global shine waits until a sweep is due, asks its
 * callback for consent and then lights the board diagonal by diagonal. Time passes only through
 * Draw, so frame counts stand for durations.
 */
#include <cmath>

#include "effects/GeneralShineClass.h"
#include "effects/GlobalShineClass.h"
#include "effects/PlayShineClass.h"
#include "tests/effects/EffectsFixture.h"

namespace {

class LightSweepsTest : public EffectsViewTest {
 protected:
  void SetUp() override {
    EffectsViewTest::SetUp();
    const auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(*list, "GeneralShine", 1, 1, 110, 110, white);
    AddFlatSheet(*list, "PlayShine", 1, 1, 200, 200, white);
    AddFlatSheet(*list, "TileShine", 2, 1, 52, 52, white);
  }
  // Runs the sweep's frames and returns, per frame, the tiles drawn as (x, y, frame).
  struct TLitTile {
    // Positions are turned back into tiles counted from 1, using the board origin (391, 90) and 52
    // pixels a tile: x 495 gives 104 / 52 + 1 = 3.
    int X, Y, Frame;
  };
  std::vector<std::vector<TLitTile>> Sweep(int frames) {
    std::vector<std::vector<TLitTile>> out;
    for (int f = 0; f < frames; ++f) {
      rec.Clear();
      global.Draw();
      std::vector<TLitTile> lit;
      for (const auto& d : rec.Named("TileShine"))
        lit.push_back({(d.X - 391) / 52 + 1, (d.Y - 90) / 52 + 1, d.Pattern});
      out.push_back(lit);
    }
    return out;
  }

  TGeneralShine general{list.get()};
  TPlayShine play{list.get()};
  TGlobalShine global{list.get(), place};
};

TEST_F(LightSweepsTest, GeneralShineFadesInOverFiftyOneFramesAndKeepsItsRaysOnRestart) {
  general.Draw();
  EXPECT_TRUE(rec.Draws.empty());  // not started
  general.Left = 1204;
  general.Top = 642;
  general.SizeRatio = 1.5f;
  general.Start();
  general.Draw();
  const auto draws = rec.Named("GeneralShine");
  ASSERT_EQ(draws.size(), 6u);
  for (int i = 1; i <= 6; ++i) {
    const TRecordedDraw& d = draws[i - 1];
    // Rays 1 to 5 measure 115 to 135 pixels and ray 6 measures 170, over a picture of 110. Ray 1
    // at ratio 1.5 is scaled by 115 / 110 * 1.5, about 1.57.
    const double size = i == 6 ? 170 : 110 + 5 * i;
    EXPECT_EQ(d.X, 1204);
    EXPECT_EQ(d.Y, 642);
    EXPECT_FLOAT_EQ(d.ScaleX, static_cast<float>(size / 110) * 1.5f) << i;
    // The fade moves by 0.0033 for each ray drawn, not once a frame, so ray i has seen i steps in
    // the first frame. Six rays add 0.0198 a frame: 0.99 after 50 frames, and the limit of 1 on
    // the 51st.
    EXPECT_EQ(d.Alpha, RoundHalfEven(general.Ray(i).Alpha * (0.0033f * i))) << i;
    EXPECT_NEAR(d.Angle, general.Ray(i).Angle, 1e-4);
    EXPECT_FLOAT_EQ(d.CenterX, 0.5f);
    EXPECT_EQ(d.Blend, 2);
  }
  for (int f = 2; f <= 50; ++f) general.Draw();
  EXPECT_LT(general.FadeIn(), 1.0f);
  general.Draw();
  EXPECT_EQ(general.FadeIn(), 1.0f);
  rec.Clear();
  general.Draw();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(rec.Draws[i - 1].Alpha, general.Ray(i).Alpha);

  const double angle = general.Ray(2).Angle;
  // Start zeroes the fade but leaves the angles, so after one draw the ray has turned by just one
  // more spin.
  general.Start();
  EXPECT_EQ(general.FadeIn(), 0.0f);
  general.Draw();
  double expected = angle + general.Ray(2).Spin;
  if (expected >= 360) expected -= 360;
  EXPECT_DOUBLE_EQ(general.Ray(2).Angle, expected);
}

TEST_F(LightSweepsTest, PlayShineSwellsHoldsAndDims) {
  // Brightness climbs from 0.9 by 0.022 a frame; the fifth step would give 1.01 and is cut to 1.
  const float rising[5] = {0.922f, 0.944f, 0.966f, 0.988f, 1.0f};
  for (int f = 1; f <= 5; ++f) {
    play.Draw();
    EXPECT_NEAR(play.Brightness(), rising[f - 1], 1e-5) << f;
  }
  for (int f = 6; f <= 120; ++f) {
    play.Draw();
    ASSERT_EQ(play.Brightness(), 1.0f) << f;
  }
  rec.Clear();
  play.Draw();  // frame 121: the 3500 ms are over and it dims in the same frame
  EXPECT_NEAR(play.Brightness(), 1 - 0.0135, 1e-5);
  EXPECT_FALSE(play.BrightnessRising());
  const auto draws = rec.Named("PlayShine");
  ASSERT_EQ(draws.size(), 7u);
  for (int i = 1; i <= 7; ++i) {
    const TRecordedDraw& d = draws[i - 1];
    EXPECT_EQ(d.X, 1084);
    EXPECT_EQ(d.Y, 318);
    const float scale = i == 7 ? 2.0f : 1.2f + 0.055f * i;
    EXPECT_FLOAT_EQ(d.ScaleX, scale);
    EXPECT_FLOAT_EQ(d.ScaleY, scale);
    // The drawn alpha matches the brightness read after the draw, so brightness changes before the
    // rays go out.
    EXPECT_EQ(d.Alpha, RoundHalfEven(play.Ray(i).Alpha * play.Brightness()));
    EXPECT_GE(play.Ray(i).Alpha, 100);
    EXPECT_LE(play.Ray(i).Alpha, 130);
    EXPECT_EQ(d.Blend, 2);
  }
  // Frame 121 was already the first dimming step. From 1 down to 0.3 at 0.0135 a frame takes 51.85
  // steps, so the 52nd is cut to 0.3 and turns the direction.
  int dimming = 1;
  while (!play.BrightnessRising() && dimming < 100) {
    play.Draw();
    ++dimming;
  }
  EXPECT_EQ(dimming, 52);
  EXPECT_FLOAT_EQ(play.Brightness(), 0.3f);
  play.Draw();
  EXPECT_NEAR(play.Brightness(), 0.322, 1e-5);
}

TEST_F(LightSweepsTest, GlobalShineAsksOnceAfterShineNowAndSweepsDiagonals) {
  int asked = 0;
  global.OnCanDrawConfirm = [&](bool& canDraw) {
    EXPECT_FALSE(canDraw);  // comes in False
    ++asked;
    canDraw = true;
  };
  global.ShineNow();
  const auto frames = Sweep(40);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(frames[0].size(), 1u);
  EXPECT_EQ(frames[0][0].X, 1);
  EXPECT_EQ(frames[0][0].Y, 1);
  EXPECT_EQ(frames[0][0].Frame, 0);
  // Frame 2: (1, 1) in its second frame, then (1, 2) and (2, 1) begin (column by column).
  ASSERT_EQ(frames[1].size(), 3u);
  EXPECT_EQ(frames[1][0].Frame, 1);
  // The pair is packed into one number: 12 is tile (1, 2) and 21 is tile (2, 1).
  EXPECT_EQ(frames[1][1].X * 10 + frames[1][1].Y, 12);
  EXPECT_EQ(frames[1][2].X * 10 + frames[1][2].Y, 21);
  bool cornerIn27 = false;
  for (const auto& t : frames[26])
    cornerIn27 = cornerIn27 || (t.X == 16 && t.Y == 12 && t.Frame == 0);
  EXPECT_TRUE(cornerIn27);
  // Every tile glints twice, frames 0 then 1, two diagonals wide; then the board is dark.
  int total = 0;
  for (size_t f = 0; f < frames.size(); ++f)
    for (const auto& t : frames[f]) {
      ++total;
      // Tile (16, 12) is the last to light, at indexes 26 and 27, which leaves index 28 dark.
      EXPECT_EQ(static_cast<int>(f), t.X + t.Y - 2 + t.Frame);
    }
  EXPECT_EQ(total, 2 * 16 * 12);
  EXPECT_TRUE(frames[28].empty());
  EXPECT_EQ(global.Diagonal(), 28);
  // The next sweep asks after the full interval.
  Sweep(1000 - 40);
  // 40 and 960 frames make 1000 since ShineNow without a second question; the next frame asks.
  EXPECT_EQ(asked, 1);
  Sweep(1);
  EXPECT_EQ(asked, 2);
}

TEST_F(LightSweepsTest, GlobalShineAsksEveryFrameAfterANoAndPausesWhenHidden) {
  int asked = 0;
  bool answer = false;
  global.OnCanDrawConfirm = [&](bool& canDraw) {
    ++asked;
    canDraw = answer;
  };
  global.ShineNow();
  auto frames = Sweep(5);
  EXPECT_EQ(asked, 5);
  for (const auto& f : frames) EXPECT_TRUE(f.empty());
  global.SetVisible(false);
  Sweep(5);
  EXPECT_EQ(asked, 5);
  global.SetVisible(true);
  answer = true;
  frames = Sweep(2);
  // Only the first of the two frames asks; a sweep under way needs no further consent.
  EXPECT_EQ(asked, 6);
  EXPECT_EQ(frames[0].size(), 1u);
  global.SetVisible(false);
  const int diagonal = global.Diagonal();
  Sweep(10);
  EXPECT_EQ(global.Diagonal(), diagonal);

  TGlobalShine unasked{list.get(), place};
  unasked.ShineNow();
  rec.Clear();
  for (int i = 0; i < 50; ++i) unasked.Draw();  // no handler: no sweep
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(LightSweepsTest, GlobalShineNeverLightsUnusedTilesAndResetStopsASweep) {
  TBoardData board{};
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) board(x, y).ObjectKind = okFruit;
  board(1, 1).ObjectKind = okUnused;
  board(8, 6).ObjectKind = okUnused;
  board(16, 12).ObjectKind = okUnused;
  board(3, 3).ObjectKind = okLocker;  // used
  global.SetBoard(board);
  global.OnCanDrawConfirm = [](bool& canDraw) { canDraw = true; };
  global.ShineNow();
  const auto frames = Sweep(30);
  int total = 0, holes = 0, locker = 0;
  for (const auto& f : frames)
    for (const auto& t : f) {
      ++total;
      holes += (t.X == 1 && t.Y == 1) || (t.X == 8 && t.Y == 6) || (t.X == 16 && t.Y == 12);
      locker += t.X == 3 && t.Y == 3;
    }
  EXPECT_EQ(holes, 0);
  EXPECT_EQ(locker, 2);
  EXPECT_EQ(total, 2 * (16 * 12 - 3));
  // Tile (1, 1) is alone on the first diagonal and unused, so the sweep begins with a dark frame.
  EXPECT_TRUE(frames[0].empty());

  global.ShineNow();
  Sweep(3);
  global.Reset();
  EXPECT_FALSE(global.Swept());
  // Without Reset this would be the eighth frame of a sweep that lights the board for 28.
  EXPECT_TRUE(Sweep(5)[4].empty());
}

}  // namespace
