// The windows the main menu opens: options, high scores, help and credits.
#include <algorithm>
#include <string>

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/ScreenDarkenerClass.h"
#include "foundation/TextStringsClass.h"
#include "foundation/VoicePlayerClass.h"
#include "shell/FrontEnd.h"
#include "shell/FrontEndComponents.h"
#include "shell/PlayerSaveRecord.h"

namespace {

// Draws and drives the options, high-score, help and credits screens. Except for help, which has
// no sliding window, they share one path: the position handler moves the controls along with the
// window, OK starts hiding it, the darkener fades with it, and the hiding-complete handler chooses
// the next scene. Option values travel from SaveRecord into the widgets and back on OK, while
// volume changes are heard at once. Options and credits can also open over a level, so the
// window's Tag and OptionsSceneForCredits remember where to return.
constexpr float kScoreScale = 0.7f;

void DrawPlainImage(const std::string& name, int x, int y) {
  DrawImage(name, x, y, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
}

}  // namespace

// Centres the text in a strip 342 wide that starts 45 right of x: a title 100 wide begins at x +
// 45 + 121. It is measured at 0.6, the scale it is drawn at; a different scale in one of the calls
// would shift it off centre.
void TFrontEnd::DrawCenteredTitle(const std::string& text, int x, int y) {
  int32_t w = ctx_.GameText.TextWidth(text, 0, 0.6f);
  ctx_.GameText.DrawText(x + 45 + (342 - w) / 2, y + 27, text, 0.6f, 0, 255, 0, 3);
}

// ---- options ----------------------------------------------------------------------------

void TFrontEnd::LoadOptionsWidgets() {
  // Counterpart of StoreOptionsWidgets. A setting handled there but not here would be overwritten
  // on OK with whatever its widget happened to hold.
  SoundCheckBox->Checked = ctx_.SaveRecord.SoundOn;
  MusicCheckBox->Checked = ctx_.SaveRecord.MusicOn;
  // Set by hand because assigning Checked does not fire the check box's OnClick, which otherwise
  // keeps the bar in step.
  SoundVolumeBar->Enabled = SoundCheckBox->Checked;
  MusicVolumeBar->Enabled = MusicCheckBox->Checked;
  SoundVolumeBar->SetPositionNow(ctx_.SaveRecord.SoundVolume);
  MusicVolumeBar->SetPositionNow(ctx_.SaveRecord.MusicVolume);
  FullscreenCheckBox->Checked = ctx_.SaveRecord.FullScreen;
  TutorialCheckBox->Checked = ctx_.SaveRecord.TutorialEnabled;
}

void TFrontEnd::StoreOptionsWidgets() {
  ctx_.SaveRecord.SoundOn = SoundCheckBox->Checked;
  ctx_.SaveRecord.MusicOn = MusicCheckBox->Checked;
  // The positions are stored even when sound or music is off, so switching it on again brings back
  // the former volume.
  ctx_.SaveRecord.SoundVolume = SoundVolumeBar->Position();
  ctx_.SaveRecord.MusicVolume = MusicVolumeBar->Position();
  ctx_.SaveRecord.FullScreen = FullscreenCheckBox->Checked;
  ctx_.SaveRecord.TutorialEnabled = TutorialCheckBox->Checked;
}

void TFrontEnd::DrawOptionsScene() {
  DrawMenuScene();
  DrawScreenDarkener();
  DrawOptionsWindow();
}

void TFrontEnd::DrawInGameOptionsScene() {
  if (OnDrawLevelBehindMenu) OnDrawLevelBehindMenu();
  DrawScreenDarkener();
  DrawOptionsWindow();
}

// The tag decides where closing leads: LeaveOptionsByTag knows "MENU_OPTIONS" and "INGAME_OPTIONS"
// and leaves the scene alone for other values.
void TFrontEnd::ShowOptionsWindow(const std::string& tag) {
  OptionsWindow->SetTag(tag);
  OptionsWindow->StartShowing();
}

// Update comes first so that controls moved by the position handler are drawn along with the
// window in the same frame.
void TFrontEnd::DrawOptionsWindow() {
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

// The sound and music rows are 46 pixels apart, at 63 and 109. Their bars sit 4 lower than the
// buttons beside them, at 67 and 113; moving a row means changing its check box, both buttons and
// the bar together.
void TFrontEnd::OnOptionsWindowPosUpdate(TPoint p) {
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

// The volume bars get no mouse input from these handlers; the volume changes through the minus and
// plus buttons.
void TFrontEnd::OptionsMouseDown(int x, int y, int button) {
  for (TGameButton* b :
       {CreditsButton.get(), OptionsOKButton.get(), SoundVolumeMinusButton.get(),
        SoundVolumePlusButton.get(), MusicVolumeMinusButton.get(), MusicVolumePlusButton.get()})
    b->MouseDown(x, y, button);
  for (TGameCheckBox* c :
       {MusicCheckBox.get(), SoundCheckBox.get(), FullscreenCheckBox.get(), TutorialCheckBox.get()})
    c->MouseDown(x, y, button);
}

// Needed for clicks as well as looks: a check box reacts to a press by the hover state its last
// MouseMove left.
void TFrontEnd::OptionsMouseMove(int x, int y) {
  for (TGameButton* b :
       {CreditsButton.get(), OptionsOKButton.get(), SoundVolumeMinusButton.get(),
        SoundVolumePlusButton.get(), MusicVolumeMinusButton.get(), MusicVolumePlusButton.get()})
    b->MouseMove(x, y);
  for (TGameCheckBox* c :
       {MusicCheckBox.get(), SoundCheckBox.get(), FullscreenCheckBox.get(), TutorialCheckBox.get()})
    c->MouseMove(x, y);
}

// Check boxes are left out because they toggle on the press and have no release handler.
void TFrontEnd::OptionsMouseUp(int x, int y) {
  for (TGameButton* b :
       {CreditsButton.get(), OptionsOKButton.get(), SoundVolumeMinusButton.get(),
        SoundVolumePlusButton.get(), MusicVolumeMinusButton.get(), MusicVolumePlusButton.get()})
    b->MouseUp(x, y);
}

// Stepping the volume also switches sound on. The click handler is called directly, after the bar
// and the check mark are set, because it reads both to enable the bar and apply the volume.
void TFrontEnd::OnSoundVolumeMinusClick() {
  SoundVolumeBar->SetPosition(SoundVolumeBar->Position() - 10);
  SoundCheckBox->Checked = true;
  OnSoundCheckBoxClick();
}

void TFrontEnd::OnSoundVolumePlusClick() {
  SoundVolumeBar->SetPosition(SoundVolumeBar->Position() + 10);
  SoundCheckBox->Checked = true;
  OnSoundCheckBoxClick();
}

void TFrontEnd::OnMusicVolumeMinusClick() {
  MusicVolumeBar->SetPosition(MusicVolumeBar->Position() - 10);
  MusicCheckBox->Checked = true;
  OnMusicCheckBoxClick();
}

void TFrontEnd::OnMusicVolumePlusClick() {
  MusicVolumeBar->SetPosition(MusicVolumeBar->Position() + 10);
  MusicCheckBox->Checked = true;
  OnMusicCheckBoxClick();
}

// Applies the volume at once as a preview; the record changes on OK. Switched off, the players get
// 0 while the bar keeps its position. Voices follow the sound volume and may be absent.
void TFrontEnd::OnSoundCheckBoxClick() {
  SoundVolumeBar->Enabled = SoundCheckBox->Checked;
  int v = SoundCheckBox->Checked ? SoundVolumeBar->Position() : 0;
  ctx_.Sounds.SetVolume(v);
  if (TVoicePlayer* voices = ctx_.Voices()) voices->SetVolume(v);
}

void TFrontEnd::OnMusicCheckBoxClick() {
  MusicVolumeBar->Enabled = MusicCheckBox->Checked;
  ctx_.Music.SetVolume(MusicCheckBox->Checked ? MusicVolumeBar->Position() : 0);
}

// Storing comes first: the sound hook takes no arguments, and the start-hiding handler compares
// the record's FullScreen with the actual mode.
void TFrontEnd::OnOptionsOKClick() {
  StoreOptionsWidgets();
  if (OnApplySoundSettings) OnApplySoundSettings();
  OptionsWindow->StartHiding();
}

void TFrontEnd::OnOptionsWindowStartShowing() {
  ctx_.Darkener.FadeIn();
}

void TFrontEnd::OnOptionsWindowStartHiding() {
  ctx_.Darkener.FadeOut();
  // With the screen mode unchanged, the level resumes as soon as the window starts to leave. With
  // a changed mode the confirm dialog comes next, so the level is not resumed here.
  if (ctx_.Scene() == gsInGameOptions && IsFullScreen() == ctx_.SaveRecord.FullScreen &&
      OnResumeLevel)
    OnResumeLevel();
}

// A record that disagrees with the actual screen mode means the player asked for a change. With
// FullScreen true in the record and a windowed screen, the confirm dialog opens instead of leaving
// the options.
void TFrontEnd::OnOptionsWindowHidingComplete() {
  if (IsFullScreen() == ctx_.SaveRecord.FullScreen) {
    LeaveOptionsByTag(OptionsWindow->Tag);
    return;
  }
  bool inGame = OptionsWindow->Tag == "INGAME_OPTIONS";
  ctx_.SetScene(gsConfirmWindow);
  ShowConfirm(inGame ? ckPlayDisplayMode : ckMenuDisplayMode, pbOK, nbCancel);
}

// Used when the options close without a mode change and again after the mode dialog has been
// answered, so both ways end in the same place.
void TFrontEnd::LeaveOptionsByTag(const std::string& tag) {
  if (tag == "MENU_OPTIONS") {
    ctx_.SetScene(gsMenu);
  } else if (tag == "INGAME_OPTIONS") {
    if (OnReturnToLevel) OnReturnToLevel();
  }
}

void TFrontEnd::OnCreditsButtonClick() {
  // Taken before the scene changes, or it would hold gsCredits and an in-game visit would be drawn
  // over the menu and end there.
  OptionsSceneForCredits = ctx_.Scene();
  ctx_.SetScene(gsCredits);
  CreditsWindow->StartShowing();
  CreditLines->Start();
}

// ---- high scores ------------------------------------------------------------------------

void TFrontEnd::DrawHighScoresScene() {
  DrawMenuScene();
  DrawScreenDarkener();
  HighScoresWindow->Update();
  HighScoresWindow->Draw();
  HighScoresOKButton->Draw();
  TPoint p = HighScoresWindow->Pos();
  DrawCenteredTitle(ctx_.Texts.GameTexts(5), p.X, p.Y);
  // The four lines share the offsets of the first four rows, 95, 140, 185 and 230; the fifth row,
  // at 275, has none.
  for (int i = 1; i <= 4; ++i) DrawPlainImage("HighScoreLine", p.X + 52, p.Y + 50 + 45 * i);
  // Each entry's number, name and score stand in columns; the text is the line's, cut as
  // the line would be.
  for (int n = 1; n <= 5; ++n) {
    const THighScoreRow row = HighScoreRow(n, p.X);
    const int32_t y = p.Y + 50 + 45 * n;
    ctx_.GameText.DrawText(row.RankX, y, row.Rank, kScoreScale, -1, 215, 0, 3);
    ctx_.GameText.DrawText(row.NameX, y, row.Name, kScoreScale, -1, 215, row.ScoreX - row.NameX, 3);
    ctx_.GameText.DrawText(row.ScoreX, y, row.Score, kScoreScale, -1, 215, 0, 3);
  }
}

// Drops letters from the end until number, name and score fit into 220 together. If the number
// part takes 20 and the score part 60, the name has 140: one of 150 with letters 10 wide loses its
// last letter and gains "..". The dots are not counted in the room. With no room left the name
// shrinks to just the dots.
std::string TFrontEnd::HighScoreShownName(int n, std::string name, const std::string& score) const {
  auto width = [&](const std::string& t) { return ctx_.GameText.TextWidth(t, -1, kScoreScale); };
  const int32_t room = 220 - width(std::to_string(n) + ". ") - width(" - " + score);
  bool cut = false;
  while (!name.empty() && width(name) > room) {
    name.pop_back();
    cut = true;
  }
  if (cut) name += "..";
  return name;
}

// Gives the entry as one text, such as "1. Ann - 500", with the name already shortened.
std::string TFrontEnd::HighScoreLine(int n, std::string name, const std::string& score) const {
  return std::to_string(n) + ". " + HighScoreShownName(n, std::move(name), score) + " - " + score;
}

TFrontEnd::THighScoreRow TFrontEnd::HighScoreRow(int n, int32_t windowX) const {
  auto width = [&](const std::string& t) { return ctx_.GameText.TextWidth(t, -1, kScoreScale); };
  // The rows start 83 pixels into the 406-pixel window. Letters stand half a cell left of
  // the pen, so the score's pen ends that much further right for the row's letters to end
  // as far from the window's right edge as they begin from its left.
  const int32_t shift = RoundHalfEven(kScoreScale / 2.0 * ctx_.GameText.OrigLetterWidth);
  const int32_t left = windowX + 83, right = windowX + 406 - 83 + 2 * shift;
  // The widest of the five numbers sets the column, so numbers end at the same x and names start
  // at the same x. If "1." is 10 wide and the widest is 14, the first number starts 4 further
  // right.
  int32_t rankRoom = 0;
  for (int k = 1; k <= 5; ++k) rankRoom = std::max(rankRoom, width(std::to_string(k) + "."));
  auto [name, score] = HighScoreEntry(n);
  THighScoreRow row;
  row.Rank = std::to_string(n) + ".";
  row.RankX = left + rankRoom - width(row.Rank);
  row.NameX = left + rankRoom + width(" ");
  row.Name = HighScoreShownName(n, name, score);
  row.Score = score;
  // Subtracting the width lines the scores up at their right ends, whatever their number of
  // digits.
  row.ScoreX = right - width(score);
  return row;
}

void TFrontEnd::OnHighScoresWindowPosUpdate(TPoint p) {
  HighScoresOKButton->SetPos(p.X + 149, p.Y + 333);
}

void TFrontEnd::HighScoresMouseDown(int x, int y, int button) {
  HighScoresOKButton->MouseDown(x, y, button);
}
void TFrontEnd::HighScoresMouseMove(int x, int y) {
  HighScoresOKButton->MouseMove(x, y);
}
void TFrontEnd::HighScoresMouseUp(int x, int y) {
  HighScoresOKButton->MouseUp(x, y);
}
void TFrontEnd::OnHighScoresOKClick() {
  HighScoresWindow->StartHiding();
}
void TFrontEnd::OnHighScoresWindowStartShowing() {
  ctx_.Darkener.FadeIn();
}
void TFrontEnd::OnHighScoresWindowStartHiding() {
  ctx_.Darkener.FadeOut();
}
void TFrontEnd::OnHighScoresWindowHidingComplete() {
  ctx_.SetScene(gsMenu);
}

// ---- help -------------------------------------------------------------------------------

void TFrontEnd::DrawHelpScene() {
  // The help pages stand in for a backdrop, without menu or darkener, and the dust hook runs last
  // so that it lands on top.
  HelpPages->Draw();
  HelpDoneButton->Draw();
  if (OnDrawScreenDust) OnDrawScreenDust();
}

void TFrontEnd::HelpMouseDown(int x, int y, int button) {
  HelpDoneButton->MouseDown(x, y, button);
}
void TFrontEnd::HelpMouseMove(int x, int y) {
  HelpDoneButton->MouseMove(x, y);
}
void TFrontEnd::HelpMouseUp(int x, int y) {
  HelpDoneButton->MouseUp(x, y);
}

// Opened from the game, help switches straight back and then resumes the level; opened from
// elsewhere, it fades to the menu.
void TFrontEnd::OnHelpDoneClick() {
  if (SceneBeforeHelp != gsMainGame) {
    ctx_.FadeToScene(gsMenu);
    return;
  }
  ctx_.SetScene(gsMainGame);
  if (OnResumeLevel) OnResumeLevel();
}

// ---- credits ----------------------------------------------------------------------------

void TFrontEnd::DrawCreditsScene() {
  // The backdrop follows the scene recorded when the credits button was clicked.
  if (OptionsSceneForCredits == gsInGameOptions) {
    if (OnDrawLevelBehindCredits) OnDrawLevelBehindCredits();
  } else {
    DrawMenuScene();
  }
  DrawScreenDarkener();
  CreditsWindow->Update();
  CreditsWindow->Draw();
  TPoint p = CreditsWindow->Pos();
  DrawCenteredTitle(ctx_.Texts.GameTexts(7), p.X, p.Y);
  CreditLines->Draw();
  CreditsDoneButton->Draw();
}

// The credit lines have no SetPos call here; their Left and Top are moved directly, so they travel
// with the window like the button.
void TFrontEnd::OnCreditsWindowPosUpdate(TPoint p) {
  CreditLines->Left = p.X + 69;
  CreditLines->Top = p.Y + 77;
  CreditsDoneButton->SetPos(p.X + 149, p.Y + 333);
}

void TFrontEnd::CreditsMouseDown(int x, int y, int button) {
  CreditsDoneButton->MouseDown(x, y, button);
}
void TFrontEnd::CreditsMouseMove(int x, int y) {
  CreditsDoneButton->MouseMove(x, y);
}
void TFrontEnd::CreditsMouseUp(int x, int y) {
  CreditsDoneButton->MouseUp(x, y);
}
void TFrontEnd::OnCreditsDoneClick() {
  CreditsWindow->StartHiding();
}
void TFrontEnd::OnCreditsWindowStartShowing() {
  ctx_.Darkener.FadeIn();
}

void TFrontEnd::OnCreditsWindowStartHiding() {
  ctx_.Darkener.FadeOut();
  // The level resumes while the credits are still sliding away; the scene itself changes once they
  // have hidden.
  if (OptionsSceneForCredits == gsInGameOptions && OnResumeLevel) OnResumeLevel();
}

// Leads past the options window, straight to the level or the menu.
void TFrontEnd::OnCreditsWindowHidingComplete() {
  if (OptionsSceneForCredits == gsInGameOptions) {
    // Back to the scene the in-game menu was opened from.
    if (OnReturnToLevel) OnReturnToLevel();
  } else {
    ctx_.SetScene(gsMenu);
  }
}

// ---- high-score table -------------------------------------------------------------------

std::pair<std::string, std::string> TFrontEnd::HighScoreEntry(int n) const {
  return {HighScores->DisplayName(n), HighScores->DisplayScore(n)};
}

// Without a hook the screen counts as windowed, so a record asking for full screen then brings up
// the mode dialog.
bool TFrontEnd::IsFullScreen() const {
  return OnFullScreenQuestion && OnFullScreenQuestion();
}
