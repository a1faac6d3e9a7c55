// Display mode, window-to-game coordinates, the picture load at the splash and scene actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

#include "foundation/GameSceneClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SceneTransitionClass.h"
#include "metagame/CompanyLogosClass.h"
#include "platform/OmegaImageList.h"
#include "platform/OmegaScreen.h"
#include "shell/LoadingBarClass.h"
#include "tests/shell/FormFixture.h"

TEST(DisplayMode, FindScreenModeTakesTheFirstPreferredSize) {
  struct Case {
    std::vector<plat::TDisplayMode> modes;
    int width, height;
  };
  const Case cases[] = {
      {{{1920, 1080}, {1366, 768}, {1360, 768}}, 1366, 768},
      {{{1920, 1080}, {1360, 768}, {1024, 768}}, 1360, 768},
      {{{1920, 1080}, {1024, 768}}, 1024, 768},
      {{{1280, 800}, {1280, 720}}, 1280, 800},
      {{{1920, 1080}, {640, 480}}, 800, 600},
      {{}, 800, 600},
  };
  for (const Case& c : cases) {
    TFormFixture f(c.modes);
    TFormMain form(f.platform);
    int w = 0, h = 0;
    form.FindScreenMode(w, h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
  TFormFixture f({{1360, 768}});
  TFormMain& form = f.Start();
  EXPECT_FLOAT_EQ(form.View().ScaleX, 1360.0f / 1366.0f);
  EXPECT_FLOAT_EQ(form.View().ScaleY, 1.0f);
}

TEST(DisplayMode, WindowToGameCoordinates) {
  struct Case {
    int modeW, modeH, x, y, gameX, gameY;
  };
  const Case cases[] = {
      {1366, 768, 0, 0, 0, 0},           {1366, 768, 683, 384, 683, 384},
      {1366, 768, 1365, 767, 1365, 767}, {1024, 768, 512, 384, 683, 384},
      {1024, 768, 1023, 767, 1365, 767}, {800, 600, 400, 300, 683, 384},
      {800, 600, 0, 75, 0, 0},  // 800 x 600: bars
  };
  for (const Case& c : cases) {
    TFormFixture f({{c.modeW, c.modeH}});
    TFormMain& form = f.Start();
    int cw = 0, ch = 0;
    f.platform.Window().GetClientSize(cw, ch);
    ASSERT_EQ(cw, c.modeW);
    ASSERT_EQ(ch, c.modeH);
    int x = c.x, y = c.y;
    form.WindowToGame(x, y);
    EXPECT_EQ(x, c.gameX) << c.modeW << " " << c.x;
    EXPECT_EQ(y, c.gameY) << c.modeH << " " << c.y;
  }
}

TEST(DisplayMode, FullScreenAndBackRestoresTheWindowPosition) {
  TFormFixture f;
  TFormMain& form = f.Start();
  f.platform.Window().SetPosition(120, 80);
  form.SetFullScreen(true, true);
  EXPECT_TRUE(form.View().FullScreen);
  EXPECT_TRUE(form.View().SaveRecord.FullScreen);
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.FullScreen = false; });
  form.SetFullScreen(true, true);  // already full screen: nothing changes, not even the save
  EXPECT_FALSE(form.View().SaveRecord.FullScreen);
  form.SetFullScreen(false, false);
  int x = 0, y = 0;
  f.platform.Window().GetPosition(x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 80);
}

// Full screen: at (0, 0), asked for 2000 x 1600 before and after the reset and brought back to
// the mode; borderless and on top, unless reduced effects leave border and stacking alone.
TEST(DisplayMode, FullScreenAsksFor2000x1600AndTheWindowKeepsTheModeSize) {
  for (const bool reduced : {false, true}) {
    TFormFixture f({{1024, 768}});
    f.platform.SetReducedEffects(reduced);
    TFormMain& form = f.Start();
    const auto& w = f.platform.WindowInfo();
    EXPECT_EQ(w.Bordered, !reduced);
    f.platform.Window().SetPosition(40, 30);
    const size_t before = w.ClientSizeRequests.size();
    form.SetFullScreen(true, false);
    const std::vector<plat::TDisplayMode> asked(w.ClientSizeRequests.begin() + before,
                                                w.ClientSizeRequests.end());
    EXPECT_EQ(asked, (std::vector<plat::TDisplayMode>{{2000, 1600}, {2000, 1600}, {1024, 768}}));
    EXPECT_EQ(w.ClientWidth, 1024);
    EXPECT_EQ(w.ClientHeight, 768);
    EXPECT_EQ(w.Left, 0);
    EXPECT_EQ(w.Top, 0);
    EXPECT_FALSE(w.Bordered);
    EXPECT_EQ(w.OnTop, !reduced);
    form.SetFullScreen(false, false);
    EXPECT_EQ(w.Bordered, !reduced);
    EXPECT_FALSE(w.OnTop);
    EXPECT_EQ(w.Left, 40);
    EXPECT_EQ(w.Top, 30);
    EXPECT_EQ(w.ClientWidth, 1024);
    EXPECT_EQ(w.ClientHeight, 768);
  }
}

TEST(PictureLoad, BadPicturesAreSkippedInOrderAndTheBarCompletesAFrameAfterTheLast) {
  TFormFixture f;
  f.AddGameFile("Images/Alpha.png", kTinyPng);
  f.AddGameFile("Images/Broken.png", {1, 2, 3, 4, 5});
  f.AddGameFile("Images/Gamma.png", kTinyPng);
  f.AddGameFile("Images/NotAJpeg.jpg", kTinyPng);
  f.AddGameFile("Images/Splash/LoadingBarFill.png", kTinyPng);
  TFormMain& form = f.Start();
  ASSERT_EQ(form.View().ImageCountToLoad, 5);
  ASSERT_TRUE(f.RunUntil(gsSplash));
  ASSERT_NE(form.Images().Find("LoadingBarFill"), nullptr);
  std::vector<int> counts;
  for (int i = 0; i < 40; ++i) {
    f.Frames(1);
    counts.push_back(form.View().LoadedCount);
  }
  // The load starts on frame 33 and hands on what the workers decoded, a frame at a time;
  // the frame after the last picture takes the bar's last step.
  EXPECT_EQ(counts[31], 0);
  EXPECT_GT(counts[32], 0);
  const auto last = std::find(counts.begin(), counts.end(), 4);
  ASSERT_NE(last, counts.end());
  ASSERT_NE(last + 1, counts.end());
  EXPECT_EQ(*(last + 1), 5);
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_TRUE(form.View().LoadingFinished);
  // In the order of the folder: JPEGs, then PNGs, each sorted by name.
  std::vector<std::string> order;
  for (int i = 0; i < form.Images().Count(); ++i) order.push_back(form.Images().Item(i)->Name);
  const auto alpha = std::find(order.begin(), order.end(), "Alpha");
  ASSERT_NE(alpha, order.end());
  ASSERT_NE(alpha + 1, order.end());
  EXPECT_EQ(*(alpha + 1), "Gamma");
  EXPECT_EQ(form.View().FailedImageCount, 2);
  EXPECT_NE(form.Images().Find("Alpha"), nullptr);
  EXPECT_NE(form.Images().Find("Gamma"), nullptr);
  EXPECT_EQ(form.Images().Find("Broken"), nullptr);
  // A click now leads to the first player's name entry.
  form.SplashMouseDown(0);
  EXPECT_EQ(form.Scene(), gsAddInitialPlayer);
}

TEST(PictureLoad, EmptyPictureFolderStillCompletesTheBar) {
  TFormFixture f;
  TFormMain& form = f.Start();
  ASSERT_TRUE(f.RunUntil(gsSplash));
  f.Frames(40);
  EXPECT_TRUE(form.View().LoadingFinished);
}

TEST(Scenes, LogosRunTwoOrThreeLogosAndReachTheSplash) {
  TFormFixture two;
  TFormMain& a = two.Start();
  EXPECT_EQ(a.View().LogoCount, 2);
  TFormFixture three;
  three.AddGameFile("Images/Logo/CompanyLogo3.jpg", {0});
  TFormMain& b = three.Start();
  EXPECT_EQ(b.View().LogoCount, 3);
  int frames = 0;
  while (a.Scene() == gsCompanyLogos && frames < 1000) {
    a.OmegaTimer1Timer();
    ++frames;
  }
  EXPECT_EQ(a.Scene(), gsSplash);
  // Logo 1: 43 frames to full alpha, on which its hold begins, and 24 more to 750 ms;
  // logo 2: 43 and 16 more to 500 ms. The splash follows in the frame the logos end.
  EXPECT_EQ(frames, 43 + 24 + 43 + 16);
}

TEST(Scenes, WritingTheCurrentSceneRunsNoActionAndTheLogIsKept) {
  TFormFixture f;
  TFormMain& form = f.Start();
  std::vector<std::pair<int, int>> log;
  form.SetOnSceneLog([&](TGameSceneValues o, TGameSceneValues n) { log.emplace_back(o, n); });
  form.SetScene(gsCompanyLogos);
  EXPECT_TRUE(log.empty());
  form.SetScene(gsSplash);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (std::pair<int, int>{gsCompanyLogos, gsSplash}));
}

TEST(Scenes, MapEnterAnnouncesANewIslandOnce) {
  TFormFixture f;
  TFormMain& form = f.Start();
  const auto fe = [&] { return form.FrontEnd().View(); };
  form.FrontEnd().OpenIsland(2);
  form.SetScene(gsMenu);
  form.SetScene(gsMap);
  EXPECT_TRUE(fe().IslandAnnounced[2]);
  EXPECT_TRUE(fe().IslandAnnounced[1]);
  EXPECT_TRUE(fe().StampsRunning);
  EXPECT_NE(fe().MapCommentPhase, 0);
  // Entered again: no message is left to announce.
  form.SetScene(gsMenu);
  form.SetScene(gsMap);
  EXPECT_FALSE(fe().StampsRunning);
  EXPECT_EQ(fe().MapCommentPhase, 0);
}

// A picture group freed and loaded again is drawn from its new pictures, right after its names
// were looked up (and so indexed) while it was first loaded.
TEST(PictureLoad, FreedAndReloadedGroupIsDrawnFromItsNewPictures) {
  TFormFixture f;
  f.AddGameFile("Images/Menu/MenuPanel.png", kTinyPng);
  f.AddGameFile("Images/Menu/WelcomePanel.png", kTinyPng);
  TFormMain& form = f.Start();
  std::vector<TRecordedDraw> draws;
  form.Images().OnRecordDraw = [&](const TRecordedDraw& d) { draws.push_back(d); };
  auto drawnTexture = [&](const std::string& name) -> plat::TTextureId {
    f.platform.Video().BeginScene();  // starts an empty list of quads
    DrawImage(name, 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
    const auto& quads = f.platform.PendingQuads();
    return quads.empty() ? 0 : quads.back().Texture;
  };
  form.LoadMenuImages();
  const TOmegaImageItem* first = form.Images().Find("MenuPanel");
  ASSERT_NE(first, nullptr);
  const plat::TTextureId firstTexture = first->Texture;
  EXPECT_EQ(drawnTexture("MenuPanel"), firstTexture);
  form.FreeMenuImages();
  EXPECT_EQ(form.Images().Find("MenuPanel"), nullptr);
  draws.clear();
  DrawImage("MenuPanel", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  EXPECT_TRUE(draws.empty());  // gone: nothing drawn
  form.LoadMenuImages();
  const TOmegaImageItem* again = form.Images().Find("MenuPanel");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->Texture, firstTexture);
  EXPECT_EQ(drawnTexture("MenuPanel"), again->Texture);
  EXPECT_NE(form.Images().Find("WelcomePanel"), nullptr);
}

// Nothing of the music is read before the first frame: the splash's track is opened when the
// logos end and it starts, the other tracks not at all.
TEST(Scenes, TheMusicIsOpenedWhenItFirstPlays) {
  TFormFixture f;
  for (const char* track : TMusicBox::kTrackFiles)
    f.AddGameFile(std::string("Music/") + track, {'O', 'g', 'g', 'S'});
  f.Start();
  auto music = [&] {
    std::vector<std::string> opened;
    for (const auto& [handle, stream] : f.platform.Streams())
      if (stream.Path.find("/Music/") != std::string::npos) opened.push_back(stream.Path);
    return opened;
  };
  EXPECT_TRUE(music().empty());
  ASSERT_TRUE(f.RunUntil(gsSplash));
  f.Frames(2);
  EXPECT_EQ(music(), (std::vector<std::string>{f.game.Path() + "/Music/Splash.ogg"}));
  EXPECT_TRUE(f.platform.Streams().at(f.form->Music().Stream(0)).Playing);
}

// Before the first frame only the pictures it draws are waited for, the white ground and the
// first logo; a later logo still decoding then is added by the frame that first draws it.
TEST(Scenes, TheFirstFrameWaitsOnlyForThePicturesItDraws) {
  TFormFixture f;
  const std::string pack = std::string(JW_GAME_DIR) + "/Images/Logo/";
  const std::vector<std::string> logos = plat::ListFiles(pack, ".jpg");
  ASSERT_EQ(logos.size(), 4u);  // three logos and the white ground
  for (const std::string& name : logos) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadFile(pack + name, bytes));
    f.AddGameFile("Images/Logo/" + name, bytes);
  }
  struct TGate {
    std::mutex Mutex;
    std::condition_variable Cv;
    bool Open = false;
  };
  auto gate = std::make_shared<TGate>();
  f.form = std::make_unique<TFormMain>(f.platform);
  TFormMain& form = *f.form;
  form.SetPictureDecoder(
      [gate](const std::string& path, bool jpeg, plat::TImageData& out, std::string& error) {
        if (path.find("/CompanyLogo1.jpg") == std::string::npos &&
            path.find("/WhiteRect.jpg") == std::string::npos) {
          std::unique_lock<std::mutex> lock(gate->Mutex);
          gate->Cv.wait_for(lock, std::chrono::seconds(30), [&] { return gate->Open; });
        }
        return plat::LoadPictureFile(path, jpeg, out, error);
      });
  const auto t0 = std::chrono::steady_clock::now();
  form.FormCreate();
  form.FormShow();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 5.0);
  EXPECT_NE(form.Images().Find("WhiteRect"), nullptr);
  EXPECT_NE(form.Images().Find("CompanyLogo1"), nullptr);
  EXPECT_EQ(form.Images().Find("CompanyLogo2"), nullptr);
  EXPECT_EQ(form.Images().Find("CompanyLogo3"), nullptr);
  {
    std::lock_guard<std::mutex> lock(gate->Mutex);
    gate->Open = true;
  }
  gate->Cv.notify_all();
  std::vector<std::string> drawn;
  form.Images().OnRecordDraw = [&](const TRecordedDraw& d) { drawn.push_back(d.Name); };
  std::set<int> seen;
  std::vector<std::string> missing;  // each picture a frame should have drawn and did not
  for (int frames = 0; form.Scene() == gsCompanyLogos && frames < 1000; ++frames) {
    const int current = form.Logos().Current();
    drawn.clear();
    form.OmegaTimer1Timer();
    std::vector<std::string> wanted{"WhiteRect"};
    for (int n : {current - 1, current})
      if (n >= 1 && n <= 3) {
        seen.insert(n);
        wanted.push_back("CompanyLogo" + std::to_string(n));
      }
    for (const std::string& name : wanted)
      if (std::find(drawn.begin(), drawn.end(), name) == drawn.end())
        missing.push_back(name + " at frame " + std::to_string(frames));
  }
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first " << missing.front();
  EXPECT_EQ(form.Scene(), gsSplash);
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(form.View().FailedImageCount, 0);
}
