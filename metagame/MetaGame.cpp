/*
 * Builds the meta-game's widgets and ties the book, shop, effects and conversation together
 * through callbacks. A click, a finished panel move, a purchase or a balloon comes back to a
 * handler of this class, which can pass it on to the other components or to the owner's events.
 * RegisterScenes gives the scene table closures of the same kind, and View copies the components'
 * state into a plain struct. The closures capture this object and the context, shop and effects
 * are held by reference, so those three must outlive it and none of the closures may run after it
 * is gone.
 */
#include "metagame/MetaGame.h"

#include <string>

#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GameScreen.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SharedGlobals.h"
#include "foundation/VoicePlayerClass.h"
#include "foundation/WidgetMaking.h"
#include "metagame/MetaGameComponents.h"

TMetaGame::TMetaGame(TGameContext& context, TBuySlots& shop, TEffects& effects)
    : ctx_(context), shop_(shop), effects_(effects) {
  TOmegaImageList* list = &ctx_.Images;
  int16_t* cursor = &ctx_.Cursor;
  OpeningStorySkipButton = MakeButton(list, cursor, "StorySkipButton", 1259, 728);
  ChapterDialogSkipButton = MakeButton(list, cursor, "StorySkipButton", 1259, 728);
  EndingStorySkipButton = MakeButton(list, cursor, "StorySkipButton", 1259, 728);
  // Made off screen, so it stays out of sight until something places it.
  BookPlayButton = MakeButton(list, cursor, "BookPlayButton", kOffScreen, kOffScreen);
  BookProgressPanel = MakePanel(498, 0, 498, -51, 0, 1);
  BuySlotsPanel = MakePanel(311, 644, 311, 721, 0, 1);
  // Shares its picture and place with the two story buttons, but unlike them starts hidden.
  ChapterDialogSkipButton->Visible = false;

  BuySlotsStrip = std::make_unique<TBuySlotsStrip>(shop_, list, cursor, &ctx_.GameText);
  BuySlotsStrip->CreateBuyButtons();

  BuySlotsInfo = std::make_unique<TBuySlotsInfo>(list, &ctx_.GameText, &ctx_.Texts);
  BuySlotsInfo->Left = 494;
  BuySlotsInfo->Top = 207;
  BuySlotsInfo->ReducedEffects = ctx_.ReducedEffects;

  StickerBook = std::make_unique<TStickerBookObjects>(list);
  // Takes the book by reference, so the book has to be made first. It is also declared first in
  // the class, so it is destroyed after this object.
  UpgradeScenePictures = std::make_unique<TUpgradeScenePictures>(*StickerBook);
  UpgradeScenePictures->Folder = ctx_.Paths.UpgradeSceneImagesPath;
  // These forwarders look up the owner's event when called, not now, so the owner may set its
  // events after construction. An unset event does nothing.
  UpgradeScenePictures->OnLoadFile = [this](const std::string& file) {
    if (OnLoadUpgradePicture) OnLoadUpgradePicture(file);
  };
  UpgradeScenePictures->OnLoadFiles = [this](const std::vector<std::string>& files) {
    if (OnLoadUpgradePictures) OnLoadUpgradePictures(files);
  };
  UpgradeScenePictures->OnGroupHolds = [this](const std::string& name) {
    // With no handler the answer is false, so the picture counts as not loaded.
    return OnUpgradePictureLoadedQuestion && OnUpgradePictureLoadedQuestion(name);
  };
  UpgradeScenePictures->OnFreeGroup = [this] {
    if (OnFreeUpgradePictures) OnFreeUpgradePictures();
  };
  // Works on the book passed in, not on the StickerBook member. The saved flags go in first, the
  // shop's bought stickers on top, and the page is chosen last from the shop's current island.
  UpgradeScenePictures->OnRestoreBook = [this](TStickerBookObjects& book) {
    if (OnSavedStickerFlagsQuestion) book.SetShownFlags(OnSavedStickerFlagsQuestion());
    bool bought[5][4];
    shop_.GetBoughtFlags(bought);
    book.ShowBoughtStickers(bought);
    book.SelectPageForIsland(shop_.IslandIdx);
  };
  // The book and its picture loader refer to each other, so this half of the link can only be made
  // once both exist.
  StickerBook->OnCheckIfObjectImageLoaded = [this](const std::string& name) {
    UpgradeScenePictures->EnsureLoaded(name);
  };
  StickerBook->OnFogSetup = [this](int32_t top, int32_t step, int32_t alpha) {
    effects_.SetBookFog(top, step, alpha);
  };
  StickerBook->OnDrawWaves = [this] { effects_.DrawBookWaves(); };
  StickerBook->OnDrawFlowerMotes = [this] { effects_.DrawBookFlowerMotes(); };
  StickerBook->OnDrawFog = [this] { effects_.DrawBookFog(); };

  UpgScenePeople = std::make_unique<TUpgScenePeople>(list);
  UpgSceneClouds = std::make_unique<TUpgSceneClouds>(list);

  BookProgressTube = std::make_unique<TBookProgressTube>(list);
  BookProgressTube->Left = BookProgressTube->Top = kOffScreen;

  ChapterDialog = std::make_unique<TChapterDialog>(list, &ctx_.Texts);
  ChapterDialog->CreateParts(ctx_.ReducedEffects);
  ChapterDialog->LoadConversations();
  ChapterDialog->OnStartOfBalloon = [this](int32_t idx, TCharacterSide speaker, uint8_t) {
    ChapterDialogStartOfBalloon(idx, speaker);
  };
  ChapterDialog->OnEndOfBalloon = [this] { ChapterDialogEndOfBalloon(); };
  ChapterDialog->OnEndOfConversations = [this] { ChapterDialogEndOfConversations(); };

  BuySlotsPanel->OnPosUpdate = [this](TPoint p) { BuySlotsPanelPosUpdate(p); };
  BuySlotsPanel->OnShowingCompleted = [this] { NotifyAffordableSlot(); };
  BuySlotsPanel->OnHidingCompleted = [this] { BuySlotsPanelHidingCompleted(); };
  BookProgressPanel->OnPosUpdate = [this](TPoint p) { BookProgressPanelPosUpdate(p); };
  BookPlayButton->OnClick = [this] { BookPlayButtonClick(); };
  ChapterDialogSkipButton->OnClick = [this] { ChapterDialogSkipButtonClick(); };

  // The shop passes itself as the first argument. It is dropped in these handlers because shop_ is
  // already at hand.
  shop_.OnBuy = [this](TBuySlots*, int island, int slot, const TElementsCount& price) {
    BuySlotsBuy(island, slot, price);
  };
  shop_.OnBuyButtonMouseOver = [this](TBuySlots*, int island, int slot, TBuySlotData data) {
    BuySlotsBuyButtonMouseOver(island, slot, data);
  };
  shop_.OnBuyButtonMouseOff = [this](TBuySlots*, int, int, TBuySlotData) {
    BuySlotsBuyButtonMouseOff();
  };
  // Elements credited to the shop are passed on to the effects' pocket, by kind and count.
  shop_.OnOwnedElementsAdd = [this](TBuySlots*, TElementKind kind, float count) {
    effects_.AddToPocket(kind, count);
  };
  effects_.OnSmallLirrelCheerPeak = [this] { SmallLirrelCheerPeak(); };
  effects_.OnSmallLirrelAfterCheerUpDelay = [this] { SmallLirrelAfterCheerUpDelay(); };
  // StoryScenes has to exist once construction ends: OpeningStoryTold, SetOpeningStoryTold and
  // View use it without a check.
  CreateStoryComponents();
}

// The constructor gives the buttons only picture names and places, so their sizes have to be read
// here, the hidden skip button's too.
void TMetaGame::UpdateImageSizes() {
  for (TGameButton* b : {OpeningStorySkipButton.get(), ChapterDialogSkipButton.get(),
                         EndingStorySkipButton.get(), BookPlayButton.get()})
    b->UpdateSizeFromImage();
  BuySlotsStrip->InitButtonImages();
  BookProgressTube->ReadFillSize();
}

void TMetaGame::RegisterScenes(TSceneTable& table) {
  const char* owner = "meta-game";
  TSceneRoutines book;
  book.Draw = [this] { DrawStickerBookScene(); };
  book.MouseDown = [this](int x, int y, int b) { StickerBookMouseDown(x, y, b); };
  book.MouseMove = [this](int x, int y) { StickerBookMouseMove(x, y); };
  book.MouseUp = [this](int x, int y, int) { StickerBookMouseUp(x, y); };
  book.Enter = [this](TGameSceneValues) { StickerBookEnter(); };
  // Leaving has two steps: the panels start to slide away here, and the clean-up in
  // StickerBookLeave waits for the Leave routine.
  book.StartLeaving = [this](TGameSceneValues) {
    BookProgressPanel->StartHiding();
    BuySlotsPanel->StartHiding();
  };
  book.Leave = [this](TGameSceneValues) { StickerBookLeave(); };
  table.Register(gsStickerBook, owner, book);

  RegisterStoryScenes(table);
}

bool TMetaGame::IsBookComplete() const {
  // Judged by sticker type 1 in the book, not by the shop's bought flags, so the answer is only as
  // current as the book's last restore.
  return StickerBook->IsTypeShown(1);
}

void TMetaGame::GoToStickerBook(int backgroundIndex) {
  // Stored before the fade is asked for, so the index is in place whenever the book is first
  // drawn.
  BookBackgroundIndex = backgroundIndex;
  ctx_.FadeToScene(gsStickerBook);
}

void TMetaGame::RestoreStickerFlags() {
  // Sets the saved flags alone. Unlike the OnRestoreBook handler it neither adds bought stickers
  // nor turns the page, and with no handler set the book stays as it is.
  if (OnSavedStickerFlagsQuestion) StickerBook->SetShownFlags(OnSavedStickerFlagsQuestion());
}

bool TMetaGame::IsBookObjectImageNeeded(const std::string& name) const {
  return StickerBook->IsObjectImageNeeded(name);
}

TStickerShownFlags TMetaGame::StickerShownFlags() const {
  TStickerShownFlags shown{};
  StickerBook->GetShownFlags(shown);
  return shown;
}

void TMetaGame::ResetBookProgressTube() {
  BookProgressTube->Reset();
}

void TMetaGame::UpdateAffordableSlots() {
  shop_.UpdateAffordable();
}

// The flag lives in the strip player, but its Start and Reset leave it alone, so callers have to
// set it.
bool TMetaGame::OpeningStoryTold() const {
  return StoryScenes->ComicStrips.OpeningStoryTold;
}

void TMetaGame::SetOpeningStoryTold(bool told) {
  StoryScenes->ComicStrips.OpeningStoryTold = told;
}

// Returns a copy of the state at this moment; it doesn't follow later changes.
TMetaGame::TView TMetaGame::View() const {
  TView v;
  v.OpeningStoryRunning = StoryScenes->ComicStrips.Running();
  v.EndingStoryRunning = StoryScenes->EndingComicStrips.Running();
  v.OpeningStoryStrip = StoryScenes->ComicStrips.CurrentStrip();
  v.OpeningStorySkipButton = OpeningStorySkipButton->View();
  v.ChapterDialogSkipButton = ChapterDialogSkipButton->View();
  v.EndingStorySkipButton = EndingStorySkipButton->View();
  v.BookProgressPanelState = BookProgressPanel->State();
  v.BuySlotsPanelState = BuySlotsPanel->State();
  v.BuySlotsPanelPos = BuySlotsPanel->GetPos();
  v.BookPlayButton = BookPlayButton->View();
  // Slots count from 1, so entry 0 of the five keeps its defaults.
  for (int s = 1; s <= 4; ++s) v.BuyButtons[size_t(s)] = BuySlotsStrip->Button(s).View();
  v.BookProgress = BookProgressTube->Position();
  v.StickerPage = StickerBook->PageNumber();
  // Entry 0 is skipped here as well and stays false.
  for (int t = 1; t < kStickerTypeCount; ++t)
    v.StickerTypeShown[size_t(t)] = StickerBook->IsTypeShown(t);
  v.StickerRestorePending = UpgradeScenePictures->RestorePending;
  // The slot of the purchase in progress, which is separate from the island the shop now offers,
  // copied below as ShopIslandIdx.
  v.BuySlotsIslandIdx = BuySlotsIslandIdx;
  v.BuySlotsSlotIdx = BuySlotsSlotIdx;
  v.BookBackgroundIndex = BookBackgroundIndex;
  v.ShopEnabled = shop_.Enabled;
  v.ShopJustBought = shop_.JustBought();
  v.ShopIslandIdx = shop_.IslandIdx;
  v.ShopLevelIdx = shop_.LevelIdx;
  v.NextUncompletedIslandIdx = shop_.NextUncompletedIslandIdx;
  for (int s = 1; s <= 4; ++s) {
    TView::TSlotView& slot = v.Slots[size_t(s)];
    // Null when the island has no such slot. Bought and Affordable then read false, while the lock
    // is asked of the shop by number either way.
    const TBuySlotData* d = shop_.Slot(shop_.IslandIdx, s);
    slot.Present = d != nullptr;
    slot.Bought = d && d->Bought;
    slot.Affordable = d && d->Affordable;
    slot.Locked = shop_.IsSlotLocked(shop_.IslandIdx, s);
  }
  v.LevelGains = shop_.LevelGains();
  v.DialogActive = ChapterDialog->Active();
  v.DialogShown = ChapterDialog->IsActive();
  v.DialogBalloonsRunning = ChapterDialog->BalloonsRunning();
  v.Conversation = ChapterDialog->Conversation();
  v.DialogLine = ChapterDialog->CurrentLine();
  // Reads the conversation and line just copied, so it has to come after both.
  v.Speaker = ChapterDialog->Line(v.Conversation, v.DialogLine).Speaker;
  return v;
}

void TMetaGame::RevealStickerForTest(int type) {
  // Goes straight to the book: no price is paid and the shop isn't told.
  StickerBook->RevealSticker(type);
}

void TMetaGame::SetBookProgressForTest(int position) {
  // Sets the bar directly, without looking at the shop's bought slots.
  BookProgressTube->SetPositionNow(position);
}
