// From the program's entry to the first frame: the single-instance guard and the start-up
// sequence of the main window.
#include "shell/UMainIncludes.h"

// The lock goes to the caller, who owns it from then on. A null lock is taken to mean that the
// game already runs, and the start is refused with a message.
bool TFormMain::AcquireSingleInstance(plat::IPlatform& platform,
                                      std::unique_ptr<plat::TInstanceLock>& lock) {
  lock = platform.System().AcquireInstanceLock("The_Story_of_Thalvoran");
  if (lock) return true;
  platform.System().MessageBox("Application is already running.", "Message",
                               plat::TMessageIcon::Information);
  return false;
}

bool TFormMain::DetectReducedEffects() {
  return Platform.System().NeedsReducedEffects();
}

void TFormMain::BuildFolderPaths() {
  std::string program =
      ProgramFolderOverride.empty() ? Platform.System().ProgramFolder() : ProgramFolderOverride;
  // Copied before FolderPaths is replaced as a whole below; an empty path becomes the current
  // folder.
  const std::string appData = FolderPaths.AppDataPath.empty() ? "." : FolderPaths.AppDataPath;
  FolderPaths = MakeFolderPaths(program, appData);
}

void TFormMain::InitFormState() {
  SplashFrameCount = 0;
  SplashDecodeStarted = false;
  LateImagesLoaded = false;
  Deactivated = true;
  Platform.Window().GetPosition(WindowedLeft, WindowedTop);
  MinimizeOnWindowed = CheatMode = StartInFullScreen = StartFullScreenDone = false;
  SaveLoaded = false;
}

// Only reports and sets the flag. The start-up goes on until the caller tests StartupFailed, so
// each step that can fail needs that test after it.
void TFormMain::FailStartup(const std::string& message) {
  Platform.System().MessageBox(message, "Jadewander", plat::TMessageIcon::Error);
  StartupFailed = true;
}

void TFormMain::CreateSettingLoader() {
  SettingLoader = std::make_unique<TSettingLoader>();
  if (!SettingLoader->Load(FolderPaths.TextsPath)) FailStartup(SettingLoader->ErrorMessage());
}

// Works on a copy, so neither the defaults nor the current record change. With no readable save
// the default applies.
bool TFormMain::ReadStartFullScreen() {
  TPlayerSaveRecord copy = DefaultSaveRecord;
  std::string file = SaveFileName(FolderPaths.SavePath, FrontEndPart->SelectedPlayerName());
  if (!file.empty()) ReadSaveFile(file, copy);  // the defaults unless a record is read
  int cw = 0, ch = 0;
  Platform.Window().GetClientSize(cw, ch);
  // A client area smaller than the game in either direction forces full screen, whatever the save
  // says.
  if (cw < OmegaScreen1->Width || ch < OmegaScreen1->Height) copy.FullScreen = true;
  return copy.FullScreen;
}

void TFormMain::FormCreate() {
  // The start-up question is shown only where the system needs reduced effects.
  ReducedEffects = DetectReducedEffects();
  if (ReducedEffects) {
    WindowsConfirmShown = true;
    int answer = Platform.System().AskTwoButtons(
        "Windows 10 Info",
        "If you are using Windows 10 and you have issues starting this game, choose "
        "\"windowed mode\" instead. You can then try to switch to full screen from the "
        "Options menu.",
        "Run normally", "Run in windowed mode");
    // Answer 1 selects windowed mode, which overrides the saved setting at the end of FormCreate.
    RunInWindowedMode = answer == 1;
  }
  // The program's folder becomes the working folder (a test driver's folders stay as given).
  if (ProgramFolderOverride.empty() &&
      !Platform.System().SetWorkingFolder(Platform.System().ProgramFolder())) {
    Platform.System().MessageBox(
        "Please reinstall the game to a folder or path that has all standard ASCII characters.  "
        "For example \"C:\\Program Files\\Fenzo!\\\".  This game cannot run if the folder or "
        "path contains NON-ASCII or foreign characters.  Thank you.",
        "Jadewander", plat::TMessageIcon::None);
    TerminateRequested = true;
  }
  // The folder paths; the application's handlers are the window's own methods.
  FolderPaths.AppDataPath.clear();
  // GetAppDataFolder throws when the system names no folder. Without one no save path can be
  // built, so the start ends here.
  try {
    std::string folder;
    GetAppDataFolder(folder);
    FolderPaths.AppDataPath = folder;
  } catch (const std::exception& e) {
    Platform.System().MessageBox(e.what(), "Jadewander", plat::TMessageIcon::Error);
    StartupFailed = true;
    return;
  }
  // These steps build on each other: the paths need the data folder, the folders need the paths,
  // and ChooseSaveFolder may move SavePath, so leftovers are cleared only after it.
  BuildFolderPaths();
  StartLogoDecode();
  CreateSaveFolders();
  ChooseSaveFolder();
  RemoveStaleSaveTemps();
  InitFormState();
  ChooseScreenMode();
  plat::IWindow& window = Platform.Window();
  window.Create("Jadewander", OmegaScreen1->Width, OmegaScreen1->Height, !ReducedEffects);
  window.GetPosition(WindowedLeft, WindowedTop);
  // The game begins in a window even if full screen is wanted; the logo scene makes the switch on
  // its first frame.
  OmegaScreen1->FullScreen = false;
  OmegaScreen1->Initialize();
  GiveLogoPictureMaker();
  // Comes after the screen is initialised, because ShowOwnMessage refuses to draw until the screen
  // is ready.
  InstallOwnMessageWindow();
  CreateSettingLoader();
  if (StartupFailed) return;
  SpriteTileCount = std::make_unique<TSpriteTileCount>();
  // The parts are made while the workers still decode the first logo.
  CreateGameComponents();
  if (StartupFailed) return;
  LoadLogoImages();
  // The defaults are gathered from the newly made components, before any save is applied to them.
  // Sound, music and full screen are not among the fields gathered there, so SetDefaultSettings
  // adds them.
  CollectSaveRecord(DefaultSaveRecord, true);
  SetDefaultSettings(DefaultSaveRecord);
  ApplySoundSettings();
  FrontEndPart->EnterInitialPlayerModeIfNoPlayer();
  // Needs the default record completed above, since that is what it falls back on.
  StartInFullScreen = ReadStartFullScreen();
  if (RunInWindowedMode) StartInFullScreen = false;
}

// After a failed start the timer is not enabled here.
void TFormMain::FormShow() {
  if (StartupFailed) return;
  OmegaTimer1->Enabled = true;
}
