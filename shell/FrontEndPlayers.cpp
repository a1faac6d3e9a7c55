// Player selection, adding players, and the confirm dialog scene with its kinds.
#include <string>

#include "foundation/GameLoggerClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/ScreenDarkenerClass.h"
#include "platform/Files.h"
#include "shell/FrontEnd.h"
#include "shell/FrontEndComponents.h"
#include "shell/PlayerSaveRecord.h"

// Runs the player list, the name entry and the confirm dialog. A button handler does its work and
// starts hiding its window; the matching hiding-complete handler then picks the next scene once
// the window has gone. The kind stored here later decides what is drawn behind the dialog, what a
// click does and where the answer leads, and callers in these files switch to gsConfirmWindow just
// before. CurrentPlayerName holds the name from before the list was opened, while NameExists and
// InitialPlayerMode steer the way out of name entry.
void TFrontEnd::ShowConfirm(TConfirmKind kind, TPositiveButtonKind positive,
                            TNegativeButtonKind negative) {
  ConfirmKind = kind;
  ConfirmWindow->Show(static_cast<uint8_t>(kind), positive, negative);
}

// ---- player list ------------------------------------------------------------------------

void TFrontEnd::OnChangePlayerLinkClick() {
  // The score and the game are handed over before the list opens, while the outgoing player is
  // still the selected one.
  if (OnSubmitHighScore) OnSubmitHighScore();
  if (OnSavePlayerGame) OnSavePlayerGame(true);
  NameList->Validate();
  ctx_.SetScene(gsPlayerSelect);
  UpdateNameListButtons();
  // Kept as the reference that the OK and hiding-complete handlers compare with, to tell whether
  // another player was picked.
  CurrentPlayerName = NameList->CurrentName();
  ctx_.Logger.SetPlayerName(CurrentPlayerName);
  NameListWindow->StartShowing();
}

// Has to run after the list gains or loses a name, or New would stay enabled on a full list and
// Delete on an empty one.
void TFrontEnd::UpdateNameListButtons() {
  NameListNewButton->Enabled = !NameList->IsFull();
  NameListDeleteButton->Enabled = !NameList->IsEmpty();
}

void TFrontEnd::DrawPlayerSelectScene() {
  DrawMenuScene();
  DrawScreenDarkener();
  NameListWindow->Update();
  NameListWindow->Draw();
  NameListNewButton->Draw();
  NameListDeleteButton->Draw();
  NameListOKButton->Draw();
  // Read after the window's Update, so a position stored by OnNameListWindowPosUpdate during that
  // call already applies to these rows.
  const int left = NameList->Left, top = NameList->Top, gap = NameList->VertGap;
  DrawImage("NameListSelection", left - 13, top + (NameList->Selected() - 1) * gap - 10, 0, 0, 0, 1,
            1, 255, 255, 255, 150, 0);
  // Places count from 1: with a gap of 30, the text of place 1 is at top + 22 and that of place 3
  // at top + 82. The selected name is drawn slightly larger and with 215 instead of 180.
  for (int i = 1; i <= TNameList::kPlaces; ++i) {
    bool sel = i == NameList->Selected();
    ctx_.GameText.DrawText(left + 20, top + (i - 1) * gap + 22, NameList->Name(i),
                           sel ? 0.88f : 0.82f, -1, sel ? 215 : 180, 328, 3);
  }
}

// Keeps the buttons and the list at fixed offsets while the window moves. With the window at (100,
// 50) the list starts at (168, 130), which DrawPlayerSelectScene then uses for its rows.
void TFrontEnd::OnNameListWindowPosUpdate(TPoint p) {
  NameListNewButton->SetPos(p.X + 88, p.Y + 316);
  NameListDeleteButton->SetPos(p.X + 176, p.Y + 316);
  NameListOKButton->SetPos(p.X + 280, p.Y + 316);
  NameList->Left = p.X + 68;
  NameList->Top = p.Y + 80;
}

void TFrontEnd::PlayerSelectMouseDown(int x, int y, int button) {
  NameList->MouseDown(x, y, button);
  NameListNewButton->MouseDown(x, y, button);
  NameListDeleteButton->MouseDown(x, y, button);
  NameListOKButton->MouseDown(x, y, button);
}

void TFrontEnd::PlayerSelectMouseMove(int x, int y) {
  NameList->MouseMove(x, y);
  NameListNewButton->MouseMove(x, y);
  NameListDeleteButton->MouseMove(x, y);
  NameListOKButton->MouseMove(x, y);
}

void TFrontEnd::PlayerSelectMouseUp(int x, int y) {
  NameListNewButton->MouseUp(x, y);
  NameListDeleteButton->MouseUp(x, y);
  NameListOKButton->MouseUp(x, y);
}

void TFrontEnd::OnNameListWindowStartShowing() {
  ctx_.Darkener.FadeIn();
}
void TFrontEnd::OnNameListWindowStartHiding() {
  ctx_.Darkener.FadeOut();
}

// Also reached from the duplicate-name dialog when its answer is positive. Cancel is enabled here
// because ShowInitialPlayerEntry turns it off.
void TFrontEnd::OnNameListNewClick() {
  NameInput->SetText("");
  AddNameCancelButton->Enabled = true;
  ctx_.SetScene(gsAddPlayer);
  AddNameWindow->StartShowing();
}

// Nothing is deleted yet; OnConfirmPositiveClick does that if the answer is yes.
void TFrontEnd::OnNameListDeleteClick() {
  ctx_.SetScene(gsConfirmWindow);
  ShowConfirm(ckDeletePlayer, pbYes, nbNo);
}

void TFrontEnd::OnNameListOKClick() {
  // An empty list gets the default player, so the steps below have a selected name to work with.
  if (NameList->CurrentName().empty()) {
    NameList->AddName(DefaultPlayerName);
    if (OnLoadPlayerSave) OnLoadPlayerSave();
    if (OnSavePlayerGame) OnSavePlayerGame(false);
  }
  NameListWindow->StartHiding();
  if (OnLoadPlayerSave) OnLoadPlayerSave();
  // The save has to be loaded before this point, since OpeningStoryTold is read from the record.
  // For an unchanged player the scene is left to OnNameListWindowHidingComplete.
  if (NameList->CurrentName() != CurrentPlayerName) {
    StickerBookNeedsRestore = true;
    if (!ctx_.SaveRecord.OpeningStoryTold)
      StartOpeningStory();
    else
      ctx_.FadeToScene(gsMenu);
  }
}

// Goes to the menu just when the player stayed the same; after a switch the story or the fade is
// already under way. CurrentPlayerName must therefore keep the old name until the window has
// hidden, or this would cut in on them.
void TFrontEnd::OnNameListWindowHidingComplete() {
  if (NameList->CurrentName() == CurrentPlayerName) ctx_.SetScene(gsMenu);
}

// ---- adding a player --------------------------------------------------------------------

void TFrontEnd::DrawAddNameWindow() {
  // Shared by both entry scenes: the darkener covers the list or the splash already drawn, and the
  // window goes on top.
  ctx_.Darkener.Draw();
  AddNameWindow->Update();
  AddNameWindow->Draw();
  NameInput->UpdateDisplay();
  AddNameOKButton->Draw();
  AddNameCancelButton->Draw();
  ctx_.GameText.DrawText(NameInput->Left, NameInput->Top, NameInput->DisplayText(), 0.85f, -1, 250,
                         327, 0);
}

void TFrontEnd::DrawAddPlayerScene() {
  DrawPlayerSelectScene();
  DrawAddNameWindow();
}

void TFrontEnd::DrawAddInitialPlayerScene() {
  if (OnDrawSplashScene) OnDrawSplashScene();
  DrawAddNameWindow();
}

void TFrontEnd::OnAddNameWindowPosUpdate(TPoint p) {
  AddNameOKButton->SetPos(p.X + 93, p.Y + 174);
  AddNameCancelButton->SetPos(p.X + 263, p.Y + 174);
  NameInput->Left = p.X + 87;
  NameInput->Top = p.Y + 106;
}

void TFrontEnd::OnAddNameWindowStartShowing() {
  ctx_.Darkener.FadeIn();
}

// After the first entry the screen brightens. Otherwise the list or the duplicate-name dialog
// comes next, and both stand on a dark screen.
void TFrontEnd::OnAddNameWindowStartHiding() {
  if (ctx_.Scene() == gsAddInitialPlayer) ctx_.Darkener.FadeOut();
}

void TFrontEnd::AddPlayerMouseDown(int x, int y, int button) {
  AddNameOKButton->MouseDown(x, y, button);
  AddNameCancelButton->MouseDown(x, y, button);
}

void TFrontEnd::AddPlayerMouseMove(int x, int y) {
  AddNameOKButton->MouseMove(x, y);
  AddNameCancelButton->MouseMove(x, y);
}

void TFrontEnd::AddPlayerMouseUp(int x, int y) {
  AddNameOKButton->MouseUp(x, y);
  AddNameCancelButton->MouseUp(x, y);
}

void TFrontEnd::OnNameInputEntryConfirmed() {
  // Enter while the window is still sliding in or already leaving does nothing.
  if (AddNameWindow->State() != TGameMenuWindow::wsShown) return;
  OnAddNameOKClick();
}

// Leaves its verdict in NameExists, which OnAddNameWindowHidingComplete reads when the window is
// gone.
void TFrontEnd::OnAddNameOKClick() {
  NameExists = false;
  // The developer name triggers its hook and closes the window without becoming a player.
  if (NameInput->Text() == kDeveloperName) {
    if (OnDeveloperNameEntered) OnDeveloperNameEntered();
    PlaySound("NotifyHigh");
    AddNameWindow->StartHiding();
    return;
  }
  // A blank entry is reduced to empty text. The first entry then falls back to the default name;
  // later entries add nobody.
  if (NameInput->IsBlank()) NameInput->SetText("");
  if (ctx_.Scene() == gsAddInitialPlayer && NameInput->Text().empty())
    NameInput->SetText(DefaultPlayerName);
  AddNameWindow->StartHiding();
  // Checked before AddName, since afterwards the new name would be found in the list and reported
  // as a duplicate.
  NameExists = NameList->HasName(NameInput->Text());
  if (!NameList->IsFull() && !NameExists && !NameInput->Text().empty()) {
    NameList->AddName(NameInput->Text());
    if (OnLoadPlayerSave) OnLoadPlayerSave();
    if (OnSavePlayerGame) OnSavePlayerGame(false);
  }
  UpdateNameListButtons();
}

void TFrontEnd::OnAddNameCancelClick() {
  // Clears what an earlier duplicate left behind, so cancelling leads to the list and not to the
  // dialog.
  NameExists = false;
  AddNameWindow->StartHiding();
}

// Outside the first entry this returns to the list, or reports a duplicate name. After the first
// entry it adopts the new name, ends InitialPlayerMode so that later additions return to the list,
// and starts the story.
void TFrontEnd::OnAddNameWindowHidingComplete() {
  if (!InitialPlayerMode) {
    if (!NameExists) {
      ctx_.SetScene(gsPlayerSelect);
      ctx_.Darkener.DarkenNow();
    } else {
      ctx_.SetScene(gsConfirmWindow);
      ShowConfirm(ckNameExists, pbOK, nbCancel);
    }
    return;
  }
  CurrentPlayerName = NameList->CurrentName();
  ctx_.Logger.SetPlayerName(CurrentPlayerName);
  InitialPlayerMode = false;
  StartOpeningStory();
}

// ---- confirm dialog ---------------------------------------------------------------------

void TFrontEnd::DrawConfirmScene() {
  // Picks the backdrop the dialog was opened over: the menu, the player list, or the level for the
  // remaining kinds.
  switch (ConfirmKind) {
    case ckQuitGame:
    case ckMenuDisplayMode:
    case ckNewGame:
      DrawMenuScene();
      break;
    case ckDeletePlayer:
    case ckNameExists:
      DrawPlayerSelectScene();
      break;
    default:
      if (OnDrawLevelScene) OnDrawLevelScene();
      break;
  }
  ctx_.Darkener.Draw();
  ConfirmWindow->Draw();
}

void TFrontEnd::ConfirmMouseDown(int x, int y, int button) {
  ConfirmWindow->MouseDown(x, y, button);
}
void TFrontEnd::ConfirmMouseMove(int x, int y) {
  ConfirmWindow->MouseMove(x, y);
}
void TFrontEnd::ConfirmMouseUp(int x, int y) {
  ConfirmWindow->MouseUp(x, y);
}

void TFrontEnd::OnConfirmWindowStartShowing() {
  ctx_.Darkener.FadeIn();
}
// Runs at the click, before the dialog starts to hide. Quitting and starting a new game fall
// through to default because they act in OnConfirmWindowHidingComplete.
void TFrontEnd::OnConfirmPositiveClick() {
  switch (ConfirmKind) {
    case ckDeletePlayer: {
      // Name and path are taken before DeleteSelected, after which the selection no longer stands
      // for the deleted player.
      const std::string name = NameList->CurrentName();
      const std::string file = SaveFileName(ctx_.Paths.SavePath, name);
      if (!file.empty()) plat::DeleteFile(file);
      if (OnPlayerDeleted) OnPlayerDeleted(name);
      NameList->DeleteSelected();
      UpdateNameListButtons();
      break;
    }
    case ckMenuDisplayMode:
    case ckPlayDisplayMode:
      if (OnApplyDisplayMode) OnApplyDisplayMode();
      break;
    case ckCloseInPlay:
      if (OnCloseRequest) OnCloseRequest();
      break;
    default:
      break;
  }
}

void TFrontEnd::OnConfirmNegativeClick() {
  // Refusing the change puts the actual screen mode back into the record. If they still differed,
  // closing the options would ask again.
  if (ConfirmKind == ckMenuDisplayMode || ConfirmKind == ckPlayDisplayMode)
    ctx_.SaveRecord.FullScreen = IsFullScreen();
}

void TFrontEnd::OnConfirmWindowHidingComplete(bool positive) {
  // Starts brightening for the kinds that leave the dark; branches that return to the list or to
  // name entry override it with DarkenNow.
  ctx_.Darkener.FadeOut();
  switch (ConfirmKind) {
    case ckQuitGame:
      ctx_.SetScene(gsMenu);
      if (positive && OnCloseRequest) OnCloseRequest();
      break;
    case ckDeletePlayer:
      ctx_.SetScene(gsPlayerSelect);
      ctx_.Darkener.DarkenNow();
      break;
    case ckMenuDisplayMode:
    case ckPlayDisplayMode:
      LeaveOptionsByTag(OptionsWindow->Tag);
      if (ConfirmKind == ckPlayDisplayMode && OnLevelConfirmAnswered)
        OnLevelConfirmAnswered(ConfirmKind, positive);
      break;
    case ckNewGame:
      if (positive) {
        // The old save is removed before the load hook runs, so loading no longer finds the
        // earlier progress.
        const std::string file = SaveFileName(ctx_.Paths.SavePath, NameList->CurrentName());
        if (!file.empty()) plat::DeleteFile(file);
        if (OnLoadPlayerSave) OnLoadPlayerSave();
        NewGameFlag = true;
        GoToMap();
      } else {
        ctx_.SetScene(gsMenu);
      }
      break;
    case ckNameExists:
      if (positive) {
        // Reopens name entry with empty text. DarkenNow follows it, so it also overrides the
        // fade-in the entry window may have begun.
        OnNameListNewClick();
        ctx_.Darkener.DarkenNow();
      } else {
        ctx_.SetScene(gsPlayerSelect);
        ctx_.Darkener.DarkenNow();
      }
      break;
    case ckBossLevelLost:
    case ckLeaveLevel:
    case ckCloseInPlay:
      // The hook gets kind and answer and takes over from here; no scene is set for these kinds.
      if (OnLevelConfirmAnswered) OnLevelConfirmAnswered(ConfirmKind, positive);
      break;
    default:
      break;
  }
}

// The scene is set first because the OK and start-hiding handlers test for it. InitialPlayerMode
// is not set here, yet it has to be true when the window has hidden for the story to start.
void TFrontEnd::ShowInitialPlayerEntry() {
  ctx_.SetScene(gsAddInitialPlayer);
  NameInput->SetText("");
  AddNameCancelButton->Enabled = false;
  AddNameWindow->StartShowing();
}

// Answers through saveFileExists; a name for which SaveFileName gives no path counts as having no
// save.
void TFrontEnd::OnNameListSaveFileExistenceQuestion(const std::string& name, bool& saveFileExists) {
  const std::string file = SaveFileName(ctx_.Paths.SavePath, name);
  // Anything in the save's place counts: a damaged save keeps its player, whose load then
  // says what became of it.
  saveFileExists = !file.empty() && plat::PathExists(file);
}
