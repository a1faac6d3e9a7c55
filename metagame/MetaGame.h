// The meta-game between the levels: the upgrade book with its shop strip, info panel,
// inhabitants and completion bar, the purchase from the buy button through the cheer and the
// reveal to the conversation, the chapter bonus, the way to the ending, and the opening and
// ending story scenes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameButtonClass.h"
#include "foundation/GameContext.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/SceneTable.h"
#include "metagame/StickerShownFlags.h"

enum TCharacterSide : uint8_t;
struct TBuySlotData;
class TBuySlots;
class TEffects;

// Its components, made and included by the meta-game's own files.
class TBookProgressTube;
class TBuySlotsInfo;
class TBuySlotsStrip;
class TChapterDialog;
class TGameButton;
class TPanelMover;
class TStickerBookObjects;
class TStoryScenes;
class TUpgSceneClouds;
class TUpgScenePeople;
class TUpgradeScenePictures;

// The sound and music switches and volumes of the loaded player.
struct TMetaAudioSettings {
  bool SoundOn = true;
  int32_t SoundVolume = 70;
  bool MusicOn = true;
  int32_t MusicVolume = 50;
};

class TMetaGame {
 public:
  TMetaGame(TGameContext& context, TBuySlots& shop, TEffects& effects);
  TMetaGame(const TMetaGame&) = delete;
  TMetaGame& operator=(const TMetaGame&) = delete;
  ~TMetaGame();

  // --- commands: what the window and the other parts may ask --------------------------------
  void RegisterScenes(TSceneTable& table);
  // After the bulk picture load: button sizes and the bar's fill size.
  void UpdateImageSizes();

  // The upgrade book shows its final picture: every upgrade is bought.
  bool IsBookComplete() const;
  // After the first player is named, or a player who has not seen it is chosen.
  void StartOpeningStory();
  // Once the book is complete: the ending story, then the menu.
  void StartEndingStory();
  // After the stage result: the book opens on the current island's page.
  void GoToStickerBook(int backgroundIndex);

  // The book's progress bar follows the shop's bought slots, or stands empty; the book is
  // refreshed (reload: its pictures read again); the upgrade scene's background under the menu.
  void UpdateBookProgressTube();
  void ResetBookProgressTube();
  void RefreshStickerBook(bool reload);
  void DrawUpgradeSceneBackground(int pass);
  // Another player was chosen: the book is restored from that player's save when next shown.
  void PlayerChanged();
  // The book's play button: on to the next level, the next island, or the ending.
  void BookPlayButtonClick();
  // The book shows the stickers of the loaded player's save.
  void RestoreStickerFlags();
  // The book's picture by that name is still needed after a refresh.
  bool IsBookObjectImageNeeded(const std::string& name) const;
  // The picture files the scene will ask the meta-game's pictures for as it is entered, in
  // that order, to be decoded ahead during the fade: for the menu (the book restored from the
  // save when that is due) and the book, the upgrade-scene pictures of the shop's island's
  // page (".png", those the group holds left out unless groupFreed) and the page's background
  // (a late ".jpg"). None for the other scenes.
  std::vector<std::string> ScenePicturesAhead(TGameSceneValues scene, bool groupFreed) const;
  // The book's page pictures, one a page ("ciBG1" to "ciBG5"): late pictures, freed with the
  // menu's pictures.
  static std::vector<std::string> PagePictureNames();
  // The book's shown stickers, for the save.
  TStickerShownFlags StickerShownFlags() const;
  // The shop's slots marked affordable or not by the owned elements.
  void UpdateAffordableSlots();
  // Whether the opening story was told, as the save keeps it.
  bool OpeningStoryTold() const;
  void SetOpeningStoryTold(bool told);

  // --- events to the other parts -------------------------------------------------------------
  // The book's play button: on to the next level, or the next island on the map.
  std::function<void()> OnBookPlayClick;
  std::function<void(bool includeStickers)> OnSavePlayerGame;
  // Frees the current voice player and makes a new one with the voices of (kind, index).
  std::function<void(int kind, int idx, int volume)> OnCreateVoicePlayer;
  std::function<TMetaAudioSettings()> OnAudioSettingsQuestion;
  // The tutorial's book page (island 0, level 0) is still to be shown: it starts and true.
  std::function<bool()> OnStartBookTutorialPage;
  // The tutorial page and the tool tip over the book, drawn while no conversation runs.
  std::function<void()> OnDrawTutorialLayer;
  // A page or a tip shows: it takes the book's mouse (kind 0 down, 1 move, 2 up).
  std::function<bool()> OnTutorialLayerShownQuestion;
  std::function<void(int kind, int x, int y, int button)> OnTutorialLayerMouse;
  // The book's waving comment: show a text, end its waving, stop it, draw it.
  std::function<void(const std::string& text)> OnShowBookComment;
  std::function<void()> OnEndBookCommentWaving;
  std::function<void()> OnStopBookComment;
  std::function<void()> OnDrawBookComment;
  // The map's selected island (the collector flies to it).
  std::function<int()> OnMapSelectedIslandQuestion;
  // The five page pictures ("ciBG" 1..5) are freed.
  std::function<void()> OnFreeChapterPictures;

  // The music under the story's narrations: lowered to 70% while it plays, then restored.
  std::function<void()> OnLowerStoryMusic;
  std::function<void()> OnRestoreStoryMusic;
  // The upgrade scene's pictures: one file or several loaded (those loaded already are kept),
  // whether a picture is loaded, and the group freed but for the pictures the book still needs.
  std::function<void(const std::string& file)> OnLoadUpgradePicture;
  std::function<void(const std::vector<std::string>& files)> OnLoadUpgradePictures;
  std::function<bool(const std::string& name)> OnUpgradePictureLoadedQuestion;
  std::function<void()> OnFreeUpgradePictures;
  // The sticker flags of the loaded player's save.
  std::function<TStickerShownFlags()> OnSavedStickerFlagsQuestion;

  // --- view: read-only, for the bot, the headless driver and the tests ---------------------
  struct TView {
    // The story scenes: whether their strips run, and the opening's strip (0: none).
    bool OpeningStoryRunning = false, EndingStoryRunning = false;
    int32_t OpeningStoryStrip = 0;
    TButtonView OpeningStorySkipButton, ChapterDialogSkipButton, EndingStorySkipButton;
    // The book: its panels, Play and the strip's buy buttons (slots 1..4 at [1..4]).
    TPanelMover::TState BookProgressPanelState{}, BuySlotsPanelState{};
    TPoint BuySlotsPanelPos;
    TButtonView BookPlayButton;
    std::array<TButtonView, 5> BuyButtons{};
    double BookProgress = 0;  // the completion bar's percent
    int StickerPage = 1;
    std::array<bool, kStickerTypeCount> StickerTypeShown{};  // by sticker type
    bool StickerRestorePending = false;  // the chosen player's book not yet restored
    int BuySlotsIslandIdx = 0, BuySlotsSlotIdx = 0;
    int32_t BookBackgroundIndex = 1;
    // The shop as the book offers it: the island's slots 1..4 at [1..4].
    struct TSlotView {
      bool Present = false, Bought = false, Affordable = false, Locked = false;
    };
    bool ShopEnabled = false, ShopJustBought = false;
    int32_t ShopIslandIdx = 1, ShopLevelIdx = 1, NextUncompletedIslandIdx = 1;
    std::array<TSlotView, 5> Slots{};
    TElementsCount LevelGains{};  // what the last level brought
    // The conversation: whether it runs (and shows), its number and the balloon's line.
    bool DialogActive = false, DialogShown = false, DialogBalloonsRunning = false;
    int32_t Conversation = 0, DialogLine = 0;
    TCharacterSide Speaker{};  // of the current line
  };
  TView View() const;

  // --- for the drivers and the tests (only what no command or click can do) ---------------
  void RevealStickerForTest(int type);
  void SetBookProgressForTest(int position);

 private:
  // --- the book scene's handlers (MetaGameBook.cpp) -----------------------------------------
  void StickerBookEnter();
  void StickerBookLeave();
  void DrawStickerBookScene();
  void DrawBookGlobalLight();
  void StickerBookMouseDown(int x, int y, int button);
  void StickerBookMouseMove(int x, int y);
  void StickerBookMouseUp(int x, int y);
  void UpdateBookButterflies();
  void RefreshLirrelPocket();
  void SetBuySlotsPanelHideMode(int mode);
  void NotifyAffordableSlot();
  void BuySlotsPanelPosUpdate(TPoint pos);
  void BookProgressPanelPosUpdate(TPoint pos);
  void BuySlotsPanelHidingCompleted();
  void BuySlotsBuyButtonMouseOver(int island, int slot, const TBuySlotData& data);
  void BuySlotsBuyButtonMouseOff();

  // --- the purchase, the conversations and the chapters (MetaGamePurchase.cpp) --------------
  void BuySlotsBuy(int island, int slot, const TElementsCount& price);
  void SmallLirrelCheerPeak();
  void SmallLirrelAfterCheerUpDelay();
  void StartChapterDialog(int convIdx);
  void ChapterDialogStartOfBalloon(int convsIdx, TCharacterSide speaker);
  void ChapterDialogEndOfBalloon();
  void ChapterDialogEndOfConversations();
  void ChapterDialogSkipButtonClick();
  void CheckChapterComplete();
  void AddChapterBonus(int island);
  void LowerMusicVolume();
  void RestoreMusicVolume();
  void CreateChatVoicePlayer(int kind, int idx);
  TMetaAudioSettings AudioSettings() const;

  // --- the story scenes (MetaGameStory.cpp) --------------------------------------------------
  void DrawOpeningStoryScene();
  void OpeningStoryMouseDown(int x, int y, int button);
  void OpeningStoryMouseMove(int x, int y);
  void OpeningStoryMouseUp(int x, int y);
  void DrawEndingStoryScene();
  void EndingStoryMouseDown(int x, int y, int button);
  void EndingStoryMouseMove(int x, int y);
  void EndingStoryMouseUp(int x, int y);

  // The two story scenes (MetaGameStory.cpp); their dust is the effects part's.
  std::unique_ptr<TStoryScenes> StoryScenes;
  // --- components -------------------------------------------------------------------------
  std::unique_ptr<TGameButton> OpeningStorySkipButton;
  std::unique_ptr<TGameButton> ChapterDialogSkipButton;
  std::unique_ptr<TGameButton> EndingStorySkipButton;
  std::unique_ptr<TGameButton> BookPlayButton;
  std::unique_ptr<TPanelMover> BookProgressPanel;
  std::unique_ptr<TPanelMover> BuySlotsPanel;
  std::unique_ptr<TBuySlotsStrip> BuySlotsStrip;
  std::unique_ptr<TBuySlotsInfo> BuySlotsInfo;
  std::unique_ptr<TStickerBookObjects> StickerBook;
  std::unique_ptr<TUpgradeScenePictures> UpgradeScenePictures;
  std::unique_ptr<TUpgScenePeople> UpgScenePeople;
  std::unique_ptr<TUpgSceneClouds> UpgSceneClouds;
  std::unique_ptr<TBookProgressTube> BookProgressTube;
  std::unique_ptr<TChapterDialog> ChapterDialog;

  // The island and slot of the purchase in progress (0 when none).
  int BuySlotsIslandIdx = 0;
  int BuySlotsSlotIdx = 0;
  int32_t BookBackgroundIndex = 1;

  void ResetShopForBook();
  void RouteBookInput(int kind, int x, int y, int button);
  void CreateStoryComponents();
  void RegisterStoryScenes(TSceneTable& table);
  void DrawStoryScene(TGameButton& skip, bool ending);

  TGameContext& ctx_;
  TBuySlots& shop_;
  TEffects& effects_;
};
