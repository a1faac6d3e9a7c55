/*
 * Drives the board's set-piece effects (hammer strike, shuffle, lockers leaving, lost board) frame
 * by frame through Draw and checks state, callbacks and recorded pictures. Time passes only with
 * Draw, and the expected counts fit 30 ms a frame. Where a callback reads a frame counter, the
 * counter is raised before Draw, so the callback gets the number of the frame in progress.
 * Clearing the recorder before a Draw leaves that frame's pictures alone in it. Several tests pass
 * a null image list, since state and callbacks go on without pictures.
 */
#include <vector>

#include "board/HammeredObjectsEffectClass.h"
#include "board/LockersAwayEffectClass.h"
#include "board/LostBoardEffectClass.h"
#include "board/ShuffleAwayEffectClass.h"
#include "tests/boardview/BoardFixture.h"
#include "tests/boardview/ViewFixture.h"

namespace {

using HammerTest = ViewTest;

TEST_F(HammerTest, ShakesFourteenFramesAndFinishesOnce) {
  THammeredObjectsEffect effect{list.get(), place};
  int finished = 0, finishFrame = 0, frame = 0;
  effect.OnFinish = [&] {
    ++finished;
    finishFrame = frame;
  };
  // The mask is the four neighbours of (5, 5); the slots number them in reading order: (5, 4), (4,
  // 5), (6, 5), (5, 6).
  effect.Start(FullBoard(), MaskOf({{5, 4}, {4, 5}, {6, 5}, {5, 6}}));
  EXPECT_EQ(effect.Slot(1).Vx, 4);   // upper neighbour
  EXPECT_EQ(effect.Slot(2).Vx, -5);  // left
  EXPECT_EQ(effect.Slot(3).Vx, 7);   // right
  EXPECT_EQ(effect.Slot(4).K, 10);   // lower
  while (frame < 14) {
    ++frame;
    // Asked before Draw, so the strike still shakes on entering the 14th frame and stops inside
    // it.
    EXPECT_TRUE(effect.AnyShaking());
    rec.Clear();
    effect.Draw();
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishFrame, 14);
  EXPECT_FALSE(effect.AnyShaking());
  ASSERT_EQ(rec.Draws.size(), 4u);
  EXPECT_FLOAT_EQ(rec.Draws[0].ScaleX, 1.15f);
  // Enough frames for the fall to end in State 3. The finish was reported at the end of the
  // shaking and must not come again.
  for (int i = 0; i < 200; ++i) effect.Draw();
  EXPECT_EQ(finished, 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(effect.Slot(i).State, 3);
}

TEST_F(HammerTest, BottomRowBouncesAfterOneFallStepAndAbsorbedFades) {
  THammeredObjectsEffect effect{list.get(), place};
  effect.MaxShakeCounter = 1;
  effect.Start(FullBoard(), MaskOf({{3, 12}}));
  effect.Draw();  // shaking ends
  effect.Draw();  // one fall step, already below the ground line
  EXPECT_EQ(effect.Slot(1).State, 2);

  effect.OnMonsterHitCheck = [](TPoint, bool& hit, bool& absorb) { hit = absorb = true; };
  effect.Start(FullBoard(), MaskOf({{3, 2}}));
  effect.Draw();
  std::vector<int> alphas;
  for (int i = 0; i < 4; ++i) {
    rec.Clear();
    effect.Draw();
    for (const auto& d : rec.Draws) alphas.push_back(d.Alpha);
  }
  // Alpha falls by 95 a frame: 255 - 95 = 160, then 65, then -30 held at 0. Four frames give three
  // pictures, so one frame draws nothing.
  EXPECT_EQ(alphas, (std::vector<int>{160, 65, 0}));
  EXPECT_EQ(effect.Slot(1).State, 3);
}

TEST_F(HammerTest, NewStartReportsTheUnfinishedStrikeFirst) {
  THammeredObjectsEffect effect{nullptr, place};
  int finished = 0;
  effect.OnFinish = [&] { ++finished; };
  effect.Start(FullBoard(), MaskOf({{2, 2}}));
  // Only five of the 14 shaking frames, so this strike is still pending when the next Start comes.
  for (int i = 0; i < 5; ++i) effect.Draw();
  effect.Start(FullBoard(), MaskOf({{8, 8}}));
  EXPECT_EQ(finished, 1);  // the first strike's tiles are freed
  for (int i = 0; i < 14; ++i) effect.Draw();
  EXPECT_EQ(finished, 2);
  effect.Clear();
  EXPECT_FALSE(effect.FinishPending());
}

class SetPieceTest : public ViewTest {};

TEST_F(SetPieceTest, TileFlightMovesFortyFivePerFrameOnTheLongerAxis) {
  TFlyingTile t;
  t.X = 391;
  t.Y = 90;
  t.Target = SetPieceBorderPoint(1);
  EXPECT_EQ(t.Target, (TPoint{-170, -96}));
  ComputeTileFlight(t);
  // The way is 391 + 170 = 561 across and 90 + 96 = 186 down, so X takes the full 45 and Y about
  // 14.9, and both arrive together. The steps are positive although the tile flies left and up.
  EXPECT_DOUBLE_EQ(t.Step.X, 45);
  EXPECT_DOUBLE_EQ(t.Step.Y, 45.0 * 186 / 561);
  int frames = 0;
  while (!TileArrived(t) && frames < 100) {
    FlyTileStep(t);
    ++frames;
  }
  EXPECT_EQ(frames, 13);  // 561 / 45 = 12.5
  // Thirteen steps of 45 make 585, more than the 561 needed, so the last step has to stop on the
  // target.
  EXPECT_EQ(t.X, -170);
  EXPECT_EQ(t.Y, -96);
}

TEST_F(SetPieceTest, ShuffleFliesOutAndBackAndHandsOverTheNewBoard) {
  TShuffleAwayEffect shuffle{list.get(), place};
  shuffle.Visible = true;
  TBoardData oldBoard = FullBoard(), newBoard = FullBoard();
  // Marks the new board: code 9 is drawn as pattern 8, which is looked for at tile (1, 1) below.
  newBoard(1, 1).ElementCode = 9;
  int finished = 0;
  shuffle.OnFinished = [&](const TBoardData& b) {
    ++finished;
    EXPECT_EQ(b, newBoard);
  };
  shuffle.Start(oldBoard, newBoard);
  EXPECT_TRUE(shuffle.IsActive());
  int frames = 0;
  std::vector<int> phaseFrames(5, 0);
  while (shuffle.IsActive() && frames < 500) {
    // Phase is read before Draw, so a frame counts for the phase it began in.
    ++phaseFrames[shuffle.Phase()];
    rec.Clear();
    shuffle.Draw();
    ++frames;
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(phaseFrames[1], 20);  // 600 ms
  EXPECT_GT(phaseFrames[2], 5);
  EXPECT_GT(phaseFrames[3], 5);
  EXPECT_EQ(phaseFrames[4], 9);  // 250 ms
  // In the last frame, the new board in place (jitter 0 or 1).
  const auto els = rec.Named("Elements");
  // One element for each of the 16 x 12 tiles, from the last Draw alone.
  ASSERT_EQ(els.size(), 192u);
  EXPECT_EQ(rec.Count("BackgroundTile"), 192);
  bool sawNine = false;
  for (const auto& d : els)
    if (d.Pattern == 8 && d.X >= 391 && d.X <= 392 && d.Y >= 90 && d.Y <= 91) sawNine = true;
  EXPECT_TRUE(sawNine);
  shuffle.Draw();
  EXPECT_EQ(finished, 1);
}

TEST_F(SetPieceTest, HiddenShuffleWaitsAndStopEndsSilently) {
  TShuffleAwayEffect shuffle{nullptr, place};
  EXPECT_FALSE(shuffle.Visible);  // shown only once the main window says so
  int finished = 0;
  shuffle.OnFinished = [&](const TBoardData&) { ++finished; };
  shuffle.Start(FullBoard(), FullBoard());
  // A visible shuffle leaves phase 1 after 20 frames; hidden, it must not advance in 100.
  for (int i = 0; i < 100; ++i) shuffle.Draw();
  EXPECT_EQ(shuffle.Phase(), 1);
  shuffle.Visible = true;
  shuffle.Draw();
  shuffle.Stop();
  for (int i = 0; i < 300; ++i) shuffle.Draw();
  EXPECT_EQ(finished, 0);
}

TEST_F(SetPieceTest, LockersAwayShakesThenSpreadsThenFinishes) {
  TLockersAwayEffect away{list.get(), place};
  std::vector<int> events;
  int frame = 0;
  away.OnAboutSpreading = [&] { events.push_back(frame); };
  // The finish is stored as a negative frame number, so the sign tells the two events apart, and a
  // wrong order fails the check for 34.
  away.OnFinished = [&] { events.push_back(-frame); };
  away.Start(BoardFromRows({"ab", "#c"}));
  while (away.IsActive() && frame < 200) {
    ++frame;
    rec.Clear();
    away.Draw();
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], 34);  // 1000 ms
  EXPECT_LT(-events[1], 34 + 40);
  EXPECT_EQ(rec.Count("Elements"), 3);  // drawn beyond the edge in the last frame
  EXPECT_EQ(rec.Count("BackgroundTile"), 4);
}

TEST_F(SetPieceTest, LostBoardDropsFromTheBottomAndAsksForTheDialogOnce) {
  TLostBoardEffect lost{list.get(), place};
  int asked = 0, askedFrame = 0, frame = 0;
  lost.OnTimeForDialogWindow = [&] {
    ++asked;
    askedFrame = frame;
  };
  lost.Start(FullBoard());
  EXPECT_EQ(lost.Count(), 192);
  while (frame < 34) {
    ++frame;
    lost.Draw();
  }
  // Frame 34 is the first past 1000 ms (34 x 30 = 1020) and already counts as the first 30 ms of
  // the dropping, which makes frame 36 its 90 ms mark.
  EXPECT_EQ(lost.Phase(), 2);
  EXPECT_EQ(lost.Dropped(), 0);
  frame++, lost.Draw();
  EXPECT_EQ(lost.Dropped(), 0);
  frame++, lost.Draw();  // 90 ms into the dropping, three tiles: rows 12, 10 and 8
  EXPECT_EQ(lost.Dropped(), 3);
  int inRow[13] = {};
  // Drop is 1 while a tile is in place, so another value marks it as picked. Index 0 of inRow
  // stays unused, as rows start at 1.
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y)
      if (lost.Tile(x, y).Drop != 1) ++inRow[y];
  EXPECT_EQ(inRow[12], 1);
  EXPECT_EQ(inRow[10], 1);
  EXPECT_EQ(inRow[8], 1);
  while (asked == 0 && frame < 2000) {
    ++frame;
    lost.Draw();
  }
  EXPECT_EQ(asked, 1);
  // 0.7 x 192 = 134.4, so at least 135 tiles have dropped when the dialog is asked for.
  EXPECT_GE(lost.Dropped(), 0.7 * 192);
  const int dropped = lost.Dropped();
  for (int i = 0; i < 3; ++i) lost.Draw();
  EXPECT_GT(lost.Dropped(), dropped);  // the collapse goes on
  for (int i = 0; i < 100; ++i) lost.Draw();
  EXPECT_EQ(asked, 1);
  EXPECT_GT(askedFrame, 36);
}

TEST_F(SetPieceTest, LostBoardEdgeCases) {
  TLostBoardEffect lost{nullptr, place};
  int asked = 0;
  lost.OnTimeForDialogWindow = [&] { ++asked; };
  lost.Start(BoardFromRows({}));  // nothing used: the dialog at once
  lost.Draw();
  EXPECT_EQ(asked, 1);
  // Only background tiles: B stays 12, picks in rows 12, 10 and 8.
  std::vector<std::string> rows(12, "################");
  lost.Start(BoardFromRows(rows));
  for (int i = 0; i < 37; ++i) lost.Draw();
  EXPECT_EQ(lost.Dropped(), 3);
  EXPECT_NE(lost.Tile(1, 12).Drop + lost.Tile(16, 12).Drop, 0);
  lost.Stop();
  EXPECT_FALSE(lost.IsActive());
  EXPECT_EQ(lost.Count(), 0);
}

TEST_F(SetPieceTest, GoneTileKeepsItsWebAndChain) {
  TLostBoardEffect lost{list.get(), place};
  TBoardData b = BoardFromRows({"", "", "", "", "", "", "", "", "", "", "", "a"});
  b(1, 12).HasWeb = 1;
  b(1, 12).ChainLockLevel = 1;
  lost.OneBounceEveryProb = 1;
  lost.Start(b);
  int frames = 0;
  while (lost.Tile(1, 12).Drop != 0 && frames < 200) {
    lost.Draw();
    ++frames;
  }
  // The loop also ends after 200 frames, so this stops the test unless the tile is really gone.
  ASSERT_EQ(lost.Tile(1, 12).Drop, 0);
  rec.Clear();
  lost.Draw();
  EXPECT_EQ(rec.Count("Elements"), 0);
  EXPECT_EQ(rec.Count("BackgroundTile"), 0);
  EXPECT_EQ(rec.Count("ChainLock"), 1);
  EXPECT_EQ(rec.Count("Web"), 1);
}

}  // namespace
