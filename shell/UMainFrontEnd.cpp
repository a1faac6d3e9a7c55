// The screens on the way into the game: logos, splash, main menu and the world map.
#include "shell/UMainIncludes.h"

namespace {

// Draws a picture as it is, at full colour and size. The zeros after the position are where the
// swinging menu top and the bouncing map arrow pass their moving values. It loads nothing, so the
// picture must already be in the list; DrawLateImage is the one that loads on first use.
void DrawPlain(const std::string& name, int x, int y) {
  DrawImage(name, x, y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
}

}  // namespace

void TFormMain::DrawScreenDarkener() {
  // The confirm window and the two name-entry scenes are left without the darkener; it is drawn in
  // any other scene this is called for.
  TGameSceneValues s = GameScene->Value();
  if (s == gsConfirmWindow || s == gsAddPlayer || s == gsAddInitialPlayer) return;
  ScreenDarkener->Draw();
}

// ---- logos ------------------------------------------------------------------------------

void TFormMain::DrawCompanyLogosScene() {
  if (StartInFullScreen && !StartFullScreenDone) {
    // The flag goes up before the switch, so a draw that happens during SetFullScreen cannot start
    // a second one.
    StartFullScreenDone = true;
    SetFullScreen(true, true);
  }
  CompanyLogos->Draw();
  if (CompanyLogos->IsFinished()) {
    MusicBox->SelectTrack(0);
    MusicBox->SetVolume(50);
    // The splash pictures are read before the scene changes, because the first splash frame draws
    // SplashBG through DrawPlain, which does not load it on demand.
    LoadSplashImages();
    SetScene(gsSplash);
  }
}

// A click only tells the logos to skip. The move to the splash still happens in
// DrawCompanyLogosScene, once IsFinished is true.
void TFormMain::CompanyLogosMouseDown(int) { CompanyLogos->SkipLogo(); }

// ---- splash -----------------------------------------------------------------------------

void TFormMain::DrawSplashScene() {
  DrawPlain("SplashBG", 0, 0);
  // The bar's last step comes one frame after the last picture.
  if (LateImagesLoaded && !BulkLoadRunning && !LoadingBar->LoadingFinished() &&
      (LoadingBar->LoadingMinusOneFinished() ||
       LoadingBar->LoadedCount() >= LoadingBar->ImageCountToLoad - 1))
    LoadingBar->ImageLoaded();
  LoadingBar->Draw();
  if (!LateImagesLoaded) {
    ++SplashFrameCount;
    // Counting from zero, the 33rd splash frame starts the bulk load, so the splash is drawn
    // before the work begins. LoadLateImages sets LateImagesLoaded at its start, not its end, so
    // later frames take the other branch and BulkLoadRunning alone tells whether pictures are
    // still to come.
    if (SplashFrameCount > 32) LoadLateImages();
  } else if (BulkLoadRunning) {
    StepLateImageLoad();
  }
  CompanyLogos->Draw();
}

void TFormMain::SplashMouseDown(int) {
  // Clicks do nothing until the bar is full, so the player cannot leave the splash halfway through
  // the load.
  if (!LoadingBar->LoadingFinished()) return;
  LoadingBar->StartSlide();
  if (InitialPlayerMode) {
    SetScene(gsAddInitialPlayer);
    NameInput->SetText("");
    // With Cancel disabled, this window cannot be left through that button without giving a name.
    AddNameCancelButton->Enabled = false;
    AddNameWindow->StartShowing();
  } else {
    LoadPlayerSave();
    FadeToScene(gsMenu);
  }
}

// ---- main menu --------------------------------------------------------------------------

void TFormMain::DrawUpgradeSceneBackground(int) {
  // The current page of the upgrade book; page 1 until the book knows its page.
  int page = 1;
#ifdef JW_HAS_BUYSLOTS
  // An index of 3 draws ciBG3, while 0 or 6 keeps page 1, so the name built below stays within
  // ciBG1 to ciBG5.
  if (BuySlots && BuySlots->IslandIdx >= 1 && BuySlots->IslandIdx <= 5) page = BuySlots->IslandIdx;
#endif
  DrawLateImage("ciBG" + std::to_string(page), 0, 0, true);
}

void TFormMain::DrawMenuScene() {
  // The panels move before GetPos is read, so the panel pictures, the swinging top and the
  // greeting all use the same position within a frame.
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
  // Drawn after the buttons, so it lies over the panel. With the panel at (300, 250) it goes to
  // (258, 36), and the swing's current value takes the place of DrawPlain's first zero.
  DrawImage("MenuPanel_Top", mp.X - 42, mp.Y - 214, MenuPanelTopSwing->Value, -50.0f, 0.5f, 1, 1,
            255, 255, 255, 255, 0);
  GlobalGameText->DrawText(pp.X + 31, pp.Y + 33,
                           TextStrings->GameTexts(18) + " " + CurrentPlayerName + "!",
                           NameInput->LetterSizeRatio, -1, 215, 356, 3);
}

void TFormMain::MenuMouseDown(int x, int y, int button) {
  for (TGameButton* b : {ChangePlayerLink.get(), PlayButton.get(), OptionsButton.get(),
                         HighScoresButton.get(), ExitButton.get(), HelpButton.get()})
    b->MouseDown(x, y, button);
}

void TFormMain::MenuMouseMove(int x, int y) {
  for (TGameButton* b : {ChangePlayerLink.get(), PlayButton.get(), OptionsButton.get(),
                         HighScoresButton.get(), ExitButton.get(), HelpButton.get()})
    b->MouseMove(x, y);
}

void TFormMain::MenuMouseUp(int x, int y) {
  // A click may change the scene: the rest of the buttons still see the release.
  for (TGameButton* b : {ChangePlayerLink.get(), PlayButton.get(), OptionsButton.get(),
                         HighScoresButton.get(), ExitButton.get(), HelpButton.get()})
    b->MouseUp(x, y);
}

// The buttons are separate from the panel picture and must be carried along whenever it moves. A
// panel at (100, 50) puts PlayButton at (167, 131). A change to the panel picture's layout means
// changing these offsets too.
void TFormMain::OnMenuPanelPosUpdate(TObject*, TPoint pos) {
  PlayButton->SetPos(pos.X + 67, pos.Y + 81);
  OptionsButton->SetPos(pos.X + 86, pos.Y + 294);
  HighScoresButton->SetPos(pos.X + 86, pos.Y + 340);
  HelpButton->SetPos(pos.X + 86, pos.Y + 386);
  ExitButton->SetPos(pos.X + 86, pos.Y + 453);
}

void TFormMain::OnPlayerPanelPosUpdate(TObject*, TPoint pos) {
  ChangePlayerLink->SetPos(pos.X + 20, pos.Y + 57);
}

bool TFormMain::IsBookComplete() const {
  return false;  // the upgrade book reports its final picture once it exists
}

void TFormMain::OnPlayButtonClick(TObject*) {
  if (IsBookComplete()) {
    MapEnteredFlag = false;
    SetScene(gsConfirmWindow);
    ShowConfirm(5, pbOK, nbCancel);
    return;
  }
  GoToMap();
}

void TFormMain::OnOptionsButtonClick(TObject*) {
  LoadOptionsWidgets();
  OptionsWindow->SetTag("MENU_OPTIONS");
  OptionsWindow->StartShowing();
  SetScene(gsOptions);
}

void TFormMain::OnHighScoresButtonClick(TObject*) {
  HighScoresWindow->StartShowing();
  SetScene(gsHighScores);
}

void TFormMain::OnExitButtonClick(TObject*) {
  // Exit closes nothing here; it only puts the question on screen.
  SetScene(gsConfirmWindow);
  ShowConfirm(1, pbOK, nbCancel);
}

void TFormMain::OnHelpButtonClick(TObject*) {
  SceneBeforeHelp = gsMenu;
  FadeToScene(gsHelp);
}

void TFormMain::StartOpeningStory() {
  // The opening story joins here once its strips exist; until then the player goes
  // straight on to the menu.
  FadeToScene(gsMenu);
}

// ---- world map --------------------------------------------------------------------------

void TFormMain::GoToMap() {
  // StartSceneDecode reads this flag when the menu or confirm window is left: if it is set, the
  // upgrade-scene pictures count as freed and the meta-game is asked for its list on that basis.
  MapEnteredFlag = true;
  int island = 1;
#ifdef JW_HAS_BUYSLOTS
  if (BuySlots) island = BuySlots->IslandIdx;
#endif
  MapIslands->SelectIsland(island);
  // The selection is read back from the map instead of reusing the local value, so the island
  // opened is the one the map really selected.
  MapIslands->OpenIsland(MapIslands->SelectedIdx());
  FadeToScene(gsMap);
}

void TFormMain::MapMenuPanelPosUpdate(TObject*, TPoint pos) {
  MapMenuButton->SetPos(pos.X + 48, pos.Y + 32);
}

void TFormMain::MapPlayPanelPosUpdate(TObject*, TPoint pos) {
  MapPlayButton->SetPos(pos.X + 43, pos.Y + 32);
}

void TFormMain::DrawMapArrow(int target) {
  static const TPoint kPoints[6] = {{465, 384}, {329, 83}, {746, 1},
                                    {1166, 52}, {1042, 369}, {0, 0}};
  // Targets count from 1, so 2 takes the second point, (329, 83). Anything outside 1 to 6 is drawn
  // at (-99, -99) and never indexes the table.
  TPoint p = (target >= 1 && target <= 6) ? kPoints[target - 1] : TPoint{-99, -99};
  DrawImage("MapArrow", p.X, p.Y, MapArrowBounce->Value, 2.5f, 1.5f, 1, 1, 255, 255, 255, 255,
            0);
}

void TFormMain::StartGeneralShine(TGameSceneValues) {
  // The general shine is one of the visual effects; it starts here once it exists.
}

void TFormMain::DrawMapScene() {
  MapMenuPanel->Update();
  MapPlayPanel->Update();
  MapArrowBounce->Step();
  // Loaded on the first draw and again after FreeMapBackground has removed it. If loading fails,
  // the name is remembered as missing and is not tried again every frame.
  DrawLateImage("MapBG", 0, 0, true);
  MapIslands->Draw();
  CompletedStamps->Update();
  DrawMapArrow(MapIslands->SelectedIdx());
  if (GameCommentC) GameCommentC->Draw();
  TPoint lp = MapMenuPanel->GetPos(), rp = MapPlayPanel->GetPos();
  DrawPlain("CornerLeftPanel", lp.X, lp.Y);
  DrawPlain("CornerRightPanel", rp.X, rp.Y);
  MapMenuButton->Draw();
  MapPlayButton->Draw();
}

// Presses reach only the two corner buttons. The island played is the map's current selection, not
// the spot clicked.
void TFormMain::MapMouseDown(int x, int y, int button) {
  MapMenuButton->MouseDown(x, y, button);
  MapPlayButton->MouseDown(x, y, button);
}

void TFormMain::MapMouseMove(int x, int y) {
  MapMenuButton->MouseMove(x, y);
  MapPlayButton->MouseMove(x, y);
}

void TFormMain::MapMouseUp(int x, int y) {
  MapMenuButton->MouseUp(x, y);
  MapPlayButton->MouseUp(x, y);
}

void TFormMain::OnMapMenuButtonClick(TObject*) {
  NewGameFlag = false;  // the book takes the fresh record's stickers once it exists
  FadeToScene(gsMenu);
}

void TFormMain::OnMapPlayButtonClick(TObject*) {
  // Cleared ahead of the check, so it is reset even when no level starts.
  NewGameFlag = false;
  int island = MapIslands->SelectedIdx();
  // The arrow has a point for target 6, but only islands 1 to 5 start a level; with any other
  // selection the click leaves the player on the map.
  if (island >= 1 && island <= 5 && !IsBookComplete()) {
    MapIslands->CompleteSelectedIsland();
    StartLevelFromMap();
  }
}
