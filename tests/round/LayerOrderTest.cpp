// The layers of a level's frame, read from the pictures one frame asks the image list to draw:
// each layer of the main game scene and of its display comes in its place, with every layer
// of the frame busy at once.
#include <string>
#include <vector>

#include "board/ElementGatherClass.h"
#include "board/GameBoardClass.h"
#include "effects/SlotDoneEffectClass.h"
#include "round/CrawlingSpidersClass.h"
#include "tests/common/DrawRecorder.h"
#include "tests/round/RoundFixture.h"
#include "tools/BossOpponentClass.h"
#include "tools/CollectorBombToolClass.h"

namespace {

// Pictures that mark the layers, each drawn by one layer only.
const char* const kMarkers[] = {
    "CatBossShadow",   "MonsterAura",      "KOStar",       "SpiderWalking", "ShineEffect",
    "LightningEffect", "ElementsPanel",    "LeftPanel",    "TopPanel",      "BombTool",
    "MannaShine",      "InGameMenuButton", "ElementIcons", "ElementPanel",  "SlotDone",
    "DiamondsBig",     "LittleStars",      "HammerTool",   "Paused",        "ScreenDustEffect",
    "Firework",        "TutorialBlackRect"};

class LayerOrder : public RoundFixture {
 protected:
  void AddMarkerPictures() {
    for (const char* name : kMarkers)
      ASSERT_NE(AddFlatSheet(form->Images(), name, 8, 1, 40, 40, [](int) { return 0xFF808080u; }),
                nullptr)
          << name;
    recorder.Attach(form->Images());
  }
  // The draws of the named pictures, in the order the frame made them.
  std::vector<std::string> MarkerDraws() const {
    std::vector<std::string> out;
    for (const TRecordedDraw& d : recorder.Draws)
      for (const char* name : kMarkers)
        if (d.Name == name) out.push_back(d.Name);
    return out;
  }
  // Every draw of each picture comes after every draw of the one before it.
  static void ExpectInOrder(const std::vector<std::string>& draws,
                            const std::vector<std::string>& order) {
    std::string all;
    for (const std::string& d : draws) all += d + " ";
    size_t at = 0;
    for (const std::string& layer : order) {
      size_t first = at;
      while (at < draws.size() && draws[at] == layer) ++at;
      if (at == first) {
        ADD_FAILURE() << layer << " is missing or out of place in: " << all;
        return;
      }
    }
    EXPECT_EQ(at, draws.size()) << "out of order: " << all;
  }
  void CarryHammer() {
    const TCollectorBombTool& hammer = form->Tools().EnergyToolForTest(tlHammer);
    for (int i = 0; i < 600 && !hammer.Accessible; ++i) Frames(1);
    form->Round().CheatFillEnergy();
    Frames(60);
    const TRect r = EnergyToolConfig(tlHammer)->HitRect;
    form->Round().MainGameMouseMove(r.Left + 5, r.Top + 5);
    form->Round().MainGameMouseDown(r.Left + 5, r.Top + 5, 0);
    form->Round().MainGameMouseUp(r.Left + 5, r.Top + 5);
    const int x = form->View().BoardPlace.Left + 5 * 52 + 26,
              y = form->View().BoardPlace.Top + 5 * 52 + 26;
    form->Round().MainGameMouseMove(x, y);
    ASSERT_TRUE(hammer.Carried());
  }
  // Everything a frame can show over a level, started at once.
  void StartEveryLayer() {
    TRoundPlay& r = form->Round();
    TEffects& fx = form->Effects();
    TCrawlingSpiders::TSpider spider = r.SpidersForTest().Slot(1);  // dropping in onto (5, 5)
    spider.Tile = spider.NextTile = TPoint{5, 5};
    spider.Target = form->Round().SpidersForTest().TilePosition(spider.Tile);
    spider.Pos = TPoint{spider.Target.X, 100};
    spider.State = TCrawlingSpiders::ssDroppingIn;
    r.PlaceSpiderForTest(1, spider);
    fx.StartStrikeShine(TPoint{4, 4});
    form->Tools().StartLightningForTest(
        TPoint{form->View().BoardPlace.Left, form->View().BoardPlace.Top}, TPoint{3, 3},
        r.BoardView().GetLineExtent(TPoint{3, 3}), ltHorizontal);
    fx.StartShuffleButtonShine();
    r.SlotDoneForTest(900 + 28);  // a slot of the panel is done
    fx.StartNewDiamond(TPoint{6, 6}, 7, TPoint{700, 20});
    fx.StartStarsAtTile(TPoint{7, 7});
    fx.StartConfettiFireworks(600, 300);
  }

  TDrawRecorder recorder;
};

}  // namespace

TEST_F(LayerOrder, ABossLevelFrameDrawsItsLayersInTheirOrder) {
  StartCatLevel();
  ASSERT_TRUE(FramesUntil([&] { return form->Tools().View().Boss(4).Shown; }));
  CarryHammer();
  AddMarkerPictures();
  StartEveryLayer();
  form->Tools().StartKOStarsForTest(TPoint{700, 200}, 1);
  form->Round().SetTutorialEnabled(true);  // a new player's tutorial switch
  form->Round().SpidersForTest().OnAnySpiderLanding(TPoint{400, 300});
  ASSERT_EQ(form->Scene(), gsTutorialToolTip)
      << int(form->Scene()) << " enabled " << form->Round().View().ToolTipEnabled << " pending "
      << form->Round().ToolTipForTest().EventPending(TTutorialToolTip::kEventSpiderLanding);
  Frames(2);  // the effects are under way
  recorder.Clear();
  Frames(1);
  ExpectInOrder(MarkerDraws(),
                {"CatBossShadow", "MonsterAura",      "KOStar",        "SpiderWalking",
                 "ShineEffect",   "LightningEffect",  "ElementsPanel", "LeftPanel",
                 "TopPanel",      "BombTool",         "MannaShine",    "InGameMenuButton",
                 "ElementIcons",  "SlotDone",         "DiamondsBig",   "LittleStars",
                 "HammerTool",    "ScreenDustEffect", "Firework",      "TutorialBlackRect"});
  // The pause hides most of it; its text lies under the dust and the tip.
  form->Round().SetPausedForTest(true);
  recorder.Clear();
  Frames(1);
  std::vector<std::string> top;
  for (const std::string& d : MarkerDraws())
    if (d == "HammerTool" || d == "Paused" || d == "ScreenDustEffect" || d == "TutorialBlackRect")
      top.push_back(d);
  ExpectInOrder(top, {"HammerTool", "Paused", "ScreenDustEffect", "TutorialBlackRect"});
}

// The collection panel and the pocket of a normal level: the badge over the panel and the
// top panel, the tool in hand over both.
TEST_F(LayerOrder, ANormalLevelFrameDrawsTheBadgeOverThePanelsAndTheToolOverAll) {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 300);
  rec.TargetBananas = 500;
  WriteLevel(1, 3, rec);
  StartLevel(3);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilTimerRuns());
  CarryHammer();
  AddMarkerPictures();
  form->Round().SlotDoneForTest(900 + 28);  // a slot of the panel is done
  Frames(2);
  recorder.Clear();
  Frames(1);
  std::vector<std::string> draws;
  for (const std::string& d : MarkerDraws())
    if (d == "TopPanel" || d == "ElementIcons" || d == "ElementPanel" || d == "SlotDone" ||
        d == "HammerTool")
      draws.push_back(d);
  ExpectInOrder(draws, {"TopPanel", "ElementIcons", "ElementPanel", "SlotDone", "HammerTool"});
}
