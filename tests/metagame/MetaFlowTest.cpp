// The meta-game's glue in the main window over the null back end: what the book scene does
// across players and purchases.
#include <gtest/gtest.h>

#include "foundation/BuySlotsClass.h"
#include "foundation/PanelMoverClass.h"
#include "tests/common/SoundLog.h"
#include "tests/shell/FormFixture.h"

TEST(MetaFlow, AnAffordableSlotIsAnnouncedOncePerRunEvenForAnotherPlayer) {
  TFormFixture f;
  TFormMain& form = f.StartWithPackPricesAndPlayer();
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) {
    r.TutorialEnabled = false;
  });  // no welcome page or conversation first
  form.ApplySoundSettings();
  TSoundLog sounds(f.platform, &form.Images(), {"MannaNotify3"});
  TMetaGame& meta = form.MetaGame();
  TBuySlots& shop = form.Shop();
  TElementsCount owned = shop.PriceTable(1, 1);
  for (int k = 0; k < 5; ++k) owned[k] += 5;
  shop.SetOwnedElements(owned);
  auto openBook = [&] {
    form.SetScene(gsStickerBook);
    ASSERT_TRUE(
        f.FramesUntil([&] { return meta.View().BuySlotsPanelState == TPanelMover::psShown; }, 200));
  };
  openBook();
  EXPECT_EQ(sounds.Plays("MannaNotify3"), 1);
  form.SetScene(gsMenu);
  meta.PlayerChanged();
  openBook();
  EXPECT_EQ(sounds.Plays("MannaNotify3"), 1);
  EXPECT_TRUE(shop.IsAffordableNotified(1, 1));
}
