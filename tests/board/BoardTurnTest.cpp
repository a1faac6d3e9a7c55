// The game's turn over the real effects: swap, group, removal, cascade and reshuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/board/BoardHarness.h"

namespace {

std::vector<uint8_t> Elements(const TBoardData& board) {
  std::vector<uint8_t> codes;
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y)
      if (IsContentTile(board(x, y))) codes.push_back(board(x, y).ElementCode);
  std::sort(codes.begin(), codes.end());
  return codes;
}

}  // namespace

TEST(BoardTurn, AMatchingSwapIsCommittedGroupedRemovedAndRefilled) {
  TBoardHarness h(kWithTurn);
  // Moving (5, 5) right to (6, 5) completes 5 5 _ 5 in row 5.
  h.Load(Overlay(QuietRows(), 3, 5, {"55 5"}));
  std::vector<std::string> told;
  std::vector<uint8_t> removed;
  h.Rig().Turn.OnTilesGrouped = [&](const TBoardData&, const TSimpleObjectArray& m) {
    told.push_back("grouped " + std::to_string(m.Count()));
  };
  h.Rig().Turn.OnTilesRemoved = [&](const TTilesRemoved& r) {
    EXPECT_EQ(r.FallingMode, 0);
    EXPECT_FALSE(r.ByBlaster);
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y)
        if (r.Tiles(x, y)) removed.push_back(r.Board(x, y).ElementCode);
    told.push_back("removed");
  };
  h.Click(6, 5);
  h.Click(5, 5);
  h.Settle();
  // The refill may cascade; the swap's own group comes first, its tiles one by one.
  ASSERT_GE(told.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + 4),
            (std::vector<std::string>{"grouped 3", "removed", "removed", "removed"}));
  EXPECT_EQ(std::vector<uint8_t>(removed.begin(), removed.begin() + 3),
            (std::vector<uint8_t>{5, 5, 5}));
  EXPECT_EQ(CountKind(h.In.BoardData, okTempBlank), 0) << h.Ascii();
  EXPECT_GE(h.Settles, 1);
}

TEST(BoardTurn, ASwapWithoutAMatchSlidesBackAndLeavesBothTiles) {
  TBoardHarness h(kWithTurn);
  h.Load(QuietRows());
  const TBoardData before = h.In.BoardData;
  h.Click(1, 1);
  h.Click(2, 1);
  ASSERT_EQ(h.SwapMatches, std::vector<bool>{false});
  h.Settle();
  EXPECT_EQ(h.Ascii(), BoardToString(before));
  EXPECT_EQ(h.In.TileStates(1, 1), tsIdle);
  EXPECT_EQ(h.In.TileStates(2, 1), tsIdle);
  EXPECT_TRUE(h.Groups.empty());
}

// Either end of a swap goes on by the kind of the pair: fruits to the match check, lockers to
// the locker check (which on a running board opens nothing), anything else nowhere.
TEST(BoardTurn, TheSwapsEndGoesOnByTheKindOfThePair) {
  struct TCase {
    TTileObjectKind Kind;
    bool SwappedBack;
    size_t Groups;
    int Settles;
  } cases[] = {{okFruit, false, 1, 0},
               {okFruit, true, 1, 0},
               {okLocker, false, 0, 1},
               {okLocker, true, 0, 1},
               {okBlocker, false, 0, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.Kind)) + (c.SwappedBack ? " back" : " committed"));
    TBoardHarness h(kWithTurn);
    h.Load(Overlay(QuietRows(), 3, 5, {"555"}));  // a line stands, unchecked
    auto& end = c.SwappedBack ? h.Rig().Swap.OnSwapBackComplete : h.Rig().Swap.OnEffectComplete;
    end(c.Kind, TPoint{1, 1}, TPoint{2, 1});
    EXPECT_EQ(h.Groups.size(), c.Groups);
    EXPECT_EQ(h.Settles, c.Settles);
  }
}

TEST(BoardTurn, NoMoreMovesShufflesTheBoardAwayUnlessTheRoundIsOver) {
  for (bool roundOver : {true, false}) {
    SCOPED_TRACE(roundOver);
    TBoardHarness h(kWithTurn);
    h.Load(QuietRows());
    const std::vector<uint8_t> before = Elements(h.In.BoardData);
    std::vector<std::string> told;
    h.Rig().Turn.OnNoMoreMovesQuestion = [&] {
      told.push_back("comment");
      return !roundOver;
    };
    h.Rig().Turn.OnShuffleAwayStarting = [&] {
      told.push_back("spiders off");
      EXPECT_TRUE(h.In.CanDraw);  // first of all
    };
    h.Listener().OnNoMoreMoves();
    if (roundOver) {
      EXPECT_EQ(told, std::vector<std::string>{"comment"});
      EXPECT_FALSE(h.Rig().ShuffleAway.IsActive());
      continue;
    }
    EXPECT_EQ(told, (std::vector<std::string>{"comment", "spiders off"}));
    EXPECT_FALSE(h.In.CanDraw);  // the board is not drawn while its tiles fly
    EXPECT_TRUE(h.Rig().ShuffleAway.IsActive());
    const int frames = h.Settle();
    EXPECT_GT(frames, 10);
    EXPECT_TRUE(h.In.CanDraw);
    EXPECT_EQ(Elements(h.In.BoardData).size(), before.size());  // a new board in its place
    EXPECT_NE(Elements(h.In.BoardData), before);
    EXPECT_EQ(CountKind(h.In.BoardData, okTempBlank), 0);
    EXPECT_GE(h.Settles, 1);  // lockers and matches were checked
  }
}

// The one frame of the board for the game and these tests: the board with its two layers, then
// the round's layers between the set pieces and the effects, in the scene's order.
TEST(BoardTurn, TheFrameRunsTheRoundsLayersBetweenTheBoardsSteps) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    TBoardHarness h(kWithTurn);
    h.ReducedEffects = reduced;
    h.Load(QuietRows());
    std::vector<std::string> order;
    h.OnLayer = [&](const std::string& layer) { order.push_back(layer); };
    auto mark = [&](const char* name) { return [&order, name] { order.push_back(name); }; };
    h.Rig().Turn.Frame(TBoardFrameLayers{.ReducedBoardBorder = mark("board picture"),
                                         .AfterFiller = mark("after filler"),
                                         .AfterShuffle = mark("after shuffle"),
                                         .AfterHint = mark("after hint"),
                                         .AfterGroups = mark("after groups")});
    std::vector<std::string> expected{"Border",        "Frames",     "after filler",
                                      "after shuffle", "after hint", "after groups"};
    // With reduced effects the round's board picture stands in for the border.
    if (reduced) expected.insert(expected.begin() + 1, "board picture");
    EXPECT_EQ(order, expected);
  }
}

// Every step of every turn goes to one listener: a second one is a mistake, refused, and the
// first keeps hearing everything.
TEST(BoardTurn, TheBoardRefusesASecondListener) {
  TBoardHarness h(kWithTurn);
  h.Load(Overlay(QuietRows(), 3, 5, {"55 5"}));
  struct TStray : TQuietBoardListener {
    int Swaps = 0;
    void OnSwapEffectRequest(const TSwappedObjectsData&, bool) override { ++Swaps; }
  } stray;
  EXPECT_DEBUG_DEATH(h.Board.SetListener(stray), "set once");
  h.Click(5, 5);
  h.Click(6, 5);
  EXPECT_EQ(stray.Swaps, 0);
  ASSERT_EQ(h.Swaps.size(), 1u);
  EXPECT_EQ(h.Rig().Swap.ActiveCount(), 1);  // the turn heard it and started the swap
  h.Settle();
  EXPECT_EQ(std::count(h.Log.begin(), h.Log.end(), "Grouped"), 1);
}
