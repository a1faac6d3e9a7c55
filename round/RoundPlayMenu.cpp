// The pause and the in-game menu over a level.
#include <algorithm>

#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/ScreenDarkenerClass.h"
#include "round/RoundPlay.h"
#include "round/RoundPlayComponents.h"
#include "tools/ToolsAndBosses.h"

// Pauses a level and runs the in-game menu over it. OpenInGameMenu remembers the scene and the
// pause state, pauses the level if it was in the main game or objective scene, and shows the
// window. The resume and restart buttons only tag the window and start hiding it; the pause is
// lifted as hiding starts, and the scene comes back, with a restart if tagged, once hiding is
// complete. Code that changes Paused must call ApplyPauseState afterwards, since the components
// hold their own copies of it.
bool TRoundPlay::IsPausableScene() const {
  const TGameSceneValues s = ctx_.Scene();
  return s == gsMainGame || s == gsObjectiveInfo;
}

// Pushes Paused out to the components and never changes it, so repeated calls do no harm.
// Visibility and tool access take the opposite value; the timer, effects and boss take Paused
// itself.
void TRoundPlay::ApplyPauseState() {
  const bool v = !Paused;
  GameBoard->SetVisible(v);
  BoardBorder->Visible = v;
  FallingElements->Visible = v;
  FlowingElements->Visible = v;
  SwapEffect->Visible = v;
  GroupedElementsEffect->Visible = v;
  OpeningLockers->Visible = v;
  LockerPieces->Visible = v;
  LockerFrames->Visible = v;
  Combos->Visible = v;
  CombosConveyer->Visible = v;
  LockerFiller->Visible = v;
  LostBoardEffect->Visible = v;
  ShuffleAwayEffect->Visible = v;
  LockersAwayEffect->Visible = v;
  GameCommentMain->Visible = v;
  GameCommentB->Visible = v;
  ChainLockEffect->Visible = v;
  CrawlingSpiders->Visible = v;
  WebEffect->Visible = v;
  UniBubbleEffect->Visible = v;
  ObjectiveInfo->Visible = v;
  TubeTimer->Paused = Paused;
  effects_.SetPaused(Paused);
  tools_.SetPickingToolsEnabled(v);
  tools_.SetEnergyToolsAccessible(v);
  tools_.SetHitEffectsVisible(v);
  tools_.SetBossPaused(Paused);
  effects_.SetBoardEffectsVisible(v);
}

void TRoundPlay::DrawPausedText() {
  PausedPulse->Step();
  DrawImage("Paused", 603, 354, 0, 0, 0, 1, 1, 255, 255, 255,
            std::min(RoundHalfEven(PausedPulse->Value), 255), 0);
}

void TRoundPlay::OpenInGameMenu() {
  CloseTutorialForMenu();
  // The scene and pause state are saved before the lines below overwrite them. The pausable check
  // also has to come before SetScene, because it reads the current scene.
  SceneBeforeMenu = ctx_.Scene();
  InGameRestartButton->Enabled = true;
  PausedBeforeMenu = Paused;
  if (IsPausableScene()) {
    Paused = true;
    ApplyPauseState();
  }
  ctx_.SetScene(gsInGameMenu);
  InGameMenuWindow->StartShowing();
}

void TRoundPlay::DrawInGameMenuScene() {
  // The current scene is now the menu, so the saved one decides what to draw behind it. The
  // darkener goes between the level and the window.
  if (SceneBeforeMenu == gsObjectiveInfo)
    DrawObjectiveInfoScene();
  else
    DrawMainGameScene();
  ctx_.Darkener.Draw();
  InGameMenuWindow->Update();
  InGameMenuWindow->Draw();
  for (TGameButton* b :
       {InGameResumeButton.get(), InGameRestartButton.get(), InGameOptionsButton.get(),
        InGameHelpButton.get(), InGameToMenuButton.get()})
    b->Draw();
}

void TRoundPlay::DrawLevelBehindMenu() {
  if (SceneBeforeMenu == gsObjectiveInfo)
    DrawObjectiveInfoScene();
  else
    DrawMainGameScene();
}

void TRoundPlay::InGameMenuMouseDown(int x, int y, int button) {
  for (TGameButton* b :
       {InGameResumeButton.get(), InGameRestartButton.get(), InGameOptionsButton.get(),
        InGameHelpButton.get(), InGameToMenuButton.get()})
    b->MouseDown(x, y, button);
}

void TRoundPlay::InGameMenuMouseMove(int x, int y) {
  for (TGameButton* b :
       {InGameResumeButton.get(), InGameRestartButton.get(), InGameOptionsButton.get(),
        InGameHelpButton.get(), InGameToMenuButton.get()})
    b->MouseMove(x, y);
}

void TRoundPlay::InGameMenuMouseUp(int x, int y, int) {
  for (TGameButton* b :
       {InGameResumeButton.get(), InGameRestartButton.get(), InGameOptionsButton.get(),
        InGameHelpButton.get(), InGameToMenuButton.get()})
    b->MouseUp(x, y);
}

void TRoundPlay::OnInGameMenuWindowPosUpdate(TPoint p) {
  TGameButton* buttons[4] = {InGameResumeButton.get(), InGameRestartButton.get(),
                             InGameOptionsButton.get(), InGameHelpButton.get()};
  // The four buttons are 51 apart, at offsets 112, 163, 214 and 265. The menu button sits at 341
  // instead of 316, which leaves a wider gap above it.
  for (int i = 0; i < 4; ++i) buttons[i]->SetPos(p.X + 76, p.Y + 112 + 51 * i);
  InGameToMenuButton->SetPos(p.X + 76, p.Y + 341);
}

void TRoundPlay::OnInGameMenuWindowStartHiding() {
  ctx_.Darkener.FadeOut();
  // Play resumes while the window is still sliding away, but only if the menu scene is still
  // current and the player had not paused before opening it.
  if (ctx_.Scene() == gsInGameMenu && !PausedBeforeMenu) {
    Paused = false;
    ApplyPauseState();
  }
}

void TRoundPlay::OnInGameMenuWindowHidingComplete() {
  ctx_.SetScene(SceneBeforeMenu);
  if (InGameMenuWindow->Tag == "RESTART_GAME") {
    // The tag is cleared before the restart, so a later hide doesn't start the round again.
    InGameMenuWindow->SetTag("");
    StartRound();
  }
}

void TRoundPlay::OnInGameResumeButtonClick() {
  InGameMenuWindow->SetTag("RESUME_GAME");
  InGameMenuWindow->StartHiding();
}

void TRoundPlay::OnInGameRestartButtonClick() {
  InGameMenuWindow->SetTag("RESTART_GAME");
  InGameMenuWindow->StartHiding();
  // The gains are reverted at the click, ahead of StartRound, which waits until the window is
  // hidden.
  BuySlots->RevertLevelGains();
}

void TRoundPlay::OnInGameToMenuButtonClick() {
  ctx_.SetScene(gsConfirmWindow);
  if (OnShowConfirm) OnShowConfirm(ckLeaveLevel, pbOK, nbCancel);
}

void TRoundPlay::ResumeAfterMenuWindow() {
  if (PausedBeforeMenu) return;
  Paused = false;
  ApplyPauseState();
}

void TRoundPlay::ReturnToSceneBeforeMenu() {
  // Any other saved scene is ignored and the current one stays.
  if (SceneBeforeMenu == gsMainGame || SceneBeforeMenu == gsObjectiveInfo)
    ctx_.SetScene(SceneBeforeMenu);
}

void TRoundPlay::PauseForCloseQuestion() {
  // Kept apart from PausedBeforeMenu, so a close question asked over the open menu doesn't
  // overwrite the state the menu has to restore.
  PausedBeforeConfirm = Paused;
  Paused = true;
  ApplyPauseState();
}

bool TRoundPlay::InPlay(TConfirmKind openConfirm) const {
  const TGameSceneValues scene = ctx_.Scene();
  // A confirm window counts as play only when it asks the close question; the leave level and boss
  // lost questions don't.
  return scene == gsMainGame || scene == gsInGameMenu || scene == gsInGameOptions ||
         (scene == gsConfirmWindow && openConfirm == ckCloseInPlay);
}
