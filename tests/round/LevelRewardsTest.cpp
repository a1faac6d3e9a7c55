// The rewards and bubbles of a level through the window: the knock-out's confetti, the stage
// result's pigeon and its dust, the bubbles of the time tube and of the energy gauge, and the
// reduced-effects mode.
#include <algorithm>

#include "effects/ConfettiFireworksClass.h"
#include "effects/LiquidBubbles.h"
#include "effects/PigeonScoringClass.h"
#include "effects/ScoringDustClass.h"
#include "effects/ShuffleBubbleEffectClass.h"
#include "effects/TubeBubbleEffectClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/VirtualKeys.h"
#include "round/MannaEnergyClass.h"
#include "round/TubeTimerClass.h"
#include "tests/common/DrawRecorder.h"
#include "tests/common/SoundLog.h"
#include "tests/round/RoundFixture.h"
#include "tools/BossOpponentClass.h"
#include "tools/KOStarsClass.h"

namespace {

class LevelRewards : public RoundFixture {
 protected:
  void StartNormalLevel() {
    WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 300));
    StartLevel(1);
    ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
    ASSERT_TRUE(RunUntilTimerRuns());
  }
  void AddPictures() {
    TOmegaImageList& list = form->Images();
    auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(list, "Firework", 1, 1, 64, 64, white);
    AddFlatSheet(list, "Confetti", 3, 2, 16, 16, white);
    AddFlatSheet(list, "BirdScoring", 1, 1, 120, 90, white);
    AddFlatSheet(list, "FeatureShine", 1, 1, 200, 200, white);
    AddFlatSheet(list, "ScoringDust", 1, 1, 16, 16, white);
    form->Effects().UpdateImageSizes();
    rec.Attach(list);
    sounds = std::make_unique<TSoundLog>(platform, &list,
                                         std::initializer_list<const char*>{"Fireworks", "Bells"});
  }
  // F2 knocks the boss out; the confetti starts when it has landed.
  void KnockOutAndLand() {
    form->SetCheatMode(true);
    // While it absorbs, the boss takes no hits.
    for (int i = 0; i < 300 && form->Tools().View().Boss(4).Absorbing; ++i) Frames(1);
    form->Round().MainGameKeyDown(VK_F2);
    ASSERT_TRUE(form->Round().View().RoundClearDone);
    for (int i = 0; i < 300 && !form->Tools().View().KOStarsActive; ++i) Frames(1);
    ASSERT_TRUE(form->Tools().View().KOStarsActive);
  }
  void TearDown() override {
    sounds.reset();
    RoundFixture::TearDown();
  }
  TDrawRecorder rec;
  std::unique_ptr<TSoundLog> sounds;
};

TEST_F(LevelRewards, KnockOutLaunchesTheConfettiAndALevelStartClearsIt) {
  StartCatLevel();
  AddPictures();
  const TConfettiFireworks& fx = form->Effects().ComponentsForTest().ConfettiFireworksA;
  EXPECT_EQ(fx.State(), TConfettiFireworks::stIdle);
  KnockOutAndLand();
  EXPECT_EQ(sounds->Plays("Fireworks"), 1);
  EXPECT_NE(fx.State(), TConfettiFireworks::stIdle);
  rec.Clear();
  Frames(10);
  EXPECT_GT(rec.Count("Firework"), 0);
  EXPECT_GT(fx.ActiveSparks(), 0);
  // The rocket comes from one of the two lower corners and climbs to the burst point.
  for (int i = 0; i < 200 && fx.State() != TConfettiFireworks::stConfetti; ++i) Frames(1);
  ASSERT_EQ(fx.State(), TConfettiFireworks::stConfetti);
  rec.Clear();
  Frames(1);
  EXPECT_GT(rec.Count("Confetti"), 0);
  EXPECT_EQ(sounds->Plays("Fireworks"), 1);  // launched once

  form->Round().StartRound();
  EXPECT_EQ(fx.State(), TConfettiFireworks::stIdle);
  EXPECT_EQ(fx.ActiveSparks(), 0);
  EXPECT_EQ(fx.ActiveConfetti(), 0);
  rec.Clear();
  form->Round().DrawMainGameScene();
  EXPECT_EQ(rec.Count("Confetti") + rec.Count("Firework"), 0);
}

TEST_F(LevelRewards, ReducedEffectsSilenceTheConfettiAndTheTubeBubbles) {
  StartCatLevel();
  AddPictures();
  int tubeQuestions = 0;
  auto ask = form->Effects().OnTubePosQuestion;
  form->Effects().OnTubePosQuestion = [&, ask] {
    ++tubeQuestions;
    return ask();
  };
  const TLiquidBubbles<TTubeBubbleEffect::kBubbles>& bubbles =
      form->Effects().ComponentsForTest().TubeBubbleEffect.Bubbles();
  auto rises = [&bubbles] {
    return bubbles[1].Active && bubbles[1].Phase == TLiquidBubble::phRising;
  };
  for (int i = 0; i < 600 && !rises(); ++i) Frames(1);
  ASSERT_TRUE(rises());
  const double rising = bubbles[1].Y;
  const int count = bubbles.ActiveCount();
  tubeQuestions = 0;
  form->SetReducedEffects(true);
  Frames(10);
  EXPECT_EQ(tubeQuestions, 0);
  EXPECT_EQ(bubbles[1].Y, rising);  // the bubbles stand still
  EXPECT_EQ(bubbles.ActiveCount(), count);
  KnockOutAndLand();
  const double x = form->Effects().ComponentsForTest().ConfettiFireworksA.RocketX();
  rec.Clear();
  Frames(10);
  EXPECT_EQ(rec.Count("Firework") + rec.Count("Confetti"), 0);
  EXPECT_EQ(form->Effects().ComponentsForTest().ConfettiFireworksA.RocketX(),
            x);  // not advanced either
  EXPECT_EQ(tubeQuestions, 0);

  form->SetReducedEffects(false);
  rec.Clear();
  Frames(3);
  EXPECT_GT(rec.Count("Firework"), 0);
  EXPECT_EQ(tubeQuestions, 3);
}

TEST_F(LevelRewards, TubeBubblesFollowTheTimerInBossLevelsOnly) {
  StartCatLevel();
  const TTubeBubbleEffect& tube = form->Effects().ComponentsForTest().TubeBubbleEffect;
  auto timer = [&] { return form->Round().View(); };
  for (int i = 0; i < 300 && tube.Bubbles().ActiveCount() == 0; ++i) Frames(1);
  EXPECT_GT(tube.Bubbles().ActiveCount(), 0);
  EXPECT_EQ(tube.TubePos(), timer().TubePos);
  EXPECT_EQ(tube.EnergyLeftPercentage(), timer().PercentLeft);
  // The bubbles float at the liquid's surface: the timer's progress plus its adjustment.
  auto floating = [&tube]() -> const TLiquidBubble* {
    for (int s = 1; s <= TTubeBubbleEffect::kBubbles; ++s)
      if (tube.Bubbles()[s].Active && tube.Bubbles()[s].Phase == TLiquidBubble::phFloating)
        return &tube.Bubbles()[s];
    return nullptr;
  };
  for (int i = 0; i < 900 && !floating(); ++i) Frames(1);
  ASSERT_NE(floating(), nullptr);
  EXPECT_EQ(floating()->Y,
            std::clamp(timer().TubeDepth + timer().TubeAdjustY, TTubeBubbleEffect::kTubeArea.Top,
                       TTubeBubbleEffect::kTubeArea.Bottom));
  // A level start clears them; a normal level never asks.
  form->Round().StartRound();
  EXPECT_EQ(tube.Bubbles().ActiveCount(), 0);
  form.reset();
  StartNormalLevel();
  int asked = 0;
  form->Effects().OnTubePosQuestion = [&] {
    ++asked;
    return TPoint{};
  };
  Frames(60);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(form->Effects().ComponentsForTest().TubeBubbleEffect.Bubbles().ActiveCount(), 0);
}

TEST_F(LevelRewards, GaugeBubblesFollowTheEnergyBarAndVanishWhenItIsEmpty) {
  StartNormalLevel();
  const TShuffleBubbleEffect& gauge = form->Effects().ComponentsForTest().ShuffleBubbleEffect;
  auto energy = [&] { return form->Round().View(); };
  Frames(30);
  EXPECT_EQ(gauge.GaugePos(), energy().EnergyBarPos);
  EXPECT_EQ(energy().EnergyDepth, energy().EnergyMaxDepth);  // nothing gathered yet
  EXPECT_EQ(gauge.Bubbles().ActiveCount(), 0);
  form->Round().SetEnergyForTest(energy().EnergyFruits + 120,
                                 true);  // the surface well inside the gauge
  for (int i = 0; i < 300 && gauge.Bubbles().ActiveCount() == 0; ++i) Frames(1);
  ASSERT_GT(gauge.Bubbles().ActiveCount(), 0);
  EXPECT_LT(energy().EnergyDepth, energy().EnergyMaxDepth);
  // They float at the liquid's surface: its depth below the top plus the bar's adjustment.
  auto floating = [&gauge]() -> const TLiquidBubble* {
    for (int s = 1; s <= TShuffleBubbleEffect::kBubbles; ++s)
      if (gauge.Bubbles()[s].Active && gauge.Bubbles()[s].Phase == TLiquidBubble::phFloating)
        return &gauge.Bubbles()[s];
    return nullptr;
  };
  for (int i = 0; i < 300 && !floating(); ++i) Frames(1);
  ASSERT_NE(floating(), nullptr);
  EXPECT_EQ(floating()->Y, energy().EnergyDepth + energy().EnergyAdjustY);
  // Emptied, the bar drains and the bubbles go with its last drop.
  form->Round().SetEnergyForTest(0);
  for (int i = 0; i < 600 && energy().EnergyDepth != energy().EnergyMaxDepth; ++i) Frames(1);
  ASSERT_EQ(energy().EnergyDepth, energy().EnergyMaxDepth);
  Frames(1);
  EXPECT_EQ(gauge.Bubbles().ActiveCount(), 0);
}

TEST_F(LevelRewards, StageResultStartsThePigeonOnceAndItsFlightLeavesScoringDust) {
  StartNormalLevel();
  AddPictures();
  const TPigeonScoring& pigeon = form->Effects().ComponentsForTest().PigeonScoring;
  const TScoringDust& dust = form->Effects().ComponentsForTest().ScoringDustA;
  form->Round().CheatCompleteObjectives();
  ASSERT_TRUE(form->Round().View().RoundClearDone);
  ASSERT_TRUE(RunUntilScene(gsStageResult, 1500));
  // Not before the window has shown; then in the frame of "Bells".
  int frames = 0;
  while (sounds->Plays("Bells") == 0 && frames < 200) {
    EXPECT_FALSE(pigeon.Active());
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(sounds->Plays("Bells"), 1);
  ASSERT_TRUE(pigeon.Active());
  // Drawn in that frame already: two particles from its first place, right of x 600.
  EXPECT_GE(pigeon.X(), 600);
  EXPECT_EQ(dust.ActiveCount(), 2);
  // Each drawn frame adds two particles, three left of x 600, below and right of the bird.
  int expected = dust.ActiveCount(), flown = 0;
  bool sawLeft = false;
  while (pigeon.Active() && flown < 300) {
    rec.Clear();
    form->Round().DrawStageResultScene();
    ++flown;
    const int x = RoundHalfEven(pigeon.X()), y = RoundHalfEven(pigeon.Y());
    expected = std::min(expected + (x < 600 ? 3 : 2), TScoringDust::kParticles);
    sawLeft = sawLeft || x < 600;
    ASSERT_EQ(dust.ActiveCount(), expected) << "frame " << flown;
    const TScoringDust::TParticle& p = dust.Particle(expected);
    if (expected < TScoringDust::kParticles) {
      EXPECT_TRUE(p.X >= x + 18 && p.X <= x + 48 && p.Y >= y + 65 && p.Y <= y + 95)
          << p.X << "," << p.Y << " from " << x << "," << y;
    }
    // The bird is the scene's last layer.
    ASSERT_FALSE(rec.Draws.empty());
    EXPECT_EQ(rec.Draws.back().Name, "BirdScoring");
    EXPECT_GT(rec.Count("FeatureShine"), 0);
  }
  EXPECT_FALSE(pigeon.Active());
  EXPECT_TRUE(sawLeft);
  // No second start while the window stays; a level start clears the dust and the bird.
  Frames(100);
  EXPECT_FALSE(pigeon.Active());
  EXPECT_EQ(sounds->Plays("Bells"), 1);
  form->Effects().StartPigeonScoring();
  form->Round().StartRound();
  EXPECT_FALSE(pigeon.Active());
  EXPECT_EQ(dust.ActiveCount(), 0);
}

}  // namespace
