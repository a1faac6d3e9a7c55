// A scene's picture group decoded on workers while the fade to it runs, then added as the scene
// loads it: the same pictures in the folder's order, unreadable ones counted, as a load without
// the head start gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  const int failedBefore = form.FailedImageCount;
  TMenuLoad load;
  form.FadeToScene(gsMenu);
  load.Prefetched = form.SceneDecodeQueue != nullptr;
  if (!ahead) form.SceneDecodeQueue.reset();  // the load decodes on its own
  EXPECT_TRUE(f.RunUntil(gsMenu));
  EXPECT_EQ(form.SceneDecodeQueue, nullptr);  // taken by the menu's load
  for (int i = 0; i < form.OmegaImageList1->Count(); ++i) {
    const std::string& name = form.OmegaImageList1->Item(i)->Name;
    if (name == "Alpha" || name == "Gamma" || name == "Delta") load.Order.push_back(name);
  }
  load.Failed = form.FailedImageCount - failedBefore;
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

}  // namespace
