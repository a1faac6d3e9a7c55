// The energy tools, their hit effects and the boss as a level uses them through the window's
// handlers: carried, refused, applied and flown home; the board kept busy by the real
// effects; the pause; the boss walking, absorbing time, hit and knocked out.
#include <vector>

#include "board/FallingElementsClass.h"
#include "board/GameBoardClass.h"
#include "effects/ShineEffectClass.h"
#include "effects/StarsEffectClass.h"
#include "foundation/VirtualKeys.h"
#include "round/GameCommentClass.h"
#include "round/MannaEnergyClass.h"
#include "round/TubeTimerClass.h"
#include "tests/common/SoundLog.h"
#include "tests/round/RoundFixture.h"
#include "tools/AbsorbedEnergyClass.h"
#include "tools/BossOpponentClass.h"
#include "tools/CollectorBombToolClass.h"
#include "tools/CollectorEffectClass.h"
#include "tools/HammerEffectClass.h"
#include "tools/KOStarsClass.h"
#include "tools/LightningEffectClass.h"
#include "tools/MonsterAuraClass.h"

namespace {

constexpr int kHookX = 50, kHookY = 585;  // the hammer on its hook

TLevelFileRecord ToolLevel() {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 300);
  rec.TargetBananas = 500;   // the level goes on while the tools are tried
  rec.PotionMask(5, 5) = 1;  // a potion cannot be hammered
  return rec;
}

class ToolsInLevel : public RoundFixture {
 protected:
  void StartToolLevel() {
    WriteLevel(1, 2, ToolLevel());
    StartLevel(2);
    ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
    const TCollectorBombTool& hammer = Hammer();
    for (int i = 0; i < 600 && !hammer.Accessible; ++i) Frames(1);
    ASSERT_TRUE(hammer.Accessible);
    sounds = std::make_unique<TSoundLog>(
        platform, &form->Images(),
        std::initializer_list<const char*>{"PickingTool", "DisabledTile", "Hammer"});
  }
  const TCollectorBombTool& Hammer() { return form->Tools().EnergyToolForTest(tlHammer); }
  TRoundPlay::TView Energy() { return form->Round().View(); }
  void AddEnergy(int n) {
    form->Round().SetEnergyForTest(Energy().EnergyFruits + n);
    Frames(n + 30);  // the bar's display catches up, one a frame, and fires its levels
  }
  // Pointer over a tile, then a press there (the tool takes its place from the move).
  void ClickTile(TPoint tile, int button = 0) {
    const int x = form->View().BoardPlace.Left + (tile.X - 1) * 52 + 26,
              y = form->View().BoardPlace.Top + (tile.Y - 1) * 52 + 26;
    form->Round().MainGameMouseMove(x, y);
    form->Round().MainGameMouseDown(x, y, button);
    form->Round().MainGameMouseUp(x, y);
  }
  void PickHammer() {
    form->Round().MainGameMouseMove(kHookX, kHookY);
    form->Round().MainGameMouseDown(kHookX, kHookY, 0);
    form->Round().MainGameMouseUp(kHookX, kHookY);
  }

  std::unique_ptr<TSoundLog> sounds;
};

TEST_F(ToolsInLevel, ToolsOfTheLevelAndTheHammerLightingOnThe31stElement) {
  StartToolLevel();
  // Island 1 level 2 offers the hammer only.
  for (const auto& t : form->Tools().View().EnergyTools)
    EXPECT_EQ(t.Available, t.ToolKind == tlHammer) << int(t.ToolKind);
  AddEnergy(30);
  EXPECT_FALSE(Hammer().Enabled());
  AddEnergy(1);
  EXPECT_TRUE(Hammer().Enabled());
  EXPECT_TRUE(Hammer().Blinking());
}

TEST_F(ToolsInLevel, HammerIsCarriedRefusedAppliedAndStrikesOnThe15thFrame) {
  StartToolLevel();
  AddEnergy(40);
  PickHammer();
  ASSERT_TRUE(Hammer().Carried());
  EXPECT_EQ(sounds->Plays("PickingTool"), 1);

  // The potion cannot take the hammer: refused, kept, nothing spent.
  ClickTile({5, 5});
  EXPECT_EQ(sounds->Plays("DisabledTile"), 1);
  EXPECT_TRUE(Hammer().Carried());
  EXPECT_EQ(Energy().EnergyFruits, 40);

  ClickTile({8, 6});
  EXPECT_FALSE(Hammer().Carried());
  EXPECT_EQ(Energy().EnergyFruits,
            int32_t(RoundHalfEven(40 - form->Round().EnergyToolCost(tlHammer))));
  ASSERT_TRUE(form->Tools().View().HammerHitPending);
  EXPECT_TRUE(form->Round().IsBoardBusy());
  // The board takes no press while the hammer is on its way.
  ClickTile({2, 2});
  EXPECT_NE(form->Round().BoardView().SelectedTile, (TPoint{2, 2}));

  int frames = 0;
  while (form->Tools().View().HammerHitPending && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 15);
  EXPECT_EQ(sounds->Plays("Hammer"), 1);
  EXPECT_EQ(form->Round().BoardView().TileStates(8, 6), tsGrouped);
  // The strike's flash swells and shrinks over the tile.
  const TShineEffect& shine = form->Effects().ComponentsForTest().ShineEffectA;
  EXPECT_TRUE(shine.Active());
  std::vector<int32_t> sizes;
  for (int i = 0; i < 7; ++i) {
    Frames(1);
    sizes.push_back(shine.Size());
  }
  EXPECT_EQ(sizes, (std::vector<int32_t>{80, 140, 200, 150, 100, 50, 20}));
}

TEST_F(ToolsInLevel, ATileThatChangesBeforeTheStrikeCostsTheEnergyAndIsLeft) {
  StartToolLevel();
  AddEnergy(40);
  PickHammer();
  ClickTile({8, 6});
  ASSERT_TRUE(form->Tools().View().HammerHitPending);
  const int32_t left = Energy().EnergyFruits;
  EXPECT_LT(left, 40);
  form->Round().PutPotionForTest({8, 6});  // no longer a tile the hammer takes
  for (int i = 0; i < 20; ++i) Frames(1);
  EXPECT_FALSE(form->Tools().View().HammerHitPending);
  EXPECT_EQ(form->Round().BoardView().TileStates(8, 6), tsIdle);
  EXPECT_EQ(Energy().EnergyFruits, left);
}

TEST_F(ToolsInLevel, TheHorizontalLightningTakesItsRowAtItsPeak) {
  StartToolLevel();
  form->SetCheatMode(true);
  form->Round().MainGameKeyDown(VK_F3);
  Frames(260);
  const TCollectorBombTool& tool = form->Tools().EnergyToolForTest(tlHorzLightning);
  ASSERT_TRUE(tool.Enabled());
  const TRect r = kEnergyTools[3].HitRect;
  form->Round().MainGameMouseMove(r.Left + 5, r.Top + 5);
  form->Round().MainGameMouseDown(r.Left + 5, r.Top + 5, 0);
  ASSERT_TRUE(tool.Carried());
  ClickTile({6, 7});
  ASSERT_TRUE(form->Tools().View().LightningHitPending);
  int frames = 0;
  while (form->Tools().View().LightningHitPending && frames < 40) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 9);
  for (int x = 1; x <= 16; ++x) EXPECT_NE(form->Round().BoardView().TileStates(x, 7), tsIdle) << x;
}

TEST_F(ToolsInLevel, ASecondToolIsRefusedWhileTheFirstHitIsPending) {
  StartToolLevel();
  form->Tools().SetEnergyToolAvailable(tlBomb, true);
  AddEnergy(120);
  ASSERT_TRUE(form->Tools().View().EnergyTool(tlBomb).Enabled);
  PickHammer();
  ClickTile({8, 6});
  ASSERT_TRUE(form->Tools().View().HammerHitPending);
  const int32_t left = Energy().EnergyFruits;

  const TRect r = kEnergyTools[1].HitRect;  // the bomb
  form->Round().MainGameMouseMove(r.Left + 5, r.Top + 5);
  form->Round().MainGameMouseDown(r.Left + 5, r.Top + 5, 0);
  ASSERT_TRUE(form->Tools().View().EnergyTool(tlBomb).Carried);
  ClickTile({12, 9});
  EXPECT_EQ(sounds->Plays("DisabledTile"), 1);
  EXPECT_EQ(Energy().EnergyFruits, left);  // not spent twice
  EXPECT_TRUE(form->Tools().View().EnergyTool(tlBomb).Carried);
}

// After a tool the bar's shown value falls 5 a frame: the energy itself decides what can be
// used, at once and in the frames that follow.
TEST_F(ToolsInLevel, NoToolIsUsedWithoutItsEnergyWhileTheShownBarFalls) {
  StartToolLevel();
  form->Tools().SetEnergyToolAvailable(tlBomb, true);
  form->Tools().SetEnergyToolAvailable(tlBigBomb, true);
  auto useTool = [&](TNewToolKind kind, TPoint tile) {
    const TRect r = EnergyToolConfig(kind)->HitRect;
    form->Round().MainGameMouseMove(r.Left + 5, r.Top + 5);
    form->Round().MainGameMouseDown(r.Left + 5, r.Top + 5, 0);
    ClickTile(tile);
  };

  // The bomb leaves 6 (and the four tiles it takes a few more): the hammer, still lit in this
  // frame, is refused on the board.
  AddEnergy(70);
  ASSERT_TRUE(form->Tools().View().EnergyTool(tlBomb).Enabled);
  useTool(tlBomb, {12, 9});
  const int32_t left = Energy().EnergyFruits;
  ASSERT_LT(left, 30);
  PickHammer();
  ClickTile({8, 6});
  EXPECT_EQ(sounds->Plays("DisabledTile"), 1);
  EXPECT_FALSE(form->Tools().View().HammerHitPending);
  EXPECT_EQ(Energy().EnergyFruits, left);
  // The next frame puts it out, though the bar still shows more than its 30.
  ClickTile({8, 6}, 1);
  Frames(1);
  ASSERT_GT(Energy().EnergyDisplay, 30.0);
  EXPECT_FALSE(Hammer().Enabled());

  // The big bomb takes all and its blast gives some back: once it is over, the bar still
  // shows more than the bomb's 64, yet only what the energy pays for is lit.
  AddEnergy(200);
  const TCollectorBombTool& bomb = form->Tools().EnergyToolForTest(tlBomb);
  ASSERT_TRUE(form->Tools().View().EnergyTool(tlBigBomb).Enabled);
  useTool(tlBigBomb, {8, 6});
  for (int i = 0; i < 100 && form->Tools().ToolHitPending(); ++i) Frames(1);
  ASSERT_FALSE(form->Tools().ToolHitPending());
  const int32_t back = Energy().EnergyFruits;
  ASSERT_LT(back, 64);
  ASSERT_GT(Energy().EnergyDisplay, 64.0);
  for (const auto& t : form->Tools().View().EnergyTools)
    EXPECT_EQ(t.Enabled, back >= form->Round().EnergyToolCost(t.ToolKind)) << int(t.ToolKind);
  const TRect r = EnergyToolConfig(tlBomb)->HitRect;
  form->Round().MainGameMouseMove(r.Left + 5, r.Top + 5);
  form->Round().MainGameMouseDown(r.Left + 5, r.Top + 5, 0);
  EXPECT_FALSE(bomb.Carried());
  // As the energy comes back, so does the bomb.
  AddEnergy(64 - back + 1);
  EXPECT_TRUE(bomb.Enabled());
}

TEST_F(ToolsInLevel, RightClickAndTheRoundEndSendTheToolHome) {
  StartToolLevel();
  AddEnergy(40);
  PickHammer();
  ClickTile({10, 10}, 1);
  const TCollectorBombTool& hammer = Hammer();
  ASSERT_TRUE(hammer.Returning());
  const TDoublePoint step = hammer.FlightStep();
  EXPECT_DOUBLE_EQ(std::max(std::abs(step.X), std::abs(step.Y)), 40.0);
  Frames(60);
  EXPECT_FALSE(hammer.Returning());
  EXPECT_FALSE(hammer.Carried());
  EXPECT_EQ(Energy().EnergyFruits, 40);

  PickHammer();
  ASSERT_TRUE(hammer.Carried());
  form->Round().StopLevelPlay();
  EXPECT_TRUE(hammer.Returning());
}

TEST_F(ToolsInLevel, ThePauseHidesTheToolsAndTheirEffects) {
  StartToolLevel();
  AddEnergy(40);
  form->Round().SetPausedForTest(true);
  EXPECT_FALSE(Hammer().Accessible);
  EXPECT_FALSE(form->Tools().View().HammerShown);
  EXPECT_FALSE(form->Tools().View().LightningShown);
  EXPECT_FALSE(form->Tools().View().CollectorShown);
  EXPECT_FALSE(form->Effects().ComponentsForTest().ShineEffectA.Visible);
  EXPECT_FALSE(form->Effects().ComponentsForTest().StarsEffect.Visible);
  PickHammer();
  EXPECT_FALSE(Hammer().Carried());
  // F3 and F2 do nothing in the pause.
  form->SetCheatMode(true);
  form->Round().MainGameKeyDown(VK_F3);
  EXPECT_EQ(Energy().EnergyFruits, 40);
  form->Round().SetPausedForTest(false);
  EXPECT_TRUE(Hammer().Accessible);
  EXPECT_TRUE(form->Tools().View().HammerShown);
}

TEST_F(ToolsInLevel, F3MakesEveryToolAvailableAndFillsTheBar) {
  StartToolLevel();
  form->SetCheatMode(true);
  form->Round().MainGameKeyDown(VK_F3);
  Frames(300);
  EXPECT_EQ(Energy().EnergyFruits, 200);
  for (const auto& t : form->Tools().View().EnergyTools) {
    EXPECT_TRUE(t.Available) << int(t.ToolKind);
    EXPECT_TRUE(t.Enabled) << int(t.ToolKind);
  }
}

class BossInLevel : public RoundFixture {
 protected:
  const TBossOpponent& Cat() { return form->Tools().BossForTest(4); }
};

TEST_F(BossInLevel, OnlyTheIslandsBossIsShownWithTheRecordsEnergyAndWalks) {
  StartCatLevel();
  for (int kind = 0; kind < 4; ++kind) EXPECT_FALSE(form->Tools().View().Boss(kind).Shown) << kind;
  const TBossOpponent& cat = Cat();
  ASSERT_TRUE(cat.Visible);
  EXPECT_EQ(cat.Energy(), 35);
  EXPECT_EQ(cat.Y(), 526);
  const double x = cat.X();
  Frames(1);
  EXPECT_EQ(std::abs(cat.X() - x), 1.0);
}

TEST_F(BossInLevel, TheAuraPeaksAndTheTimerLosesItsTime) {
  StartCatLevel();
  int started = 0;
  for (int i = 0; i < 200 && form->Tools().View().AuraPhase == TMonsterAura::phIdle; ++i) {
    Frames(1);
    ++started;
  }
  ASSERT_NE(form->Tools().View().AuraPhase, TMonsterAura::phIdle) << "no absorb attempt";
  ASSERT_TRUE(Cat().IsAbsorbing());
  const TPoint aura = Cat().AuraPos();
  EXPECT_EQ(form->Tools().View().AuraPos.X, aura.X);
  EXPECT_EQ(form->Tools().View().AuraPos.Y, aura.Y);
  const int32_t before = form->Round().View().ElapsedMs;
  int frames = 0;
  while (!form->Tools().View().AbsorbEmitting && frames < 40) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 14);  // the 15th frame of the aura, counting the one it started in
  EXPECT_EQ(form->Tools().View().AbsorbTarget, Cat().AbsorbTargetPos());
  EXPECT_EQ(form->Tools().View().AbsorbColor, ecGreen);
  // From the peak's frame on the timer runs 1500 ms a frame in place of its own 30 until the
  // ten seconds are taken.
  int absorbing = 0;
  for (; absorbing < 20 && form->Round().View().TubeAbsorbing; ++absorbing) Frames(1);
  EXPECT_EQ(absorbing, 6);  // after the peak's own frame
  EXPECT_EQ(form->Round().View().ElapsedMs - before, 10000 + (frames - 1) * FrameInterval);
  // An absorbing boss reports the hit and keeps its energy.
  bool hit = false, inAbsorb = false;
  ASSERT_TRUE(Cat().IsAbsorbing());
  const TPoint p{Cat().DrawPos().X + 200, Cat().DrawPos().Y + 80};
  form->Round().FallingElementAtForTest(p, hit, inAbsorb);
  EXPECT_TRUE(hit);
  EXPECT_TRUE(inAbsorb);
  EXPECT_EQ(Cat().EnergyLeft(), 35);
}

TEST_F(BossInLevel, FallingElementsHitTheBossWhichIsKnockedOutAndTheRoundEnds) {
  StartCatLevel();
  const TBossOpponent& cat = Cat();
  int hits = 0;
  for (int i = 0; i < 400 && !form->Round().View().RoundClearDone; ++i) {
    bool hit = false, absorbing = false;
    // An element at the middle of the cat's hit area.
    const TPoint p{cat.DrawPos().X + 200, cat.DrawPos().Y + 80};
    const int32_t ring = form->Effects().ComponentsForTest().StarsEffect.RingCounter();
    form->Round().FallingElementAtForTest(p, hit, absorbing);
    if (hit && !absorbing) {
      ++hits;
      EXPECT_NE(form->Effects().ComponentsForTest().StarsEffect.RingCounter(),
                ring);  // stars where it hit
    }
    Frames(1);
  }
  EXPECT_EQ(hits, 35);
  EXPECT_TRUE(cat.IsKnockedOut());
  EXPECT_EQ(form->Scene(), gsRoundClear);
  EXPECT_EQ(form->Round().View().CommentType, coBossVictory);
  for (int i = 0; i < 200 && !form->Tools().View().KOStarsActive; ++i) Frames(1);
  ASSERT_TRUE(form->Tools().View().KOStarsActive);
  EXPECT_EQ(form->Tools().View().KOStarsPos.X, cat.DrawPos().X + 117);
  EXPECT_EQ(form->Tools().View().KOStarsPos.Y, cat.DrawPos().Y + 83);
}

TEST_F(BossInLevel, F2ForcesHitsAndTheBossIsKnockedOutOnce) {
  StartCatLevel();
  int dead = 0;
  auto onKnockedOut = form->Tools().OnBossKnockedOut;
  form->Tools().OnBossKnockedOut = [&, onKnockedOut] {
    ++dead;
    onKnockedOut();
  };
  form->SetCheatMode(true);
  form->Round().SetPausedForTest(true);
  form->Round().MainGameKeyDown(VK_F2);
  EXPECT_EQ(dead, 0);  // not in the pause
  form->Round().SetPausedForTest(false);
  form->Round().MainGameKeyDown(VK_F2);
  EXPECT_EQ(dead, 1);
  EXPECT_TRUE(form->Round().View().RoundClearDone);
  EXPECT_EQ(form->Scene(), gsRoundClear);
}

TEST_F(BossInLevel, ThePauseHidesTheBossUnlessKnockedOut) {
  StartCatLevel();
  form->Round().SetPausedForTest(true);
  EXPECT_FALSE(Cat().Visible);
  EXPECT_FALSE(form->Tools().View().AuraShown);
  EXPECT_FALSE(form->Tools().View().AbsorbShown);
  form->Round().SetPausedForTest(false);
  EXPECT_TRUE(Cat().Visible);
}

}  // namespace
