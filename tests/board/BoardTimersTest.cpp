// Move search, hint and no-more-moves clocks, the shuffle and the level-start board.
#include <gtest/gtest.h>

#include <random>

#include "board/LevelParamsClass.h"
#include "tests/board/BoardHarness.h"

namespace {

// The quiet board with exactly one exchange: (6, 6) to (5, 6) completes 5 5 5 in row 6.
TAsciiRows OneMoveRows() {
  // The overlay puts 5s at (3, 6), (4, 6) and (6, 6) and leaves the quiet tile at (5, 6). Sliding
  // the lone 5 one step left fills the gap, so the tests below can spoil this move through either
  // of its two tiles.
  return Overlay(QuietRows(), 3, 6, {"55 5"});
}

bool SamePair(TPoint a, TPoint b, TPoint c, TPoint d) {
  // Either order counts as equal, because which of the two tiles the search reports first may
  // depend on where it started.
  return (a == c && b == d) || (a == d && b == c);
}

// Frames with the hint drawn as the main window does.
void HintFrames(TBoardHarness& h, int n) {
  for (int i = 0; i < n; ++i) {
    h.Board.UpdateAndDraw();
    h.Board.DrawHintIfVisible();
  }
}

}  // namespace

// The search takes a start tile, so all 192 tiles are tried: wherever it begins, it has to cover
// the whole board and end at the same exchange that the reference RefMoves lists.
TEST(BoardMoves, TheOnlyMoveIsFoundFromEveryStartTile) {
  TBoardHarness h;
  h.Load(OneMoveRows());
  const auto moves = RefMoves(h.In.BoardData);
  ASSERT_EQ(moves.size(), 1u);
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) {
      TPoint a, b;
      ASSERT_TRUE(h.Board.View().FindPossibleMoveFrom({x, y}, a, b)) << x << "," << y;
      EXPECT_TRUE(SamePair(a, b, moves[0].first, moves[0].second)) << x << "," << y;
    }
  TPoint a, b;
  EXPECT_TRUE(h.Board.View().FindPossibleMove(a, b));
  EXPECT_TRUE(h.In.HasPossibleMove());
  EXPECT_FALSE(h.In.HintShown);  // the search leaves no visible hint
}

// A brute-force pass over the neighbouring pairs gives the expected answer, and the search must
// agree with it from two opposite corners and one inner tile. The fixed generator seed lets a
// failing round be repeated.
TEST(BoardMoves, SearchAgreesWithTheWholeBoardTestOnRandomBoards) {
  TBoardHarness h;
  std::mt19937 rng(42);
  int withMove = 0, without = 0, standing = 0;
  for (int round = 0; round < 60; ++round) {
    TAsciiRows rows = QuietRows();
    // Rounds cycle through 3, 4 and 5 colours; round 7, for example, gives 3 + 7 % 3 = 4, so tiles
    // are drawn from '1' to '4'. Few colours make lines and moves frequent.
    const int colours = 3 + round % 3;
    for (auto& row : rows)
      for (char& c : row) c = static_cast<char>('1' + rng() % colours);
    h.Load(rows);
    // Every fourth round webs one tile, so that the comparison also covers a tile that CanHintSwap
    // has to refuse.
    if (round % 4 == 0) h.In.BoardData(1 + rng() % 16, 1 + rng() % 12).HasWeb = 1;
    standing += h.Board.View().BoardHasMatch(h.In.BoardData) ? 1 : 0;
    bool any = false;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y)
        for (TPoint q : {TPoint{x + 1, y}, TPoint{x, y + 1}})
          any = any ||
                (h.Board.View().CanHintSwap({x, y}, q) && h.Board.View().SwapMakesLine({x, y}, q));
    for (TPoint start : {TPoint{1, 1}, TPoint{9, 7}, TPoint{16, 12}}) {
      TPoint a, b;
      const bool found = h.Board.View().FindPossibleMoveFrom(start, a, b);
      ASSERT_EQ(found, any) << BoardToString(h.In.BoardData);
      // Different starts may find different moves, so the pair itself is not compared between
      // starts; it only has to be a legal exchange that makes a line.
      if (found) {
        EXPECT_TRUE(h.Board.View().CanHintSwap(a, b));
        EXPECT_TRUE(h.Board.View().SwapMakesLine(a, b));
      }
    }
    (any ? withMove : without) += 1;
  }
  // These two checks guard against an empty comparison: the random boards must have included some
  // with a move and some where a line already stood.
  EXPECT_GT(withMove, 0);
  EXPECT_GT(standing, 0);
}

TEST(BoardMoves, QuietBoardHasNoMoveAndTheReferenceAgrees) {
  TBoardHarness h;
  h.Load(QuietRows());
  EXPECT_TRUE(RefMoves(h.In.BoardData).empty());
  // The points start at real tiles so that the check on a can tell a cleared result from one left
  // untouched by a failed search.
  TPoint a{5, 5}, b{5, 6};
  EXPECT_FALSE(h.Board.View().FindPossibleMove(a, b));
  EXPECT_EQ(a, (TPoint{0, 0}));
}

TEST(BoardMoves, WebbedChainedBubbleOrBusyTilesAreNotOffered) {
  struct Case {
    const char* name;
    // Each case changes one of the two tiles of the only exchange after loading, so a search that
    // ignores that one condition would still find the move and fail the case.
    void (*spoil)(TBoardHarness&);
  };
  const Case cases[] = {
      {"web", [](TBoardHarness& h) { h.In.BoardData(6, 6).HasWeb = 1; }},
      {"chain",
       [](TBoardHarness& h) {
         // The level and the state are both written by hand because the board is already loaded; a
         // chained tile carries the two together.
         h.In.BoardData(5, 6).ChainLockLevel = 1;
         h.In.TileStates(5, 6) = tsChained;
       }},
      {"uni bubble", [](TBoardHarness& h) { h.In.BoardData(5, 6).ElementCode = 0; }},
      {"falling", [](TBoardHarness& h) { h.In.TileStates(6, 6) = tsFalling; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBoardHarness h;
    h.Load(OneMoveRows());
    c.spoil(h);
    TPoint a, b;
    EXPECT_FALSE(h.Board.View().FindPossibleMove(a, b));
  }
}

TEST(BoardMoves, NoMoreMovesFiresOnceAfterTwentySecondsOfCalm) {
  TBoardHarness h;
  h.Load(OneMoveRows());
  // A frame counts as 30 ms: 666 frames give 19980 ms, just short of the limit, and the 667th
  // brings 20010 ms.
  h.In.BoardData(6, 6).HasWeb = 1;  // the only exchange needs a webbed tile
  HintFrames(h, 666);               // 19.98 s
  EXPECT_EQ(h.NoMoreMoves, 0);
  HintFrames(h, 1);
  EXPECT_EQ(h.NoMoreMoves, 1);
  EXPECT_TRUE(h.In.NoMoreMovesFired);
  // 700 frames are 21 s, longer than a whole waiting period, so a clock that restarted by itself
  // would have fired a second time here.
  HintFrames(h, 700);
  EXPECT_EQ(h.NoMoreMoves, 1);  // once, until the reshuffle re-arms it
  h.Board.ResetIdleTimers();
  HintFrames(h, 667);
  EXPECT_EQ(h.NoMoreMoves, 2);
}

TEST(BoardMoves, NoMoreMovesClockWaitsWhileTilesFall) {
  TBoardHarness h;
  h.Load(QuietRows());
  h.In.TileStates(3, 5) = tsGrouped;
  // Ten calm frames would have put the clock at 300 ms; it stays at 0 because one grouped tile is
  // enough to hold it.
  h.Frames(10);
  EXPECT_EQ(h.In.NoMoreMovesTimer, 0);  // a grouped tile: busy
  TSimpleObjectArray m;
  m(3, 5) = true;
  h.Board.RemoveGroupedCells(m);
  h.Frames(6);  // the fall settles in the sixth frame, after the clock's step
  EXPECT_EQ(h.In.NoMoreMovesTimer, 0);
  // The board is calm from the seventh frame on, so two frames add 2 * 30 = 60 ms.
  h.Frames(2);
  EXPECT_EQ(h.In.NoMoreMovesTimer, 60);
  // Freezing pauses the clock and keeps the 60 ms already counted, unlike a busy tile in the steps
  // above, where it stood at 0.
  h.In.Frozen = true;
  h.Frames(5);
  EXPECT_EQ(h.In.NoMoreMovesTimer, 60);
}

TEST(BoardHint, ShowsAfterTwelveSecondsForTwoAndAHalf) {
  TBoardHarness h;
  h.Load(OneMoveRows());
  HintFrames(h, 399);
  EXPECT_FALSE(h.In.HintShown);
  HintFrames(h, 1);  // 12.0 s
  ASSERT_TRUE(h.In.HintShown);
  EXPECT_TRUE(SamePair(h.In.HintTile1, h.In.HintTile2, {5, 6}, {6, 6}));
  EXPECT_EQ(h.In.HintMask.Count(), 2);
  // The frame that brought the hint up was drawn too, so it counts as the first: 1 + 82 = 83
  // frames, or 2490 ms. One more makes 2520 ms and passes the limit of 2.5 s.
  HintFrames(h, 82);  // 83 drawn frames: 2490 ms shown
  EXPECT_TRUE(h.In.HintShown);
  HintFrames(h, 1);  // the 84th, at 14.5 s, hides it
  EXPECT_FALSE(h.In.HintShown);
  EXPECT_FALSE(h.In.HintMask.Any());
}

TEST(BoardHint, AClickJustBeforeTwelveSecondsKeepsItAway) {
  TBoardHarness h;
  h.Load(OneMoveRows());
  HintFrames(h, 396);  // 11.88 s
  // This click only selects a quiet tile, but it restarts the hint clock. Without that the hint
  // would appear four frames later, inside the ten frames that follow.
  h.Click(10, 10);
  HintFrames(h, 10);
  EXPECT_FALSE(h.In.HintShown);
  // Together with the ten frames before, this makes 400 frames since the click, again exactly 12
  // s.
  HintFrames(h, 390);
  EXPECT_TRUE(h.In.HintShown);
  // The same tile is clicked again, so no exchange starts; the click alone must hide the hint and
  // zero its clock.
  h.Click(10, 10);
  EXPECT_FALSE(h.In.HintShown);
  EXPECT_EQ(h.In.HintTimer, 0);
}

TEST(BoardShuffle, KeepsPotionsBombsBubblesAndChainsAndLeavesNoLine) {
  for (uint32_t seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE(seed);
    TBoardHarness h;
    TAsciiRows rows = QuietRows();
    rows[8][3] = 'P';   // (4, 9)
    rows[2][10] = 'Q';  // (11, 3)
    rows[0][0] = '.';
    rows[11][15] = ':';
    rows[4][4] = 'U';
    TAsciiRows marks(12, std::string(16, ' '));
    marks[5][5] = '2';  // (6, 6) chain
    marks[1][1] = 'w';  // (2, 2) web
    marks[7][7] = '*';
    marks[9][12] = '*';
    h.Load(rows, marks);
    h.Board.SetElementSet(TElementSet::Range(1, 5));
    h.Platform.AdvanceMicros(seed * 1000003u);  // a different clock seed per run
    // A copy by value, used both to prove that the shuffle writes only to its output and as the
    // reference for what each tile must keep.
    const TBoardData live = h.In.BoardData;

    TBoardData out;
    h.Board.BuildShuffledBoard(out);
    EXPECT_EQ(h.In.BoardData, live);  // the live board is untouched

    // Potions must stay on their own tiles, while bombs and the bubble are only counted, since the
    // shuffle may move them.
    EXPECT_EQ(out(4, 9).ElementCode, 17);
    EXPECT_EQ(out(11, 3).ElementCode, 18);
    EXPECT_EQ(CountElement(out, 17) + CountElement(out, 18), 2);
    EXPECT_EQ(CountElement(out, 0), 1);
    int bombs = 0;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y) {
        const TBoardTile& t = out(x, y);
        EXPECT_EQ(t.ObjectKind,
                  live(x, y).ObjectKind == okLocker ? okFruit : live(x, y).ObjectKind);
        EXPECT_EQ(t.ChainLockLevel, live(x, y).ChainLockLevel);
        // Chains keep their level in place, but webs do not survive: the one loaded at (2, 2) must
        // be gone from the result.
        EXPECT_EQ(t.HasWeb, 0);
        bombs += t.IsFruitBomb;
        if (t.IsFruitBomb || t.ElementCode == 0) {
          EXPECT_EQ(t.ChainLockLevel, 0) << "special on a chained tile";
          EXPECT_FALSE(IsPotionTile(t)) << "special on a potion";
          EXPECT_FALSE(t.IsFruitBomb && t.ElementCode == 0);
        }
        // Only ordinary fruit is held to the element set 1 to 5; unused tiles, the bubble with
        // code 0 and the potions 17 and 18 are exempt.
        if (t.ObjectKind == okFruit && t.ElementCode != 0 && !IsPotionTile(t)) {
          EXPECT_TRUE(IsLineValue(t.ElementCode) && t.ElementCode <= 5) << int(t.ElementCode);
        }
      }
    EXPECT_EQ(bombs, 2);
    EXPECT_FALSE(RefHasLine(out)) << BoardToString(out);
  }
}

TEST(BoardShuffle, LevelStartBoardKeepsTheLevelsShape) {
  TBoardHarness h;
  TLevelFileRecord rec;
  rec.ElementSet = TElementSet::Range(1, 6);
  TAsciiRows rows = QuietRows();
  // Twelve equal tiles stand in line here on purpose: the start board may end up without a line
  // only if the elements are drawn anew and just the shape is taken from the record.
  rows[0] = "....111111111111";
  TAsciiRows marks(12, std::string(16, ' '));
  marks[3][3] = 'w';
  marks[6][6] = '1';
  rec.Board = BoardFromAscii(rows, marks);
  rec.Board(9, 9).ObjectKind = okLocker;
  rec.PotionMask(4, 9) = 1;
  h.Board.SetUpLevelBoard(rec, false);
  const TBoardData& b = h.In.BoardData;
  EXPECT_EQ(b(1, 1).ObjectKind, okUnused);
  EXPECT_EQ(b(9, 9).ObjectKind, okFruit);  // lockers become fruit tiles
  EXPECT_EQ(b(7, 7).ChainLockLevel, 1);
  EXPECT_EQ(h.In.TileStates(7, 7), tsChained);
  // Where a special lands is random, and a tile that receives one loses its web, so the expected
  // value depends on the outcome.
  EXPECT_EQ(b(4, 4).HasWeb, IsSpecialTile(b(4, 4)) ? 0 : 1);
  EXPECT_EQ(b(4, 9).ElementCode, 17);
  EXPECT_FALSE(RefHasLine(b)) << BoardToString(b);
  // The flag chooses which potion the mask places: 17 with false, 18 with true. The second set-up
  // also runs over a board already in use.
  h.Board.SetUpLevelBoard(rec, true);
  EXPECT_EQ(h.In.BoardData(4, 9).ElementCode, 18);
}

TEST(BoardShuffle, RandomizeElementsDrawsEveryTileFromTheSet) {
  TBoardHarness h;
  h.Load(QuietRows());
  h.In.BoardData(2, 2).ObjectKind = okLocker;
  // Codes 13 to 16 are all flowers, so a tile that kept its old element would show up in the loop
  // below.
  h.Board.SetElementSet(TElementSet::Range(13, 16));
  h.In.HintTimer = 5000;
  h.Board.RandomizeElements();
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) {
      EXPECT_TRUE(IsFlowerCode(h.In.BoardData(x, y).ElementCode));
      EXPECT_EQ(h.In.BoardData(x, y).MultiBubbleElement, 1);
    }
  EXPECT_EQ(h.In.BoardData(2, 2).ObjectKind, okFruit);
  EXPECT_EQ(h.In.HintTimer, 0);
}

TEST(BoardShuffle, ResetForLevelClearsTheTurnState) {
  TBoardHarness h;
  h.Load(QuietRows());
  // Each field is first set to the opposite of its cleared value, so a field that the reset
  // skipped fails its own check.
  h.In.CanMatch = false;
  h.In.Frozen = true;
  h.In.SelectionShown = true;
  h.In.CascadePending = true;
  h.In.ComboCheckPending = true;
  h.In.UniBubbleCounter = 50;
  h.In.ShakeTable[3][3] = 7;
  h.In.TileStates(5, 5) = tsGrouped;
  h.In.ToolMask(2, 2) = true;
  h.Board.ResetForLevel();
  EXPECT_TRUE(h.In.CanMatch);
  EXPECT_FALSE(h.In.Frozen);
  EXPECT_FALSE(h.In.SelectionShown);
  EXPECT_FALSE(h.In.CascadePending);
  EXPECT_FALSE(h.In.ComboCheckPending);
  EXPECT_EQ(h.In.UniBubbleCounter, 0);
  EXPECT_EQ(h.In.ShakeTable[3][3], 0);
  EXPECT_EQ(h.In.TileStates(5, 5), tsIdle);
  EXPECT_FALSE(h.In.ToolMask.Any());
}
