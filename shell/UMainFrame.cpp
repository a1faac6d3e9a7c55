// The frame tick, the mouse and keys by scene, the application's activation and closing.
#include "shell/UMainIncludes.h"

void TFormMain::OmegaTimer1Timer() {
  try {
    MusicBox->Update();
    if (!OmegaScreen1->Ready()) return;
    OmegaScreen1->Clear(0xFF000000u);
    OmegaScreen1->BeginScene();
    OmegaImageList1->BeginBatch();
    DrawScene(GameScene->Value());
    SceneTransition->Update();
    if (CheatMode && OmegaTimer1->TargetFPS == 0 && GameScene->Value() >= 2)
      GlobalGameText->DrawText(20, 10, std::to_string(OmegaTimer1->FrameRate()) + " fps", 0.8f,
                               -1, 255, 0, 0);
    OmegaImageList1->EndBatch();
    OmegaScreen1->EndScene();
    ++FrameCounter;
  } catch (...) {
    // A fault inside one frame is dropped; the next tick draws again.
  }
}

void TFormMain::DrawScene(TGameSceneValues scene) {
  if (RoundDrawScene(scene)) return;
  switch (scene) {
    case gsCompanyLogos: DrawCompanyLogosScene(); break;
    case gsSplash: DrawSplashScene(); break;
    case gsMenu: DrawMenuScene(); break;
    case gsPlayerSelect: DrawPlayerSelectScene(); break;
    case gsMap: DrawMapScene(); break;
    case gsOptions: DrawOptionsScene(); break;
    case gsHighScores: DrawHighScoresScene(); break;
    case gsHelp: DrawHelpScene(); break;
    case gsConfirmWindow: DrawConfirmScene(); break;
    case gsAddPlayer: DrawAddPlayerScene(); break;
    case gsAddInitialPlayer: DrawAddInitialPlayerScene(); break;
    case gsCredits: DrawCreditsScene(); break;
    default: break;  // in-level and story scenes: the round's and the meta-game's
  }
}

void TFormMain::DispatchMouseDown(TGameSceneValues scene, int x, int y, int button) {
  switch (scene) {
    case gsCompanyLogos: CompanyLogosMouseDown(button); return;
    case gsSplash: SplashMouseDown(button); return;
    case gsMenu: MenuMouseDown(x, y, button); return;
    case gsPlayerSelect: PlayerSelectMouseDown(x, y, button); return;
    case gsMap: MapMouseDown(x, y, button); return;
    case gsOptions: OptionsMouseDown(x, y, button); return;
    case gsHighScores: HighScoresMouseDown(x, y, button); return;
    case gsHelp: HelpMouseDown(x, y, button); return;
    case gsConfirmWindow: ConfirmMouseDown(x, y, button); return;
    case gsAddPlayer:
    case gsAddInitialPlayer: AddPlayerMouseDown(x, y, button); return;
    case gsCredits: CreditsMouseDown(x, y, button); return;
    default: break;
  }
  if (scene == gsInGameOptions && !RoundMouseDown(scene, x, y, button))
    OptionsMouseDown(x, y, button);
  else if (scene != gsInGameOptions)
    RoundMouseDown(scene, x, y, button);
}

void TFormMain::DispatchMouseMove(TGameSceneValues scene, int x, int y) {
  switch (scene) {
    case gsMenu: MenuMouseMove(x, y); return;
    case gsPlayerSelect: PlayerSelectMouseMove(x, y); return;
    case gsMap: MapMouseMove(x, y); return;
    case gsOptions: OptionsMouseMove(x, y); return;
    case gsHighScores: HighScoresMouseMove(x, y); return;
    case gsHelp: HelpMouseMove(x, y); return;
    case gsConfirmWindow: ConfirmMouseMove(x, y); return;
    case gsAddPlayer:
    case gsAddInitialPlayer: AddPlayerMouseMove(x, y); return;
    case gsCredits: CreditsMouseMove(x, y); return;
    case gsCompanyLogos:
    case gsSplash: return;
    default: break;
  }
  if (scene == gsInGameOptions && !RoundMouseMove(scene, x, y))
    OptionsMouseMove(x, y);
  else if (scene != gsInGameOptions)
    RoundMouseMove(scene, x, y);
}

void TFormMain::DispatchMouseUp(TGameSceneValues scene, int x, int y, int button) {
  switch (scene) {
    case gsMenu: MenuMouseUp(x, y); return;
    case gsPlayerSelect: PlayerSelectMouseUp(x, y); return;
    case gsMap: MapMouseUp(x, y); return;
    case gsOptions: OptionsMouseUp(x, y); return;
    case gsHighScores: HighScoresMouseUp(x, y); return;
    case gsHelp: HelpMouseUp(x, y); return;
    case gsConfirmWindow: ConfirmMouseUp(x, y); return;
    case gsAddPlayer:
    case gsAddInitialPlayer: AddPlayerMouseUp(x, y); return;
    case gsCredits: CreditsMouseUp(x, y); return;
    case gsCompanyLogos:
    case gsSplash: return;
    default: break;
  }
  if (scene == gsInGameOptions && !RoundMouseUp(scene, x, y, button))
    OptionsMouseUp(x, y);
  else if (scene != gsInGameOptions)
    RoundMouseUp(scene, x, y, button);
}

void TFormMain::WindowToGame(int& x, int& y) {
  // Client pixels to mode pixels, less the bars, then back through the picture's scale.
  double mx = x, my = y;
  int cw = 0, ch = 0;
  Platform.Window().GetClientSize(cw, ch);
  if (cw > 0) mx = mx * OmegaScreen1->Width / cw;
  if (ch > 0) my = my * OmegaScreen1->Height / ch;
  x = RoundHalfEven((mx - OmegaScreen1->PictureLeft) / OmegaScreen1->ScaleX);
  y = RoundHalfEven((my - OmegaScreen1->PictureTop) / OmegaScreen1->ScaleY);
}

void TFormMain::FormMouseDown(int button, int x, int y) {
  if (SceneTransition->IsBusy()) return;
  WindowToGame(x, y);
  DispatchMouseDown(GameScene->Value(), x, y, button);
}

void TFormMain::FormMouseMove(int x, int y) {
  CurrentCursor = crDefault;
  if (SceneTransition->IsBusy()) return;
  WindowToGame(x, y);
  DispatchMouseMove(GameScene->Value(), x, y);
  plat::TCursorKind cursor = plat::TCursorKind::Arrow;
  if (CurrentCursor == crHandPoint) cursor = plat::TCursorKind::Hand;
  if (CurrentCursor == crNone) cursor = plat::TCursorKind::Hidden;
  Platform.Window().SetCursor(cursor);
}

void TFormMain::FormMouseUp(int button, int x, int y) {
  if (SceneTransition->IsBusy()) return;
  WindowToGame(x, y);
  DispatchMouseUp(GameScene->Value(), x, y, button);
}

void TFormMain::FormKeyDown(int& key) {
  if (key == VK_F10) {
    key = 0;
    return;
  }
  if (CheatMode && key == VK_F5) {
    OmegaTimer1->TargetFPS = OmegaTimer1->TargetFPS == 0 ? 33 : 0;
    return;
  }
  // F2 and F3 (cheat mode, in play) and the round's other keys are the round's.
  if ((key == VK_F2 || key == VK_F3) && !CheatMode) return;
  RoundKeyDown(GameScene->Value(), key);
}

void TFormMain::FormKeyPress(uint8_t& key) {
  TGameSceneValues scene = GameScene->Value();
  // Escape in a level is the round's key (RoundKeyDown).
  if (scene == gsAddPlayer || scene == gsAddInitialPlayer) NameInput->KeyPress(key);
}

void TFormMain::SuspendGame() {
  OmegaTimer1->Enabled = false;
  MusicBox->SetVolume(0);
  MusicBox->Update();
  SFXPlayer->SetVolume(0);
  if (VoicePlayer) VoicePlayer->SetVolume(0);
}

void TFormMain::ResumeGame() {
  OmegaTimer1->Enabled = true;
  MusicBox->SetVolume(SaveRecord.MusicOn ? SaveRecord.MusicVolume : 0);
  int sound = SaveRecord.SoundOn ? SaveRecord.SoundVolume : 0;
  SFXPlayer->SetVolume(sound);
  if (VoicePlayer) VoicePlayer->SetVolume(sound);
}

bool TFormMain::IsDisplayModeConfirmOpen() const {
  return GameScene && GameScene->Value() == gsConfirmWindow &&
         (ConfirmKind == 3 || ConfirmKind == 4);
}

void TFormMain::OnApplicationDeactivate() {
  if (IsDisplayModeConfirmOpen()) return;
  SuspendGame();
  Deactivated = true;
  if (OmegaScreen1->FullScreen && GameScene->Value() != gsCompanyLogos && !Timer1->Enabled()) {
    Deactivated = false;
    Timer1->SetEnabled(true);
  }
}

void TFormMain::Timer1Timer() {
  Timer1->SetEnabled(false);
  MinimizeOnWindowed = true;
  SetFullScreen(false, false);
}

void TFormMain::OnApplicationActivate() {
  if (IsDisplayModeConfirmOpen()) return;
  if (Timer1->Enabled()) {
    Timer1->SetEnabled(false);
    Deactivated = true;
  }
  if (!Deactivated) return;
  ResumeGame();
  Deactivated = false;
  if (GameScene->Value() != gsCompanyLogos && SaveRecord.FullScreen && !OmegaScreen1->FullScreen)
    SetFullScreen(true, false);
}

void TFormMain::OnApplicationRestore() {
  if (IsDisplayModeConfirmOpen()) return;
  ResumeGame();
  if (GameScene->Value() != gsCompanyLogos && SaveRecord.FullScreen && !OmegaScreen1->FullScreen)
    SetFullScreen(true, false);
}

bool TFormMain::FormCloseQuery() {
  if (StartupFailed || !GameScene) return true;
  // An open tutorial page or tool tip is first closed as by its OK button.
  if (GameScene->Value() == gsTutorial && TutorialOKButton->OnClick)
    TutorialOKButton->OnClick(TutorialOKButton.get());
  else if (GameScene->Value() == gsTutorialToolTip && ToolTipOKButton->OnClick)
    ToolTipOKButton->OnClick(ToolTipOKButton.get());
  if (GameScene->Value() == gsMainGame) {
    PausedBeforeConfirm = Paused;
    Paused = true;
    ApplyPauseState();
    SetScene(gsConfirmWindow);
    ShowConfirm(8, pbOK, nbCancel);
    return false;
  }
  return true;
}

void TFormMain::FormClose() {
  if (Closed) return;
  Closed = true;
  if (StartupFailed || !GameScene) return;
  MusicBox->StopAll();
  SFXPlayer->StopAll();
  if (VoicePlayer) VoicePlayer->StopAll();
  SubmitHighScore();
#ifdef JW_HAS_BUYSLOTS
  TGameSceneValues scene = GameScene->Value();
  if (BuySlots && (scene == gsMainGame || scene == gsInGameMenu || scene == gsInGameOptions ||
                   (scene == gsConfirmWindow && ConfirmKind == 8)))
    BuySlots->RevertLevelGains();
#endif
  // A failed write keeps the previous save and does not stop the rest of the close.
  if (SaveLoaded) SavePlayerGame(true);
  NameList->SaveToFile();
  OmegaTimer1->Enabled = false;
}

void TFormMain::HandlePlatformEvent(const plat::TPlatformEvent& e) {
  switch (e.Kind) {
    case plat::TEventKind::MouseDown: FormMouseDown(e.Button, e.X, e.Y); break;
    case plat::TEventKind::MouseMove: FormMouseMove(e.X, e.Y); break;
    case plat::TEventKind::MouseUp: FormMouseUp(e.Button, e.X, e.Y); break;
    case plat::TEventKind::KeyDown: {
      int key = e.Key;
      FormKeyDown(key);
      // Backspace and Enter arrive as keys only; they are typed characters too.
      if (key == VK_BACK || key == VK_RETURN) {
        uint8_t ch = static_cast<uint8_t>(key);
        FormKeyPress(ch);
      }
      break;
    }
    case plat::TEventKind::Char: {
      uint8_t ch = e.Char;
      if (ch == VK_BACK || ch == VK_RETURN || ch == VK_ESCAPE) break;  // taken as keys
      FormKeyPress(ch);
      break;
    }
    case plat::TEventKind::FocusLost: OnApplicationDeactivate(); break;
    case plat::TEventKind::FocusGained: OnApplicationActivate(); break;
    case plat::TEventKind::Restored: OnApplicationRestore(); break;
    case plat::TEventKind::Resized: FormResize(); break;
    default: break;  // close requests and quitting are the loop's
  }
}

bool TFormMain::PumpTimers() {
  Timer1->Pump();
  return OmegaTimer1->Pump();
}
