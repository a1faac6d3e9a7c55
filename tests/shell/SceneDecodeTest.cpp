// A scene's picture group decoded on workers while the fade to it runs, then added as the scene
// loads it: the same pictures in the folder's order, unreadable ones counted, as a load without
// the head start gives. The scene is entered when they are ready, and a decode that never ends
// holds it only for a while. The splash waits for its pictures the same way. Over the whole game,
// no picture a scene change loads is decoded on the game's thread or after the fade's darkest
// frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ImageDecode.h"
#include "platform/PictureDecodePool.h"
#include "tests/common/PackGame.h"
#include "tests/shell/FormFixture.h"

namespace {

struct TMenuLoad {
  std::vector<std::string> Order;  // the menu folder's pictures in the list, in order
  int Failed = 0;
  bool Prefetched = false;
};

TMenuLoad LoadMenu(bool ahead) {
  TFormFixture f;
  for (const char* name : {"Alpha", "Broken", "Gamma", "Delta"})
    f.AddGameFile(std::string("Images/Menu/") + name + ".png",
                  std::string(name) == "Broken" ? std::vector<uint8_t>{1, 2, 3} : kTinyPng);
  TFormMain& form = f.Start();
  const int failedBefore = form.View().FailedImageCount;
  TMenuLoad load;
  form.SetSceneHoldMicros(600000000);  // held until ready, however slow the machine
  form.FadeToScene(gsMenu);
  load.Prefetched = form.View().SceneDecodeRunning;
  if (!ahead) form.DropSceneDecode();  // the load decodes on its own
  EXPECT_TRUE(f.RunUntil(gsMenu));
  for (int i = 0; i < form.Images().Count(); ++i) {
    const std::string& name = form.Images().Item(i)->Name;
    if (name == "Alpha" || name == "Gamma" || name == "Delta") load.Order.push_back(name);
  }
  load.Failed = form.View().FailedImageCount - failedBefore;
  return load;
}

TEST(SceneDecode, TheMenuGroupDecodedDuringTheFadeIsTheOneLoadedWithout) {
  const TMenuLoad ahead = LoadMenu(true), plain = LoadMenu(false);
  EXPECT_TRUE(ahead.Prefetched);
  const std::vector<std::string> sorted = {"Alpha", "Delta", "Gamma"};
  EXPECT_EQ(plain.Order, sorted);
  EXPECT_EQ(ahead.Order, plain.Order);
  EXPECT_GE(plain.Failed, 1);  // the broken one (and what else the fixture lacks)
  EXPECT_EQ(ahead.Failed, plain.Failed);
}

// A decoder whose named file is decoded only when the gate opens.
struct TGate {
  std::mutex Mutex;
  std::condition_variable Cv;
  bool Open = false;
  std::atomic<int> Waiting{0};
  void Release() {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Open = true;
    }
    Cv.notify_all();
  }
};

TEST(SceneDecode, TheSceneIsEnteredWhenItsPicturesAreReadyAndANeverEndingDecodeDoesNotHangIt) {
  for (const bool release : {true, false}) {
    SCOPED_TRACE(release ? "released" : "never released");
    TFormFixture f;
    for (const char* name : {"Alpha", "Gamma"})
      f.AddGameFile(std::string("Images/Menu/") + name + ".png", kTinyPng);
    TFormMain& form = f.Start();
    auto gate = std::make_shared<TGate>();
    form.SetPictureDecoder(
        [gate](const std::string& path, bool jpeg, plat::TImageData& out, std::string& error) {
          if (path.find("/Gamma.png") != std::string::npos) {
            ++gate->Waiting;
            std::unique_lock<std::mutex> lock(gate->Mutex);
            gate->Cv.wait(lock, [&] { return gate->Open; });
          }
          return plat::LoadPictureFile(path, jpeg, out, error);
        });
    // Held until the gate opens; never released, for a fifth of a second of real time.
    form.SetSceneHoldMicros(release ? 600000000 : 200000);
    form.FadeToScene(gsMenu);
    int frames = 0;
    for (; frames < 60; ++frames) form.OmegaTimer1Timer();
    if (release || form.Scene() != gsMenu) {  // (a slow machine may have spent the time)
      EXPECT_NE(form.Scene(), gsMenu);        // held at the darkest frame
      EXPECT_EQ(form.View().TransitionHeldFrames, 60 - 20);
    }
    EXPECT_EQ(gate->Waiting, 1);
    if (release) {
      gate->Release();
      ASSERT_TRUE(form.WaitSceneDecode(20000000));
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (; frames < 1000000 && form.Scene() != gsMenu; ++frames) form.OmegaTimer1Timer();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(form.Scene(), gsMenu);
    EXPECT_LT(seconds, 20);  // the bound, not the decode, ends the hold
    if (release) {
      EXPECT_EQ(frames, 61);  // the frame after the gate opened
      EXPECT_NE(form.Images().Find("Gamma"), nullptr);
    } else {
      EXPECT_GT(frames, 21);
      EXPECT_EQ(form.Images().Find("Gamma"), nullptr);  // the game goes on without it
      EXPECT_TRUE(form.LoadedImages().Find(lgMenu, "Alpha"));
    }
    gate->Release();  // the worker may end
  }
}

// The splash's pictures are decoded on the workers while the logos show, and the splash comes
// once they are ready: the logos' last frame decodes nothing on the game's thread.
TEST(SceneDecode, TheSplashComesOnceItsPicturesAreDecodedWhileTheLogosShow) {
  TFormFixture f;
  f.AddGameFile("Images/Splash/SplashBG.jpg", {1, 2, 3});
  f.AddGameFile("Images/Splash/LoadingBarFill.png", kTinyPng);
  TFormMain& form = f.Start();
  auto gate = std::make_shared<TGate>();
  auto onMain = std::make_shared<std::atomic<int>>(0);
  const std::thread::id main = std::this_thread::get_id();
  form.SetPictureDecoder([gate, onMain, main](const std::string& path, bool jpeg,
                                              plat::TImageData& out, std::string& error) {
    if (path.find("/Splash/") == std::string::npos)
      return plat::LoadPictureFile(path, jpeg, out, error);
    if (std::this_thread::get_id() == main) {
      ++*onMain;
    } else {
      ++gate->Waiting;
      std::unique_lock<std::mutex> lock(gate->Mutex);
      gate->Cv.wait(lock, [&] { return gate->Open; });
    }
    out.Width = out.Height = 1;
    out.Pixels = {1, 2, 3, 255};
    return true;
  });
  form.SetSceneHoldMicros(600000000);
  f.Frames(1000);  // the logos are long over
  EXPECT_EQ(form.Scene(), gsCompanyLogos);
  EXPECT_EQ(gate->Waiting, 2);
  gate->Release();
  ASSERT_TRUE(f.RunUntil(gsSplash, 100));
  EXPECT_NE(form.Images().Find("SplashBG"), nullptr);
  EXPECT_NE(form.Images().Find("LoadingBarFill"), nullptr);
  EXPECT_EQ(*onMain, 0);
}

// The video's own form of each picture is made on the workers with the decode, for a scene's
// group decoded ahead, a group decoded as it is loaded and the bulk load alike: the game's
// thread only adds what they made.
TEST(SceneDecode, PicturesAreMadeIntoTheVideosFormOnTheWorkers) {
  struct TMade : plat::TPreparedPicture {};
  for (const char* load : {"ahead", "as loaded", "bulk"}) {
    SCOPED_TRACE(load);
    TFormFixture f;
    const std::string bulk = load == std::string("bulk") ? "Images/" : "Images/Menu/";
    for (const char* name : {"Alpha", "Gamma", "Delta"})
      f.AddGameFile(bulk + name + ".png", kTinyPng);
    const std::thread::id main = std::this_thread::get_id();
    auto onMain = std::make_shared<std::atomic<int>>(0);
    f.platform.SetPictureMaker([main, onMain](plat::TImageData& picture) {
      if (std::this_thread::get_id() == main) ++*onMain;
      picture.Prepared = std::make_shared<TMade>();
    });
    TFormMain& form = f.Start();
    form.SetSceneHoldMicros(600000000);
    if (bulk == "Images/") {
      form.LoadLateImages();
      ASSERT_TRUE(f.FramesUntil([&] { return !form.View().BulkLoadRunning; }, 100000));
    } else {
      form.FadeToScene(gsMenu);
      if (load == std::string("as loaded")) form.DropSceneDecode();
      ASSERT_TRUE(f.RunUntil(gsMenu));
    }
    for (const char* name : {"Alpha", "Gamma", "Delta"}) {
      const TOmegaImageItem* item = form.Images().Find(name);
      ASSERT_NE(item, nullptr) << name;
      EXPECT_TRUE(f.platform.TexturePrepared(item->Texture)) << name;
    }
    EXPECT_EQ(*onMain, 0);
  }
}

// Over the whole game played by the bot: every picture decoded while a faded change runs (and
// the three frames after it) is decoded on a worker and begun before the darkest frame, and each
// faded switch comes when every decode begun so far has ended.
TEST(SceneDecode, NoSceneChangeOfTheGameDecodesAPictureOnItsOwnFrames) {
  TPackGame game(5);
  TFormMain& form = *game.form;
  struct TShared {
    std::atomic<int> Phase{0};  // 0 no change, 1 closing, 2 switched or opening
    std::atomic<int> Started{0}, Ended{0};
    std::mutex Mutex;
    std::vector<std::string> Faults;
  };
  auto shared = std::make_shared<TShared>();
  form.SetSceneHoldMicros(600000000);  // held until ready, however slow the machine
  const std::thread::id main = std::this_thread::get_id();
  form.SetPictureDecoder([shared, main](const std::string& path, bool jpeg, plat::TImageData& out,
                                        std::string& error) {
    const int phase = shared->Phase;
    const bool onMain = std::this_thread::get_id() == main;
    if (phase != 0 && (onMain || phase == 2)) {
      std::lock_guard<std::mutex> lock(shared->Mutex);
      shared->Faults.push_back(path + (onMain ? " on the game's thread" : " after the switch"));
    }
    ++shared->Started;
    const bool ok = plat::LoadPictureFile(path, jpeg, out, error);
    ++shared->Ended;
    return ok;
  });
  std::map<TGameSceneValues, int> changes;
  int unfinished = 0;
  form.SetOnSceneLog([&](TGameSceneValues, TGameSceneValues scene) {
    if (!form.View().TransitionActive) return;
    ++changes[scene];
    if (shared->Started != shared->Ended) ++unfinished;
    shared->Phase = 2;  // what the scene's entry decodes now comes too late
  });
  TAutoPlayBot bot(form, 1, [](const std::string&) {});
  int after = 99;
  game.Play(bot, 20000, [&] {
    const bool active = form.View().TransitionActive && form.Scene() > gsSplash;
    if (active) after = 0;
    shared->Phase = active && form.View().TransitionClosing ? 1 : after++ <= 3 ? 2 : 0;
  });
  EXPECT_TRUE(bot.Done());
  for (TGameSceneValues scene : {gsOpeningStory, gsMenu, gsMap, gsObjectiveInfo, gsStickerBook})
    EXPECT_GE(changes[scene], 1) << "no faded change to scene " << scene;
  EXPECT_EQ(unfinished, 0);
  std::lock_guard<std::mutex> lock(shared->Mutex);
  EXPECT_TRUE(shared->Faults.empty()) << shared->Faults.size() << " such as " << shared->Faults[0];
}

}  // namespace
