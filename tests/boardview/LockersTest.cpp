/*
 * Tests three effects on locked tiles: filling the board at the start of a round, opening lockers,
 * and the pieces that fly off them. The filler releases tiles from the bottom row upwards, and
 * each drops from the top edge to its own row. Opening runs on a fixed count of frames, asks for
 * the pieces midway and reports each tile when done. Callbacks are logged together with the frame
 * they came in, so both order and timing can be compared.
 */
#include <string>
#include <vector>

#include "board/LockerFillerClass.h"
#include "board/LockerPiecesClass.h"
#include "board/OpeningLockersClass.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

class FillerTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    filler.OnFinish = [this] { ++finished; };
  }
  TLockerFiller filler{list.get(), place};
  int finished = 0;
};

TEST_F(FillerTest, FullBoardReleasesOneTilePerFrameInASerpentine) {
  filler.Start(FullBoard());
  // The first tile is released by Start itself, before any frame is drawn.
  EXPECT_TRUE(filler.Released(16, 12));
  std::vector<TPoint> order{{16, 12}};
  // Entry n is the cursor after n frames: 15 steps lead to column 1, the 16th goes up a row, and
  // the direction then reverses.
  for (int f = 0; f < 40; ++f) {
    filler.Draw();
    order.push_back(filler.Cursor());
  }
  EXPECT_EQ(order[1], (TPoint{15, 12}));
  EXPECT_EQ(order[15], (TPoint{1, 12}));
  EXPECT_EQ(order[16], (TPoint{1, 11}));  // up, now walking right
  EXPECT_EQ(order[31], (TPoint{16, 11}));
  EXPECT_EQ(order[32], (TPoint{16, 10}));
  EXPECT_EQ(finished, 0);
}

TEST_F(FillerTest, TilesFallFromTheTopEdgeAndTheLastLandingFinishes) {
  filler.Start(BoardFromRows({"", "", "", "", "", "", "", "", "", "", "", "...c"}));
  EXPECT_EQ(filler.TilePos(4, 12), (TPoint{391 + 156, 90}));
  int frames = 0;
  while (finished == 0 && frames < 50) {
    // Leaves just the landing frame's draws for the position checks after the loop.
    rec.Clear();
    filler.Draw();
    ++frames;
  }
  EXPECT_EQ(frames, 23);  // 572 pixels at 25 per frame
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(filler.Active());
  // The background tile is drawn 2 pixels up and left of the element it carries.
  EXPECT_EQ(rec.CountAt("BackgroundTile", 0, 391 + 156 - 2, 90 + 572 - 2), 1);
  EXPECT_EQ(rec.CountAt("Elements", 2, 391 + 156, 90 + 572), 1);
  // Once finished, further frames must not report it again.
  filler.Draw();
  EXPECT_EQ(finished, 1);
}

TEST_F(FillerTest, RowOneLandsAtOnceAndAnEmptyBoardFinishesAtOnce) {
  filler.Start(BoardFromRows({"a"}));
  // Row 1 is also the top edge, so there is no distance to fall and the first frame lands the
  // tile.
  filler.Draw();
  EXPECT_EQ(finished, 1);
  finished = 0;
  filler.Start(BoardFromRows({}));
  filler.Draw();
  EXPECT_EQ(finished, 1);
  // rec was not cleared in between, so the single entry is the tile of the first run and the empty
  // board added none.
  EXPECT_TRUE(rec.Named("Elements").size() == 1u);
}

TEST_F(FillerTest, ShorterLowestRowAndGapsInARow) {
  // Row 12 ends at column 5; row 11 has a gap at columns 3..4.
  std::vector<std::string> rows(10, "");
  rows.push_back("ab..cdef");
  rows.push_back("abcde");
  filler.Start(BoardFromRows(rows));
  // The walk starts at the last filled cell of the lowest row, not at column 16.
  EXPECT_EQ(filler.Cursor(), (TPoint{5, 12}));
  std::vector<TPoint> cursor;
  for (int f = 0; f < 12; ++f) {
    filler.Draw();
    cursor.push_back(filler.Cursor());
  }
  EXPECT_EQ(cursor[3], (TPoint{1, 12}));
  EXPECT_EQ(cursor[4], (TPoint{1, 11}));
  EXPECT_TRUE(filler.Released(1, 11));
  // A gap still costs a frame, so columns 3 and 4 delay the tiles behind them. Cursor entry 6 is
  // the state after seven frames.
  EXPECT_EQ(cursor[6], (TPoint{3, 11}));  // passed over without a release
  EXPECT_FALSE(filler.Released(3, 11));
  EXPECT_EQ(cursor[11], (TPoint{8, 11}));
}

TEST_F(FillerTest, ChainsBackgroundsAndTheUniBubble) {
  TBoardData b = BoardFromRows({"*a#"});
  b(2, 1).ChainLockLevel = 2;
  filler.UniFruitColorIndex = 4;
  filler.Start(b);
  // Columns 3 and 2 are drawn in frames 1 and 2, column 1 only in frame 2, and the third call
  // draws nothing because the fill is over. That explains the counts of 2, 2 and 1 below.
  for (int f = 0; f < 3; ++f) filler.Draw();
  EXPECT_EQ(finished, 1);  // the last of row 1 lands in the 2nd frame
  // Pattern 3 is the colour index 4 less one.
  EXPECT_EQ(rec.CountAt("BubbleInside", 3, 391, 90), 1);  // not the whole "Elements" sheet
  EXPECT_EQ(rec.CountAt("ChainLock", 0, 391 + 52 - 2, 88), 2);
  // Chain level 2 puts a second picture, pattern 5, over the same spot as pattern 0 in each frame.
  EXPECT_EQ(rec.CountAt("ChainLock", 5, 391 + 52 - 2, 88), 2);
  EXPECT_EQ(rec.CountAt("BackgroundTile", 1, 391 + 104 - 2, 88), 2);
  EXPECT_EQ(rec.Count("Elements"), 2);
  for (const auto& d : rec.Draws) EXPECT_GE(d.Pattern, 0);
}

class OpeningTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    opening.OnPiecesEffectRequest = [this](const TBoardData&, const TSimpleObjectArray& m) {
      events.push_back("pieces " + std::to_string(frame) + " " + std::to_string(m.Count()));
    };
    opening.OnOpeningEffectComplete = [this](const TSimpleObjectArray&, bool last) {
      events.push_back("done " + std::to_string(frame) + (last ? " last" : ""));
    };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Raised before Draw, so that logged events carry frame numbers starting at 1.
      ++frame;
      opening.Draw();
    }
  }
  TOpeningLockers opening{list.get(), place};
  std::vector<std::string> events;
  int frame = 0;
};

TEST_F(OpeningTest, BreaksInTwentyTwoFrames) {
  opening.Start(FullBoard(), MaskOf({{2, 2}, {3, 2}}));
  EXPECT_EQ(opening.WaveCounter(), 1);
  // The pieces are asked for in frame 14, once for each tile, and each tile is done in frame 22.
  // Only the final report of the two carries the last flag.
  Frames(13);
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"pieces 14 1", "pieces 14 1"}));
  EXPECT_TRUE(opening.WaveSoundPlayed(1));
  Frames(8);
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2], "done 22");
  EXPECT_EQ(events[3], "done 22 last");
  EXPECT_FALSE(opening.AnyOpening());
  // Nothing clears rec in this test, so 22 entries mean the element was drawn in each frame while
  // its locker opened.
  EXPECT_EQ(rec.CountAt("Elements", FullBoard()(2, 2).ElementCode - 1, 391 + 52, 142), 22);
}

TEST_F(OpeningTest, EachGroupPlaysItsBreakOnce) {
  opening.Start(FullBoard(), MaskOf({{1, 1}, {2, 1}}));
  opening.Start(FullBoard(), MaskOf({{5, 5}}));
  // Each Start gets its own wave number, and the break sound is tracked per wave, not per tile.
  EXPECT_EQ(opening.Tile(1, 1).Wave, 1);
  EXPECT_EQ(opening.Tile(5, 5).Wave, 2);
  Frames(13);
  EXPECT_FALSE(opening.WaveSoundPlayed(1));
  EXPECT_FALSE(opening.WaveSoundPlayed(2));
  Frames(1);
  EXPECT_TRUE(opening.WaveSoundPlayed(1));
  EXPECT_TRUE(opening.WaveSoundPlayed(2));
  EXPECT_EQ(events.size(), 3u);  // one pieces request per tile
}

TEST_F(OpeningTest, SpecialTileAddsThePrePhase) {
  TBoardData b = FullBoard();
  b(5, 5).ElementCode = 0;
  opening.SetUniFruitColorIndex(2);
  opening.Start(b, MaskOf({{5, 5}, {6, 5}}));
  // One special cell holds back the whole group: the ordinary neighbour waits 11 frames in state 1
  // as well, so both finish at 11 + 22 = 33.
  EXPECT_EQ(opening.Tile(6, 5).State, 1);
  Frames(11);
  EXPECT_EQ(opening.Tile(6, 5).State, 2);
  Frames(22);
  EXPECT_EQ(events.back(), "done 33 last");
  EXPECT_EQ(rec.CountAt("BubbleInside", 1, 391 + 208, 90 + 208), 33);
}

TEST_F(OpeningTest, EmptyMaskOnlyAdvancesTheWave) {
  for (int i = 0; i < 51; ++i) opening.Start(FullBoard(), TSimpleObjectArray{});
  // Wave numbers run from 1 to 50 and then wrap, so the 51st call is wave 1 again. An empty mask
  // still uses up a number.
  EXPECT_EQ(opening.WaveCounter(), 1);
  EXPECT_FALSE(opening.WaveSoundPlayed(1));
  EXPECT_TRUE(opening.WaveSoundPlayed(2) == false);
  Frames(30);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(rec.Draws.empty());
  opening.Clear();
  // Clear marks the sound as played, leaving none pending, and puts the wave counter back to 0.
  EXPECT_TRUE(opening.WaveSoundPlayed(1));
  EXPECT_EQ(opening.WaveCounter(), 0);
}

TEST(LockerPiecesTest, SixPiecesPerLockerFallOffScreen) {
  const TBoardPlace place;
  // Runs without pictures, moving the pieces through Update alone.
  TLockerPieces pieces{nullptr, place};
  pieces.Start(FullBoard(), MaskOf({{1, 1}, {16, 12}}));
  EXPECT_EQ(pieces.ActiveCount(), 12);
  // Piece 1 starts at 391 + 2 + 3 = 396 and piece 6 at a y of 90 + 2 + 19 = 111, both measured
  // from the corner of tile (1, 1).
  EXPECT_EQ(pieces.Piece(1).X, 391 + 2 + 3);
  EXPECT_EQ(pieces.Piece(6).Y, 90 + 2 + 19);
  EXPECT_EQ(pieces.Piece(1).State, 1);
  pieces.Update();
  EXPECT_EQ(pieces.Piece(1).State, 2);
  // The limit keeps a piece that fails to leave the screen from hanging the test; the next check
  // then reports it.
  for (int i = 0; i < 200 && pieces.ActiveCount() > 0; ++i) pieces.Update();
  EXPECT_EQ(pieces.ActiveCount(), 0);
  EXPECT_EQ(pieces.Piece(3).Fade, 0);
}

}  // namespace
