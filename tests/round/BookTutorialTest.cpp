// The tutorial page of the book's first visit through the whole window: it waits under the
// welcome conversation, then lies over the book and alone takes the mouse until its OK, the
// book's tip follows, and the player's save keeps it shown.
#include <vector>

#include "foundation/BuySlotsClass.h"
#include "foundation/PanelMoverClass.h"
#include "shell/FrontEnd.h"
#include "shell/GameCheckBoxClass.h"
#include "shell/NameListClass.h"
#include "shell/PlayerSaveRecord.h"
#include "tests/common/DrawRecorder.h"
#include "tests/round/RoundFixture.h"

namespace {

class BookTutorial : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    std::vector<uint8_t> prices;
    ASSERT_TRUE(plat::ReadFile(std::string(JW_GAME_DIR) + "/SlotPrices.dat", prices));
    ASSERT_TRUE(plat::WriteFileAtomic(prog.Path() + "/SlotPrices.dat", prices));
  }
  // A window with the named player chosen, past the opening story, on island 1 level 1 with
  // enough of everything for the first upgrade.
  void StartSession(const std::string& name) {
    OpenWindow();
    if (HasFatalFailure()) return;
    ChoosePlayer(name);
    if (HasFatalFailure()) return;
    for (int i = 0; i < 300 && form->View().TransitionBusy; ++i) form->OmegaTimer1Timer();
    TBuySlots& shop = form->Shop();
    shop.IslandIdx = 1;
    shop.LevelIdx = 1;
    TElementsCount plenty;
    for (int k = 0; k < 5; ++k) plenty[k] = 500;
    shop.SetOwnedElements(plenty);
    rec.Attach(form->Images());
    AddFlatSheet(form->Images(), "TutorialScroll", 1, 1, 40, 40, [](int) { return 0xff806040u; });
    AddFlatSheet(form->Images(), "TutorialBlackRect", 1, 1, 40, 40,
                 [](int) { return 0xff000000u; });
  }
  void OpenBook() {
    form->SetScene(gsStickerBook);
    form->OmegaTimer1Timer();
  }
  bool StripShown() {
    return FramesUntil(
        [&] { return form->MetaGame().View().BuySlotsPanelState == TPanelMover::psShown; }, 300);
  }
  bool SavedPageShown(int page) {
    std::vector<uint8_t> bytes;
    TPlayerSaveRecord rec;
    return plat::ReadFile(SaveFileName(form->View().FolderPaths.SavePath, "ANNA"), bytes) &&
           DecodeSaveRecord(bytes.data(), bytes.size(), rec) && rec.TutorialPageShown[page - 1];
  }
  TRoundPlay::TView Tut() { return form->Round().View(); }
  TMetaGame& Meta() { return form->MetaGame(); }

  TDrawRecorder rec;
};

TEST_F(BookTutorial, PageFollowsTheWelcomeTakesTheMouseUntilOKThenTheTipAndNeverAgain) {
  StartSession("ANNA");
  OpenBook();
  ASSERT_TRUE(Tut().PageActive);
  EXPECT_EQ(Tut().Page, 6);
  ASSERT_TRUE(Meta().View().DialogActive);
  EXPECT_EQ(Meta().View().Conversation, 1);
  // Kept as shown at once: a session that ends now does not show it again.
  EXPECT_TRUE(SavedPageShown(6));

  // Under the conversation the page is not drawn.
  rec.Clear();
  form->OmegaTimer1Timer();
  ASSERT_TRUE(Meta().View().DialogShown);
  EXPECT_EQ(rec.Count("TutorialScroll"), 0);
  Click(Meta().View().ChapterDialogSkipButton);
  ASSERT_TRUE(FramesUntil([&] { return !Meta().View().DialogActive; }));
  ASSERT_TRUE(FramesUntil([&] { return Tut().PageAlpha >= 1; }, 60));
  rec.Clear();
  form->OmegaTimer1Timer();
  EXPECT_EQ(rec.CountAt("TutorialScroll", 0, 453 - 38, 137 - 19), 1);
  ASSERT_TRUE(StripShown());

  // Neither the shop nor Play reacts under the page.
  TBuySlots& shop = form->Shop();
  shop.UpdateAffordable();
  const TButtonView buy = Meta().View().BuyButtons[1];
  ASSERT_TRUE(buy.Enabled);
  Click(buy);
  EXPECT_FALSE(shop.IsSlotBought(1, 1));
  Click(Meta().View().BookPlayButton);
  EXPECT_FALSE(form->View().TransitionBusy);
  EXPECT_EQ(form->Scene(), gsStickerBook);

  // OK: the page fades out and the book's tip points at the shop, over the book as it is.
  ASSERT_TRUE(Tut().TutorialOKButton.Visible);
  Click(Tut().TutorialOKButton);
  EXPECT_FALSE(Tut().TutorialOKButton.Visible);
  ASSERT_TRUE(Tut().TipActive);
  EXPECT_EQ(Tut().TipSlot, 25);
  EXPECT_EQ(form->Round().ToolTipForTest().Layout().Box, (TPoint{563 + 23, 690 - 237}));
  EXPECT_EQ(form->Scene(), gsStickerBook);
  ASSERT_TRUE(FramesUntil([&] { return !Tut().PageActive; }, 60));
  Click(buy);
  EXPECT_FALSE(shop.IsSlotBought(1, 1));
  ASSERT_TRUE(Tut().ToolTipOKButton.Visible);
  Click(Tut().ToolTipOKButton);
  ASSERT_TRUE(FramesUntil([&] { return !Tut().TipActive; }, 30));
  // The book answers again.
  Click(buy);
  EXPECT_TRUE(shop.IsSlotBought(1, 1));

  // The next session of that player: the book opens without page or welcome.
  StartSession("ANNA");
  EXPECT_TRUE(form->View().SaveRecord.TutorialPageShown[5]);
  OpenBook();
  EXPECT_FALSE(Tut().PageActive);
  EXPECT_FALSE(Meta().View().DialogActive);
  EXPECT_FALSE(Tut().TutorialOKButton.Visible);
}

TEST_F(BookTutorial, WithTheTutorialSwitchOffTheBookOpensForShopping) {
  StartSession("ANNA");
  OpenOptionsFromMenu();
  ClickTutorialBoxAndOK();
  EXPECT_FALSE(form->FrontEnd().View().TutorialCheckBox.Checked);
  OpenBook();
  EXPECT_FALSE(Tut().PageActive);
  EXPECT_FALSE(Meta().View().DialogActive);
  EXPECT_FALSE(SavedPageShown(6));
  ASSERT_TRUE(StripShown());
  form->Shop().UpdateAffordable();
  const TButtonView buy = Meta().View().BuyButtons[1];
  ASSERT_TRUE(buy.Enabled);
  Click(buy);
  EXPECT_TRUE(form->Shop().IsSlotBought(1, 1));
}

// Past the first level the book's first visit has no page.
TEST_F(BookTutorial, NoPageBeyondTheFirstLevel) {
  StartSession("ANNA");
  form->Shop().LevelIdx = 2;
  OpenBook();
  EXPECT_FALSE(Tut().PageActive);
  EXPECT_FALSE(Meta().View().DialogActive);
  EXPECT_FALSE(form->Round().TutorialPagesShown()[5]);
}

}  // namespace
