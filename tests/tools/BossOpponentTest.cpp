/*
 * Steps the boss opponents frame by frame without a window and checks their walk, their absorb
 * attempts, the hits they take and their knock-out. An undisturbed attempt runs from walking
 * through preparing, absorbing and finishing back to walking, with the times set by the level's
 * parameters. Hits come in between frames and may restart the wait, cancel the preparation or
 * knock the boss out, after which it falls to its ground line. The callbacks append to one event
 * list, so the tests check their order as well as their number. Most cases use the cat, one runs
 * all five bosses through the same fall, and the last reads the recorded draw calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/null/NullPlatform.h"
#include "shell/GameGlobals.h"
#include "tests/common/DrawRecorder.h"
#include "tools/BatBossClass.h"
#include "tools/BeeBossClass.h"
#include "tools/BossLooks.h"
#include "tools/CatBossClass.h"
#include "tools/OwlBossClass.h"
#include "tools/SquirrelBossClass.h"

namespace {

using B = TBossOpponent;

// The cat's values of level 1-12.
const TBossParams kLevel12{35, 15000, 6, 10, 3000, 6000, 3000};

class CatBossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRandomSeed(1201);
    // The parameters go in before Reset, which fills the energy up to their 35. The handlers are
    // attached afterwards, so the event list holds nothing from the setup.
    cat.ApplyParams(kLevel12);
    cat.Reset();
    cat.OnDead = [this] { events.push_back("dead"); };
    cat.OnDeadGrounded = [this] { events.push_back("grounded"); };
    cat.OnStartAbsorbing = [this] { events.push_back("start"); };
    cat.OnFinishAbsorbing = [this] { events.push_back("finish"); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) cat.Update();
  }
  // Frames until the event list grows (at most limit); the count.
  int FramesToEvent(int limit = 5000) {
    // Watches the length of the event list, so any callback ends the count. When none comes the
    // limit is returned, and the caller's comparison fails instead of hanging.
    const size_t before = events.size();
    int n = 0;
    while (events.size() == before && n < limit) {
      cat.Update();
      ++n;
    }
    return n;
  }
  // A hit in the middle of the cat's hit area.
  bool HitMiddle() { return cat.Hit(cat.DrawPos().X + 200, cat.DrawPos().Y + 100, 0); }

  plat::TNullPlatform platform;
  std::unique_ptr<TOmegaImageList> list = std::make_unique<TOmegaImageList>(&platform.Video());
  TCatBoss cat{list.get()};  // drawn by the drawing tests below
  std::vector<std::string> events;
};

TEST_F(CatBossTest, ResetPlacesItAtTheRightEndAndItWalksOnePixelAFrame) {
  // The walk below lasts 1348 frames, or 40440 ms, while the longest wait for an attempt is 21000
  // ms. With attempts left on, the cat would stop on its way.
  cat.SetAbsorbAttemptsEnabled(false);
  EXPECT_EQ(cat.X(), 830);
  EXPECT_EQ(cat.Y(), 526);
  EXPECT_EQ(cat.EnergyLeft(), 35);
  // The ground line lies five pixels below the walking height of 526, and the fall step is a
  // twentieth of that: 5 / 20 = 0.25.
  EXPECT_EQ(cat.FrontDeadGroundPos, 531);
  EXPECT_FLOAT_EQ(cat.DeadMoveStep, 0.25f);
  Frames(1);
  EXPECT_EQ(cat.DrawPos(), (TPoint{829, 526}));
  // One frame is already spent, so 673 more lead from 829 to 156. The direction flips on the frame
  // that reaches the end, and the way back takes exactly 674 frames with no pause at the turn.
  Frames(830 - 156 - 1);
  EXPECT_EQ(cat.DrawPos(), (TPoint{156, 526}));
  EXPECT_EQ(cat.Direction(), 1);
  Frames(674);
  EXPECT_EQ(cat.DrawPos().X, 830);
  EXPECT_EQ(cat.Direction(), 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(CatBossTest, FirstAttemptComesAfterTheReferenceTimePlusARandomTenth) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // The seed is set before Reset and before attempts are switched on, so the random part of the
    // wait depends on it.
    SetRandomSeed(seed);
    cat.Reset();
    cat.SetAbsorbAttemptsEnabled(true);
    events.clear();
    const int frames = FramesToEvent();
    // The first event is "finish", not "start": OnFinishAbsorbing is also called when the boss
    // turns to the front view, before it has absorbed anything. A handler must cope with that
    // call.
    ASSERT_EQ(events, (std::vector<std::string>{"finish"}));
    EXPECT_EQ(cat.State(), B::bsFrontView);
    seen.insert(frames * FrameInterval);
  }
  // The wait is 15000 ms plus nought to four tenths of it, in steps of 1500. Comparing whole sets
  // demands that each of the five values turns up and that no other does.
  EXPECT_EQ(seen, (std::set<int>{15000, 16500, 18000, 19500, 21000}));
}

TEST_F(CatBossTest, AnAcceptedHitRestartsTheWait) {
  cat.SetAbsorbAttemptsEnabled(true);
  const int threshold = cat.AttemptThreshold();
  // 400 frames are 12000 ms, below the shortest wait of 15000, so no attempt can begin before the
  // hit.
  Frames(400);
  EXPECT_EQ(cat.AttemptTimer(), 400 * FrameInterval);
  EXPECT_TRUE(HitMiddle());
  EXPECT_EQ(cat.AttemptTimer(), 0);
  EXPECT_EQ(cat.EnergyLeft(), 34);
  // A miss leaves the wait alone.
  Frames(10);
  EXPECT_FALSE(cat.Hit(0, 0, 0));
  EXPECT_EQ(cat.AttemptTimer(), 10 * FrameInterval);
  // The hit puts the timer back to 0 but keeps the threshold that was read before it. The ten
  // frames run since the hit are part of the new wait.
  EXPECT_EQ(FramesToEvent() + 10, threshold / FrameInterval);
}

TEST_F(CatBossTest, AnAttemptPreparesAbsorbsAndFinishesOnItsTimes) {
  cat.SetAbsorbAttemptsEnabled(true);
  FramesToEvent();  // the turn to the front view
  EXPECT_EQ(cat.AbsorbPhase(), B::apPreparing);
  const TPoint standing = cat.DrawPos();
  // The start frame already counts towards the 3000 ms.
  EXPECT_EQ(FramesToEvent(), 99);
  EXPECT_EQ(events.back(), "start");
  EXPECT_TRUE(cat.IsAbsorbing());
  EXPECT_EQ(cat.AuraPos(), (TPoint{standing.X + 133, 526 + 20}));
  // 6000 ms at 30 ms a frame are 200 frames. The count is not one short as it was for the
  // preparation, because "start" is raised at the end of its frame's work and absorbing begins
  // counting on the next.
  EXPECT_EQ(FramesToEvent(), 200);
  EXPECT_EQ(events.back(), "finish");
  EXPECT_EQ(cat.AbsorbPhase(), B::apFinishing);
  // The end of the finishing phase raises no event, so the state has to be watched instead.
  int n = 0;
  while (cat.State() != B::bsWalking && n < 1000) {
    cat.Update();
    ++n;
  }
  EXPECT_EQ(n, 100);
  EXPECT_EQ(cat.DrawPos(), standing);  // it stood still throughout
  EXPECT_EQ(events, (std::vector<std::string>{"finish", "start", "finish"}));
}

TEST_F(CatBossTest, HitsWhilePreparingCancelTheAttemptOnTheOneAfterTheLimit) {
  cat.SetAbsorbAttemptsEnabled(true);
  FramesToEvent();
  // The limit is 6, and the attempt survives that many hits; the seventh exceeds it. Each of the
  // seven also costs energy, unlike hits during absorbing.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(HitMiddle());
  EXPECT_EQ(cat.AbsorbPhase(), B::apPreparing);
  EXPECT_TRUE(HitMiddle());
  EXPECT_EQ(cat.AbsorbPhase(), B::apNone);
  EXPECT_EQ(cat.State(), B::bsWalking);
  EXPECT_EQ(cat.EnergyLeft(), 35 - 7);
  // 150 frames are 4500 ms: longer than the 3000 ms of preparation, so a cancelled attempt that
  // still ran would show, yet shorter than the wait for a new one.
  Frames(150);
  EXPECT_EQ(events, (std::vector<std::string>{"finish"}));  // never absorbed
}

TEST_F(CatBossTest, AbsorbingReportsHitsWithoutDamageAndFinishingNeverCancels) {
  cat.SetAbsorbAttemptsEnabled(true);
  FramesToEvent();
  FramesToEvent();
  ASSERT_TRUE(cat.IsAbsorbing());
  // Hit returns true here although the energy stays at 35, so its result means that the hit was
  // accepted and not that it did damage.
  EXPECT_TRUE(HitMiddle());
  EXPECT_TRUE(cat.Hit(0, 0, 1));
  EXPECT_EQ(cat.EnergyLeft(), 35);
  FramesToEvent();
  ASSERT_EQ(cat.AbsorbPhase(), B::apFinishing);
  // With a limit of 0 the next hit would cancel an attempt that is being prepared. The finishing
  // phase has to ignore it and still take the damage.
  cat.HitsToCancelAbsorbAttempt = 0;
  EXPECT_TRUE(HitMiddle());
  EXPECT_EQ(cat.EnergyLeft(), 34);
  EXPECT_EQ(cat.AbsorbPhase(), B::apFinishing);
}

TEST_F(CatBossTest, HitAreaAndForce) {
  // At (830, 526): X from 830 + 140 - 53 to 830 + 308, Y from 526 + 55 down without limit.
  struct Case {
    int x, y, force;
    bool hit;
  } cases[] = {
      {917, 581, 0, true},   {916, 581, 0, false}, {1138, 2000, 0, true}, {1139, 600, 0, false},
      {1000, 580, 0, false}, {0, 0, 1, true},      {1000, 600, 2, false}, {1000, 600, 255, false},
  };
  for (const Case& c : cases) {
    cat.Reset();
    EXPECT_EQ(cat.Hit(c.x, c.y, uint8_t(c.force)), c.hit) << c.x << "," << c.y << " " << c.force;
    EXPECT_EQ(cat.EnergyLeft(), c.hit ? 34 : 35);
  }
  // The area follows FruitAvgSize.
  cat.Reset();
  cat.FruitAvgSize = 60;
  // The left border is 830 + 140 - FruitAvgSize, so a size of 60 moves it from 917 to 910. This
  // point would miss with the default of 53.
  EXPECT_TRUE(cat.Hit(910, 581, 0));
}

TEST_F(CatBossTest, KnockOutLandsOnceTheFallPassesTheGroundAndReportsOnce) {
  // The 34 hits leave one unit of energy. "dead" is raised inside the call of Hit that takes the
  // last one, without waiting for a frame.
  for (int i = 0; i < 34; ++i) EXPECT_TRUE(HitMiddle());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(HitMiddle());
  EXPECT_EQ(events, (std::vector<std::string>{"dead"}));
  EXPECT_TRUE(cat.IsKnockedOut());
  EXPECT_EQ(cat.EnergyLeft(), 0);
  EXPECT_FALSE(HitMiddle());
  EXPECT_FALSE(cat.Hit(0, 0, 1));
  // 0.25 a frame covers the five pixels in exactly twenty frames; the landing is the frame
  // after, the first one past the ground line.
  EXPECT_EQ(FramesToEvent(), 21);
  EXPECT_EQ(events.back(), "grounded");
  EXPECT_EQ(cat.DrawPos(), (TPoint{830, 531}));
  EXPECT_EQ(cat.StarsPos(), (TPoint{830 + 117, 531 + 83}));
  Frames(100);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(cat.Y(), 531);
  // The end of the round: with the default step it stays where it lies.
  cat.StartDisappearing();
  Frames(50);
  EXPECT_EQ(cat.Y(), 531);
  // From 531 the first step gives 631, and the second would give 731 but is held at 700, where the
  // boss then stays.
  cat.DisappearMoveStep = 100;
  Frames(3);
  EXPECT_EQ(cat.Y(), 700);
}

TEST_F(CatBossTest, ForcedHitsOfTheCheatKnockItOutOnce) {
  // The 35th hit uses up the energy, and the other 115 must be refused, or "dead" would be raised
  // again.
  for (int i = 0; i < 150; ++i) cat.Hit(100, 100, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"dead"}));
}

TEST_F(CatBossTest, TheKnockedOutBossToldToDisappearBeforeLandingStaysAndNeverLands) {
  cat.SetEnergy(1);
  HitMiddle();
  Frames(5);
  // Five frames have lowered the boss by 1.25 pixels. Disappearing replaces the fall, so
  // OnDeadGrounded is not called, and code that waits for the landing gets no signal in this case.
  cat.StartDisappearing();
  const double y = cat.Y();
  Frames(100);
  EXPECT_EQ(cat.Y(), y);
  EXPECT_EQ(events, (std::vector<std::string>{"dead"}));
}

TEST_F(CatBossTest, AnInvisibleBossIsNeitherHitNorUpdatedNorToldToDisappear) {
  cat.Visible = false;
  EXPECT_FALSE(cat.Hit(0, 0, 1));
  EXPECT_FALSE(HitMiddle());
  Frames(10);
  EXPECT_EQ(cat.X(), 830);
  EXPECT_EQ(cat.EnergyLeft(), 35);
  cat.Visible = true;
  cat.SetEnergy(1);
  // The boss is knocked out while still visible, so that its being hidden is what makes
  // StartDisappearing do nothing.
  HitMiddle();
  cat.Visible = false;
  cat.StartDisappearing();
  EXPECT_FALSE(cat.Disappearing());
}

TEST_F(CatBossTest, AerosolContactsHitOnceInFive) {
  cat.SetAbsorbAttemptsEnabled(false);
  Frames(1);  // at (829, 526), walking left
  // The right edge is 0 in all these rectangles, and the contact counts all the same: left, top
  // and bottom decide. The fifth contact takes one unit of energy and sets the counter back to 0.
  const TRect inside{829 + 100, 526 + 10, 0, 526 + 120};
  for (int i = 0; i < 4; ++i) cat.AerosolHitCheck(inside);
  EXPECT_EQ(cat.EnergyLeft(), 35);
  cat.AerosolHitCheck(inside);
  EXPECT_EQ(cat.EnergyLeft(), 34);
  EXPECT_EQ(cat.AerosolContacts(), 0);
  // Outside the walking-left band, below it, or above the boss: no contact.
  for (TRect r : {TRect{829 + 183, 536, 0, 600}, TRect{929, 536, 0, 661}, TRect{929, 525, 0, 600}})
    cat.AerosolHitCheck(r);
  EXPECT_EQ(cat.AerosolContacts(), 0);
}

TEST_F(CatBossTest, AppearanceTiltDropAndKnockOutBits) {
  cat.SetAbsorbAttemptsEnabled(false);
  for (int i = 0; i < 4; ++i) HitMiddle();
  EXPECT_FLOAT_EQ(cat.HitAngle(), 26.0f);  // 4 x 8 capped
  EXPECT_EQ(cat.HitDown(), 20);
  Frames(1);
  EXPECT_EQ(cat.HitDown(), 0);
  EXPECT_FLOAT_EQ(cat.HitAngle(), 24.8f);
  EXPECT_LT(cat.Recoil(), 0.0f);
  // The tilt falls by 1.2 degrees a frame, so 26 degrees are gone after 22 frames.
  Frames(30);
  EXPECT_FLOAT_EQ(cat.HitAngle(), 0.0f);
  EXPECT_FLOAT_EQ(cat.Recoil(), 0.0f);

  cat.SetEnergy(1);
  HitMiddle();
  // The knocked-off bits take 20 frames to reach their places. Ten frames are halfway: 178 / 2 =
  // 89 degrees for bit 3 and -87 / 2 = -43.5 for bit 4. The 15 frames after that go past the end,
  // where the values must hold.
  Frames(10);
  EXPECT_NEAR(cat.KOAngle(3), 89.0f, 1e-3);
  EXPECT_NEAR(cat.KOOffset(4).Y, -43.5, 1e-9);
  Frames(15);
  const float angles[] = {26, 10, 40, 178, 143, -120};
  const double offX[] = {-2, 7, 1, 23, -47, 52}, offY[] = {12, 20, 14, -80, -87, -67};
  for (int i = 0; i < B::kKOBits; ++i) {
    EXPECT_FLOAT_EQ(cat.KOAngle(i), angles[i]) << i;
    EXPECT_DOUBLE_EQ(cat.KOOffset(i).X, offX[i]) << i;
    EXPECT_DOUBLE_EQ(cat.KOOffset(i).Y, offY[i]) << i;
  }
  cat.Reset();
  EXPECT_FLOAT_EQ(cat.KOAngle(3), 0.0f);
}

TEST(BossFamilyTest, EachIslandsBossLandsOnItsGround) {
  TOwlBoss owl{nullptr};
  TSquirrelBoss squirrel{nullptr};
  TBeeBoss bee{nullptr};
  TBatBoss bat{nullptr};
  TCatBoss cat{nullptr};
  struct Case {
    TBossOpponent* boss;
    int island, kind, ground;
  } cases[] = {{&owl, 5, 0, 530},
               {&squirrel, 4, 1, 456},
               {&bee, 2, 2, 539},
               {&bat, 3, 3, 489},
               {&cat, 1, 4, 531}};
  // Every step (drop / 20) either lands exactly on the ground after twenty frames or falls a
  // hair short of it in Single: the landing is the 21st frame, the first past the line.
  for (const Case& c : cases) {
    EXPECT_EQ(BossKindForIsland(c.island), c.kind);
    int grounded = 0;
    c.boss->OnDeadGrounded = [&] { ++grounded; };
    // The energy is set before Reset, and the single forced hit below counts on the value of 1
    // being kept through it.
    c.boss->SetEnergy(1);
    c.boss->Reset();
    c.boss->SetAbsorbAttemptsEnabled(false);
    EXPECT_EQ(c.boss->Constants().Island, c.island);
    EXPECT_EQ(c.boss->Constants().BossKind, c.kind);
    EXPECT_TRUE(c.boss->Hit(0, 0, 1));
    int frames = 0;
    while (!grounded && frames < 100) {
      c.boss->Update();
      ++frames;
    }
    EXPECT_EQ(c.boss->DrawPos().Y, c.ground) << c.kind;
    EXPECT_EQ(frames, 21) << c.kind;
  }
  // Island numbers without a boss of their own, such as 0 and 9, fall back to kind 0, the owl.
  EXPECT_EQ(BossKindForIsland(0), 0);
  EXPECT_EQ(BossKindForIsland(9), 0);
}

// --- drawing
// --------------------------------------------------------------------------------------

class CatBossDrawTest : public CatBossTest {
 protected:
  void SetUp() override {
    CatBossTest::SetUp();
    const auto white = [](int) { return 0xFFFFFFFFu; };
    // Index 4 is the cat's boss kind. The sheets take their tile size from the same table as the
    // expected positions, so a changed look does not break the test.
    const auto& look = boss_looks::kLooks[4];
    for (const char* sheet : {"Walk", "Front", "KO"})
      AddFlatSheet(*list, std::string("CatBoss") + sheet, 7, 1, look.TileW, look.TileH, white);
    AddFlatSheet(*list, "CatBossShadow", 1, 1, look.TileW, look.TileH, white);
    AddFlatSheet(*list, "CatBossKOBits", 6, 1, 40, 40, white);
    rec.Attach(*list);
  }

  TDrawRecorder rec;
};

TEST_F(CatBossDrawTest, WalkingFrontViewAndKnockOutPictures) {
  const auto& look = boss_looks::kLooks[4];
  cat.SetAbsorbAttemptsEnabled(false);
  Frames(1);
  cat.Draw();
  ASSERT_EQ(rec.Count("CatBossWalk"), 1);
  TRecordedDraw walk = rec.Named("CatBossWalk")[0];
  EXPECT_EQ(walk.X, 829 + look.OriginX);
  EXPECT_EQ(walk.Y, 526 + look.OriginY - 8 + 0);  // the bob starts at its top
  EXPECT_FALSE(walk.FlipHorizontal);
  EXPECT_EQ(rec.Named("CatBossShadow")[0].Alpha, 90);
  // Walking right: mirrored.
  Frames(700);
  // 701 frames in all: 674 to the left end at 156, then 27 back to the right, up to 183.
  ASSERT_EQ(cat.Direction(), 1);
  rec.Clear();
  cat.Draw();
  EXPECT_TRUE(rec.Named("CatBossWalk")[0].FlipHorizontal);

  // The front view while preparing carries an additive glow.
  cat.SetAbsorbAttemptsEnabled(true);
  while (cat.State() == B::bsWalking) cat.Update();
  rec.Clear();
  cat.Draw();
  std::vector<TRecordedDraw> front = rec.Named("CatBossFront");
  ASSERT_EQ(front.size(), 2u);
  EXPECT_EQ(front[0].X, cat.DrawPos().X + look.OriginX + cat.FrontViewAdjX);
  EXPECT_EQ(front[1].Blend, 2);
  EXPECT_EQ(rec.Count("CatBossWalk"), 0);

  cat.SetEnergy(1);
  cat.Hit(0, 0, 1);
  Frames(30);
  rec.Clear();
  cat.Draw();
  EXPECT_EQ(rec.Count("CatBossKO"), 1);
  EXPECT_EQ(rec.Named("CatBossKO")[0].Pattern, 6);  // the last knock-out frame, held
  // Thirty frames on, the bits have reached their places and faded away.
  EXPECT_EQ(rec.Count("CatBossKOBits"), 0);
  cat.Reset();
  cat.SetEnergy(1);
  cat.Hit(0, 0, 1);
  Frames(10);
  rec.Clear();
  cat.Draw();
  std::vector<TRecordedDraw> bits = rec.Named("CatBossKOBits");
  ASSERT_EQ(bits.size(), 6u);
  // Bit 3 (thrown up) halfway to its 178 degrees and its (23, -80), half faded.
  const int ax = cat.DrawPos().X + look.OriginX + look.TileW / 2 - 20;
  // The bits start from a point half the tile's width across and two thirds of its height down.
  // The 20 taken off is half of a 40-pixel bit, which turns the centre into the corner that is
  // recorded.
  const int ay = cat.DrawPos().Y + look.OriginY + look.TileH * 2 / 3 - 20;
  EXPECT_EQ(bits[3].Pattern, 3);
  EXPECT_NEAR(bits[3].Angle, 89.0f, 1e-3);
  EXPECT_EQ(bits[3].X, ax + 12);  // Round(11.5) to the even 12
  EXPECT_EQ(bits[3].Y, ay - 40);
  EXPECT_NEAR(bits[3].Alpha, 128, 1);

  // The bits are still in the air at this moment, so hiding the boss has to suppress them along
  // with the body.
  cat.Visible = false;
  rec.Clear();
  cat.Draw();
  EXPECT_TRUE(rec.Draws.empty());
}

}  // namespace
