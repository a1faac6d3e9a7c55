// The main window's construction and the creation and wiring of the front-end components.
#include "shell/UMainIncludes.h"

TFormMain::TFormMain(plat::IPlatform& platform) : Platform(platform) {
  OmegaScreen1 = std::make_unique<TOmegaScreen>(&Platform.Video());
  OmegaTimer1 = std::make_unique<TOmegaTimer>(&Platform.Clock());
  OmegaTimer1->TargetFPS = 33;
  OmegaTimer1->Enabled = false;
  OmegaTimer1->OnTimer = [this] { OmegaTimer1Timer(); };
  OmegaImageList1 = std::make_unique<TOmegaImageList>(&Platform.Video());
  Timer1 = std::make_unique<TWindowTimer>(&Platform.Clock());
  Timer1->Interval = 100;
  Timer1->OnTimer = [this] { Timer1Timer(); };
  SetSharedServices(OmegaImageList1.get(), nullptr, [this] { return VoicePlayer.get(); });
}

TFormMain::~TFormMain() {
  if (!Closed && SaveLoaded) FormClose();
  ClearSharedServices();
}

namespace {

std::unique_ptr<TGameButton> MakeButton(TOmegaImageList* list, const char* image, int x = -999,
                                        int y = -999) {
  auto b = std::make_unique<TGameButton>();
  b->OmgImgList = list;
  b->ImageName = image;
  b->SetPos(x, y);
  return b;
}

std::unique_ptr<TGameMenuWindow> MakeWindow(TOmegaImageList* list, const char* image, int left,
                                            int top, int hideX, int hideY, TShowDir dir,
                                            int step) {
  auto w = std::make_unique<TGameMenuWindow>();
  w->OmgImgList = list;
  w->WindowImg = image;
  w->Left = left;
  w->Top = top;
  w->HidingXPos = hideX;
  w->HidingYPos = hideY;
  w->ShowDir = dir;
  w->MoveStep = step;
  return w;
}

std::unique_ptr<TPanelMover> MakePanel(int left, int top, int hideLeft, int hideTop, int hstep,
                                       int vstep) {
  auto p = std::make_unique<TPanelMover>();
  p->Left = left;
  p->Top = top;
  p->HideLeft = hideLeft;
  p->HideTop = hideTop;
  p->HorzStep = hstep;
  p->VertStep = vstep;
  p->HideNow();
  return p;
}

std::unique_ptr<TGameCheckBox> MakeCheckBox(TOmegaImageList* list, const char* image) {
  auto c = std::make_unique<TGameCheckBox>();
  c->OmgImgList = list;
  c->ImageName = image;
  c->Width = 150;
  c->Height = 31;
  c->SetPos(-999, -999);
  return c;
}

}  // namespace

void TFormMain::CreateGameComponents() {
  TOmegaImageList* I = OmegaImageList1.get();
  plat::IAudio* audio = &Platform.Audio();

  GameScene = std::make_unique<TGameScene>();
  GameScene->SetValue(gsCompanyLogos);  // before OnChanged is wired: no scene action

  LevelParams = std::make_unique<TLevelParams>();
  LevelParams->SetLevelFilesPath(FolderPaths.LevelsPath);

  LoadingBar = std::make_unique<TLoadingBar>();
  LoadingBar->OmgImgList = I;
  LoadingBar->ImageCountToLoad = CountImagesToLoad() + 1;

  MusicBox = std::make_unique<TMusicBox>(audio);
  MusicBox->Path = FolderPaths.MusicPath;
  MusicBox->LoadAll();
  MusicBox->SetVolume(100);

  SFXPlayer = std::make_unique<TSFXPlayer>(audio);
  SFXPlayer->Path = FolderPaths.SoundsPath;
  SFXPlayer->LoadAll();
  SFXPlayer->SetVolume(100);
  VoicePlayer = std::make_unique<TVoicePlayer>(FolderPaths, audio);
  VoicePlayer->LoadTutorialVoice(1);
  SetSharedServices(I, SFXPlayer.get(), [this] { return VoicePlayer.get(); });

  GlobalGameText = std::make_unique<TGlobalGameText>();
  GlobalGameText->OmgImgList = I;

  TextStrings = std::make_unique<TTextStrings>();
  if (!TextStrings->LoadAll(FolderPaths.TextsPath)) {
    FailStartup(TextStrings->ErrorMessage());
    return;
  }
  const std::string& title = TextStrings->GameTexts(1);
  if (!title.empty()) Platform.Window().SetTitle(plat::Cp1252ToUtf8(title));
  DefaultPlayerName = TextStrings->GameTexts(3);

  NameList = std::make_unique<TNameList>();
  NameList->OmgImgList = I;
  NameList->Left = -999;
  NameList->Top = -999;
  NameList->FileName = FolderPaths.SavePath + "Players.dat";
  NameList->OnSaveFileExistenceQuestion = [this](TObject* s, const std::string& n, bool& e) {
    OnNameListSaveFileExistenceQuestion(s, n, e);
  };
  NameList->LoadFromFile();
  NameList->Validate();

  NameInput = std::make_unique<TNameInput>();
  NameInput->OmgImgList = I;
  NameInput->Left = -999;
  NameInput->Top = -999;
  NameInput->OnEntryConfirmed = [this](TObject* s) { OnNameInputEntryConfirmed(s); };

  CreateHighScores();

  ConfirmWindow = std::make_unique<TGameConfirmWindow>();
  ConfirmWindow->OmgImgList = I;
  ConfirmWindow->GlobGameText = GlobalGameText.get();
  ConfirmWindow->TextStringsComp = TextStrings.get();
  ConfirmWindow->Left = 480;
  ConfirmWindow->Top = 290;
  ConfirmWindow->SetPositiveButtonKind(pbOK);
  ConfirmWindow->SetNegativeButtonKind(nbCancel);
  ConfirmWindow->CreateParts();

  SceneTransition = std::make_unique<TSceneTransition>();
  SceneTransition->OmgImgList = I;
  SceneTransition->GlobGameText = GlobalGameText.get();
  SceneTransition->TextStringsComp = TextStrings.get();

  LoadedImageList = std::make_unique<TLoadedImageList>();

  ScreenDarkener = std::make_unique<TScreenDarkener>();
  ScreenDarkener->OmgImgList = I;

  CompanyLogos = std::make_unique<TCompanyLogos>();
  CompanyLogos->OmgImgList = I;
  CompanyLogos->SetLogoCount(2);
  if (plat::FileExists(FolderPaths.LogoImagesPath + "CompanyLogo3.jpg"))
    CompanyLogos->SetLogoCount(3);

  CreditLines = std::make_unique<TCreditLines>();
  CreditLines->OmgImgList = I;
  CreditLines->GlobGameText = GlobalGameText.get();
  CreditLines->TextStringsComp = TextStrings.get();
  CreditLines->LoadLines();
  CreditLines->Left = -999;
  CreditLines->Top = -999;

  OpeningStorySkipButton = MakeButton(I, "StorySkipButton", 1259, 728);
  ChapterDialogSkipButton = MakeButton(I, "StorySkipButton", 1259, 728);
  EndingStorySkipButton = MakeButton(I, "StorySkipButton", 1259, 728);
  HelpDoneButton = MakeButton(I, "WindowDoneButton", 663, 667);

  HelpPages = std::make_unique<THelpPages>();
  HelpPages->OmgImgList = I;
  HelpPages->GlobGameText = GlobalGameText.get();

  NameListWindow = MakeWindow(I, "NameListWindow", 449, 191, -470, -400, sdToRight, 100);
  CreditsWindow = MakeWindow(I, "InfoWindow", 480, 187, -400, -400, sdToDown, 85);
  CreditsDoneButton = MakeButton(I, "WindowDoneButton");
  AddNameWindow = MakeWindow(I, "AddNameWindow", 450, 271, -470, -400, sdToRight, 100);
  NameListNewButton = MakeButton(I, "NameListNewButton");
  NameListDeleteButton = MakeButton(I, "NameListDeleteButton");
  NameListOKButton = MakeButton(I, "WindowOKButton");
  AddNameOKButton = MakeButton(I, "WindowOKButton");
  AddNameCancelButton = MakeButton(I, "WindowCancelButton");
  ChangePlayerLink = MakeButton(I, "ChangePlayerLink");

  ElementsPanel = MakePanel(1225, 73, 1355, 73, 1, 0);
  MapMenuPanel = MakePanel(-3, 645, -43, 685, 1, 1);
  MapPlayPanel = MakePanel(1181, 645, 1221, 685, 1, 1);
  BookProgressPanel = MakePanel(498, 0, 498, -51, 0, 1);
  PlayerPanel = MakePanel(0, 0, 0, -26, 0, 1);
  MenuPanel = MakePanel(1014, 234, 1014, 270, 0, 1);
  BuySlotsPanel = MakePanel(311, 644, 311, 721, 0, 1);
  MenuPanelTopSwing = std::make_unique<TValueUpDown>();
  MenuPanelTopSwing->Init(0, 0.0115f, 0.00036f, 0.00036f);

  CompletedStamps = std::make_unique<TCompletedStamps>();
  CompletedStamps->OmgImgList = I;
  PlayButton = MakeButton(I, "PlayButton");
  BookPlayButton = MakeButton(I, "BookPlayButton");
  OptionsButton = MakeButton(I, "OptionsButton");
  HighScoresButton = MakeButton(I, "HighScoresButton");
  SpritePopper = std::make_unique<TSpritePopper>();
  ExitButton = MakeButton(I, "ExitButton");
  HelpButton = MakeButton(I, "HelpButton");
  InGameMenuButton = MakeButton(I, "InGameMenuButton");
  InGameResumeButton = MakeButton(I, "InGameResumeButton");
  InGameRestartButton = MakeButton(I, "InGameRestartButton");
  InGameOptionsButton = MakeButton(I, "InGameOptionsButton");
  InGameHelpButton = MakeButton(I, "InGameHelpButton");
  InGameToMenuButton = MakeButton(I, "InGameToMenuButton");
  PausedPulse = std::make_unique<TValueUpDown>();
  MapArrowBounce = std::make_unique<TValueUpDown>();
  MapArrowBounce->Init(0, 3.8f, 0.32f, 0.53f);
  GameLogger = std::make_unique<TGameLogger>();
  GameLogger->Folder = FolderPaths.GamePath;
  GameLogger->Enabled = false;
  MapMenuButton = MakeButton(I, "MapMenuButton");
  MapPlayButton = MakeButton(I, "MapPlayButton");
  OptionsWindow = MakeWindow(I, "OptionsWindow", 460, 187, -450, -400, sdToRight, 100);
  CreditsButton = MakeButton(I, "CreditsButton");
  OptionsOKButton = MakeButton(I, "WindowOKButton");
  SoundVolumeMinusButton = MakeButton(I, "VolumeMinusButton");
  SoundVolumePlusButton = MakeButton(I, "VolumePlusButton");
  MusicVolumeMinusButton = MakeButton(I, "VolumeMinusButton");
  MusicVolumePlusButton = MakeButton(I, "VolumePlusButton");
  TutorialOKButton = MakeButton(I, "TutorialOKButton", 630, 427);
  ToolTipOKButton = MakeButton(I, "TutorialOKButton");
  SoundVolumeBar = std::make_unique<TVolumeBar>();
  SoundVolumeBar->OmgImgList = I;
  SoundVolumeBar->SetPos(-999, -999);
  MusicVolumeBar = std::make_unique<TVolumeBar>();
  MusicVolumeBar->OmgImgList = I;
  MusicVolumeBar->SetPos(-999, -999);
  HighScoresOKButton = MakeButton(I, "WindowOKButton");
  StageResultOKButton = MakeButton(I, "WindowOKButton");
  MapIslands = std::make_unique<TMapIslands>();
  MapIslands->OmgImgList = I;
  MapIslands->TextStringsComp = TextStrings.get();
  MusicCheckBox = MakeCheckBox(I, "CheckBoxMusic");
  SoundCheckBox = MakeCheckBox(I, "CheckBoxSound");
  FullscreenCheckBox = MakeCheckBox(I, "CheckBoxFullscreen");
  TutorialCheckBox = MakeCheckBox(I, "CheckBoxTutorial");
  TutorialCheckBox->Checked = true;
  HighScoresWindow = MakeWindow(I, "InfoWindow", 480, 187, 1366, -400, sdToLeft, 100);
  StageResultWindow = MakeWindow(I, "StageResultWindow", 480, 161, -400, -450, sdToDown, 85);
  StageResultWindow->ShownTimerEnabled = true;
  StageResultWindow->ShownTimeToTriggerEvent = 15000;
  InGameMenuWindow = MakeWindow(I, "InGameMenuWindow", 555, 172, -400, -430, sdToDown, 85);
  LeftPanel = MakeWindow(I, "LeftPanel", -4, 200, -130, -400, sdToRight, 1);
  TopPanel = MakeWindow(I, "TopPanel", 2, 0, -400, -75, sdToDown, 1);
  JackpotScore = std::make_unique<TJackpotScore>();
  JackpotScore->OmgImgList = I;

  WireFrontEndEvents();
  // The board, the effects and the round's own components, with their events.
  CreateRoundComponents();
}

void TFormMain::WireFrontEndEvents() {
  GameScene->OnChanged = [this](TObject* s, TGameSceneValues o, TGameSceneValues n) {
    OnGameSceneChanged(s, o, n);
  };
  ConfirmWindow->OnStartShowing = [this](TObject* s) { OnConfirmWindowStartShowing(s); };
  ConfirmWindow->OnStartHiding = [this](TObject* s) { OnConfirmWindowStartHiding(s); };
  ConfirmWindow->OnHidingComplete = [this](TObject* s, bool a) {
    OnConfirmWindowHidingComplete(s, a);
  };
  ConfirmWindow->OnPositiveButtonClick = [this](TObject* s) { OnConfirmPositiveClick(s); };
  ConfirmWindow->OnNegativeButtonClick = [this](TObject* s) { OnConfirmNegativeClick(s); };
  SceneTransition->OnStartToSwitch = [this](TObject* s, TGameSceneValues o,
                                            TGameSceneValues n) {
    OnSceneTransitionStartToSwitch(s, o, n);
  };
  SceneTransition->OnSceneSwitch = [this](TObject* s, TGameSceneValues n) {
    OnSceneTransitionSceneSwitch(s, n);
  };
  HelpDoneButton->OnClick = [this](TObject* s) { OnHelpDoneClick(s); };
  HelpPages->OnLoadAnImage = [this](TObject* s, const std::string& f) {
    OnHelpPagesLoadAnImage(s, f);
  };
  NameListWindow->OnPosUpdate = [this](TObject* s, TPoint p) { OnNameListWindowPosUpdate(s, p); };
  NameListWindow->OnStartHiding = [this](TObject* s) { OnNameListWindowStartHiding(s); };
  NameListWindow->OnStartShowing = [this](TObject* s) { OnNameListWindowStartShowing(s); };
  NameListWindow->OnHidingComplete = [this](TObject* s) { OnNameListWindowHidingComplete(s); };
  CreditsWindow->OnPosUpdate = [this](TObject* s, TPoint p) { OnCreditsWindowPosUpdate(s, p); };
  CreditsWindow->OnStartHiding = [this](TObject* s) { OnCreditsWindowStartHiding(s); };
  CreditsWindow->OnStartShowing = [this](TObject* s) { OnCreditsWindowStartShowing(s); };
  CreditsWindow->OnHidingComplete = [this](TObject* s) { OnCreditsWindowHidingComplete(s); };
  CreditsDoneButton->OnClick = [this](TObject* s) { OnCreditsDoneClick(s); };
  AddNameWindow->OnPosUpdate = [this](TObject* s, TPoint p) { OnAddNameWindowPosUpdate(s, p); };
  AddNameWindow->OnStartHiding = [this](TObject* s) { OnAddNameWindowStartHiding(s); };
  AddNameWindow->OnStartShowing = [this](TObject* s) { OnAddNameWindowStartShowing(s); };
  AddNameWindow->OnHidingComplete = [this](TObject* s) { OnAddNameWindowHidingComplete(s); };
  NameListNewButton->OnClick = [this](TObject* s) { OnNameListNewClick(s); };
  NameListDeleteButton->OnClick = [this](TObject* s) { OnNameListDeleteClick(s); };
  NameListOKButton->OnClick = [this](TObject* s) { OnNameListOKClick(s); };
  AddNameOKButton->OnClick = [this](TObject* s) { OnAddNameOKClick(s); };
  AddNameCancelButton->OnClick = [this](TObject* s) { OnAddNameCancelClick(s); };
  ChangePlayerLink->OnClick = [this](TObject* s) { OnChangePlayerLinkClick(s); };
  MapMenuPanel->OnPosUpdate = [this](TObject* s, TPoint p) { MapMenuPanelPosUpdate(s, p); };
  MapPlayPanel->OnPosUpdate = [this](TObject* s, TPoint p) { MapPlayPanelPosUpdate(s, p); };
  PlayerPanel->OnPosUpdate = [this](TObject* s, TPoint p) { OnPlayerPanelPosUpdate(s, p); };
  MenuPanel->OnPosUpdate = [this](TObject* s, TPoint p) { OnMenuPanelPosUpdate(s, p); };
  PlayButton->OnClick = [this](TObject* s) { OnPlayButtonClick(s); };
  OptionsButton->OnClick = [this](TObject* s) { OnOptionsButtonClick(s); };
  HighScoresButton->OnClick = [this](TObject* s) { OnHighScoresButtonClick(s); };
  ExitButton->OnClick = [this](TObject* s) { OnExitButtonClick(s); };
  HelpButton->OnClick = [this](TObject* s) { OnHelpButtonClick(s); };
  MapMenuButton->OnClick = [this](TObject* s) { OnMapMenuButtonClick(s); };
  MapPlayButton->OnClick = [this](TObject* s) { OnMapPlayButtonClick(s); };
  OptionsWindow->OnPosUpdate = [this](TObject* s, TPoint p) { OnOptionsWindowPosUpdate(s, p); };
  OptionsWindow->OnStartHiding = [this](TObject* s) { OnOptionsWindowStartHiding(s); };
  OptionsWindow->OnStartShowing = [this](TObject* s) { OnOptionsWindowStartShowing(s); };
  OptionsWindow->OnHidingComplete = [this](TObject* s) { OnOptionsWindowHidingComplete(s); };
  CreditsButton->OnClick = [this](TObject* s) { OnCreditsButtonClick(s); };
  OptionsOKButton->OnClick = [this](TObject* s) { OnOptionsOKClick(s); };
  SoundVolumeMinusButton->OnClick = [this](TObject* s) { OnSoundVolumeMinusClick(s); };
  SoundVolumePlusButton->OnClick = [this](TObject* s) { OnSoundVolumePlusClick(s); };
  MusicVolumeMinusButton->OnClick = [this](TObject* s) { OnMusicVolumeMinusClick(s); };
  MusicVolumePlusButton->OnClick = [this](TObject* s) { OnMusicVolumePlusClick(s); };
  HighScoresOKButton->OnClick = [this](TObject* s) { OnHighScoresOKClick(s); };
  MusicCheckBox->OnClick = [this](TObject* s) { OnMusicCheckBoxClick(s); };
  SoundCheckBox->OnClick = [this](TObject* s) { OnSoundCheckBoxClick(s); };
  HighScoresWindow->OnPosUpdate = [this](TObject* s, TPoint p) {
    OnHighScoresWindowPosUpdate(s, p);
  };
  HighScoresWindow->OnHidingComplete = [this](TObject* s) {
    OnHighScoresWindowHidingComplete(s);
  };
  HighScoresWindow->OnStartShowing = [this](TObject* s) { OnHighScoresWindowStartShowing(s); };
  HighScoresWindow->OnStartHiding = [this](TObject* s) { OnHighScoresWindowStartHiding(s); };
}
