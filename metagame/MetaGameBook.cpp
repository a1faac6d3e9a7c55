// The upgrade book scene: entering and leaving it, its frame, its input, its two panels and
// the shop's hover.
#include <string>
#include <vector>

#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/SharedGlobals.h"
#include "metagame/MetaGame.h"
#include "metagame/MetaGameComponents.h"
#include "platform/Files.h"

// Undoes what a purchase leaves in the shop: BuySlotsBuy disables the slots and sets the
// just-bought mark, and a mark left standing would make the next hiding of the strip start a
// cheer. Affordability is worked out again because the owned elements may have changed since.
void TMetaGame::ResetShopForBook() {
  shop_.SetJustBought(false);
  shop_.Enabled = true;
  shop_.UpdateAffordable();
  BuySlotsInfo->HideNow();
}

// Lists the picture files that the menu or the book will need, so they can be fetched before the
// scene is entered; other scenes get an empty list. The object pictures come from the files on
// disk, filtered by what the book would draw on its page, and the page's background is added last.
std::vector<std::string> TMetaGame::ScenePicturesAhead(TGameSceneValues scene,
                                                       bool groupFreed) const {
  std::vector<std::string> files;
  if (scene != gsMenu && scene != gsStickerBook) return files;
  // When the refresh restores the book from the save first, a book restored alike answers.
  TStickerBookObjects restored{nullptr};
  const bool restore = scene == gsMenu && UpgradeScenePictures->RestorePending;
  if (restore) {
    // The saved flags go in first because SetShownFlags overwrites every record, while
    // ShowBoughtStickers only adds to what is shown.
    if (OnSavedStickerFlagsQuestion) restored.SetShownFlags(OnSavedStickerFlagsQuestion());
    bool bought[5][4];
    shop_.GetBoughtFlags(bought);
    restored.ShowBoughtStickers(bought);
  }
  const TStickerBookObjects& book = restore ? restored : *StickerBook;
  const int page = book.PageForIsland(shop_.IslandIdx);
  for (const std::string& f : plat::ListFiles(ctx_.Paths.UpgradeSceneImagesPath, ".png")) {
    // Cuts the four characters of ".png", since the sticker records hold bare names.
    const std::string name = f.substr(0, f.size() - 4);
    // A picture that is already loaded is left out, unless its group has been freed and it must be
    // read again.
    if (!groupFreed && OnUpgradePictureLoadedQuestion && OnUpgradePictureLoadedQuestion(name))
      continue;
    // A file name that matches no sticker record counts as needed, so pictures outside the sticker
    // table are listed too.
    if (book.IsObjectImageNeededOn(name, page)) files.push_back(f);
  }
  // PageForIsland returns 0 to 4, which fits the five names: island 3 gives page 2 and so
  // "ciBG3.jpg".
  files.push_back(PagePictureNames().at(size_t(page)) + ".jpg");
  return files;
}

std::vector<std::string> TMetaGame::PagePictureNames() {
  std::vector<std::string> names;
  for (int page = 1; page <= 5; ++page) names.push_back("ciBG" + std::to_string(page));
  return names;
}

// Brings the book to a known state on entry. The refresh comes first because the progress tube
// reads which stickers are shown, and the tutorial test comes late because its conversation hides
// the panels that were told to show above.
void TMetaGame::StickerBookEnter() {
  RefreshStickerBook(false);
  StickerBook->StopReveal();
  // Drops what is left of a replaced object's fade, so it does not go on from an earlier visit.
  StickerBook->ResetStickerAlphas();
  effects_.ClearConfettiA();
  effects_.ClearScoringDustB();
  effects_.StartGeneralShine(gsStickerBook);
  UpdateBookProgressTube();
  SetBuySlotsPanelHideMode(0);
  BookProgressPanel->StartShowing();
  BuySlotsPanel->StartShowing();
  ResetShopForBook();
  ChapterDialog->Reset();
  ChapterDialogSkipButton->Visible = false;
  // Zero means no purchase is under way; the cheer's peak and its delayed conversation both return
  // early on it.
  BuySlotsIslandIdx = BuySlotsSlotIdx = 0;
  RefreshLirrelPocket();
  ctx_.Music.SelectTrack(5);
  // The callback is asked only on island 1, level 1, and its answer decides whether conversation 1
  // starts.
  if (shop_.IslandIdx == 1 && shop_.LevelIdx == 1 && OnStartBookTutorialPage &&
      OnStartBookTutorialPage()) {
    StartChapterDialog(1);
  } else if (!StickerBook->IsTypeShown(1)) {
    BookProgressPanel->StartShowing();
    BuySlotsPanel->StartShowing();
  }
  // The counts change after the shop and the pocket were set up, so both are refreshed a second
  // time.
  if (ctx_.CheatMode) {
    TElementsCount all;
    for (int k = 0; k < 5; ++k) all[k] = 9999;
    shop_.SetOwnedElements(all);
    ResetShopForBook();
    RefreshLirrelPocket();
  }
}

void TMetaGame::StickerBookLeave() {
  if (OnStopBookComment) OnStopBookComment();
  effects_.ClearConfettiB();
  effects_.ResetFireworksTrigger();
  effects_.ClearScoringDustB();
}

// Advances the two panels and then paints from back to front. The panels must move first, because
// the strip's pictures below are placed by the panel's position in this frame.
void TMetaGame::DrawStickerBookScene() {
  BookProgressPanel->Update();
  BuySlotsPanel->Update();
  // A second Update in the same frame moves the strip twice under reduced effects.
  if (ctx_.ReducedEffects) BuySlotsPanel->Update();
  effects_.UpdateFireworksTrigger();
  DrawUpgradeSceneBackground(1);
  // Comes after the background pass, which draws the new stickers, so the old object fades out on
  // top of its replacement. The glow follows for the same reason.
  StickerBook->DrawReplacedObjects();
  StickerBook->DrawRevealGlow();
  effects_.DrawCollectorEffect();
  BuySlotsInfo->Draw();
  BookProgressTube->Draw();
  const TPoint p = BuySlotsPanel->GetPos();
  DrawImage("BuySlotsPanelA", p.X, p.Y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  DrawImage("BuySlotsPanelB", p.X + 907, p.Y - 21, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  BuySlotsStrip->Draw();
  BookPlayButton->Draw();
  effects_.DrawGeneralShine();
  effects_.DrawScreenDust();
  effects_.DrawScoringDustB();  // both left out under reduced effects
  if (OnDrawBookComment) OnDrawBookComment();
  effects_.DrawConfettiB();
  // The tutorial layer gives way to a running conversation, just as it does in RouteBookInput; the
  // two conditions should stay alike, or a layer could take clicks while not drawn.
  if (!ChapterDialog->IsActive() && OnDrawTutorialLayer) OnDrawTutorialLayer();
  ChapterDialog->Draw();
  ChapterDialogSkipButton->Draw();
}

// Paints the page and what lives on it; the argument is not used. DrawStickers also advances the
// fade-ins, and UpdateAnimations comes after the stickers and people so that waves, motes and fog
// lie over them.
void TMetaGame::DrawUpgradeSceneBackground(int) {
  ctx_.DrawLateImage(StickerBook->BackgroundName(), 0, 0, true);
  UpgSceneClouds->Draw();
  DrawImage("UpgSceneCloudCover", -3, -3, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  effects_.UpdateSmallLirrel();
  StickerBook->DrawStickers();
  bool bought[5][4];
  shop_.GetBoughtFlags(bought);
  UpgScenePeople->Draw(shop_.IslandIdx, bought, 0);
  UpgScenePeople->Draw(shop_.IslandIdx, bought, 1);
  StickerBook->UpdateAnimations();
  effects_.DrawBookButterflies();
  DrawBookGlobalLight();
}

void TMetaGame::DrawBookGlobalLight() {
  DrawImage("BookGlobalShadow", 0, 0, 0, 0, 0, 2, 2, 255, 255, 255, 50, 0);
  DrawImageEx("BookGlobalShine", 190, 0, 0, 0, 0, 2, 2, 255, 255, 255, 40, 0, 2);
  DrawImage("BookGlobalShine", 190, 0, 0, 0, 0, 2, 2, 255, 255, 255, 75, 0);
}

// kind: 0 down, 1 move, 2 up.
void TMetaGame::RouteBookInput(int kind, int x, int y, int button) {
  auto offer = [&](TGameButton& b) {
    if (kind == 0)
      b.MouseDown(x, y, button);
    else if (kind == 1)
      b.MouseMove(x, y);
    else
      b.MouseUp(x, y);
  };
  if (!ChapterDialog->IsActive() && OnTutorialLayerShownQuestion &&
      OnTutorialLayerShownQuestion()) {
    if (OnTutorialLayerMouse) OnTutorialLayerMouse(kind, x, y, button);
  } else if (!ChapterDialog->IsActive()) {
    offer(*BookPlayButton);
    if (kind == 0)
      BuySlotsStrip->MouseDown(x, y, button);
    else if (kind == 1)
      BuySlotsStrip->MouseMove(x, y);
    else
      BuySlotsStrip->MouseUp(x, y);
  }
  // Read before the button gets the event, because its click handler clears Visible. Tested
  // afterwards, a press on the button could also count as a click on the conversation.
  const bool overSkip = ChapterDialogSkipButton->Visible && ChapterDialogSkipButton->Contains(x, y);
  offer(*ChapterDialogSkipButton);
  if (kind == 0 && !overSkip) ChapterDialog->Click(button);
}

void TMetaGame::StickerBookMouseDown(int x, int y, int button) {
  RouteBookInput(0, x, y, button);
}
void TMetaGame::StickerBookMouseMove(int x, int y) {
  RouteBookInput(1, x, y, 0);
}
void TMetaGame::StickerBookMouseUp(int x, int y) {
  RouteBookInput(2, x, y, 0);
}

// The tube jumps to its value here, unlike after a purchase, where SetPosition is used. Once
// sticker type 1 is shown the book counts as full, whatever the shop's own figure is.
void TMetaGame::UpdateBookProgressTube() {
  BookProgressTube->SetPositionNow(StickerBook->IsTypeShown(1) ? 100 : shop_.GetBookProgress());
}

// The page is chosen before the pictures are reloaded, since IsObjectImageNeeded judges them by
// the current page. The butterflies come last because they depend on the page and on its shown
// stickers.
void TMetaGame::RefreshStickerBook(bool reload) {
  if (OnFreeChapterPictures) OnFreeChapterPictures();
  StickerBook->SelectPageForIsland(shop_.IslandIdx);
  UpgradeScenePictures->Reload(reload);
  UpdateBookButterflies();
}

// Picks the butterflies by page and by the stickers shown there: on page 4 with type 15 shown
// there are two pink and one blue, and without it none. It must run again after a reveal or a
// change of page.
void TMetaGame::UpdateBookButterflies() {
  const TStickerBookObjects& b = *StickerBook;
  int pink = 0, blue = 0;
  switch (b.PageNumber()) {
    case 1:
      if (b.IsTypeShown(4)) pink = blue = 1;
      break;
    case 2:
      if (b.IsTypeShown(6) || b.IsTypeShown(8)) pink = blue = 1;
      break;
    case 3:
      if (b.IsTypeShown(11)) pink = 2;
      break;
    case 4:
      if (b.IsTypeShown(15)) pink = 2, blue = 1;
      break;
    case 5:
      if (b.IsTypeShown(19)) blue = 2;
      break;
    default:
      break;
  }
  effects_.SetBookButterflies(true, pink, blue);
}

// Must follow each change of the owned elements. The shortage marks are cleared because they were
// worked out for the counts before it.
void TMetaGame::RefreshLirrelPocket() {
  TElementsCount prices[4];
  shop_.GetIslandPrices(prices);
  effects_.SetPocketCounts(shop_.OwnedElements(), prices);
  effects_.ClearPocketShortage();
}

// Mode 0 is the ordinary hiding and mode 1 the quicker one after a purchase, which also goes
// further down: with Top at 600, HideTop becomes 720 or 740. Another mode changes nothing.
void TMetaGame::SetBuySlotsPanelHideMode(int mode) {
  if (mode == 0) {
    BuySlotsPanel->HideTop = BuySlotsPanel->Top + 120;
    BuySlotsPanel->VertStep = 1;
  } else if (mode == 1) {
    BuySlotsPanel->HideTop = BuySlotsPanel->Top + 140;
    BuySlotsPanel->VertStep = 4;
  }
}

// Announces at most one slot per call; slot 0 means there is none. Marking the slot as notified
// keeps the sound from repeating for it.
void TMetaGame::NotifyAffordableSlot() {
  const int s = shop_.NextSlotToAnnounce();
  if (s == 0) return;
  PlaySound("MannaNotify3");
  shop_.SetAffordableNotified(shop_.IslandIdx, s);
}

// Keeps the slots, the play button and the shine fixed to the moving strip: with the panel at (0,
// 600) the shop lies at (47, 641) and the button at (934, 610).
void TMetaGame::BuySlotsPanelPosUpdate(TPoint pos) {
  shop_.Left = pos.X + 47;
  shop_.Top = pos.Y + 41;
  BookPlayButton->SetPos(pos.X + 934, pos.Y + 10);
  effects_.SetGeneralShinePos(pos);  // the burst behind the play button
}

void TMetaGame::BookProgressPanelPosUpdate(TPoint pos) {
  BookProgressTube->Left = pos.X;
  BookProgressTube->Top = pos.Y;
}

// The step between a purchase and its reveal: BuySlotsBuy sets the mark and both indexes, and the
// cheer starts once the strip is out of the way. Without the mark this was an ordinary hiding.
void TMetaGame::BuySlotsPanelHidingCompleted() {
  if (!shop_.JustBought()) return;
  // Once per purchase: a later hiding of the strip never replays the cheer.
  shop_.SetJustBought(false);
  effects_.StartSmallLirrelCheer(BuySlotsIslandIdx, BuySlotsSlotIdx);
}

// The owned counts are handed over at every hover, since a purchase or a bonus may have changed
// them since the last one.
void TMetaGame::BuySlotsBuyButtonMouseOver(int island, int slot, const TBuySlotData& data) {
  BuySlotsInfo->SetOwnedCounts(shop_.OwnedElements());
  BuySlotsInfo->ShowSlot(island, slot, data);
  effects_.SetPocketShortage(data.Price);
}

void TMetaGame::BuySlotsBuyButtonMouseOff() {
  BuySlotsInfo->Hide();
  effects_.ClearPocketShortage();
}

// The affordable announcements stay as they are: each slot announces itself once per run.
void TMetaGame::PlayerChanged() {
  UpgradeScenePictures->RestorePending = true;
}
