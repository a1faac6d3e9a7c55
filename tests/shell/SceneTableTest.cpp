// The scene table: every scene has an owner with a draw routine, the mouse reaches the
// current scene's owner only, and a fault inside a frame is logged once and reported.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SceneTable.h"
#include "platform/Files.h"
#include "tests/shell/FormFixture.h"

TEST(SceneTable, EverySceneHasAnOwnerThatDrawsIt) {
  TFormFixture f;
  TFormMain& form = f.Start();
  for (int s = 0; s < kSceneCount; ++s) {
    const TSceneRoutines& r = form.Scenes().Of(TGameSceneValues(s));
    ASSERT_NE(r.Owner, nullptr) << "scene " << s << " has no owner";
    EXPECT_TRUE(r.Draw) << "scene " << s << " (" << r.Owner << ") draws nothing";
  }
  // The scenes the players click in have all three mouse routines.
  for (TGameSceneValues s : {gsMenu, gsPlayerSelect, gsMap, gsMainGame, gsInGameMenu,
                             gsInGameOptions, gsOptions, gsHighScores, gsHelp, gsStageResult,
                             gsConfirmWindow, gsAddPlayer, gsAddInitialPlayer, gsCredits}) {
    const TSceneRoutines& r = form.Scenes().Of(s);
    EXPECT_TRUE(r.MouseDown && r.MouseMove && r.MouseUp) << "scene " << int(s);
  }
  // A value past the last scene has no routines and calling them does nothing.
  const TGameSceneValues past = TGameSceneValues(kSceneCount);
  EXPECT_EQ(form.Scenes().Of(past).Owner, nullptr);
  form.Scenes().Draw(past);
  form.Scenes().MouseDown(past, 1, 1, 0);
}

TEST(SceneTable, ASceneIsRegisteredOnce) {
  TSceneTable table;
  int drawn = 0;
  TSceneRoutines first;
  first.Draw = [&] { drawn = 1; };
  TSceneRoutines second;
  second.Draw = [&] { drawn = 2; };
  EXPECT_TRUE(table.Register(gsMenu, "first", first));
  EXPECT_FALSE(table.Register(gsMenu, "second", second));
  EXPECT_FALSE(table.Register(TGameSceneValues(kSceneCount), "past", second));
  table.Draw(gsMenu);
  EXPECT_EQ(drawn, 1);
  EXPECT_STREQ(table.Of(gsMenu).Owner, "first");
  // Routines left unset do nothing.
  uint8_t key = 'a';
  table.KeyPress(gsMenu, key);
  table.Enter(gsMenu, gsSplash);
  table.Draw(gsMap);
}

TEST(SceneTable, MouseGoesToTheCurrentScenesOwnerOnly) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsMenu);
  f.Frames(60);  // the menu panel slides in
  const TButtonView exit = form.FrontEnd().View().ExitButton;
  ASSERT_GT(exit.Left, 0);
  // The level's menu button under the exit button: a click on it would open the in-game menu.
  form.Round().PlaceMenuButtonForTest(exit.Left - 10, exit.Top - 10, 40, 40);
  ASSERT_EQ(form.Round().View().InGameMenuState, TGameMenuWindow::wsHidden);
  form.FormMouseMove(exit.Left, exit.Top);
  form.FormMouseDown(0, exit.Left, exit.Top);
  form.FormMouseUp(0, exit.Left, exit.Top);
  EXPECT_EQ(form.Scene(), gsConfirmWindow);  // the menu's exit button asked
  EXPECT_EQ(form.FrontEnd().View().ConfirmKind, ckQuitGame);
  EXPECT_EQ(form.Round().View().InGameMenuState, TGameMenuWindow::wsHidden);
  EXPECT_EQ(form.Round().View().SceneBeforeMenu, gsCompanyLogos);  // never opened
}

TEST(FrameFault, IsLoggedOnceReportedEachTimeAndTheGameGoesOn) {
  TFormFixture f;
  TFormMain& form = f.Start();
  std::vector<std::string> reported;
  form.SetOnFrameFault([&](const std::string& m) { reported.push_back(m); });
  // The logos end inside a frame; the change to the splash fails there every time.
  form.SetOnSceneLog(
      [](TGameSceneValues, TGameSceneValues) { throw std::runtime_error("scene log failed"); });
  form.Logos().SkipLogo();
  form.Logos().SkipLogo();
  form.Logos().SkipLogo();
  f.Frames(400);
  ASSERT_GE(reported.size(), 2u);
  EXPECT_EQ(reported.front(), "scene log failed");
  EXPECT_EQ(form.Scene(), gsCompanyLogos);
  std::string log;
  ASSERT_TRUE(plat::ReadTextFile(f.SaveDir() + "Errors.log", log));
  EXPECT_NE(log.find("scene log failed"), std::string::npos);
  EXPECT_EQ(log.find("scene log failed"), log.rfind("scene log failed"));  // one line
  // With the fault gone the next frames go on as before.
  form.SetOnSceneLog(nullptr);
  const int framesBefore = form.View().FrameCounter;
  ASSERT_TRUE(f.RunUntil(gsSplash));
  EXPECT_GT(form.View().FrameCounter, framesBefore);
}

// The picture sets the scenes' owners ask for: loaded on entering, freed on leaving.
TEST(ScenePictures, StoriesAndTheMapBackgroundComeAndGoWithTheirScenes) {
  TFormFixture f;
  f.AddGameFile("Images/Story/Strip1.png", kTinyPng);
  f.AddGameFile("Images/Ending/Strip9.png", kTinyPng);
  TFormMain& form = f.Start();
  TOmegaImageList& images = form.Images();
  plat::TImageData pixel;
  pixel.Width = pixel.Height = 1;
  pixel.Pixels.assign(4, 255);
  struct Case {
    TGameSceneValues scene;
    const char* picture;
  };
  for (const Case& c :
       {Case{gsOpeningStory, "Strip1"}, Case{gsEndingStory, "Strip9"}, Case{gsMap, "MapBG"}}) {
    form.SetScene(gsMenu);
    EXPECT_EQ(images.Find(c.picture), nullptr) << c.picture;
    if (c.scene == gsMap) images.Add("MapBG", pixel);  // loaded when the map is first drawn
    form.SetScene(c.scene);
    EXPECT_NE(images.Find(c.picture), nullptr) << c.picture;
    form.SetScene(gsMenu);
    EXPECT_EQ(images.Find(c.picture), nullptr) << c.picture;
  }
}
