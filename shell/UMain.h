// The main window: creates and owns every game component, runs the frame tick, dispatches the
// mouse and keys by scene, switches scenes, loads pictures and keeps the player's save.
//
// Its member functions live with their subsystem: start-up, wiring, frame, input, scenes,
// loading, save files and the front-end screens in shell/UMain*.cpp, the in-level handlers
// in round/ (round/UMainRoundMembers.inc), the meta-game ones in metagame/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GeneralDataClass.h"
#include "platform/Platform.h"
#include "shell/PlayerSaveRecord.h"

#if __has_include("round/UMainRoundForward.h")
#include "round/UMainRoundForward.h"
#endif

namespace plat {
class TPictureDecodePool;
}
class THighScores;
class TGameLogger;

class TOmegaScreen;
class TOmegaTimer;
class TWindowTimer;
class TOmegaImageList;
class TSettingLoader;
class TSpriteTileCount;
class TGameScene;
class TLevelParams;
class TLoadingBar;
class TMusicBox;
class TSFXPlayer;
class TVoicePlayer;
class TGlobalGameText;
class TTextStrings;
class TNameList;
class TNameInput;
class TGameConfirmWindow;
class TSceneTransition;
class TLoadedImageList;
class TScreenDarkener;
class TCompanyLogos;
class TCreditLines;
class TGameButton;
class TGameCheckBox;
class TVolumeBar;
class THelpPages;
class TGameMenuWindow;
class TPanelMover;
class TValueUpDown;
class TCompletedStamps;
class TMapIslands;
class TSpritePopper;
class TJackpotScore;

// Windows virtual-key codes the window looks at.
constexpr int VK_BACK = 8;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_F2 = 113;
constexpr int VK_F3 = 114;
constexpr int VK_F5 = 116;
constexpr int VK_F10 = 121;

// The developer name that switches cheat mode on (eight characters, compared exactly).
constexpr const char* kDeveloperName = "JWDEVMOD";

class TFormMain {
 public:
  // The back end must outlive the window. FormCreate runs the start-up sequence.
  explicit TFormMain(plat::IPlatform& platform);
  ~TFormMain();
  TFormMain(const TFormMain&) = delete;
  TFormMain& operator=(const TFormMain&) = delete;

  plat::IPlatform& Platform;

  // --- start-up (UMainStartup.cpp) --------------------------------------------------------
  // The program's side of the start: false when the program must end (a second instance).
  static bool AcquireSingleInstance(plat::IPlatform& platform,
                                    std::unique_ptr<plat::TInstanceLock>& lock);
  void FormCreate();
  void FormShow();
  void InitFormState();
  bool DetectReducedEffects();
  void BuildFolderPaths();
  void CreateSettingLoader();
  // Shows the message and stops the start-up (a missing or short texts or settings file).
  void FailStartup(const std::string& message);
  bool ReadStartFullScreen();
  bool StartupFailed = false;   // no save folder could be known: no components
  bool TerminateRequested = false;  // the program ends when the loop starts
  bool Closed = false;          // FormClose has run
  bool CloseRequested = false;  // the game asks the loop to close the window
  // Test drivers only: the program folder and the user's data folder to use instead of the
  // system's (the game itself leaves them empty).
  std::string ProgramFolderOverride;
  std::string AppDataFolderOverride;

  // --- component creation and wiring (UMainWiring.cpp) -------------------------------------
  void CreateGameComponents();
  void WireFrontEndEvents();

  // --- frame, input, application events (UMainFrame.cpp) ----------------------------------
  void OmegaTimer1Timer();
  void FormMouseDown(int button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp(int button, int x, int y);
  void WindowToGame(int& x, int& y);
  void FormKeyDown(int& key);
  void FormKeyPress(uint8_t& key);
  void OnApplicationDeactivate();
  void OnApplicationActivate();
  void OnApplicationRestore();
  void Timer1Timer();
  void SuspendGame();
  void ResumeGame();
  bool IsDisplayModeConfirmOpen() const;
  // True when closing is allowed; otherwise the close confirmation is shown.
  bool FormCloseQuery();
  void FormClose();
  // Feeds one platform event to the window (the program's loop and the headless driver).
  void HandlePlatformEvent(const plat::TPlatformEvent& event);
  // The loop's side: frames due on the frame timer, the 100 ms timer. True if a frame ran.
  bool PumpTimers();
  void DrawScene(TGameSceneValues scene);
  void DispatchMouseDown(TGameSceneValues scene, int x, int y, int button);
  void DispatchMouseMove(TGameSceneValues scene, int x, int y);
  void DispatchMouseUp(TGameSceneValues scene, int x, int y, int button);
  int FrameCounter = 0;  // frames drawn so far

  // --- scenes (UMainScenes.cpp) ----------------------------------------------------------
  void OnGameSceneChanged(TObject* sender, TGameSceneValues oldScene,
                          TGameSceneValues newScene);
  void OnSceneTransitionStartToSwitch(TObject* sender, TGameSceneValues oldScene,
                                      TGameSceneValues newScene);
  void OnSceneTransitionSceneSwitch(TObject* sender, TGameSceneValues newScene);
  TGameSceneValues Scene() const;
  void SetScene(TGameSceneValues scene);        // a direct change
  void FadeToScene(TGameSceneValues scene);     // a faded change
  // Optional log of scene changes (the headless driver prints them).
  std::function<void(TGameSceneValues oldScene, TGameSceneValues newScene)> OnSceneLog;

  // --- display mode (UMainDisplay.cpp) -----------------------------------------------------
  void FindScreenMode(int& width, int& height);
  void ChooseScreenMode();
  void SetFullScreen(bool fullScreen, bool storeInSave);
  void FormResize();

  // --- pictures (UMainImages.cpp) ----------------------------------------------------------
  void LoadImageFile(int kind, const std::string& fileName, bool isJpeg, bool lateLoad);
  void LoadImageFileEx(int kind, const std::string& fileName, bool isJpeg, bool lateLoad) {
    LoadImageFile(kind, fileName, isJpeg, lateLoad);
  }
  void LoadJpegFolder(int kind);
  void LoadPngFolder(int kind);
  int CountImagesToLoad();
  std::string ImageFolderOf(int kind);
  void LoadLogoImages();
  void LoadSplashImages();
  void LoadLateImages();       // starts the bulk load, decoded on worker threads
  void StepLateImageLoad();    // hands decoded pictures of the bulk on (once per frame)
  void UpdateImageSizes();
  void EnsureLateImageLoaded(const std::string& name, bool isJpeg);
  void DrawLateImage(const std::string& name, int x, int y, bool isJpeg);
  void LoadMenuImages();
  void FreeMenuImages();
  void LoadStoryImages();
  void FreeStoryImages();
  void LoadEndingImages();
  void FreeEndingImages();
  void LoadCreatureImages();
  void FreeCreatureImages();
  void FreeUpgradeSceneImages();
  void FreeLogoImages();
  void FreeSplashImages();
  void FreeMapBackground();
  void FreeChapterBGImages();
  std::string StoryImagesFolder();
  std::string EndingImagesFolder();
  std::string CreatureImagesFolder(int bossKind);
  void OnHelpPagesLoadAnImage(TObject* sender, const std::string& fileName);
  bool LateImagesLoaded = false;
  int FailedImageCount = 0;       // pictures that could not be read or decoded
  std::set<std::string> MissingLateImages;  // late pictures that failed: not tried again
  std::shared_ptr<plat::TPictureDecodePool> BulkLoadQueue;  // decodes the bulk on workers
  bool BulkLoadRunning = false;

  // --- save folder and player save (UMainSave.cpp) ----------------------------------------
  void GetAppDataFolder(std::string& folder);
  void CreateSaveFolders();
  void ChooseSaveFolder();
  bool IsPlayersFileAccessible(const std::string& folder);
  void CollectSaveRecord(TPlayerSaveRecord& rec, bool includeStickers);
  void ApplySaveRecord();
  void SetDefaultSettings(TPlayerSaveRecord& rec);
  void ApplySoundSettings();
  void LoadPlayerSave();
  // False when nothing was written (no valid name, or the write failed: the old save stays).
  bool SavePlayerGame(bool includeStickers);
  void OnNameListSaveFileExistenceQuestion(TObject* sender, const std::string& name,
                                           bool& saveFileExists);
  void SubmitHighScore();
  void CreateHighScores();
  // The high-score table's entries as the window shows them (name, score text), 1..5.
  std::pair<std::string, std::string> HighScoreEntry(int n) const;
  // Entry n as the window writes it: "n. NAME - SCORE", the name cut with ".." to fit.
  std::string HighScoreLine(int n, std::string name, const std::string& score) const;
  TPlayerSaveRecord SaveRecord;
  TPlayerSaveRecord DefaultSaveRecord;
  bool SaveLoaded = false;
  std::string LoadedPlayerName;  // the name whose save is in SaveRecord

  // --- front end: logos, splash, menu, map (UMainFrontEnd.cpp) -----------------------------
  void DrawCompanyLogosScene();
  void CompanyLogosMouseDown(int button);
  void DrawSplashScene();
  void SplashMouseDown(int button);
  void DrawMenuScene();
  void MenuMouseDown(int x, int y, int button);
  void MenuMouseMove(int x, int y);
  void MenuMouseUp(int x, int y);
  void DrawMapScene();
  void MapMouseDown(int x, int y, int button);
  void MapMouseMove(int x, int y);
  void MapMouseUp(int x, int y);
  void DrawScreenDarkener();
  void DrawUpgradeSceneBackground(int pass);
  void OnMenuPanelPosUpdate(TObject* sender, TPoint pos);
  void OnPlayerPanelPosUpdate(TObject* sender, TPoint pos);
  void OnPlayButtonClick(TObject* sender);
  void OnOptionsButtonClick(TObject* sender);
  void OnHighScoresButtonClick(TObject* sender);
  void OnExitButtonClick(TObject* sender);
  void OnHelpButtonClick(TObject* sender);
  void OnMapMenuButtonClick(TObject* sender);
  void OnMapPlayButtonClick(TObject* sender);
  void GoToMap();
  void MapMenuPanelPosUpdate(TObject* sender, TPoint pos);
  void MapPlayPanelPosUpdate(TObject* sender, TPoint pos);
  void DrawMapArrow(int target);
  void StartGeneralShine(TGameSceneValues scene);
  void StartOpeningStory();
  bool IsBookComplete() const;

  // --- player selection, adding players, confirm dialogs (UMainPlayers.cpp) ----------------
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
  void OnChangePlayerLinkClick(TObject* sender);
  void OnNameListNewClick(TObject* sender);
  void OnNameListDeleteClick(TObject* sender);
  void OnNameListOKClick(TObject* sender);
  void OnNameListWindowPosUpdate(TObject* sender, TPoint pos);
  void OnNameListWindowStartShowing(TObject* sender);
  void OnNameListWindowStartHiding(TObject* sender);
  void OnNameListWindowHidingComplete(TObject* sender);
  void OnAddNameOKClick(TObject* sender);
  void OnNameInputEntryConfirmed(TObject* sender);
  void OnAddNameCancelClick(TObject* sender);
  void OnAddNameWindowPosUpdate(TObject* sender, TPoint pos);
  void OnAddNameWindowStartShowing(TObject* sender);
  void OnAddNameWindowStartHiding(TObject* sender);
  void OnAddNameWindowHidingComplete(TObject* sender);
  void OnConfirmWindowStartShowing(TObject* sender);
  void OnConfirmWindowStartHiding(TObject* sender);
  void OnConfirmPositiveClick(TObject* sender);
  void OnConfirmNegativeClick(TObject* sender);
  void OnConfirmWindowHidingComplete(TObject* sender, bool positiveAnswer);
  void UpdateNameListButtons();
  void ShowConfirm(int kind, TPositiveButtonKind positive, TNegativeButtonKind negative);

  // --- options, high scores, help, credits (UMainWindows.cpp) ------------------------------
  void DrawOptionsScene();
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
  void OnOptionsWindowPosUpdate(TObject* sender, TPoint pos);
  void OnOptionsWindowStartShowing(TObject* sender);
  void OnOptionsWindowStartHiding(TObject* sender);
  void OnOptionsWindowHidingComplete(TObject* sender);
  void OnOptionsOKClick(TObject* sender);
  void OnCreditsButtonClick(TObject* sender);
  void OnSoundVolumeMinusClick(TObject* sender);
  void OnSoundVolumePlusClick(TObject* sender);
  void OnMusicVolumeMinusClick(TObject* sender);
  void OnMusicVolumePlusClick(TObject* sender);
  void OnSoundCheckBoxClick(TObject* sender);
  void OnMusicCheckBoxClick(TObject* sender);
  void OnHighScoresWindowPosUpdate(TObject* sender, TPoint pos);
  void OnHighScoresWindowStartShowing(TObject* sender);
  void OnHighScoresWindowStartHiding(TObject* sender);
  void OnHighScoresWindowHidingComplete(TObject* sender);
  void OnHighScoresOKClick(TObject* sender);
  void OnHelpDoneClick(TObject* sender);
  void OnCreditsWindowPosUpdate(TObject* sender, TPoint pos);
  void OnCreditsWindowStartShowing(TObject* sender);
  void OnCreditsWindowStartHiding(TObject* sender);
  void OnCreditsWindowHidingComplete(TObject* sender);
  void OnCreditsDoneClick(TObject* sender);
  void LoadOptionsWidgets();
  void StoreOptionsWidgets();
  void LeaveOptionsByTag(const std::string& tag);

  // --- platform objects ------------------------------------------------------------------
  std::unique_ptr<TOmegaScreen> OmegaScreen1;
  std::unique_ptr<TOmegaTimer> OmegaTimer1;
  std::unique_ptr<TOmegaImageList> OmegaImageList1;
  std::unique_ptr<TWindowTimer> Timer1;

  // --- components (creation order) --------------------------------------------------------
  std::unique_ptr<TSettingLoader> SettingLoader;
  std::unique_ptr<TSpriteTileCount> SpriteTileCount;
  std::unique_ptr<TGameScene> GameScene;
  std::unique_ptr<TLevelParams> LevelParams;
  std::unique_ptr<TLoadingBar> LoadingBar;
  std::unique_ptr<TMusicBox> MusicBox;
  std::unique_ptr<TSFXPlayer> SFXPlayer;
  std::unique_ptr<TVoicePlayer> VoicePlayer;
  std::unique_ptr<TGlobalGameText> GlobalGameText;
  std::unique_ptr<TTextStrings> TextStrings;
  std::unique_ptr<TNameList> NameList;
  std::unique_ptr<TNameInput> NameInput;
  std::unique_ptr<THighScores> HighScores;
  std::unique_ptr<TGameConfirmWindow> ConfirmWindow;
  std::unique_ptr<TSceneTransition> SceneTransition;
  std::unique_ptr<TLoadedImageList> LoadedImageList;
  std::unique_ptr<TScreenDarkener> ScreenDarkener;
  std::unique_ptr<TCompanyLogos> CompanyLogos;
  std::unique_ptr<TCreditLines> CreditLines;
  std::unique_ptr<TGameButton> OpeningStorySkipButton;
  std::unique_ptr<TGameButton> ChapterDialogSkipButton;
  std::unique_ptr<TGameButton> EndingStorySkipButton;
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
  std::unique_ptr<TPanelMover> ElementsPanel;
  std::unique_ptr<TPanelMover> MapMenuPanel;
  std::unique_ptr<TPanelMover> MapPlayPanel;
  std::unique_ptr<TPanelMover> BookProgressPanel;
  std::unique_ptr<TPanelMover> PlayerPanel;
  std::unique_ptr<TPanelMover> MenuPanel;
  std::unique_ptr<TPanelMover> BuySlotsPanel;
  std::unique_ptr<TValueUpDown> MenuPanelTopSwing;
  std::unique_ptr<TCompletedStamps> CompletedStamps;
  std::unique_ptr<TGameButton> PlayButton;
  std::unique_ptr<TGameButton> BookPlayButton;
  std::unique_ptr<TGameButton> OptionsButton;
  std::unique_ptr<TGameButton> HighScoresButton;
  std::unique_ptr<TSpritePopper> SpritePopper;
  std::unique_ptr<TGameButton> ExitButton;
  std::unique_ptr<TGameButton> HelpButton;
  std::unique_ptr<TGameButton> InGameMenuButton;
  std::unique_ptr<TGameButton> InGameResumeButton;
  std::unique_ptr<TGameButton> InGameRestartButton;
  std::unique_ptr<TGameButton> InGameOptionsButton;
  std::unique_ptr<TGameButton> InGameHelpButton;
  std::unique_ptr<TGameButton> InGameToMenuButton;
  std::unique_ptr<TValueUpDown> PausedPulse;
  std::unique_ptr<TValueUpDown> MapArrowBounce;
  std::unique_ptr<TGameLogger> GameLogger;
  std::unique_ptr<TGameButton> MapMenuButton;
  std::unique_ptr<TGameButton> MapPlayButton;
  std::unique_ptr<TGameMenuWindow> OptionsWindow;
  std::unique_ptr<TGameButton> CreditsButton;
  std::unique_ptr<TGameButton> OptionsOKButton;
  std::unique_ptr<TGameButton> SoundVolumeMinusButton;
  std::unique_ptr<TGameButton> SoundVolumePlusButton;
  std::unique_ptr<TGameButton> MusicVolumeMinusButton;
  std::unique_ptr<TGameButton> MusicVolumePlusButton;
  std::unique_ptr<TGameButton> TutorialOKButton;
  std::unique_ptr<TGameButton> ToolTipOKButton;
  std::unique_ptr<TVolumeBar> SoundVolumeBar;
  std::unique_ptr<TVolumeBar> MusicVolumeBar;
  std::unique_ptr<TGameButton> HighScoresOKButton;
  std::unique_ptr<TGameButton> StageResultOKButton;
  std::unique_ptr<TMapIslands> MapIslands;
  std::unique_ptr<TGameCheckBox> MusicCheckBox;
  std::unique_ptr<TGameCheckBox> SoundCheckBox;
  std::unique_ptr<TGameCheckBox> FullscreenCheckBox;
  std::unique_ptr<TGameCheckBox> TutorialCheckBox;
  std::unique_ptr<TGameMenuWindow> HighScoresWindow;
  std::unique_ptr<TGameMenuWindow> StageResultWindow;
  std::unique_ptr<TGameMenuWindow> InGameMenuWindow;
  std::unique_ptr<TGameMenuWindow> LeftPanel;
  std::unique_ptr<TGameMenuWindow> TopPanel;
  std::unique_ptr<TJackpotScore> JackpotScore;

  // --- the window's own state --------------------------------------------------------------
  int32_t SplashFrameCount = 0;
  bool Deactivated = true;
  int32_t WindowedLeft = 0, WindowedTop = 0;
  bool MinimizeOnWindowed = false;
  bool CheatMode = false;
  bool StartInFullScreen = false;
  bool Paused = false;
  bool PausedBeforeMenu = false;
  bool PausedBeforeConfirm = false;
  bool StartFullScreenDone = false;
  bool NameExists = false;
  bool InitialPlayerMode = false;
  std::string CurrentPlayerName;
  std::string BoardImageName;
  int32_t BoardImageLeft = 0, BoardImageTop = 0, GameMusicIndex = 0;
  bool CombosSuppressed = false;
  bool RoundClearDone = false;
  int32_t GameBGIndex = 1;
  bool MapEnteredFlag = false;
  bool NewGameFlag = false;
  bool StickerBookNeedsRestore = true;
  TGameSceneValues SceneBeforeMenu = gsCompanyLogos;
  TGameSceneValues OptionsSceneForCredits = gsCompanyLogos;
  TGameSceneValues SceneBeforeHelp = gsCompanyLogos;
  std::string DefaultPlayerName;
  bool WindowsConfirmShown = false;     // the start-up question was asked
  bool RunInWindowedMode = false;       // its second button was pressed
  int ConfirmKind = -1;                 // the kind the confirm window shows

#if __has_include("round/UMainRoundMembers.inc")
#include "round/UMainRoundMembers.inc"
#endif
#if __has_include("metagame/UMainMetaMembers.inc")
#include "metagame/UMainMetaMembers.inc"
#endif
};
