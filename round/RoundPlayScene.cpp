// The main game scene: the layers of a level, its display and the mouse routines.
#include <string>

#include "board/BoardTurnClass.h"
#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/GeneralMethods.h"
#include "foundation/VirtualKeys.h"
#include "round/RoundPlay.h"
#include "round/RoundPlayComponents.h"
#include "round/RoundRules.h"
#include "tools/ToolsAndBosses.h"

// Draws one frame of a level from back to front and passes mouse and key input to the menu button,
// the tools and the board. Drawing also moves the game on: panels, bosses and the timer are
// updated between the layers, so the order of calls decides both what covers what and which state
// a later layer sees. The board's turn runs inside Turn->Frame, which takes callbacks for layers
// that belong between its own. The objective, round clear and time up scenes draw through the same
// frame, so the level keeps moving beneath them.
void TRoundPlay::DrawMainGameScene() {
  ElementsPanel->Update();
  ctx_.DrawLateImage("GameBG" + std::to_string(GameBGIndex), 0, 0, true);
  effects_.DrawGameFog();
  Turn->Frame(TBoardFrameLayers{
      .ReducedBoardBorder =
          [this] {
            if (!BoardImageName.empty())
              DrawImage(BoardImageName, BoardImageLeft, BoardImageTop, 0, 0, 0, 1, 1, 255, 255, 255,
                        255, 0);
          },
      .AfterFiller = [this] { LostBoardEffect->Draw(); },
      .AfterShuffle = [this] { LockersAwayEffect->Draw(); },
      .AfterHint =
          [this] {
            effects_.DrawGameBoardShine();
            tools_.UpdateBosses();
            tools_.DrawBoss();
            effects_.DrawGameMatchedParticles();
          },
      .AfterGroups =
          [this] {
            effects_.DrawGameBounceDust();
            FallingElements->Draw();
            tools_.DrawHammeredObjects();
          },
  });
  WebEffect->UpdateAndDraw();
  UniBubbleEffect->UpdateAndDraw();
  CrawlingSpiders->UpdateAndDraw();
  FinishRoundAfterKnockOut();
  effects_.DrawStrikeShines();
  tools_.DrawHitEffects();
  GameCommentMain->Draw();
  GameCommentB->Draw();
  DrawImage("ElementsPanel", ElementsPanel->GetPos().X, ElementsPanel->GetPos().Y, 0, 0, 0, 1, 1,
            255, 255, 255, 255, 0);
  TubeTimer->Update();
  if (GameObjective == goBossMode) effects_.UpdateTubeBubbles();
  tools_.DrawAbsorbedEnergy();
  DrawGameHud();
  DrawPocketLayer();
  Combos->Draw();
  CombosConveyer->Draw();
  DrawEnergyBonusPop();
  ElementGather->Draw();
  DrawSlotDoneLayer();
  effects_.DrawGameDiamond();
  effects_.DrawStars();
  tools_.DrawCarriedTools();
  FlowingElements->Draw();
  if (Paused) DrawPausedText();
  effects_.DrawScreenDust();
  effects_.DrawGameConfetti();
  DrawTutorialLayer();
}

// The panels are updated before anything on them is drawn, because their position callbacks place
// the digits, the score, the menu button and the energy bar.
void TRoundPlay::DrawGameHud() {
  LeftPanel->Update();
  TopPanel->Update();
  MannaEnergy->Draw();
  // Must come before DrawHangingTools, so that the tools are drawn with the lit state that matches
  // this frame's energy.
  SyncEnergyToolsWithEnergy();
  effects_.UpdateGaugeBubbles();
  LeftPanel->Draw();
  TopPanel->Draw();
  IslandDigit->Draw();
  LevelDigit->Draw();
  tools_.DrawHangingTools();
  MannaEnergy->DrawOverlay();
  effects_.DrawShuffleButtonShine();
  JackpotScore->Draw();
  InGameMenuButton->Draw();
}

void TRoundPlay::DrawObjectiveInfoScene() {
  DrawMainGameScene();
  ObjectiveInfo->Draw();
}

bool TRoundPlay::IsBoardBusy() const {
  return tools_.ToolEffectBusy();
}

void TRoundPlay::MainGameMouseDown(int x, int y, int button) {
  if (button == 0) GameBoard->SetButtonHeld(true);
  if (GameCommentMain->IsWaving()) GameCommentMain->EndWaving();
  InGameMenuButton->MouseDown(x, y, button);
  if (ctx_.Scene() != gsMainGame) return;  // the menu opened
  const bool toolTook = tools_.MouseDown(x, y, button);
  // A press that a tool has used is not a hold on the board; left set, the flag would make the
  // next mouse move press a cell.
  if (toolTook) GameBoard->SetButtonHeld(false);
  if (!toolTook && !tools_.PickingToolBlocksBoard() && !IsBoardBusy())
    GameBoard->MouseDown(x, y, button);
}

void TRoundPlay::MainGameMouseMove(int x, int y) {
  InGameMenuButton->MouseMove(x, y);
  tools_.MouseMove(x, y);
  if (tools_.PickingToolBlocksBoard() || tools_.EnergyToolInHand()) return;
  GameBoard->MouseMove(x, y);
  // Moving with the button held repeats the press at the new point, so a drag works like a row of
  // clicks. It stops while a tool effect is running.
  if (GameBoard->IsButtonHeld() && !IsBoardBusy()) GameBoard->MouseDown(x, y, 0);
}

void TRoundPlay::MainGameMouseUp(int x, int y) {
  GameBoard->SetButtonHeld(false);
  InGameMenuButton->MouseUp(x, y);
}

// The offsets are relative to the panel, so its contents slide along with it: with the panel at Y
// = -60 the digits stand at Y = -35.
void TRoundPlay::OnTopPanelPosUpdate(TPoint p) {
  IslandDigit->Left = p.X + 1200;
  IslandDigit->Top = p.Y + 25;
  LevelDigit->Left = p.X + 1228;
  LevelDigit->Top = p.Y + 25;
  JackpotScore->Left = p.X + 1050;
  JackpotScore->Top = p.Y + 25;
  InGameMenuButton->SetPos(p.X + 102, p.Y + 8);
}

void TRoundPlay::OnLeftPanelPosUpdate(TPoint p) {
  MannaEnergy->Left = p.X + 14;
  MannaEnergy->Top = p.Y + 424;
  tools_.PlaceOnLeftPanel(p);
}

void TRoundPlay::MainGameKeyDown(int key) {
  if (key == VK_ESCAPE) {
    // Escape is a click on the menu button, and only while that button is enabled.
    if (InGameMenuButton->Enabled) OpenInGameMenu();
  } else if (key == VK_F2 && ctx_.CheatMode && !Paused) {
    CheatCompleteObjectives();
  } else if (key == VK_F3 && ctx_.CheatMode && !Paused) {
    CheatFillEnergy();
  }
}

void TRoundPlay::CheatFillEnergy() {
  // Availability is opened before the bar is filled, because OnMannaEnergyFactorReached checks it
  // before it starts the shine and the sound.
  for (int l = 1; l <= 6; ++l) {
    EnergyToolAvailable[l] = true;
    tools_.SetEnergyToolAvailable(ToolOfEnergyLevel(l), true);
  }
  for (int i = 0; i < 800; ++i) MannaEnergy->AddFruit();
}

// The knock-out callback only raises the flag, and the round is ended here, once Turn->Frame has
// returned. The flag is cleared before FinishRound, so one knock-out ends the round once.
void TRoundPlay::FinishRoundAfterKnockOut() {
  if (!BossKnockedOutPending) return;
  BossKnockedOutPending = false;
  FinishRound();
}

void TRoundPlay::ObjectiveInfoMouseDown(int, int, int) {
  ObjectiveInfo->SkipShowing();
}

// Round clear and time up: the board goes on under the comment; no input.
void TRoundPlay::DrawRoundClearScene() {
  DrawMainGameScene();
}
void TRoundPlay::DrawTimeUpScene() {
  DrawMainGameScene();
}
