// Drawing of the resting board, recorded through the image list.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/SharedGlobals.h"
#include "platform/OmegaImageList.h"
#include "tests/board/BoardHarness.h"
#include "tests/common/DrawRecorder.h"

namespace {

// A board harness whose image list holds plain grey sheets under the names the board draws with,
// so that its draws reach the recorder. The tests then compare names, patterns and places, not
// pixels.
class TDrawnBoard : public TBoardHarness {
 public:
  TOmegaImageList* const List = &Images;
  TDrawRecorder Rec;

  TDrawnBoard() {
    auto grey = [](int) { return 0xFF808080u; };
    AddFlatSheet(*List, "BackgroundTile", 2, 1, 52, 52, grey);
    AddFlatSheet(*List, "Elements", 23, 1, 52, 52, grey);
    AddFlatSheet(*List, "BubbleInside", 16, 1, 52, 52, grey);
    AddFlatSheet(*List, "ToolHighlight", 1, 1, 56, 56, grey);
    AddFlatSheet(*List, "ChainLock", 5, 2, 56, 56, grey);
    AddFlatSheet(*List, "Web", 1, 1, 56, 56, grey);
    AddFlatSheet(*List, "TileSelection", 2, 1, 56, 56, grey);
    Rec.Attach(*List);
    Board.SetPosition(391, 90);
  }
  // Tiles are 52 pixels apart from (391, 90), the position set in the constructor: column 3 starts
  // at 391 + 2 * 52 = 495.
  int PlaceX(int x) const { return 391 + (x - 1) * 52; }
  int PlaceY(int y) const { return 90 + (y - 1) * 52; }
  // Asks for full alpha at the exact resting place, so a shadow, a fainter glow or a tile shifted
  // by its fall does not count.
  bool ElementDrawnAt(int x, int y) const {
    for (const TRecordedDraw& d : Rec.Named("Elements"))
      if (d.X == PlaceX(x) && d.Y == PlaceY(y) && d.Alpha == 255) return true;
    return false;
  }
};

}  // namespace

TEST(BoardDraw, GroupedAndSwappingTilesAreLeftToTheirEffectsButKeepWebsAndChains) {
  TDrawnBoard h;
  TAsciiRows marks(12, std::string(16, ' '));
  marks[2][2] = 'y';  // (3, 3) web and chain 2
  marks[3][3] = 'w';  // (4, 4) web
  h.Load(QuietRows(), marks);
  // The states are set by hand, without any effect running, so whatever is missing from the draw
  // was left out by the board itself.
  h.In.TileStates(3, 3) = tsGrouped;
  h.In.TileStates(4, 4) = tsSwapping;
  h.In.TileStates(5, 5) = tsHammered;
  h.Frames(1);
  EXPECT_FALSE(h.ElementDrawnAt(3, 3));
  EXPECT_FALSE(h.ElementDrawnAt(4, 4));
  EXPECT_FALSE(h.ElementDrawnAt(5, 5));
  EXPECT_TRUE(h.ElementDrawnAt(6, 6));
  // A full board has 16 * 12 = 192 tiles; the three in a busy state are missing, while their
  // backgrounds are still drawn.
  EXPECT_EQ(h.Rec.Count("Elements"), 192 - 3);
  EXPECT_EQ(h.Rec.CountAt("Web", 0, h.PlaceX(3) - 1, h.PlaceY(3) - 2), 1);
  EXPECT_EQ(h.Rec.CountAt("Web", 0, h.PlaceX(4) - 1, h.PlaceY(4) - 2), 1);
  // The chain of level 2 is drawn as two patterns, 0 and 5, at the same place.
  EXPECT_EQ(h.Rec.CountAt("ChainLock", 0, h.PlaceX(3) - 2, h.PlaceY(3) - 2), 1);
  EXPECT_EQ(h.Rec.CountAt("ChainLock", 5, h.PlaceX(3) - 2, h.PlaceY(3) - 2), 1);
  EXPECT_EQ(h.Rec.Count("BackgroundTile"), 192);
}

TEST(BoardDraw, LayerOrderAndTheTwoHooks) {
  TDrawnBoard h;
  TAsciiRows marks(12, std::string(16, ' '));
  marks[2][2] = '1';
  marks[3][3] = 'w';
  h.Load(QuietRows(), marks);
  // Without a selected cell there would be no TileSelection layer to place in the order.
  h.Board.SelectCell({6, 6}, 0);
  std::vector<std::string> order;
  h.OnLayer = [&](const std::string& layer) { order.push_back(layer); };
  // Repeats of the last name are dropped, so 192 element draws leave one entry. A layer drawn in
  // two separate passes would show up twice and fail the comparison. The border and the frames
  // come through the listener's hook into the same list.
  h.List->OnRecordDraw = [&](const TRecordedDraw& d) {
    if (order.empty() || order.back() != d.Name) order.push_back(d.Name);
  };
  h.Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"BackgroundTile", "Border", "Frames", "Elements",
                                             "ChainLock", "Web", "TileSelection"}));
}

TEST(BoardDraw, ReducedEffectsDrawNoBackgroundTiles) {
  TDrawnBoard h;
  h.Load(QuietRows());
  // The flag changes after the board was built and loaded, so the board has to read it at drawing
  // time and not keep a copy.
  h.ReducedEffects = true;
  h.Frames(1);
  EXPECT_EQ(h.Rec.Count("BackgroundTile"), 0);
  EXPECT_GT(h.Rec.Count("Elements"), 0);
}

TEST(BoardDraw, BackgroundFramesAndUnusedTiles) {
  TDrawnBoard h;
  TAsciiRows rows = QuietRows();
  rows[0][0] = '.';
  rows[0][1] = ':';
  h.Load(rows);
  h.Frames(1);
  // The '.' tile alone has no background, 192 - 1 = 191. The ':' tile at (2, 1) is unused as well
  // but keeps its background.
  EXPECT_EQ(h.Rec.Count("BackgroundTile"), 191);
  EXPECT_EQ(h.Rec.CountAt("BackgroundTile", 1, h.PlaceX(2) - 2, h.PlaceY(1) - 2), 1);
  EXPECT_EQ(h.Rec.CountAt("BackgroundTile", 0, h.PlaceX(3) - 2, h.PlaceY(1) - 2), 1);
}

TEST(BoardDraw, AFallingTileIsDrawnAtItsDropWithItsWebAndChain) {
  TDrawnBoard h;
  TAsciiRows rows = QuietRows();
  TAsciiRows marks(12, std::string(16, ' '));
  marks[3][2] = 'w';  // (3, 4) web, falls with its tile
  h.Load(rows, marks);
  // With (3, 5) removed, (3, 4) falls by 10 pixels a frame.
  h.In.TileStates(3, 5) = tsGrouped;
  TSimpleObjectArray m;
  m(3, 5) = true;
  h.Board.RemoveGroupedCells(m);
  h.Frames(3);  // DropOffset 30
  // Clearing here leaves just the fourth frame in the record, so the draws at offsets 10 to 30
  // cannot satisfy the checks.
  h.Rec.Clear();
  h.Frames(1);  // 40
  EXPECT_EQ(h.In.BoardData(3, 4).DropOffset, 40);
  bool seen = false;
  for (const TRecordedDraw& d : h.Rec.Named("Elements"))
    seen = seen || (d.X == h.PlaceX(3) && d.Y == h.PlaceY(4) + 40);
  EXPECT_TRUE(seen);
  EXPECT_EQ(h.Rec.CountAt("Web", 0, h.PlaceX(3) - 1, h.PlaceY(4) + 40 - 2), 1);
}

TEST(BoardDraw, PotionsGlowAndBubblesSquash) {
  TDrawnBoard h;
  TAsciiRows rows = QuietRows();
  rows[1][1] = 'P';
  rows[2][2] = 'U';
  h.Load(rows);
  h.In.UniFruitColorIndex = 4;
  // The glow must be above 0 before the draw is recorded, or the alpha check below would prove
  // nothing.
  h.Frames(12);  // the glow rises from -60 past 0
  h.Rec.Clear();
  h.Frames(1);
  std::vector<TRecordedDraw> potion;
  for (const TRecordedDraw& d : h.Rec.Named("Elements"))
    if (d.X == h.PlaceX(2) && d.Y == h.PlaceY(2)) potion.push_back(d);
  // The potion is drawn twice at one place: the plain element, then the same pattern again in
  // blend mode 2 with the glow's value as alpha.
  ASSERT_EQ(potion.size(), 2u);
  EXPECT_EQ(potion[0].Pattern, 16);
  EXPECT_EQ(potion[1].Pattern, 16);
  EXPECT_EQ(potion[1].Blend, 2);
  EXPECT_EQ(potion[1].Blue, 0);
  EXPECT_EQ(potion[1].Alpha, h.In.PotionGlow.GetIntValue());
  EXPECT_GT(potion[1].Alpha, 0);
  const auto bubble = h.Rec.Named("BubbleInside");
  ASSERT_EQ(bubble.size(), 1u);
  // Patterns count from 0, so colour index 4 shows pattern 3.
  EXPECT_EQ(bubble[0].Pattern, 3);
  EXPECT_FLOAT_EQ(bubble[0].CenterX, 0.5f);
  // The squash keeps the two scales adding up to 2: what one axis gains the other loses.
  EXPECT_FLOAT_EQ(bubble[0].ScaleX + bubble[0].ScaleY, 2.0f);
}

TEST(BoardDraw, SelectionAlphaPulses) {
  TDrawnBoard h;
  h.Load(QuietRows());
  h.Board.SelectCell({2, 3}, 1);
  std::vector<int> alphas;
  for (int i = 0; i < 32; ++i) {
    h.Rec.Clear();
    // Drawing the selection also moves its pulse on, so 32 direct calls give 32 successive alphas
    // without running frames.
    h.In.DrawSelection();
    const auto d = h.Rec.Named("TileSelection");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].Pattern, 1);
    EXPECT_EQ(d[0].X, h.PlaceX(2) - 1);
    EXPECT_EQ(d[0].Y, h.PlaceY(3) - 2);
    alphas.push_back(d[0].Alpha);
  }
  std::vector<int> expected;
  // The alpha climbs by 10 from 60 and is cut at 255 instead of reaching 260, then falls by 10 to
  // 155 and is cut at 150. The low end of the pulse is thus higher than its start.
  for (int a = 60; a <= 250; a += 10) expected.push_back(a);
  expected.push_back(255);
  for (int a = 245; a >= 155; a -= 10) expected.push_back(a);
  expected.push_back(150);
  expected.push_back(160);
  expected.resize(32);
  EXPECT_EQ(alphas, expected);
}

TEST(BoardDraw, UsedAreaOrigin) {
  TDrawnBoard h;
  TAsciiRows rows(12, std::string(16, '.'));
  rows[1][5] = ':';  // row 2, column 6
  rows[4][2] = '1';  // row 5, column 3
  h.Load(rows);
  // The origin joins the smallest used column, 3, with the smallest used row, 2, though tile (3,
  // 2) itself is unused. That gives 2 * 52 - 10 = 94 and 52 - 11 = 41.
  EXPECT_EQ(h.Board.View().UsedAreaOrigin(), (TPoint{391 + 94, 90 + 41}));
  h.Load(QuietRows());
  EXPECT_EQ(h.Board.View().UsedAreaOrigin(), (TPoint{391 - 10, 90 - 11}));
}

TEST(BoardDraw, BigShakeHoldsHalfASecondThenFades) {
  TDrawnBoard h;
  h.Load(QuietRows());
  h.Board.StartBigShake({8, 6});
  // The table is indexed [x - 1][y - 1]. The distances noted here are squared: (11, 8) is 3 * 3 +
  // 2 * 2 = 13 from (8, 6).
  EXPECT_EQ(h.In.ShakeTable[7][5], 7);
  EXPECT_EQ(h.In.ShakeTable[9][5], 6);   // (10, 6): distance 4
  EXPECT_EQ(h.In.ShakeTable[9][7], 5);   // (10, 8): distance 8
  EXPECT_EQ(h.In.ShakeTable[10][7], 3);  // (11, 8): distance 13
  EXPECT_EQ(h.In.ShakeTable[12][5], 2);  // (13, 6): distance 25, outside the disc
  EXPECT_EQ(h.In.ShakeTable[0][0], 2);
  h.Frames(10);  // 300 ms
  // A second shake starts the hold again. Counted from the first, the 26 frames by the next check
  // would be 780 ms, well past the half second.
  h.Board.StartBigShake({8, 6});
  h.Frames(16);  // 480 ms after the second
  EXPECT_EQ(h.In.ShakeTable[7][5], 7);
  // Frame 17 after the restart is at 510 ms, the first beyond the hold, and takes the centre from
  // 7 to 6.
  h.Frames(1);
  EXPECT_EQ(h.In.ShakeTable[7][5], 6);
  h.Frames(10);
  EXPECT_EQ(h.In.ShakeTable[7][5], 0);
  EXPECT_EQ(h.In.ShakeTable[0][0], 0);
}

TEST(BoardDraw, HintWigglesTheTwoTilesApart) {
  TDrawnBoard h;
  // Puts 5s at columns 3, 4 and 6 of row 6 and leaves column 5 alone, so swapping (5, 6) with (6,
  // 6) lines up three.
  h.Load(Overlay(QuietRows(), 3, 6, {"55 5"}));
  h.Board.ShowHintAt({5, 6}, {6, 6});
  h.Rec.Clear();
  h.Board.DrawHintIfVisible();
  const auto d = h.Rec.Named("Elements");
  ASSERT_EQ(d.size(), 4u);  // shadow and element for each tile, column 16 first
  EXPECT_EQ(d[0].Alpha, 80);
  EXPECT_EQ(d[0].Red, 0);
  EXPECT_EQ(d[0].X, h.PlaceX(6) + 2);
  EXPECT_EQ(d[0].Y, h.PlaceY(6) + 5);
  EXPECT_FLOAT_EQ(d[0].ScaleX, 1.15f);
  EXPECT_EQ(d[1].X, h.PlaceX(6) - 1 + 1);  // moves right, away from (5, 6), by 1
  EXPECT_EQ(d[3].X, h.PlaceX(5) - 1 - 1);
  EXPECT_EQ(d[3].Y, h.PlaceY(6) - 1);
  // The normal drawing leaves the hinted tiles out while the hint shows.
  h.Rec.Clear();
  h.In.DrawElements();
  EXPECT_FALSE(h.ElementDrawnAt(5, 6));
  EXPECT_FALSE(h.ElementDrawnAt(6, 6));
}
