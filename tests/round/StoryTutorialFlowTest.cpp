// The opening story, the tutorial pages, the tool tips and the tutorial switch through the
// whole window: what a new player meets, and what a second session of that player keeps.
#include <vector>

#include "board/GameBoardClass.h"
#include "effects/BounceDustEffectClass.h"
#include "effects/Effects.h"
#include "effects/LirrelPocketClass.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/VoicePlayerClass.h"
#include "round/CrawlingSpidersClass.h"
#include "round/LirrelTutorialClass.h"
#include "round/TubeTimerClass.h"
#include "shell/FrontEnd.h"
#include "shell/GameCheckBoxClass.h"
#include "shell/NameListClass.h"
#include "tests/round/RoundFixture.h"
#include "tools/CollectorBombToolClass.h"
#include "tools/ToolsAndBosses.h"

namespace {

class StoryTutorialFlow : public RoundFixture {
 protected:
  // A window over the written levels, its scene changes logged from here on.
  void CreateForm() {
    OpenWindow();
    if (HasFatalFailure()) return;
    form->SetOnSceneLog([this](TGameSceneValues, TGameSceneValues n) { scenes.push_back(n); });
    scenes.clear();
  }
  void Click(TGameButton& b) {
    ASSERT_TRUE(b.Visible);
    RoundFixture::Click(b);
  }
  template <class TButton>
  void Click(const TButton& b) {
    ASSERT_TRUE(b.Visible);
    RoundFixture::Click(b);
  }
  // The pack's slot prices in the program folder.
  void UsePackPrices() {
    std::vector<uint8_t> prices;
    ASSERT_TRUE(plat::ReadFile(std::string(JW_GAME_DIR) + "/SlotPrices.dat", prices));
    ASSERT_TRUE(plat::WriteFileAtomic(prog.Path() + "/SlotPrices.dat", prices));
  }
  // Island 1's level written and started for a new player, and its tutorial page (the given
  // one; 0: the level has none) closed by its OK: the level runs.
  void StartPastItsPage(int level, const TLevelFileRecord& rec, int page) {
    WriteLevel(1, level, rec);
    CreateForm();
    ChoosePlayer("ANNA");
    StartIslandLevel(level);
    if (page == 0) {
      ASSERT_TRUE(RunUntilScene(gsMainGame));
      return;
    }
    ASSERT_TRUE(RunUntilScene(gsTutorial));
    ASSERT_EQ(form->Round().View().Page, page);
    Click(form->Round().View().TutorialOKButton);
    ASSERT_EQ(form->Scene(), gsMainGame);
  }
  bool Entered(TGameSceneValues s) const {
    for (TGameSceneValues v : scenes)
      if (v == s) return true;
    return false;
  }

  std::vector<TGameSceneValues> scenes;
};

TEST_F(StoryTutorialFlow, OpeningStoryIsToldOnceAndItsButtonSkipsItWithTheMusicBack) {
  CreateForm();
  ChoosePlayer("ANNA");
  ASSERT_TRUE(RunUntilScene(gsOpeningStory));
  EXPECT_TRUE(form->MetaGame().View().OpeningStoryRunning);
  EXPECT_EQ(form->MetaGame().View().OpeningStoryStrip, 1);
  Frames(60);
  // Default music volume 50, lowered to 70% under the narrations.
  EXPECT_EQ(form->View().MusicVolume, 35);
  Click(form->MetaGame().View().OpeningStorySkipButton);
  ASSERT_TRUE(RunUntilScene(gsMenu));
  Frames(30);
  EXPECT_EQ(form->View().MusicVolume, 50);
  EXPECT_FALSE(form->MetaGame().View().OpeningStoryRunning);

  // The next session of that player goes straight on to the menu.
  CreateForm();
  ChoosePlayer("ANNA");
  EXPECT_TRUE(form->View().SaveRecord.OpeningStoryTold);
  ASSERT_TRUE(RunUntilScene(gsMenu));
  Frames(60);
  EXPECT_FALSE(Entered(gsOpeningStory));
}

TEST_F(StoryTutorialFlow, EndingStoryPlaysFromItsEntryAndItsSkipLeadsToTheMenu) {
  CreateForm();
  ChoosePlayer("ANNA");
  ASSERT_TRUE(RunUntilScene(gsOpeningStory));
  form->MetaGame().StartEndingStory();
  ASSERT_TRUE(RunUntilScene(gsEndingStory));
  EXPECT_TRUE(form->MetaGame().View().EndingStoryRunning);
  EXPECT_FALSE(form->MetaGame().View().OpeningStoryRunning);
  Frames(20);
  EXPECT_EQ(form->View().MusicVolume, 35);
  Click(form->MetaGame().View().EndingStorySkipButton);
  ASSERT_TRUE(RunUntilScene(gsMenu));
  EXPECT_EQ(form->View().MusicVolume, 50);
}

TEST_F(StoryTutorialFlow, FirstLevelPageShowsToANewPlayerOnlyOnce) {
  WriteLevel(1, 1, MakeLevel(3, 14, 2, 11, 300));
  CreateForm();
  ChoosePlayer("ANNA");
  StartIslandLevel(1);
  ASSERT_TRUE(RunUntilScene(gsTutorial));
  const TRoundPlay::TView t = form->Round().View();
  EXPECT_EQ(t.Page, 1);
  EXPECT_TRUE(t.TutorialOKButton.Visible);
  Frames(40);
  EXPECT_EQ(form->Scene(), gsTutorial);
  EXPECT_FALSE(form->Round().View().TubeRunning);
  Click(t.TutorialOKButton);
  EXPECT_EQ(form->Scene(), gsMainGame);
  EXPECT_FALSE(form->Round().View().TutorialOKButton.Visible);
  EXPECT_TRUE(RunUntilTimerRuns());
  form->SavePlayerGame(false);

  CreateForm();
  ChoosePlayer("ANNA");
  EXPECT_TRUE(form->View().SaveRecord.TutorialPageShown[0]);
  StartIslandLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame));
  Frames(30);
  EXPECT_FALSE(Entered(gsTutorial));
  EXPECT_FALSE(form->Round().View().PageActive);
}

TEST_F(StoryTutorialFlow, ToolTipHoldsTheBoardSpidersAndTimerUntilItsOK) {
  WriteLevel(1, 4, MakeLevel(3, 14, 2, 11, 300));
  CreateForm();
  ChoosePlayer("ANNA");
  StartIslandLevel(4);  // no page here; the level's tip opens as it starts
  ASSERT_TRUE(RunUntilScene(gsTutorialToolTip));
  TRoundPlay& r = form->Round();
  EXPECT_EQ(r.View().TipSlot, 13);
  EXPECT_TRUE(r.BoardView().Frozen);
  EXPECT_FALSE(r.BoardView().CanMatch);
  EXPECT_TRUE(r.View().SpidersFrozen);
  EXPECT_TRUE(r.View().TubePaused);
  ASSERT_TRUE(RunUntilTimerRuns());  // the tube fills up, then stands
  const int32_t elapsed = r.View().ElapsedMs;
  Frames(100);
  EXPECT_EQ(form->Scene(), gsTutorialToolTip);
  EXPECT_EQ(r.View().ElapsedMs, elapsed);
  // A match made meanwhile is not counted.
  r.BoardListenerForTest().OnManualMatch();  // as the board tells a match
  EXPECT_EQ(r.ToolTipForTest().CountedEvents(), 0);
  Click(r.View().ToolTipOKButton);
  EXPECT_EQ(form->Scene(), gsMainGame);
  EXPECT_FALSE(r.BoardView().Frozen);
  EXPECT_TRUE(r.BoardView().CanMatch);
  EXPECT_FALSE(r.View().SpidersFrozen);
  EXPECT_FALSE(r.View().TubePaused);
  EXPECT_FALSE(r.View().ToolTipOKButton.Visible);
  Frames(40);
  EXPECT_NE(r.View().ElapsedMs, elapsed);
}

// On 1-1 the eighth match can open its tip in the same turn that completes the panel: the
// round then ends under the tip and stays ended.
TEST_F(StoryTutorialFlow, ALevelWonUnderTheEighthMatchTipLeavesTheBoardAndTimerStopped) {
  WriteLevel(1, 1, MakeLevel(3, 14, 2, 11, 300));
  CreateForm();
  ChoosePlayer("ANNA");
  StartIslandLevel(1);
  ASSERT_TRUE(RunUntilScene(gsTutorial));
  TRoundPlay& r = form->Round();
  Click(r.View().TutorialOKButton);
  ASSERT_TRUE(RunUntilTimerRuns());
  for (int m = 0; m < TTutorialToolTip::kCountedMatches; ++m)
    r.BoardListenerForTest().OnManualMatch();
  ASSERT_EQ(form->Scene(), gsTutorialToolTip);
  ASSERT_EQ(r.View().TipSlot, 3);
  r.CheatCompleteObjectives();
  ASSERT_TRUE(r.View().RoundClearDone);
  EXPECT_EQ(form->Scene(), gsRoundClear);
  EXPECT_FALSE(r.View().ToolTipOKButton.Visible);
  EXPECT_FALSE(r.BoardView().CanMatch);
  EXPECT_FALSE(r.BoardView().Frozen);
  EXPECT_TRUE(r.View().TubePaused);
  const int32_t elapsed = r.View().ElapsedMs;
  Frames(40);
  EXPECT_FALSE(r.View().TipActive);  // faded out
  EXPECT_EQ(r.View().ElapsedMs, elapsed);
  EXPECT_FALSE(r.BoardView().CanMatch);
}

// The pocket's star can arrive under the in-game menu: its tip waits for the level to run
// again instead of taking the menu's scene.
TEST_F(StoryTutorialFlow, PocketStarTipWaitsUnderTheMenuAndOpensOverTheRunningLevel) {
  StartPastItsPage(2, MakeLevel(3, 14, 2, 11, 300), 9);
  if (HasFatalFailure()) return;
  TRoundPlay& r = form->Round();
  r.OpenInGameMenu();
  ASSERT_EQ(form->Scene(), gsInGameMenu);
  r.PocketForTest().OnStarArrived();
  EXPECT_EQ(form->Scene(), gsInGameMenu);
  EXPECT_FALSE(r.View().TipActive);
  EXPECT_TRUE(r.ToolTipForTest().EventPending(TTutorialToolTip::kEventPocketStar));
  r.PressMenuButtonForTest(TRoundPlay::TMenuButton::Resume);
  ASSERT_TRUE(RunUntilScene(gsTutorialToolTip, 200));
  EXPECT_EQ(r.View().TipSlot, 6);
  EXPECT_TRUE(r.BoardView().Frozen);
}

// What the level gathers counts up in its pocket; the star flies in once the first upgrade is
// paid for, and its arrival opens the pocket's tip.
TEST_F(StoryTutorialFlow, GatheringTheFirstUpgradesPriceInALevelBringsThePocketStarAndItsTip) {
  UsePackPrices();
  StartPastItsPage(2, MakeLevel(3, 14, 2, 11, 300), 9);
  if (HasFatalFailure()) return;
  TRoundPlay& r = form->Round();
  const TElementsCount price = form->Shop().PriceTable(1, 1);
  ASSERT_GT(price[elFruit], 1.0f);
  for (int k = 0; k < 5; ++k)
    if (price[k] > 0) form->Shop().AddOwnedElements(TElementKind(k), price[k] - (k == elFruit));
  // The pocket's own count: one fruit short, no star.
  const TLirrelPocket& pocket = r.PocketForTest();
  EXPECT_FLOAT_EQ(pocket.Owned()[elFruit], price[elFruit] - 1);
  EXPECT_EQ(pocket.StarState(), 0);
  form->Shop().AddOwnedElements(elFruit, 1);
  EXPECT_FLOAT_EQ(pocket.Owned()[elFruit], price[elFruit]);
  EXPECT_EQ(pocket.StarState(), 1);
  ASSERT_TRUE(RunUntilScene(gsTutorialToolTip, 40));
  EXPECT_EQ(pocket.StarState(), 2);
  EXPECT_EQ(r.View().TipSlot, 6);
  EXPECT_EQ(r.ToolTipForTest().Layout().Quadrant, 1);  // (1285, 113): upper right
}

// A guardian's level carries the pocket too, on the elements panel where that panel rests:
// what the level gathers counts up in it, and the star flies in, trailing its dust, and opens
// the pocket's tip.
TEST_F(StoryTutorialFlow, AGuardiansLevelCountsInItsPocketAndBringsItsStarAndTip) {
  UsePackPrices();
  StartPastItsPage(12, CatLevel(), 7);
  if (HasFatalFailure()) return;
  TRoundPlay& r = form->Round();
  Frames(1);
  TLirrelPocket& pocket = r.PocketForTest();
  ASSERT_EQ(r.View().ElementsPanelState, TPanelMover::psHidden);
  EXPECT_EQ(pocket.Left, 1355 + 25);
  EXPECT_EQ(pocket.Top, 73 + 6);

  // Three flowers gathered count up half a flower a frame.
  form->Shop().AddOwnedElements(elFlower, 3);
  EXPECT_FLOAT_EQ(pocket.Displayed()[elFlower], 0);
  Frames(3);
  EXPECT_FLOAT_EQ(pocket.Displayed()[elFlower], 1.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(pocket.Displayed()[elFlower], 3);

  int reports = 0;
  const TCommonPosUpdateEvent trail = pocket.OnStarPosUpdate;
  pocket.OnStarPosUpdate = [&](int32_t x, int32_t y) {
    ++reports;
    trail(x, y);
  };
  form->Effects().ClearBounceDust();
  const TElementsCount price = form->Shop().PriceTable(1, 1);
  for (int k = 0; k < 5; ++k)
    if (price[k] > 0) form->Shop().AddOwnedElements(TElementKind(k), price[k]);
  ASSERT_EQ(pocket.StarState(), TLirrelPocket::ssFlyingIn);
  ASSERT_TRUE(RunUntilScene(gsTutorialToolTip, 40));
  EXPECT_EQ(pocket.StarState(), TLirrelPocket::ssArrived);
  EXPECT_EQ(reports, 31);
  // The dust lies on the star's way, right of the screen where the hidden panel rests.
  const TBounceDustEffect& dust = form->Effects().ComponentsForTest().BounceDustEffect;
  int onTheWay = 0;
  for (int slot = 1; slot <= TBounceDustEffect::kParticles; ++slot)
    if (dust.Particle(slot).Active && dust.Particle(slot).X > 1366) ++onTheWay;
  EXPECT_GT(onTheWay, 0);
  EXPECT_EQ(r.View().TipSlot, 6);
}

// A spoken page gets a voice player of its own: the last conversation's voices filled theirs
// to the brim, and the page is heard all the same.
TEST_F(StoryTutorialFlow, ASpokenPageIsHeardThoughTheLastVoicesFilledTheirPlayer) {
  WriteLevel(1, 1, MakeLevel(3, 14, 2, 11, 300));
  auto touch = [&](const std::string& rel) {
    const std::string path = prog.Path() + "/Voices/" + rel;
    ASSERT_TRUE(plat::CreateDirectory(path.substr(0, path.rfind('/'))));
    ASSERT_TRUE(plat::WriteFileAtomic(path, "OggS", 4)) << path;
  };
  touch("Tutorial/Tutorial1.ogg");
  for (int i = 0; i < TVoicePlayer::kMaxStreams; ++i)
    touch("Chats/7/Line" + std::to_string(10 + i) + ".ogg");
  CreateForm();
  ChoosePlayer("ANNA");
  form->Voices()->LoadFolder(3, 7);
  ASSERT_EQ(form->Voices()->Count(), TVoicePlayer::kMaxStreams);
  StartIslandLevel(1);
  ASSERT_TRUE(RunUntilScene(gsTutorial));
  ASSERT_EQ(form->Round().View().Page, 1);
  const TVoicePlayer& voice = *form->Voices();
  ASSERT_EQ(voice.Count(), 1);
  EXPECT_EQ(voice.Name(0), "Tutorial1");
  EXPECT_TRUE(platform.Streams().at(voice.Stream(0)).Playing);
  EXPECT_EQ(voice.Volume(), TutorialVoiceVolume(true, form->View().SoundVolume));
}

// Tool tips 7 and 11 are about the hammer and the bomb: while one shows, a press on its tool
// picks that tool up, and only that one; any other tip leaves the tools alone.
TEST_F(StoryTutorialFlow, TheHammerAndBombTipsLetTheirToolBePickedUp) {
  struct TCase {
    int slot;
    TNewToolKind first, second;  // pressed in this order
    bool secondPicked;
  };
  for (const TCase& c : {TCase{7, tlBomb, tlHammer, true}, TCase{11, tlHammer, tlBomb, true},
                         TCase{13, tlBomb, tlHammer, false}}) {
    SCOPED_TRACE("tip " + std::to_string(c.slot));
    StartPastItsPage(9, MakeLevel(3, 14, 2, 11, 300), 0);
    if (HasFatalFailure()) return;
    TRoundPlay& r = form->Round();
    const TCollectorBombTool& first = form->Tools().EnergyToolForTest(c.first);
    const TCollectorBombTool& second = form->Tools().EnergyToolForTest(c.second);
    ASSERT_TRUE(FramesUntil([&] { return second.Accessible; }, 600));
    r.CheatFillEnergy();  // the bar fills over some frames, lighting one tool after another
    ASSERT_TRUE(FramesUntil([&] { return first.Enabled() && second.Enabled(); }, 400));
    r.ToolTipForTest().OpenSlotForTest(c.slot);
    ASSERT_EQ(form->Scene(), gsTutorialToolTip);
    auto press = [&](TNewToolKind kind) {
      const TRect hit = EnergyToolConfig(kind)->HitRect;
      form->FormMouseMove(hit.Left + 5, hit.Top + 5);
      form->FormMouseDown(0, hit.Left + 5, hit.Top + 5);
      form->FormMouseUp(0, hit.Left + 5, hit.Top + 5);
    };
    press(c.first);
    EXPECT_FALSE(first.Carried());
    press(c.second);
    EXPECT_EQ(second.Carried(), c.secondPicked);
    EXPECT_EQ(form->Scene(), gsTutorialToolTip);
  }
}

TEST_F(StoryTutorialFlow, OptionsSwitchTurnsTutorialsOffAndIsSaved) {
  WriteLevel(1, 1, MakeLevel(3, 14, 2, 11, 300));
  CreateForm();
  ChoosePlayer("ANNA");
  OpenOptionsFromMenu();
  EXPECT_TRUE(form->FrontEnd().View().TutorialCheckBox.Checked);
  ClickTutorialBoxAndOK();
  EXPECT_FALSE(form->FrontEnd().View().TutorialCheckBox.Checked);
  EXPECT_FALSE(form->Round().View().TutorialEnabled);
  EXPECT_FALSE(form->Round().View().ToolTipEnabled);
  form->SavePlayerGame(false);

  CreateForm();
  ChoosePlayer("ANNA");
  EXPECT_FALSE(form->View().SaveRecord.TutorialEnabled);
  StartIslandLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame));
  Frames(30);
  EXPECT_FALSE(Entered(gsTutorial));
  EXPECT_FALSE(form->View().SaveRecord.TutorialPageShown[0]);
}

TEST_F(StoryTutorialFlow, BookPageOpensOnceAndItsOKLeadsToTheBookTip) {
  CreateForm();
  ChoosePlayer("ANNA");
  form->SetScene(gsStickerBook);  // the book's enter starts the page
  TRoundPlay& r = form->Round();
  ASSERT_TRUE(r.View().PageActive);
  EXPECT_EQ(r.View().Page, 6);
  const TButtonView ok = r.View().TutorialOKButton;
  r.TutorialLayerMouseDown(ok.Left, ok.Top, 0);
  r.TutorialLayerMouseUp(ok.Left, ok.Top);
  // The tip over the book leaves the scene and the board as they are.
  EXPECT_EQ(form->Scene(), gsStickerBook);
  EXPECT_EQ(r.View().TipSlot, 25);
  EXPECT_TRUE(r.View().ToolTipOKButton.Visible);
  EXPECT_FALSE(r.BoardView().Frozen);
  EXPECT_FALSE(r.StartBookTutorialPage());
}

}  // namespace
