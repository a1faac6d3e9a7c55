// End of a round (round clear, time up, the stage result) and the pause with the in-game
// menu.
#include "round/UMainRoundInternal.h"

// Takes a round from its last moment to the next level, and handles the pause with the in-game
// menu. FinishRound settles a victory and shows a comment; the end of that comment's waving clears
// the board or opens the result window, whose closing leads to the upgrade book and on to
// GoToNextLevel. A boss round lost on time goes through OnTubeTimerTimeUp instead. RoundClearDone
// keeps the two outcomes apart. The menu remembers the scene and the pause state it found and
// restores them when it closes.
void TFormMain::FinishRound() {
  if (RoundClearDone) return;
  RoundClearDone = true;
  StopLevelPlay();
  // Read after StopLevelPlay has paused the timer, so medal, statistics and log all get the same
  // time.
  const int32_t seconds = TubeTimer ? TubeTimer->PlayingSeconds() : 0;
  if (ResultMedal) ResultMedal->DecideMedal(seconds);
  const TMedalKind medal = ResultMedal ? ResultMedal->MedalKind() : mdBronze;
  if (ResultStats) {
    // The counting is held until OnStageResultWindowShowingComplete releases it, otherwise it
    // would run before the window can be seen.
    ResultStats->CountingPaused = true;
    ResultStats->PlayingTime = seconds;
    ResultStats->SetLevelScore(RoundScore);
  }
  TElementKind bonusKind = elFruit;
  float bonusCount = 0;
  // The bonus is given for gold alone. The kind from the level file is checked before the cast and
  // the count is capped, so 250000 becomes 100000. In the other cases the bonus stays at zero
  // fruit, which adds nothing.
  if (medal == mdGold && LevelParams) {
    const TLevelFileRecord& rec = LevelParams->Record;
    if (rec.BonusElementKind <= uint8_t(elSpider) && rec.BonusElementCount > 0) {
      bonusKind = TElementKind(rec.BonusElementKind);
      bonusCount = float(std::min<int32_t>(rec.BonusElementCount, 100000));
    }
  }
  if (ResultStats) {
    ResultStats->BonusElementKind = bonusKind;
    ResultStats->SetBonusElementCount(bonusCount);
  }
  // Has to come before SavePlayerGame, or the bonus would be missing from the saved game.
  if (BuySlots) BuySlots->AddOwnedElements(bonusKind, bonusCount);
  SetScene(gsRoundClear);
  if (MusicBox) MusicBox->SelectTrack(4);
  if (GameCommentMain)
    GameCommentMain->ShowComment(GameObjective == goBossMode ? coBossVictory : coGameRoundClear);
  SubmitHighScore();
  const int island = SelectedIsland(), level = SelectedLevel();
  if (BuySlots) {
    if (GameObjective == goBossMode) {
      // A beaten boss leads to level 1 of the next island, with 5 as the highest: island 2 gives
      // 3, island 5 stays 5. Any other level moves on by one within its island.
      BuySlots->NextUncompletedIslandIdx = uint8_t(std::min(island + 1, 5));
      BuySlots->NextUncompletedLevelIdx = 1;
    } else {
      BuySlots->NextUncompletedIslandIdx = uint8_t(island);
      BuySlots->NextUncompletedLevelIdx = level + 1;
    }
  }
  SavePlayerGame(true);
  if (GameLogger && BuySlots && LevelParams)
    GameLogger->RecordLevel(island, level, seconds, BuySlots->LevelGains(),
                            LevelParams->LevelFileName);
  if (OnRoundFinished) OnRoundFinished(island, level, true, seconds, medal);
}

// Stops what the player or the clock could still change. Spiders already on the board remain for
// now; they are hit when the victory comment has finished.
void TFormMain::StopLevelPlay() {
  CombosSuppressed = true;
  if (TubeTimer) TubeTimer->Paused = true;
  if (GameBoard) GameBoard->CanMatch = false;
  RoundStandIn::FinishToolTip();
  RoundStandIn::PutDownCarriedTools();
  // The effect is broken off in the middle, so the board's own drawing is switched on again;
  // without this the board would stay invisible behind the final comment.
  if (ShuffleAwayEffect && ShuffleAwayEffect->IsActive()) {
    ShuffleAwayEffect->Stop();
    if (GameBoard) GameBoard->CanDraw = true;
  }
  if (CrawlingSpiders) CrawlingSpiders->StopKeepAdding();
}

// Continues the round when the main comment is done. Types not named here, such as coTimeUp, have
// no follow-up in this method.
void TFormMain::OnGameCommentWavingFinished(TGameCommentType type) {
  if (type == coGo) {
    RoundStandIn::GlobalShineNow();
    ActivateBoss(uint8_t(SelectedIsland()), true);
  } else if (type == coGameRoundClear || type == coBossVictory) {
    // A victory comment counts only when FinishRound has really run.
    if (!RoundClearDone) return;
    if (CrawlingSpiders) CrawlingSpiders->HitAllSpiders();
    RoundStandIn::PutDownCarriedTools();
    // The board stops drawing itself before the effect takes over its data, so the pieces are not
    // shown twice.
    if (GameBoard) GameBoard->CanDraw = false;
    if (BoardBorder) BoardBorder->FadeOut();
    if (LockersAwayEffect && GameBoard) {
      LockersAwayEffect->Start(GameBoard->BoardData);
    } else {
      // Without the effect there is nothing to wait for, and the result opens at once.
      HideLevelHud();
      SetScene(gsStageResult);
      if (StageResultWindow) StageResultWindow->StartShowing();
    }
  }
}

void TFormMain::HideLevelHud() {
  if (TubeTimer) TubeTimer->StartHiding();
  if (LeftPanel) LeftPanel->StartHiding();
  if (TopPanel) TopPanel->StartHiding();
  if (ElementsPanel) ElementsPanel->StartHiding();
  if (GameObjective == goNormalMode) {
    if (ElementGather) ElementGather->SlideOut();
  } else {
    RoundStandIn::HideBossHud();
  }
}

// Keeps the contents fixed to the moving window. At its resting place 480, 161 the medal lands at
// 601, 235, the statistics at 772, 380 and the button at 631, 546.
void TFormMain::OnStageResultWindowPosUpdate(TPoint p) {
  if (ResultMedal) {
    ResultMedal->Left = p.X + 121;
    ResultMedal->Top = p.Y + 74;
  }
  if (ResultStats) {
    ResultStats->Left = p.X + 292;
    ResultStats->Top = p.Y + 219;
  }
  if (StageResultOKButton) StageResultOKButton->SetPos(p.X + 151, p.Y + 385);
}

void TFormMain::OnStageResultWindowShowingComplete() {
  const bool gold = ResultMedal && ResultMedal->MedalKind() == mdGold;
  PlaySound(gold ? "NotifyHigh" : "NotifyLow");
  if (ResultMedal) ResultMedal->StartTrophy();
  if (ResultStats) ResultStats->CountingPaused = false;
  // Starts the shine invisible, so that DrawStageResultScene fades it in anew for each result.
  ResultShineAlpha = 0;
  RoundStandIn::StartPigeonScoring();
  PlaySound("Bells");
}

// Serves both the button and the window's shown timer. The way onward hangs on the end of the
// hiding, not on this call.
void TFormMain::OnStageResultOKButtonClick() {
  if (StageResultWindow) StageResultWindow->StartHiding();
}

void TFormMain::GoToStickerBook() {
  // Zero marks a fresh visit: DrawStickerBookStandInScene counts up from here and sets -1 when it
  // is finished.
  StickerBookStandInFrames = 0;
  FadeToScene(gsStickerBook);
}

void TFormMain::GoToNextLevel() {
  if (!BuySlots) return;
  // Inside an island the next round starts directly. After its last level the next island is
  // opened and the map shown, so island 2 opens 3.
  if (!BuySlots->IsIslandComplete()) {
    BuySlots->LevelIdx = SelectedLevel() + 1;
    StartRound();
    return;
  }
  if (BuySlots->IslandIdx >= 1 && BuySlots->IslandIdx <= 4) {
    if (MapIslands) {
      MapIslands->OpenIsland(BuySlots->IslandIdx + 1);
      MapIslands->SelectLastOpened();
    }
    FadeToScene(gsMap);
  }
}

void TFormMain::DrawStageResultScene() {
  DrawMainGameScene();
  if (!StageResultWindow) return;
  StageResultWindow->Update();
  StageResultWindow->Draw();
  // The animation advances per drawn frame, not by time: a full turn takes about 1800 frames, and
  // the shine reaches its limit of 30 after about 75.
  ResultShineAngle += 0.2;
  if (ResultShineAngle > 360) ResultShineAngle = 0;
  ResultShineAlpha += 0.4;
  if (ResultShineAlpha > 30) ResultShineAlpha = 30;
  DrawImageEx("FeatureShine", StageResultWindow->Pos().X + 136, StageResultWindow->Pos().Y + 69,
              float(ResultShineAngle), 0.5f, 0.5f, 2.35f, 2.35f, 255, 255, 255,
              RoundHalfEven(ResultShineAlpha), 0, 2);
  if (StageResultOKButton) StageResultOKButton->Draw();
  if (ResultMedal) ResultMedal->Draw();
  if (ResultStats) ResultStats->Draw();
}

void TFormMain::DrawStickerBookStandInScene() {
  // The upgrade book comes later: its stand-in shows the level's background for a moment
  // and goes on to the next level, as the book's play button would.
  DrawLateImage("GameBG" + std::to_string(GameBGIndex), 0, 0, true);
  if (StickerBookStandInFrames < 0) return;  // the next level is on its way
  // The book's music, as its scene selects it: a boss level that follows keeps it.
  if (StickerBookStandInFrames == 0 && MusicBox) MusicBox->SelectTrack(5);
  ++StickerBookStandInFrames;
  if (StickerBookStandInFrames >= 20 && !(SceneTransition && SceneTransition->IsBusy())) {
    // Set before the call, because this scene may be drawn again while the change is under way and
    // would otherwise start another level.
    StickerBookStandInFrames = -1;
    GoToNextLevel();
  }
}

// Reports 150 arrivals of each listed element through ElementArrived instead of writing to the
// counters, so the goals are met along the usual path.
void TFormMain::CheatCompleteObjectives() {
  if (!ElementGather) return;
  for (int i = 0; i < 150; ++i) {
    ElementGather->ElementArrived(elPotion, 1);
    ElementGather->ElementArrived(elPotion, 2);
    for (uint8_t f = 1; f <= 8; ++f) ElementGather->ElementArrived(elFruit, f);
    for (uint8_t f = 1; f <= 4; ++f) ElementGather->ElementArrived(elFlower, f);
    ElementGather->ElementArrived(elSpider, 1);
    ElementGather->ElementArrived(elGoldTile, 1);
    ElementGather->ElementArrived(elGoldTile, 2);
  }
}

void TFormMain::OnTubeTimerAlmostTimeUp() {
  if (GameObjective == goBossMode && GameCommentMain && !RoundClearDone)
    GameCommentMain->ShowComment(coTimeRunningOut);
}

void TFormMain::OnTubeTimerTimeUp() {
  // Time can be lost against a boss only, and a victory already settled is not turned into a
  // defeat.
  if (GameObjective != goBossMode || RoundClearDone) return;
  SetScene(gsTimeUp);
  if (CrawlingSpiders) CrawlingSpiders->HitAllSpiders();
  if (BoardBorder) BoardBorder->FadeOut();
  if (LockerFrames) LockerFrames->FlyOut();
  ActivateBoss(uint8_t(SelectedIsland()), false);
  if (GameBoard) GameBoard->CanDraw = false;
  if (LostBoardEffect && GameBoard) {
    // The effect needs the board's current colour index before Start, as it takes over the drawing
    // from the hidden board.
    LostBoardEffect->UniFruitColorIndex = GameBoard->UniFruitColorIndex;
    LostBoardEffect->Start(GameBoard->BoardData);
  }
  if (GameCommentMain) GameCommentMain->ShowComment(coTimeUp);
  SubmitHighScore();
  // A lost attempt leaves no gains behind.
  if (BuySlots) BuySlots->RevertLevelGains();
  if (OnRoundFinished)
    OnRoundFinished(SelectedIsland(), SelectedLevel(), false,
                    TubeTimer ? TubeTimer->PlayingSeconds() : 0, mdNone);
}

// --- pause and in-game menu ------------------------------------------------------------

bool TFormMain::IsPausableScene() const {
  const TGameSceneValues s = Scene();
  return s == gsMainGame || s == gsObjectiveInfo;
}

// Passes the value of Paused on to the components, so it must be called after each change of that
// flag. It touches Visible and leaves CanDraw alone, which the round's effects use for their own
// hiding.
void TFormMain::ApplyPauseState() {
  const bool v = !Paused;
  if (GameBoard) GameBoard->Visible = v;
  if (BoardBorder) BoardBorder->Visible = v;
  if (FallingElements) FallingElements->Visible = v;
  if (FlowingElements) FlowingElements->Visible = v;
  if (SwapEffect) SwapEffect->Visible = v;
  if (GroupedElementsEffect) GroupedElementsEffect->Visible = v;
  if (OpeningLockers) OpeningLockers->Visible = v;
  if (LockerPieces) LockerPieces->Visible = v;
  if (LockerFrames) LockerFrames->Visible = v;
  if (Combos) Combos->Visible = v;
  if (CombosConveyer) CombosConveyer->Visible = v;
  if (LockerFiller) LockerFiller->Visible = v;
  if (LostBoardEffect) LostBoardEffect->Visible = v;
  if (ShuffleAwayEffect) ShuffleAwayEffect->Visible = v;
  if (LockersAwayEffect) LockersAwayEffect->Visible = v;
  if (GameCommentMain) GameCommentMain->Visible = v;
  if (GameCommentB) GameCommentB->Visible = v;
  if (ChainLockEffect) ChainLockEffect->Visible = v;
  if (CrawlingSpiders) CrawlingSpiders->Visible = v;
  if (WebEffect) WebEffect->Visible = v;
  if (UniBubbleEffect) UniBubbleEffect->Visible = v;
  if (ObjectiveInfo) ObjectiveInfo->Visible = v;
  if (TubeTimer) TubeTimer->Paused = Paused;
  RoundStandIn::SetPickingToolsEnabled(v);
  RoundStandIn::SetEnergyToolsAccessible(v);
}

void TFormMain::DrawPausedText() {
  if (!PausedPulse) return;
  // The pulse advances with each drawing. Its value can exceed what an alpha may hold, so 400 is
  // drawn as 255.
  PausedPulse->Step();
  DrawImage("Paused", 603, 354, 0, 0, 0, 1, 1, 255, 255, 255,
            std::min(RoundHalfEven(PausedPulse->Value), 255), 0);
}

void TFormMain::OpenInGameMenu() {
  SceneBeforeMenu = Scene();
  if (InGameRestartButton) InGameRestartButton->Enabled = true;
  // Scene and pause state are saved before anything changes, as the closing of the menu relies on
  // both. Scenes that are not pausable open the menu without touching Paused.
  PausedBeforeMenu = Paused;
  if (IsPausableScene()) {
    Paused = true;
    ApplyPauseState();
  }
  SetScene(gsInGameMenu);
  if (InGameMenuWindow) InGameMenuWindow->StartShowing();
}

void TFormMain::DrawInGameMenuScene() {
  // The scene under the menu is the one it was opened from, since Scene() itself now names the
  // menu.
  if (SceneBeforeMenu == gsObjectiveInfo)
    DrawObjectiveInfoScene();
  else
    DrawMainGameScene();
  DrawScreenDarkener();
  if (InGameMenuWindow) {
    // The window moves while it is drawn, so its way in and out depends on this scene being drawn.
    InGameMenuWindow->Update();
    InGameMenuWindow->Draw();
  }
  for (TGameButton* b : {InGameResumeButton.get(), InGameRestartButton.get(),
                         InGameOptionsButton.get(), InGameHelpButton.get(),
                         InGameToMenuButton.get()})
    if (b) b->Draw();
}

void TFormMain::DrawInGameOptionsScene() {
  if (SceneBeforeMenu == gsObjectiveInfo)
    DrawObjectiveInfoScene();
  else
    DrawMainGameScene();
  DrawScreenDarkener();
  DrawOptionsWindow();
}

// The event goes to each existing button, and the button decides from the position whether it is
// meant.
void TFormMain::InGameMenuMouseDown(int x, int y, int button) {
  for (TGameButton* b : {InGameResumeButton.get(), InGameRestartButton.get(),
                         InGameOptionsButton.get(), InGameHelpButton.get(),
                         InGameToMenuButton.get()})
    if (b) b->MouseDown(x, y, button);
}

void TFormMain::InGameMenuMouseMove(int x, int y) {
  for (TGameButton* b : {InGameResumeButton.get(), InGameRestartButton.get(),
                         InGameOptionsButton.get(), InGameHelpButton.get(),
                         InGameToMenuButton.get()})
    if (b) b->MouseMove(x, y);
}

void TFormMain::InGameMenuMouseUp(int x, int y, int) {
  for (TGameButton* b : {InGameResumeButton.get(), InGameRestartButton.get(),
                         InGameOptionsButton.get(), InGameHelpButton.get(),
                         InGameToMenuButton.get()})
    if (b) b->MouseUp(x, y);
}

void TFormMain::OnInGameMenuWindowPosUpdate(TPoint p) {
  TGameButton* buttons[4] = {InGameResumeButton.get(), InGameRestartButton.get(),
                             InGameOptionsButton.get(), InGameHelpButton.get()};
  // Four buttons stand 51 pixels apart: with the window at 172 they are at 284, 335, 386 and 437.
  // The button to the main menu follows at 513, outside this spacing.
  for (int i = 0; i < 4; ++i)
    if (buttons[i]) buttons[i]->SetPos(p.X + 76, p.Y + 112 + 51 * i);
  if (InGameToMenuButton) InGameToMenuButton->SetPos(p.X + 76, p.Y + 341);
}

void TFormMain::OnInGameMenuWindowStartHiding() {
  if (ScreenDarkener) ScreenDarkener->FadeOut();
  // The pause ends only if the menu itself caused it. When the options were chosen the scene has
  // already changed, so the game stays paused.
  if (Scene() == gsInGameMenu && !PausedBeforeMenu) {
    Paused = false;
    ApplyPauseState();
  }
}

void TFormMain::OnInGameMenuWindowHidingComplete() {
  SetScene(SceneBeforeMenu);
  if (InGameMenuWindow && InGameMenuWindow->Tag == "RESTART_GAME") {
    // Cleared before the new round starts, so that a later closing of the menu does not restart
    // again.
    InGameMenuWindow->SetTag("");
    StartRound();
  }
}
