// Which upgrade-scene pictures are loaded, when the book is restored, and on-demand loads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "metagame/UpgradeScenePicturesClass.h"
#include "platform/Files.h"
#include "tests/common/TempDir.h"

TEST(UpgradeScenePictures, LoadsWhatThePageNeedsAndRestoresOnce) {
  TTempDir dir;
  for (const char* f : {"Upg1-1.png", "Upg4-1.png", "Upg3-4b.png", "Zeppelin.png",
                        "UpgSceneClouds.png", "Notes.txt"})
    ASSERT_TRUE(plat::WriteFileAtomic(dir.File(f), "x", 1));
  TStickerBookObjects book{nullptr};
  TUpgradeScenePictures pictures(book);
  pictures.Folder = dir.Path() + "/";
  std::vector<std::string> loaded;
  std::set<std::string> group;
  int frees = 0, restores = 0;
  pictures.OnLoadFile = [&](const std::string& f) {
    loaded.push_back(f);
    group.insert(f.substr(0, f.size() - 4));
  };
  pictures.OnGroupHolds = [&](const std::string& n) { return group.count(n) > 0; };
  pictures.OnFreeGroup = [&] {
    ++frees;
    group.clear();
  };
  pictures.OnRestoreBook = [&](TStickerBookObjects& b) {
    ++restores;
    TStickerShownFlags flags{};
    flags[2] = true;  // "Upg1-1" was bought
    b.SetShownFlags(flags);
    b.SelectPageForIsland(3);
  };

  pictures.Reload(true);
  // Page 3: the old bamboo picture and the scene pictures; island 1's sticker is painted
  // into this page and the old picture of page 4 is not on it.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Upg3-4b.png", "UpgSceneClouds.png"}));
  EXPECT_EQ(restores, 1);
  pictures.Reload(true);
  EXPECT_EQ(restores, 1);  // only once per chosen player
  EXPECT_EQ(frees, 2);

  // A reveal loads its picture once; a picture the group holds is not loaded again.
  loaded.clear();
  book.OnCheckIfObjectImageLoaded = [&](const std::string& n) { pictures.EnsureLoaded(n); };
  book.RevealSticker(1);
  book.RevealSticker(13);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Zeppelin.png", "Upg3-4a.png"}));
}
