// The main window: it owns the platform objects, the shared services and one part per
// subsystem (front end, round play, tools and bosses, meta-game, effects), wires the events
// that cross from one part to another, runs the frame tick and dispatches the scenes through
// one table. It loads the pictures, keeps the player's save and shows the start-up screens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FolderPaths.h"
#include "foundation/GameContext.h"
#include "foundation/GeneralDataClass.h"
#include "foundation/SceneTable.h"
#include "platform/Platform.h"
#include "shell/PlayerSaveRecord.h"

// The window holds its services and parts by pointer: their headers come with the window's
// own .cpp files (shell/UMainIncludes.h), so a change to a part rebuilds the window, not the
// files that only know the window.
class TOmegaScreen;
class TOmegaTimer;
class TOmegaImageList;
class TWindowTimer;
class TSettingLoader;
class TSpriteTileCount;
class TGameScene;
class TLoadingBar;
class TMusicBox;
class TSFXPlayer;
class TVoicePlayer;
class TGlobalGameText;
class TTextStrings;
class TSceneTransition;
class TLoadedImageList;
class TScreenDarkener;
class TCompanyLogos;
class TGameLogger;
class TBuySlots;
class TEffects;
class TToolsAndBosses;
class TFrontEnd;
class TRoundPlay;
class TMetaGame;

namespace plat {
class TPictureDecodePool;
}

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
  bool StartupFailed = false;       // no save folder could be known: no components
  bool TerminateRequested = false;  // the program ends when the loop starts (no working folder)
  bool Closed = false;              // FormClose has run
  bool CloseRequested = false;      // the game asks the loop to close the window
  bool QuitRequested = false;       // a quit came while the game's own message window was open
  // Test drivers only: the program folder and the user's data folder to use instead of the
  // system's (the game itself leaves them empty).
  std::string ProgramFolderOverride;
  std::string AppDataFolderOverride;
  // Every folder the game reads or writes, built at start-up.
  TFolderPaths FolderPaths;

  // --- the game's own message window (UMainMessage.cpp) -------------------------------------
  // Where the system's message box cannot be shown, a warning is drawn in the game's dialog
  // picture with its font (read from the pack when not loaded yet) and waits for OK (a click
  // on the button, Enter, Escape or blank). False when there is no screen or no font.
  bool ShowOwnMessage(const std::string& text, const std::string& caption);
  void InstallOwnMessageWindow();           // as the system's fallback, once the window is there
  bool UseOwnMessageWindow = true;          // drivers that nobody answers leave it out
  std::function<void()> OnOwnMessageFrame;  // after each frame of it (tests)
  std::string OwnMessageText;               // the text it shows, while it shows
  struct {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  } OwnMessageButton;  // its OK button on the game screen, while it shows

  // --- components, parts and the events between them (UMainWiring.cpp) ---------------------
  void CreateGameComponents();
  void WirePartEvents();
  void WireMetaGameEvents();
  void WireStoryAndTutorialEvents();
  // The voice player is replaced by one holding the tutorial page's voice alone.
  void CreateTutorialVoicePlayer(int page);
  void RegisterScenes();
  void OnInGameOptionsButtonClick();
  void OnInGameHelpButtonClick();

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
  // A fault inside a frame: written to the error log the first time, and reported to
  // OnFrameFault every time (the test fixtures fail the test there). The game goes on.
  void ReportFrameFault(const std::string& message);
  std::function<void(const std::string& message)> OnFrameFault;
  int FrameFaultCount = 0;
  int FrameCounter = 0;  // frames drawn so far

  // --- scenes (UMainScenes.cpp) ----------------------------------------------------------
  void OnGameSceneChanged(TGameSceneValues oldScene, TGameSceneValues newScene);
  void OnSceneTransitionStartToSwitch(TGameSceneValues oldScene, TGameSceneValues newScene);
  void OnSceneTransitionSceneSwitch(TGameSceneValues newScene);
  // The picture sets the scenes ask for as they are entered and left.
  void LoadPictures(TScenePictures set);
  void FreePictures(TScenePictures set);
  TGameSceneValues Scene() const;
  void SetScene(TGameSceneValues scene);     // a direct change
  void FadeToScene(TGameSceneValues scene);  // a faded change
  // Optional log of scene changes (the headless driver prints them).
  std::function<void(TGameSceneValues oldScene, TGameSceneValues newScene)> OnSceneLog;
  TSceneTable Scenes;

  // --- the start-up screens: logos and splash (UMainScenes.cpp) ------------------------------
  void DrawCompanyLogosScene();
  void CompanyLogosMouseDown(int button);
  void DrawSplashScene();
  void SplashMouseDown(int button);

  // --- display mode (UMainDisplay.cpp) -----------------------------------------------------
  void FindScreenMode(int& width, int& height);
  void ChooseScreenMode();
  // Sizes the screen to the mode and places the picture in it; true when the size changed.
  bool UseScreenMode(const plat::TDisplayMode& mode);
  void SetFullScreen(bool fullScreen, bool storeInSave);
  void FormResize();

  // --- pictures (UMainImages.cpp) ----------------------------------------------------------
  void LoadImageFile(int kind, const std::string& fileName, bool isJpeg, bool lateLoad);
  void LoadJpegFolder(int kind);
  // Files of the kind's folder, decoded on the pool and added in this order.
  void LoadImageFiles(int kind, const std::vector<std::string>& fileNames);
  void LoadPngFolder(int kind);
  int CountImagesToLoad();
  std::string ImageFolderOf(int kind);
  void LoadLogoImages();
  void LoadSplashImages();
  void LoadLateImages();     // starts the bulk load, decoded on worker threads
  void StepLateImageLoad();  // hands decoded pictures of the bulk on (once per frame)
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
  void OnHelpPagesLoadAnImage(const std::string& fileName);
  bool LateImagesLoaded = false;
  int FailedImageCount = 0;                   // pictures that could not be read or decoded
  std::vector<std::string> FailedImageNames;  // of the start-up, until they are told
  // Names the start-up's pictures that could not be read, and the pictures of the pack that
  // are missing or not regular files (these in the error log too), once, when the bulk load
  // ends.
  void TellFailedImages();
  std::set<std::string> MissingLateImages;  // late pictures that failed: not tried again
  std::shared_ptr<plat::TPictureDecodePool> BulkLoadQueue;  // decodes the bulk on workers
  // The pictures the scene a fade goes to will load, decoded on workers while the fade runs;
  // each taken by the load that asks for its file, the rest dropped at the next fade.
  std::shared_ptr<plat::TPictureDecodePool> SceneDecodeQueue;
  void StartSceneDecode(TGameSceneValues scene);
  // The fade's question at its darkest: the scene's pictures are decoded, or they have had
  // SceneHoldMicros of real time since the fade began. With the counted bulk load it waits for
  // them instead (frames that do not vary by machine).
  bool SceneDecodeReady(TGameSceneValues scene);
  uint64_t SceneHoldMicros = 5000000;
  std::vector<std::string> BookFilesAhead(bool restoring);
  // Decodes every picture file of the loads; empty: LoadPictureFile (tests plant their own).
  std::function<bool(const std::string&, bool, plat::TImageData&, std::string&)> PictureDecoder;
  bool BulkLoadRunning = false;
  // 0: each frame of the bulk load takes what is decoded within its time; a count: exactly
  // that many pictures a frame, however long they take (frames that do not vary by machine).
  int BulkLoadPicturesPerFrame = 0;

  // --- save folder, player save and high score (UMainSave.cpp) ----------------------------
  void GetAppDataFolder(std::string& folder);
  void CreateSaveFolders();
  void ChooseSaveFolder();
  // Removes what interrupted saves left in the save folder: the temporary files of the
  // player list, the high scores and the save files, and no other file.
  void RemoveStaleSaveTemps();
  bool IsPlayersFileAccessible(const std::string& folder);
  void CollectSaveRecord(TPlayerSaveRecord& rec, bool includeStickers);
  void ApplySaveRecord();
  void SetDefaultSettings(TPlayerSaveRecord& rec);
  void ApplySoundSettings();
  void LoadPlayerSave();
  // False when nothing was written (no valid name, or the write failed: the old save stays).
  bool SavePlayerGame(bool includeStickers);
  void SubmitHighScore();
  TPlayerSaveRecord SaveRecord;
  TPlayerSaveRecord DefaultSaveRecord;
  bool SaveLoaded = false;
  std::string LoadedPlayerName;  // the name whose save is in SaveRecord
  TSaveFileState SaveFileState;  // of LoadedPlayerName's save file

  // --- platform objects ------------------------------------------------------------------
  std::unique_ptr<TOmegaScreen> OmegaScreen1;
  std::unique_ptr<TOmegaTimer> OmegaTimer1;
  std::unique_ptr<TOmegaImageList> OmegaImageList1;
  std::unique_ptr<TWindowTimer> Timer1;

  // --- shared services and the start-up screens --------------------------------------------
  std::unique_ptr<TSettingLoader> SettingLoader;
  std::unique_ptr<TSpriteTileCount> SpriteTileCount;
  std::unique_ptr<TGameScene> GameScene;
  std::unique_ptr<TLoadingBar> LoadingBar;
  std::unique_ptr<TMusicBox> MusicBox;
  std::unique_ptr<TSFXPlayer> SFXPlayer;
  std::unique_ptr<TVoicePlayer> VoicePlayer;
  std::unique_ptr<TGlobalGameText> GlobalGameText;
  std::unique_ptr<TTextStrings> TextStrings;
  std::unique_ptr<TSceneTransition> SceneTransition;
  std::unique_ptr<TLoadedImageList> LoadedImageList;
  std::unique_ptr<TScreenDarkener> ScreenDarkener;
  std::unique_ptr<TCompanyLogos> CompanyLogos;
  std::unique_ptr<TGameLogger> GameLogger;

  // --- the parts (round play calls on the tools and the effects; the rest meet here) ------
  std::unique_ptr<TGameContext> Context;
  std::unique_ptr<TEffects> Effects;
  std::unique_ptr<TToolsAndBosses> Tools;
  std::unique_ptr<TFrontEnd> FrontEnd;
  std::unique_ptr<TBuySlots> BuySlots;  // the player's shop and progress: round and meta-game
  std::unique_ptr<TRoundPlay> Round;
  std::unique_ptr<TMetaGame> MetaGame;

  // --- the window's own state --------------------------------------------------------------
  int32_t SplashFrameCount = 0;
  bool Deactivated = true;
  int32_t WindowedLeft = 0, WindowedTop = 0;
  // The mode of each way of running: the same listed mode, or on a display that lists none
  // of them 800 x 600 windowed and the desktop's size in full screen.
  plat::TDisplayMode WindowedMode{800, 600}, FullScreenMode{800, 600};
  bool MinimizeOnWindowed = false;
  // Suspended and asked to minimise after a full-screen deactivation, until resumed.
  bool MinimizeAsked = false;
  bool CheatMode = false;
  bool StartInFullScreen = false;
  bool StartFullScreenDone = false;
  bool WindowsConfirmShown = false;  // the start-up question was asked
  bool RunInWindowedMode = false;    // its second button was pressed
};
