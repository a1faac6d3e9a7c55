/*
 * Drives the key, broom and aerosol with simulated mouse events and Update calls, then checks the
 * state, count, position and callbacks that result. A tool goes from hanging to carried, to
 * acting, to returning and back to hanging; clicks start a pick-up or an action, and Update calls
 * carry an action or a flight to its end. The fixture's callbacks answer the tools' questions from
 * its fields and record their reports in vectors. Two tests without the fixture cover the
 * conversion from pixels to tiles and the flight of TFlowingTool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "shell/GameGlobals.h"
#include "tools/AerosolClass.h"
#include "tools/BroomClass.h"
#include "tools/FlowingToolClass.h"
#include "tools/MagicKeyClass.h"

namespace {

using P = TPickingTool;

// The centre of a board tile on screen.
TPoint TileCentre(int x, int y) {
  // Tiles are 52 pixels wide and high, so 26 is half a tile: tile (4, 5) gives 391 + 3 * 52 + 26 =
  // 573 and 90 + 4 * 52 + 26 = 324.
  const TBoardPlace place;
  return TPoint{place.TileLeft(x) + 26, place.TileTop(y) + 26};
}

class PickingToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cursor = crDefault;
    // The callbacks read locker, blankTile, web and the other fields when they are called, so a
    // test may change these after SetUp and the tools see the new answers.
    key.OnObjectOpenableAsk = [this](TPoint t, bool& open, bool& blank) {
      asked.push_back(t);
      open = t == locker;
      blank = t == blankTile;
    };
    key.OnTileClick = [this](TPoint t) { log.push_back("click " + Str(t)); };
    key.OnTilePosChange = [this](TPoint t, bool on) {
      log.push_back("tile " + Str(t) + (on ? " on" : " off"));
    };
    broom.OnObjectBroomableAsk = [this](TPoint t, bool& ok, bool& blank) {
      ok = t == web;
      blank = t == blankTile;
    };
    broom.OnTileBroomingFinished = [this](TPoint t) { log.push_back("swept " + Str(t)); };
    broom.OnWebsLeftQuestion = [this](int32_t& n) { n = websLeft; };
    broom.OnTilePosChange = [this](TPoint t, bool on) {
      log.push_back("broom " + Str(t) + (on ? " on" : " off"));
    };
    // A carried aerosol clicked inside this rectangle goes home instead of spraying, so the spray
    // tests click at x = 616, well outside it.
    aerosol.SetPanelRect(TRect{0, 0, 130, 600});
    aerosol.OnSpraySizeChange = [this](TRect r) { sprays.push_back(r); };
    aerosol.OnEnemiesExistQuestion = [this](bool& e) { e = enemies; };
  }
  static std::string Str(TPoint t) { return std::to_string(t.X) + "," + std::to_string(t.Y); }
  static void Frames(P& tool, int n) {
    for (int i = 0; i < n; ++i) tool.Update();
  }
  // The limit of 1000 turns a tool that never gets home into a failed check later on instead of an
  // endless loop. The caller must therefore check the state or position, not just the returned
  // number.
  static int FramesUntilHanging(P& tool) {
    int n = 0;
    while (tool.State() != P::tsHanging && n < 1000) {
      tool.Update();
      ++n;
    }
    return n;
  }
  // Moves before pressing, as a real pointer does, so hover effects such as the tile question have
  // already run when the press arrives.
  static void ClickAt(P& tool, TPoint p, int button = 0) {
    tool.MouseMove(p.X, p.Y);
    tool.MouseDown(p.X, p.Y, button);
  }

  // The cursor and place must stay declared above the three tools: members are initialised in
  // declaration order, and the tools' constructors take both.
  int16_t cursor = crDefault;
  TBoardPlace place;  // tile (1, 1) at (391, 90)
  TMagicKey key{nullptr, place, &cursor};
  TBroom broom{nullptr, place, &cursor};
  TAerosol aerosol{nullptr, place, &cursor};
  TPoint locker{4, 5}, blankTile{1, 1}, web{7, 2};
  int32_t websLeft = 0;
  bool enemies = false;
  std::vector<TPoint> asked;
  std::vector<std::string> log;
  std::vector<TRect> sprays;
};

// Each tool is tried at the pick-up points of all three, (60, 200), (40, 250) and (50, 300), so
// one of them is a place where it could be taken if it were available.
TEST_F(PickingToolsTest, UnavailableToolsIgnoreEverything) {
  for (P* tool : {static_cast<P*>(&key), static_cast<P*>(&broom), static_cast<P*>(&aerosol)}) {
    tool->Available = false;
    tool->MouseMove(60, 200);
    tool->MouseMove(40, 250);
    tool->MouseMove(50, 300);
    EXPECT_EQ(cursor, crDefault);
    for (TPoint p : {TPoint{60, 200}, TPoint{40, 250}, TPoint{50, 300}})
      tool->MouseDown(p.X, p.Y, 0);
    tool->MouseMove(TileCentre(4, 5).X, TileCentre(4, 5).Y);
    tool->MouseDown(TileCentre(4, 5).X, TileCentre(4, 5).Y, 0);
    Frames(*tool, 50);
    EXPECT_EQ(tool->State(), P::tsHanging);
    EXPECT_EQ(tool->Count(), 3);
  }
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sprays.empty());
}

TEST_F(PickingToolsTest, PickingUpNeedsTheHitRectangleAndAUse) {
  key.MouseDown(29, 200, 0);  // left of the key
  EXPECT_EQ(key.State(), P::tsHanging);
  key.MouseDown(60, 200, 1);  // right button
  EXPECT_EQ(key.State(), P::tsHanging);
  // With no uses left, a point inside the hit rectangle neither shows the hand cursor nor picks
  // the key up; one use is enough to bring both back.
  key.SetCount(0);
  key.MouseMove(60, 200);
  EXPECT_EQ(cursor, crDefault);
  key.MouseDown(60, 200, 0);
  EXPECT_EQ(key.State(), P::tsHanging);
  key.SetCount(1);
  key.MouseMove(60, 230);  // the key's second rectangle
  EXPECT_EQ(cursor, crHandPoint);
  key.MouseDown(60, 230, 0);
  EXPECT_EQ(key.State(), P::tsCarried);
  key.MouseMove(500, 300);
  EXPECT_EQ(cursor, crNone);
}

TEST_F(PickingToolsTest, OffTheBoardAndOnItsFarEdgeTheKeyAsksForTheTileUnderThePoint) {
  // The locker stands in the last real column, so an answer of "on" for column 17 would reveal
  // that the point had been pulled back onto the board.
  locker = TPoint{16, 5};
  blankTile = TPoint{17, 5};  // the far edge line, as the board answers for it
  ClickAt(key, TPoint{60, 200});
  key.MouseMove(100, 300);  // left of the board
  key.MouseMove(place.Left + 832, 300);
  // x = 100 gives (100 - 391 + 52) / 52 = -4 when cut towards zero, and x = 1223 gives 884 / 52 =
  // 17. Moves made while the key still hangs ask nothing, hence exactly two questions.
  EXPECT_EQ(asked, (std::vector<TPoint>{{-4, 5}, {17, 5}}));
  EXPECT_EQ(log, (std::vector<std::string>{"tile -4,5 off", "tile 17,5 off"}));
  key.MouseDown(place.Left + 832, 300, 0);  // column 17 is blank: back home, no use taken
  EXPECT_EQ(key.State(), P::tsReturning);
  EXPECT_EQ(key.Count(), 3);
}

// Follows one whole use: hover, click, the 13-frame opening, the wait and the flight home. The use
// is taken at the click, but the tile's click is reported only when the opening ends.
TEST_F(PickingToolsTest, AKeyOpensALockerAndComesBackAfterItsWait) {
  ClickAt(key, TPoint{60, 200});
  const TPoint other = TileCentre(9, 9);
  key.MouseMove(other.X, other.Y);
  const TPoint target = TileCentre(4, 5);
  key.MouseMove(target.X, target.Y);
  key.MouseMove(target.X + 3, target.Y);  // the same tile: not asked again
  EXPECT_EQ(log, (std::vector<std::string>{"tile 9,9 off", "tile 4,5 on"}));
  key.Update();
  EXPECT_DOUBLE_EQ(key.Pos().X, target.X + 3 - 1);  // on the pointer plus its offset
  EXPECT_DOUBLE_EQ(key.Pos().Y, target.Y - 10);
  key.MouseDown(target.X, target.Y, 0);
  EXPECT_EQ(key.State(), P::tsActing);
  EXPECT_EQ(key.Count(), 2);
  key.MouseDown(60, 200, 0);  // ignored while opening
  log.clear();
  Frames(key, 12);
  EXPECT_TRUE(log.empty());
  Frames(key, 1);  // the 13th character of "1122333332211"
  // The highlight is cleared, reported as tile 0,0, before the click is passed on; the order of
  // the two entries is part of the check.
  EXPECT_EQ(log, (std::vector<std::string>{"tile 0,0 off", "click 4,5"}));
  EXPECT_EQ(key.State(), P::tsReturning);
  const TDoublePoint where = key.Pos();
  // Frames last 30 ms, so 8 of them make 240 ms and the key must not have moved yet; the ninth
  // makes 270 ms and passes the wait.
  Frames(key, 8);  // 240 ms of the 250 ms wait
  EXPECT_DOUBLE_EQ(key.Pos().X, where.X);
  EXPECT_GT(FramesUntilHanging(key), 1);
  EXPECT_DOUBLE_EQ(key.Pos().X, 32);
  EXPECT_DOUBLE_EQ(key.Pos().Y, 192);
}

TEST_F(PickingToolsTest, AKeyClickedOnABlankTileReturnsWithoutUsingACount) {
  ClickAt(key, TPoint{60, 200});
  const TPoint plain = TileCentre(6, 6);
  key.MouseDown(plain.X, plain.Y, 0);  // neither openable nor blank: refused, still carried
  EXPECT_EQ(key.State(), P::tsCarried);
  const TPoint blank = TileCentre(1, 1);
  key.MouseDown(blank.X, blank.Y, 0);
  EXPECT_EQ(key.State(), P::tsReturning);
  // No wait is set when nothing was opened, so the key can fly home at once.
  EXPECT_EQ(key.WaitTimer(), 0);
  EXPECT_EQ(key.Count(), 3);
  FramesUntilHanging(key);
  // Off the board, and the right button, send it back too.
  ClickAt(key, TPoint{60, 200});
  key.MouseDown(200, 700, 0);
  EXPECT_EQ(key.State(), P::tsReturning);
  FramesUntilHanging(key);
  ClickAt(key, TPoint{60, 200});
  // The tile under this click holds the locker, so the right button wins over an opening that the
  // left one would start.
  key.MouseDown(TileCentre(4, 5).X, TileCentre(4, 5).Y, 1);
  EXPECT_EQ(key.State(), P::tsReturning);
  EXPECT_EQ(key.Count(), 3);
}

// A sweep lasts 24 frames and takes one use. Afterwards the broom asks how many webs are left:
// with 2 it stays in the hand, with 0 it goes home although a use remains.
TEST_F(PickingToolsTest, TheBroomKeepsSweepingWhileWebsAndUsesAreLeft) {
  ClickAt(broom, TPoint{40, 250});
  ASSERT_EQ(broom.State(), P::tsCarried);
  const TPoint w = TileCentre(7, 2);
  websLeft = 2;
  ClickAt(broom, w);
  EXPECT_EQ(broom.State(), P::tsActing);
  Frames(broom, 24);
  // The sweep must be the newest entry, so no highlight change may be reported after it.
  EXPECT_EQ(log.back(), "swept 7,2");
  EXPECT_EQ(broom.State(), P::tsCarried);
  EXPECT_EQ(broom.Count(), 2);
  websLeft = 0;
  broom.MouseDown(w.X, w.Y, 0);
  Frames(broom, 24);
  EXPECT_EQ(broom.State(), P::tsReturning);
  EXPECT_EQ(broom.Count(), 1);
  EXPECT_TRUE(broom.IsBusy());
  FramesUntilHanging(broom);
  EXPECT_FALSE(broom.IsBusy());
}

// A spray runs through 4 opening frames, 24 spraying frames and 4 closing frames, 32 in all. The
// enemies question then decides whether the aerosol stays carried or returns, even with a use
// left.
TEST_F(PickingToolsTest, TheAerosolSpraysAGrowingSquareOutsideThePanel) {
  ClickAt(aerosol, TPoint{50, 300});
  ASSERT_EQ(aerosol.State(), P::tsCarried);
  aerosol.MouseDown(100, 400, 0);  // inside the panel: back
  EXPECT_EQ(aerosol.State(), P::tsReturning);
  FramesUntilHanging(aerosol);
  ClickAt(aerosol, TPoint{50, 300});
  aerosol.MouseMove(616, 400);
  // The offset is (-16, -8), so a pointer at (616, 400) puts the aerosol at (600, 392), which is
  // the centre of the squares checked below.
  Frames(aerosol, 40);  // it flies to the pointer plus its offset
  ASSERT_DOUBLE_EQ(aerosol.Pos().X, 600);
  ASSERT_DOUBLE_EQ(aerosol.Pos().Y, 392);
  aerosol.MouseDown(616, 400, 0);
  EXPECT_EQ(aerosol.Count(), 2);
  Frames(aerosol, 3);
  EXPECT_EQ(aerosol.SprayPhase(), TAerosol::spStart);
  Frames(aerosol, 1);  // the last of "ABCD"
  EXPECT_EQ(aerosol.SprayPhase(), TAerosol::spSpraying);
  EXPECT_TRUE(sprays.empty());
  Frames(aerosol, 5);
  // Size 10 until the sixth character: shrunk by 15 a side, the square is empty.
  ASSERT_EQ(sprays.size(), 5u);
  EXPECT_EQ(sprays[0].Left, 600 - 5 + 15);
  // Half of size 10 is 5, so the right side would be 600 + 5 - 15 = 590, left of the left side at
  // 610. It is raised to 610, which gives an empty rectangle rather than an inverted one.
  EXPECT_EQ(sprays[0].Right, sprays[0].Left);
  EXPECT_EQ(sprays[4].Bottom, sprays[4].Top);
  Frames(aerosol, 1);
  EXPECT_EQ(aerosol.SpraySize(), 20);
  while (aerosol.SprayPhase() == TAerosol::spSpraying) aerosol.Update();
  const TRect last = sprays.back();
  // At the final size of 200 the half is 100, so the square runs from 515 to 685 across. The 24
  // rectangles are the 5 empty ones and 19 growing ones, the first of which has size 20.
  EXPECT_EQ(last.Left, 600 - 100 + 15);
  EXPECT_EQ(last.Right, 600 + 100 - 15);
  EXPECT_EQ(last.Top, 392 - 100 + 15);
  EXPECT_EQ(sprays.size(), 5u + 19u);
  enemies = true;
  Frames(aerosol, 4);  // "DCBA"
  EXPECT_EQ(aerosol.State(), P::tsCarried);
  enemies = false;
  aerosol.MouseDown(616, 400, 0);
  Frames(aerosol, 4 + 24 + 4);
  EXPECT_EQ(aerosol.State(), P::tsReturning);
  EXPECT_EQ(aerosol.Count(), 1);
}

TEST_F(PickingToolsTest, ResetPutsEveryToolBack) {
  ClickAt(aerosol, TPoint{50, 300});
  aerosol.MouseDown(616, 400, 0);
  // Six frames are the 4 opening ones and 2 of spraying, so Reset has to interrupt a running spray
  // and put the aerosol home without any Update.
  Frames(aerosol, 6);
  aerosol.Reset();
  EXPECT_EQ(aerosol.State(), P::tsHanging);
  EXPECT_EQ(aerosol.SprayPhase(), TAerosol::spNone);
  EXPECT_DOUBLE_EQ(aerosol.Pos().X, 26);
  // Disabled (the pause), it freezes.
  ClickAt(key, TPoint{60, 200});
  key.Enabled = false;
  // Tile (1, 1) is blank and would send an enabled key home, so staying carried shows that the
  // click was dropped.
  key.MouseDown(TileCentre(1, 1).X, TileCentre(1, 1).Y, 0);
  EXPECT_EQ(key.State(), P::tsCarried);
}

// The cases fit (x - 391 + 52) / 52 cut towards zero, and the same with 90 for y. At x = 390 this
// is 51 / 52 = 0, and at x = 280 it is -59 / 52 = -1, where rounding down would give -2.
TEST(TileAtTest, BoardEdges) {
  TBoardPlace place;
  int16_t cursor = crDefault;
  const TMagicKey key{nullptr, place, &cursor};
  struct Case {
    int x, y;
    TPoint tile;
  } cases[] = {{391, 90, {1, 1}},     {442, 141, {1, 1}},    {443, 142, {2, 2}},
               {1223, 714, {17, 13}}, {1222, 713, {16, 12}}, {390, 100, {0, 1}},
               {1224, 100, {17, 1}},  {500, 715, {3, 13}},   {280, 30, {-1, 0}}};
  for (const Case& c : cases) EXPECT_EQ(key.TileAt(c.x, c.y), c.tile) << c.x << "," << c.y;
}

TEST(FlowingToolTest, FliesToItsTargetAndASecondStartCountsTheFirst) {
  TBoardPlace place;
  TFlowingTool pickup{nullptr, place};
  int arrived = 0;
  std::vector<TPoint> path;
  pickup.OnArrive = [&] { ++arrived; };
  pickup.OnPosUpdate = [&](TPoint p) { path.push_back(p); };
  pickup.StartFromTile(TPoint{3, 1}, 1);  // from (495, 90): 447 px to (48, 186)
  EXPECT_DOUBLE_EQ(pickup.Pos().X, 495);
  int frames = 0;
  while (pickup.Flying() && frames < 100) {
    pickup.Update();
    ++frames;
  }
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(arrived, 1);
  // The last reported position is the target itself, so the flight ends there without
  // overshooting, and the arriving frame is reported like the others.
  EXPECT_EQ(path.back(), (TPoint{48, 186}));
  EXPECT_EQ(path.size(), 12u);

  pickup.StartFromTile(TPoint{10, 10}, 2);
  pickup.Update();
  // Starting again in mid-flight fires OnArrive for the first pick-up, so it isn't lost; arrived
  // goes from 1 to 2 before the second flight has moved. Stop, in contrast, ends a flight without
  // an arrival.
  pickup.StartFromTile(TPoint{10, 10}, 2);
  EXPECT_EQ(arrived, 2);
  EXPECT_TRUE(pickup.Flying());
  pickup.Stop();
  pickup.Update();
  EXPECT_EQ(arrived, 2);
  EXPECT_EQ(pickup.ToolIdx(), 2);
}

}  // namespace
