/*
 * Covers two board effects that work on a mask of cells: the short tremble before a group is
 * resolved, and the fall of loosened elements. Start takes a copy of the board and launches the
 * masked cells, Draw advances each by one frame, and callbacks report the result. Timing is
 * checked by counting Draw calls, and positions come from 52 pixel tiles with the board's corner
 * at 391, 90.
 */
#include <set>
#include <string>
#include <vector>

#include "board/FallingElementsClass.h"
#include "board/GroupedElementsEffectClass.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

using GroupTest = ViewTest;

TEST_F(GroupTest, TremblesEightFramesThenReportsEachTileInColumnOrder) {
  TGroupedElementsEffect effect{list.get(), place};
  std::vector<TPoint> reported;
  std::vector<bool> blaster;
  // Called once per tile with a mask of one cell, so the scan finds a single position each time
  // and the order of the calls gives the order of the tiles.
  effect.OnGroupingEffectComplete = [&](const TBoardData& b, const TSimpleObjectArray& m, bool t) {
    EXPECT_EQ(m.Count(), 1);
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y)
        if (m(x, y)) {
          reported.push_back({x, y});
          EXPECT_EQ(b(x, y).ElementCode, 3);
        }
    blaster.push_back(t);
  };
  const TBoardData board = FullBoard();
  TBoardData grouped = board;
  for (int y = 4; y <= 6; ++y) grouped(2, y).ElementCode = 3;
  grouped(3, 4).ElementCode = 3;
  // The mask names (3, 4) first, yet the reports go column by column and down each column.
  effect.Start(grouped, MaskOf({{3, 4}, {2, 4}, {2, 5}, {2, 6}}), true);
  for (int f = 1; f <= 7; ++f) {
    rec.Clear();
    effect.Draw();
    ASSERT_EQ(rec.Draws.size(), 4u);
    EXPECT_TRUE(reported.empty());
  }
  rec.Clear();
  effect.Draw();
  EXPECT_EQ(reported, (std::vector<TPoint>{{2, 4}, {2, 5}, {2, 6}, {3, 4}}));
  EXPECT_EQ(blaster, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(rec.Draws.size(), 4u);  // the 8th frame is drawn too
  EXPECT_FALSE(effect.AnyActive());
}

TEST_F(GroupTest, JitterStaysAroundTheTileAndScalesAboutTheCentre) {
  TGroupedElementsEffect effect{list.get(), place};
  effect.Start(FullBoard(), MaskOf({{5, 5}}), false);
  // Expected offsets for the eight frames. In frame 2, for example, the tile at x 599 is looked
  // for at 599 + 2 - 3 = 598, with one pixel of leeway either way.
  const int jx[8] = {0, 1, 2, 0, 0, 1, 2, 1}, jy[8] = {0, 0, 0, 1, 2, 1, 2, 2};
  for (int f = 0; f < 8; ++f) {
    rec.Clear();
    effect.Draw();
    ASSERT_EQ(rec.Draws.size(), 1u);
    const auto& d = rec.Draws[0];
    const int bx = 391 + 4 * 52 + jx[f] - 3, by = 90 + 4 * 52 + jy[f] - 3;
    EXPECT_GE(d.X, bx - 1);
    EXPECT_LE(d.X, bx + 1);
    EXPECT_GE(d.Y, by - 1);
    EXPECT_LE(d.Y, by + 1);
    EXPECT_FLOAT_EQ(d.ScaleX, 1.03f);
    EXPECT_EQ(d.CenterX, 0.5f);
  }
}

TEST_F(GroupTest, LaterGroupReplacesTheCopyForEarlierTiles) {
  // A null list is enough here, because the frame counters and reports run without pictures.
  TGroupedElementsEffect effect{nullptr, place};
  std::vector<int> codes;
  effect.OnGroupingEffectComplete = [&](const TBoardData& b, const TSimpleObjectArray& m, bool) {
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y)
        if (m(x, y)) codes.push_back(b(x, y).ElementCode);
  };
  TBoardData first = FullBoard(), second = FullBoard();
  first(1, 1).ElementCode = 7;
  second(1, 1).ElementCode = 9;
  effect.Start(first, MaskOf({{1, 1}}), false);
  for (int i = 0; i < 3; ++i) effect.Draw();
  effect.Start(second, MaskOf({{4, 4}}), false);
  for (int i = 0; i < 5; ++i) effect.Draw();
  // Three frames before the second Start and five after it make the eight that the first tile
  // needs. The board is shared by all running tiles, so the report shows code 9 where 7 was passed
  // in.
  EXPECT_EQ(codes, std::vector<int>{9});  // the first tile, with the newer copy
  EXPECT_EQ(effect.TileCounter(4, 4), 5);
  effect.Clear();
  for (int i = 0; i < 10; ++i) effect.Draw();
  // Clearing at counter 5 also cancels the report of the second tile.
  EXPECT_EQ(codes.size(), 1u);
}

class FallTest : public ViewTest {
 protected:
  void SetUp() override { ViewTest::SetUp(); }
  TFallingElements fall{list.get(), place};
};

TEST_F(FallTest, BouncePathsAreScaledAndEndInTime) {
  TPoint o;
  ASSERT_TRUE(fall.PathOffset(1, 6, o));
  EXPECT_EQ(o, (TPoint{6, -99}));  // (5, -77) x 1.28 = (6.4, -98.56)
  ASSERT_TRUE(fall.PathOffset(5, 20, o));
  // False marks the end of a path: path 5 has an offset at step 20 and none at 21, path 3 at 25
  // and none at 26.
  EXPECT_FALSE(fall.PathOffset(5, 21, o));
  ASSERT_TRUE(fall.PathOffset(3, 25, o));
  EXPECT_EQ(o, (TPoint{337, 74}));
  EXPECT_FALSE(fall.PathOffset(3, 26, o));
}

TEST_F(FallTest, ElementFromRowTwelveHopsThenHitsTheGround) {
  TBoardData board = FullBoard();
  board(6, 12).ElementCode = 5;
  std::vector<std::pair<int, int>> hits;
  fall.OnGroundHit = [&](int32_t code, int32_t col) { hits.push_back({code, col}); };
  int dust = 0;
  fall.OnDustEffectRequest = [&](int32_t, int32_t) { ++dust; };
  fall.Start(board, MaskOf({{6, 12}}), 0);
  ASSERT_EQ(fall.ActiveCount(), 1);
  fall.Draw();
  // Row 12 starts at 90 + 11 * 52 = 662, and a smaller y means higher on the screen.
  EXPECT_LT(fall.Slot(1).Y, 662);  // 15 + 2 - 25.. rises first
  int frames = 1;
  while (hits.empty() && frames < 50) {
    fall.Draw();
    ++frames;
  }
  EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{5, 6}}));
  EXPECT_LT(frames, 15);
  EXPECT_EQ(fall.Slot(1).State, TFallingElements::fsBouncing);
  // The loop stops on the hit itself, so no dust may have been asked for during the fall. The
  // requests counted below all come from the bounce.
  EXPECT_EQ(dust, 0);
  while (fall.ActiveCount() > 0 && frames < 100) {
    fall.Draw();
    ++frames;
  }
  EXPECT_GT(dust, 15);
  EXPECT_EQ(fall.ActiveCount(), 0);
}

TEST_F(FallTest, GrapesDriftOffWithoutTheBossTest) {
  TBoardData board = FullBoard();
  board(3, 3).ElementCode = 4;
  int checks = 0;
  fall.OnMonsterHitCheck = [&](TPoint, bool&, bool&) { ++checks; };
  fall.Start(board, MaskOf({{3, 3}}), 0);
  EXPECT_EQ(fall.Slot(1).State, TFallingElements::fsDrifting);
  int frames = 0;
  while (fall.ActiveCount() > 0 && frames < 200) {
    fall.Draw();
    ++frames;
  }
  EXPECT_EQ(checks, 0);
  // The slot keeps its last position after it goes inactive, which lets the test see that the
  // element left past y 768.
  EXPECT_GE(fall.Slot(1).Y, 768);
}

TEST_F(FallTest, AbsorbedElementFadesOutInFourFrames) {
  TBoardData board = FullBoard();
  board(8, 2).ElementCode = 1;
  int checks = 0;
  fall.OnMonsterHitCheck = [&](TPoint, bool& hit, bool& absorb) {
    ++checks;
    // Answers the first check with both flags, after which no further check may follow.
    hit = absorb = true;
  };
  fall.Start(board, MaskOf({{8, 2}}), 1);
  std::vector<int> alphas;
  for (int i = 0; i < 5; ++i) {
    rec.Clear();
    fall.Draw();
    for (const auto& d : rec.Draws) alphas.push_back(d.Alpha);
  }
  // Alpha drops by 65 per frame from 255. A fourth step would go below zero, so the fourth frame
  // draws nothing and frees the slot.
  EXPECT_EQ(alphas, (std::vector<int>{190, 125, 60}));
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(fall.ActiveCount(), 0);
}

TEST_F(FallTest, SpecialCellsAndPotionsDoNotFall) {
  TBoardData board = FullBoard();
  board(1, 1).ElementCode = 0;   // uni bubble
  board(2, 1).IsFruitBomb = 1;   // fruit bomb
  board(3, 1).ElementCode = 17;  // potion
  fall.Start(board, MaskOf({{1, 1}, {2, 1}, {3, 1}}), 0);
  EXPECT_EQ(fall.ActiveCount(), 0);
  fall.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(FallTest, FiftyFirstLaunchReusesTheOldestSlot) {
  TSimpleObjectArray all;
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 4; ++y) all(x, y) = true;  // 64 launches
  TBoardData board = FullBoard();
  // One falling code for the whole board, so that each of the 64 masked cells really launches.
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) board(x, y).ElementCode = 1;
  fall.Start(board, all, 0);
  EXPECT_EQ(fall.ActiveCount(), 50);
  // Launches go down each column, four to a column. Twelve columns make 48, so the 51st is row 3
  // of column 13, and it takes over slot 1.
  EXPECT_EQ(fall.Slot(1).Tile, (TPoint{13, 3}));  // the 51st launch
}

}  // namespace
