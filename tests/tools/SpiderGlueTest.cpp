// The main window's spider glue over a level of its own: configuration from the level record,
// waves counted from removed tiles, webs put on the board, hits and their rewards.
#include "board/BoardTurnClass.h"
#include "board/ElementGatherClass.h"
#include "board/FlowingElementsClass.h"
#include "board/GameBoardClass.h"
#include "foundation/BuySlotsClass.h"
#include "round/CrawlingSpidersClass.h"
#include "round/UniBubbleEffectClass.h"
#include "round/WebEffectClass.h"
#include "tests/round/RoundFixture.h"

namespace {

using S = TCrawlingSpiders;

TLevelFileRecord SpiderLevel() {
  TLevelFileRecord rec = MakeLevel(3, 14, 2, 11, 300);
  rec.FruitsInterval = 5;
  rec.MaxSpidersOnBoard = 3;
  rec.MaxWebs = 4;
  rec.OneWebEveryProb = 9;
  rec.TargetSpiders = 1;
  rec.Board(4, 4).HasWeb = 1;
  return rec;
}

class SpiderGlue : public RoundFixture {
 protected:
  void Start() {
    WriteLevel(1, 1, SpiderLevel());
    StartLevel(1);
    ASSERT_TRUE(RunUntilScene(gsMainGame, 600));
  }
  // n removed bananas in column 3 (rows 2 down), on a copy of the live board.
  void Remove(int n, bool skipSteps) {
    TSimpleObjectArray removed;
    for (int y = 2; y < 2 + n; ++y) removed(3, y) = true;
    form->Round().TilesRemovedForTest({form->Round().BoardView().BoardData, removed, 0, skipSteps});
  }
  // Runs frames until some spider has landed on the board.
  int LandedSlot(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      for (int s = 1; s <= S::kSlotCount; ++s) {
        const uint8_t st = form->Round().SpidersForTest().Slot(s).State;
        if (st == S::ssStopping || st == S::ssWalking) return s;
      }
      Frames(1);
    }
    return 0;
  }
};

TEST_F(SpiderGlue, LevelStartConfiguresAndClearsTheSpiders) {
  Start();
  const TCrawlingSpiders& sp = form->Round().SpidersForTest();
  EXPECT_EQ(sp.FruitsInterval, 5);
  EXPECT_EQ(sp.MaxSpidersOnBoard, 3);
  EXPECT_EQ(sp.MaxWebs, 4);
  EXPECT_EQ(sp.OneWebEveryProb, 9);
  Remove(5, false);
  ASSERT_GT(LandedSlot(), 0);
  // The next level starts clean.
  form->Round().StartRound();
  EXPECT_EQ(sp.ActiveSpiderCount(), 0);
  EXPECT_EQ(sp.SpidersToAdd(), 0);
  EXPECT_EQ(sp.ElementCounter(), 0);
}

TEST_F(SpiderGlue, RemovedTilesStartAWaveThatCountsTheBoardsWebs) {
  Start();
  const TCrawlingSpiders& sp = form->Round().SpidersForTest();
  // Tool groups give no spider steps.
  Remove(4, true);
  EXPECT_EQ(sp.ElementCounter(), 0);
  Remove(4, false);
  EXPECT_EQ(sp.ElementCounter(), 4);
  EXPECT_EQ(sp.SpidersToAdd(), 0);
  Remove(1, false);
  EXPECT_EQ(sp.ElementCounter(), 0);
  EXPECT_EQ(sp.SpidersToAdd(), 3);
  EXPECT_EQ(sp.WebQuota(), 3);  // four webs less the one on the board
  EXPECT_EQ(sp.BoardCopy(), form->Round().BoardView().BoardData);
  // The spider lands on the topmost content tile of a column.
  const int slot = LandedSlot();
  ASSERT_GT(slot, 0);
  const TPoint tile = sp.Slot(slot).Tile;
  EXPECT_GE(tile.X, 3);
  EXPECT_LE(tile.X, 14);
  EXPECT_EQ(tile.Y, 2);
}

TEST_F(SpiderGlue, WebsGoOntoTheBoardAndTheirRemovalWeaves) {
  Start();
  bool possible = false;
  form->Round().SpidersForTest().OnTilePossibleToWebQuestion({6, 6}, possible);
  EXPECT_TRUE(possible);
  form->Round().SpidersForTest().OnTilePossibleToWebQuestion({4, 4},
                                                             possible);  // already a web
  EXPECT_FALSE(possible);
  form->Round().SpidersForTest().OnTilePossibleToWebQuestion({1, 1},
                                                             possible = true);  // unused
  EXPECT_FALSE(possible);
  form->Round().SpidersForTest().OnPutWeb({6, 6});
  EXPECT_TRUE(form->Round().BoardView().HasWeb({6, 6}));
  EXPECT_EQ(form->Round().BoardView().CountWebs(), 2);
  form->Round().RemoveWebForTest({6, 6});
  ASSERT_TRUE(form->Round().View().WebRingActive);
  EXPECT_EQ(form->Round().View().WebRingPos.X, form->View().BoardPlace.Left + 6 * 52 - 53);
  // A clicked uni bubble bursts on its tile.
  form->Round().BoardListenerForTest().OnUniBubbleEffectRequest(TPoint{5, 7});
  EXPECT_TRUE(form->Round().View().BubbleActive);
  EXPECT_EQ(form->Round().View().BubbleX, form->View().BoardPlace.Left + 4 * 52);
  EXPECT_EQ(form->Round().View().BubbleY, form->View().BoardPlace.Top + 6 * 52);
}

TEST_F(SpiderGlue, AHitSpiderFliesWhileNeededAndIsAlwaysOwned) {
  Start();
  const float owned = form->Shop().OwnedElements()[elSpider];
  bool required = false;
  form->Round().SpidersForTest().OnOneSpiderHit(500, 300, required);
  EXPECT_TRUE(required);
  EXPECT_EQ(form->Round().View().FlowingElements, 1);
  EXPECT_EQ(form->Shop().OwnedElements()[elSpider], owned + 1.0f);
  // The flight arrives and the panel no longer wants spiders.
  for (int i = 0; i < 600 && form->Round().View().FlowingElements > 0; ++i) Frames(1);
  EXPECT_FALSE(form->Round().View().Needed[ieSpider]);
  form->Round().SpidersForTest().OnOneSpiderHit(500, 300, required = true);
  EXPECT_FALSE(required);
  EXPECT_EQ(form->Shop().OwnedElements()[elSpider], owned + 2.0f);
}

TEST_F(SpiderGlue, SpidersOnEmptiedTilesAreHitAndPauseFreezesThem) {
  Start();
  Remove(5, false);
  const int slot = LandedSlot();
  ASSERT_GT(slot, 0);
  const TCrawlingSpiders& sp = form->Round().SpidersForTest();
  form->Round().SetPausedForTest(true);
  EXPECT_FALSE(sp.Visible);
  EXPECT_FALSE(form->Round().View().WebsShown);
  EXPECT_FALSE(form->Round().View().BubbleShown);
  form->Round().SetPausedForTest(false);
  // The tile under the spider is emptied by a removal elsewhere on the board.
  const TPoint tile = sp.Slot(slot).Tile;
  form->Round().SetTileStateForTest(tile, tsFalling);
  TSimpleObjectArray none;
  form->Round().TilesRemovedForTest({form->Round().BoardView().BoardData, none, 0, false});
  EXPECT_EQ(sp.Slot(slot).State, S::ssHit);
}

}  // namespace
