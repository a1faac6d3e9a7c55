// Tutorial pages and tool tips: which page or tip shows when, once per player, the energy
// pre-fill, the voice volume, the layout of a tip and the drawing of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"
#include "round/LirrelTutorialClass.h"
#include "round/MannaEnergyClass.h"
#include "round/TutorialToolTipClass.h"
#include "shell/GameGlobals.h"
#include "tests/metagame/MetaFixture.h"

namespace {

// Holds one tutorial and one tip, both loaded with numbered texts, so that a test can tell from
// the string which entry was taken. Their callbacks write into the vectors and counters below, and
// the tests compare those records instead of looking inside the objects.
class TutorialTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    AddPicture("GlobalFontWhite", 28 * 19, 5 * 24, 28, 5);
    AddPicture("TutorialScroll", 470, 400);
    // One row of 72 pixels for each of the 14 pages; page 1 draws pattern 0.
    AddPicture("TutorialIcons", 250, 14 * 72, 1, 14);
    AddPicture("TutorialBlackRect", 403, 316);
    AddPicture("MapArrow", 96, 96, 2, 1);
    for (int k = 1; k <= 30; ++k) texts.Set(tfGameTutorial, k, "Line " + std::to_string(k));
    texts.Set(tfGameTutorial, 1, std::string(80, 'T'));  // a title longer than 60
    for (int k = 1; k <= 5; ++k) texts.Set(tfTutorialInfo, k, "Tip " + std::to_string(k));

    tutorial.Left = 453;
    tutorial.Top = 137;
    tutorial.CreateNarrationText(false);
    // The texts have to be set before this call, and a test that changes an entry later calls
    // LoadPages again.
    tutorial.LoadPages();
    tutorial.OnStart = [this](int32_t p) { pageStarts.push_back(p); };
    tutorial.OnSpecificTutorialIdx = [this](int32_t p) { specific.push_back(p); };
    tutorial.OnFinish = [this] { ++pageFinishes; };

    tip.CreateNarrationText(false);
    tip.LoadTexts();
    // CurrentSlot must already name the new tip when OnStart fires, as the slot is recorded from
    // inside the callback.
    tip.OnStart = [this] { tipStarts.push_back(tip.CurrentSlot()); };
    tip.OnButtonPosChange = [this](int32_t x, int32_t y) { button = {x, y}; };
    tip.OnFinish = [this] { ++tipFinishes; };
  }

  // Members are initialised in the order of their declaration, so texts, ggt and reducedEffects
  // must stay above tutorial and tip, whose initialisers use them.
  TTextStrings texts;
  TGlobalGameText ggt{images.get()};
  bool reducedEffects = false;
  TLirrelTutorial tutorial{images.get(), &ggt, &texts, reducedEffects};
  TTutorialToolTip tip{images.get(), &texts, reducedEffects};
  std::vector<int> pageStarts, specific, tipStarts;
  int pageFinishes = 0, tipFinishes = 0;
  // Starts off the screen, so a position that was never reported cannot pass for a real one.
  TPoint button{-1, -1};
};

TEST(TutorialPages, PageTable) {
  struct Case {
    int Island, Level;
    TGameObjective Objective;
    int Page;
  };
  // Page 0 means that no page belongs to the level. The objective goes before the level: 1-8 gives
  // page 12 in normal mode but page 7 as a boss level. The first levels of islands 1 to 5 give the
  // pages of the same number, and 0-0 gives page 6.
  const Case cases[] = {
      {1, 1, goNormalMode, 1},  {1, 2, goNormalMode, 9},  {1, 3, goNormalMode, 10},
      {1, 4, goNormalMode, 0},  {1, 5, goNormalMode, 13}, {1, 6, goNormalMode, 0},
      {1, 7, goNormalMode, 11}, {1, 8, goNormalMode, 12}, {2, 1, goNormalMode, 2},
      {2, 2, goNormalMode, 14}, {2, 3, goNormalMode, 0},  {2, 11, goNormalMode, 8},
      {3, 1, goNormalMode, 3},  {4, 1, goNormalMode, 4},  {5, 1, goNormalMode, 5},
      {3, 2, goNormalMode, 0},  {0, 0, goNormalMode, 6},  {0, 1, goNormalMode, 0},
      {1, 8, goBossMode, 7},    {4, 12, goBossMode, 7},   {6, 1, goNormalMode, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TutorialPageFor(c.Island, c.Level, c.Objective), c.Page)
        << c.Island << "-" << c.Level << " objective " << int(c.Objective);
}

TEST(TutorialPages, EnergyPrefillStopsShortOfTheToolThenStepsOver) {
  const std::array<float, 5> f = {0.15f, 0.32f, 0.40f, 0.48f, 0.56f};
  // The start is the tool's share of the full bar less 20: page 9 gives 0.15 * 200 - 20 = 10 and
  // page 10 gives 0.32 * 200 - 20 = 44. Page 14 uses the whole bar, 200 - 20 = 180. The 21 steps
  // then end one past the threshold, as in 10 + 21 = 31 against 30.
  const int expected[6] = {10, 44, 60, 76, 92, 180};
  for (int page = 9; page <= 14; ++page)
    EXPECT_EQ(TutorialPrefill(page, 200, f), (TTutorialPrefill{expected[page - 9], 21})) << page;
  // A bar too small to hold back 20 still gets the 21 steps.
  EXPECT_EQ(TutorialPrefill(9, 100, f), (TTutorialPrefill{0, 21}));
  // 20 - 20 is exactly 0, the edge of the clamp; the case above would be 15 - 20 = -5 without it.
  EXPECT_EQ(TutorialPrefill(14, 20, f), (TTutorialPrefill{0, 21}));
  // Pages outside 9 to 14 get the default value, which means no pre-fill.
  for (int page : {1, 6, 7, 8, 15})
    EXPECT_EQ(TutorialPrefill(page, 200, f), TTutorialPrefill{}) << page;
}

TEST(TutorialPages, PrefillLightsExactlyTheToolOfThePage) {
  for (int full : {200, 60}) {
    for (int page = 9; page <= 13; ++page) {
      TMannaEnergy energy{nullptr};
      energy.FullRequiredFruits = full;
      ApplyTutorialPrefill(energy, page);
      // Gives the display value 400 updates to settle before the levels are read.
      for (int f = 0; f < 400; ++f) energy.UpdateDisplayValue();
      // Pages 9 to 13 stand for tool levels 1 to 5.
      const int level = page - 8;
      EXPECT_TRUE(energy.LevelReached(level)) << full << " page " << page;
      // The next tool is checked on the long bar alone. With a full value of 60 and the shares of
      // the test above, page 9 starts at 0 and its 21 steps already pass the second threshold,
      // 0.32 * 60 = 19.2.
      if (full == 200) {
        EXPECT_FALSE(energy.LevelReached(level + 1)) << page;
      }
    }
    TMannaEnergy energy{nullptr};
    energy.FullRequiredFruits = full;
    ApplyTutorialPrefill(energy, 14);
    // The start plus 21 steps is one more than the bar holds, 180 + 21 = 201 for 200, so the
    // counter has to stop at full. It is read here without a display update.
    EXPECT_EQ(energy.FruitsCounter(), full);
  }
}

TEST(TutorialPages, VoicesOfTheFirstFivePages) {
  // A voice plays at 85 percent of the given volume: 70 * 0.85 = 59.5, rounded to 60. With the
  // first argument false the result is 0 whatever the volume.
  EXPECT_EQ(TutorialVoiceVolume(true, 70), 60);
  EXPECT_EQ(TutorialVoiceVolume(true, 100), 85);
  EXPECT_EQ(TutorialVoiceVolume(false, 70), 0);
  EXPECT_EQ(TutorialVoiceName(1), "Tutorial1");
  EXPECT_EQ(TutorialVoiceName(5), "Tutorial5");
  // Pages without a voice give an empty name, and so does page 0, which stands for no page.
  EXPECT_EQ(TutorialVoiceName(12), "");
  EXPECT_EQ(TutorialVoiceName(0), "");
}

TEST_F(TutorialTest, PagesLoadTitlesAndWrappedTexts) {
  // Title and text entry of each page. The pairs are not evenly spaced: entries 11 and 18 belong
  // to no page, so the numbers cannot be worked out from the page.
  const int lines[14][2] = {{1, 2},   {3, 4},   {5, 6},   {7, 8},   {9, 10},  {12, 13}, {14, 15},
                            {16, 17}, {19, 20}, {21, 22}, {23, 24}, {25, 26}, {27, 28}, {29, 30}};
  // Starts at page 2 because SetUp gives page 1 an overlong title, which is checked on its own
  // below.
  for (int p = 2; p <= 14; ++p) {
    EXPECT_EQ(tutorial.Page(p).Title, "Line " + std::to_string(lines[p - 1][0])) << p;
    EXPECT_EQ(tutorial.Page(p).Text, "Line " + std::to_string(lines[p - 1][1])) << p;
  }
  EXPECT_EQ(tutorial.Page(1).Title, std::string(60, 'T'));  // titles keep 60 characters
  std::string longText;
  for (int w = 0; w < 30; ++w) longText += "garden ";
  texts.Set(tfGameTutorial, 2, longText);
  tutorial.LoadPages();
  const std::string& wrapped = tutorial.Page(1).Text;
  int rows = 0;
  // Cuts the text at each '|' and measures the rows one by one. When no bar is left, min turns
  // npos into the end of the text, and start then moves past the size and ends the loop.
  for (size_t start = 0; start <= wrapped.size(); ++rows) {
    const size_t bar = std::min(wrapped.find('|', start), wrapped.size());
    EXPECT_LE(TextWidth(fkVovozuroNormal, wrapped.substr(start, bar - start), -1, 0.567f), 370);
    start = bar + 1;
  }
  // Without this check a text that was never wrapped, or was cut short, could slip through the
  // width test.
  EXPECT_GT(rows, 2);
}

TEST_F(TutorialTest, APageShowsOncePerPlayerAndOnlyWhenEnabled) {
  EXPECT_TRUE(tutorial.ShouldShow(1, 2, goNormalMode));
  EXPECT_FALSE(tutorial.ShouldShow(1, 4, goNormalMode));
  // Start marks the page as shown, so ShouldShow turns false for the same level below without a
  // call to Finish.
  tutorial.Start(1, 2, goNormalMode);
  EXPECT_EQ(pageStarts, std::vector<int>{9});
  EXPECT_EQ(specific, std::vector<int>{9});
  EXPECT_FALSE(tutorial.ShouldShow(1, 2, goNormalMode));
  // Any boss level asks for page 7, once.
  EXPECT_TRUE(tutorial.ShouldShow(2, 12, goBossMode));
  tutorial.Start(1, 8, goBossMode);
  EXPECT_FALSE(tutorial.ShouldShow(3, 12, goBossMode));
  auto flags = tutorial.GetShownFlags();
  // Flags count from 0 and pages from 1, so index 6 is page 7 and index 8 is page 9.
  EXPECT_TRUE(flags[6] && flags[8]);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 2);
  // Another player's flags.
  TLirrelTutorial other{nullptr};
  std::array<bool, 14> none{};
  other.SetShownFlags(flags);
  EXPECT_FALSE(other.ShouldShow(1, 2, goNormalMode));
  // SetShownFlags replaces the old flags instead of adding to them; otherwise page 9 would stay
  // shown for the next player.
  other.SetShownFlags(none);
  EXPECT_TRUE(other.ShouldShow(1, 2, goNormalMode));
  // Switched off: nothing is due and nothing starts.
  other.Enabled = false;
  EXPECT_FALSE(other.ShouldShow(1, 1, goNormalMode));
  other.OnStart = [this](int32_t p) { pageStarts.push_back(p); };
  // Start checks Enabled itself, so a caller that skips ShouldShow still opens nothing.
  other.Start(1, 1, goNormalMode);
  EXPECT_EQ(pageStarts.size(), 2u);
  EXPECT_FALSE(other.Active());
  tutorial.Start(1, 4, goNormalMode);  // no page here
  EXPECT_EQ(pageStarts.size(), 2u);
}

TEST_F(TutorialTest, APageFadesInWritesItsTextAndFadesOutAfterFinish) {
  tutorial.Start(1, 1, goNormalMode);
  EXPECT_EQ(tutorial.Narration().Position(), (TPoint{453 + 39, 137 + 151}));
  EXPECT_EQ(tutorial.Narration().Line(1), tutorial.Page(1).Text);
  // Draw uses the current ratio and raises it afterwards. The first call therefore draws at 0, and
  // its records are dropped so that the second can be checked alone.
  tutorial.Draw();
  draws.clear();
  tutorial.Draw();  // ratio 0.03 while drawing
  const auto scroll = DrawsOf("TutorialScroll");
  ASSERT_EQ(scroll.size(), 1u);
  EXPECT_EQ(scroll[0].X, 453 - 38);
  EXPECT_EQ(scroll[0].Y, 137 - 19);
  EXPECT_EQ(scroll[0].Alpha, RoundHalfEven(0.03 * 255));
  const auto icon = DrawsOf("TutorialIcons");
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_EQ(icon[0].Pattern, 0);
  EXPECT_EQ(icon[0].X, 453 + 107);
  // The icon's full alpha is 225, not 255, so it stays slightly see-through: 0.03 * 225 = 6.75
  // gives 7, while the scroll has 7.65 and gives 8.
  EXPECT_EQ(icon[0].Alpha, RoundHalfEven(0.03 * 225));
  // The narration's letters in its colour.
  bool blue = false;
  for (const auto& d : DrawsOf("GlobalFontWhite"))
    if (d.Red == 10 && d.Green == 40 && d.Blue == 80) blue = true;
  EXPECT_TRUE(blue);
  // 42 draws would add up to 1.26, so this also shows that the ratio stops at 1.
  for (int f = 0; f < 40; ++f) tutorial.Draw();
  EXPECT_DOUBLE_EQ(tutorial.AlphaRatio(), 1.0);
  tutorial.Finish();
  // OnFinish fires inside Finish, before the fade-out; the page stays active until the ratio has
  // run down.
  EXPECT_EQ(pageFinishes, 1);
  EXPECT_TRUE(tutorial.Narration().Vanishing());
  int frames = 0;
  while (tutorial.Active() && frames < 100) {
    tutorial.Draw();
    ++frames;
  }
  EXPECT_EQ(frames, 34);  // 1.0 down by 0.03
  tutorial.Reset();
  EXPECT_EQ(tutorial.CurrentPage(), 0);
}

TEST_F(TutorialTest, ReducedEffectsFadeAPageFaster) {
  reducedEffects = true;
  tutorial.CreateNarrationText(true);
  tutorial.Start(1, 1, goNormalMode);
  tutorial.Draw();
  EXPECT_DOUBLE_EQ(tutorial.AlphaRatio(), 0.33);
  // Three draws more would bring 0.33 to 1.32, which is capped at 1.
  for (int f = 0; f < 3; ++f) tutorial.Draw();
  EXPECT_DOUBLE_EQ(tutorial.AlphaRatio(), 1.0);
}

TEST(ToolTipLayout, QuadrantsAndTheirOffsets) {
  struct Case {
    TPoint P;
    int Quadrant;
    TPoint Arrow, Box;
    float Angle;
  };
  // The box opens away from the nearer screen edges: right and down from the point in quadrant 0,
  // left and down in 1, right and up in 2, left and up in 3. Each quadrant has its own offsets; in
  // 0 the arrow stands at (-5, -7) and the box at (+19, +19), so (426, 320) gives (421, 313) and
  // (445, 339). The corner (1366, 768) still counts as on the screen.
  const Case cases[] = {
      {{426, 320}, 0, {421, 313}, {445, 339}, 105},    {{900, 460}, 0, {895, 453}, {919, 479}, 105},
      {{1285, 113}, 1, {1238, 107}, {938, 124}, 195},  {{563, 690}, 2, {557, 641}, {586, 453}, 15},
      {{1366, 768}, 3, {1318, 720}, {1022, 535}, 285},
  };
  for (const Case& c : cases) {
    const TToolTipLayout l = ToolTipLayoutFor(c.P, 0);
    EXPECT_EQ(l.Quadrant, c.Quadrant) << c.P.X << "," << c.P.Y;
    EXPECT_EQ(l.Arrow, c.Arrow) << c.P.X;
    EXPECT_EQ(l.Box, c.Box) << c.P.X;
    // Text and button hang on the box, so their offsets are the same in the four quadrants.
    EXPECT_EQ(l.Text, (TPoint{c.Box.X + 36, c.Box.Y + 35}));
    EXPECT_EQ(l.Button, (TPoint{c.Box.X + 121, c.Box.Y + 164}));
    EXPECT_FLOAT_EQ(l.ArrowAngle, c.Angle);
  }
  // Off the screen the previous quadrant stays.
  EXPECT_EQ(ToolTipLayoutFor({1400, 100}, 3).Quadrant, 3);
  // The kept quadrant also supplies the offsets, here those of quadrant 1: -347 across and +11
  // down.
  EXPECT_EQ(ToolTipLayoutFor({100, 800}, 1).Box, (TPoint{100 - 347, 800 + 11}));
}

TEST_F(TutorialTest, MatchTipOpensAfterTheEighthMatchOfTheFirstLevel) {
  for (int m = 0; m < 7; ++m) tip.CountEvent();
  EXPECT_TRUE(tipStarts.empty());
  tip.CountEvent();
  EXPECT_EQ(tipStarts, std::vector<int>{3});
  EXPECT_EQ(tip.Layout().Quadrant, 0);
  // The tip points at (777, 62); the box adds 19 both ways and the button (121, 164) inside the
  // box.
  EXPECT_EQ(button, (TPoint{777 + 19 + 121, 62 + 19 + 164}));
  EXPECT_EQ(tip.Narration().Line(1), "Tip 1");
  // Matches while the tip is open are not counted.
  for (int m = 0; m < 5; ++m) tip.CountEvent();
  EXPECT_EQ(tip.CountedEvents(), 8);
  tip.Finish();
  EXPECT_EQ(tipFinishes, 1);
  tip.CheckCount();  // shown already: nothing
  EXPECT_EQ(tipStarts.size(), 1u);
  // Elsewhere matches open nothing.
  TTutorialToolTip other{nullptr};
  other.IslandIdx = 1;
  other.LevelIdx = 2;
  other.OnStart = [this] { tipStarts.push_back(-1); };
  // 20 is well past the eighth match, so the count is not what holds the tip back here; the level
  // is.
  for (int m = 0; m < 20; ++m) other.CountEvent();
  EXPECT_EQ(tipStarts.size(), 1u);
}

TEST_F(TutorialTest, SwitchedOffNothingIsCountedAndNoTipShows) {
  tip.Enabled = false;
  for (int m = 0; m < 10; ++m) tip.CountEvent();
  EXPECT_EQ(tip.CountedEvents(), 0);
  tip.LevelIdx = 4;
  tip.StartForLevel();
  tip.ShowForEvent(TTutorialToolTip::kEventSpiderLanding);
  tip.ShowForStage(0);
  EXPECT_TRUE(tipStarts.empty());
  // An event reported while tips are off is dropped, not kept waiting for the moment they are
  // switched on.
  EXPECT_FALSE(tip.EventPending(TTutorialToolTip::kEventSpiderLanding));
}

TEST_F(TutorialTest, LevelStageAndSpiderTipsPointWhereTheyShould) {
  tip.LevelIdx = 4;
  tip.StartForLevel();
  EXPECT_EQ(tip.CurrentSlot(), 13);
  tip.Reset();
  tip.SetSpiderLandingPos({400, 300});
  int requested = 0;
  // The point is passed by reference, so the owner can move it before the layout is made. This
  // callback leaves it alone, and the box lands at 426 + 19 and 320 + 19.
  tip.OnPointingPosRequest = [&](int32_t slot, TPoint& p) {
    if (slot != 22) return;
    requested = slot;
    EXPECT_EQ(p, (TPoint{426, 320}));  // the slot's own point comes in
  };
  tip.ShowForEvent(TTutorialToolTip::kEventSpiderLanding);
  EXPECT_EQ(requested, 22);
  EXPECT_EQ(tip.Layout().Box, (TPoint{445, 339}));  // below right of the spider
  // The spider tip is still open here, with no Finish or Reset in between: a stage tip takes its
  // place instead of waiting.
  tip.ShowForStage(0);
  EXPECT_EQ(tip.CurrentSlot(), 25);
  EXPECT_EQ(tip.Layout().Quadrant, 2);
  EXPECT_EQ(tipStarts, (std::vector<int>{13, 22, 25}));
  tip.ShowForStage(1);
  tip.ShowForEvent(7);
  EXPECT_EQ(tipStarts.size(), 3u);
  auto flags = tip.GetShownFlags();
  // Slot numbers start at 1, so slots 13, 22 and 25 are flags 12, 21 and 24.
  EXPECT_TRUE(flags[12] && flags[21] && flags[24]);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 3);
  // A new player's flags: the same tip shows again.
  tip.SetShownFlags(std::array<bool, 27>{});
  tip.StartForLevel();
  EXPECT_EQ(tipStarts.size(), 4u);
}

TEST_F(TutorialTest, EventTipsWaitUntilTheLevelRunsAgain) {
  bool running = false;
  // Captures running by reference, so the test can let the level run again without setting the
  // callback anew.
  tip.OnEventTipAllowed = [&](bool& allowed) { allowed = running; };
  tip.SetSpiderLandingPos({100, 100});
  tip.ShowForEvent(TTutorialToolTip::kEventPocketStar);
  tip.ShowForEvent(TTutorialToolTip::kEventSpiderLanding);
  EXPECT_TRUE(tipStarts.empty());
  EXPECT_TRUE(tip.EventPending(TTutorialToolTip::kEventPocketStar));
  tip.ShowPendingEvent();  // still refused
  EXPECT_TRUE(tipStarts.empty());
  running = true;
  tip.ShowPendingEvent();
  // Of the two waiting events the pocket star's tip, slot 6, opens first; the spider's stays
  // pending.
  EXPECT_EQ(tipStarts, std::vector<int>{6});
  tip.ShowPendingEvent();  // one tip at a time
  EXPECT_EQ(tipStarts.size(), 1u);
  EXPECT_TRUE(tip.EventPending(TTutorialToolTip::kEventSpiderLanding));
  // A level start forgets the spider's landing, so its waiting tip goes with it.
  tip.Reset();
  EXPECT_FALSE(tip.EventPending(TTutorialToolTip::kEventSpiderLanding));
  tip.ShowPendingEvent();
  EXPECT_EQ(tipStarts.size(), 1u);
  // A waiting pocket tip survives the level start.
  TTutorialToolTip next{nullptr};
  next.OnEventTipAllowed = [&](bool& allowed) { allowed = running; };
  next.OnStart = [&] { tipStarts.push_back(next.CurrentSlot()); };
  running = false;
  next.ShowForEvent(TTutorialToolTip::kEventPocketStar);
  next.Reset();
  running = true;
  next.ShowPendingEvent();
  EXPECT_EQ(tipStarts.back(), 6);
}

TEST_F(TutorialTest, TipDrawsABoxAndABlinkingArrow) {
  tip.ShowForStage(0);  // (563, 690): lower left
  std::vector<int> frames;
  for (int f = 0; f < 25; ++f) {
    // Each frame is looked at alone; without this the arrows would pile up and the count of one
    // would fail.
    draws.clear();
    tip.Draw();
    const auto arrow = DrawsOf("MapArrow");
    ASSERT_EQ(arrow.size(), 1u);
    frames.push_back(arrow[0].Pattern);
    if (f == 0) {
      EXPECT_EQ(arrow[0].X, 557 - 16);
      EXPECT_EQ(arrow[0].Y, 641 - 16);
      EXPECT_FLOAT_EQ(arrow[0].Angle, 15);
      EXPECT_FLOAT_EQ(arrow[0].ScaleX, 0.7f);
      // The arrow is drawn in the first frame too, at alpha 0, as the ratio rises after the
      // drawing.
      EXPECT_EQ(arrow[0].Alpha, 0);
      const auto box = DrawsOf("TutorialBlackRect");
      ASSERT_EQ(box.size(), 1u);
      EXPECT_EQ(box[0].X, 586);
      EXPECT_EQ(box[0].Y, 453);
      EXPECT_FLOAT_EQ(box[0].ScaleY, 0.675f);
    }
    // Eleven steps of 0.1 have been added by now and capped at 1, so both show their full alpha:
    // 255 for the arrow, 170 for the box.
    if (f == 11) {
      EXPECT_EQ(arrow[0].Alpha, 255);
      EXPECT_EQ(DrawsOf("TutorialBlackRect")[0].Alpha, 170);
    }
  }
  // The shared frame sequence loops when it reaches its last position.
  const std::vector<int> blink = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(frames, blink);
  tip.Finish();
  int fade = 0;
  while (tip.Active() && fade < 50) {
    tip.Draw();
    ++fade;
  }
  EXPECT_EQ(fade, 11);  // ten steps of 0.1 leave a trace of 1e-16
  draws.clear();
  tip.Draw();
  EXPECT_TRUE(draws.empty());
}

}  // namespace
