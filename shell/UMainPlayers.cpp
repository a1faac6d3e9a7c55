// Player selection, adding players, and the confirm dialog scene with its kinds.
#include "shell/UMainIncludes.h"

// The kind is kept because drawing, the click handlers and the hiding handler all branch on it
// later. 0 offers a round, 1 and 8 close the game, 2 deletes a player, 3 and 4 settle full screen,
// 5 starts a new game, 6 follows a name already taken, and 7 leaves the round for the menu.
void TFormMain::ShowConfirm(int kind, TPositiveButtonKind positive,
                            TNegativeButtonKind negative) {
  ConfirmKind = kind;
  ConfirmWindow->Show(static_cast<uint8_t>(kind), positive, negative);
}

// ---- player list ------------------------------------------------------------------------

void TFormMain::OnChangePlayerLinkClick(TObject*) {
  // Score and progress are stored first, while the components still hold the loaded player's
  // state; choosing another name later loads over it.
  SubmitHighScore();
  SavePlayerGame(true);
  NameList->Validate();
  SetScene(gsPlayerSelect);
  UpdateNameListButtons();
  // Remembered as the name to compare with: OK and the end of hiding use it to tell whether the
  // player was changed.
  CurrentPlayerName = NameList->CurrentName();
  GameLogger->SetPlayerName(CurrentPlayerName);
  NameListWindow->StartShowing();
}

// Has to be called after each change to the list, or New stays enabled on a full list and Delete
// on an empty one.
void TFormMain::UpdateNameListButtons() {
  NameListNewButton->Enabled = !NameList->IsFull();
  NameListDeleteButton->Enabled = !NameList->IsEmpty();
}

void TFormMain::DrawPlayerSelectScene() {
  DrawMenuScene();
  DrawScreenDarkener();
  NameListWindow->Update();
  NameListWindow->Draw();
  NameListNewButton->Draw();
  NameListDeleteButton->Draw();
  NameListOKButton->Draw();
  const int left = NameList->Left, top = NameList->Top, gap = NameList->VertGap;
  // Places count from 1, so the third one is highlighted at top + 2 * gap - 10.
  DrawImage("NameListSelection", left - 13, top + (NameList->Selected() - 1) * gap - 10, 0, 0, 0,
            1, 1, 255, 255, 255, 150, 0);
  for (int i = 1; i <= TNameList::kPlaces; ++i) {
    bool sel = i == NameList->Selected();
    GlobalGameText->DrawText(left + 20, top + (i - 1) * gap + 22, NameList->Name(i),
                             sel ? 0.88f : 0.82f, -1, sel ? 215 : 180, 328, 3);
  }
}

// The buttons and the list take their places from the window's corner, so they travel with it
// while it slides.
void TFormMain::OnNameListWindowPosUpdate(TObject*, TPoint p) {
  NameListNewButton->SetPos(p.X + 88, p.Y + 316);
  NameListDeleteButton->SetPos(p.X + 176, p.Y + 316);
  NameListOKButton->SetPos(p.X + 280, p.Y + 316);
  NameList->Left = p.X + 68;
  NameList->Top = p.Y + 80;
}

void TFormMain::PlayerSelectMouseDown(int x, int y, int button) {
  NameList->MouseDown(x, y, button);
  NameListNewButton->MouseDown(x, y, button);
  NameListDeleteButton->MouseDown(x, y, button);
  NameListOKButton->MouseDown(x, y, button);
}

void TFormMain::PlayerSelectMouseMove(int x, int y) {
  NameList->MouseMove(x, y);
  NameListNewButton->MouseMove(x, y);
  NameListDeleteButton->MouseMove(x, y);
  NameListOKButton->MouseMove(x, y);
}

// The list takes part in presses and moves only; a release goes to the buttons alone.
void TFormMain::PlayerSelectMouseUp(int x, int y) {
  NameListNewButton->MouseUp(x, y);
  NameListDeleteButton->MouseUp(x, y);
  NameListOKButton->MouseUp(x, y);
}

void TFormMain::OnNameListWindowStartShowing(TObject*) { ScreenDarkener->FadeIn(); }
void TFormMain::OnNameListWindowStartHiding(TObject*) { ScreenDarkener->FadeOut(); }

void TFormMain::OnNameListNewClick(TObject*) {
  NameInput->SetText("");
  AddNameCancelButton->Enabled = true;
  SetScene(gsAddPlayer);
  AddNameWindow->StartShowing();
}

// Nothing is deleted yet; kind 2 does that in OnConfirmPositiveClick.
void TFormMain::OnNameListDeleteClick(TObject*) {
  SetScene(gsConfirmWindow);
  ShowConfirm(2, pbYes, nbNo);
}

void TFormMain::OnNameListOKClick(TObject*) {
  // With no name selected the default one is added. Loading comes before saving because
  // SavePlayerGame writes to the player last loaded, not to the selected one.
  if (NameList->CurrentName().empty()) {
    NameList->AddName(DefaultPlayerName);
    LoadPlayerSave();
    SavePlayerGame(false);
  }
  NameListWindow->StartHiding();
  LoadPlayerSave();
  // A changed player leaves through the story or a fade. For an unchanged one nothing happens
  // here, and OnNameListWindowHidingComplete returns to the menu.
  if (NameList->CurrentName() != CurrentPlayerName) {
    StickerBookNeedsRestore = true;
    if (!SaveRecord.OpeningStoryTold)
      StartOpeningStory();
    else
      FadeToScene(gsMenu);
  }
}

void TFormMain::OnNameListWindowHidingComplete(TObject*) {
  if (NameList->CurrentName() == CurrentPlayerName) SetScene(gsMenu);
}

// ---- adding a player --------------------------------------------------------------------

void TFormMain::DrawAddNameWindow() {
  ScreenDarkener->Draw();
  AddNameWindow->Update();
  AddNameWindow->Draw();
  NameInput->UpdateDisplay();
  AddNameOKButton->Draw();
  AddNameCancelButton->Draw();
  GlobalGameText->DrawText(NameInput->Left, NameInput->Top, NameInput->DisplayText(), 0.85f, -1,
                           250, 327, 0);
}

void TFormMain::DrawAddPlayerScene() {
  DrawPlayerSelectScene();
  DrawAddNameWindow();
}

void TFormMain::DrawAddInitialPlayerScene() {
  DrawSplashScene();
  DrawAddNameWindow();
}

void TFormMain::OnAddNameWindowPosUpdate(TObject*, TPoint p) {
  AddNameOKButton->SetPos(p.X + 93, p.Y + 174);
  AddNameCancelButton->SetPos(p.X + 263, p.Y + 174);
  NameInput->Left = p.X + 87;
  NameInput->Top = p.Y + 106;
}

void TFormMain::OnAddNameWindowStartShowing(TObject*) { ScreenDarkener->FadeIn(); }

// From the player list the screen stays dark, since the list or the confirm window comes next;
// only the first player's entry fades back.
void TFormMain::OnAddNameWindowStartHiding(TObject*) {
  if (GameScene->Value() == gsAddInitialPlayer) ScreenDarkener->FadeOut();
}

void TFormMain::AddPlayerMouseDown(int x, int y, int button) {
  AddNameOKButton->MouseDown(x, y, button);
  AddNameCancelButton->MouseDown(x, y, button);
}

void TFormMain::AddPlayerMouseMove(int x, int y) {
  AddNameOKButton->MouseMove(x, y);
  AddNameCancelButton->MouseMove(x, y);
}

void TFormMain::AddPlayerMouseUp(int x, int y) {
  AddNameOKButton->MouseUp(x, y);
  AddNameCancelButton->MouseUp(x, y);
}

void TFormMain::OnNameInputEntryConfirmed(TObject* sender) {
  // Enter while the window is still sliding in or already leaving does nothing.
  if (AddNameWindow->State() != TGameMenuWindow::wsShown) return;
  OnAddNameOKClick(sender);
}

void TFormMain::OnAddNameOKClick(TObject*) {
  NameExists = false;
  // This name turns cheats on and adds no player.
  if (NameInput->Text() == kDeveloperName) {
    CheatMode = true;
    PlaySound("NotifyHigh");
    AddNameWindow->StartHiding();
    return;
  }
  // A name of blanks counts as empty. The first player's entry then takes the default name;
  // elsewhere an empty name simply adds nobody.
  if (NameInput->IsBlank()) NameInput->SetText("");
  if (GameScene->Value() == gsAddInitialPlayer && NameInput->Text().empty())
    NameInput->SetText(DefaultPlayerName);
  AddNameWindow->StartHiding();
  // Must be asked before AddName, which would make the new name look like a duplicate. The answer
  // is used again once the window has gone.
  NameExists = NameList->HasName(NameInput->Text());
  if (!NameList->IsFull() && !NameExists && !NameInput->Text().empty()) {
    NameList->AddName(NameInput->Text());
    LoadPlayerSave();
    SavePlayerGame(false);
  }
  UpdateNameListButtons();
}

void TFormMain::OnAddNameCancelClick(TObject*) {
  NameExists = false;
  AddNameWindow->StartHiding();
}

// A taken name leads to the confirm window, anything else back to the list. For the first player
// the story starts instead, and the initial mode ends so that this path runs once.
void TFormMain::OnAddNameWindowHidingComplete(TObject*) {
  if (!InitialPlayerMode) {
    if (!NameExists) {
      SetScene(gsPlayerSelect);
      ScreenDarkener->DarkenNow();
    } else {
      SetScene(gsConfirmWindow);
      ShowConfirm(6, pbOK, nbCancel);
    }
    return;
  }
  CurrentPlayerName = NameList->CurrentName();
  GameLogger->SetPlayerName(CurrentPlayerName);
  InitialPlayerMode = false;
  StartOpeningStory();
}

// ---- confirm dialog ---------------------------------------------------------------------

void TFormMain::DrawConfirmScene() {
  // The dialog lies over the scene it was opened from, so a new kind needs its background chosen
  // here or it gets the main game.
  switch (ConfirmKind) {
    case 1:
    case 3:
    case 5: DrawMenuScene(); break;
    case 2:
    case 6: DrawPlayerSelectScene(); break;
    default: DrawMainGameScene(); break;
  }
  ScreenDarkener->Draw();
  ConfirmWindow->Draw();
}

void TFormMain::ConfirmMouseDown(int x, int y, int button) { ConfirmWindow->MouseDown(x, y, button); }
void TFormMain::ConfirmMouseMove(int x, int y) { ConfirmWindow->MouseMove(x, y); }
void TFormMain::ConfirmMouseUp(int x, int y) { ConfirmWindow->MouseUp(x, y); }

void TFormMain::OnConfirmWindowStartShowing(TObject*) { ScreenDarkener->FadeIn(); }
void TFormMain::OnConfirmWindowStartHiding(TObject*) {}

void TFormMain::OnConfirmPositiveClick(TObject*) {
  switch (ConfirmKind) {
    case 2: {
      // Name and file are taken before DeleteSelected, after which the selection no longer points
      // to this player.
      const std::string name = NameList->CurrentName();
      const std::string file = SaveFileName(FolderPaths.SavePath, name);
      if (!file.empty()) plat::DeleteFile(file);
      // The loaded player is gone: nothing of it is written back at exit.
      if (name == LoadedPlayerName) {
        SaveLoaded = false;
        LoadedPlayerName.clear();
      }
      NameList->DeleteSelected();
      UpdateNameListButtons();
      break;
    }
    case 3:
    case 4:
      Deactivated = true;
      SetFullScreen(SaveRecord.FullScreen, true);
      break;
    case 8:
      CloseRequested = true;
      break;
    // The remaining kinds act only when the window has finished hiding.
    default:
      break;
  }
}

void TFormMain::OnConfirmNegativeClick(TObject*) {
  // A refused switch puts the setting back to what the screen really uses, so the record does not
  // save the wish.
  if (ConfirmKind == 3 || ConfirmKind == 4) SaveRecord.FullScreen = OmegaScreen1->FullScreen;
}

void TFormMain::OnConfirmWindowHidingComplete(TObject*, bool positive) {
  ScreenDarkener->FadeOut();
  switch (ConfirmKind) {
    case 0:
      if (positive) {
        StartRound();
      } else {
        // FadeToScene takes the current scene as the one to leave, so the game is set first and
        // the fade does not start from the confirm scene.
        SetScene(gsMainGame);
        FadeToScene(gsMenu);
      }
      break;
    case 1:
      SetScene(gsMenu);
      if (positive) CloseRequested = true;
      break;
    case 2:
      SetScene(gsPlayerSelect);
      // Overrides the fade-out begun at the top, because the list is shown on a darkened screen.
      ScreenDarkener->DarkenNow();
      break;
    case 3:
    case 4:
      LeaveOptionsByTag(OptionsWindow->Tag);
      // Kind 4 resumes the round only if it was running before the menu opened; otherwise the
      // player's own pause stands.
      if (ConfirmKind == 4 && !PausedBeforeMenu) {
        Paused = false;
        ApplyPauseState();
      }
      break;
    case 5:
      if (positive) {
        // The file goes first, so that LoadPlayerSave finds nothing to read and leaves the default
        // record in place.
        const std::string file = SaveFileName(FolderPaths.SavePath, NameList->CurrentName());
        if (!file.empty()) plat::DeleteFile(file);
        LoadPlayerSave();
        NewGameFlag = true;
        GoToMap();
      } else {
        SetScene(gsMenu);
      }
      break;
    case 6:
      if (positive) {
        OnNameListNewClick(nullptr);
        ScreenDarkener->DarkenNow();
      } else {
        SetScene(gsPlayerSelect);
        ScreenDarkener->DarkenNow();
      }
      break;
    case 7:
      if (positive) {
        SetScene(gsMainGame);
        // The score is submitted before the level's gains are reverted and the round is left.
        SubmitHighScore();
        if (BuySlots) BuySlots->RevertLevelGains();
        InGameMenuWindow->HideNow();
        FadeToScene(gsMenu);
        break;
      }
      [[fallthrough]];
    case 8:
      // Answering No to 7 or 8 returns to the round. Each kind has its own note of an earlier
      // pause: for 7, PausedBeforeMenu false means play resumes, true means it stays paused.
      if (!positive) {
        SetScene(gsMainGame);
        if (!(ConfirmKind == 7 ? PausedBeforeMenu : PausedBeforeConfirm)) {
          Paused = false;
          ApplyPauseState();
        }
      }
      break;
    default:
      break;
  }
}
