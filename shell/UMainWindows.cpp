// The windows the main menu opens: options, high scores, help and credits.
#include "shell/UMainIncludes.h"

namespace {

// Leaves only name and position to the caller and fixes the other drawing arguments.
void DrawPlainImage(const std::string& name, int x, int y) {
  DrawImage(name, x, y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
}

}  // namespace

// Measures the text at the scale it is drawn with, then splits what is left of a band 342 wide
// that starts 45 right of x. With x = 100 and a text 142 wide, the text starts at 100 + 45 + 100 =
// 245. A text wider than the band gives a negative rest and sticks out on both sides.
void TFormMain::DrawCenteredTitle(const std::string& text, int x, int y) {
  int32_t w = GlobalGameText->TextWidth(text, 0, 0.6f);
  GlobalGameText->DrawText(x + 45 + (342 - w) / 2, y + 27, text, 0.6f, 0, 255, 0, 3);
}

// ---- options ----------------------------------------------------------------------------

void TFormMain::LoadOptionsWidgets() {
  // The widgets work as an editing copy of SaveRecord: they are filled here and written back by
  // StoreOptionsWidgets on OK.
  SoundCheckBox->Checked = SaveRecord.SoundOn;
  MusicCheckBox->Checked = SaveRecord.MusicOn;
  // Each bar takes its state from its check box, so the boxes have to be filled first.
  SoundVolumeBar->Enabled = SoundCheckBox->Checked;
  MusicVolumeBar->Enabled = MusicCheckBox->Checked;
  SoundVolumeBar->SetPositionNow(SaveRecord.SoundVolume);
  MusicVolumeBar->SetPositionNow(SaveRecord.MusicVolume);
  FullscreenCheckBox->Checked = SaveRecord.FullScreen;
  TutorialCheckBox->Checked = SaveRecord.TutorialEnabled;
}

// Counterpart of LoadOptionsWidgets. The FullScreen value stored here is a wish: the window's hide
// handlers compare it with the mode the screen is really in.
void TFormMain::StoreOptionsWidgets() {
  SaveRecord.SoundOn = SoundCheckBox->Checked;
  SaveRecord.MusicOn = MusicCheckBox->Checked;
  SaveRecord.SoundVolume = SoundVolumeBar->Position();
  SaveRecord.MusicVolume = MusicVolumeBar->Position();
  SaveRecord.FullScreen = FullscreenCheckBox->Checked;
  SaveRecord.TutorialEnabled = TutorialCheckBox->Checked;
}

// Painted from back to front: the darkener has to cover the menu but not the window.
void TFormMain::DrawOptionsScene() {
  DrawMenuScene();
  DrawScreenDarkener();
  DrawOptionsWindow();
}

void TFormMain::DrawOptionsWindow() {
  // The window is updated before anything is drawn, and drawn before its widgets so that they lie
  // on top of it.
  OptionsWindow->Update();
  OptionsWindow->Draw();
  OptionsOKButton->Draw();
  CreditsButton->Draw();
  SoundVolumeBar->Draw();
  MusicVolumeBar->Draw();
  SoundVolumeMinusButton->Draw();
  SoundVolumePlusButton->Draw();
  MusicVolumeMinusButton->Draw();
  MusicVolumePlusButton->Draw();
  MusicCheckBox->Draw();
  SoundCheckBox->Draw();
  FullscreenCheckBox->Draw();
  TutorialCheckBox->Draw();
}

// Keeps the widgets attached to the window by placing each at a fixed offset from its corner. With
// p = (200, 100) the OK button goes to (451, 298). A widget added to the window needs a line here
// too, or it stays behind when the window moves.
void TFormMain::OnOptionsWindowPosUpdate(TObject*, TPoint p) {
  CreditsButton->SetPos(p.X + 86, p.Y + 198);
  OptionsOKButton->SetPos(p.X + 251, p.Y + 198);
  SoundVolumeBar->SetPos(p.X + 243, p.Y + 67);
  MusicVolumeBar->SetPos(p.X + 243, p.Y + 113);
  SoundVolumeMinusButton->SetPos(p.X + 198, p.Y + 63);
  SoundVolumePlusButton->SetPos(p.X + 380, p.Y + 63);
  MusicVolumeMinusButton->SetPos(p.X + 198, p.Y + 109);
  MusicVolumePlusButton->SetPos(p.X + 380, p.Y + 109);
  SoundCheckBox->SetPos(p.X + 38, p.Y + 63);
  MusicCheckBox->SetPos(p.X + 38, p.Y + 109);
  FullscreenCheckBox->SetPos(p.X + 38, p.Y + 152);
  TutorialCheckBox->SetPos(p.X + 216, p.Y + 152);
}

// The press is offered to every button and check box with no hit test here. The volume bars are
// not in the lists; they are changed through their plus and minus buttons.
void TFormMain::OptionsMouseDown(int x, int y, int button) {
  for (TGameButton* b : {CreditsButton.get(), OptionsOKButton.get(),
                         SoundVolumeMinusButton.get(), SoundVolumePlusButton.get(),
                         MusicVolumeMinusButton.get(), MusicVolumePlusButton.get()})
    b->MouseDown(x, y, button);
  for (TGameCheckBox* c : {MusicCheckBox.get(), SoundCheckBox.get(), FullscreenCheckBox.get(),
                           TutorialCheckBox.get()})
    c->MouseDown(x, y, button);
}

void TFormMain::OptionsMouseMove(int x, int y) {
  for (TGameButton* b : {CreditsButton.get(), OptionsOKButton.get(),
                         SoundVolumeMinusButton.get(), SoundVolumePlusButton.get(),
                         MusicVolumeMinusButton.get(), MusicVolumePlusButton.get()})
    b->MouseMove(x, y);
  for (TGameCheckBox* c : {MusicCheckBox.get(), SoundCheckBox.get(), FullscreenCheckBox.get(),
                           TutorialCheckBox.get()})
    c->MouseMove(x, y);
}

// Only the buttons are told of the release; the check boxes get press and move alone.
void TFormMain::OptionsMouseUp(int x, int y) {
  for (TGameButton* b : {CreditsButton.get(), OptionsOKButton.get(),
                         SoundVolumeMinusButton.get(), SoundVolumePlusButton.get(),
                         MusicVolumeMinusButton.get(), MusicVolumePlusButton.get()})
    b->MouseUp(x, y);
}

// Changing the volume also switches the sound on. From position 50 the bar is asked for 40, the
// box is ticked, and the box's handler is called directly so that the bar is enabled and the
// players get the volume. The step is not limited here: from 5 it asks for -5.
void TFormMain::OnSoundVolumeMinusClick(TObject* s) {
  SoundVolumeBar->SetPosition(SoundVolumeBar->Position() - 10);
  SoundCheckBox->Checked = true;
  OnSoundCheckBoxClick(s);
}

void TFormMain::OnSoundVolumePlusClick(TObject* s) {
  SoundVolumeBar->SetPosition(SoundVolumeBar->Position() + 10);
  SoundCheckBox->Checked = true;
  OnSoundCheckBoxClick(s);
}

void TFormMain::OnMusicVolumeMinusClick(TObject* s) {
  MusicVolumeBar->SetPosition(MusicVolumeBar->Position() - 10);
  MusicCheckBox->Checked = true;
  OnMusicCheckBoxClick(s);
}

// Same path as the sound buttons, but through the music box and its own handler.
void TFormMain::OnMusicVolumePlusClick(TObject* s) {
  MusicVolumeBar->SetPosition(MusicVolumeBar->Position() + 10);
  MusicCheckBox->Checked = true;
  OnMusicCheckBoxClick(s);
}

// One box and one bar govern both effects and voices. Unticking sends volume 0 but leaves the bar
// where it is, so ticking again brings the old volume back. SaveRecord stays untouched until OK.
void TFormMain::OnSoundCheckBoxClick(TObject*) {
  SoundVolumeBar->Enabled = SoundCheckBox->Checked;
  int v = SoundCheckBox->Checked ? SoundVolumeBar->Position() : 0;
  SFXPlayer->SetVolume(v);
  // The voice player is replaced while the game runs, so it is tested before use.
  if (VoicePlayer) VoicePlayer->SetVolume(v);
}

void TFormMain::OnMusicCheckBoxClick(TObject*) {
  MusicVolumeBar->Enabled = MusicCheckBox->Checked;
  MusicBox->SetVolume(MusicCheckBox->Checked ? MusicVolumeBar->Position() : 0);
}

// Storing has to come before hiding, since both hide handlers read SaveRecord.FullScreen to see
// whether the display mode is to change.
void TFormMain::OnOptionsOKClick(TObject*) {
  StoreOptionsWidgets();
  ApplySoundSettings();
  OptionsWindow->StartHiding();
}

void TFormMain::OnOptionsWindowStartShowing(TObject*) { ScreenDarkener->FadeIn(); }

void TFormMain::OnOptionsWindowStartHiding(TObject*) {
  ScreenDarkener->FadeOut();
  // The level resumes as soon as the window starts to leave, but only if no display question will
  // follow and the game was not already paused before the menu was opened. With a changed mode it
  // stays paused behind the confirm window.
  if (GameScene->Value() == gsInGameOptions && OmegaScreen1->FullScreen == SaveRecord.FullScreen &&
      !PausedBeforeMenu) {
    Paused = false;
    ApplyPauseState();
  }
}

// If the screen already has the stored mode, the options are simply left. Otherwise the player is
// asked first: with a windowed screen and the full-screen box ticked, the scene becomes the
// confirm window, with question 4 from a level and 3 from the main menu.
void TFormMain::OnOptionsWindowHidingComplete(TObject*) {
  if (OmegaScreen1->FullScreen == SaveRecord.FullScreen) {
    LeaveOptionsByTag(OptionsWindow->Tag);
    return;
  }
  bool inGame = OptionsWindow->Tag == "INGAME_OPTIONS";
  SetScene(gsConfirmWindow);
  ShowConfirm(inGame ? 4 : 3, pbOK, nbCancel);
}

// The tag tells where the window was opened from. An unknown tag, or a remembered scene other than
// the two named, leaves the scene as it is.
void TFormMain::LeaveOptionsByTag(const std::string& tag) {
  if (tag == "MENU_OPTIONS") {
    SetScene(gsMenu);
  } else if (tag == "INGAME_OPTIONS") {
    if (SceneBeforeMenu == gsMainGame || SceneBeforeMenu == gsObjectiveInfo)
      SetScene(SceneBeforeMenu);
  }
}

void TFormMain::OnCreditsButtonClick(TObject*) {
  // Has to be read before SetScene changes the value. Drawing, resuming and leaving the credits
  // all depend on it.
  OptionsSceneForCredits = GameScene->Value();
  SetScene(gsCredits);
  CreditsWindow->StartShowing();
  CreditLines->Start();
}

// ---- high scores ------------------------------------------------------------------------

void TFormMain::DrawHighScoresScene() {
  DrawMenuScene();
  DrawScreenDarkener();
  HighScoresWindow->Update();
  HighScoresWindow->Draw();
  HighScoresOKButton->Draw();
  TPoint p = HighScoresWindow->Pos();
  DrawCenteredTitle(TextStrings->GameTexts(5), p.X, p.Y);
  for (int i = 1; i <= 4; ++i) DrawPlainImage("HighScoreLine", p.X + 52, p.Y + 50 + 45 * i);
  for (int n = 1; n <= 5; ++n) {
    auto [name, score] = HighScoreEntry(n);
    GlobalGameText->DrawText(p.X + 83, p.Y + 50 + 45 * n, HighScoreLine(n, name, score), 0.7f,
                             -1, 215, 280, 3);
  }
}

// Shortens only the name, so rank and score are always shown whole.
std::string TFormMain::HighScoreLine(int n, std::string name, const std::string& score) const {
  const std::string prefix = std::to_string(n) + ". ";
  const std::string suffix = " - " + score;
  auto width = [&](const std::string& t) { return GlobalGameText->TextWidth(t, -1, 0.7f); };
  // If prefix and suffix take 20 and 60, the name has 220 - 20 - 60 = 140. A wider name loses its
  // last character until it fits. The test for an empty name ends the loop even when the room is
  // negative.
  const int32_t room = 220 - width(prefix) - width(suffix);
  bool cut = false;
  while (!name.empty() && width(name) > room) {
    name.pop_back();
    cut = true;
  }
  if (cut) name += "..";
  return prefix + name + suffix;
}

void TFormMain::OnHighScoresWindowPosUpdate(TObject*, TPoint p) {
  HighScoresOKButton->SetPos(p.X + 149, p.Y + 333);
}

void TFormMain::HighScoresMouseDown(int x, int y, int button) {
  HighScoresOKButton->MouseDown(x, y, button);
}
void TFormMain::HighScoresMouseMove(int x, int y) { HighScoresOKButton->MouseMove(x, y); }
void TFormMain::HighScoresMouseUp(int x, int y) { HighScoresOKButton->MouseUp(x, y); }
// This only starts the hiding. The scene turns to the menu in OnHighScoresWindowHidingComplete, so
// the scores keep being drawn while the window leaves.
void TFormMain::OnHighScoresOKClick(TObject*) { HighScoresWindow->StartHiding(); }
void TFormMain::OnHighScoresWindowStartShowing(TObject*) { ScreenDarkener->FadeIn(); }
void TFormMain::OnHighScoresWindowStartHiding(TObject*) { ScreenDarkener->FadeOut(); }
void TFormMain::OnHighScoresWindowHidingComplete(TObject*) { SetScene(gsMenu); }

// ---- help -------------------------------------------------------------------------------

void TFormMain::DrawHelpScene() {
  HelpPages->Draw();
  HelpDoneButton->Draw();
}

void TFormMain::HelpMouseDown(int x, int y, int button) { HelpDoneButton->MouseDown(x, y, button); }
void TFormMain::HelpMouseMove(int x, int y) { HelpDoneButton->MouseMove(x, y); }
void TFormMain::HelpMouseUp(int x, int y) { HelpDoneButton->MouseUp(x, y); }

void TFormMain::OnHelpDoneClick(TObject*) {
  // Help opened outside a level fades to the menu. From a level it switches back without a fade.
  if (SceneBeforeHelp != gsMainGame) {
    FadeToScene(gsMenu);
    return;
  }
  SetScene(gsMainGame);
  // A game that was paused before the menu opened stays paused.
  if (!PausedBeforeMenu) {
    Paused = false;
    ApplyPauseState();
  }
}

// ---- credits ----------------------------------------------------------------------------

void TFormMain::DrawCreditsScene() {
  // The backdrop is chosen by where the options were opened, since the credits lie over the same
  // picture as they did.
  if (OptionsSceneForCredits == gsInGameOptions) {
    if (SceneBeforeMenu == gsMainGame) DrawMainGameScene();
  } else {
    DrawMenuScene();
  }
  DrawScreenDarkener();
  CreditsWindow->Update();
  CreditsWindow->Draw();
  TPoint p = CreditsWindow->Pos();
  DrawCenteredTitle(TextStrings->GameTexts(7), p.X, p.Y);
  CreditLines->Draw();
  CreditsDoneButton->Draw();
}

void TFormMain::OnCreditsWindowPosUpdate(TObject*, TPoint p) {
  CreditLines->Left = p.X + 69;
  CreditLines->Top = p.Y + 77;
  CreditsDoneButton->SetPos(p.X + 149, p.Y + 333);
}

void TFormMain::CreditsMouseDown(int x, int y, int button) {
  CreditsDoneButton->MouseDown(x, y, button);
}
void TFormMain::CreditsMouseMove(int x, int y) { CreditsDoneButton->MouseMove(x, y); }
void TFormMain::CreditsMouseUp(int x, int y) { CreditsDoneButton->MouseUp(x, y); }
void TFormMain::OnCreditsDoneClick(TObject*) { CreditsWindow->StartHiding(); }
void TFormMain::OnCreditsWindowStartShowing(TObject*) { ScreenDarkener->FadeIn(); }

void TFormMain::OnCreditsWindowStartHiding(TObject*) {
  ScreenDarkener->FadeOut();
  // No display mode is compared here, as it is for the options window, because no confirm question
  // follows the credits.
  if (OptionsSceneForCredits == gsInGameOptions && !PausedBeforeMenu) {
    Paused = false;
    ApplyPauseState();
  }
}

void TFormMain::OnCreditsWindowHidingComplete(TObject*) {
  // Closing the credits skips the options window: it leads to the level's scene or to the main
  // menu.
  if (OptionsSceneForCredits == gsInGameOptions) {
    // Back to the scene the in-game menu was opened from.
    if (SceneBeforeMenu == gsMainGame || SceneBeforeMenu == gsObjectiveInfo)
      SetScene(SceneBeforeMenu);
  } else {
    SetScene(gsMenu);
  }
}

// ---- high-score table -------------------------------------------------------------------

void TFormMain::CreateHighScores() {
  HighScores = std::make_unique<THighScores>();
  HighScores->TextStringsComp = TextStrings.get();
  // Clearing has to come before Load, or it would wipe the scores just read. Load takes no path,
  // so the file name must be set by then as well.
  HighScores->Clear();
  HighScores->NormalModeFileName = FolderPaths.SavePath + THighScores::kFileName;
  HighScores->Load();
}

void TFormMain::SubmitHighScore() {
  if (!HighScores || !NameList) return;
  // The score belongs to the player whose save is loaded, whatever the list shows.
  const std::string name = SaveLoaded ? LoadedPlayerName : NameList->CurrentName();
  // A score without a player name is not entered.
  if (name.empty()) return;
  HighScores->Submit(name, JackpotScore ? JackpotScore->TargetValue() : 0);
}

std::pair<std::string, std::string> TFormMain::HighScoreEntry(int n) const {
  // Before the table exists the window can still draw its five rows: entry 1 then reads "1.  - 0".
  if (!HighScores) return {std::string(), "0"};
  return {HighScores->DisplayName(n), HighScores->DisplayScore(n)};
}
