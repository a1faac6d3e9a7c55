// A purchase in the book from the click to its conversation, the conversations' voices and
// music, a completed island's bonus, the play button and the way to the ending.
#include <string>

#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GameLoggerClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/TextStringsClass.h"
#include "foundation/VoicePlayerClass.h"
#include "metagame/MetaGame.h"
#include "metagame/MetaGameComponents.h"

// Asked anew on each use, so a changed setting counts at once; without a callback the default
// settings hold.
TMetaAudioSettings TMetaGame::AudioSettings() const {
  return OnAudioSettingsQuestion ? OnAudioSettingsQuestion() : TMetaAudioSettings();
}

// Takes the price and starts the chain that ends in a conversation. The price is not compared with
// what is owned, so the caller must have made sure of that. The shop stays disabled until
// CheckChapterComplete, or a new entry into the book, enables it again.
void TMetaGame::BuySlotsBuy(int island, int slot, const TElementsCount& price) {
  shop_.Enabled = false;
  BuySlotsPanel->StartHiding();
  BuySlotsInfo->Hide();
  ctx_.Logger.RecordUpgrade(slot, island, shop_.LevelIdx);
  for (int k = 0; k < 5; ++k) shop_.SubtractOwnedElements(TElementKind(k), price[k]);
  // The pocket and the slots' affordability are worked out after all five kinds are subtracted, as
  // both depend on the new counts.
  RefreshLirrelPocket();
  shop_.UpdateAffordable();
  shop_.SetJustBought(true);
  BuySlotsIslandIdx = island;
  BuySlotsSlotIdx = slot;
  SetBuySlotsPanelHideMode(1);
}

// Reveals the bought sticker at the height of the cheer. The indexes are checked because they
// return to zero when a conversation ends or the book is entered, and a late call would then name
// no slot.
void TMetaGame::SmallLirrelCheerPeak() {
  const int island = BuySlotsIslandIdx, slot = BuySlotsSlotIdx;
  if (island < 1 || island > 5 || slot < 1 || slot > 4) return;
  const int mapIsland = OnMapSelectedIslandQuestion ? OnMapSelectedIslandQuestion() : island;
  effects_.StartCollectorIslandMode(634, 338, mapIsland);
  effects_.StartScoringDustB(1.0f, island, slot, 750);
  PlaySound("Scoring");
  UpgScenePeople->ReleaseBirds();
  // The reveal precedes the tube, the butterflies and the page choice, which all read the shown
  // stickers.
  StickerBook->RevealStickerType(TStickerBookObjects::StickerTypeOf(island, slot));
  BookProgressTube->SetPosition(StickerBook->IsTypeShown(1) ? 100 : shop_.GetBookProgress());
  UpdateBookButterflies();
  // The reveal can turn the page: when the last missing sticker is bought on island 3,
  // PageForIsland answers 4 and the background goes from "ciBG3" to "ciBG5". The chapter pictures
  // are freed only on such a change.
  const std::string page = StickerBook->BackgroundName();
  StickerBook->SelectPageForIsland(shop_.IslandIdx);
  if (StickerBook->BackgroundName() != page && OnFreeChapterPictures) OnFreeChapterPictures();
  // Saved after the reveal, so the new sticker is already shown when the callback runs.
  if (OnSavePlayerGame) OnSavePlayerGame(true);
}

void TMetaGame::SmallLirrelAfterCheerUpDelay() {
  if (BuySlotsIslandIdx < 1 || BuySlotsSlotIdx < 1) return;
  StartChapterDialog(ConversationAfterPurchase(BuySlotsIslandIdx, BuySlotsSlotIdx));
}

// Clears the stage for a conversation. The voice player is made before the conversation starts,
// because each balloon asks for it, and the music lowered here is raised again in
// ChapterDialogEndOfConversations.
void TMetaGame::StartChapterDialog(int convIdx) {
  BookProgressPanel->HideNow();
  BuySlotsPanel->HideNow();
  CreateChatVoicePlayer(3, convIdx);
  LowerMusicVolume();
  ChapterDialog->Reset();
  ChapterDialog->StartConversation(convIdx);
  ChapterDialogSkipButton->Visible = true;
}

// The volume is set anew for each balloon because it depends on which side speaks. Conversation 3
// plays "Chat3"; without a voice player the balloon stays silent.
void TMetaGame::ChapterDialogStartOfBalloon(int convsIdx, TCharacterSide speaker) {
  TVoicePlayer* voices = ctx_.Voices();
  if (!voices) return;
  const TMetaAudioSettings a = AudioSettings();
  voices->SetVolume(ChatVoiceVolume(a.SoundOn, a.SoundVolume, speaker));
  voices->Play("Chat" + std::to_string(convsIdx));
}

void TMetaGame::ChapterDialogEndOfBalloon() {
  if (TVoicePlayer* voices = ctx_.Voices()) voices->StopAll();
}

// Ends a conversation and hands over to the chapter check. The indexes are cleared so that a late
// cheer callback cannot act on the finished purchase.
void TMetaGame::ChapterDialogEndOfConversations() {
  ChapterDialogSkipButton->Visible = false;
  if (TVoicePlayer* voices = ctx_.Voices()) voices->StopAll();
  ctx_.Music.SelectTrack(5);
  RestoreMusicVolume();
  BuySlotsIslandIdx = BuySlotsSlotIdx = 0;
  CheckChapterComplete();
}

void TMetaGame::ChapterDialogSkipButtonClick() {
  ChapterDialogSkipButton->Visible = false;
  ChapterDialog->FinishConversation();
}

// Runs after every conversation, not only after a purchase. Sticker type 1 is tested first:
// completing island 5 reveals it here, the play button then starts conversation 22, and when that
// ends this method goes to the ending.
void TMetaGame::CheckChapterComplete() {
  BookProgressPanel->StartShowing();
  shop_.Enabled = true;
  BuySlotsPanel->StartShowing();
  if (StickerBook->IsTypeShown(1)) {
    StartEndingStory();
    return;
  }
  if (!shop_.IsIslandComplete()) return;
  const int island = shop_.IslandIdx;
  if (island >= 1 && island <= 4) {
    if (OnShowBookComment)
      OnShowBookComment(ctx_.Texts.GameComments(17) + std::to_string(island) +
                        ctx_.Texts.GameComments(18));
    PlaySound("ChapterComplete" + std::to_string(island));
    effects_.LaunchConfettiB();
    AddChapterBonus(island);
  } else if (island == 5) {
    if (OnShowBookComment) OnShowBookComment(ctx_.Texts.GameComments(20));
    PlaySound("AllComplete");
    effects_.LaunchConfettiB();
    // DrawStickers raises the zeppelin's alpha step by step, so it is reset before the reveal to
    // let the fade begin anew.
    StickerBook->ResetZeppelinAlpha();
    StickerBook->RevealSticker(1);
    BookProgressTube->SetPosition(100);
    AddChapterBonus(5);
  }
}

// Kinds without a bonus are skipped, and affordability is worked out once, after the last
// addition.
void TMetaGame::AddChapterBonus(int island) {
  const TElementsCount bonus = ChapterBonus(island);
  for (int k = 0; k < 5; ++k)
    if (bonus[k] > 0) shop_.AddOwnedElements(TElementKind(k), bonus[k]);
  shop_.UpdateAffordable();
}

// With the book full the button leads to the closing conversation instead of the game. Otherwise
// the ordinary hide mode is set again, since a purchase leaves the quick one behind.
void TMetaGame::BookPlayButtonClick() {
  if (OnEndBookCommentWaving) OnEndBookCommentWaving();
  if (StickerBook->IsTypeShown(1)) {
    StartChapterDialog(22);
    return;
  }
  SetBuySlotsPanelHideMode(0);
  if (OnBookPlayClick) OnBookPlayClick();
}

// The lowered volume is derived from the setting and not from the current volume, so lowering
// twice does not make it quieter still. With music off the volume is left alone.
void TMetaGame::LowerMusicVolume() {
  const TMetaAudioSettings a = AudioSettings();
  if (a.MusicOn) ctx_.Music.SetVolume(LoweredMusicVolume(a.MusicVolume));
}

void TMetaGame::RestoreMusicVolume() {
  const TMetaAudioSettings a = AudioSettings();
  if (a.MusicOn) ctx_.Music.SetVolume(a.MusicVolume);
}

// With sound off the player is still requested, at volume 0, so the conversation runs the same
// way.
void TMetaGame::CreateChatVoicePlayer(int kind, int idx) {
  const TMetaAudioSettings a = AudioSettings();
  if (OnCreateVoicePlayer) OnCreateVoicePlayer(kind, idx, a.SoundOn ? a.SoundVolume : 0);
}
