/*
 * Feeds mouse moves, presses and frames straight into the energy tools and checks what their
 * handlers, the draw recorder, the cursor and the sound counter have noted. A tool starts on its
 * hook, is picked there by a left press and then follows the mouse, asking about each new tile it
 * enters. A left click on a tile that takes it applies the tool and puts it back at once, a
 * refused tile leaves it in the hand, and a right click sends it flying home. DrawIdle shows the
 * tool on its hook and moves the blink on, while UpdateAndDraw moves and shows the carried or
 * returning one, so each call stands for one frame.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/tools/ToolsFixture.h"
#include "tools/CollectorBombToolClass.h"

namespace {

// A tool with recording handlers; the board is a rule: tiles in columns 1..8 take the tool,
// the rest of the board does not, and off the board is blank.
class ToolTest : public ToolsViewTest {
 protected:
  void SetUp() override {
    ToolsViewTest::SetUp();
    Make(hammer, tlHammer);
    Make(bomb, tlBomb);
  }
  // The hook position is set before Reset because Reset puts the flight position back onto the
  // hook. The handlers hold a reference to the tool and to the fixture, so both must outlive the
  // calls.
  void Make(TCollectorBombTool& tool, TNewToolKind kind) {
    const TEnergyToolConfig* c = EnergyToolConfig(kind);
    ASSERT_NE(c, nullptr);
    tool.Configure(*c);
    tool.HangingPosX = 0 + c->HookOffset.X;  // left panel at (0, 215)
    tool.HangingPosY = 215 + c->HookOffset.Y;
    tool.Reset();
    tool.OnPick = [this, &tool] { picks.push_back(&tool); };
    tool.OnClick = [this](TPoint tile, TPoint pos) {
      clicks.push_back(tile);
      clickPos.push_back(pos);
    };
    tool.OnTilePosChange = [this](TPoint tile, bool enabled, int32_t& idx) {
      reports.push_back({tile, enabled});
      // The index goes back to the tool through the reference. Using the column number makes it
      // easy to see in FruitColIdx that the answer arrived.
      idx = tile.X;
    };
    tool.OnObjectOpenableAsk = [this](TPoint tile, bool& openable, bool& blank) {
      ++asks;
      // Three answers are possible: outside 16 by 12 the tile is blank, columns 1 to 8 take the
      // tool, and columns 9 to 16 are neither, which is the refused case.
      blank = tile.X < 1 || tile.X > 16 || tile.Y < 1 || tile.Y > 12;
      openable = !blank && tile.X <= 8;
    };
  }
  // Tiles are 52 pixels wide and high, are counted from 1, and start at (391, 90). Centre(3, 4) is
  // 391 + 104 + 26 = 521 across and 90 + 156 + 26 = 272 down.
  static TPoint Centre(int col, int row) {
    return {391 + (col - 1) * 52 + 26, 90 + (row - 1) * 52 + 26};
  }
  // The move goes first because hovering is set by the move, and the press then picks what is
  // hovered.
  void Pick(TCollectorBombTool& tool, int x, int y) {
    tool.MouseMove(x, y);
    tool.MouseDown(x, y, 0);
  }
  void MoveAndClick(TCollectorBombTool& tool, TPoint p, int button = 0) {
    tool.MouseMove(p.X, p.Y);
    tool.MouseDown(p.X, p.Y, button);
  }

  struct TReport {
    TPoint Tile;
    bool Enabled;
  };
  TCollectorBombTool hammer{list.get(), place, &cursor};
  TCollectorBombTool bomb{list.get(), place, &cursor};
  std::vector<TCollectorBombTool*> picks;
  std::vector<TPoint> clicks, clickPos;
  std::vector<TReport> reports;
  int asks = 0;
};

TEST(EnergyToolTable, SixToolsInFieldOrderWithTheirPicturesAndPlaces) {
  const TNewToolKind order[6] = {tlBlaster,       tlBomb,          tlHammer,
                                 tlHorzLightning, tlVertLightning, tlBigBomb};
  for (int i = 0; i < kEnergyToolCount; ++i) EXPECT_EQ(kEnergyTools[i].ToolKind, order[i]);
  EXPECT_STREQ(EnergyToolConfig(tlBlaster)->ImgName, "CollectorTool");
  EXPECT_STREQ(EnergyToolConfig(tlBlaster)->FieldName, "BlasterTool");
  // A kind without a table entry gives null, so a caller has to check the result before using it,
  // as Make does.
  EXPECT_EQ(EnergyToolConfig(tlNone), nullptr);
  const TEnergyToolConfig& h = *EnergyToolConfig(tlHammer);
  EXPECT_EQ(h.HitRect.Left, 20);
  EXPECT_EQ(h.HitRect.Bottom, 615);
  EXPECT_EQ(h.DrawOffset, (TPoint{-15, -14}));
  EXPECT_EQ(h.HookOffset, (TPoint{9, 346}));
  EXPECT_FALSE(h.HasSparks);
  EXPECT_EQ(EnergyToolConfig(tlBigBomb)->SparksOffset, (TPoint{42, 5}));
  EXPECT_EQ(EnergyToolConfig(tlVertLightning)->HookOffset, (TPoint{6, 153}));
}

TEST_F(ToolTest, EnabledHammerIsPickedOnItsHookWithASound) {
  hammer.MouseMove(50, 585);
  EXPECT_TRUE(hammer.Hovered());
  EXPECT_EQ(cursor, crHandPoint);
  hammer.MouseDown(50, 585, 0);
  EXPECT_TRUE(hammer.Carried());
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0], &hammer);
  EXPECT_EQ(sounds->Plays("PickingTool"), 1);
  // The press that picks the tool is used up by the pick and must not count as a click on a tile
  // as well.
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ToolTest, DisabledOrInaccessibleToolCannotBePicked) {
  hammer.SetEnabled(false);
  hammer.MouseMove(50, 585);
  EXPECT_FALSE(hammer.Hovered());
  EXPECT_EQ(cursor, crDefault);
  hammer.MouseDown(50, 585, 0);
  EXPECT_FALSE(hammer.Carried());
  hammer.SetEnabled(true);
  // Each switch is turned off while the other two are on, so each one is shown to block the pick
  // alone.
  hammer.Accessible = false;
  Pick(hammer, 50, 585);
  EXPECT_FALSE(hammer.Carried());
  hammer.Accessible = true;
  hammer.Available = false;
  Pick(hammer, 50, 585);
  EXPECT_FALSE(hammer.Carried());
  EXPECT_TRUE(picks.empty());
  EXPECT_EQ(sounds->Plays("PickingTool"), 0);
}

TEST_F(ToolTest, EnablingRestartsTheNinetyNineFrameBlinkOnlyFromDisabled) {
  hammer.SetEnabled(false);
  hammer.SetEnabled(true);
  EXPECT_TRUE(hammer.Blinking());
  const char blink[] =
      "111111222222222222111111111111222222222222111111111111222222222222111111111111222222222222"
      "222222222";
  ASSERT_EQ(std::strlen(blink), 99u);
  std::vector<int> tiles;
  // Every DrawIdle call uses up one blink frame, so 101 calls cover the 99 frames and two more. A
  // restart at call 50 would shift the tiles that follow and leave the tool blinking at the end.
  for (int f = 0; f < 101; ++f) {
    rec.Clear();
    hammer.DrawIdle();
    ASSERT_EQ(rec.Count("HammerTool"), 1);
    tiles.push_back(rec.Draws[0].Pattern);
    if (f == 50) hammer.SetEnabled(true);  // already enabled: no restart
  }
  for (int f = 0; f < 99; ++f) EXPECT_EQ(tiles[f], blink[f] == '2' ? 1 : 0) << f;
  EXPECT_EQ(tiles[99], 0);
  EXPECT_FALSE(hammer.Blinking());
  const TRecordedDraw d = rec.Draws[0];
  EXPECT_EQ(d.X, 9);
  EXPECT_EQ(d.Y, 215 + 346);
  EXPECT_EQ(d.Alpha, 255);
  EXPECT_EQ(d.Blend, 0);
}

TEST_F(ToolTest, IdleTilesForDisabledUnavailableAndHoveredTools) {
  hammer.SetEnabled(false);
  hammer.DrawIdle();
  EXPECT_EQ(rec.Draws.back().Pattern, 3);
  hammer.Available = false;
  hammer.DrawIdle();
  EXPECT_EQ(rec.Draws.back().Pattern, 3);
  EXPECT_EQ(rec.Draws.back().Alpha, 100);
  hammer.Available = true;
  // Enabling restarts the blink, which begins with tile 0. Tile 1 below can therefore come from
  // the hover alone.
  hammer.SetEnabled(true);
  hammer.MouseMove(50, 585);
  hammer.DrawIdle();  // hovered shows the highlight even while blinking
  EXPECT_EQ(rec.Draws.back().Pattern, 1);
  hammer.MouseDown(50, 585, 0);
  rec.Clear();
  hammer.DrawIdle();  // carried: nothing on the hook
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(ToolTest, CarriedToolReportsEachNewTileOnceWithTheAnswer) {
  Pick(hammer, 50, 585);
  const TPoint a = Centre(3, 4);
  hammer.MouseMove(a.X, a.Y);
  // Five pixels from the centre is still inside the 52-pixel tile. The handlers run on a change of
  // tile and not on every move, so the answer given on entry stays in use until the mouse leaves.
  hammer.MouseMove(a.X + 5, a.Y + 5);  // same tile
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(reports[0].Tile, (TPoint{3, 4}));
  EXPECT_TRUE(reports[0].Enabled);
  EXPECT_EQ(hammer.FruitColIdx(), 3);
  const TPoint b = Centre(12, 4);
  hammer.MouseMove(b.X, b.Y);
  ASSERT_EQ(reports.size(), 2u);
  // A refused tile is reported too, with false, so the handler can show that the tool does not
  // work there.
  EXPECT_FALSE(reports[1].Enabled);
}

TEST_F(ToolTest, ClickOnARefusedTileKeepsTheToolAndOnATakingTileAppliesIt) {
  Pick(hammer, 50, 585);
  MoveAndClick(hammer, Centre(12, 5));
  // The refusal gives a sound and nothing else: the tool stays in the hand for another try, unlike
  // a click on a blank tile, which sends it home in silence.
  EXPECT_EQ(sounds->Plays("DisabledTile"), 1);
  EXPECT_TRUE(hammer.Carried());
  EXPECT_FALSE(hammer.Returning());
  EXPECT_TRUE(clicks.empty());
  const TPoint p = Centre(4, 6);
  MoveAndClick(hammer, p);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (TPoint{4, 6}));
  EXPECT_EQ(clickPos[0], p);
  EXPECT_FALSE(hammer.Carried());  // back on its hook without a flight
  EXPECT_FALSE(hammer.Returning());
  rec.Clear();
  hammer.UpdateAndDraw();
  EXPECT_TRUE(rec.Draws.empty());
}

TEST_F(ToolTest, RightClickSendsTheToolHomeAtFortyPixelsAFrame) {
  Pick(hammer, 50, 585);
  const TPoint p = Centre(14, 2);
  hammer.MouseMove(p.X, p.Y);
  // Clearing the reports and setting the hand cursor by hand make sure that the report and the
  // default cursor checked below come from the right click.
  reports.clear();
  cursor = crHandPoint;
  hammer.MouseDown(p.X, p.Y, 1);
  EXPECT_TRUE(hammer.Returning());
  // A returning tool still counts as carried until it arrives, so code that asks only for Carried
  // also catches tools in flight.
  EXPECT_TRUE(hammer.Carried());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Tile, (TPoint{0, 0}));  // the highlight goes
  EXPECT_FALSE(reports[0].Enabled);
  EXPECT_EQ(cursor, crDefault);
  const double dx = p.X - 9, dy = p.Y - 561;
  // The longer axis moves at 40 pixels a frame and the other in proportion: from (1093, 168) to
  // (9, 561) that is 1084 by 393, so Y gets 40 x 393 / 1084, about 14.5. The steps are sizes
  // without a sign, since X is positive although the tool flies left.
  EXPECT_DOUBLE_EQ(hammer.FlightStep().X, 40.0);
  EXPECT_NEAR(hammer.FlightStep().Y, 40.0 * std::abs(dy) / dx, 1e-9);
  // 1084 / 40 = 27.1, rounded up to 28 frames. The tool is drawn on 27 of them, the last at 1093 -
  // 1080 = 13, and the 28th brings it to the hook.
  const int frames = static_cast<int>(std::ceil(dx / 40));
  for (int f = 1; f < frames; ++f) {
    rec.Clear();
    hammer.UpdateAndDraw();
    ASSERT_EQ(rec.Count("HammerTool"), 1) << f;
    EXPECT_EQ(rec.Draws[0].Pattern, 0);
    EXPECT_EQ(rec.Draws[0].X, RoundHalfEven(p.X - 40.0 * f) - 15);
  }
  rec.Clear();
  hammer.UpdateAndDraw();  // arrival: nothing drawn, on the hook
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_FALSE(hammer.Carried());
  EXPECT_FALSE(hammer.Returning());
  hammer.DrawIdle();
  EXPECT_EQ(rec.Count("HammerTool"), 1);
}

TEST_F(ToolTest, ClickOffTheBoardOrOnABlankTileFliesHome) {
  Pick(hammer, 50, 585);
  MoveAndClick(hammer, {200, 300});  // left of the board
  EXPECT_TRUE(hammer.Returning());
  // The way home is 191 by 261 pixels, which takes seven frames at 40 along the longer axis, so
  // twenty are ample.
  for (int f = 0; f < 20; ++f) hammer.UpdateAndDraw();
  ASSERT_FALSE(hammer.Carried());
  Pick(hammer, 50, 585);
  // The right edge line counts as on the board, in column 17, which the answer calls blank.
  MoveAndClick(hammer, {391 + 832, 200});
  ASSERT_GE(reports.size(), 2u);
  // (1223 - 391) / 52 = 16, which is column 17 when counted from 1. The move reports that tile
  // first, and the return then reports (0, 0) to clear the highlight.
  EXPECT_EQ(reports[reports.size() - 2].Tile, (TPoint{17, 3}));
  EXPECT_EQ(reports.back().Tile, (TPoint{0, 0}));
  EXPECT_TRUE(hammer.Returning());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(sounds->Plays("DisabledTile"), 0);
}

TEST_F(ToolTest, AClickWhileFlyingHomeStartsTheFlightAgainFromTheMouse) {
  Pick(hammer, 50, 585);
  MoveAndClick(hammer, Centre(10, 10), 1);
  // One frame takes the tool from X 885 to 845, so the 800 expected below cannot be left over from
  // the first flight.
  hammer.UpdateAndDraw();
  hammer.MouseMove(800, 700);  // below the board
  hammer.MouseDown(800, 700, 0);
  EXPECT_DOUBLE_EQ(hammer.FlightPos().X, 800);
  EXPECT_DOUBLE_EQ(hammer.FlightPos().Y, 700);
  EXPECT_TRUE(hammer.Returning());
  const TPoint c = Centre(2, 2);  // a click on the board is ignored while flying
  MoveAndClick(hammer, c);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ToolTest, PickingAnotherToolSendsTheCarriedOneHome) {
  Pick(hammer, 50, 585);
  const TPoint bombHook{50, 530};
  // Both tools get the same events, and nothing here links them. The hammer goes home because the
  // press is off the board, while the bomb is picked because the same point lies on its hook.
  hammer.MouseMove(bombHook.X, bombHook.Y);
  bomb.MouseMove(bombHook.X, bombHook.Y);
  hammer.MouseDown(bombHook.X, bombHook.Y, 0);  // hammer first, as in field order
  bomb.MouseDown(bombHook.X, bombHook.Y, 0);
  EXPECT_TRUE(hammer.Returning());
  EXPECT_TRUE(bomb.Carried());
  hammer.Reset();  // what the bomb's pick handler does to the others
  EXPECT_FALSE(hammer.Carried());
  EXPECT_FALSE(hammer.Returning());
  EXPECT_DOUBLE_EQ(hammer.FlightPos().X, hammer.HangingPosX);
  EXPECT_EQ(picks.size(), 2u);
}

TEST_F(ToolTest, CarriedBombDrawsItsSparksAndTheBlasterItsOverlay) {
  Pick(bomb, 50, 530);
  const TPoint p = Centre(5, 5);
  bomb.MouseMove(p.X, p.Y);
  bomb.UpdateAndDraw();
  ASSERT_EQ(rec.Count("BombTool"), 1);
  const TRecordedDraw tool = rec.Named("BombTool")[0];
  EXPECT_EQ(tool.Pattern, 2);
  EXPECT_EQ(tool.X, p.X - 13);
  EXPECT_EQ(tool.Y, p.Y - 13);
  const auto sparks = rec.Named("BombSparks");
  ASSERT_EQ(sparks.size(), 1u);
  // The sparks are placed from the corner of the drawn tool and not from the mouse, so the tool's
  // own offset of -13 comes in before theirs of 11 and -20.
  EXPECT_EQ(sparks[0].X, p.X - 13 + 11);
  EXPECT_EQ(sparks[0].Y, p.Y - 13 - 20);
  EXPECT_EQ(sparks[0].Pattern, 0);
  bomb.UpdateAndDraw();
  bomb.UpdateAndDraw();
  // The record was not cleared between the frames, so index 2 is the draw of the third frame.
  EXPECT_EQ(rec.Named("BombSparks")[2].Pattern, 1);  // "11223..."

  TCollectorBombTool blaster{list.get(), place, &cursor};
  Make(blaster, tlBlaster);
  Pick(blaster, 50, 330);
  blaster.MouseMove(p.X, p.Y);
  rec.Clear();
  blaster.UpdateAndDraw();
  const auto b = rec.Named("CollectorTool");
  // The overlay is a second draw from the blaster's own sheet, made after the tool so that it lies
  // on top.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].Pattern, 2);
  EXPECT_EQ(b[1].Pattern, 4);
  EXPECT_EQ(b[1].X, p.X - 12);
  EXPECT_EQ(rec.Count("BombSparks"), 0);
}

TEST_F(ToolTest, ResetPutsTheToolBackButKeepsItsSwitches) {
  Pick(hammer, 50, 585);
  MoveAndClick(hammer, Centre(3, 3));
  // Applying the tool put it back on its hook, so it has to be picked again before Reset can be
  // tried on a carried one.
  Pick(hammer, 50, 585);
  hammer.MouseMove(Centre(6, 6).X, Centre(6, 6).Y);
  hammer.Accessible = false;
  hammer.Reset();
  EXPECT_FALSE(hammer.Carried());
  EXPECT_EQ(hammer.FruitColIdx(), 0);
  EXPECT_TRUE(hammer.Enabled());
  EXPECT_FALSE(hammer.Accessible);
  hammer.Accessible = true;
  Pick(hammer, 50, 585);
  // The mouse goes to the same tile as before the reset. Had Reset kept the last tile, this move
  // would count as no change and add no report.
  const size_t before = reports.size();
  hammer.MouseMove(Centre(6, 6).X, Centre(6, 6).Y);  // the last tile was forgotten
  EXPECT_EQ(reports.size(), before + 1);
}

}  // namespace
