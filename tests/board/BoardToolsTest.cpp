// Tool areas and actions, the stars wave, fruit bombs, uni bubbles and webs.
#include <gtest/gtest.h>

#include <functional>

#include "tests/board/BoardHarness.h"

namespace {

// Plays tools and special tiles on a board and checks which tiles they take, which events they
// send and what state they leave. A test loads text rows, with a grid from Marks laid over them
// where chains, webs or fruit bombs are needed, acts on the board, then compares the events the
// harness gathered with the board's inner fields. Tiles are (x, y) counted from 1, up to (16, 12),
// while the text grids are indexed [y - 1][x - 1]. Waves, pops and colour changes advance only as
// Frames runs, so those tests count frames exactly.
TAsciiRows Marks() {
  return TAsciiRows(12, std::string(16, ' '));
}

}  // namespace

// A bomb covers the struck tile and its right, lower and lower-right neighbours. At (16, 12) three
// of those four are off the board, so one tile is left.
TEST(BoardTools, BombAreasAreClippedToTheBoard) {
  TBoardHarness h;
  h.Load(QuietRows());
  h.Board.BombAt({16, 12});
  ASSERT_EQ(h.Exploded.size(), 1u);
  EXPECT_EQ(h.Exploded[0].Count(), 1);
  EXPECT_TRUE(h.Exploded[0](16, 12));
  ASSERT_EQ(h.Banned.size(), 1u);
  EXPECT_EQ(h.Banned[0].Count(), 1);
  EXPECT_EQ(h.Explosions, (std::vector<TPoint>{{16, 12}}));
  EXPECT_EQ(h.In.BoardData(16, 12).ObjectKind, okTempBlank);
  EXPECT_EQ(h.In.TileStates(16, 12), tsFalling);
  // The shake table counts from 0 with x first, so [15][11] is tile (16, 12).
  EXPECT_EQ(h.In.ShakeTable[15][11], 7);
  EXPECT_EQ(h.TimerResets, 1);

  TBoardHarness g;
  g.Load(QuietRows());
  g.Board.BigBombAt({1, 1});
  ASSERT_EQ(g.Exploded.size(), 1u);
  // The whole area is 7 x 7 without its four corners, 45 tiles reaching three from the middle.
  // From (1, 1) only x and y from 1 to 4 are on the board, which is 16 tiles, and (4, 4) is one of
  // the cut corners: 15.
  EXPECT_EQ(g.Exploded[0].Count(), 15);
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(g.Exploded[0](x, y), !(x == 4 && y == 4));
  EXPECT_TRUE(g.Explosions.empty());  // the big bomb brings its own picture
  EXPECT_EQ(g.FrameHits.back(), g.Exploded[0]);
}

TEST(BoardTools, ExplosionsTakeChainsAndWebsButLeavePotionsAndBubbles) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[4][5] = 'P';  // (6, 5)
  rows[5][4] = 'U';  // (5, 6)
  TAsciiRows marks = Marks();
  marks[4][4] = '2';  // (5, 5) chain 2
  marks[5][5] = 'w';  // (6, 6) web
  h.Load(rows, marks);
  // The area is (5, 5), (6, 5), (5, 6) and (6, 6). The potion and the bubble hold two of them, so
  // two are taken.
  h.Board.BombAt({5, 5});
  ASSERT_EQ(h.Exploded.size(), 1u);
  EXPECT_EQ(h.Exploded[0].Count(), 2);
  EXPECT_TRUE(h.Exploded[0](5, 5));
  EXPECT_TRUE(h.Exploded[0](6, 6));
  EXPECT_EQ(h.Chains, (std::vector<std::pair<TPoint, int>>{{{5, 5}, 1}}));
  EXPECT_EQ(h.Webs, (std::vector<TPoint>{{6, 6}}));
  // One blast takes the chain from level 2 to 0 and sends a single chain event, not one for each
  // level.
  EXPECT_EQ(h.In.BoardData(5, 5).ChainLockLevel, 0);
  EXPECT_EQ(h.In.BoardData(6, 5).ElementCode, 17);
  EXPECT_EQ(h.In.BoardData(5, 6).ObjectKind, okFruit);
}

// The energy is spent when a tool is applied; when its hit lands later on a tile that has
// changed meanwhile, the bombs and the lightning still take their area, the hammer takes
// nothing (a potion, a uni bubble) and the blaster chooses no element.
TEST(BoardTools, ToolHitsLandingOnAChangedTile) {
  struct TCase {
    const char* Name;
    std::function<void(TGameBoard&)> Hit;
    int Taken;  // tiles exploded or grouped; -1: no event at all
    int Resets;
  };
  const TCase cases[] = {
      {"bomb on an emptied tile",
       [](TGameBoard& b) {
         // Of (1, 1), (2, 1), (1, 2) and (2, 2) the first is empty and the last holds the potion,
         // so two are taken.
         b.BombAt({1, 1});
       },
       2, 1},
      {"big bomb on an emptied tile",
       [](TGameBoard& b) {
         // The 15 tiles on the board lose the empty (1, 1), the potion at (2, 2) and the bubble at
         // (3, 3), which gives 12.
         b.BigBombAt({1, 1});
       },
       12, 1},
      {"row lightning on an emptied tile",
       [](TGameBoard& b) {
         // Only the empty tile is missing from row 1, 16 - 1 = 15; the column case below gives 12
         // - 1 = 11 in the same way.
         b.LightningLine({1, 1}, 0);
       },
       15, 1},
      {"column lightning on an emptied tile",
       [](TGameBoard& b) {
         b.LightningLine({1, 1}, 1);
       },
       11, 1},
      {"hammer on a potion",
       [](TGameBoard& b) {
         // A hammer that takes nothing still counts as a hit: the frames get an empty mask and the
         // timer is reset once.
         b.HammerTile({2, 2});
       },
       0, 1},
      {"hammer on a uni bubble",
       [](TGameBoard& b) {
         b.HammerTile({3, 3});
       },
       0, 1},
      {"blaster on a uni bubble",
       [](TGameBoard& b) {
         // The blaster differs from the hammer here: with no element to choose it sends nothing
         // and leaves the timer alone.
         b.BlasterAt({3, 3}, {0, 0});
       },
       -1, 0},
      {"blaster on a potion",
       [](TGameBoard& b) {
         b.BlasterAt({2, 2}, {0, 0});
       },
       -1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoardHarness h;
    TAsciiRows rows = QuietRows();
    // These three tiles serve all the cases: (1, 1) is empty, (2, 2) a potion, (3, 3) a uni
    // bubble. The expected counts in the table depend on them.
    rows[0][0] = '_';
    rows[1][1] = 'P';
    rows[2][2] = 'U';
    h.Load(rows);
    c.Hit(h.Board);
    EXPECT_EQ(h.TimerResets, c.Resets);
    // Without an event there is no hit to inspect, and the checks below read the last recorded
    // one, so the blaster cases stop here.
    if (c.Taken < 0) {
      EXPECT_TRUE(h.Log.empty());
      continue;
    }
    int taken = 0;
    // Bombs report their tiles as explosions, lightning and the hammer as groups. Adding both lets
    // one table serve all the tools.
    for (const auto& m : h.Exploded) taken += m.Count();
    for (const auto& g : h.Groups) taken += g.Mask.Count();
    EXPECT_EQ(taken, c.Taken);
    ASSERT_FALSE(h.FrameHits.empty());  // the gold-tile frames hear of every hit
    EXPECT_EQ(h.FrameHits.back().Count(), c.Taken);
    EXPECT_EQ(h.In.BoardData(2, 2).ElementCode, ecPotion1);
  }
}

TEST(BoardTools, HammerGroupsOneTileLikeAMatch) {
  TBoardHarness h;
  TAsciiRows marks = Marks();
  marks[2][2] = 'y';
  h.Load(QuietRows(), marks);
  // The pending combo check is handed over to the next group: the group carries CheckCombos and
  // the flag is cleared, so a later group does not inherit it.
  h.In.ComboCheckPending = true;
  h.Board.HammerTile({3, 3});
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_TRUE(h.Groups[0].ByBlaster);
  EXPECT_TRUE(h.Groups[0].CheckCombos);
  EXPECT_FALSE(h.In.ComboCheckPending);
  EXPECT_EQ(h.In.TileStates(3, 3), tsGrouped);
  EXPECT_EQ(h.In.BoardData(3, 3).HasWeb, 0);
  EXPECT_EQ(h.In.BoardData(3, 3).ChainLockLevel, 0);
  EXPECT_EQ(h.Chains.back().second, 1);

  // The first strike's mask is dropped so that the single entry checked below can only come from
  // the second strike.
  h.FrameHits.clear();
  // A falling tile cannot be grouped. The strike still sends an empty mask and resets the timer a
  // second time, while the number of groups stays at 1.
  h.In.TileStates(5, 5) = tsFalling;
  h.Board.HammerTile({5, 5});
  ASSERT_EQ(h.FrameHits.size(), 1u);
  EXPECT_FALSE(h.FrameHits[0].Any());
  EXPECT_EQ(h.Groups.size(), 1u);
  EXPECT_EQ(h.TimerResets, 2);
}

TEST(BoardTools, LightningTakesTheLineAndTheWebEffectPlaysAtEachWebbedFruit) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[3][0] = 'P';   // (1, 4) potion stays
  rows[3][15] = '.';  // (16, 4) unused
  TAsciiRows marks = Marks();
  marks[3][7] = 'w';  // (8, 4)
  h.Load(rows, marks);
  h.In.TileStates(5, 4) = tsFalling;
  // The last argument picks the direction, 0 for the row and 1 for the column. The line runs both
  // ways from the struck tile, so (1, 4) and (16, 4) matter although the strike is at (3, 4).
  h.Board.LightningLine({3, 4}, 0);
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_EQ(h.Groups[0].Mask.Count(), 13);  // 16 minus the potion, the unused and the falling tile
  EXPECT_FALSE(h.Groups[0].Mask(1, 4));
  EXPECT_FALSE(h.Groups[0].Mask(5, 4));
  EXPECT_EQ(h.Webs, (std::vector<TPoint>{{8, 4}}));

  TBoardHarness v;
  v.Load(QuietRows());
  v.Board.LightningLine({7, 2}, 1);
  ASSERT_EQ(v.Groups.size(), 1u);
  EXPECT_EQ(v.Groups[0].Mask.Count(), 12);
  for (int y = 1; y <= 12; ++y) EXPECT_TRUE(v.Groups[0].Mask(7, y));
}

TEST(BoardTools, BlasterStarsWaveGroupsItsElementOnceAtRingEight) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[0][0] = '9';
  rows[11][15] = '9';
  rows[5][5] = '9';
  rows[6][10] = '9';
  TAsciiRows marks = Marks();
  marks[6][10] = 'w';  // (11, 7): webbed, loses only its web
  h.Load(rows, marks);
  int clicked = 0;
  // The board only announces the blaster; the wave starts when this handler calls StartStarsWave,
  // as the handler must do for the frames below to show anything.
  h.OnBlaster = [&](TPoint tile, TPoint, int32_t idx) {
    ++clicked;
    EXPECT_EQ(tile, (TPoint{6, 6}));
    EXPECT_EQ(idx, 9);
    h.Board.StartStarsWave(tile);
  };
  h.Board.BlasterAt({6, 6}, {100, 200});
  ASSERT_EQ(clicked, 1);
  EXPECT_EQ(h.In.BoardData(6, 6).MultiBubbleElement, 9);
  EXPECT_TRUE(h.Board.View().StarsWaveRunning);
  EXPECT_EQ(h.Stars, (std::vector<TPoint>{{6, 6}}));  // ring 0 at once

  // The rings advance by one every two frames: ring 0 is out at once and ring 8 comes on frame 16,
  // so after 15 frames there must be no group yet.
  h.Frames(15);
  EXPECT_TRUE(h.Groups.empty());
  h.Frames(1);  // ring 8
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_FALSE(h.Board.View().StarsWaveRunning);
  EXPECT_EQ(h.Groups[0].Mask.Count(), 3);
  EXPECT_TRUE(h.Groups[0].ByBlaster);
  EXPECT_FALSE(h.Groups[0].Mask(11, 7));
  EXPECT_EQ(h.In.BoardData(11, 7).HasWeb, 0);

  // The wave runs on past ring 8, as (16, 12) lies ten columns from the start. The extra frames
  // let it end and show that its end makes no second group.
  h.Frames(60);
  EXPECT_FALSE(h.In.StarsWaveOn);
  EXPECT_EQ(h.Groups.size(), 1u);
  // Each tile of the element (webbed ones only before the group) is starred once, by its ring.
  std::vector<TPoint> expected = {{6, 6}, {1, 1}, {16, 12}};
  EXPECT_EQ(h.Stars.size(), 3u);
  for (TPoint p : expected) EXPECT_EQ(std::count(h.Stars.begin(), h.Stars.end(), p), 1);
}

TEST(BoardTools, HighlightAreas) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[1][1] = 'U';
  rows[3][3] = 'P';
  h.Load(rows);
  h.Board.HighlightToolArea({16, 12}, tlBomb);
  EXPECT_EQ(h.In.ToolMask.Count(), 1);
  EXPECT_EQ(h.In.ToolHighlightAlpha, -20);
  h.Board.HighlightToolArea({2, 2}, tlBlaster);
  EXPECT_EQ(h.In.ToolMask.Count(), 0);
  h.Board.HighlightToolArea({4, 4}, tlBlaster);
  EXPECT_EQ(h.In.ToolMask.Count(), 0);
  h.Board.HighlightToolArea({5, 5}, tlBlaster);
  // The expected number is counted from the loaded board, so this holds whatever elements the
  // quiet rows have.
  EXPECT_EQ(h.In.ToolMask.Count(), CountElement(h.In.BoardData, h.Board.View().ElementAt({5, 5})));
  // Each call replaces the mask: 16 tiles for the row, then 12 for the column, not their union.
  // The bubble at (2, 2) is highlighted with its line.
  h.Board.HighlightToolArea({2, 2}, tlHorzLightning);
  EXPECT_EQ(h.In.ToolMask.Count(), 16);
  h.Board.HighlightToolArea({2, 2}, tlVertLightning);
  EXPECT_EQ(h.In.ToolMask.Count(), 12);
  // From (8, 6) the area spans x 5 to 11 and y 3 to 9, wholly on the board, so all 45 tiles count.
  h.Board.HighlightToolArea({8, 6}, tlBigBomb);
  EXPECT_EQ(h.In.ToolMask.Count(), 45);
  h.Board.HighlightToolArea({8, 6}, tlHammer);
  EXPECT_EQ(h.In.ToolMask.Count(), 1);
  h.Board.ClearToolHighlight();
  EXPECT_FALSE(h.In.ToolMask.Any());

  // Hammer and blaster refuse special tiles as targets, while a bomb may be aimed at a bubble
  // because its area matters, not its middle. A tile off the board is refused.
  EXPECT_FALSE(h.Board.View().CanHammerTile({2, 2}));
  EXPECT_FALSE(h.Board.View().CanBlastTile({4, 4}));
  EXPECT_TRUE(h.Board.View().CanBombTile({2, 2}));
  EXPECT_FALSE(h.Board.View().CanBombTile({17, 2}));

  h.Board.SelectCell({5, 5}, 1);
  EXPECT_TRUE(h.In.SelectionShown);
  EXPECT_EQ(h.In.SelectionVariant, 1);
  // Selecting a cell off the board acts as clearing the selection, and the variant goes back to 0
  // with it.
  h.Board.SelectCell({0, 5}, 1);
  EXPECT_FALSE(h.In.SelectionShown);
  EXPECT_EQ(h.In.SelectionVariant, 0);
}

TEST(BoardTools, LineExtentSkipsUnusedEnds) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  // Column 5 loses rows 1 to 3, so it starts at row 4. Row 7 has two unused tiles in front and its
  // ones end at column 13; the ':' at column 14 is not counted either.
  rows[0][4] = rows[1][4] = rows[2][4] = '.';
  rows[6] = "..11111111111:..";
  h.Load(rows);
  const TLineExtent e = h.Board.View().GetLineExtent({5, 7});
  EXPECT_EQ(e.FirstRow, 4);
  EXPECT_EQ(e.LastRow, 12);
  EXPECT_EQ(e.FirstCol, 3);
  EXPECT_EQ(e.LastCol, 13);
}

TEST(BoardSpecials, FruitBombsGoOffWhenTheirTileIsRemovedOnly) {
  TBoardHarness h(kWithTurn);
  TAsciiRows marks = Marks();
  marks[3][2] = '*';  // (3, 4) in the line
  marks[4][3] = '*';  // (4, 5) inside its 2 x 2 area
  h.Load(Overlay(QuietRows(), 3, 4, {"555"}), marks);
  // The match groups (3, 4) to (5, 4), and the bomb at (3, 4) goes off within the frames run next,
  // when the turn removes its tile.
  h.Board.CheckMatches();
  h.Frames(8);
  EXPECT_EQ(h.Explosions, (std::vector<TPoint>{{3, 4}}));
  ASSERT_EQ(h.Exploded.size(), 1u);
  EXPECT_TRUE(h.Exploded[0](4, 5));  // emptied with the area, without exploding in turn
  EXPECT_FALSE(h.Exploded[0](3, 4));
  // Calling it again for the same tile does nothing.
  TSimpleObjectArray m;
  m(3, 4) = true;
  h.Board.ExplodeFruitBombs(m);
  EXPECT_EQ(h.Explosions.size(), 1u);
}

TEST(BoardSpecials, UniBubbleClickTurnsIntoTheColourAndChecksAfterThePop) {
  TBoardHarness h;
  TAsciiRows rows = Overlay(QuietRows(), 3, 4, {"55"});
  rows[3][4] = 'U';  // (5, 4)
  h.Load(rows);
  h.In.UniFruitColorIndex = 5;
  // The timer is set so far below zero that the 750 ms interval cannot pass during the test.
  // Otherwise the colour could change before the click and the line of fives would not form.
  h.In.UniColorTimer = -100000;  // keep the colour
  h.Click(5, 4);
  EXPECT_EQ(h.Bubbles, (std::vector<TPoint>{{5, 4}}));
  EXPECT_EQ(h.In.BoardData(5, 4).ElementCode, ecOranges);
  EXPECT_FALSE(h.In.SelectionShown);
  EXPECT_EQ(h.TimerResets, 1);
  EXPECT_TRUE(h.Groups.empty());  // not at once
  // The match check waits for the pop to end, which is on frame 19. Checked one frame earlier, the
  // three fives stand in line but are not grouped.
  h.Frames(18);
  EXPECT_TRUE(h.Groups.empty());
  h.Frames(1);
  ASSERT_EQ(h.Groups.size(), 1u);
  EXPECT_TRUE(h.Groups[0].CheckCombos);
  EXPECT_EQ(h.Groups[0].Mask.Count(), 3);
}

TEST(BoardSpecials, PopEndsUnseenWhenItsTileIsEmptied) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[3][4] = 'U';
  h.Load(rows);
  h.Click(5, 4);
  h.In.TileStates(5, 4) = tsGrouped;
  // Removing the tile must also clear its running pop. The 30 frames go beyond the pop's 19, so a
  // check still waiting for its end would have run by then.
  TSimpleObjectArray m;
  m(5, 4) = true;
  h.Board.RemoveGroupedCells(m);
  EXPECT_FALSE(h.In.PopActive[4][3]);
  h.Frames(30);
  EXPECT_TRUE(h.Groups.empty());
}

TEST(BoardSpecials, UniBubbleColourCyclesThroughTheSet) {
  TBoardHarness h;
  h.Load(QuietRows());
  TElementSet set;
  set.Include(2);
  set.Include(7);
  h.Board.SetElementSet(set);
  h.In.UniFruitColorIndex = 2;
  std::vector<int> colours;
  for (int i = 0; i < 4; ++i) {
    // A frame is 30 ms, so 25 of them make exactly one interval of 750 ms and one step through the
    // set, from 2 to 7 and back.
    h.Frames(25);  // 750 ms
    colours.push_back(h.In.UniFruitColorIndex);
  }
  EXPECT_EQ(colours, (std::vector<int>{7, 2, 7, 2}));
  h.Board.SetElementSet(TElementSet::Range(17, 18));
  h.Frames(25);
  EXPECT_EQ(h.In.UniFruitColorIndex, 2);  // no line value: unchanged
}

TEST(BoardSpecials, WebsGoOnlyOnPlainElements) {
  TBoardHarness h;
  TAsciiRows rows = QuietRows();
  rows[0][0] = 'A';
  rows[0][1] = 'P';
  rows[0][2] = 'U';
  rows[0][4] = '_';
  TAsciiRows marks = Marks();
  marks[0][3] = '*';
  marks[1][0] = '1';
  h.Load(rows, marks);
  // These five tiles are a special element, a potion, a uni bubble, a fruit bomb and an empty
  // tile, and none of them accepts a web.
  for (int x = 1; x <= 5; ++x) h.Board.AddWeb({x, 1});
  EXPECT_EQ(h.Board.View().CountWebs(), 0);
  h.Board.AddWeb({1, 2});  // chained fruit
  EXPECT_EQ(h.Board.View().CountWebs(), 1);
  // A web on a chained fruit is counted but is not offered for sweeping while the chain holds.
  EXPECT_FALSE(h.Board.View().HasWebToSweep({1, 2}));
  // Webbing the selected tile must drop the selection.
  h.In.SelectedTile = {6, 6};
  h.In.SelectionShown = true;
  h.Board.AddWeb({6, 6});
  EXPECT_FALSE(h.In.SelectionShown);
  EXPECT_TRUE(h.Board.View().HasWebToSweep({6, 6}));
  EXPECT_FALSE(h.Board.View().CanWormEnter({6, 6}));
  EXPECT_TRUE(h.Board.View().CanWormEnter({7, 7}));
  h.Board.RemoveWeb({6, 6});
  EXPECT_EQ(h.Webs, (std::vector<TPoint>{{6, 6}}));
  EXPECT_EQ(h.Board.View().CountWebs(), 1);
}

TEST(BoardSpecials, TheSprayBansEatingWormsWhoseTileMiddleItCovers) {
  TBoardHarness h;
  h.Load(QuietRows());
  TGameBoard& b = h.Board;
  TBoardInside& in = h.In;
  // Tiles are 52 wide, so the middle of (3, 2) is at 300 + 2 * 52 + 26 = 430 and 100 + 52 + 26 =
  // 178. The rectangle starts on that very point and ends at x 481, one short of the next middle
  // at 482.
  b.SetPosition(300, 100);
  const std::vector<TPoint>& banned = h.WormsBanned;
  EXPECT_FALSE(b.View().HasEatingWorms());
  in.BoardData(3, 2).WormState = 1;  // middle at (430, 178)
  in.BoardData(3, 2).WormTime = 700;
  in.BoardData(4, 2).WormState = 1;  // middle at (482, 178)
  in.BoardData(5, 2).WormState = 2;  // eaten, not eating
  EXPECT_TRUE(b.View().HasEatingWorms());
  // The rectangle's edges belong to it; a tile only touched by it keeps its worm.
  b.BanWormsInRect(TRect{430, 178, 481, 300});
  EXPECT_EQ(banned, (std::vector<TPoint>{{3, 2}}));
  EXPECT_EQ(in.BoardData(3, 2).WormState, 0);
  EXPECT_EQ(in.BoardData(3, 2).WormTime, 0);
  EXPECT_EQ(in.BoardData(4, 2).WormState, 1);
  // The whole screen now reaches the second worm, but the tile in state 2 is passed over, so the
  // list grows by one.
  b.BanWormsInRect(TRect{0, 0, 1366, 768});
  EXPECT_EQ(banned.size(), 2u);
  EXPECT_EQ(in.BoardData(5, 2).WormState, 2);
  EXPECT_FALSE(b.View().HasEatingWorms());
}

TEST(BoardComponent, CreationAndLoading) {
  TPlatformScope scope;
  TGameBoard b{nullptr, scope.Place};
  TBoardInside in{b};
  EXPECT_EQ(in.ElementSet, TElementSet::Range(1, 8));
  EXPECT_EQ(in.HintInterval, 12000);
  EXPECT_EQ(in.NoMoreMovesInterval, 20000);
  EXPECT_EQ(in.DroppingStep, 10);
  EXPECT_EQ(in.UniFruitInterval, 750);
  EXPECT_EQ(in.MaxToolKind, toAerosol);
  EXPECT_EQ(in.SelectionAlpha, 50);
  EXPECT_EQ(BigBombArea45().size(), 45u);
  // The disc is kept as four rings of 9, 12, 16 and 20 tiles, 57 together.
  EXPECT_EQ(in.Disc57[0].size(), 9u);
  EXPECT_EQ(in.Disc57[1].size(), 12u);
  EXPECT_EQ(in.Disc57[2].size(), 16u);
  EXPECT_EQ(in.Disc57[3].size(), 20u);
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) {
      EXPECT_EQ(in.BoardData(x, y).ObjectKind, okFruit);
      EXPECT_TRUE(in.BoardData(x, y).ElementCode >= 1 && in.BoardData(x, y).ElementCode <= 8);
    }

  TAsciiRows rows = QuietRows();
  rows[0] = "..11111111111111";
  rows[1][1] = 'a';  // element 10 at (2, 2)
  TAsciiRows marks(12, std::string(16, ' '));
  marks[3][2] = '1';
  // Loading must clear what belonged to the old board, so a selection and a running wave are set
  // up first.
  in.SelectionShown = true;
  in.StarsWaveOn = true;
  b.SetBoardData(BoardFromAscii(rows, marks));
  EXPECT_EQ(in.TileStates(3, 4), tsChained);
  EXPECT_EQ(in.TileStates(1, 1), tsUnused);
  EXPECT_FALSE(in.SelectionShown);
  EXPECT_FALSE(in.StarsWaveOn);
  EXPECT_TRUE(b.View().IsVoidCell({1, 1}));
  EXPECT_TRUE(b.View().IsOutsideOrUnused({17, 5}));
  EXPECT_TRUE(b.View().IsVoidCell({17, 5}));

  TPoint p;
  EXPECT_TRUE(b.View().FindTutorialElement(p));
  EXPECT_EQ(p, (TPoint{2, 2}));
  // A failed search resets the point to (0, 0), so the (2, 2) found before cannot be taken for an
  // answer.
  EXPECT_FALSE(b.View().FindTutorialFlower(p));
  EXPECT_EQ(p, (TPoint{0, 0}));

  SetRandomSeed(5);
  bool sawColumn1 = false;
  for (int i = 0; i < 200; ++i) {
    // Columns 1 and 2 have no tile in row 1, so their top cell is in row 2; the other columns
    // start at row 1.
    ASSERT_TRUE(b.View().RandomTopCell(p));
    EXPECT_EQ(p.Y, p.X <= 2 ? 2 : 1);
    sawColumn1 = sawColumn1 || p.X == 1;
  }
  EXPECT_TRUE(sawColumn1);
}
