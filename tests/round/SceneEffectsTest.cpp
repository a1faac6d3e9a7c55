// The decorative effects inside a level and the front-end scenes: the potion's flight to its
// slot, the pause and the reduced-effects mode.
#include "board/BoardTurnClass.h"
#include "board/ElementGatherClass.h"
#include "board/GameBoardClass.h"
#include "board/GroupedElementsEffectClass.h"
#include "board/JackpotScoreClass.h"
#include "effects/DiamondButterfliesClass.h"
#include "effects/MatchedCyanEffectClass.h"
#include "effects/NewDiamondEffectClass.h"
#include "foundation/SharedGlobals.h"
#include "tests/common/DrawRecorder.h"
#include "tests/round/RoundFixture.h"

namespace {

// A removed group of one potion at (3, 4) and, when given, another at (6, 2).
TBoardData PotionBoard(TSimpleObjectArray& removed, bool second) {
  TBoardData b;
  removed.Clear();
  b(3, 4).ObjectKind = okFruit;
  b(3, 4).ElementCode = ecPotion1;
  removed(3, 4) = true;
  if (second) {
    b(6, 2).ObjectKind = okFruit;
    b(6, 2).ElementCode = ecPotion1;
    removed(6, 2) = true;
  }
  return b;
}

class SceneEffectsFixture : public RoundFixture {
 protected:
  // A level that needs two potions, running.
  void StartPotionLevel() {
    TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 300);
    rec.PotionMask(7, 7) = 1;
    rec.PotionMask(8, 8) = 1;
    WriteLevel(1, 1, rec);
    StartLevel(1);
    ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  }
  // Flat sheets for the effect pictures, drawn through a recorder.
  void AddEffectPictures() {
    TOmegaImageList& list = form->Images();
    auto white = [](int) { return 0xFFFFFFFFu; };
    AddFlatSheet(list, "CyanParticle", 5, 1, 38, 38, white);
    AddFlatSheet(list, "DustParticle", 3, 7, 51, 45, white);
    AddFlatSheet(list, "ScreenDustEffect", 3, 1, 27, 27, white);
    AddFlatSheet(list, "DiamondsBig", 2, 1, 169, 172, white);
    AddFlatSheet(list, "DiamondShine", 1, 1, 259, 259, white);
    for (const char* name : {"DiamondButterfly1", "DiamondButterfly2", "DiamondButterfly3"})
      AddFlatSheet(list, name, 1, 5, 40, 40, white);
    AddFlatSheet(list, "TileShine", 2, 1, 52, 52, white);
    AddFlatSheet(list, "Fog", 3, 1, 300, 200, white);
    AddFlatSheet(list, "PlayShine", 1, 1, 110, 110, white);
    AddFlatSheet(list, "GeneralShine", 1, 1, 110, 110, white);
    form->Effects().UpdateImageSizes();
    rec.Attach(list);
  }
  // Matched particles, dust, the gem in flight, its butterflies and the board glint.
  void StartEveryEffect() {
    TSimpleObjectArray mask;
    mask(5, 5) = mask(6, 5) = mask(7, 5) = true;
    form->Effects().StartMatchedParticles(mask);
    form->Effects().BurstBounceDust(500, 300, 0);
    form->Effects().StartNewDiamond(TPoint{1, 1}, 7, TPoint{1300, 200});
    form->Effects().BurstDiamondButterfliesForTest();
    form->Effects().GlobalShineNow();
  }
  int CountButterflies() const {
    return rec.Count("DiamondButterfly1") + rec.Count("DiamondButterfly2") +
           rec.Count("DiamondButterfly3");
  }
  TDrawRecorder rec;
};

int PotionsLeft(TRoundPlay& r) {
  return r.View().Left[iePotion1];
}

bool CanAddFlower(TFormMain& form) {
  bool canAdd = false;
  form.Round().BoardListenerForTest().OnCanAddFlowerQuestion(canAdd);
  return canAdd;
}

}  // namespace

TEST_F(SceneEffectsFixture, PotionFliesToItsSlotAndCountsOnLanding) {
  StartPotionLevel();
  TRoundPlay& r = form->Round();
  const TNewDiamondEffect& gem = form->Effects().ComponentsForTest().NewDiamondEffect;
  ASSERT_EQ(r.View().Target[iePotion1], 2);
  ASSERT_EQ(PotionsLeft(r), 2);
  TSimpleObjectArray removed;
  const TBoardData b = PotionBoard(removed, false);
  r.TilesRemovedForTest({b, removed});
  const int score = r.View().Score;  // with the removal's own points
  // Nothing is credited at removal; the gem starts on the tile's centre.
  EXPECT_EQ(PotionsLeft(r), 2);
  EXPECT_EQ(gem.State(), 1);
  EXPECT_EQ(gem.AcquiredFlowerIdx, 7);
  EXPECT_EQ(gem.PosX(), form->View().BoardPlace.Left + 2 * 52 + 26);
  EXPECT_EQ(gem.PosY(), form->View().BoardPlace.Top + 3 * 52 + 26);
  EXPECT_FALSE(CanAddFlower(*form));  // no new flower while the gem flies

  int frames = 0;
  while (gem.State() != 3 && frames < 200) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(gem.State(), 3);
  // The stand is over: +60 on the score counter, still not counted.
  EXPECT_EQ(r.View().Score, score + 60);
  EXPECT_EQ(PotionsLeft(r), 2);
  EXPECT_TRUE(form->Effects().ComponentsForTest().DiamondButterflies.ActiveCount() > 0);
  while (gem.State() == 3 && frames < 400) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(gem.State(), 4);
  EXPECT_EQ(PotionsLeft(r), 1);
  EXPECT_TRUE(CanAddFlower(*form));  // its rays still fade, but it is no longer busy
  // The rays linger 134 frames, then the sequence is idle.
  Frames(134);
  EXPECT_EQ(gem.State(), 0);
  EXPECT_EQ(PotionsLeft(r), 1);
}

TEST_F(SceneEffectsFixture, SecondPotionCreditsTheOneInFlightAndTakesOver) {
  StartPotionLevel();
  TRoundPlay& r = form->Round();
  const TNewDiamondEffect& gem = form->Effects().ComponentsForTest().NewDiamondEffect;
  TSimpleObjectArray removed;
  TBoardData b = PotionBoard(removed, false);
  r.TilesRemovedForTest({b, removed});
  Frames(5);
  // A second potion restarts the sequence from its own tile; the first counts at once.
  b = PotionBoard(removed, true);
  removed(3, 4) = false;
  r.TilesRemovedForTest({b, removed});
  EXPECT_EQ(PotionsLeft(r), 1);
  EXPECT_EQ(gem.State(), 1);
  EXPECT_EQ(gem.PosX(), form->View().BoardPlace.Left + 5 * 52 + 26);
  for (int i = 0; i < 300 && gem.IsBusy(); ++i) Frames(1);
  EXPECT_EQ(PotionsLeft(r), 0);
  // A potion the panel no longer needs starts nothing.
  b = PotionBoard(removed, false);
  r.TilesRemovedForTest({b, removed});
  EXPECT_FALSE(gem.IsBusy());
  // A level start leaves no flight behind.
  form->Effects().StartNewDiamond(TPoint{2, 2}, 8, TPoint{1300, 200});
  r.StartRound();
  EXPECT_FALSE(form->Effects().NewDiamondBusy());
}

// A new flower grouped on the board (no level makes one, the board's events allow it) leaves
// the board as the gem of the board's picked flower, flying to the top of the screen.
TEST_F(SceneEffectsFixture, GroupedNewFlowerStartsTheGemOfThePickedFlower) {
  StartPotionLevel();
  TRoundPlay& r = form->Round();
  const TNewDiamondEffect& gem = form->Effects().ComponentsForTest().NewDiamondEffect;
  TSimpleObjectArray removed;
  TBoardData b = PotionBoard(removed, false);  // a potion's gem in flight first
  r.TilesRemovedForTest({b, removed});
  Frames(3);
  b(9, 3).ObjectKind = okFruit;
  b(9, 3).ElementCode = 102;
  TSimpleObjectArray flower;
  flower(9, 3) = true;
  r.BoardListenerForTest().OnGroupedElementsEffectRequest(b, flower, false, false);
  Frames(8);  // the grouping's eighth frame hands the flower on, and its gem takes one step
  EXPECT_EQ(PotionsLeft(r), 1);  // the potion under way counted, not lost
  EXPECT_EQ(gem.State(), 1);
  EXPECT_EQ(gem.AcquiredFlowerIdx, r.BoardView().PickedFlowerIdx);
  // The gem flies in even steps: one step back from where it stands is the tile it left.
  const double x1 = gem.PosX(), y1 = gem.PosY();
  Frames(1);
  EXPECT_DOUBLE_EQ(2 * x1 - gem.PosX(), form->View().BoardPlace.Left + 8 * 52 + 26);
  EXPECT_DOUBLE_EQ(2 * y1 - gem.PosY(), form->View().BoardPlace.Top + 2 * 52 + 26);
  for (int i = 0; i < 400 && gem.State() != 4; ++i) Frames(1);
  ASSERT_EQ(gem.State(), 4);
  EXPECT_EQ(RoundHalfEven(gem.PosX()), 680);
  EXPECT_EQ(RoundHalfEven(gem.PosY()), 10);
  EXPECT_EQ(PotionsLeft(r), 0);  // its gem is potion 1's
}

TEST_F(SceneEffectsFixture, PauseFreezesAndHidesTheBoardEffects) {
  StartPotionLevel();
  AddEffectPictures();
  // The glint is asked for but waits while the board is not drawn.
  form->Round().SetBoardDrawnForTest(false);
  StartEveryEffect();
  Frames(3);
  EXPECT_EQ(rec.Count("TileShine"), 0);
  rec.Clear();
  Frames(1);
  EXPECT_GT(rec.Count("CyanParticle"), 0);
  EXPECT_GT(rec.Count("DiamondsBig"), 0);
  EXPECT_GT(CountButterflies(), 0);

  TRoundPlay& r = form->Round();
  r.SetPausedForTest(true);
  const double x = form->Effects().ComponentsForTest().NewDiamondEffect.PosX();
  const double cyanX = form->Effects().ComponentsForTest().MatchedCyanEffect.Particle(1).X;
  rec.Clear();
  Frames(5);
  EXPECT_EQ(rec.Count("CyanParticle"), 0);
  EXPECT_EQ(rec.Count("DiamondsBig"), 0);
  EXPECT_EQ(rec.Count("DiamondShine"), 0);
  EXPECT_EQ(CountButterflies(), 0);
  EXPECT_EQ(form->Effects().ComponentsForTest().NewDiamondEffect.PosX(), x);
  EXPECT_EQ(form->Effects().ComponentsForTest().MatchedCyanEffect.Particle(1).X, cyanX);
  // The dust is not paused.
  EXPECT_GT(rec.Count("DustParticle"), 0);

  r.SetPausedForTest(false);
  rec.Clear();
  Frames(1);
  EXPECT_GT(rec.Count("DiamondsBig"), 0);
  EXPECT_NE(form->Effects().ComponentsForTest().NewDiamondEffect.PosX(), x);
}

TEST_F(SceneEffectsFixture, ReducedEffectsSilenceAllButTheGemAndTheFog) {
  StartPotionLevel();
  AddEffectPictures();
  struct TCase {
    bool reduced;
    bool particles;  // cyan, dust, butterflies, glint, screen dust
  };
  for (const TCase c : {TCase{false, true}, TCase{true, false}}) {
    SCOPED_TRACE(c.reduced ? "reduced" : "full");
    form->SetReducedEffects(c.reduced);
    form->Round().SetBoardDrawnForTest(true);  // the glint waits for a drawn board
    StartEveryEffect();
    rec.Clear();
    Frames(12);
    EXPECT_EQ(rec.Count("CyanParticle") > 0, c.particles);
    EXPECT_EQ(rec.Count("DustParticle") > 0, c.particles);
    EXPECT_EQ(CountButterflies() > 0, c.particles);
    EXPECT_EQ(rec.Count("TileShine") > 0, c.particles);
    EXPECT_EQ(rec.Count("ScreenDustEffect") > 0, c.particles);
    EXPECT_GT(rec.Count("DiamondsBig"), 0);
    EXPECT_GT(rec.Count("Fog"), 0);
  }
}

TEST_F(SceneEffectsFixture, MenuAndMapDrawTheirShinesAndDust) {
  StartPotionLevel();
  AddEffectPictures();
  rec.Clear();
  for (int i = 0; i < 5; ++i) form->Scenes().Draw(gsMenu);
  EXPECT_GT(rec.Count("PlayShine"), 0);
  EXPECT_GT(rec.Count("ScreenDustEffect"), 0);
  EXPECT_EQ(rec.Count("GeneralShine"), 0);

  rec.Clear();
  form->Effects().StartGeneralShine(gsMap);
  for (int i = 0; i < 5; ++i) form->Scenes().Draw(gsMap);
  const std::vector<TRecordedDraw> shine = rec.Named("GeneralShine");
  ASSERT_FALSE(shine.empty());
  EXPECT_EQ(shine.front().X, 1204);
  EXPECT_EQ(shine.front().Y, 642);
  EXPECT_GT(rec.Count("ScreenDustEffect"), 0);
}
