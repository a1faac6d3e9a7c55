// The front end's components: their creation and wiring, their sizes from the pictures, and
// the scenes it owns with their routines.
#include "shell/FrontEnd.h"

#include "foundation/GameScreen.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/ScreenDarkenerClass.h"
#include "foundation/TextStringsClass.h"
#include "foundation/WidgetMaking.h"
#include "shell/FrontEndComponents.h"
#include "shell/GameGlobals.h"
#include "shell/PlayerSaveRecord.h"

namespace {

// Makes a check box of a fixed 150 by 31 size. It starts off the screen, so it cannot be seen or
// hit before it is given a real position.
std::unique_ptr<TGameCheckBox> MakeCheckBox(TOmegaImageList* list, int16_t* cursor,
                                            const char* image) {
  auto c = std::make_unique<TGameCheckBox>(list, cursor);
  c->ImageName = image;
  c->Width = 150;
  c->Height = 31;
  c->SetPos(kOffScreen, kOffScreen);
  return c;
}

}  // namespace

// Defined here, where the component headers are included, because the unique_ptr members need the
// full types to delete what they own.
TFrontEnd::~TFrontEnd() = default;

// The steps depend on each other: components must exist before their events are wired, and both
// must be done before the saved files are read. The context is kept by reference and has to
// outlive the front end.
TFrontEnd::TFrontEnd(TGameContext& context) : ctx_(context) {
  CreateComponents();
  WireEvents();
  // The lists are read once the events that answer their questions are wired.
  ReadPlayerList();
  ReadHighScores();
  // Each file reports its own trouble, so the player may see two messages. A problem does not stop
  // the start; the game goes on with whatever the lists hold.
  for (const std::string* problem : {&NameList->Problem, &HighScores->Problem})
    if (!problem->empty())
      ctx_.Platform.System().MessageBox(*problem, "Jadewander", plat::TMessageIcon::Warning);
  CreditLines->LoadLines();
}

// Builds each component once, handing out pointers to the image list and the cursor inside the
// context. Many parts begin at kOffScreen because their place follows a window or panel that is
// still hidden. Nothing here reads a picture's size; UpdateImageSizes does that later.
void TFrontEnd::CreateComponents() {
  TOmegaImageList* I = &ctx_.Images;
  int16_t* C = &ctx_.Cursor;
  DefaultPlayerName = ctx_.Texts.GameTexts(3);

  NameList = std::make_unique<TNameList>(I, C);
  NameList->Left = kOffScreen;
  NameList->Top = kOffScreen;
  NameList->FileName = ctx_.Paths.SavePath + "Players.dat";

  NameInput = std::make_unique<TNameInput>(I);
  NameInput->Left = kOffScreen;
  NameInput->Top = kOffScreen;

  HighScores = std::make_unique<THighScores>(&ctx_.Texts);
  // Starts from an empty table, so the scores are defined even when the later load brings nothing.
  HighScores->Clear();
  HighScores->NormalModeFileName = ctx_.Paths.SavePath + THighScores::kFileName;

  ConfirmWindow = std::make_unique<TGameConfirmWindow>(I, C, &ctx_.GameText, &ctx_.Texts);
  ConfirmWindow->Left = 480;
  ConfirmWindow->Top = 290;
  // Both button kinds are chosen before CreateParts, which builds the window with these settings
  // in place.
  ConfirmWindow->SetPositiveButtonKind(pbOK);
  ConfirmWindow->SetNegativeButtonKind(nbCancel);
  ConfirmWindow->CreateParts();

  // Gets the text drawer and the texts as well as the images; without them the credits would
  // scroll by unseen and empty.
  CreditLines = std::make_unique<TCreditLines>(I, &ctx_.GameText, &ctx_.Texts);
  CreditLines->Left = kOffScreen;
  CreditLines->Top = kOffScreen;

  HelpDoneButton = MakeButton(I, C, "WindowDoneButton", 663, 667);
  HelpPages = std::make_unique<THelpPages>(I, &ctx_.GameText);

  // The windows begin at negative coordinates, outside the screen, and slide in when shown. Their
  // buttons are made without a position, since the OnPosUpdate handlers carry them along with the
  // window.
  NameListWindow = MakeWindow(I, "NameListWindow", 449, 191, -470, -400, sdToRight, 100);
  CreditsWindow = MakeWindow(I, "InfoWindow", 480, 187, -400, -400, sdToDown, 85);
  CreditsDoneButton = MakeButton(I, C, "WindowDoneButton");
  AddNameWindow = MakeWindow(I, "AddNameWindow", 450, 271, -470, -400, sdToRight, 100);
  NameListNewButton = MakeButton(I, C, "NameListNewButton");
  NameListDeleteButton = MakeButton(I, C, "NameListDeleteButton");
  NameListOKButton = MakeButton(I, C, "WindowOKButton");
  AddNameOKButton = MakeButton(I, C, "WindowOKButton");
  AddNameCancelButton = MakeButton(I, C, "WindowCancelButton");
  ChangePlayerLink = MakeButton(I, C, "ChangePlayerLink");

  MapMenuPanel = MakePanel(-3, 645, -43, 685, 1, 1);
  MapPlayPanel = MakePanel(1181, 645, 1221, 685, 1, 1);
  PlayerPanel = MakePanel(0, 0, 0, -26, 0, 1);
  MenuPanel = MakePanel(1014, 234, 1014, 270, 0, 1);
  MenuPanelTopSwing = std::make_unique<TValueUpDown>();
  MenuPanelTopSwing->Init(0, 0.0115f, 0.00036f, 0.00036f);

  CompletedStamps = std::make_unique<TCompletedStamps>(I);
  PlayButton = MakeButton(I, C, "PlayButton");
  OptionsButton = MakeButton(I, C, "OptionsButton");
  HighScoresButton = MakeButton(I, C, "HighScoresButton");
  ExitButton = MakeButton(I, C, "ExitButton");
  HelpButton = MakeButton(I, C, "HelpButton");
  MapArrowBounce = std::make_unique<TValueUpDown>();
  MapArrowBounce->Init(0, 3.8f, 0.32f, 0.53f);
  MapMenuButton = MakeButton(I, C, "MapMenuButton");
  MapPlayButton = MakeButton(I, C, "MapPlayButton");
  OptionsWindow = MakeWindow(I, "OptionsWindow", 460, 187, -450, -400, sdToRight, 100);
  CreditsButton = MakeButton(I, C, "CreditsButton");
  OptionsOKButton = MakeButton(I, C, "WindowOKButton");
  SoundVolumeMinusButton = MakeButton(I, C, "VolumeMinusButton");
  SoundVolumePlusButton = MakeButton(I, C, "VolumePlusButton");
  MusicVolumeMinusButton = MakeButton(I, C, "VolumeMinusButton");
  MusicVolumePlusButton = MakeButton(I, C, "VolumePlusButton");
  SoundVolumeBar = std::make_unique<TVolumeBar>(I);
  SoundVolumeBar->SetPos(kOffScreen, kOffScreen);
  MusicVolumeBar = std::make_unique<TVolumeBar>(I);
  MusicVolumeBar->SetPos(kOffScreen, kOffScreen);
  HighScoresOKButton = MakeButton(I, C, "WindowOKButton");
  MapIslands = std::make_unique<TMapIslands>(I, &ctx_.Texts);
  MusicCheckBox = MakeCheckBox(I, C, "CheckBoxMusic");
  SoundCheckBox = MakeCheckBox(I, C, "CheckBoxSound");
  FullscreenCheckBox = MakeCheckBox(I, C, "CheckBoxFullscreen");
  TutorialCheckBox = MakeCheckBox(I, C, "CheckBoxTutorial");
  // Checked from the start, unlike the other boxes, which are left at their own default here.
  TutorialCheckBox->Checked = true;
  // Shares the picture of the credits window but starts at the right edge of the screen, so it
  // comes in from the other side.
  HighScoresWindow = MakeWindow(I, "InfoWindow", 480, 187, kGameScreenWidth, -400, sdToLeft, 100);

  // The letter size is not set here, as it comes from the font picture once UpdateImageSizes has
  // run.
  GameCommentC = std::make_unique<TGameComment>(I, &ctx_.Texts);
  GameCommentC->LettersImg = "CommentFont";
  GameCommentC->WavingTime = 3000;
  GameCommentC->CenterAdjustX = 0;
  GameCommentC->CenterAdjustY = -20;
  GameCommentC->AdditionalHorzSpace = 4;
  GameCommentC->LetterSizeRatio = 1.0f;
  GameCommentC->ShiftAdjListKind = slShorter;
}

// Ties each component's event to a method of this class. The lambdas hold this, so the front end
// must stay at one address for as long as the components live. A component added to
// CreateComponents stays silent until it gets its line here.
void TFrontEnd::WireEvents() {
  // The answer goes back to the list through the reference e.
  NameList->OnSaveFileExistenceQuestion = [this](const std::string& n, bool& e) {
    OnNameListSaveFileExistenceQuestion(n, e);
  };
  NameInput->OnEntryConfirmed = [this] { OnNameInputEntryConfirmed(); };
  ConfirmWindow->OnStartShowing = [this] { OnConfirmWindowStartShowing(); };
  ConfirmWindow->OnHidingComplete = [this](bool a) { OnConfirmWindowHidingComplete(a); };
  ConfirmWindow->OnPositiveButtonClick = [this] { OnConfirmPositiveClick(); };
  ConfirmWindow->OnNegativeButtonClick = [this] { OnConfirmNegativeClick(); };
  HelpDoneButton->OnClick = [this] { OnHelpDoneClick(); };
  // The outer handler is looked up at each call, not now, so its owner may set it after the front
  // end is built, or leave it empty.
  HelpPages->OnLoadAnImage = [this](const std::string& f) {
    if (OnHelpPagesLoadAnImage) OnHelpPagesLoadAnImage(f);
  };
  // Windows and panels share a pattern: the position event moves the parts lying on them, and the
  // start and end events of showing and hiding do the work around the movement.
  NameListWindow->OnPosUpdate = [this](TPoint p) { OnNameListWindowPosUpdate(p); };
  NameListWindow->OnStartHiding = [this] { OnNameListWindowStartHiding(); };
  NameListWindow->OnStartShowing = [this] { OnNameListWindowStartShowing(); };
  NameListWindow->OnHidingComplete = [this] { OnNameListWindowHidingComplete(); };
  CreditsWindow->OnPosUpdate = [this](TPoint p) { OnCreditsWindowPosUpdate(p); };
  CreditsWindow->OnStartHiding = [this] { OnCreditsWindowStartHiding(); };
  CreditsWindow->OnStartShowing = [this] { OnCreditsWindowStartShowing(); };
  CreditsWindow->OnHidingComplete = [this] { OnCreditsWindowHidingComplete(); };
  CreditsDoneButton->OnClick = [this] { OnCreditsDoneClick(); };
  AddNameWindow->OnPosUpdate = [this](TPoint p) { OnAddNameWindowPosUpdate(p); };
  AddNameWindow->OnStartHiding = [this] { OnAddNameWindowStartHiding(); };
  AddNameWindow->OnStartShowing = [this] { OnAddNameWindowStartShowing(); };
  AddNameWindow->OnHidingComplete = [this] { OnAddNameWindowHidingComplete(); };
  NameListNewButton->OnClick = [this] { OnNameListNewClick(); };
  NameListDeleteButton->OnClick = [this] { OnNameListDeleteClick(); };
  NameListOKButton->OnClick = [this] { OnNameListOKClick(); };
  AddNameOKButton->OnClick = [this] { OnAddNameOKClick(); };
  AddNameCancelButton->OnClick = [this] { OnAddNameCancelClick(); };
  ChangePlayerLink->OnClick = [this] { OnChangePlayerLinkClick(); };
  MapMenuPanel->OnPosUpdate = [this](TPoint p) { MapMenuPanelPosUpdate(p); };
  MapPlayPanel->OnPosUpdate = [this](TPoint p) { MapPlayPanelPosUpdate(p); };
  PlayerPanel->OnPosUpdate = [this](TPoint p) { OnPlayerPanelPosUpdate(p); };
  MenuPanel->OnPosUpdate = [this](TPoint p) { OnMenuPanelPosUpdate(p); };
  PlayButton->OnClick = [this] { OnPlayButtonClick(); };
  OptionsButton->OnClick = [this] { OnOptionsButtonClick(); };
  HighScoresButton->OnClick = [this] { OnHighScoresButtonClick(); };
  ExitButton->OnClick = [this] { OnExitButtonClick(); };
  HelpButton->OnClick = [this] { OnHelpButtonClick(); };
  MapMenuButton->OnClick = [this] { OnMapMenuButtonClick(); };
  MapPlayButton->OnClick = [this] { OnMapPlayButtonClick(); };
  OptionsWindow->OnPosUpdate = [this](TPoint p) { OnOptionsWindowPosUpdate(p); };
  OptionsWindow->OnStartHiding = [this] { OnOptionsWindowStartHiding(); };
  OptionsWindow->OnStartShowing = [this] { OnOptionsWindowStartShowing(); };
  OptionsWindow->OnHidingComplete = [this] { OnOptionsWindowHidingComplete(); };
  CreditsButton->OnClick = [this] { OnCreditsButtonClick(); };
  OptionsOKButton->OnClick = [this] { OnOptionsOKClick(); };
  SoundVolumeMinusButton->OnClick = [this] { OnSoundVolumeMinusClick(); };
  SoundVolumePlusButton->OnClick = [this] { OnSoundVolumePlusClick(); };
  MusicVolumeMinusButton->OnClick = [this] { OnMusicVolumeMinusClick(); };
  MusicVolumePlusButton->OnClick = [this] { OnMusicVolumePlusClick(); };
  HighScoresOKButton->OnClick = [this] { OnHighScoresOKClick(); };
  MusicCheckBox->OnClick = [this] { OnMusicCheckBoxClick(); };
  SoundCheckBox->OnClick = [this] { OnSoundCheckBoxClick(); };
  HighScoresWindow->OnPosUpdate = [this](TPoint p) { OnHighScoresWindowPosUpdate(p); };
  HighScoresWindow->OnHidingComplete = [this] { OnHighScoresWindowHidingComplete(); };
  HighScoresWindow->OnStartShowing = [this] { OnHighScoresWindowStartShowing(); };
  HighScoresWindow->OnStartHiding = [this] { OnHighScoresWindowStartHiding(); };
}

// Takes over the real sizes of the pictures, so it has to run after they are loaded and again if
// they are replaced. PlayButton is left out on purpose of this list: SizePlayButtonFromPicture
// handles it separately.
void TFrontEnd::UpdateImageSizes() {
  MapIslands->UpdateImageSizes();
  for (TGameButton* b : {NameListNewButton.get(),
                         NameListDeleteButton.get(),
                         NameListOKButton.get(),
                         ChangePlayerLink.get(),
                         OptionsButton.get(),
                         HighScoresButton.get(),
                         ExitButton.get(),
                         HelpButton.get(),
                         MapMenuButton.get(),
                         MapPlayButton.get(),
                         HelpDoneButton.get(),
                         CreditsButton.get(),
                         OptionsOKButton.get(),
                         SoundVolumeMinusButton.get(),
                         SoundVolumePlusButton.get(),
                         MusicVolumeMinusButton.get(),
                         MusicVolumePlusButton.get(),
                         HighScoresOKButton.get(),
                         AddNameOKButton.get(),
                         AddNameCancelButton.get(),
                         CreditsDoneButton.get()})
    b->UpdateSizeFromImage();
  SoundVolumeBar->UpdateFillSize();
  MusicVolumeBar->UpdateFillSize();
  ConfirmWindow->UpdateButtonSizes();
  int32_t w = 0, h = 0;
  GetImageSize(w, h, GameCommentC->LettersImg);
  // Keeps the previous letter size when the font picture has no size yet, rather than setting it
  // to 0.
  if (w > 0 && h > 0) {
    GameCommentC->LetterWidth = w;
    // The font picture is three rows of letters high: a height of 120 gives letters of 40.
    GameCommentC->LetterHeight = h / 3;
  }
}

// Hands the scene table the routines of each scene owned here. A routine that is not assigned
// stays empty, as with the keys in most scenes. The lambdas hold this, so the table must not call
// them after the front end is gone.
void TFrontEnd::RegisterScenes(TSceneTable& table) {
  const char* owner = "front end";

  TSceneRoutines menu;
  menu.Draw = [this] { DrawMenuScene(); };
  menu.MouseDown = [this](int x, int y, int b) { MenuMouseDown(x, y, b); };
  menu.MouseMove = [this](int x, int y) { MenuMouseMove(x, y); };
  menu.MouseUp = [this](int x, int y, int) { MenuMouseUp(x, y); };
  menu.Enter = [this](TGameSceneValues old) { MenuEnter(old); };
  // Tied to Leave and not StartLeaving, so the pictures stay available while the menu is still
  // being drawn on its way out.
  menu.Leave = [this](TGameSceneValues) { FreeMenuPicturesAfterMap(); };
  menu.StartLeaving = [this](TGameSceneValues next) {
    // Options and high scores open over the menu, so its panels stay in place for those two and
    // slide away for any other scene.
    if (next != gsOptions && next != gsHighScores) {
      MenuPanel->StartHiding();
      PlayerPanel->StartHiding();
    }
  };
  table.Register(gsMenu, owner, menu);

  TSceneRoutines players;
  players.Draw = [this] { DrawPlayerSelectScene(); };
  players.MouseDown = [this](int x, int y, int b) { PlayerSelectMouseDown(x, y, b); };
  players.MouseMove = [this](int x, int y) { PlayerSelectMouseMove(x, y); };
  players.MouseUp = [this](int x, int y, int) { PlayerSelectMouseUp(x, y); };
  players.StartLeaving = [this](TGameSceneValues next) {
    // Here the test is the other way round: the panels are sent away just when the menu comes
    // next.
    if (next == gsMenu) {
      MenuPanel->StartHiding();
      PlayerPanel->StartHiding();
    }
  };
  table.Register(gsPlayerSelect, owner, players);

  TSceneRoutines map;
  map.Draw = [this] { DrawMapScene(); };
  map.MouseDown = [this](int x, int y, int b) { MapMouseDown(x, y, b); };
  map.MouseMove = [this](int x, int y) { MapMouseMove(x, y); };
  map.MouseUp = [this](int x, int y, int) { MapMouseUp(x, y); };
  map.Enter = [this](TGameSceneValues) { MapEnter(); };
  // The panels start to slide out when leaving begins, whatever scene follows; MapLeave runs in
  // the later Leave step.
  map.StartLeaving = [this](TGameSceneValues) {
    MapMenuPanel->StartHiding();
    MapPlayPanel->StartHiding();
  };
  map.Leave = [this](TGameSceneValues) { MapLeave(); };
  table.Register(gsMap, owner, map);

  TSceneRoutines options;
  options.Draw = [this] { DrawOptionsScene(); };
  options.MouseDown = [this](int x, int y, int b) { OptionsMouseDown(x, y, b); };
  options.MouseMove = [this](int x, int y) { OptionsMouseMove(x, y); };
  options.MouseUp = [this](int x, int y, int) { OptionsMouseUp(x, y); };
  table.Register(gsOptions, owner, options);
  // The in-game options reuse the mouse routines above and replace the drawing alone. The change
  // must come after the first Register call, or both scenes would be given the in-game drawing.
  options.Draw = [this] { DrawInGameOptionsScene(); };
  table.Register(gsInGameOptions, owner, options);

  TSceneRoutines scores;
  scores.Draw = [this] { DrawHighScoresScene(); };
  scores.MouseDown = [this](int x, int y, int b) { HighScoresMouseDown(x, y, b); };
  scores.MouseMove = [this](int x, int y) { HighScoresMouseMove(x, y); };
  scores.MouseUp = [this](int x, int y, int) { HighScoresMouseUp(x, y); };
  table.Register(gsHighScores, owner, scores);

  TSceneRoutines help;
  help.Draw = [this] { DrawHelpScene(); };
  help.MouseDown = [this](int x, int y, int b) { HelpMouseDown(x, y, b); };
  help.MouseMove = [this](int x, int y) { HelpMouseMove(x, y); };
  help.MouseUp = [this](int x, int y, int) { HelpMouseUp(x, y); };
  // The help pictures are held just while help is open: loaded on entry, before the pages are
  // reset, and freed by Leave below.
  help.Enter = [this](TGameSceneValues) {
    HelpPages->LoadImages();
    HelpPages->Reset();
  };
  help.Leave = [this](TGameSceneValues) { HelpPages->FreeImages(); };
  table.Register(gsHelp, owner, help);

  TSceneRoutines confirm;
  confirm.Draw = [this] { DrawConfirmScene(); };
  confirm.MouseDown = [this](int x, int y, int b) { ConfirmMouseDown(x, y, b); };
  confirm.MouseMove = [this](int x, int y) { ConfirmMouseMove(x, y); };
  confirm.MouseUp = [this](int x, int y, int) { ConfirmMouseUp(x, y); };
  confirm.Leave = [this](TGameSceneValues) {
    // A confirmed new game goes on without passing through the menu's own Leave, so the menu
    // pictures are freed here. For other questions they are kept.
    if (ConfirmKind == ckNewGame) FreeMenuPicturesAfterMap();
  };
  table.Register(gsConfirmWindow, owner, confirm);

  TSceneRoutines addPlayer;
  addPlayer.MouseDown = [this](int x, int y, int b) { AddPlayerMouseDown(x, y, b); };
  addPlayer.MouseMove = [this](int x, int y) { AddPlayerMouseMove(x, y); };
  addPlayer.MouseUp = [this](int x, int y, int) { AddPlayerMouseUp(x, y); };
  // Typed characters go straight to the name input, in both scenes that use this record. The key
  // is passed by reference, so the input can change it.
  addPlayer.KeyPress = [this](uint8_t& key) { NameInput->KeyPress(key); };
  addPlayer.Draw = [this] { DrawAddPlayerScene(); };
  table.Register(gsAddPlayer, owner, addPlayer);
  addPlayer.Draw = [this] { DrawAddInitialPlayerScene(); };
  // Set after gsAddPlayer was registered, so freeing the start screen pictures belongs to the
  // initial player scene alone.
  addPlayer.Leave = [this](TGameSceneValues) { ctx_.FreePictures(spStartScreens); };
  table.Register(gsAddInitialPlayer, owner, addPlayer);

  TSceneRoutines credits;
  credits.Draw = [this] { DrawCreditsScene(); };
  credits.MouseDown = [this](int x, int y, int b) { CreditsMouseDown(x, y, b); };
  credits.MouseMove = [this](int x, int y) { CreditsMouseMove(x, y); };
  credits.MouseUp = [this](int x, int y, int) { CreditsMouseUp(x, y); };
  table.Register(gsCredits, owner, credits);
}

// ---- commands and the view ----------------------------------------------------------------

void TFrontEnd::SizePlayButtonFromPicture() {
  // Kept apart from UpdateImageSizes so the Play button can be sized at a different moment than
  // the other buttons.
  PlayButton->UpdateSizeFromImage();
}

void TFrontEnd::EnterInitialPlayerModeIfNoPlayer() {
  // Switches the mode on for an empty list but does not switch it off for a filled one.
  if (NameList->IsEmpty()) InitialPlayerMode = true;
}

void TFrontEnd::ShowHelpFromLevel() {
  // Noted before the scene changes, so that help knows it was opened from a level.
  SceneBeforeHelp = gsMainGame;
  ctx_.SetScene(gsHelp);
}

// The island is opened first, because SelectLastOpened has to see it to move the selection onto
// it.
void TFrontEnd::OpenIsland(int island) {
  MapIslands->OpenIsland(island);
  MapIslands->SelectLastOpened();
}

int TFrontEnd::SelectedIsland() const {
  return MapIslands->SelectedIdx();
}

void TFrontEnd::StopMapComment() {
  GameCommentC->Stop();
}

const std::string& TFrontEnd::SelectedPlayerName() const {
  return NameList->CurrentName();
}

void TFrontEnd::SavePlayerList() {
  NameList->SaveToFile();
}

// Validates after loading, as the check works on the names just read. Its questions about save
// files are answered through the event set in WireEvents, so it must not run before that.
void TFrontEnd::ReadPlayerList() {
  NameList->LoadFromFile();
  NameList->Validate();
}

// The constructor ignores this result and looks at the Problem text instead; other callers can use
// it directly.
bool TFrontEnd::ReadHighScores() {
  return HighScores->Load();
}

void TFrontEnd::SelectPlayerForTest(int place) {
  NameList->Select(place);
}

void TFrontEnd::AddPlayerForTest(const std::string& name) {
  NameList->AddName(name);
}

void TFrontEnd::SubmitHighScore(const std::string& name, int32_t score) {
  HighScores->Submit(name, score);
}

// Writes the three sets of island flags into the save record. ApplyMapFlags reads the same three
// back, so a new kind of flag has to be added to both or it is lost between sessions.
void TFrontEnd::CollectMapFlags(TPlayerSaveRecord& rec) const {
  MapIslands->GetCompletedFlags(rec.IslandCompleted);
  MapIslands->GetOpenedFlags(rec.IslandOpened);
  MapIslands->GetAnnouncedFlags(rec.IslandAnnounced);
}

// Overwrites the map's flags with those of the record; the selected island is not touched here.
void TFrontEnd::ApplyMapFlags(const TPlayerSaveRecord& rec) {
  MapIslands->SetCompletedFlags(rec.IslandCompleted);
  MapIslands->SetOpenedFlags(rec.IslandOpened);
  MapIslands->SetAnnouncedFlags(rec.IslandAnnounced);
}

// Collects a snapshot of the components' state by value, so a caller can inspect the front end
// without reaching its parts. It does not follow later changes; call it again for fresh values. It
// reads every component without a null check and therefore relies on CreateComponents having run.
TFrontEnd::TView TFrontEnd::View() const {
  TView v;
  // Places count from 1 and the array from 0, so place 1 goes to index 0. The high scores and the
  // description lines below are shifted in the same way.
  for (int i = 1; i <= TNameList::kPlaces; ++i) v.PlayerNames[size_t(i - 1)] = NameList->Name(i);
  v.PlayerListEmpty = NameList->IsEmpty();
  v.ListedName = NameList->CurrentName();
  v.NameInputText = NameInput->Text();
  v.NameExists = NameExists;
  v.InitialPlayerMode = InitialPlayerMode;
  v.MapEnteredFlag = MapEnteredFlag;
  v.CurrentPlayerName = CurrentPlayerName;
  v.DefaultPlayerName = DefaultPlayerName;
  for (int k = 1; k <= THighScores::kEntries; ++k)
    v.HighScores[size_t(k - 1)] = {HighScores->EntryName(k), HighScores->EntryScore(k)};
  v.ConfirmKind = ConfirmKind;
  v.ConfirmWindowKind = ConfirmWindow->Kind();
  v.ConfirmWindowState = ConfirmWindow->WindowPart()->State();
  v.ConfirmTitle = ConfirmWindow->Title();
  for (int line = 1; line <= 3; ++line) v.ConfirmDesc[size_t(line - 1)] = ConfirmWindow->Desc(line);
  v.ConfirmPositiveKind = ConfirmWindow->PositiveButtonKind();
  v.ConfirmNegativeKind = ConfirmWindow->NegativeButtonKind();
  v.ConfirmPositiveButton = ConfirmWindow->PositiveButton()->View();
  v.ConfirmNegativeButton = ConfirmWindow->NegativeButton()->View();
  v.NameListWindowState = NameListWindow->State();
  v.AddNameWindowState = AddNameWindow->State();
  v.OptionsWindowState = OptionsWindow->State();
  v.HighScoresWindowState = HighScoresWindow->State();
  v.OptionsWindowTag = OptionsWindow->Tag;
  v.HighScoresWindowPos = HighScoresWindow->Pos();
  v.PlayButton = PlayButton->View();
  v.ExitButton = ExitButton->View();
  v.MapPlayButton = MapPlayButton->View();
  v.AddNameOKButton = AddNameOKButton->View();
  v.OptionsOKButton = OptionsOKButton->View();
  // Copies just the position and the tick of a check box, for the three boxes the view shows.
  const auto box = [](const TGameCheckBox& b) {
    return TView::TCheckBoxView{b.Left, b.Top, b.Checked};
  };
  v.SoundCheckBox = box(*SoundCheckBox);
  v.FullscreenCheckBox = box(*FullscreenCheckBox);
  v.TutorialCheckBox = box(*TutorialCheckBox);
  v.SoundVolumePosition = SoundVolumeBar->Position();
  // Unlike the names, the islands keep their own number as index: island 1 is at index 1 and index
  // 0 is not filled. Opened runs to island 6, but Announced only to 5.
  for (int i = 1; i <= 6; ++i) v.IslandOpened[size_t(i)] = MapIslands->Opened(i);
  for (int i = 1; i <= 5; ++i) v.IslandAnnounced[size_t(i)] = MapIslands->Announced(i);
  v.SelectedIsland = MapIslands->SelectedIdx();
  v.StampsRunning = CompletedStamps->Running();
  v.MapCommentPhase = GameCommentC->Phase();
  v.MapCommentText = GameCommentC->Letters();
  return v;
}

// Gives a read-only reference to the live list, not a copy, so it shows later changes and is valid
// only while the front end exists.
const TNameList& TFrontEnd::NameListForTest() const {
  return *NameList;
}

const THighScores& TFrontEnd::HighScoresForTest() const {
  return *HighScores;
}
