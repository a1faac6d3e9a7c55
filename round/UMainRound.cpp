// Round-play hooks of TFormMain: component creation and wiring, the scene draw routines and
// the input of the in-level scenes.
#include "round/UMainRoundInternal.h"

// Builds the components of a level, wires their callbacks and hands drawing and input of the
// in-level scenes to the routines that serve them. The deleters come first, so that the deletes
// are compiled where the component types are complete. CreateRoundComponents has to run before the
// scene hooks have anything to show, and UpdateRoundImageSizes then fills in the sizes that depend
// on the images. Each scene hook returns true when the scene belongs to the round, even if the
// input did nothing, and false to leave it to the caller.
void TRoundDelete::operator()(TGameComment* p) const { delete p; }
void TRoundDelete::operator()(TTubeTimer* p) const { delete p; }
void TRoundDelete::operator()(TObjectiveInfo* p) const { delete p; }
void TRoundDelete::operator()(TResultMedal* p) const { delete p; }
void TRoundDelete::operator()(TResultStats* p) const { delete p; }
void TRoundDelete::operator()(TMannaEnergy* p) const { delete p; }
void TRoundDelete::operator()(TBuySlots* p) const { delete p; }
void TRoundDelete::operator()(TGameBoard* p) const { delete p; }
void TRoundDelete::operator()(TSwapEffect* p) const { delete p; }
void TRoundDelete::operator()(TGroupedElementsEffect* p) const { delete p; }
void TRoundDelete::operator()(TFallingElements* p) const { delete p; }
void TRoundDelete::operator()(TFlowingElements* p) const { delete p; }
void TRoundDelete::operator()(TElementGather* p) const { delete p; }
void TRoundDelete::operator()(TCombos* p) const { delete p; }
void TRoundDelete::operator()(TCombosConveyer* p) const { delete p; }
void TRoundDelete::operator()(TLockerFrames* p) const { delete p; }
void TRoundDelete::operator()(TChainLockEffect* p) const { delete p; }
void TRoundDelete::operator()(TBoardBorder* p) const { delete p; }
void TRoundDelete::operator()(TLockerFiller* p) const { delete p; }
void TRoundDelete::operator()(TOpeningLockers* p) const { delete p; }
void TRoundDelete::operator()(TLockerPieces* p) const { delete p; }
void TRoundDelete::operator()(TShuffleAwayEffect* p) const { delete p; }
void TRoundDelete::operator()(TLockersAwayEffect* p) const { delete p; }
void TRoundDelete::operator()(TLostBoardEffect* p) const { delete p; }
void TRoundDelete::operator()(TInfoDigit* p) const { delete p; }
void TRoundDelete::operator()(TCrawlingSpiders* p) const { delete p; }
void TRoundDelete::operator()(TWebEffect* p) const { delete p; }
void TRoundDelete::operator()(TUniBubbleEffect* p) const { delete p; }

namespace {

// Gives a comment its lettering and placement. LetterWidth and LetterHeight are not set here:
// UpdateRoundImageSizes derives them from the size of LettersImg, so the image name has to be in
// place by then.
void SetUpComment(TGameComment& c, TOmegaImageList* list, TTextStrings* texts, int waving,
                  int adjX, int adjY, int space, float ratio, TShiftAdjListKind shift) {
  c.OmgImgList = list;
  c.TextStringsComp = texts;
  c.LettersImg = "CommentFont";
  c.WavingTime = waving;
  c.CenterAdjustX = adjX;
  c.CenterAdjustY = adjY;
  c.AdditionalHorzSpace = space;
  c.LetterSizeRatio = ratio;
  c.ShiftAdjListKind = shift;
}

}  // namespace

// Components made with reset belong to the form and replace earlier ones, so raw pointers to the
// old objects do not survive a second call. The shell's widgets may be null and are then skipped.
// The image list and text store are passed on as plain pointers and stay the property of the form.
void TFormMain::CreateRoundComponents() {
  TOmegaImageList* list = OmegaImageList1.get();
  TTextStrings* texts = TextStrings.get();

  // Made once: a second call keeps the existing object with its prices and progress, while the
  // components below are built anew.
  if (!BuySlots) {
    BuySlots.reset(new TBuySlots());
    BuySlots->TextStringsComp = texts;
    BuySlots->Left = BuySlots->Top = -999;
    // The path and file name have to stand before LoadPrices, which takes no arguments.
    BuySlots->PricesFilePath = FolderPaths.GamePath;
    BuySlots->PricesFileName = "SlotPrices.dat";
    BuySlots->InitSlotDefinitions();
    BuySlots->LoadPrices();
  }
  if (SpritePopper) {
    SpritePopper->SetRatios(0.65, 1.0, 1.2, 0.2, 0.1);
    SpritePopper->SetFloat(ftAfterPop, 2, 80, 4);
  }
  EnergyBonusImageIdx = 0;
  MannaEnergy.reset(new TMannaEnergy());
  MannaEnergy->OmgImgList = list;
  MannaEnergy->Left = MannaEnergy->Top = -999;

  ResultMedal.reset(new TResultMedal());
  ResultMedal->OmgImgList = list;
  ResultMedal->GlobGameText = GlobalGameText.get();
  // Parked off the screen until OnStageResultWindowPosUpdate places the medal relative to its
  // window; the statistics below start the same way.
  ResultMedal->Left = ResultMedal->Top = -999;
  ResultMedal->CreateTrophy();
  ResultStats.reset(new TResultStats());
  ResultStats->OmgImgList = list;
  ResultStats->GlobGameText = GlobalGameText.get();
  ResultStats->Left = ResultStats->Top = -999;

  if (PausedPulse) PausedPulse->Init(100, 600, 14, 14);

  ObjectiveInfo.reset(new TObjectiveInfo());
  ObjectiveInfo->OmgImgList = list;
  // The "go" comment is more than decoration: when its waving ends, OnGameCommentWavingFinished
  // activates the boss. With a tutorial page due the comment is held back here, and that step with
  // it.
  ObjectiveInfo->OnStartHiding = [this](TObject*) {
    if (!RoundStandIn::TutorialPageDue(SelectedIsland(), SelectedLevel(), GameObjective) &&
        GameCommentMain)
      GameCommentMain->ShowComment(coGo);
  };
  // The level becomes playable here. The timer takes over the value of Paused instead of simply
  // being started, so a game that is paused at this moment keeps its clock stopped. Tool tips come
  // last, when the main scene is already set.
  ObjectiveInfo->OnHidingComplete = [this](TObject*) {
    SetScene(gsMainGame);
    if (TubeTimer) TubeTimer->Paused = Paused;
    RoundStandIn::StartLevelToolTips();
  };

  GameBoard.reset(new TGameBoard());
  GameBoard->OmgImgList = list;
  GameBoard->Left = 0;
  GameBoard->Top = 0;
  // The form keeps its own copy of the board's position, taken once at this point. Code that moves
  // the board later has to update both.
  BoardLeft = GameBoard->Left;
  BoardTop = GameBoard->Top;
  GameBoard->RandomizeElements();
  BoardBorder.reset(new TBoardBorder());
  BoardBorder->OmgImgList = list;
  SwapEffect.reset(new TSwapEffect());
  SwapEffect->OmgImgList = list;
  OpeningLockers.reset(new TOpeningLockers());
  OpeningLockers->OmgImgList = list;
  WebEffect.reset(new TWebEffect());
  WebEffect->OmgImgList = list;
  ChainLockEffect.reset(new TChainLockEffect());
  ChainLockEffect->OmgImgList = list;
  GroupedElementsEffect.reset(new TGroupedElementsEffect());
  GroupedElementsEffect->OmgImgList = list;
  LockerFrames.reset(new TLockerFrames());
  LockerFrames->OmgImgList = list;
  LockerPieces.reset(new TLockerPieces());
  LockerPieces->OmgImgList = list;
  FallingElements.reset(new TFallingElements());
  FallingElements->OmgImgList = list;
  FlowingElements.reset(new TFlowingElements());
  FlowingElements->OmgImgList = list;
  CrawlingSpiders.reset(new TCrawlingSpiders());
  CrawlingSpiders->OmgImgList = list;
  IslandDigit.reset(new TInfoDigit());
  LevelDigit.reset(new TInfoDigit());
  // Both digits share one image and start at 1, a valid island and level number, until the real
  // values are set.
  for (TInfoDigit* d : {IslandDigit.get(), LevelDigit.get()}) {
    d->OmgImgList = list;
    d->DigitImg = "LevelInfoDigit";
    d->SetValue(1);
  }
  if (JackpotScore) {
    JackpotScore->DigitImg = "Score";
    JackpotScore->DigitBlurImg = "ScoreBlur";
    JackpotScore->ShowLeadingZeros = false;
    JackpotScore->AutoCentered = true;
    JackpotScore->Increment = 9;
    JackpotScore->Digits = 6;
  }

  // The tube rests at 1294 and hides at 1420, which is 126 pixels further right. The full progress
  // equals EnergyHeight, so the two must be kept in step if the tube's height changes.
  TubeTimer.reset(new TTubeTimer());
  TubeTimer->OmgImgList = list;
  TubeTimer->Left = 1294;
  TubeTimer->HideLeft = 1420;
  TubeTimer->Top = 362;
  TubeTimer->MaxPixelProgress = TubeTimer->EnergyHeight;
  TubeTimer->Reset();
  // Both handlers act in boss mode alone. In a normal level the running time still matters,
  // because FinishRound reads it to decide the medal.
  TubeTimer->OnAlmostTimeUp = [this](TTubeTimer*) { OnTubeTimerAlmostTimeUp(); };
  TubeTimer->OnTimeUp = [this](TTubeTimer*) { OnTubeTimerTimeUp(); };

  ShuffleAwayEffect.reset(new TShuffleAwayEffect());
  ShuffleAwayEffect->OmgImgList = list;
  LockersAwayEffect.reset(new TLockersAwayEffect());
  LockersAwayEffect->OmgImgList = list;
  LockerFiller.reset(new TLockerFiller());
  LockerFiller->OmgImgList = list;
  LostBoardEffect.reset(new TLostBoardEffect());
  LostBoardEffect->OmgImgList = list;
  UniBubbleEffect.reset(new TUniBubbleEffect());
  UniBubbleEffect->OmgImgList = list;
  ElementGather.reset(new TElementGather());
  ElementGather->OmgImgList = list;
  // The counters are created after the image list has been assigned to their owner.
  ElementGather->CreateCounters();
  Combos.reset(new TCombos());
  Combos->OmgImgList = list;
  CombosConveyer.reset(new TCombosConveyer());
  CombosConveyer->OmgImgList = list;

  GameCommentMain.reset(new TGameComment());
  SetUpComment(*GameCommentMain, list, texts, 1500, 25, -40, 6, 1.15f, slNormal);
  // Of the four comments this one gets the finishing handler, and the round depends on it: the end
  // of its waving activates the boss after "go" and clears the board after a victory. The other
  // three are set up without one.
  GameCommentMain->OnWavingFinished = [this](TObject*, TGameCommentType type) {
    OnGameCommentWavingFinished(type);
  };
  GameCommentB.reset(new TGameComment());
  SetUpComment(*GameCommentB, list, texts, 1500, 6, 104, 3, 0.75f, slShorter);
  GameCommentC.reset(new TGameComment());
  SetUpComment(*GameCommentC, list, texts, 3000, 0, -20, 4, 1.0f, slShorter);
  GameCommentBook.reset(new TGameComment());
  SetUpComment(*GameCommentBook, list, texts, 7500, 0, -75, 4, 1.0f, slShorter);

  // The level's widgets (created by the shell).
  if (TopPanel) {
    // The top panel slides vertically between 0 and -75, one pixel a step, and reports each
    // position so that whatever sits on it can follow.
    TopPanel->WindowImg = "TopPanel";
    TopPanel->Left = 2;
    TopPanel->Top = 0;
    TopPanel->HidingYPos = -75;
    TopPanel->MoveStep = 1;
    TopPanel->ShowDir = sdToDown;
    TopPanel->OnPosUpdate = [this](TObject*, TPoint p) { OnTopPanelPosUpdate(p); };
  }
  if (LeftPanel) {
    LeftPanel->WindowImg = "LeftPanel";
    LeftPanel->Left = -4;
    LeftPanel->Top = 200;
    // Hiding takes the panel from -4 to -130, a way of 126 pixels to the left.
    LeftPanel->HidingXPos = -130;
    LeftPanel->MoveStep = 1;
    LeftPanel->ShowDir = sdToRight;
    LeftPanel->OnPosUpdate = [this](TObject*, TPoint p) { OnLeftPanelPosUpdate(p); };
  }
  if (ElementsPanel) {
    ElementsPanel->Left = 1225;
    ElementsPanel->Top = 73;
    // Top and HideTop are equal and VertStep is 0, so the panel moves sideways only: 130 pixels,
    // from 1225 to 1355.
    ElementsPanel->HideLeft = 1355;
    ElementsPanel->HideTop = 73;
    ElementsPanel->HorzStep = 1;
    ElementsPanel->VertStep = 0;
    ElementsPanel->OnPosUpdate = [this](TObject*, TPoint p) { OnElementsPanelPosUpdate(p); };
  }
  if (InGameMenuButton) {
    InGameMenuButton->ImageName = "InGameMenuButton";
    InGameMenuButton->OnClick = [this](TObject*) { OpenInGameMenu(); };
  }
  if (InGameMenuWindow) {
    InGameMenuWindow->WindowImg = "InGameMenuWindow";
    InGameMenuWindow->Left = 555;
    InGameMenuWindow->Top = 172;
    InGameMenuWindow->HidingYPos = -430;
    InGameMenuWindow->ShowDir = sdToDown;
    InGameMenuWindow->MoveStep = 85;
    InGameMenuWindow->OnPosUpdate = [this](TObject*, TPoint p) { OnInGameMenuWindowPosUpdate(p); };
    // The darkening begins with the window's way in; its counterpart, the fade out, is in
    // OnInGameMenuWindowStartHiding.
    InGameMenuWindow->OnStartShowing = [this](TObject*) {
      if (ScreenDarkener) ScreenDarkener->FadeIn();
    };
    InGameMenuWindow->OnStartHiding = [this](TObject*) { OnInGameMenuWindowStartHiding(); };
    InGameMenuWindow->OnHidingComplete = [this](TObject*) { OnInGameMenuWindowHidingComplete(); };
  }
  if (InGameResumeButton) {
    InGameResumeButton->ImageName = "InGameResumeButton";
    // The button just tags the window and sends it away. Pausing ends when the hiding starts and
    // the earlier scene returns when it is complete. Setting the tag also replaces whatever an
    // earlier use left there.
    InGameResumeButton->OnClick = [this](TObject*) {
      if (!InGameMenuWindow) return;
      InGameMenuWindow->SetTag("RESUME_GAME");
      InGameMenuWindow->StartHiding();
    };
  }
  if (InGameRestartButton) {
    InGameRestartButton->ImageName = "InGameRestartButton";
    // The restart is split in two: the gains of the abandoned attempt are taken back at once,
    // while StartRound waits until the window is gone and OnInGameMenuWindowHidingComplete finds
    // this tag.
    InGameRestartButton->OnClick = [this](TObject*) {
      if (!InGameMenuWindow) return;
      InGameMenuWindow->SetTag("RESTART_GAME");
      InGameMenuWindow->StartHiding();
      if (BuySlots) BuySlots->RevertLevelGains();
    };
  }
  if (InGameOptionsButton) {
    InGameOptionsButton->ImageName = "InGameOptionsButton";
    InGameOptionsButton->OnClick = [this](TObject*) {
      LoadOptionsWidgets();
      // The scene has to change before the menu starts hiding. The start-hiding handler ends the
      // pause while the scene is still gsInGameMenu, so with the order reversed the level would
      // run on behind the options.
      SetScene(gsInGameOptions);
      if (InGameMenuWindow) InGameMenuWindow->StartHiding();
      if (OptionsWindow) {
        OptionsWindow->SetTag("INGAME_OPTIONS");
        OptionsWindow->StartShowing();
      }
    };
  }
  if (InGameHelpButton) {
    InGameHelpButton->ImageName = "InGameHelpButton";
    InGameHelpButton->OnClick = [this](TObject*) {
      SceneBeforeHelp = gsMainGame;
      SetScene(gsHelp);
    };
  }
  if (InGameToMenuButton) {
    InGameToMenuButton->ImageName = "InGameToMenuButton";
    InGameToMenuButton->OnClick = [this](TObject*) {
      SetScene(gsConfirmWindow);
      ShowConfirm(7, pbYes, nbNo);
    };
  }
  if (StageResultWindow) {
    StageResultWindow->WindowImg = "StageResultWindow";
    StageResultWindow->Left = 480;
    StageResultWindow->Top = 161;
    StageResultWindow->HidingYPos = -450;
    StageResultWindow->ShowDir = sdToDown;
    StageResultWindow->MoveStep = 85;
    // The result does not wait for the player forever: when the shown timer is reached, the same
    // handler runs as for a click on the OK button.
    StageResultWindow->ShownTimerEnabled = true;
    StageResultWindow->ShownTimeToTriggerEvent = 15000;
    StageResultWindow->OnPosUpdate = [this](TObject*, TPoint p) { OnStageResultWindowPosUpdate(p); };
    StageResultWindow->OnShowingComplete = [this](TObject*) { OnStageResultWindowShowingComplete(); };
    StageResultWindow->OnShownTimerReached = [this](TObject*) { OnStageResultOKButtonClick(); };
    StageResultWindow->OnStartHiding = nullptr;
    // The upgrade book opens after the window has left, whichever of the two ways closed it.
    StageResultWindow->OnHidingComplete = [this](TObject*) { GoToStickerBook(); };
  }
  if (StageResultOKButton) {
    StageResultOKButton->ImageName = "WindowOKButton";
    StageResultOKButton->OnClick = [this](TObject*) { OnStageResultOKButtonClick(); };
  }
  // Comes last, when the components created above exist and can be connected to each other.
  WireRoundEvents();
}

// Refreshes the sizes that components keep from their images. It is separate from the creation
// because the sizes can be read only once the images are there; null components are skipped.
void TFormMain::UpdateRoundImageSizes() {
  if (JackpotScore) JackpotScore->UpdateDigitSizes();
  if (CrawlingSpiders) CrawlingSpiders->ReadImageSizes();
  if (UniBubbleEffect) UniBubbleEffect->ReadImageSizes();
  int32_t w = 0, h = 0;
  for (TGameComment* c : {GameCommentMain.get(), GameCommentB.get(), GameCommentC.get(),
                          GameCommentBook.get()}) {
    if (!c) continue;
    GetImageSize(w, h, c->LettersImg);
    // An image without a usable size leaves the earlier letter size untouched instead of setting
    // it to zero.
    if (w > 0 && h > 0) {
      c->LetterWidth = w;
      // The letter image holds three rows, so one letter is a third of its height: 96 gives 32.
      // The division drops a remainder, 100 gives 33.
      c->LetterHeight = h / 3;
    }
  }
  if (WebEffect) WebEffect->ReadImageSizes();
  if (ObjectiveInfo) ObjectiveInfo->ShadowHeight = GetImageHeight("ObjInfoShadow");
  if (ElementGather) ElementGather->UpdateCounterSizes();
  if (ChainLockEffect) ChainLockEffect->ReadChainLockSize();
  if (IslandDigit) IslandDigit->UpdateDigitSize();
  if (LevelDigit) LevelDigit->UpdateDigitSize();
  if (MannaEnergy) MannaEnergy->ReadImageSizes();
}

// Several scenes share the main drawing routine because the level stays visible in them. A new
// in-level scene needs a case here and in the three mouse hooks, otherwise the caller is told that
// it is not a round scene.
bool TFormMain::RoundDrawScene(TGameSceneValues scene) {
  switch (scene) {
    case gsMainGame:
    case gsRoundClear:
    case gsTimeUp:
    case gsTutorial:
    case gsTutorialToolTip:
      DrawMainGameScene();
      return true;
    case gsObjectiveInfo:
      DrawObjectiveInfoScene();
      return true;
    case gsInGameMenu:
      DrawInGameMenuScene();
      return true;
    case gsInGameOptions:
      DrawInGameOptionsScene();
      return true;
    case gsStageResult:
      DrawStageResultScene();
      return true;
    case gsStickerBook:
      DrawStickerBookStandInScene();
      return true;
    default:
      return false;
  }
}

// The in-game options are drawn by RoundDrawScene but have no case here, so their clicks return
// false and are left to the caller.
bool TFormMain::RoundMouseDown(TGameSceneValues scene, int x, int y, int button) {
  switch (scene) {
    case gsMainGame:
      MainGameMouseDown(x, y, button);
      return true;
    case gsObjectiveInfo:
      // A click anywhere cuts the showing of the objective short, whichever button was pressed.
      if (ObjectiveInfo) ObjectiveInfo->SkipShowing();
      return true;
    // The click is swallowed: the round is decided, and the board must not react while the final
    // comment is up.
    case gsRoundClear:
    case gsTimeUp:
      return true;
    case gsTutorial:
    case gsTutorialToolTip:
      // While a tutorial page or tip is open the menu button alone gets the click, so no move can
      // be made on the board.
      if (InGameMenuButton) InGameMenuButton->MouseDown(x, y, button);
      return true;
    case gsInGameMenu:
      InGameMenuMouseDown(x, y, button);
      return true;
    case gsStageResult:
      if (StageResultOKButton) StageResultOKButton->MouseDown(x, y, button);
      return true;
    case gsStickerBook:
      return true;
    default:
      return false;
  }
}

// Covers the same scenes as RoundMouseDown, so a button that can be pressed also sees the pointer
// move.
bool TFormMain::RoundMouseMove(TGameSceneValues scene, int x, int y) {
  switch (scene) {
    case gsMainGame:
      MainGameMouseMove(x, y);
      return true;
    case gsTutorial:
    case gsTutorialToolTip:
      if (InGameMenuButton) InGameMenuButton->MouseMove(x, y);
      return true;
    case gsInGameMenu:
      InGameMenuMouseMove(x, y);
      return true;
    case gsStageResult:
      if (StageResultOKButton) StageResultOKButton->MouseMove(x, y);
      return true;
    case gsObjectiveInfo:
    case gsRoundClear:
    case gsTimeUp:
    case gsStickerBook:
      return true;
    default:
      return false;
  }
}

// The cases have to match those of RoundMouseDown. A button that received the press but never the
// release could not complete its click.
bool TFormMain::RoundMouseUp(TGameSceneValues scene, int x, int y, int button) {
  switch (scene) {
    case gsMainGame:
      MainGameMouseUp(x, y);
      return true;
    case gsTutorial:
    case gsTutorialToolTip:
      if (InGameMenuButton) InGameMenuButton->MouseUp(x, y);
      return true;
    case gsInGameMenu:
      InGameMenuMouseUp(x, y, button);
      return true;
    case gsStageResult:
      if (StageResultOKButton) StageResultOKButton->MouseUp(x, y);
      return true;
    case gsObjectiveInfo:
    case gsRoundClear:
    case gsTimeUp:
    case gsStickerBook:
      return true;
    default:
      return false;
  }
}

bool TFormMain::RoundKeyDown(TGameSceneValues scene, int key) {
  if (scene == gsMainGame && key == VK_ESCAPE) {
    // Escape is a click on the menu button, and only while that button is enabled.
    if (InGameMenuButton && InGameMenuButton->Enabled) OpenInGameMenu();
    // The key counts as handled even when the button is missing or disabled, so the caller does
    // not act on Escape in its own way.
    return true;
  }
  // Without CheatMode the key falls through and is reported as not handled.
  if (scene == gsMainGame && key == VK_F2 && CheatMode) {
    CheatCompleteObjectives();
    return true;
  }
  return false;
}

void TFormMain::RoundSceneLeave(TGameSceneValues, TGameSceneValues) {}

// Makes sure that no tip stays open over the result window. StopLevelPlay already closes the tip
// at the end of a round; this also covers one opened between that moment and the result.
void TFormMain::RoundSceneEnter(TGameSceneValues, TGameSceneValues newScene) {
  if (newScene == gsStageResult) RoundStandIn::FinishToolTip();
}
