/*
 * Drives the crawling spiders frame by frame, without a running game, and checks the states a
 * spider passes through: dropping in, stopping, walking, anchoring, spinning, leaving, being hit
 * and rolling off. The fixture answers the component's questions from plain fields and records its
 * reports in vectors, while the drawing recorder keeps the sprites drawn. Tests start a wave, run
 * frames until a slot changes state, then compare positions, timers, draws and reports. Time
 * advances by one FrameInterval per update, so expected durations are worked out as frame counts.
 */
#include <cstdlib>
#include <vector>

#include "round/CrawlingSpidersClass.h"
#include "tests/tools/SpiderFixture.h"

namespace {

using S = TCrawlingSpiders;

class SpidersTest : public SpiderViewTest {
 protected:
  // The base is set up first, then the image sizes are read. The callbacks capture this and read
  // landing, webOk and required when they are called, so a test can change an answer in the middle
  // of a run.
  void SetUp() override {
    SpiderViewTest::SetUp();
    sp.ReadImageSizes();
    sp.OnTopBoardPosRequest = [this](TPoint& p) { p = landing; };
    sp.OnAnySpiderLanding = [this](TPoint p) { landings.push_back(p); };
    sp.OnPutWeb = [this](TPoint p) { webs.push_back(p); };
    sp.OnTilePossibleToWebQuestion = [this](TPoint, bool& ok) { ok = webOk; };
    sp.OnOneSpiderHit = [this](int x, int y, bool& req) {
      hits.push_back(TPoint{x, y});
      req = required;
    };
    sp.OnFallingPosUpdate = [this](TPoint p) { dust.push_back(p); };
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) sp.UpdateAndDraw();
  }
  // Runs frames until the slot leaves the given state (at most limit frames); the count.
  int FramesWhile(int slot, uint8_t state, int limit = 2000) {
    // Gives 0 without running a frame if the slot is not in the state. The limit only ends the
    // loop and reports no failure, so callers check the state that follows.
    int n = 0;
    while (sp.Slot(slot).State == state && n < limit) {
      sp.UpdateAndDraw();
      ++n;
    }
    return n;
  }
  // One spider dropped onto the landing tile and landed (stopping).
  void LandOne(TPoint tile) {
    landing = tile;
    // A maximum one above the active count makes the wave add a single spider. The changed maximum
    // stays in force after the call.
    sp.MaxSpidersOnBoard = sp.ActiveSpiderCount() + 1;
    sp.StartWave(0);
    // Waits for a new landing report, not for a slot's state, so it works whichever slot the
    // spider gets. landedBefore_ has to match the reports seen so far: after a landing outside
    // this helper, the loop would end at once.
    int n = 0;
    while (landings.size() == landedBefore_ && n++ < 1000) sp.UpdateAndDraw();
    landedBefore_ = landings.size();
  }
  // A board copy where only the listed tiles are usable.
  void OnlyTiles(std::initializer_list<TPoint> tiles) {
    // Marks all 16 by 12 cells unused before opening the listed ones, so a spider's possible moves
    // depend on the list alone.
    TBoardData b;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y) b(x, y).ObjectKind = okUnused;
    for (TPoint t : tiles) b[t].ObjectKind = okFruit;
    sp.SetBoardData(b);
  }

  TCrawlingSpiders sp{list.get(), place};
  TPoint landing{5, 3};
  bool webOk = false;
  bool required = false;
  std::vector<TPoint> landings, webs, hits, dust;

 private:
  size_t landedBefore_ = 0;
};

TEST_F(SpidersTest, WavesFollowTheElementCount) {
  int waves = 0;
  sp.OnFruitsIntervalReached = [&] { ++waves; };
  sp.FruitsInterval = 3;
  // Seven matches at an interval of 3 start waves on the third and the sixth, which leaves 1 in
  // the counter.
  for (int i = 0; i < 7; ++i) sp.CountMatchedFruit();
  EXPECT_EQ(waves, 2);
  EXPECT_EQ(sp.ElementCounter(), 1);
  // An interval of zero or below switches the waves off.
  for (int interval : {0, -5}) {
    sp.FruitsInterval = interval;
    for (int i = 0; i < 50; ++i) sp.CountMatchedFruit();
    EXPECT_EQ(waves, 2) << interval;
  }
}

TEST_F(SpidersTest, WaveDropsSpidersOntoTheLandingTileOneByOne) {
  sp.MaxSpidersOnBoard = 2;
  sp.StartWave(1);
  EXPECT_EQ(sp.WebQuota(), 2);
  EXPECT_EQ(sp.SpidersToAdd(), 2);
  // The delay is a multiple of 350 between one and ten steps, so 350 to 3500.
  EXPECT_GE(sp.AddDelay(), 350);
  EXPECT_LE(sp.AddDelay(), 350 + 350 * 9);
  EXPECT_EQ(sp.AddDelay() % 350, 0);
  const int delay = sp.AddDelay();
  // Rounds up, because the spider appears in the first frame whose elapsed time reaches the delay.
  // With frames of 100, a delay of 350 would take 4.
  const int framesToAdd = (delay + FrameInterval - 1) / FrameInterval;
  Frames(framesToAdd - 1);
  EXPECT_EQ(sp.Slot(1).State, S::ssFree);
  // Leaves only the draws of the frame in which the spider appears, hence the two expected below.
  rec.Clear();
  Frames(1);
  ASSERT_EQ(sp.Slot(1).State, S::ssDroppingIn);
  EXPECT_EQ(sp.Slot(1).Tile, (TPoint{5, 3}));
  EXPECT_EQ(sp.SpidersToAdd(), 1);
  const TPoint target = sp.TilePosition({5, 3});
  // For tile (5, 3) this gives (603, 212).
  EXPECT_EQ(target, (TPoint{391 + 5 * 52 - 48, 90 + 3 * 52 - 34}));
  // Dropped in from 0..448 pixels above the top, the first frame already moved 17 down.
  const int y0 = sp.Slot(1).Pos.Y - 17;
  EXPECT_LE(y0, 0);
  EXPECT_GE(y0, -448);
  // 448 is 14 times 32, so there are fifteen possible starting heights.
  EXPECT_EQ(y0 % 32, 0);
  EXPECT_EQ(sp.Slot(1).Pos.X, target.X);
  // In the air: shadow (black, alpha 60, twice the offset) first, then the sprite.
  const auto walk = rec.Named("SpiderWalking");
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[0].Red + walk[0].Green + walk[0].Blue, 0);
  EXPECT_EQ(walk[0].Alpha, 60);
  EXPECT_EQ(walk[0].X, target.X - 20 + 12);
  EXPECT_EQ(walk[0].Y, sp.Slot(1).Pos.Y - 29 + 6);
  EXPECT_EQ(walk[1].X, target.X - 20);
  EXPECT_EQ(walk[1].Alpha, 255);
  EXPECT_EQ(walk[1].Pattern, 0);
  // It lands exactly on the tile and reports its position.
  FramesWhile(1, S::ssDroppingIn);
  EXPECT_EQ(sp.Slot(1).State, S::ssStopping);
  // The last step is cut short at the target. From height 0, twelve steps of 17 reach 204 and a
  // thirteenth would reach 221, past 212.
  EXPECT_EQ(sp.Slot(1).Pos, target);
  ASSERT_GE(landings.size(), 1u);
  EXPECT_EQ(landings[0], target);
}

TEST_F(SpidersTest, WaveAddsNothingWithoutAQuotaOrALandingPlace) {
  sp.MaxWebs = 3;
  sp.StartWave(3);  // the board already has its webs
  // The quota is what the webs on the board leave of MaxWebs, here 3 - 3. With none left, no
  // spider is sent.
  EXPECT_EQ(sp.WebQuota(), 0);
  Frames(400);
  EXPECT_EQ(sp.SpidersToAdd(), 0);
  EXPECT_EQ(sp.Slot(1).State, S::ssFree);
  // A board that offers no landing tile.
  landing = TPoint{0, 0};
  // With no webs on the board the quota is open again, so only the landing tile (0, 0), outside
  // the board, holds the spiders back. They are given up, not kept waiting.
  sp.StartWave(0);
  Frames(400);
  EXPECT_EQ(sp.SpidersToAdd(), 0);
  EXPECT_EQ(sp.ActiveSpiderCount(), 0);
}

TEST_F(SpidersTest, WaveTopsUpToTheMaximumAndAnAnchoringSpiderDoesNotCount) {
  LandOne({5, 3});
  sp.MaxSpidersOnBoard = 2;
  sp.StartWave(0);
  EXPECT_EQ(sp.SpidersToAdd(), 1);
  // An anchoring spider keeps its slot but gives up its place in the count, so a maximum of 2 asks
  // for two more and three slots can be in use.
  sp.SlotForTest(1).State = S::ssAnchoring;
  EXPECT_EQ(sp.ActiveSpiderCount(), 0);
  sp.StartWave(0);
  EXPECT_EQ(sp.SpidersToAdd(), 2);
}

TEST_F(SpidersTest, WalksFromTileToTileOnUsableTilesOnly) {
  OnlyTiles({{5, 3}, {6, 3}, {6, 4}});
  // Makes a stop so unlikely that the spider is expected to walk through the whole run. The open
  // web quota gives it no reason to leave.
  sp.OneStoppingEveryProb = 1000000;
  sp.MaxWebs = 5;
  LandOne({5, 3});
  FramesWhile(1, S::ssStopping);
  ASSERT_EQ(sp.Slot(1).State, S::ssWalking);
  std::vector<TPoint> tiles;
  TPoint last = sp.Slot(1).Pos;
  for (int i = 0; i < 600; ++i) {
    sp.UpdateAndDraw();
    const auto& s = sp.Slot(1);
    ASSERT_EQ(s.State, S::ssWalking);
    // Two pixels per frame on an axis, never diagonal across tiles.
    EXPECT_LE(std::abs(s.Pos.X - last.X), 2);
    EXPECT_LE(std::abs(s.Pos.Y - last.Y), 2);
    last = s.Pos;
    const TPoint t = s.NextTile;
    EXPECT_TRUE(t == (TPoint{5, 3}) || t == (TPoint{6, 3}) || t == (TPoint{6, 4}))
        << t.X << "," << t.Y;
    if (tiles.empty() || !(tiles.back() == s.Tile)) tiles.push_back(s.Tile);
  }
  // Three usable tiles give more than five entries only if the spider turns back. At 2 pixels a
  // frame, 600 frames cover up to 1200 pixels, about 23 tiles of 52.
  EXPECT_GT(tiles.size(), 5u);
  // Drawn on the board: one shadow offset.
  const auto walk = rec.Named("SpiderWalking");
  ASSERT_GE(walk.size(), 2u);
  const auto& shadow = walk[walk.size() - 2];
  const auto& sprite = walk.back();
  EXPECT_EQ(shadow.X - sprite.X, 6);
  EXPECT_EQ(shadow.Y - sprite.Y, 3);
}

TEST_F(SpidersTest, ASpiderWithNowhereToGoStaysOnItsTile) {
  OnlyTiles({{5, 3}});
  sp.OneStoppingEveryProb = 1000000;
  sp.MaxWebs = 5;
  LandOne({5, 3});
  Frames(300);
  // A spider without a usable neighbour remains in the walking state and simply does not move.
  EXPECT_EQ(sp.Slot(1).State, S::ssWalking);
  EXPECT_EQ(sp.Slot(1).Tile, (TPoint{5, 3}));
  EXPECT_EQ(sp.Slot(1).Pos, sp.TilePosition({5, 3}));
}

TEST_F(SpidersTest, SpinsAWebThenLeavesWhenTheQuotaIsMet) {
  webOk = true;
  // A web on every permitted arrival takes chance out of the test.
  sp.OneWebEveryProb = 1;
  sp.MaxWebs = 1;
  LandOne({5, 3});
  FramesWhile(1, S::ssStopping);
  // Arriving on its own tile at once: anchors there.
  sp.UpdateAndDraw();
  ASSERT_EQ(sp.Slot(1).State, S::ssAnchoring);
  EXPECT_EQ(FramesWhile(1, S::ssAnchoring), 28);
  ASSERT_EQ(sp.Slot(1).State, S::ssMakingWeb);
  rec.Clear();
  const int spin = FramesWhile(1, S::ssMakingWeb);
  // The spinning time of 5000 is rounded up to whole frames. Each of them draws a shadow and a
  // sprite, including the one that completes the web.
  EXPECT_EQ(spin, (5000 + FrameInterval - 1) / FrameInterval);
  EXPECT_EQ(rec.Named("SpiderMakingWeb").size(), 2u * spin);
  ASSERT_EQ(webs.size(), 1u);
  EXPECT_EQ(webs[0], (TPoint{5, 3}));
  EXPECT_EQ(sp.WebsMade(), 1);
  // Quota met: on its next arrival it drops to the ground and walks off to the right.
  FramesWhile(1, S::ssWalking);
  // Each of these calls returns at once if the spider is in another state, so the sequence works
  // with or without a stop on the way.
  FramesWhile(1, S::ssStopping);
  FramesWhile(1, S::ssWalking);
  ASSERT_EQ(sp.Slot(1).State, S::ssDroppingToGround);
  FramesWhile(1, S::ssDroppingToGround);
  ASSERT_EQ(sp.Slot(1).State, S::ssWalkingOff);
  EXPECT_EQ(sp.Slot(1).Pos.Y, 730);
  FramesWhile(1, S::ssWalkingOff);
  EXPECT_EQ(sp.Slot(1).State, S::ssFree);
  EXPECT_EQ(webs.size(), 1u);
}

TEST_F(SpidersTest, TwoSpidersNeverSpinOnTheSameTile) {
  sp.OneWebEveryProb = 1;
  // Keeps the first spider spinning for the rest of the test. With one usable tile, permission
  // granted and a certain chance, only the first spider's presence can stop the second from
  // anchoring.
  sp.MakeWebTime = 100000;
  sp.MaxWebs = 5;
  OnlyTiles({{5, 3}});
  LandOne({5, 3});
  webOk = true;
  FramesWhile(1, S::ssStopping);
  sp.UpdateAndDraw();
  ASSERT_EQ(sp.Slot(1).State, S::ssAnchoring);
  LandOne({5, 3});
  ASSERT_EQ(sp.Slot(2).State, S::ssStopping);
  for (int i = 0; i < 60; ++i) {
    sp.UpdateAndDraw();
    EXPECT_TRUE(sp.Slot(2).State == S::ssWalking || sp.Slot(2).State == S::ssStopping);
  }
}

TEST_F(SpidersTest, HitByMaskCountsTheTileALeavingSpiderStoodOn) {
  OnlyTiles({{5, 3}, {6, 3}});
  sp.OneStoppingEveryProb = 1000000;
  sp.MaxWebs = 5;
  LandOne({5, 3});
  FramesWhile(1, S::ssStopping);
  // Three frames move it at most 6 of the 52 pixels, so it still belongs to the tile it is
  // leaving.
  Frames(3);  // walking from (5, 3) towards (6, 3)
  ASSERT_EQ(sp.Slot(1).NextTile, (TPoint{6, 3}));
  ASSERT_EQ(sp.Slot(1).Tile, (TPoint{5, 3}));
  TSimpleObjectArray mask;
  mask(6, 3) = true;
  // The tile ahead does not count: a hit there leaves the spider walking.
  sp.HitSpidersOnMask(mask);
  EXPECT_EQ(sp.Slot(1).State, S::ssWalking);
  TTileStates states;
  // A grouped tile is still in place and holds the spider; once the tile is falling, the spider is
  // hit.
  states(5, 3) = tsGrouped;
  sp.HitSpidersOnEmptiedCells(states);
  EXPECT_EQ(sp.Slot(1).State, S::ssWalking);
  states(5, 3) = tsFalling;
  sp.HitSpidersOnEmptiedCells(states);
  EXPECT_EQ(sp.Slot(1).State, S::ssHit);
  EXPECT_EQ(sp.Slot(1).HitPos, sp.Slot(1).Pos);
}

TEST_F(SpidersTest, AHitSpiderFliesOffWhenNeededOrRollsDownReportingDust) {
  for (bool needed : {true, false}) {
    // Frees the slot so that the next spider lands in slot 1 again. The landings are kept, since
    // LandOne compares their number with its own count.
    sp.Clear();
    hits.clear();
    dust.clear();
    required = needed;
    LandOne({5, 3});
    const TPoint at = sp.Slot(1).Pos;
    TSimpleObjectArray mask;
    mask(5, 3) = true;
    sp.HitSpidersOnMask(mask);
    rec.Clear();
    EXPECT_EQ(FramesWhile(1, S::ssHit), 16);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], at);
    const auto hitDraws = rec.Named("SpiderHit");
    // Sixteen frames of shadow and sprite: even entries are shadows, odd ones sprites, so 31 is
    // the sprite of the last frame.
    ASSERT_EQ(hitDraws.size(), 32u);
    EXPECT_EQ(hitDraws[1].Pattern, 0);
    EXPECT_EQ(hitDraws[31].Pattern, 5);
    EXPECT_EQ(hitDraws[0].X - hitDraws[1].X, 12);  // in the air
    // A spider that is needed frees its slot after the hit sequence; the other kind goes on to
    // roll down the screen.
    if (needed) {
      EXPECT_EQ(sp.Slot(1).State, S::ssFree);
      continue;
    }
    ASSERT_EQ(sp.Slot(1).State, S::ssRollingOff);
    rec.Clear();
    const int frames = FramesWhile(1, S::ssRollingOff);
    EXPECT_EQ(sp.Slot(1).State, S::ssFree);
    EXPECT_GE(sp.Slot(1).Pos.Y, 768);
    // From 212 down to 768 is 556 pixels, which takes 33 steps of 17 and ends at 773.
    EXPECT_EQ(frames, (768 - at.Y + 16) / 17);
    // Rolling: tile 5 turned about (0.65, 0.25), 12 degrees more each frame.
    const auto roll = rec.Named("SpiderHit");
    ASSERT_EQ(roll.size(), 2u * frames);
    EXPECT_EQ(roll[1].Pattern, 5);
    EXPECT_FLOAT_EQ(roll[1].CenterX, 0.65f);
    EXPECT_FLOAT_EQ(roll[1].CenterY, 0.25f);
    EXPECT_FLOAT_EQ(roll[1].Angle, 0.0f);
    EXPECT_FLOAT_EQ(roll[3].Angle, 12.0f);
    EXPECT_EQ(roll[1].X, at.X - 20);
    EXPECT_EQ(roll[1].Y, at.Y - 29 - 10);
    // Dust only within 150 pixels below the hit point.
    ASSERT_FALSE(dust.empty());
    for (TPoint p : dust) EXPECT_LE(p.Y - at.Y, 150);
    // Eight reports, at 17 to 136 pixels below the hit point; the ninth step would be at 153.
    EXPECT_EQ(dust.size(), size_t(150 / 17));
    ASSERT_EQ(hits.size(), 1u);
  }
}

TEST_F(SpidersTest, HitAllKnocksOffEverySpiderOnceEvenInTheAir) {
  required = false;
  sp.DisappearVertYPos = 5000;  // a long roll, so the first slot stays busy
  LandOne({5, 3});
  TSimpleObjectArray mask;
  mask(5, 3) = true;
  sp.HitSpidersOnMask(mask);
  FramesWhile(1, S::ssHit);
  ASSERT_EQ(sp.Slot(1).State, S::ssRollingOff);
  ASSERT_EQ(hits.size(), 1u);
  // A second spider still dropping in.
  landing = {7, 2};
  sp.MaxSpidersOnBoard = 2;
  sp.StartWave(0);
  for (int i = 0; i < 500 && sp.Slot(2).State == S::ssFree; ++i) sp.UpdateAndDraw();
  ASSERT_EQ(sp.Slot(2).State, S::ssDroppingIn);
  const int y = sp.Slot(2).Pos.Y;
  // Cancels the spiders still waiting and hits the one in the air where it is. The rolling one is
  // passed over, so each spider reports a single hit.
  sp.HitAllSpiders();
  EXPECT_EQ(sp.SpidersToAdd(), 0);
  EXPECT_EQ(sp.Slot(2).State, S::ssHit);
  EXPECT_EQ(sp.Slot(2).HitPos.Y, y);
  EXPECT_EQ(sp.Slot(1).State, S::ssRollingOff);  // already on its way down
  // Enough for the longest fall: from -431, 16 hit frames and 320 steps of 17 carry a spider past
  // 5000.
  Frames(400);
  EXPECT_EQ(sp.Slot(1).State, S::ssFree);
  EXPECT_EQ(sp.Slot(2).State, S::ssFree);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].Y, y);
}

TEST_F(SpidersTest, HitInRectUsesTheSpiderCentre) {
  LandOne({5, 3});
  // Half of the 50 by 40 sprite, which gives (628, 232) here.
  const TPoint c{sp.Slot(1).Pos.X + 25, sp.Slot(1).Pos.Y + 20};
  // Starts one pixel right of the centre. It overlaps the sprite's right half and still misses.
  sp.HitSpidersInRect(TRect{c.X + 1, c.Y - 5, c.X + 40, c.Y + 5});
  EXPECT_EQ(sp.Slot(1).State, S::ssStopping);
  // The centre lies on the rectangle's top left corner, so the left and top edges belong to it.
  sp.HitSpidersInRect(TRect{c.X, c.Y, c.X + 40, c.Y + 5});
  EXPECT_EQ(sp.Slot(1).State, S::ssHit);
}

TEST_F(SpidersTest, FrozenHoldsTheBoardSpidersButNotTheFallingOnes) {
  sp.OneStoppingEveryProb = 1000000;
  sp.MaxWebs = 5;
  LandOne({5, 3});
  LandOne({8, 3});
  FramesWhile(1, S::ssStopping);
  sp.SlotForTest(2).State = S::ssAnchoring;
  sp.SlotForTest(2).Anchoring.Reset();
  // Brings the sequence to its last frame by hand, so the state change is due in the first frozen
  // frame.
  for (int i = 0; i < 28; ++i) sp.SlotForTest(2).Anchoring.NextFrame();
  ASSERT_TRUE(sp.Slot(2).Anchoring.IsLastFrame());
  sp.MaxSpidersOnBoard = 5;
  sp.StartWave(0);
  sp.Frozen = true;
  const TPoint pos = sp.Slot(1).Pos;
  Frames(300);
  EXPECT_EQ(sp.Slot(1).Pos, pos);
  EXPECT_EQ(sp.Slot(1).State, S::ssWalking);
  // The delay before the next spider stands still too, so the wave stays pending.
  EXPECT_EQ(sp.AddTimer(), 0);
  EXPECT_EQ(sp.Slot(3).State, S::ssFree);
  // An anchoring spider at the end of its sequence still starts spinning, but spins nothing.
  EXPECT_EQ(sp.Slot(2).State, S::ssMakingWeb);
  EXPECT_EQ(sp.Slot(2).WebTimer, 0);
  // A hit spider falls on.
  required = false;
  TSimpleObjectArray mask;
  // Uses the spider's current tile, since it may have walked on while the second one landed.
  mask[sp.Slot(1).Tile] = true;
  sp.HitSpidersOnMask(mask);
  // Still frozen. Even from the top row, at height 108, 16 hit frames and 39 steps of 17 are
  // enough to leave the screen.
  Frames(100);
  EXPECT_EQ(sp.Slot(1).State, S::ssFree);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(SpidersTest, InvisibleSpidersNeitherMoveNorDraw) {
  LandOne({5, 3});
  sp.Visible = false;
  rec.Clear();
  // A copy, not a reference, which would compare the slot with itself.
  const auto before = sp.Slot(1);
  Frames(50);
  EXPECT_TRUE(rec.Draws.empty());
  EXPECT_EQ(sp.Slot(1).State, before.State);
  EXPECT_EQ(sp.Slot(1).StopTimer, before.StopTimer);
}

TEST_F(SpidersTest, ClearFreesEverythingAndThaws) {
  LandOne({5, 3});
  sp.StartWave(0);
  sp.CountMatchedFruit();
  sp.Frozen = true;
  sp.Clear();
  EXPECT_EQ(sp.ActiveSpiderCount(), 0);
  for (int i = 1; i <= S::kSlotCount; ++i) EXPECT_EQ(sp.Slot(i).State, S::ssFree);
  EXPECT_EQ(sp.ElementCounter(), 0);
  EXPECT_EQ(sp.SpidersToAdd(), 0);
  EXPECT_EQ(sp.WebQuota(), 0);
  EXPECT_FALSE(sp.Frozen);
  // The sizes read once in SetUp survive Clear, so a new round needs no second reading.
  EXPECT_EQ(sp.SpiderWidth, 50);
  EXPECT_EQ(sp.SpiderHeight, 40);
}

}  // namespace
