// The main game scene: the layers of a level, its display and the mouse routines.
#include "round/UMainRoundInternal.h"

// Draws a running level from back to front and passes mouse input to its menu button and board.
// The order of the calls is the layer order: background, board, board effects, comments, panels,
// then flying items and the pause text, so moving a call changes what covers what. Some components
// are updated in the same pass that draws them. The panel handlers further down keep the digits,
// score, menu button and energy bar attached to their moving panels.
void TFormMain::DrawMainGameScene() {
  if (ElementsPanel) ElementsPanel->Update();
  DrawLateImage("GameBG" + std::to_string(GameBGIndex), 0, 0, true);
  if (GameBoard) GameBoard->UpdateAndDraw();
  if (LockerFiller) LockerFiller->Draw();
  if (LostBoardEffect) LostBoardEffect->Draw();
  if (ShuffleAwayEffect) ShuffleAwayEffect->Draw();
  if (LockersAwayEffect) LockersAwayEffect->Draw();
  if (OpeningLockers) OpeningLockers->Draw();
  if (GameBoard) GameBoard->DrawHintIfVisible();
  if (LockerPieces) LockerPieces->Update();
  if (SwapEffect) SwapEffect->Draw();
  if (GroupedElementsEffect) GroupedElementsEffect->Draw();
  if (FallingElements) FallingElements->Draw();
  if (ChainLockEffect) ChainLockEffect->Draw();
  if (WebEffect) WebEffect->UpdateAndDraw();
  if (UniBubbleEffect) UniBubbleEffect->UpdateAndDraw();
  if (CrawlingSpiders) CrawlingSpiders->UpdateAndDraw();
  if (GameCommentMain) GameCommentMain->Draw();
  if (GameCommentB) GameCommentB->Draw();
  if (ElementsPanel) DrawImage("ElementsPanel", ElementsPanel->GetPos().X, ElementsPanel->GetPos().Y, 0, 0, 0,
                               1, 1, 255, 255, 255, 255, 0);
  if (TubeTimer) TubeTimer->Update();
  DrawGameHud();
  if (Combos) Combos->Draw();
  if (CombosConveyer) CombosConveyer->Draw();
  DrawEnergyBonusPop();
  if (ElementGather) ElementGather->Draw();
  if (FlowingElements) FlowingElements->Draw();
  if (Paused) DrawPausedText();
}

void TFormMain::DrawGameHud() {
  if (LeftPanel) LeftPanel->Update();
  if (TopPanel) TopPanel->Update();
  // The energy bar is drawn in two passes: this one lies beneath the panels, and DrawOverlay comes
  // after them to lie on top.
  if (MannaEnergy) MannaEnergy->Draw();
  if (LeftPanel) LeftPanel->Draw();
  if (TopPanel) TopPanel->Draw();
  if (IslandDigit) IslandDigit->Draw();
  if (LevelDigit) LevelDigit->Draw();
  if (MannaEnergy) MannaEnergy->DrawOverlay();
  if (JackpotScore) JackpotScore->Draw();
  if (InGameMenuButton) InGameMenuButton->Draw();
}

void TFormMain::DrawObjectiveInfoScene() {
  DrawMainGameScene();
  if (ObjectiveInfo) ObjectiveInfo->Draw();
}

bool TFormMain::IsBoardBusy() const { return RoundStandIn::ToolEffectBusy(); }

void TFormMain::MainGameMouseDown(int x, int y, int button) {
  // Button 0 alone counts as held, and the flag is set before the menu button can change the
  // scene. MainGameMouseUp clears it.
  if (GameBoard && button == 0) GameBoard->SetButtonHeld(true);
  if (GameCommentMain && GameCommentMain->IsWaving()) GameCommentMain->EndWaving();
  // The button takes the press before the board does, so a press that opens the menu does not also
  // pick a cell.
  if (InGameMenuButton) InGameMenuButton->MouseDown(x, y, button);
  if (Scene() != gsMainGame) return;  // the menu opened
  if (GameBoard && !RoundStandIn::PickingToolBlocksBoard() && !IsBoardBusy())
    GameBoard->MouseDown(x, y, button);
}

void TFormMain::MainGameMouseMove(int x, int y) {
  if (InGameMenuButton) InGameMenuButton->MouseMove(x, y);
  // Hovering goes on while a tool effect is busy; only a picking tool stops it.
  if (!GameBoard || RoundStandIn::PickingToolBlocksBoard()) return;
  GameBoard->MouseMove(x, y);
  // Dragging with the button held is fed to the board as repeated presses, so a swipe works like
  // separate clicks.
  if (GameBoard->ButtonHeld && !IsBoardBusy()) GameBoard->MouseDown(x, y, 0);
}

void TFormMain::MainGameMouseUp(int x, int y) {
  if (GameBoard) GameBoard->SetButtonHeld(false);
  if (InGameMenuButton) InGameMenuButton->MouseUp(x, y);
}

// Offsets are measured from the panel's corner: with the panel at (0, 0) the island digit sits at
// (1200, 25) and the level digit 28 further right.
void TFormMain::OnTopPanelPosUpdate(TPoint p) {
  if (IslandDigit) {
    IslandDigit->Left = p.X + 1200;
    IslandDigit->Top = p.Y + 25;
  }
  if (LevelDigit) {
    LevelDigit->Left = p.X + 1228;
    LevelDigit->Top = p.Y + 25;
  }
  if (JackpotScore) {
    JackpotScore->Left = p.X + 1050;
    JackpotScore->Top = p.Y + 25;
  }
  if (InGameMenuButton) InGameMenuButton->SetPos(p.X + 102, p.Y + 8);
}

void TFormMain::OnLeftPanelPosUpdate(TPoint p) {
  if (MannaEnergy) {
    MannaEnergy->Left = p.X + 14;
    MannaEnergy->Top = p.Y + 424;
  }
}

// Nothing needs moving here, because DrawMainGameScene reads this panel's position each time it
// draws the image.
void TFormMain::OnElementsPanelPosUpdate(TPoint) {}
