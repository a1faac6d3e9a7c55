// The main menu and the world map.
#include <string>

#include "foundation/GameLoggerClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/ScreenDarkenerClass.h"
#include "foundation/TextStringsClass.h"
#include "shell/FrontEnd.h"
#include "shell/FrontEndComponents.h"

namespace {

// Draws the main menu and the world map, passes mouse events to their buttons and turns clicks
// into scene changes, dialogs or the start of a level. Drawing also drives the animation: each of
// the two scene drawers first advances its panels and swinging parts, then paints from back to
// front. Button places are computed from a panel's position, so buttons travel with the panel they
// sit on. MapEnteredFlag links the two scenes: going to the map sets it, and freeing the menu's
// pictures uses it up.
void DrawPlain(const std::string& name, int x, int y) {
  DrawImage(name, x, y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
}

}  // namespace

void TFrontEnd::DrawScreenDarkener() {
  TGameSceneValues s = ctx_.Scene();
  // In these three scenes the call draws nothing, so their own drawing has to supply a darkener if
  // they need one.
  if (s == gsConfirmWindow || s == gsAddPlayer || s == gsAddInitialPlayer) return;
  ctx_.Darkener.Draw();
}

// ---- main menu --------------------------------------------------------------------------

void TFrontEnd::DrawUpgradeSceneBackground(int) {
  // A wired handler replaces the plain page picture entirely; the pass number is ignored either
  // way.
  if (OnDrawUpgradeSceneBackground) {
    OnDrawUpgradeSceneBackground();
    return;
  }
  // The page of the island the shop is on (1..5); page 1 otherwise.
  int page = 1;
  const int island = OnCurrentIslandQuestion ? OnCurrentIslandQuestion() : 1;
  // An island outside 1..5 keeps page 1: island 4 gives "ciBG4", while 0 or 6 gives "ciBG1".
  if (island >= 1 && island <= 5) page = island;
  ctx_.DrawLateImage("ciBG" + std::to_string(page), 0, 0, true);
}

void TFrontEnd::DrawMenuScene() {
  // The movers advance before their positions are read below, so the pictures use this frame's
  // place.
  MenuPanel->Update();
  PlayerPanel->Update();
  MenuPanelTopSwing->Step();
  DrawUpgradeSceneBackground(1);
  TPoint pp = PlayerPanel->GetPos();
  TPoint mp = MenuPanel->GetPos();
  DrawPlain("WelcomePanel", pp.X, pp.Y);
  ChangePlayerLink->Draw();
  DrawPlain("MenuPanel", mp.X, mp.Y);
  PlayButton->Draw();
  OptionsButton->Draw();
  HighScoresButton->Draw();
  ExitButton->Draw();
  HelpButton->Draw();
  // Placed relative to the panel: with the panel at (300, 250) this piece goes to (258, 36). It
  // comes after the buttons, so it covers them wherever they overlap.
  DrawImage("MenuPanel_Top", mp.X - 42, mp.Y - 214, MenuPanelTopSwing->Value, -50.0f, 0.5f, 1, 1,
            255, 255, 255, 255, 0);
  if (OnDrawPlayShine) OnDrawPlayShine();
  // The greeting uses CurrentPlayerName, not the list's selection, so a newly chosen name appears
  // only once MenuEnter has copied it.
  ctx_.GameText.DrawText(pp.X + 31, pp.Y + 33,
                         ctx_.Texts.GameTexts(18) + " " + CurrentPlayerName + "!",
                         NameInput->LetterSizeRatio, -1, 215, 356, 3);
  if (OnDrawScreenDust) OnDrawScreenDust();
}

void TFrontEnd::MenuMouseDown(int x, int y, int button) {
  for (TGameButton* b : {ChangePlayerLink.get(), PlayButton.get(), OptionsButton.get(),
                         HighScoresButton.get(), ExitButton.get(), HelpButton.get()})
    b->MouseDown(x, y, button);
}

void TFrontEnd::MenuMouseMove(int x, int y) {
  for (TGameButton* b : {ChangePlayerLink.get(), PlayButton.get(), OptionsButton.get(),
                         HighScoresButton.get(), ExitButton.get(), HelpButton.get()})
    b->MouseMove(x, y);
}

void TFrontEnd::MenuMouseUp(int x, int y) {
  // A click may change the scene: the rest of the buttons still see the release.
  for (TGameButton* b : {ChangePlayerLink.get(), PlayButton.get(), OptionsButton.get(),
                         HighScoresButton.get(), ExitButton.get(), HelpButton.get()})
    b->MouseUp(x, y);
}

void TFrontEnd::OnMenuPanelPosUpdate(TPoint pos) {
  // Offsets are from the panel's corner: a panel at (100, 50) puts the play button at (167, 131).
  PlayButton->SetPos(pos.X + 67, pos.Y + 81);
  OptionsButton->SetPos(pos.X + 86, pos.Y + 294);
  HighScoresButton->SetPos(pos.X + 86, pos.Y + 340);
  HelpButton->SetPos(pos.X + 86, pos.Y + 386);
  ExitButton->SetPos(pos.X + 86, pos.Y + 453);
}

void TFrontEnd::OnPlayerPanelPosUpdate(TPoint pos) {
  ChangePlayerLink->SetPos(pos.X + 20, pos.Y + 57);
}

void TFrontEnd::OnPlayButtonClick() {
  // With the book complete, play asks about a new game instead of opening the map. The flag is
  // cleared so that FreeMenuPicturesAfterMap keeps the menu's pictures. An unwired question counts
  // as not complete.
  if (OnBookCompleteQuestion && OnBookCompleteQuestion()) {
    MapEnteredFlag = false;
    ctx_.SetScene(gsConfirmWindow);
    ShowConfirm(ckNewGame, pbOK, nbCancel);
    return;
  }
  GoToMap();
}

void TFrontEnd::OnOptionsButtonClick() {
  LoadOptionsWidgets();
  OptionsWindow->SetTag("MENU_OPTIONS");
  OptionsWindow->StartShowing();
  ctx_.SetScene(gsOptions);
}

void TFrontEnd::OnHighScoresButtonClick() {
  HighScoresWindow->StartShowing();
  ctx_.SetScene(gsHighScores);
}

void TFrontEnd::OnExitButtonClick() {
  ctx_.SetScene(gsConfirmWindow);
  ShowConfirm(ckQuitGame, pbOK, nbCancel);
}

void TFrontEnd::OnHelpButtonClick() {
  // Help can also be opened from a level, so the scene it was opened from is noted before the
  // fade.
  SceneBeforeHelp = gsMenu;
  ctx_.FadeToScene(gsHelp);
}

void TFrontEnd::StartOpeningStory() {
  if (OnStartOpeningStory) OnStartOpeningStory();
}

// ---- world map --------------------------------------------------------------------------

void TFrontEnd::GoToMap() {
  MapEnteredFlag = true;
  // The selection must come first, because the next line opens whichever island is selected.
  // Without a handler that is island 1.
  MapIslands->SelectIsland(OnCurrentIslandQuestion ? OnCurrentIslandQuestion() : 1);
  MapIslands->OpenIsland(MapIslands->SelectedIdx());
  ctx_.FadeToScene(gsMap);
}

void TFrontEnd::MapMenuPanelPosUpdate(TPoint pos) {
  MapMenuButton->SetPos(pos.X + 48, pos.Y + 32);
}

void TFrontEnd::MapPlayPanelPosUpdate(TPoint pos) {
  MapPlayButton->SetPos(pos.X + 43, pos.Y + 32);
}

void TFrontEnd::DrawMapArrow(int target) {
  static const TPoint kPoints[6] = {{465, 384}, {329, 83},   {746, 1},
                                    {1166, 52}, {1042, 369}, {0, 0}};
  // Targets count from 1 and the table from 0, so island 3 takes (746, 1). Any target outside 1..6
  // gets (-99, -99) instead of reading past the table.
  TPoint p = (target >= 1 && target <= 6) ? kPoints[target - 1] : TPoint{-99, -99};
  DrawImage("MapArrow", p.X, p.Y, MapArrowBounce->Value, 2.5f, 1.5f, 1, 1, 255, 255, 255, 255, 0);
}

void TFrontEnd::DrawMapScene() {
  MapMenuPanel->Update();
  MapPlayPanel->Update();
  MapArrowBounce->Step();
  ctx_.DrawLateImage("MapBG", 0, 0, true);
  MapIslands->Draw();
  if (OnDrawShuffleButtonShine) OnDrawShuffleButtonShine();
  CompletedStamps->Update();
  DrawMapArrow(MapIslands->SelectedIdx());
  GameCommentC->Draw();
  // The corner panels are painted after the islands, arrow and comment, and so lie over them;
  // their buttons follow on top.
  TPoint lp = MapMenuPanel->GetPos(), rp = MapPlayPanel->GetPos();
  DrawPlain("CornerLeftPanel", lp.X, lp.Y);
  DrawPlain("CornerRightPanel", rp.X, rp.Y);
  MapMenuButton->Draw();
  MapPlayButton->Draw();
  if (OnDrawGeneralShine) OnDrawGeneralShine();
  if (OnDrawScreenDust) OnDrawScreenDust();
}

void TFrontEnd::MapMouseDown(int x, int y, int button) {
  MapMenuButton->MouseDown(x, y, button);
  MapPlayButton->MouseDown(x, y, button);
}

void TFrontEnd::MapMouseMove(int x, int y) {
  MapMenuButton->MouseMove(x, y);
  MapPlayButton->MouseMove(x, y);
}

void TFrontEnd::MapMouseUp(int x, int y) {
  MapMenuButton->MouseUp(x, y);
  MapPlayButton->MouseUp(x, y);
}

void TFrontEnd::RestoreStickersAfterNewGame() {
  // Both map buttons call this, and the flag lets only the first press after a new game restore
  // the stickers. It is cleared even when no handler is wired.
  if (!NewGameFlag) return;
  if (OnRestoreStickerFlags) OnRestoreStickerFlags();
  NewGameFlag = false;
}

void TFrontEnd::OnMapMenuButtonClick() {
  RestoreStickersAfterNewGame();
  ctx_.FadeToScene(gsMenu);
}

void TFrontEnd::OnMapPlayButtonClick() {
  // This runs before the book is tested below, so the completeness question is asked after any
  // pending restore.
  RestoreStickersAfterNewGame();
  int island = MapIslands->SelectedIdx();
  // Only islands 1..5 with an incomplete book start a level; otherwise the press does nothing more
  // and the map stays.
  if (island >= 1 && island <= 5 && !(OnBookCompleteQuestion && OnBookCompleteQuestion())) {
    MapIslands->CompleteSelectedIsland();
    if (OnPlayLevel) OnPlayLevel();
  }
}

void TFrontEnd::MenuEnter(TGameSceneValues oldScene) {
  // How much is set up depends on the scene being left. Coming back from the credits needs
  // nothing.
  if (oldScene == gsCredits) return;
  // After a confirm dialog only the quit and new-game kinds go on; any other kind leaves the menu
  // as it was.
  if (oldScene == gsConfirmWindow && ConfirmKind != ckQuitGame && ConfirmKind != ckNewGame) return;
  ctx_.LoadPictures(spMenu);
  // From the options or high scores the pictures are loaded, but panels, player and music stay
  // untouched.
  if (oldScene == gsOptions || oldScene == gsHighScores) return;
  const std::string& listName = NameList->CurrentName();
  // The comparison needs the old CurrentPlayerName, so this must stay ahead of the assignment
  // below.
  if (oldScene == gsPlayerSelect && listName != CurrentPlayerName && OnPlayerChanged) {
    bool saveExists = false;
    OnNameListSaveFileExistenceQuestion(listName, saveExists);
    OnPlayerChanged(saveExists);
  }
  // The panels slide in again unless the player list was closed with the same name still chosen.
  if (!(oldScene == gsPlayerSelect && listName == CurrentPlayerName)) {
    MenuPanel->StartShowing();
    PlayerPanel->StartShowing();
  }
  CurrentPlayerName = listName;
  ctx_.Logger.SetPlayerName(listName);
  if (OnRefreshStickerBook) OnRefreshStickerBook();
  ctx_.Music.SelectTrack(0);
}

void TFrontEnd::MapEnter() {
  if (OnStartGeneralShine) OnStartGeneralShine(gsMap);
  MapMenuPanel->StartShowing();
  MapPlayPanel->StartShowing();
  // Set before StartStamp below, so the stamp starts with the current island already recorded.
  CompletedStamps->LastOpenedIslandIdx = static_cast<uint8_t>(MapIslands->SelectedIdx());
  if (OnMapIslandShown)
    OnMapIslandShown(MapIslands->SelectedIdx(), MapIslands->Completed(MapIslands->SelectedIdx()));
  ctx_.Music.SelectTrack(0);
  std::string text;
  // The stamp, comment and sound go together, and only when there is a message to show; island 2
  // plays "Mission2".
  if (MapIslands->GetNewIslandMessage(text)) {
    CompletedStamps->StartStamp();
    GameCommentC->ShowText(text);
    PlaySound("Mission" + std::to_string(MapIslands->SelectedIdx()));
  }
}

void TFrontEnd::MapLeave() {
  // The comment and the stamp are stopped before the map's background pictures are freed.
  GameCommentC->Stop();
  CompletedStamps->StopStamp();
  ctx_.FreePictures(spMapBackground);
}

void TFrontEnd::FreeMenuPicturesAfterMap() {
  // Frees once per trip made through GoToMap; a second call returns here. MenuEnter loads the same
  // picture set again.
  if (!MapEnteredFlag) return;
  ctx_.FreePictures(spMenu);
  MapEnteredFlag = false;
}
