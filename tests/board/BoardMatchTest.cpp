// Lines, the match check with webs and chains, potions at the bottom, the click rules and
// exchanges.
#include <gtest/gtest.h>

#include "tests/board/BoardHarness.h"

namespace {

TAsciiRows Marks() {
  return TAsciiRows(12, std::string(16, ' '));
}

int GroupedCount(const TBoardHarness& h) {
  return h.Groups.empty() ? 0 : h.Groups.back().Mask.Count();
}

}  // namespace

TEST(BoardLines, ShapesAreGroupedWhole) {
  struct Case {
    const char* name;
    TAsciiRows patch;
    int grouped;
  };
  const Case cases[] = {
      {"row of five", {"55555"}, 5},
      {"L of three plus three", {"6  ", "6  ", "666"}, 5},
      {"cross of five and five", {"  7  ", "  7  ", "77777", "  7  ", "  7  "}, 9},
      {"T shape", {"888", " 8 ", " 8 "}, 5},
      {"column of seven", {"9", "9", "9", "9", "9", "9", "9"}, 7},
      {"flowers 4", {"DDD"}, 3},
      {"two apart are no line", {"55 55"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBoardHarness h;
    h.Load(Overlay(QuietRows(), 3, 4, c.patch));
    h.Board.CheckMatches();
    EXPECT_EQ(GroupedCount(h), c.grouped) << h.Ascii();
    ASSERT_FALSE(h.FrameHits.empty());  // frames are reported after every check
    EXPECT_EQ(h.FrameHits.back().Count(), c.grouped);
    if (c.grouped > 0) {
      EXPECT_FALSE(h.Groups.back().ByBlaster);
      EXPECT_EQ(h.TimerResets, 1);
    }
  }
}

TEST(BoardLines, ABusyMiddleTileBreaksTheLine) {
  for (TTileActionState busy : {tsFalling, tsSwapping, tsGrouped}) {
    TBoardHarness h;
    h.Load(Overlay(QuietRows(), 3, 4, {"555"}));
    h.In.TileStates(4, 4) = busy;
    EXPECT_FALSE(h.Board.View().FindLines(h.In.BoardData, okFruit, 5).Any()) << int(busy);
    EXPECT_FALSE(h.Board.View().BoardHasMatch(h.In.BoardData));
    h.Board.CheckMatches();
    EXPECT_TRUE(h.Groups.empty());
  }
}

TEST(BoardLines, AChainedTileInALineAbsorbsWhileTheOthersAreGrouped) {
  TBoardHarness h;
  TAsciiRows marks = Marks();
  marks[3][3] = '2';  // (4, 4) chain level 2
  h.Load(Overlay(QuietRows(), 3, 4, {"555"}), marks);
  ASSERT_EQ(h.In.TileStates(4, 4), tsChained);
  h.Board.CheckMatches();
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_TRUE(h.Groups[0].Mask(3, 4));
  EXPECT_FALSE(h.Groups[0].Mask(4, 4));
  EXPECT_TRUE(h.Groups[0].Mask(5, 4));
  ASSERT_EQ(h.Chains.size(), 1u);
  EXPECT_EQ(h.Chains[0].first, (TPoint{4, 4}));
  EXPECT_EQ(h.Chains[0].second, 2);  // the level before the hit
  EXPECT_EQ(h.In.BoardData(4, 4).ChainLockLevel, 1);
  EXPECT_EQ(h.In.TileStates(4, 4), tsChained);
}

TEST(BoardLines, WebAndChainAbsorbHitsInOrder) {
  TBoardHarness h;
  TAsciiRows marks = Marks();
  marks[3][3] = 'y';  // (4, 4): web and chain 2
  marks[3][4] = 'w';  // (5, 4): web
  marks[3][2] = 'x';  // (3, 4): web and chain 1
  h.Load(Overlay(QuietRows(), 3, 4, {"555"}), marks);

  // First check: every web goes, the chains drop one level; nothing is grouped.
  h.Board.CheckMatches();
  EXPECT_TRUE(h.Groups.empty());
  EXPECT_EQ(h.Log, (std::vector<std::string>{"Web", "Chain", "Web", "Chain", "Web", "Frames"}));
  EXPECT_EQ(h.Webs, (std::vector<TPoint>{{3, 4}, {4, 4}, {5, 4}}));
  EXPECT_EQ(h.In.TileStates(3, 4), tsIdle);  // chain 1 gone: idle, not grouped yet
  EXPECT_EQ(h.In.BoardData(4, 4).ChainLockLevel, 1);
  EXPECT_EQ(h.TimerResets, 0);

  // Second check: (5, 4) and (3, 4) are grouped, (4, 4) loses its last chain level.
  h.Board.CheckMatches();
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_EQ(h.Groups[0].Mask.Count(), 2);
  EXPECT_FALSE(h.Groups[0].Mask(4, 4));
  EXPECT_EQ(h.In.BoardData(4, 4).ChainLockLevel, 0);
  EXPECT_EQ(h.In.TileStates(4, 4), tsIdle);
  EXPECT_EQ(h.Chains.back().second, 1);
}

TEST(BoardLines, PotionsAreCollectedAtTheBottomAndNeverFormLines) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[11][0] = 'P';  // (1, 12) bottom row
  rows[10][3] = 'Q';  // (4, 11) above an unused tile without background
  rows[11][3] = '.';
  rows[10][6] = 'P';  // (7, 11) above an unused tile with background
  rows[11][6] = ':';
  rows[2] = "PPP" + rows[2].substr(3);  // three aligned potions in row 3
  TAsciiRows marks = Marks();
  marks[11][0] = 'w';
  h.Load(rows, marks);
  EXPECT_FALSE(h.Board.View().BoardHasMatch(h.In.BoardData));

  h.Board.CheckMatches();
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_EQ(h.Groups[0].Mask.Count(), 1);
  EXPECT_TRUE(h.Groups[0].Mask(4, 11));
  EXPECT_EQ(h.Webs, (std::vector<TPoint>{{1, 12}}));  // the web absorbs first
  h.Board.CheckMatches();
  ASSERT_EQ(h.Groups.size(), 2u);
  EXPECT_TRUE(h.Groups[1].Mask(1, 12));
  EXPECT_EQ(h.Groups[1].Mask.Count(), 1);
}

TEST(BoardLines, AlignedPotionsDoNotMakeEveryExchangeAMatch) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[2] = "PPP" + rows[2].substr(3);
  h.Load(rows);
  // Exchanging two quiet tiles elsewhere makes no line.
  h.Click(10, 8);
  h.Click(11, 8);
  ASSERT_EQ(h.SwapMatches.size(), 1u);
  EXPECT_FALSE(h.SwapMatches[0]);
  EXPECT_EQ(h.ManualMatches, 0);
  TPoint a, b;
  EXPECT_FALSE(h.Board.View().FindPossibleMove(a, b));
}

TEST(BoardClicks, SelectionRules) {
  TBoardHarness h;
  TAsciiRows marks = Marks();
  marks[0][9] = 'w';   // (10, 1) web
  marks[0][11] = '1';  // (12, 1) chain
  h.Load(QuietRows(), marks);

  h.Click(3, 3);
  EXPECT_TRUE(h.In.SelectionShown);
  EXPECT_EQ(h.In.SelectedTile, (TPoint{3, 3}));
  EXPECT_EQ(h.Clicks, 1);
  h.Click(3, 3);  // the selected tile again keeps it selected
  EXPECT_TRUE(h.In.SelectionShown);
  EXPECT_TRUE(h.Swaps.empty());

  h.In.TileStates(8, 8) = tsFalling;
  h.Click(8, 8);  // a busy tile: ignored, the selection stays
  EXPECT_TRUE(h.In.SelectionShown);
  EXPECT_EQ(h.Clicks, 2);

  h.Click(4, 4);  // diagonal: hides the selection
  EXPECT_FALSE(h.In.SelectionShown);
  EXPECT_TRUE(h.Swaps.empty());
  h.Click(4, 4);  // the next click selects anew
  EXPECT_TRUE(h.In.SelectionShown);
  EXPECT_EQ(h.In.SelectedTile, (TPoint{4, 4}));

  h.Click(10, 1);  // a webbed tile hides the selection
  EXPECT_FALSE(h.In.SelectionShown);
  h.Click(4, 4);
  h.Click(12, 1);  // so does a chained one
  EXPECT_FALSE(h.In.SelectionShown);

  h.Click(4, 4);
  h.Board.MouseDown(h.Board.View().Left + 100, h.Board.View().Top + 100, 1);  // right button
  EXPECT_FALSE(h.In.SelectionShown);
}

TEST(BoardClicks, MousePointsMapToTiles) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[0][15] = '.';
  h.Load(rows);
  h.Board.SetPosition(391, 90);
  EXPECT_EQ(h.Board.View().PointToTile(391, 90), (TPoint{1, 1}));
  EXPECT_EQ(h.Board.View().PointToTile(390, 90), (TPoint{0, 1}));
  EXPECT_EQ(h.Board.View().PointToTile(391 - 52, 90), (TPoint{0, 1}));
  EXPECT_EQ(h.Board.View().PointToTile(391 - 200, 90 - 200), (TPoint{0, 0}));
  EXPECT_EQ(h.Board.View().PointToTile(391 + 15 * 52 + 51, 90 + 11 * 52), (TPoint{16, 12}));

  h.Board.MouseDown(391 + 60, 90 + 10, 0);  // tile (2, 1)
  EXPECT_TRUE(h.In.SelectionShown);
  h.Board.MouseDown(390, 95, 0);  // left of the board
  EXPECT_FALSE(h.In.SelectionShown);
  h.Board.MouseDown(391 + 60, 90 + 10, 2);  // middle button acts like the left one
  EXPECT_TRUE(h.In.SelectionShown);
  h.Board.MouseDown(391 + 15 * 52 + 5, 95, 0);  // the unused tile (16, 1)
  EXPECT_FALSE(h.In.SelectionShown);

  h.In.CanDraw = false;
  h.Board.MouseDown(391 + 60, 90 + 10, 0);
  EXPECT_FALSE(h.In.SelectionShown);
}

TEST(BoardClicks, ExchangeRequestAndCommit) {
  TBoardHarness h;
  // Moving (5, 5) right to (6, 5) completes 5 5 _ 5 in row 5.
  h.Load(Overlay(QuietRows(), 3, 5, {"55 5"}));
  h.In.BoardData(6, 5).IsFruitBomb = 1;
  h.Click(6, 5);
  h.In.ButtonHeld = true;
  h.Click(5, 5);
  ASSERT_EQ(h.Swaps.size(), 1u);
  EXPECT_TRUE(h.SwapMatches[0]);
  EXPECT_EQ(h.ManualMatches, 1);
  EXPECT_FALSE(h.In.ButtonHeld);
  EXPECT_FALSE(h.In.SelectionShown);
  const TSwappedObjectsData& d = h.Swaps[0];
  EXPECT_EQ(d.Object1Pos, (TPoint{6, 5}));
  EXPECT_EQ(d.Object2Pos, (TPoint{5, 5}));
  EXPECT_EQ(d.Value1, 5);
  EXPECT_EQ(d.Value2, h.In.BoardData(5, 5).ElementCode);
  EXPECT_EQ(d.Bomb1, 1);
  EXPECT_EQ(d.Special1, 1);
  EXPECT_EQ(d.Kind1, okFruit);
  EXPECT_EQ(h.In.TileStates(5, 5), tsSwapping);
  EXPECT_EQ(h.In.TileStates(6, 5), tsSwapping);

  const uint8_t other = h.In.BoardData(5, 5).ElementCode;
  h.Board.SwapCells({6, 5}, {5, 5});
  EXPECT_EQ(h.In.BoardData(5, 5).ElementCode, 5);
  EXPECT_EQ(h.In.BoardData(5, 5).IsFruitBomb, 1);  // the bomb travels with the element
  EXPECT_EQ(h.In.BoardData(6, 5).ElementCode, other);
  EXPECT_EQ(h.In.TileStates(5, 5), tsIdle);
  h.Board.CheckMatches();
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_EQ(h.Groups[0].Mask.Count(), 3);
  EXPECT_TRUE(h.Groups[0].Mask(5, 5));
}

TEST(BoardClicks, ExchangeWithoutLineSwapsBack) {
  TBoardHarness h;
  h.Load(QuietRows());
  h.Click(2, 2);
  h.Click(2, 3);
  ASSERT_EQ(h.SwapMatches.size(), 1u);
  EXPECT_FALSE(h.SwapMatches[0]);
  EXPECT_EQ(h.ManualMatches, 0);
  const TBoardData before = h.In.BoardData;
  h.Board.EndSwap({2, 2}, {2, 3});
  EXPECT_EQ(h.In.TileStates(2, 2), tsIdle);
  EXPECT_EQ(h.In.BoardData, before);
  h.Board.CheckMatches();
  EXPECT_TRUE(h.Groups.empty());
}

TEST(BoardClicks, SecondClickAfterTheSelectedTileStartedToFallIsIgnored) {
  TBoardHarness h;
  h.Load(QuietRows());
  h.Click(5, 5);
  h.In.TileStates(5, 5) = tsFalling;  // its floor was removed meanwhile
  h.Click(6, 5);
  EXPECT_TRUE(h.Swaps.empty());
  EXPECT_FALSE(h.In.SelectionShown);
  EXPECT_EQ(h.In.TileStates(6, 5), tsIdle);
  // Committing an exchange that is not running changes nothing.
  const TBoardData before = h.In.BoardData;
  h.Board.SwapCells({5, 5}, {6, 5});
  EXPECT_EQ(h.In.BoardData, before);
  EXPECT_EQ(h.In.TileStates(5, 5), tsFalling);
}

TEST(BoardClicks, AStandingLineMakesAnyExchangeAMatch) {
  // Between a fall and the next match check a line made by the fall still stands.
  TBoardHarness h;
  h.Load(Overlay(QuietRows(), 3, 2, {"555"}));
  h.Click(10, 10);
  h.Click(11, 10);
  ASSERT_EQ(h.SwapMatches.size(), 1u);
  EXPECT_TRUE(h.SwapMatches[0]);
}

TEST(BoardClicks, DifferentKindsOrFarTilesCannotBeExchanged) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[0][1] = '#';
  h.Load(rows);
  EXPECT_FALSE(h.Board.View().CanSwap({1, 1}, {2, 1}));
  EXPECT_TRUE(h.Board.View().CanSwap({1, 2}, {1, 1}));
  EXPECT_FALSE(h.Board.View().CanSwap({1, 1}, {3, 1}));
  EXPECT_FALSE(h.Board.View().CanSwap({1, 1}, {2, 2}));
  EXPECT_FALSE(h.Board.View().CanSwap({16, 1}, {17, 1}));
}

TEST(BoardClicks, DraggingOntoTheNeighbourIsTheSecondClick) {
  TBoardHarness h;
  h.Load(QuietRows());
  h.Board.SetPosition(0, 0);
  h.Board.SetButtonHeld(true);
  h.Board.MouseDown(60, 60, 0);  // (2, 2)
  EXPECT_TRUE(h.In.ButtonHeld);
  h.Board.MouseDown(70, 65, 0);  // moving over the same tile repeats the first click
  EXPECT_TRUE(h.In.SelectionShown);
  EXPECT_TRUE(h.Swaps.empty());
  h.Board.MouseDown(110, 65, 0);  // onto (3, 2)
  ASSERT_EQ(h.Swaps.size(), 1u);
  EXPECT_EQ(h.Swaps[0].Object1Pos, (TPoint{2, 2}));
  EXPECT_EQ(h.Swaps[0].Object2Pos, (TPoint{3, 2}));
  EXPECT_FALSE(h.In.ButtonHeld);  // the drag is over
  h.In.Visible = false;
  h.Board.SetButtonHeld(true);
  EXPECT_FALSE(h.In.ButtonHeld);
}
