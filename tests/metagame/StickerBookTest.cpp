// The upgrade book: pages, reveals, old pictures, the glow, the saved flags and which
// upgrade-scene pictures a page needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "metagame/StickerBookObjectsClass.h"

namespace {

class BookTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    for (int i = 1; i <= kStickerCount; ++i) {
      const std::string& name = book.Record(i).ImageName;
      if (!images->Find(name)) AddPicture(name, 100, 100);
    }
    for (const char* name : {"UpgPondFish", "UpgAnimalHeads", "UpgPanda2", "UpgPanda3"})
      AddPicture(name, 200, 50, 2, 1);
    AddPicture("UpgFarmAnimals", 100, 100);
    AddPicture("UpgPanda1", 100, 100);
    AddPicture("BookEffectShine", 100, 100);
    book.OnCheckIfObjectImageLoaded = [this](const std::string& n) { checked.push_back(n); };
  }
  void Frame() {
    book.DrawStickers();
    book.UpdateAnimations();
    book.DrawReplacedObjects();
    book.DrawRevealGlow();
  }
  void BuyAll() {
    for (int t = 2; t <= 21; ++t) book.RevealSticker(t);
  }

  TStickerBookObjects book{images.get()};
  std::vector<std::string> checked;
};

}  // namespace

TEST(StickerBook, TypesSoundsAndOldPages) {
  EXPECT_EQ(TStickerBookObjects::StickerTypeOf(1, 1), 2);
  EXPECT_EQ(TStickerBookObjects::StickerTypeOf(2, 3), 8);  // conversation 8 follows it
  EXPECT_EQ(TStickerBookObjects::StickerTypeOf(5, 4), 21);
  EXPECT_EQ(TStickerBookObjects::IslandOfType(13), 3);
  EXPECT_EQ(TStickerBookObjects::IslandOfType(1), 0);
  EXPECT_STREQ(TStickerBookObjects::UpgradeSound(8), "Upg_TreeConsruction");
  EXPECT_STREQ(TStickerBookObjects::UpgradeSound(21), "Upg_Wind");
  EXPECT_EQ(TStickerBookObjects::UpgradeSound(1), nullptr);
  EXPECT_EQ(TStickerBookObjects::OldPageOf(14), 3);
  EXPECT_EQ(TStickerBookObjects::OldPageOf(2), -1);
  TStickerBookObjects book{nullptr};
  EXPECT_EQ(book.Record(15).ImageName, "Upg3-4b");
  EXPECT_TRUE(book.Record(15).IsOldObject);
  EXPECT_EQ(book.Record(15).Alpha, 255);
  EXPECT_FLOAT_EQ(book.Record(10).Scale, 2.0f);
  EXPECT_EQ(book.Record(32).ImageName, "Zeppelin");
}

TEST_F(BookTest, PagesFollowTheIslandUntilTheBookIsFull) {
  std::vector<int> fog;
  book.OnFogSetup = [&](int32_t top, int32_t step, int32_t add) {
    EXPECT_EQ(top, 250);
    EXPECT_EQ(step, 2);
    fog.push_back(add);
  };
  book.SelectPageForIsland(3);
  EXPECT_EQ(book.BackgroundName(), "ciBG3");
  EXPECT_EQ(book.PageNumber(), 3);
  book.SelectPageForIsland(9);
  EXPECT_EQ(book.PageIdx(), 0);
  EXPECT_EQ(fog, (std::vector<int>{50, 55}));
  BuyAll();
  EXPECT_TRUE(book.AllStickersShown());
  for (int i = 1; i <= 5; ++i) {
    book.SelectPageForIsland(i);
    EXPECT_EQ(book.BackgroundName(), "ciBG5") << i;
  }
}

TEST_F(BookTest, EarlierIslandsAreInThePagePainting) {
  book.RevealSticker(2);  // island 1 slot 1
  book.RevealSticker(6);  // island 2 slot 1: two pictures
  book.SelectPageForIsland(2);
  draws.clear();
  Frame();
  EXPECT_TRUE(DrawsOf("Upg1-1").empty());
  ASSERT_EQ(DrawsOf("Upg2-1a").size(), 1u);
  EXPECT_EQ(DrawsOf("Upg2-1a")[0].Alpha, 3);  // fading in by 3
  EXPECT_EQ(DrawsOf("Upg2-1b")[0].X, 916);
  book.SelectPageForIsland(1);
  draws.clear();
  Frame();
  EXPECT_EQ(DrawsOf("Upg1-1").size(), 1u);
  EXPECT_EQ(DrawsOf("Upg2-1a").size(), 1u);
  EXPECT_EQ(checked, (std::vector<std::string>{"Upg1-1", "Upg2-1a", "Upg2-1b"}));
}

TEST_F(BookTest, OldPicturesVanishAtOnceOrBlinkAway) {
  book.SelectPageForIsland(4);
  draws.clear();
  Frame();
  EXPECT_EQ(DrawsOf("Upg4-1").size(), 1u);  // the old picture of its own page
  EXPECT_FLOAT_EQ(DrawsOf("Upg4-1")[0].ScaleX, 5.0f);
  book.RevealStickerType(14);
  draws.clear();
  Frame();
  EXPECT_TRUE(DrawsOf("Upg4-1").empty());

  // Island 3 slot 4: the new picture fades in while the old one blinks three times and
  // fades out over 128 frames.
  book.SelectPageForIsland(3);
  book.RevealStickerType(13);
  std::vector<bool> oldShown;
  int frames = 0;
  for (; frames < 300; ++frames) {
    draws.clear();
    Frame();
    int oldDraws = 0;
    for (const auto& d : DrawsOf("Upg3-4b")) oldDraws += d.Blend == 0;
    oldShown.push_back(oldDraws > 0);
    if (book.Record(15).OldAlpha == 0) break;
  }
  EXPECT_EQ(frames + 1, 128);
  int hiddenRuns = 0;
  for (size_t i = 1; i < oldShown.size(); ++i) hiddenRuns += oldShown[i - 1] && !oldShown[i];
  EXPECT_EQ(hiddenRuns, 3);
  EXPECT_EQ(book.Record(14).Alpha, 255);  // "Upg3-4a" in full
}

TEST_F(BookTest, GlowLastsAbout172FramesAndEndsWithItsSound) {
  book.RevealStickerType(3);
  int frames = 0;
  while (book.GlowRunning() && frames < 400) {
    draws.clear();
    book.DrawStickers();
    book.DrawRevealGlow();
    ++frames;
    if (frames == 1) {
      int additive = 0;
      for (const auto& d : DrawsOf("Upg1-2"))
        if (d.Blend == 2) {
          ++additive;
          EXPECT_EQ(d.Blue, 0);
          EXPECT_EQ(d.Green, 255);
        }
      EXPECT_EQ(additive, 1);
    }
  }
  EXPECT_NEAR(frames, 172, 1);
  EXPECT_EQ(Plays("Upg_Pond"), 1);
  for (int i = 0; i < 10; ++i) book.DrawRevealGlow();
  EXPECT_EQ(Plays("Upg_Pond"), 1);

  // The completed book: no glow, no sound.
  book.RevealStickerType(1);
  EXPECT_FALSE(book.GlowRunning());
  EXPECT_TRUE(book.IsTypeShown(1));
  // The book's own shine is additive and follows its pulse.
  draws.clear();
  book.UpdateAnimations();
  ASSERT_EQ(DrawsOf("BookEffectShine").size(), 1u);
  EXPECT_EQ(DrawsOf("BookEffectShine")[0].Blend, 2);
  EXPECT_EQ(DrawsOf("BookEffectShine")[0].X, 293);
}

TEST_F(BookTest, AnimalsComeWithTheirUpgradeOnTheirPage) {
  int waves = 0;
  book.OnDrawWaves = [&] { ++waves; };
  book.SelectPageForIsland(1);
  book.RevealSticker(3);  // the pond: its fish and the waves
  // The fish come once the pond is in full (255 at 3 a frame), fading in by 6.
  int frames = 0;
  std::vector<TRecordedDraw> fish;
  while (fish.empty() && frames < 200) {
    draws.clear();
    Frame();
    ++frames;
    fish = DrawsOf("UpgPondFish");
  }
  EXPECT_EQ(frames, 85);
  ASSERT_EQ(fish.size(), 4u);
  EXPECT_EQ(fish[2].X, 285);
  EXPECT_EQ(fish[2].Pattern, 2);
  EXPECT_FLOAT_EQ(fish[2].CenterX, -3.0f);
  EXPECT_EQ(fish[0].Alpha, 6);
  EXPECT_EQ(waves, 85);
  // On page 2 the pond is in the painting: the fish are drawn there only on page 1.
  book.SelectPageForIsland(2);
  draws.clear();
  Frame();
  EXPECT_TRUE(DrawsOf("UpgPondFish").empty());
  EXPECT_EQ(waves, 85);  // the waves belong to page 1
}

TEST_F(BookTest, ShownFlagsRoundTripAndBoughtSlotsAreNeverLost) {
  book.RevealSticker(13);
  TStickerShownFlags flags{};
  book.GetShownFlags(flags);
  EXPECT_TRUE(flags[13]);
  EXPECT_TRUE(flags[14]);
  TStickerBookObjects other{nullptr};
  other.SetShownFlags(flags);
  EXPECT_EQ(other.Record(14).Alpha, 255);  // shown new picture in full
  EXPECT_EQ(other.Record(15).Alpha, 0);    // its old picture gone
  EXPECT_EQ(other.Record(24).Alpha, 255);  // an old picture not yet replaced

  // A save made after the purchase but before its reveal: the bought flags bring the
  // stickers back, and all twenty complete the book.
  bool bought[5][4] = {};
  bought[1][2] = true;
  other.ShowBoughtStickers(bought);
  EXPECT_TRUE(other.IsTypeShown(8));
  EXPECT_EQ(other.Record(6).Alpha, 255);
  EXPECT_FALSE(other.IsTypeShown(1));
  for (auto& i : bought)
    for (bool& b : i) b = true;
  other.ShowBoughtStickers(bought);
  EXPECT_TRUE(other.AllStickersShown());
  EXPECT_TRUE(other.IsTypeShown(1));
}

TEST_F(BookTest, PicturesNeededForThePage) {
  book.SelectPageForIsland(3);
  EXPECT_TRUE(book.IsObjectImageNeeded("Upg3-4b"));    // old, not replaced, its page
  EXPECT_FALSE(book.IsObjectImageNeeded("Upg4-1"));    // old of another page
  EXPECT_FALSE(book.IsObjectImageNeeded("Upg3-1"));    // not bought
  EXPECT_TRUE(book.IsObjectImageNeeded("UpgPanda1"));  // no sticker carries it
  book.RevealSticker(10);
  book.RevealSticker(2);
  EXPECT_TRUE(book.IsObjectImageNeeded("Upg3-1"));
  EXPECT_FALSE(book.IsObjectImageNeeded("Upg1-1"));  // in the painting of page 3
  book.RevealSticker(13);
  EXPECT_FALSE(book.IsObjectImageNeeded("Upg3-4b"));
  EXPECT_FALSE(book.IsObjectImageNeeded("Zeppelin"));
  book.RevealSticker(1);
  EXPECT_TRUE(book.IsObjectImageNeeded("Zeppelin"));
}
