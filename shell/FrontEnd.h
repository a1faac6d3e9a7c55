// The front end: the main menu, the player list and the name entry, the confirm dialog, the
// options, high-score, help and credits windows, and the world map. It owns their components
// and handlers; what it needs of the save, the level and the meta-game it asks through its
// events, wired by the main window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "foundation/GameButtonClass.h"
#include "foundation/GameContext.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/HighScoresClass.h"
#include "foundation/SceneTable.h"

// Its components, made and included by the front end's own files.
class TCompletedStamps;
class TCreditLines;
class TGameButton;
class TGameCheckBox;
class TGameComment;
class TGameConfirmWindow;
class THelpPages;
class TMapIslands;
class TNameInput;
class TNameList;
class TPanelMover;
class TValueUpDown;
class TVolumeBar;
struct TPlayerSaveRecord;

// The developer name that switches cheat mode on (eight characters, compared exactly).
constexpr const char* kDeveloperName = "JWDEVMOD";

class TFrontEnd {
 public:
  explicit TFrontEnd(TGameContext& context);
  ~TFrontEnd();
  TFrontEnd(const TFrontEnd&) = delete;
  TFrontEnd& operator=(const TFrontEnd&) = delete;

  // --- commands: what the window and the other parts may ask ---------------------------
  void RegisterScenes(TSceneTable& table);
  void UpdateImageSizes();
  // The menu's pictures are loaded: the play button takes its picture's size.
  void SizePlayButtonFromPicture();
  // At start-up: with no player in the list the first name is asked for.
  void EnterInitialPlayerModeIfNoPlayer();
  // The first player's name is asked over the splash picture.
  void ShowInitialPlayerEntry();
  void ShowConfirm(TConfirmKind kind, TPositiveButtonKind positive, TNegativeButtonKind negative);
  // After a new game the book still shows the old stickers: the first map button restores
  // those of the fresh save.
  void RestoreStickersAfterNewGame();
  void GoToMap();
  // The options window opened from the menu ("MENU_OPTIONS") or in play ("INGAME_OPTIONS"),
  // its widgets loaded from the save first.
  void LoadOptionsWidgets();
  void ShowOptionsWindow(const std::string& tag);
  // The help pages opened in play: done goes back to the level.
  void ShowHelpFromLevel();
  // An island opened by the round: the map selects it.
  void OpenIsland(int island);
  int SelectedIsland() const;
  void StopMapComment();  // a level starts
  // The player list: the selected name, and the list written to its file.
  const std::string& SelectedPlayerName() const;
  void SavePlayerList();
  // The player list and the high scores read from their files, as at start-up; a file that
  // cannot be read is set aside and its Problem says so (ReadHighScores: false).
  void ReadPlayerList();
  bool ReadHighScores();
  void SubmitHighScore(const std::string& name, int32_t score);
  // The map's island flags into a save record, and from one.
  void CollectMapFlags(TPlayerSaveRecord& rec) const;
  void ApplyMapFlags(const TPlayerSaveRecord& rec);
  // What the menu's and the windows' buttons do (the bot and the tests press them too).
  void OnPlayButtonClick();
  void OnOptionsButtonClick();
  void OnHighScoresButtonClick();
  void OnExitButtonClick();
  void OnNameListNewClick();
  void OnNameListDeleteClick();
  void OnNameListOKClick();
  void OnAddNameOKClick();
  void OnConfirmPositiveClick();
  void OnOptionsOKClick();
  void OnSoundVolumePlusClick();
  void OnHelpDoneClick();
  // High-score entry n as one line, "n. NAME - SCORE", the name cut with ".." to fit the
  // line's room.
  std::string HighScoreLine(int n, std::string name, const std::string& score) const;

  // --- events: what it tells (wired by the window) ----------------------------------------
  std::function<void()> OnLoadPlayerSave;
  std::function<void(bool includeStickers)> OnSavePlayerGame;
  std::function<void()> OnSubmitHighScore;
  std::function<void()> OnApplySoundSettings;
  std::function<void(const std::string& name)> OnPlayerDeleted;  // its save file is gone
  // Another player's menu is shown; saveExists: that player has a save file.
  std::function<void(bool saveExists)> OnPlayerChanged;
  std::function<void()> OnDeveloperNameEntered;
  std::function<void()> OnCloseRequest;
  std::function<bool()> OnFullScreenQuestion;  // the screen is in full screen now
  std::function<void()> OnApplyDisplayMode;    // the save's display mode, confirmed
  std::function<void()> OnDrawSplashScene;
  std::function<void(const std::string& fileName)> OnHelpPagesLoadAnImage;
  // The level under the dialogs and windows of play.
  std::function<void()> OnDrawLevelScene;
  std::function<void()> OnDrawLevelBehindMenu;
  std::function<void()> OnDrawLevelBehindCredits;
  std::function<void()> OnResumeLevel;    // a window of play closes: the pause may end
  std::function<void()> OnReturnToLevel;  // back to the scene the in-game menu came from
  std::function<void(TConfirmKind kind, bool positive)> OnLevelConfirmAnswered;
  std::function<bool()> OnBookCompleteQuestion;
  std::function<void()> OnStartOpeningStory;
  std::function<int()> OnCurrentIslandQuestion;  // the island the shop is on
  std::function<void(int island, bool completed)> OnMapIslandShown;
  std::function<void()> OnPlayLevel;
  std::function<void(TGameSceneValues scene)> OnStartGeneralShine;
  // The effects drawn in the menu, map and help scenes.
  std::function<void()> OnDrawPlayShine, OnDrawGeneralShine, OnDrawScreenDust;
  std::function<void()> OnDrawShuffleButtonShine;  // the energy gauge's rays, on the map
  // A map button after a new game: the book takes the sticker flags of the fresh save.
  std::function<void()> OnRestoreStickerFlags;
  // The menu is shown: the book is refreshed (and restored from the save when still due).
  std::function<void()> OnRefreshStickerBook;
  // The book's page with its stickers and inhabitants, behind the menu.
  std::function<void()> OnDrawUpgradeSceneBackground;

  // --- view: read-only, for the bot, the headless driver and the tests ---------------------
  struct TView {
    // The player list (places 1..6 at [0..5]) and the name it has chosen; the name entry.
    std::array<std::string, 6> PlayerNames;
    bool PlayerListEmpty = true;
    std::string ListedName;
    std::string NameInputText;
    bool NameExists = false;
    bool InitialPlayerMode = false;
    bool MapEnteredFlag = false;
    std::string CurrentPlayerName, DefaultPlayerName;
    // The high scores, entries 1..5 at [0..4].
    struct TScoreView {
      std::string Name;
      int32_t Score = 0;
    };
    std::array<TScoreView, THighScores::kEntries> HighScores{};
    // The confirm window: what it asks, its words and its buttons.
    TConfirmKind ConfirmKind{};
    uint8_t ConfirmWindowKind = 0;
    TGameMenuWindow::TState ConfirmWindowState{};
    std::string ConfirmTitle;
    std::array<std::string, 3> ConfirmDesc;  // lines 1..3 at [0..2]
    TPositiveButtonKind ConfirmPositiveKind{};
    TNegativeButtonKind ConfirmNegativeKind{};
    TButtonView ConfirmPositiveButton, ConfirmNegativeButton;
    // The other windows and the buttons the drivers press.
    TGameMenuWindow::TState NameListWindowState{}, AddNameWindowState{}, OptionsWindowState{},
        HighScoresWindowState{};
    std::string OptionsWindowTag;
    TPoint HighScoresWindowPos;
    TButtonView PlayButton, ExitButton, MapPlayButton, AddNameOKButton, OptionsOKButton;
    // The options' boxes and the volume bar.
    struct TCheckBoxView {
      int32_t Left = 0, Top = 0;
      bool Checked = false;
    };
    TCheckBoxView SoundCheckBox, FullscreenCheckBox, TutorialCheckBox;
    int32_t SoundVolumePosition = 0;
    // The map: islands opened (1..6) and announced (1..5) at [1..], the one selected, the
    // completed stamps, and the map's comment.
    std::array<bool, 7> IslandOpened{};
    std::array<bool, 6> IslandAnnounced{};
    int SelectedIsland = 0;
    bool StampsRunning = false;
    int MapCommentPhase = 0;
    std::string MapCommentText;
  };
  TView View() const;

  // --- for the drivers and the tests (only what no command or click can do) ---------------
  // The list's selection as a click on a row makes it (kept in the list, an empty place
  // giving the nearest name above it).
  void SelectPlayerForTest(int place);
  // A name in the list as a list file read at start-up gives it: no save is made for it.
  void AddPlayerForTest(const std::string& name);
  // The list and the table themselves, for the checks of what reading their files did.
  const TNameList& NameListForTest() const;
  const THighScores& HighScoresForTest() const;

 private:
  // --- scenes, handlers (FrontEndMenu.cpp, FrontEndPlayers.cpp, FrontEndWindows.cpp) ---------
  // --- main menu and world map (FrontEndMenu.cpp) ----------------------------------------
  void DrawScreenDarkener();
  void DrawUpgradeSceneBackground(int pass);
  void DrawMenuScene();
  void MenuMouseDown(int x, int y, int button);
  void MenuMouseMove(int x, int y);
  void MenuMouseUp(int x, int y);
  void MenuEnter(TGameSceneValues oldScene);
  void OnMenuPanelPosUpdate(TPoint pos);
  void OnPlayerPanelPosUpdate(TPoint pos);
  void OnHelpButtonClick();
  void StartOpeningStory();
  void DrawMapScene();
  void MapMouseDown(int x, int y, int button);
  void MapMouseMove(int x, int y);
  void MapMouseUp(int x, int y);
  void MapEnter();
  void MapLeave();
  // The menu's pictures go once the map has been entered from it.
  void FreeMenuPicturesAfterMap();
  void DrawMapArrow(int target);
  void MapMenuPanelPosUpdate(TPoint pos);
  void MapPlayPanelPosUpdate(TPoint pos);
  void OnMapMenuButtonClick();
  void OnMapPlayButtonClick();

  // --- player list, adding players, confirm dialog (FrontEndPlayers.cpp) ------------------
  void DrawPlayerSelectScene();
  void PlayerSelectMouseDown(int x, int y, int button);
  void PlayerSelectMouseMove(int x, int y);
  void PlayerSelectMouseUp(int x, int y);
  void DrawAddPlayerScene();
  void DrawAddInitialPlayerScene();
  void DrawAddNameWindow();
  void AddPlayerMouseDown(int x, int y, int button);
  void AddPlayerMouseMove(int x, int y);
  void AddPlayerMouseUp(int x, int y);
  void DrawConfirmScene();
  void ConfirmMouseDown(int x, int y, int button);
  void ConfirmMouseMove(int x, int y);
  void ConfirmMouseUp(int x, int y);
  void OnChangePlayerLinkClick();
  void OnNameListWindowPosUpdate(TPoint pos);
  void OnNameListWindowStartShowing();
  void OnNameListWindowStartHiding();
  void OnNameListWindowHidingComplete();
  void OnNameListSaveFileExistenceQuestion(const std::string& name, bool& saveFileExists);
  void OnNameInputEntryConfirmed();
  void OnAddNameCancelClick();
  void OnAddNameWindowPosUpdate(TPoint pos);
  void OnAddNameWindowStartShowing();
  void OnAddNameWindowStartHiding();
  void OnAddNameWindowHidingComplete();
  void OnConfirmWindowStartShowing();
  void OnConfirmNegativeClick();
  void OnConfirmWindowHidingComplete(bool positiveAnswer);
  void UpdateNameListButtons();

  // --- options, high scores, help, credits (FrontEndWindows.cpp) --------------------------
  void DrawOptionsScene();
  void DrawInGameOptionsScene();
  void DrawOptionsWindow();
  void OptionsMouseDown(int x, int y, int button);
  void OptionsMouseMove(int x, int y);
  void OptionsMouseUp(int x, int y);
  void DrawHighScoresScene();
  void HighScoresMouseDown(int x, int y, int button);
  void HighScoresMouseMove(int x, int y);
  void HighScoresMouseUp(int x, int y);
  void DrawHelpScene();
  void HelpMouseDown(int x, int y, int button);
  void HelpMouseMove(int x, int y);
  void HelpMouseUp(int x, int y);
  void DrawCreditsScene();
  void CreditsMouseDown(int x, int y, int button);
  void CreditsMouseMove(int x, int y);
  void CreditsMouseUp(int x, int y);
  void DrawCenteredTitle(const std::string& text, int x, int y);
  void OnOptionsWindowPosUpdate(TPoint pos);
  void OnOptionsWindowStartShowing();
  void OnOptionsWindowStartHiding();
  void OnOptionsWindowHidingComplete();
  void OnCreditsButtonClick();
  void OnSoundVolumeMinusClick();
  void OnMusicVolumeMinusClick();
  void OnMusicVolumePlusClick();
  void OnSoundCheckBoxClick();
  void OnMusicCheckBoxClick();
  void OnHighScoresWindowPosUpdate(TPoint pos);
  void OnHighScoresWindowStartShowing();
  void OnHighScoresWindowStartHiding();
  void OnHighScoresWindowHidingComplete();
  void OnHighScoresOKClick();
  void OnCreditsWindowPosUpdate(TPoint pos);
  void OnCreditsWindowStartShowing();
  void OnCreditsWindowStartHiding();
  void OnCreditsWindowHidingComplete();
  void OnCreditsDoneClick();
  void StoreOptionsWidgets();
  void LeaveOptionsByTag(const std::string& tag);
  bool IsFullScreen() const;
  // The high-score table's entries as the window shows them (name, score text), 1..5.
  std::pair<std::string, std::string> HighScoreEntry(int n) const;
  // The name of entry n as the line cuts it.
  std::string HighScoreShownName(int n, std::string name, const std::string& score) const;
  // Entry n laid out in columns from the window's left edge: the number right-aligned so the
  // dots line up, the name from one column for all rows, the score right-aligned at the
  // row's end.
  struct THighScoreRow {
    std::string Rank, Name, Score;
    int32_t RankX = 0, NameX = 0, ScoreX = 0;
  };
  THighScoreRow HighScoreRow(int n, int32_t windowX) const;

  // --- components ---------------------------------------------------------------------------
  std::unique_ptr<TNameList> NameList;
  std::unique_ptr<TNameInput> NameInput;
  std::unique_ptr<THighScores> HighScores;
  std::unique_ptr<TGameConfirmWindow> ConfirmWindow;
  std::unique_ptr<TCreditLines> CreditLines;
  std::unique_ptr<TGameButton> HelpDoneButton;
  std::unique_ptr<THelpPages> HelpPages;
  std::unique_ptr<TGameMenuWindow> NameListWindow;
  std::unique_ptr<TGameMenuWindow> CreditsWindow;
  std::unique_ptr<TGameButton> CreditsDoneButton;
  std::unique_ptr<TGameMenuWindow> AddNameWindow;
  std::unique_ptr<TGameButton> NameListNewButton;
  std::unique_ptr<TGameButton> NameListDeleteButton;
  std::unique_ptr<TGameButton> NameListOKButton;
  std::unique_ptr<TGameButton> AddNameOKButton;
  std::unique_ptr<TGameButton> AddNameCancelButton;
  std::unique_ptr<TGameButton> ChangePlayerLink;
  std::unique_ptr<TPanelMover> MapMenuPanel;
  std::unique_ptr<TPanelMover> MapPlayPanel;
  std::unique_ptr<TPanelMover> PlayerPanel;
  std::unique_ptr<TPanelMover> MenuPanel;
  std::unique_ptr<TValueUpDown> MenuPanelTopSwing;
  std::unique_ptr<TCompletedStamps> CompletedStamps;
  std::unique_ptr<TGameButton> PlayButton;
  std::unique_ptr<TGameButton> OptionsButton;
  std::unique_ptr<TGameButton> HighScoresButton;
  std::unique_ptr<TGameButton> ExitButton;
  std::unique_ptr<TGameButton> HelpButton;
  std::unique_ptr<TValueUpDown> MapArrowBounce;
  std::unique_ptr<TGameButton> MapMenuButton;
  std::unique_ptr<TGameButton> MapPlayButton;
  std::unique_ptr<TGameMenuWindow> OptionsWindow;
  std::unique_ptr<TGameButton> CreditsButton;
  std::unique_ptr<TGameButton> OptionsOKButton;
  std::unique_ptr<TGameButton> SoundVolumeMinusButton;
  std::unique_ptr<TGameButton> SoundVolumePlusButton;
  std::unique_ptr<TGameButton> MusicVolumeMinusButton;
  std::unique_ptr<TGameButton> MusicVolumePlusButton;
  std::unique_ptr<TVolumeBar> SoundVolumeBar;
  std::unique_ptr<TVolumeBar> MusicVolumeBar;
  std::unique_ptr<TGameButton> HighScoresOKButton;
  std::unique_ptr<TMapIslands> MapIslands;
  std::unique_ptr<TGameCheckBox> MusicCheckBox;
  std::unique_ptr<TGameCheckBox> SoundCheckBox;
  std::unique_ptr<TGameCheckBox> FullscreenCheckBox;
  std::unique_ptr<TGameCheckBox> TutorialCheckBox;
  std::unique_ptr<TGameMenuWindow> HighScoresWindow;
  std::unique_ptr<TGameComment> GameCommentC;  // the map's comment

  // --- state --------------------------------------------------------------------------------
  TConfirmKind ConfirmKind = ckNone;  // the kind the confirm window shows
  bool NameExists = false;
  bool InitialPlayerMode = false;
  std::string CurrentPlayerName;
  std::string DefaultPlayerName;
  bool MapEnteredFlag = false;
  bool NewGameFlag = false;
  bool StickerBookNeedsRestore = true;
  TGameSceneValues OptionsSceneForCredits = gsCompanyLogos;
  TGameSceneValues SceneBeforeHelp = gsCompanyLogos;

  void CreateComponents();
  void WireEvents();

  TGameContext& ctx_;
};
