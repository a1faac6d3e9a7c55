// The upgrade book in the main window: a purchase through the strip's buttons from the click
// to the conversation, a completed island's bonus and the way to the ending, and the book's
// stickers through the save.
#include <gtest/gtest.h>

#include "board/JackpotScoreClass.h"
#include "effects/BounceDustEffectClass.h"
#include "effects/GeneralShineClass.h"
#include "effects/LirrelPocketClass.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/VoicePlayerClass.h"
#include "metagame/ChapterDialogClass.h"
#include "metagame/StickerBookObjectsClass.h"
#include "tests/common/SoundLog.h"
#include "tests/shell/FormFixture.h"

namespace {

struct TBookFixture : TFormFixture {
  TFormMain& StartWithPlayer() {
    TFormMain& f = StartWithPackPricesAndPlayer();
    EXPECT_FALSE(f.View().TransitionBusy);
    // The purchase is what these tests look at: no welcome page or conversation first.
    f.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.TutorialEnabled = false; });
    f.ApplySoundSettings();
    return f;
  }
  TBuySlots& Shop() { return form->Shop(); }
  TMetaGame& Meta() { return form->MetaGame(); }
  void OpenBookWithStripShown() {
    form->SetScene(gsStickerBook);
    ASSERT_TRUE(
        FramesUntil([&] { return Meta().View().BuySlotsPanelState == TPanelMover::psShown; }, 200));
  }
  TPlayerSaveRecord ReadSave() {
    TPlayerSaveRecord rec;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::ReadFile(SaveDir() + "PLAYER.sav", bytes));
    EXPECT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), rec));
    return rec;
  }
  static bool SavedTypeShown(const TPlayerSaveRecord& rec, int type) {
    TStickerShownFlags flags;
    for (int i = 0; i < kStickerCount; ++i) flags[size_t(i)] = rec.StickerShown[i];
    TStickerBookObjects book{nullptr};
    book.SetShownFlags(flags);
    return book.IsTypeShown(type);
  }
};

TElementsCount Plus(const TElementsCount& a, float add) {
  TElementsCount r = a;
  for (int k = 0; k < 5; ++k) r[k] += add;
  return r;
}

}  // namespace

TEST(Book, PurchaseRunsFromTheClickThroughTheCheerToItsConversation) {
  TBookFixture f;
  TFormMain& form = f.StartWithPlayer();
  TSoundLog sounds(f.platform, &form.Images(), {"Scoring", "MannaNotify3"});
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.SoundVolume = 60; });
  TBuySlots& shop = f.Shop();
  const TElementsCount price = shop.PriceTable(1, 1);
  ASSERT_GT(price[elFruit], 0.0f) << "the pack's prices";
  shop.SetOwnedElements(Plus(price, 5));
  f.OpenBookWithStripShown();
  EXPECT_EQ(shop.Left, 358);
  EXPECT_EQ(shop.Top, 685);
  EXPECT_EQ(sounds.Plays("MannaNotify3"), 1);  // the one affordable slot, announced once
  const TButtonView buy = f.Meta().View().BuyButtons[1];
  ASSERT_TRUE(buy.Enabled);
  ASSERT_FALSE(f.Meta().View().BuyButtons[2].Enabled);  // locked behind slot 1

  f.Click(buy);
  EXPECT_TRUE(shop.IsSlotBought(1, 1));
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(shop.OwnedElements()[k], 5.0f) << "kind " << k;
  EXPECT_FALSE(shop.Enabled);
  EXPECT_FALSE(f.Meta().View().StickerTypeShown[2]);
  // The strip slides 140 px down at 4 px a frame; the cheer starts in the frame it is away
  // and peaks on its 16th frame with the reveal, the sound and the save.
  f.Frames(34);
  EXPECT_FALSE(form.Effects().SmallLirrelCheering());
  f.Frames(1);
  EXPECT_EQ(f.Meta().View().BuySlotsPanelState, TPanelMover::psHidden);
  EXPECT_TRUE(form.Effects().SmallLirrelCheering());
  f.Frames(14);
  EXPECT_FALSE(f.Meta().View().StickerTypeShown[2]);
  EXPECT_FALSE(TBookFixture::SavedTypeShown(f.ReadSave(), 2));
  f.Frames(1);
  EXPECT_TRUE(f.Meta().View().StickerTypeShown[2]);
  EXPECT_EQ(sounds.Plays("Scoring"), 1);
  const TPlayerSaveRecord saved = f.ReadSave();
  EXPECT_TRUE(saved.SlotBought[0]);
  EXPECT_TRUE(TBookFixture::SavedTypeShown(saved, 2));
  EXPECT_FALSE(TBookFixture::SavedTypeShown(saved, 3));

  // 3500 ms after the cheer began, conversation 2 with the music lowered from 50 to 35.
  ASSERT_TRUE(f.FramesUntil([&] { return f.Meta().View().DialogActive; }, 200));
  EXPECT_EQ(f.Meta().View().Conversation, 2);
  EXPECT_TRUE(f.Meta().View().ChapterDialogSkipButton.Visible);
  EXPECT_EQ(form.View().MusicVolume, 35);
  ASSERT_TRUE(f.FramesUntil([&] { return f.Meta().View().DialogBalloonsRunning; }, 200));
  const TCharacterSide speaker = f.Meta().View().Speaker;
  EXPECT_EQ(form.View().VoiceVolume, speaker == csBravik ? 60 : 51);

  // While it runs, the shop takes no click; the skip button ends it.
  f.Click(f.Meta().View().BuyButtons[2]);
  EXPECT_FALSE(shop.IsSlotBought(1, 2));
  f.Click(f.Meta().View().ChapterDialogSkipButton);
  ASSERT_TRUE(f.FramesUntil([&] { return !f.Meta().View().DialogActive; }, 200));
  EXPECT_FALSE(f.Meta().View().ChapterDialogSkipButton.Visible);
  EXPECT_TRUE(shop.Enabled);
  EXPECT_EQ(form.View().MusicVolume, 50);
  // A later hiding of the strip (leaving the book) never replays the cheer.
  f.Frames(150);
  form.Scenes().StartLeaving(gsStickerBook, gsMenu);
  ASSERT_TRUE(f.FramesUntil(
      [&] { return f.Meta().View().BuySlotsPanelState == TPanelMover::psHidden; }, 200));
  EXPECT_FALSE(form.Effects().SmallLirrelCheering());
  f.Frames(200);
  EXPECT_EQ(sounds.Plays("Scoring"), 1);
  EXPECT_FALSE(f.Meta().View().DialogActive);
}

TEST(Book, TheBurstBehindPlayFollowsTheSlidingStrip) {
  TBookFixture f;
  TFormMain& form = f.StartWithPlayer();
  const TGeneralShine& shine = form.Effects().ComponentsForTest().GeneralShine;
  form.SetScene(gsStickerBook);
  int frames = 0;
  do {
    f.Frames(1);
    const TPoint p = f.Meta().View().BuySlotsPanelPos;
    ASSERT_EQ(shine.Left, p.X + 916) << "frame " << frames;
    ASSERT_EQ(shine.Top, p.Y - 13) << "frame " << frames;
    EXPECT_EQ(f.Meta().View().BookPlayButton.Left, p.X + 934);
  } while (f.Meta().View().BuySlotsPanelState != TPanelMover::psShown && ++frames < 200);
  EXPECT_EQ(f.Meta().View().BuySlotsPanelState, TPanelMover::psShown);
  EXPECT_EQ(shine.Left, 311 + 916);
  EXPECT_EQ(shine.Top, 644 - 13);
}

TEST(Book, ThePocketStarTrailsDustThroughItsFlight) {
  TBookFixture f;
  TFormMain& form = f.StartWithPlayer();
  TLirrelPocket& pocket = form.Round().PocketForTest();
  const TBounceDustEffect& dust = form.Effects().ComponentsForTest().BounceDustEffect;
  form.Effects().ClearBounceDust();
  pocket.Left = 25;
  pocket.Top = 6;
  TElementsCount price{};
  price[elFruit] = 10;
  pocket.SetSlotPrices({TElementsCount{}, price, TElementsCount{}, TElementsCount{}});
  pocket.SetAmounts(price);
  ASSERT_EQ(pocket.StarState(), TLirrelPocket::ssFlyingIn);
  pocket.Draw();
  // The first puffs stand at the star's start on the screen, less (12, 14).
  ASSERT_EQ(dust.ActiveCount(), TBounceDustEffect::kPerBurst);
  for (int slot = 1; slot <= TBounceDustEffect::kPerBurst; ++slot) {
    const auto& p = dust.Particle(slot);
    EXPECT_GE(p.X, 1037 + 25 - 12);
    EXPECT_LE(p.X, 1037 + 25 - 12 + 8);
    EXPECT_GE(p.Y, 704 + 6 - 14);
    EXPECT_LE(p.Y, 704 + 6 - 14 + 4);
  }
  // One burst for each of the flight's 31 frames, none once it has arrived.
  int frames = 1;
  while (pocket.StarState() == TLirrelPocket::ssFlyingIn && frames < 100) {
    pocket.Draw();
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(dust.ActiveCount(), 31 * TBounceDustEffect::kPerBurst);
  pocket.Draw();
  EXPECT_EQ(dust.ActiveCount(), 31 * TBounceDustEffect::kPerBurst);
}

TEST(Book, LastSlotOfAnIslandAddsItsBonusAfterTheConversation) {
  struct TCase {
    int island;
    TElementsCount bonus;
  };
  const TCase cases[] = {{1, {155, 0, 0, 0, 8}},
                         {2, {105, 0, 0, 0, 12}},
                         {3, {110, 20, 0, 0, 9}},
                         {4, {144, 41, 0, 0, 5}},
                         {5, {153, 21, 1, 0, 14}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("island " + std::to_string(c.island));
    TBookFixture f;
    TFormMain& form = f.StartWithPlayer();
    TSoundLog sounds(f.platform, &form.Images(),
                     {"ChapterComplete1", "ChapterComplete3", "AllComplete"});
    TBuySlots& shop = f.Shop();
    bool bought[5][4] = {};
    for (int i = 1; i <= c.island; ++i)
      for (int s = 1; s <= 4; ++s) bought[i - 1][s - 1] = i < c.island || s < 4;
    shop.SetBoughtFlags(bought);
    shop.IslandIdx = uint8_t(c.island);
    shop.LevelIdx = 3;
    shop.SetOwnedElements(shop.PriceTable(c.island, 4));
    f.OpenBookWithStripShown();
    f.Click(f.Meta().View().BuyButtons[4]);
    ASSERT_TRUE(shop.IsIslandComplete());
    ASSERT_TRUE(f.FramesUntil([&] { return f.Meta().View().DialogActive; }, 300));
    EXPECT_EQ(f.Meta().View().Conversation, c.island * 4 + 1);
    EXPECT_EQ(shop.OwnedElements(), TElementsCount{});  // the bonus waits for the end
    f.Click(f.Meta().View().ChapterDialogSkipButton);
    ASSERT_TRUE(f.FramesUntil([&] { return !f.Meta().View().DialogActive; }, 200));
    EXPECT_EQ(shop.OwnedElements(), c.bonus);
    EXPECT_EQ(f.Meta().IsBookComplete(), c.island == 5);
    if (c.island == 1) {
      EXPECT_EQ(sounds.Plays("ChapterComplete1"), 1);
    } else if (c.island == 3) {
      EXPECT_EQ(sounds.Plays("ChapterComplete3"), 1);
    }
    if (c.island != 5) {
      // Play opens the next island on the map, where it is announced.
      f.Click(f.Meta().View().BookPlayButton);
      ASSERT_TRUE(f.RunUntil(gsMap, 200));
      EXPECT_TRUE(form.FrontEnd().View().IslandOpened[size_t(c.island + 1)]);
      EXPECT_EQ(form.FrontEnd().View().SelectedIsland, c.island + 1);
      continue;
    }
    EXPECT_EQ(sounds.Plays("AllComplete"), 1);
    EXPECT_EQ(f.Meta().View().BookProgress, 100);
    // With the book complete, Play starts the last conversation, and its end the ending.
    f.Frames(150);
    f.Click(f.Meta().View().BookPlayButton);
    ASSERT_TRUE(f.Meta().View().DialogActive);
    EXPECT_EQ(f.Meta().View().Conversation, 22);
    f.Click(f.Meta().View().ChapterDialogSkipButton);
    EXPECT_TRUE(f.RunUntil(gsEndingStory, 300));
  }
}

TEST(Book, StickersComeBackFromTheSaveWithThoseOfBoughtSlots) {
  TBookFixture f;
  TFormMain& form = f.StartWithPlayer();
  // Slot 1-2's sticker is saved; slot 1-1 was bought but the window closed before its
  // reveal: its sticker is not lost.
  TPlayerSaveRecord rec = f.ReadSave();
  TStickerBookObjects book{nullptr};
  book.RevealSticker(TStickerBookObjects::StickerTypeOf(1, 2));
  TStickerShownFlags flags;
  book.GetShownFlags(flags);
  for (int i = 0; i < kStickerCount; ++i) rec.StickerShown[i] = flags[size_t(i)];
  rec.SlotBought[0] = rec.SlotBought[1] = true;
  ASSERT_TRUE(plat::WriteFileAtomic(f.SaveDir() + "PLAYER.sav", EncodeSaveRecord(rec)));
  form.LoadPlayerSave();
  form.SetScene(gsPlayerSelect);
  form.SetScene(gsMenu);
  const auto shown = [&](int type) { return f.Meta().View().StickerTypeShown[size_t(type)]; };
  EXPECT_TRUE(shown(TStickerBookObjects::StickerTypeOf(1, 1)));
  EXPECT_TRUE(shown(TStickerBookObjects::StickerTypeOf(1, 2)));
  EXPECT_FALSE(shown(TStickerBookObjects::StickerTypeOf(1, 3)));
  // Written back with the stickers; the restore is done once per loaded player.
  ASSERT_TRUE(form.SavePlayerGame(true));
  const TPlayerSaveRecord back = f.ReadSave();
  EXPECT_TRUE(TBookFixture::SavedTypeShown(back, 2));
  EXPECT_TRUE(TBookFixture::SavedTypeShown(back, 3));
  EXPECT_FALSE(f.Meta().View().StickerRestorePending);
  form.SetScene(gsPlayerSelect);
  form.SetScene(gsMenu);
  EXPECT_TRUE(shown(2));
}

// The comment the book waves is the round's: sized with the level's comments once the
// pictures are in, and stopped when a level starts.
TEST(Book, ItsCommentIsTheOneTheRoundSizesAndStopsAtALevelStart) {
  TBookFixture f;
  TFormMain& form = f.StartWithPlayer();
  f.Meta().OnShowBookComment("WELL DONE");
  EXPECT_NE(form.Round().View().BookCommentPhase, 0);
  EXPECT_EQ(form.Round().View().BookCommentText, "WELL DONE");
  form.Round().StartRound();  // a level starts
  EXPECT_EQ(form.Round().View().BookCommentPhase, 0);
}
