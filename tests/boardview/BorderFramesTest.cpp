#include <string>
#include <vector>

#include "board/BoardBorderClass.h"
#include "board/LockerFramesClass.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

class BorderTest : public ViewTest {
 protected:
  void SetUp() override { ViewTest::SetUp(); }
  TBoardBorder border{list.get(), place};
};

TEST_F(BorderTest, FullBoardCornersAndStraightEdges) {
  border.SetBoard(FullBoard());
  // Board corners: top-left 4/3, top-right 4/5, bottom-left 2/3, bottom-right 2/5.
  EXPECT_EQ(border.Segment(1, 1, 0), 4);
  EXPECT_EQ(border.Segment(1, 1, 6), 3);
  EXPECT_EQ(border.Segment(1, 1, 1), 1);
  EXPECT_EQ(border.Segment(1, 1, 7), 1);
  EXPECT_EQ(border.Segment(16, 1, 1), 4);
  EXPECT_EQ(border.Segment(16, 1, 2), 5);
  EXPECT_EQ(border.Segment(1, 12, 4), 2);
  EXPECT_EQ(border.Segment(1, 12, 7), 3);
  EXPECT_EQ(border.Segment(16, 12, 5), 2);
  EXPECT_EQ(border.Segment(16, 12, 3), 5);
  // Straight pieces along the edges, nothing inside.
  EXPECT_EQ(border.Segment(8, 1, 0), 1);
  EXPECT_EQ(border.Segment(8, 12, 5), 1);
  EXPECT_EQ(border.Segment(16, 6, 2), 1);
  for (int s = 0; s < 8; ++s) EXPECT_EQ(border.Segment(8, 6, s), 0);

  // The corner segment frames as drawn.
  border.FadeIn();
  for (int f = 0; f < 60; ++f) border.Draw();
  rec.Clear();
  border.Draw();
  const int x1 = 391 - 11, y1 = 90 - 12, x16 = 391 + 15 * 52 - 11, y12 = 90 + 11 * 52 - 12;
  EXPECT_EQ(rec.CountAt("BoardBorder", 16, x1, y1), 1);  // top, left half, corner
  EXPECT_EQ(rec.CountAt("BoardBorder", 19, x1, y1), 1);  // left, upper half, corner
  EXPECT_EQ(rec.CountAt("BoardBorder", 4, x1, y1), 1);   // top, right half, straight
  EXPECT_EQ(rec.CountAt("BoardBorder", 7, x1, y1), 1);   // left, lower half, straight
  EXPECT_EQ(rec.CountAt("BoardBorder", 20, x16, y1), 1);
  EXPECT_EQ(rec.CountAt("BoardBorder", 9, x16, y1), 1);
  EXPECT_EQ(rec.CountAt("BoardBorder", 10, x1, y12), 1);
  EXPECT_EQ(rec.CountAt("BoardBorder", 23, x1, y12), 1);
  EXPECT_EQ(rec.CountAt("BoardBorder", 14, x16, y12), 1);
  EXPECT_EQ(rec.CountAt("BoardBorder", 13, x16, y12), 1);
  EXPECT_EQ(rec.Count("BoardBorder"), 2 * (16 + 16 + 12 + 12));
  for (const auto& d : rec.Named("BoardBorder")) EXPECT_EQ(d.Alpha, 255);
}

TEST_F(BorderTest, HolesAndInnerCorners) {
  // Row 1 holds columns 1..3, row 2 columns 1..4 with a hole at 2, rows 3.. full to 4;
  // a background-only tile at (3, 3) counts as used.
  border.SetBoard(BoardFromRows({"aaa", "a.aa", "aa#a", "aaaa"}));
  // Around the hole (2, 2): its four neighbours face it.
  EXPECT_EQ(border.Segment(1, 2, 2), 3);  // right upper: diagonal (2, 1) used -> inner
  EXPECT_EQ(border.Segment(3, 2, 6), 5);  // left upper of (3, 2): diagonal (2, 1) used
  EXPECT_EQ(border.Segment(2, 1, 4), 4);  // bottom left of (2, 1): diagonal (1, 2) used
  EXPECT_EQ(border.Segment(2, 3, 0), 2);  // top left of (2, 3): diagonal (1, 2) used
  // The background tile has neighbours on all sides: no outline of its own.
  for (int s = 0; s < 8; ++s) EXPECT_EQ(border.Segment(3, 3, s), 0);
  // (4, 2) sticks out to the right of row 1: its top edge ends in an outer corner.
  EXPECT_EQ(border.Segment(4, 2, 0), 2);  // diagonal (3, 1) used
  EXPECT_EQ(border.Segment(4, 2, 1), 4);  // neighbour (5, 2) unused
  EXPECT_EQ(border.Segment(4, 2, 2), 5);  // right upper: (4, 1) above unused
  // Row 1's right end.
  EXPECT_EQ(border.Segment(3, 1, 1), 4);
  EXPECT_EQ(border.Segment(3, 1, 3), 3);  // right lower: diagonal (4, 2) used
  EXPECT_EQ(border.Segment(3, 1, 5), 0);  // (3, 2) below is used
  EXPECT_EQ(TBoardBorder::SegmentFrame(3, 3), 21);
  EXPECT_EQ(TBoardBorder::SegmentFrame(5, 4), 22);
  EXPECT_EQ(TBoardBorder::SegmentFrame(5, 3), -1);
}

TEST_F(BorderTest, FadesInFromTheMiddleAndOutFromTheEdges) {
  border.SetBoard(FullBoard());
  border.FadeIn();
  for (int f = 1; f <= 3; ++f) border.Draw();
  EXPECT_EQ(border.Alpha(8, 1), 0);
  border.Draw();  // 4th frame: columns 8 and 9 start
  EXPECT_EQ(border.Alpha(8, 1), 1 + 8 * 3);
  EXPECT_EQ(border.Alpha(9, 12), 1 + 8 * 3);
  EXPECT_EQ(border.Alpha(7, 1), 0);
  for (int f = 2; f <= 10; ++f) border.Draw();
  EXPECT_LT(border.Alpha(8, 1), 255);
  border.Draw();  // its 11th frame
  EXPECT_EQ(border.Alpha(8, 1), 255);
  for (int f = 0; f < 40; ++f) border.Draw();
  EXPECT_EQ(border.Alpha(1, 1), 255);
  EXPECT_EQ(border.Alpha(16, 12), 255);

  border.FadeOut();
  int wait = 0;
  while (border.Alpha(1, 1) == 255 && wait < 3) {
    border.Draw();
    ++wait;
  }
  EXPECT_LE(wait, 2);  // a step every second frame; columns 1 and 16 first
  EXPECT_EQ(border.Alpha(1, 1), 254 - 56);
  EXPECT_EQ(border.Alpha(16, 5), 254 - 56);
  EXPECT_EQ(border.Alpha(2, 1), 255);
  for (int f = 0; f < 4; ++f) border.Draw();
  EXPECT_EQ(border.Alpha(1, 1), 0);  // transparent in its 5th frame
  EXPECT_EQ(border.Mode(), 2);

  border.SetBoard(BoardFromRows({"aa", "aa"}));  // a new outline stays invisible
  EXPECT_EQ(border.Mode(), 2);
  rec.Clear();
  border.Draw();
  for (const auto& d : rec.Draws) EXPECT_EQ(d.Alpha, 0);
  EXPECT_EQ(rec.Count("BoardBorder"), 8 * 2);

  border.Visible = false;
  rec.Clear();
  border.Draw();
  EXPECT_TRUE(rec.Draws.empty());
  border.Visible = true;
  border.Hide();
  border.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

class FramesTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    frames.OnLockerFrameEffectRequest = [this](TPoint p, uint8_t level) {
      std::string hit = "(";
      hit += std::to_string(p.X);
      hit += ',';
      hit += std::to_string(p.Y);
      hit += ") ";
      hit += std::to_string(level);
      hits.push_back(hit);
    };
  }
  TLockerFrames frames{list.get(), place};
  std::vector<std::string> hits;
};

TEST_F(FramesTest, FlyInWithTrailsStartingAtTheCentre) {
  TTileByteMask mask;
  mask(1, 1) = 2;
  frames.SetFrames(mask);
  frames.Draw();
  EXPECT_TRUE(rec.Draws.empty());  // parked
  frames.FlyIn();
  rec.Clear();
  frames.Draw();
  const auto draws = rec.Named("BrownTile");
  ASSERT_EQ(draws.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(draws[i].X, 675);  // every trail image at the start point, not garbage
    EXPECT_EQ(draws[i].Y, 395);
    EXPECT_EQ(draws[i].Blend, 2);
    EXPECT_EQ(draws[i].Pattern, 0);
  }
  EXPECT_EQ(draws[0].Alpha, 120);
  EXPECT_EQ(draws[2].Alpha, 60);
  EXPECT_EQ(draws[3].Pattern, 1);   // level 2
  EXPECT_EQ(draws[3].Y, 395 - 23);  // the longer axis moves 23 per frame
  int f = 1;
  while (frames.Frame(1, 1).State == 1 && f < 100) {
    frames.Draw();
    ++f;
  }
  EXPECT_EQ(f, 14);  // 305 pixels at 23 per frame
  EXPECT_EQ(frames.Frame(1, 1).State, 2);
  frames.Draw();
  frames.Draw();
  frames.Draw();
  rec.Clear();
  frames.Draw();  // at rest: no trail
  ASSERT_EQ(rec.Draws.size(), 1u);
  EXPECT_EQ(rec.Draws[0].X, 391);
  EXPECT_EQ(rec.Draws[0].Y, 90);
}

TEST_F(FramesTest, HitsLowerLevelsAndReport) {
  TTileByteMask mask;
  mask(5, 6) = 2;
  mask(7, 8) = 1;
  frames.SetFrames(mask);
  frames.HitFrames(MaskOf({{5, 6}, {7, 8}, {1, 1}}));  // parked frames take hits too
  EXPECT_EQ(hits, (std::vector<std::string>{"(5,6) 2", "(7,8) 1"}));
  EXPECT_EQ(frames.Frame(5, 6).Level, 1);
  EXPECT_EQ(frames.Frame(7, 8).State, 0);
  frames.HitFrames(MaskOf({{5, 6}, {7, 8}}));
  EXPECT_EQ(hits.back(), "(5,6) 1");
  EXPECT_EQ(hits.size(), 3u);
  TPoint p;
  EXPECT_FALSE(frames.FindFramePos(p));
  EXPECT_EQ(p, (TPoint{0, 0}));
}

TEST_F(FramesTest, FindFramePosPrefersTheLowerRight) {
  TTileByteMask mask;
  mask(2, 2) = 1;
  mask(10, 9) = 1;
  mask(12, 6) = 1;
  frames.SetFrames(mask);
  TPoint p;
  ASSERT_TRUE(frames.FindFramePos(p));
  EXPECT_EQ(p, (TPoint{12, 6}));
  frames.HitFrames(MaskOf({{12, 6}, {10, 9}}));
  ASSERT_TRUE(frames.FindFramePos(p));
  EXPECT_EQ(p, (TPoint{2, 2}));
}

TEST_F(FramesTest, SpinsNowAndThen) {
  TTileByteMask mask;
  mask(3, 3) = 1;
  frames.SetFrames(mask);
  frames.FlyIn();
  frames.RotaterOnePerXProb = 1;  // every draw succeeds
  frames.TileKind = tkUpgraded;
  bool spun = false;
  for (int f = 0; f < 84 && !spun; ++f) {
    rec.Clear();
    frames.Draw();
    for (const auto& d : rec.Named("BrownTile"))
      if (d.Angle != 0) {
        spun = true;
        EXPECT_EQ(d.Angle, 348);
        EXPECT_FLOAT_EQ(d.ScaleX, 1.2f);
        EXPECT_EQ(d.Pattern, 2);
      }
  }
  EXPECT_TRUE(spun);
  int spinFrames = 1;
  while (frames.Frame(3, 3).Angle != 0 && spinFrames < 100) {
    frames.Draw();
    ++spinFrames;
  }
  EXPECT_EQ(spinFrames, 29);
}

}  // namespace
