#include <gtest/gtest.h>

#include <vector>

#include "FoundationFixture.h"
#include "foundation/GameSceneClass.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/SceneTransitionClass.h"
#include "foundation/TextStringsClass.h"

TEST(GameScene, ReportsAChangeBeforeItTakesEffect) {
  TGameScene scene;
  EXPECT_EQ(scene.Value(), gsCompanyLogos);
  scene.SetValue(gsMenu);  // no handler yet
  int calls = 0;
  scene.OnChanged = [&](TGameSceneValues oldScene, TGameSceneValues newScene) {
    ++calls;
    EXPECT_EQ(oldScene, gsMenu);
    EXPECT_EQ(newScene, gsMap);
    EXPECT_EQ(scene.Value(), gsMenu);
  };
  scene.SetValue(gsMenu);
  EXPECT_EQ(calls, 0);
  scene.SetValue(gsMap);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene.Value(), gsMap);
}

class SceneTransitionTest : public NullPlatformTest {
 protected:
  void SetUp() override {
    NullPlatformTest::SetUp();
    AddPicture("TransDark", 64, 64);
    AddPicture("TransSpin", 32, 32);
    AddPicture("GlobalFontWhite", 560, 120, 28, 5);
    texts.Set(tfGameTexts, 20, "LOADING");
    writer.UpdateLetterSize();
    trans.OnSceneSwitch = [this](TGameSceneValues s) {
      switches.push_back(s);
      switchFrame = frame;
    };
  }
  // One frame; returns the draws of that frame.
  std::vector<TRecordedDraw> Step() {
    draws.clear();
    ++frame;
    trans.Update();
    return draws;
  }

  TTextStrings texts;
  TGlobalGameText writer{images.get()};
  TSceneTransition trans{images.get(), &writer, &texts};
  std::vector<TGameSceneValues> switches;
  int frame = 0;
  int switchFrame = -1;
};

TEST_F(SceneTransitionTest, ClosesSwitchesAndOpensFrameByFrame) {
  std::vector<std::pair<TGameSceneValues, TGameSceneValues>> starts;
  trans.OnStartToSwitch = [&](TGameSceneValues o, TGameSceneValues n) { starts.push_back({o, n}); };
  trans.StartSwitch(gsMenu, gsMap);
  ASSERT_EQ(starts.size(), 1u);  // before any update
  EXPECT_EQ(starts[0].first, gsMenu);
  EXPECT_EQ(starts[0].second, gsMap);
  EXPECT_TRUE(trans.IsBusy());

  int textFrames = 0;
  int alphaFullFrame = -1;
  int busyUntil = -1;
  int endFrame = -1;
  while (trans.Active() && frame < 200) {
    std::vector<TRecordedDraw> d = Step();
    if (trans.IsBusy()) busyUntil = frame;
    if (alphaFullFrame < 0 && trans.Alpha() == 255) alphaFullFrame = frame;
    bool hasText = false;
    for (const auto& r : d)
      if (r.Name == "GlobalFontWhite") hasText = true;
    if (hasText) ++textFrames;
    if (!trans.Active()) endFrame = frame;

    // Both pictures every frame, turned by the angle, scaled by Size + 2.
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[0].Name, "TransDark");
    EXPECT_EQ(d[0].X, 252);
    EXPECT_EQ(d[0].Y, -46);
    EXPECT_FLOAT_EQ(d[0].ScaleX, trans.Size() + 2);
    EXPECT_EQ(d[0].CenterX, 0.5f);
    EXPECT_EQ(d[0].Alpha, trans.Alpha());
    EXPECT_FLOAT_EQ(d[0].Angle, static_cast<float>((3 * frame) % 360));
    EXPECT_EQ(d[1].Name, "TransSpin");
    EXPECT_EQ(d[1].X, 455);
    EXPECT_EQ(d[1].Y, 158);
    EXPECT_FLOAT_EQ(d[1].ScaleY, (trans.Size() + 2) * 0.29f / 2);
  }
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0], gsMap);
  EXPECT_EQ(switchFrame, 21);
  EXPECT_EQ(alphaFullFrame, 7);
  EXPECT_EQ(busyUntil, 21 + 16);
  EXPECT_EQ(endFrame, 21 + 38);
  EXPECT_EQ(textFrames, 5 + 4);  // the last closing frames (Size <= 6) and 4 opening ones
  EXPECT_FALSE(trans.IsBusy());
  EXPECT_EQ(trans.Alpha(), 0);
  EXPECT_FLOAT_EQ(trans.Size(), 32);
  EXPECT_TRUE(Step().empty());  // inactive: nothing drawn
}

TEST_F(SceneTransitionTest, CaptionIsCentredAtTheBottom) {
  trans.StartSwitch(gsMenu, gsMap);
  std::vector<TRecordedDraw> text;
  while (text.empty() && frame < 30)
    for (const auto& r : Step())
      if (r.Name == "GlobalFontWhite") text.push_back(r);
  ASSERT_EQ(text.size(), 7u);  // L O A D I N G
  int32_t w = TextWidth(fkVovozuroNormal, "LOADING", 0, 0.6f);
  EXPECT_EQ(text[0].X, (1366 - w) / 2 - 6);  // halfW round(0.3 * 20)
  EXPECT_EQ(text[0].Y, 740 - 7);             // halfH round(0.3 * 24)
  EXPECT_EQ(text[0].Alpha, 200);
  EXPECT_FLOAT_EQ(text[0].ScaleX, 0.6f);
  EXPECT_EQ(text[0].Pattern, 'L' - 'A');
}

TEST_F(SceneTransitionTest, CancelStopsWithoutSwitchingAndARestartContinues) {
  trans.StartSwitch(gsMenu, gsMap);
  for (int i = 0; i < 10; ++i) Step();
  float size = trans.Size();
  int32_t alpha = trans.Alpha();
  trans.Cancel();
  EXPECT_FALSE(trans.IsBusy());
  EXPECT_TRUE(Step().empty());
  EXPECT_TRUE(switches.empty());
  EXPECT_EQ(trans.Size(), size);

  frame = 0;
  trans.StartSwitch(gsMap, gsHelp);
  EXPECT_EQ(trans.Alpha(), alpha);
  while (switches.empty() && frame < 100) Step();
  EXPECT_EQ(switches[0], gsHelp);
  EXPECT_EQ(switchFrame, 11);  // from the size where it stopped
}

TEST_F(SceneTransitionTest, InactiveTransitionIsNotBusy) {
  EXPECT_FALSE(trans.IsBusy());
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(trans.Target(), gsMenu);
}

// A scene whose pictures are not ready is not entered: the screen stays covered, drawn every
// frame, until they are, and a question that never says yes lets the switch go after the bound.
TEST_F(SceneTransitionTest, TheSwitchWaitsCoveredForTheScenesPicturesWithABound) {
  struct TCase {
    int ReadyAfterAsks;  // the question's first yes; -1 never
    int SwitchFrame;
  };
  for (const TCase& c : {TCase{0, 21}, TCase{1, 22}, TCase{40, 61}, TCase{-1, 21 + 150}}) {
    SCOPED_TRACE(c.ReadyAfterAsks);
    switches.clear();
    frame = 0;
    int asks = 0;
    trans.OnReadyQuestion = [&](TGameSceneValues s) {
      EXPECT_EQ(s, gsMap);
      EXPECT_TRUE(switches.empty());  // asked before the switch only
      return c.ReadyAfterAsks >= 0 && asks++ >= c.ReadyAfterAsks;
    };
    trans.StartSwitch(gsMenu, gsMap);
    while (trans.Active() && frame < 400) {
      const std::vector<TRecordedDraw> d = Step();
      ASSERT_GE(d.size(), 2u);  // drawn on every frame, held or not
      if (frame >= 21 && switches.empty()) {
        EXPECT_EQ(d[0].Alpha, 255);  // held: fully covered
        EXPECT_FLOAT_EQ(trans.Size(), 0);
        EXPECT_TRUE(trans.IsBusy());
      }
    }
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switchFrame, c.SwitchFrame);
    EXPECT_FALSE(trans.Active());  // and it opened again
  }
}
