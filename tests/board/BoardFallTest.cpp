// Falling, refill, the cascade delay, the element draw and the property that no element is
// ever lost or duplicated.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "tests/board/BoardHarness.h"

namespace {

// Takes tiles off the way a finished group does: they are put in the grouped state first, then
// handed over in a single mask, so that several gaps in a column open at the same moment.
void Remove(TBoardHarness& h, std::initializer_list<TPoint> tiles) {
  TSimpleObjectArray m;
  for (TPoint p : tiles) {
    h.In.TileStates[p] = tsGrouped;
    m[p] = true;
  }
  h.Board.RemoveGroupedCells(m);
}

// The element codes of a column from top to bottom. Entry 0 is row 1, so before[y - 2] in the
// tests is the element that stood one row above y.
std::vector<uint8_t> Column(const TGameBoard& b, int x) {
  std::vector<uint8_t> c;
  const TBoardView v = b.View();
  for (int y = 1; y <= 12; ++y) c.push_back(v.BoardData(x, y).ElementCode);
  return c;
}

}  // namespace

TEST(BoardFall, OneRemovedTileLetsTheColumnAboveMoveOneRow) {
  TBoardHarness h;
  h.Load(QuietRows());
  const std::vector<uint8_t> before = Column(h.Board, 3);
  Remove(h, {{3, 5}});
  // The removed tile's own place, row 5, is in the falling state too, together with the four rows
  // above it.
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(h.In.TileStates(3, y), tsFalling);
  EXPECT_EQ(h.In.TileStates(3, 6), tsIdle);
  // A fall moves 10 pixels a frame and a row is 52 high: five frames reach 50, and the sixth lands
  // the tiles.
  h.Frames(5);
  EXPECT_EQ(h.In.BoardData(3, 4).DropOffset, 50);
  EXPECT_EQ(h.Settles, 0);
  h.Frames(1);
  for (int y = 2; y <= 5; ++y) EXPECT_EQ(h.In.BoardData(3, y).ElementCode, before[y - 2]);
  EXPECT_EQ(h.In.BoardData(3, 1).ObjectKind, okFruit);  // a new element at the top
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(h.In.TileStates(3, y), tsIdle) << y;
  // Settles counts the locker requests with an empty mask, which the board sends when a fall has
  // ended.
  EXPECT_EQ(h.Settles, 1);
  EXPECT_TRUE(h.In.CascadePending);
  EXPECT_EQ(h.In.BounceTable[2][0].Direction, 2);  // the column bounces
}

TEST(BoardFall, TwoRemovedTilesTakeTwoMoves) {
  TBoardHarness h;
  h.Load(QuietRows());
  const std::vector<uint8_t> before = Column(h.Board, 7);
  Remove(h, {{7, 5}, {7, 6}});
  // Six frames close one row of the gap. The board must not report settling in between, or a
  // cascade could start over a column that still has a hole.
  h.Frames(6);
  EXPECT_EQ(h.In.BoardData(7, 1).ObjectKind, okFruit);
  EXPECT_EQ(h.In.TileStates(7, 1), tsFalling);  // the first new element falls on
  EXPECT_EQ(h.Settles, 0);
  h.Frames(6);
  EXPECT_EQ(h.Settles, 1);
  // Two rows of the gap are closed, so row y now holds what stood at y - 2, which is before[y -
  // 3].
  for (int y = 3; y <= 6; ++y) EXPECT_EQ(h.In.BoardData(7, y).ElementCode, before[y - 3]);
  for (int y = 1; y <= 12; ++y) EXPECT_EQ(h.In.TileStates(7, y), tsIdle);
}

TEST(BoardFall, AChainHoldsTheTilesAboveAndIsRefilledBelow) {
  TBoardHarness h;
  TAsciiRows marks(12, std::string(16, ' '));
  marks[5][2] = '1';  // (3, 6)
  h.Load(QuietRows(), marks);
  const std::vector<uint8_t> before = Column(h.Board, 3);
  Remove(h, {{3, 8}});
  for (int y = 1; y <= 6; ++y) EXPECT_NE(h.In.TileStates(3, y), tsFalling);
  h.Frames(6);
  // Row 7 is the one tile between the chain and the gap, so it alone drops; its place is filled
  // with a new element because nothing can come through the chained tile.
  EXPECT_EQ(h.In.BoardData(3, 8).ElementCode, before[6]);  // former row 7
  EXPECT_EQ(h.In.BoardData(3, 7).ObjectKind, okFruit);     // refilled below the chain
  for (int y = 1; y <= 6; ++y) EXPECT_EQ(h.In.BoardData(3, y).ElementCode, before[y - 1]);
  EXPECT_EQ(h.Settles, 1);
}

TEST(BoardFall, UnusedTopTilesMakeTheFirstContentRowTheTop) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[0][4] = '.';
  rows[1][4] = ':';
  h.Load(rows);
  // The column has no content in rows 1 and 2, so the new element has to appear in row 3 and the
  // unused tiles stay as they were.
  Remove(h, {{5, 6}});
  h.Frames(6);
  EXPECT_EQ(h.In.BoardData(5, 1).ObjectKind, okUnused);
  EXPECT_EQ(h.In.BoardData(5, 2).ObjectKind, okUnused);
  EXPECT_EQ(h.In.BoardData(5, 3).ObjectKind, okFruit);
  EXPECT_EQ(h.In.TileStates(5, 3), tsIdle);
  EXPECT_EQ(h.Settles, 1);
}

TEST(BoardFall, ABusyTileIsAFloorUntilItIsFree) {
  TBoardHarness h(kWithTurn);  // the fall may make a line; let the turn take it
  h.Load(QuietRows());
  const std::vector<uint8_t> before = Column(h.Board, 9);
  // The state is set without a group in the turn, so no effect will remove this tile. It stays
  // busy until the test removes it below.
  h.In.TileStates(9, 6) = tsGrouped;  // a grouping still runs here
  Remove(h, {{9, 8}});
  // Thirty frames are five times what a one-row fall needs, so a tile above that still stands is
  // being held and not merely late.
  h.Frames(30);
  // The grouped tile keeps its element; the tiles above it wait on it.
  EXPECT_EQ(h.In.BoardData(9, 6).ElementCode, before[5]);
  EXPECT_EQ(h.In.BoardData(9, 6).ObjectKind, okFruit);
  for (int y = 1; y <= 5; ++y) {
    EXPECT_EQ(h.In.BoardData(9, y).ElementCode, before[y - 1]) << y;
    EXPECT_EQ(h.In.BoardData(9, y).DropOffset, 0);
  }
  // Below the busy tile the fall went on as usual: the former row 7 landed in row 8.
  EXPECT_EQ(h.In.BoardData(9, 8).ElementCode, before[6]);
  // Once the grouped tile is removed the column goes on.
  TSimpleObjectArray m;
  m(9, 6) = true;
  h.Board.RemoveGroupedCells(m);
  h.Frames(6);
  // The five waiting tiles have each moved down one row into the place of the removed one.
  for (int y = 2; y <= 6; ++y) EXPECT_EQ(h.In.BoardData(9, y).ElementCode, before[y - 2]);
  h.Settle();
}

TEST(BoardFall, ASwappingTileBelowLetsTheFallLandOnItAfterwards) {
  TBoardHarness h;
  h.Load(QuietRows());
  // Both tiles of a swap are busy, and (4, 6) stands right above the gap that opens at (4, 7).
  h.In.TileStates(4, 6) = tsSwapping;
  h.In.TileStates(5, 6) = tsSwapping;
  Remove(h, {{4, 7}});
  h.Frames(12);
  // Read while the gap below is still open: the tile has not moved in 12 frames, twice the time of
  // a one-row fall.
  const uint8_t swapping = h.In.BoardData(4, 6).ElementCode;
  EXPECT_EQ(h.In.BoardData(4, 6).ObjectKind, okFruit);
  h.Board.EndSwap({4, 6}, {5, 6});
  h.Frames(6);
  // EndSwap frees the tile, which then falls as any other would, keeping its element.
  EXPECT_EQ(h.In.BoardData(4, 7).ElementCode, swapping);
  h.Settle();
  // No temporary blank may be left, or the column would keep a hole after coming to rest.
  EXPECT_EQ(CountKind(h.In.BoardData, okTempBlank), 0);
}

TEST(BoardFall, CascadeWaits300MsAfterSettling) {
  TBoardHarness h;
  // (3, 5) falls into (3, 6) between two 5s.
  h.Load(Overlay(QuietRows(), 2, 5, {" 5 ", "5 5"}));
  // Code 9 keeps this tile out of a line with the 5s at both sides; the line first exists once the
  // 5 above has fallen in.
  h.In.BoardData(3, 6).ElementCode = 9;
  Remove(h, {{3, 6}});
  h.Frames(6);
  ASSERT_EQ(h.Settles, 1);
  EXPECT_TRUE(h.Groups.empty());  // the new line still stands
  // With the settling frame these make 9 steps, 270 ms, still short of the delay.
  h.Frames(8);
  EXPECT_TRUE(h.Groups.empty());
  h.Frames(1);  // the timer started with the settling frame: 10 steps of 30 ms
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_EQ(h.Groups[0].Mask.Count(), 3);
  EXPECT_FALSE(h.In.CascadePending);
}

TEST(BoardFall, FrozenHoldsTheFallAndTheCascade) {
  TBoardHarness h;
  h.Load(QuietRows());
  Remove(h, {{2, 4}});
  h.Frames(2);
  h.In.Frozen = true;
  h.Frames(20);
  // Two frames gave offset 20, and 20 frozen frames add nothing. The fall then resumes from there:
  // four more frames complete the six that a row takes.
  EXPECT_EQ(h.In.BoardData(2, 3).DropOffset, 20);
  h.In.Frozen = false;
  h.Frames(4);
  EXPECT_EQ(h.Settles, 1);
}

TEST(BoardFall, NothingRunsWhileInvisibleOrNotDrawing) {
  TBoardHarness h;
  h.Load(QuietRows());
  Remove(h, {{2, 4}});
  h.In.Visible = false;
  h.Frames(20);
  h.In.Visible = true;
  h.In.CanDraw = false;
  h.Frames(20);
  // Neither switch alone lets the board advance: after 40 frames the tile has not moved and the
  // hint and colour timers have not counted.
  EXPECT_EQ(h.In.BoardData(2, 3).DropOffset, 0);
  EXPECT_EQ(h.In.HintTimer, 0);
  EXPECT_EQ(h.In.UniColorTimer, 0);
}

TEST(BoardFall, RandomElementFollowsTheSet) {
  TBoardHarness h;
  SetRandomSeed(3);
  struct Case {
    TElementSet set;
    std::set<int> allowed;
  };
  TElementSet potions;
  potions.Include(17);
  potions.Include(18);
  // Ranges take in both ends. A set with no fruit or flower in it, be it potions alone or empty,
  // falls back to element 1, so a refill gets an element in those cases too.
  const Case cases[] = {
      {TElementSet::Range(1, 4), {1, 2, 3, 4}},
      {TElementSet::Range(13, 13), {13}},
      {potions, {1}},
      {TElementSet(), {1}},
  };
  for (const Case& c : cases) {
    h.Board.SetElementSet(c.set);
    std::set<int> seen;
    // 400 draws make it practically certain that each of the four codes turns up, which the
    // comparison of the whole sets needs.
    for (int i = 0; i < 400; ++i) seen.insert(h.In.RandomElement());
    EXPECT_EQ(seen, c.allowed);
  }
  // Fruits and flowers together: flowers come about 3 times in 37.
  h.Board.SetElementSet(TElementSet::Range(1, 16));
  int flowers = 0;
  // At 3 in 37, 3700 draws should give about 300 flowers; the limits leave room for chance on both
  // sides.
  for (int i = 0; i < 3700; ++i) flowers += IsFlowerCode(h.In.RandomElement()) ? 1 : 0;
  EXPECT_GT(flowers, 200);
  EXPECT_LT(flowers, 420);
}

TEST(BoardFall, UniBubblesSpawnByTheRefillCounter) {
  TBoardHarness h;
  h.Load(QuietRows());
  // An interval of 0 turns the bubbles off, whatever number of elements is spawned.
  h.In.OneUniFruitEveryInterval = 0;
  for (int i = 0; i < 50; ++i) h.In.SpawnElement({1, 1});
  EXPECT_EQ(CountElement(h.In.BoardData, 0), 0);

  const int addedBefore = h.BubblesAdded;
  h.In.OneUniFruitEveryInterval = 1;
  h.In.MaxUniFruitOnBoard = 2;
  // At interval 1 the first two spawns become bubbles and reach the maximum. The other three add
  // to the counter without a bubble to reset it, hence 3 below.
  for (int x = 1; x <= 5; ++x) h.In.SpawnElement({x, 1});
  EXPECT_EQ(CountElement(h.In.BoardData, 0), 2);
  EXPECT_EQ(h.BubblesAdded - addedBefore, 2);
  EXPECT_EQ(h.In.UniBubbleCounter, 3);  // keeps counting while the maximum stands
}

TEST(BoardFall, BounceComesToRest) {
  TBoardHarness h;
  h.In.StartColumnBounce(4);
  h.In.StepBounceTable();
  // Column 4 is index 3, and index 5 is one of its rows. The offset grows by 0.92 a step and is
  // cut at 2.0 where a third step would give 2.76.
  EXPECT_NEAR(h.In.BounceTable[3][5].Offset, 0.92, 1e-9);
  h.In.StepBounceTable();
  EXPECT_NEAR(h.In.BounceTable[3][5].Offset, 1.84, 1e-9);
  h.In.StepBounceTable();
  EXPECT_DOUBLE_EQ(h.In.BounceTable[3][5].Offset, 2.0);
  int steps = 0;
  // Direction 0 means at rest. The limit of 1000 steps makes an endless bounce fail the test
  // instead of hanging it.
  while (h.In.BounceTable[3][5].Direction != 0 && steps < 1000) {
    h.In.StepBounceTable();
    ++steps;
  }
  EXPECT_LT(steps, 1000);
  EXPECT_EQ(h.In.BounceTable[4][5].Direction, 0);  // other columns untouched
}

// Whatever is played through the game's own turn, every element that stood on the board is
// either still there exactly once or was removed by a match, a tool or an explosion (as the
// turn tells the round); a tile waiting for its removal is never grouped again, and the board
// always comes to rest.
TEST(BoardFall, NoElementIsEverLostOrDuplicated) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    TBoardHarness h(kWithTurn);
    // The moves come from a generator of their own, apart from the game's random numbers, which
    // the harness seeds with 7. A failing seed therefore plays the same way again.
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };

    TAsciiRows rows = QuietRows();
    rows[0][0] = '.';
    rows[1][0] = ':';
    rows[5][10] = '#';
    TAsciiRows marks(12, std::string(16, ' '));
    marks[6][6] = '2';
    marks[3][12] = 'w';
    marks[8][2] = '*';
    marks[9][14] = 'x';
    h.Load(rows, marks);
    // Five element codes for the refills make chance matches frequent, so the run is full of
    // removals and cascades.
    h.Board.SetElementSet(TElementSet::Range(1, 5));
    h.Board.PutPotion1({8, 2});
    h.In.OneUniFruitEveryInterval = 0;

    // Tags in WormTime travel with the tile record; new elements carry none.
    std::set<int32_t> initial, removed;
    // Tags start at 1 because 0 stands for an element without one, such as a refill.
    int32_t tag = 1;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y)
        if (IsContentTile(h.In.BoardData(x, y))) {
          h.In.BoardData(x, y).WormTime = tag;
          initial.insert(tag++);
        }
    h.OnRemoved = [&](TPoint, const TBoardTile& t) {
      if (t.WormTime) {
        // A second report of the same tag would credit one element twice.
        EXPECT_TRUE(removed.insert(t.WormTime).second);
      }
    };

    for (int frame = 0; frame < 6000; ++frame) {
      const int r = pick(100);
      if (r < 20) {
        const TPoint a{1 + pick(16), 1 + pick(12)};
        const TPoint b = pick(2) ? TPoint{a.X + 1, a.Y} : TPoint{a.X, a.Y + 1};
        h.Board.TileClick(a);
        // From the last column or row the neighbour can lie off the board, for example (17, 5);
        // then there is just the first click.
        if (OnBoard(b)) h.Board.TileClick(b);
      } else if (r == 20) {
        h.Board.BombAt({1 + pick(16), 1 + pick(12)});
      } else if (r == 21) {
        h.Board.LightningLine({1 + pick(16), 1 + pick(12)}, pick(2));
      } else if (r == 22) {
        h.Board.HammerTile({1 + pick(16), 1 + pick(12)});
      } else if (r == 23 && frame % 7 == 0) {
        h.Board.BigBombAt({1 + pick(16), 1 + pick(12)});
      }
      h.Frames(1);

      // Checked after each frame, in the middle of falls and swaps too, so a failure names the
      // frame in which the element went wrong.
      std::set<int32_t> present;
      for (int x = 1; x <= 16; ++x)
        for (int y = 1; y <= 12; ++y) {
          const TBoardTile& t = h.In.BoardData(x, y);
          if (!IsContentTile(t) || t.WormTime == 0) continue;
          ASSERT_TRUE(present.insert(t.WormTime).second) << "duplicated at frame " << frame;
          ASSERT_EQ(removed.count(t.WormTime), 0u) << "removed but still there";
        }
      // Tags on the board are unique and none is in the removed set, so the two sizes add up to
      // the initial count just when no tagged element has vanished.
      ASSERT_EQ(present.size() + removed.size(), initial.size())
          << "lost at frame " << frame << "\n"
          << h.Ascii();
      ASSERT_EQ(h.Regrouped, 0) << "a waiting tile grouped again at frame " << frame;
    }
    // The last frame may leave tiles in motion, so the board is brought to rest before looking for
    // leftover blanks.
    h.Settle();
    EXPECT_EQ(CountKind(h.In.BoardData, okTempBlank), 0) << h.Ascii();
    // Without removals the checks above would hold trivially.
    EXPECT_GT(removed.size(), 20u);  // the run did remove things
  }
}
