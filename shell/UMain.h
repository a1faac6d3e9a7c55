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
struct TPictureMakerSlot;

class TFormMain {
 public:
  // The back end must outlive the window. FormCreate runs the start-up sequence.
  explicit TFormMain(plat::IPlatform& platform);
  ~TFormMain();
  TFormMain(const TFormMain&) = delete;
  TFormMain& operator=(const TFormMain&) = delete;

  // The program's side of the start: false when the program must end (a second instance).
  static bool AcquireSingleInstance(plat::IPlatform& platform,
                                    std::unique_ptr<plat::TInstanceLock>& lock);

  // --- what the program and the drivers set before FormCreate ------------------------------
  // Test drivers only: the program folder and the user's data folder to use instead of the
  // system's (the game itself leaves them empty).
  void SetProgramFolderOverride(const std::string& folder) { ProgramFolderOverride = folder; }
  void SetAppDataFolderOverride(const std::string& folder) { AppDataFolderOverride = folder; }
  // The start-up question answered with its second button (windowed) without asking.
  void SetRunInWindowedMode(bool windowed) { RunInWindowedMode = windowed; }
  // Drivers that nobody answers leave the game's own message window out.
  void SetUseOwnMessageWindow(bool use) { UseOwnMessageWindow = use; }
  // After each frame of the game's own message window (tests).
  void SetOnOwnMessageFrame(std::function<void()> f) { OnOwnMessageFrame = std::move(f); }
  // A fault inside a frame is reported here every time (the test fixtures fail the test).
  void SetOnFrameFault(std::function<void(const std::string& message)> f) {
    OnFrameFault = std::move(f);
  }
  // Optional log of scene changes (the headless driver prints them).
  void SetOnSceneLog(std::function<void(TGameSceneValues oldScene, TGameSceneValues newScene)> f) {
    OnSceneLog = std::move(f);
  }
  // Decodes every picture file of the loads; empty: LoadPictureFile (tests plant their own).
  void SetPictureDecoder(
      std::function<bool(const std::string&, bool, plat::TImageData&, std::string&)> decoder) {
    PictureDecoder = std::move(decoder);
  }
  // 0: each frame of the bulk load takes what is decoded within its time; a count: exactly
  // that many pictures a frame, however long they take (frames that do not vary by machine).
  void SetBulkLoadPicturesPerFrame(int count) { BulkLoadPicturesPerFrame = count; }
  // How long a fade holds at its darkest for the next scene's pictures, in real time.
  void SetSceneHoldMicros(uint64_t micros) { SceneHoldMicros = micros; }
  void SetCheatMode(bool on) { CheatMode = on; }
  // The start-up asks the system; tests switch the effects after it.
  void SetReducedEffects(bool reduced) { ReducedEffects = reduced; }

  // --- the window's commands ----------------------------------------------------------------
  void FormCreate();
  void FormShow();
  // True when closing is allowed; otherwise the close confirmation is shown.
  bool FormCloseQuery();
  void FormClose();
  // The frame tick.
  void OmegaTimer1Timer();
  // Feeds one platform event to the window (the program's loop and the headless driver).
  void HandlePlatformEvent(const plat::TPlatformEvent& event);
  // The loop's side: frames due on the frame timer, the 100 ms timer. True if a frame ran.
  bool PumpTimers();
  void PumpWindowTimer();  // the 100 ms timer alone (the headless driver ticks frames itself)
  // Real time until the frame timer is due; 0 when it is not running.
  uint64_t MicrosUntilFrame() const;
  // The game asked the loop to close the window since the last call.
  bool TakeCloseRequest();
  void FormMouseDown(int button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp(int button, int x, int y);
  void WindowToGame(int& x, int& y);
  void FormKeyDown(int& key);
  void OnApplicationDeactivate();
  void OnApplicationActivate();
  bool IsDisplayModeConfirmOpen() const;
  void SplashMouseDown(int button);
  TGameSceneValues Scene() const;
  void SetScene(TGameSceneValues scene);     // a direct change
  void FadeToScene(TGameSceneValues scene);  // a faded change
  void CancelTransition();
  void SetFullScreen(bool fullScreen, bool storeInSave);
  void FindScreenMode(int& width, int& height);
  void LoadPlayerSave();
  // False when nothing was written (no valid name, or the write failed: the old save stays).
  bool SavePlayerGame(bool includeStickers);
  void SubmitHighScore();
  void ApplySoundSettings();
  // The player's save record changed in place (tests set up a player's settings this way).
  void ChangeSaveRecord(const std::function<void(TPlayerSaveRecord&)>& change);
  void SetLoadedPlayerName(const std::string& name) { LoadedPlayerName = name; }
  void SetSaveLoaded(bool loaded) { SaveLoaded = loaded; }
  // Every save written from here on goes to the folder (tests: a folder that cannot be made).
  void SetSavePath(const std::string& folder) { FolderPaths.SavePath = folder; }
  void SetCursor(int16_t cursor);
  // Scene changes set the value only: no scene is entered or left (tests of the scene values).
  void IgnoreSceneChanges();
  void LoadMenuImages();
  void FreeMenuImages();
  void LoadLateImages();     // starts the bulk load, decoded on worker threads
  void StepLateImageLoad();  // hands decoded pictures of the bulk on (once per frame)
  void EnsureLateImageLoaded(const std::string& name, bool isJpeg);
  std::string StoryImagesFolder();
  // The pictures decoded ahead for the fade under way: dropped (the load decodes on its own),
  // or waited for up to the given real time (true when they are all decoded).
  void DropSceneDecode();
  bool WaitSceneDecode(uint64_t micros);

  // --- what the drivers and the tests read ---------------------------------------------------
  struct TOwnMessageButton {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  };
  // The window's own state, copied out.
  struct TView {
    TGameSceneValues Scene = gsCompanyLogos;
    bool TransitionBusy = false;    // a scene change is under way: input waits
    bool TransitionActive = false;  // a fade runs
    bool TransitionClosing = false;
    TGameSceneValues TransitionTarget = gsCompanyLogos;
    int32_t TransitionHeldFrames = 0;  // of the switch under way
    bool StartupFailed = false;        // no save folder could be known: no components
    bool TerminateRequested = false;   // the program ends when the loop starts (no working folder)
    bool Closed = false;               // FormClose has run
    bool CloseRequested = false;       // the game asks the loop to close the window
    bool QuitRequested = false;        // a quit came while the game's own message window was open
    bool ComponentsCreated = false;
    bool FrameTimerEnabled = false;
    int FrameCounter = 0;  // frames drawn so far
    int FrameFaultCount = 0;
    TFolderPaths FolderPaths;
    TPlayerSaveRecord SaveRecord;
    TPlayerSaveRecord DefaultSaveRecord;
    bool SaveLoaded = false;
    std::string LoadedPlayerName;        // the name whose save is in SaveRecord
    std::string OwnMessageText;          // the game's own message window's text, while it shows
    TOwnMessageButton OwnMessageButton;  // its OK button on the game screen, while it shows
    bool LateImagesLoaded = false;
    bool BulkLoadRunning = false;
    bool SceneDecodeRunning = false;  // pictures are decoded ahead for a fade
    int FailedImageCount = 0;         // pictures that could not be read or decoded
    bool LoadingFinished = false;     // the loading bar's
    int32_t LoadedCount = 0;
    int32_t ImageCountToLoad = 0;
    int LogoCount = 0;
    bool CheatMode = false;
    bool ReducedEffects = false;
    bool StartInFullScreen = false;
    bool StartFullScreenDone = false;
    bool RunInWindowedMode = false;
    bool FullScreen = false;  // the screen's mode, its size and the picture's scale in it
    int ScreenWidth = 0, ScreenHeight = 0;
    float ScaleX = 1, ScaleY = 1;
    int PictureLeft = 0, PictureTop = 0;
    int MusicVolume = 0, SoundVolume = 0, VoiceVolume = 0;
    TBoardPlace BoardPlace;
    int16_t Cursor = 0;
  };
  TView View() const;

  // --- the parts and the services, each with commands and a view of its own -------------------
  TRoundPlay& Round() { return *RoundPart; }
  TFrontEnd& FrontEnd() { return *FrontEndPart; }
  TToolsAndBosses& Tools() { return *ToolsPart; }
  TEffects& Effects() { return *EffectsPart; }
  TMetaGame& MetaGame() { return *MetaGamePart; }
  TBuySlots& Shop() { return *BuySlots; }  // the player's shop and progress
  TSceneTable& Scenes() { return SceneTable; }
  TOmegaImageList& Images() { return *OmegaImageList1; }
  const TLoadedImageList& LoadedImages() const { return *LoadedImageList; }
  TGlobalGameText& GameText() { return *GlobalGameText; }
  TTextStrings& Texts() { return *TextStrings; }
  TVoicePlayer* Voices() { return VoicePlayer.get(); }  // the current voice player
  const TMusicBox& Music() const { return *MusicBox; }
  TCompanyLogos& Logos() { return *CompanyLogos; }

 private:
  plat::IPlatform& Platform;

  // --- start-up (UMainStartup.cpp) --------------------------------------------------------
  void InitFormState();
  bool DetectReducedEffects();
  void BuildFolderPaths();
  void CreateSettingLoader();
  // Shows the message and stops the start-up (a missing or short texts or settings file).
  void FailStartup(const std::string& message);
  bool ReadStartFullScreen();
  bool StartupFailed = false;
  bool TerminateRequested = false;
  bool Closed = false;
  bool CloseRequested = false;
  bool QuitRequested = false;
  std::string ProgramFolderOverride;
  std::string AppDataFolderOverride;
  // Every folder the game reads or writes, built at start-up.
  TFolderPaths FolderPaths;

  // --- the game's own message window (UMainMessage.cpp) -------------------------------------
  // Where the system's message box cannot be shown, a warning is drawn in the game's dialog
  // picture with its font (read from the pack when not loaded yet) and waits for OK (a click
  // on the button, Enter, Escape or blank). False when there is no screen or no font.
  bool ShowOwnMessage(const std::string& text, const std::string& caption);
  void InstallOwnMessageWindow();  // as the system's fallback, once the window is there
  bool UseOwnMessageWindow = true;
  std::function<void()> OnOwnMessageFrame;
  std::string OwnMessageText;
  TOwnMessageButton OwnMessageButton;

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
  void FormKeyPress(uint8_t& key);
  void OnApplicationRestore();
  void Timer1Timer();
  void SuspendGame();
  void ResumeGame();
  // A fault inside a frame: written to the error log the first time, and reported to
  // OnFrameFault every time. The game goes on.
  void ReportFrameFault(const std::string& message);
  std::function<void(const std::string& message)> OnFrameFault;
  int FrameFaultCount = 0;
  int FrameCounter = 0;

  // --- scenes (UMainScenes.cpp) ----------------------------------------------------------
  void OnGameSceneChanged(TGameSceneValues oldScene, TGameSceneValues newScene);
  void OnSceneTransitionStartToSwitch(TGameSceneValues oldScene, TGameSceneValues newScene);
  void OnSceneTransitionSceneSwitch(TGameSceneValues newScene);
  // The picture sets the scenes ask for as they are entered and left.
  void LoadPictures(TScenePictures set);
  void FreePictures(TScenePictures set);
  std::function<void(TGameSceneValues oldScene, TGameSceneValues newScene)> OnSceneLog;
  TSceneTable SceneTable;

  // --- the start-up screens: logos and splash (UMainScenes.cpp) ------------------------------
  void DrawCompanyLogosScene();
  void CompanyLogosMouseDown(int button);
  void DrawSplashScene();

  // --- display mode (UMainDisplay.cpp) -----------------------------------------------------
  void ChooseScreenMode();
  // Sizes the screen to the mode and places the picture in it; true when the size changed.
  bool UseScreenMode(const plat::TDisplayMode& mode);
  void FormResize();

  // --- pictures (UMainImages.cpp) ----------------------------------------------------------
  void LoadImageFile(TPictureFolder kind, const std::string& fileName, bool isJpeg, bool lateLoad);
  // The loader's steps after the decoding (picture is nullptr when reading failed).
  static void AddDecodedPicture(TFormMain& form, TPictureFolder kind, const std::string& fileName,
                                const plat::TImageData* picture);
  void LoadJpegFolder(TPictureFolder kind);
  // Files of the kind's folder, decoded on the pool and added in this order.
  void LoadImageFiles(TPictureFolder kind, const std::vector<std::string>& fileNames);
  void LoadPngFolder(TPictureFolder kind);
  int CountImagesToLoad();
  std::string ImageFolderOf(TPictureFolder kind);
  // The logos are decoded on workers from the start, while the window and its renderer are
  // made; the first frame waits only for the pictures it draws (the white ground and the first
  // logo), each later one is added by the frame that first draws it.
  void StartLogoDecode();
  void GiveLogoPictureMaker();  // once the video is made
  void LoadLogoImages();
  void TakeLogoImages(bool all);
  void LoadSplashImages();
  void UpdateImageSizes();
  void DrawLateImage(const std::string& name, int x, int y, bool isJpeg);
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
  std::string EndingImagesFolder();
  std::string CreatureImagesFolder(int bossKind);
  void OnHelpPagesLoadAnImage(const std::string& fileName);
  bool LateImagesLoaded = false;
  int FailedImageCount = 0;
  std::vector<std::string> FailedImageNames;  // of the start-up, until they are told
  // Names the start-up's pictures that could not be read, and the pictures of the pack that
  // are missing or not regular files (these in the error log too), once, when the bulk load
  // ends.
  void TellFailedImages();
  std::set<std::string> MissingLateImages;  // late pictures that failed: not tried again
  std::shared_ptr<plat::TPictureDecodePool> BulkLoadQueue;  // decodes the bulk on workers
  int BulkLoadSteps = 0;                                    // frames of the bulk load so far
  std::shared_ptr<plat::TPictureDecodePool> LogoDecodeQueue;
  std::vector<std::string> LogoFilesLeft;  // of the logos' folder, not yet added
  std::shared_ptr<TPictureMakerSlot> LogoPictureMaker;
  // The pictures the scene a fade goes to will load, decoded on workers while the fade runs;
  // each taken by the load that asks for its file, the rest dropped at the next fade.
  std::shared_ptr<plat::TPictureDecodePool> SceneDecodeQueue;
  void StartSceneDecode(TGameSceneValues scene);
  // The fade's question at its darkest: the scene's pictures are decoded, or they have had
  // SceneHoldMicros of real time since the fade began. With the counted bulk load it waits for
  // them instead (frames that do not vary by machine).
  bool SceneDecodeReady(TGameSceneValues scene);
  uint64_t SceneHoldMicros = 5000000;
  std::function<bool(const std::string&, bool, plat::TImageData&, std::string&)> PictureDecoder;
  bool BulkLoadRunning = false;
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
  TPlayerSaveRecord SaveRecord;
  TPlayerSaveRecord DefaultSaveRecord;
  bool SaveLoaded = false;
  std::string LoadedPlayerName;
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
  std::unique_ptr<TEffects> EffectsPart;
  std::unique_ptr<TToolsAndBosses> ToolsPart;
  std::unique_ptr<TFrontEnd> FrontEndPart;
  std::unique_ptr<TBuySlots> BuySlots;  // the player's shop and progress: round and meta-game
  std::unique_ptr<TRoundPlay> RoundPart;
  std::unique_ptr<TMetaGame> MetaGamePart;

  // --- the window's own state --------------------------------------------------------------
  int32_t SplashFrameCount = 0;
  bool SplashDecodeStarted = false;  // the splash's pictures are decoded while the logos show
  bool Deactivated = true;
  int32_t WindowedLeft = 0, WindowedTop = 0;
  // The mode of each way of running: the same listed mode, or on a display that lists none
  // of them 800 x 600 windowed and the desktop's size in full screen.
  plat::TDisplayMode WindowedMode{800, 600}, FullScreenMode{800, 600};
  bool MinimizeOnWindowed = false;
  // Suspended and asked to minimise after a full-screen deactivation, until resumed.
  bool MinimizeAsked = false;
  bool CheatMode = false;
  bool ReducedEffects = false;  // asked of the system at start-up, handed to the parts
  bool StartInFullScreen = false;
  bool StartFullScreenDone = false;
  bool WindowsConfirmShown = false;  // the start-up question was asked
  bool RunInWindowedMode = false;    // its second button was pressed
};
