// The frame tick, the mouse and keys by scene, the application's activation and closing.
#include <exception>

#include "foundation/ErrorLog.h"
#include "platform/FrameProfile.h"
#include "shell/UMainIncludes.h"

void TFormMain::OmegaTimer1Timer() {
  try {
    {
      const plat::TFramePartTimer part(plat::TFramePart::Music);
      MusicBox->Update();
    }
    if (!OmegaScreen1->Ready()) return;
    OmegaScreen1->Clear(0xFF000000u);
    OmegaScreen1->BeginScene();
    OmegaImageList1->BeginBatch();
    {
      const plat::TFramePartTimer part(plat::TFramePart::Draw);
      SceneTable.Draw(GameScene->Value());
    }
    {
      const plat::TFramePartTimer part(plat::TFramePart::Transition);
      SceneTransition->Update();
    }
    if (CheatMode && OmegaTimer1->TargetFPS == 0 && GameScene->Value() >= 2)
      GlobalGameText->DrawText(20, 10, std::to_string(OmegaTimer1->FrameRate()) + " fps", 0.8f, -1,
                               255, 0, 0);
    {
      const plat::TFramePartTimer part(plat::TFramePart::Finish);
      OmegaImageList1->EndBatch();
    }
    {
      const plat::TFramePartTimer part(plat::TFramePart::Present);
      OmegaScreen1->EndScene();
    }
    ++FrameCounter;
    plat::EndProfiledFrame();
  } catch (const std::exception& e) {
    ReportFrameFault(e.what());
  } catch (...) {
    ReportFrameFault("an exception that is not a std::exception");
  }
}

void TFormMain::ReportFrameFault(const std::string& message) {
  // The frame is given up; the next tick draws again.
  if (FrameFaultCount++ == 0)
    AppendErrorLog(FolderPaths.SavePath,
                   "Frame " + std::to_string(FrameCounter) + ", scene " +
                       std::to_string(int(GameScene ? GameScene->Value() : 0)) + ": " + message);
  if (OnFrameFault) OnFrameFault(message);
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
  SceneTable.MouseDown(GameScene->Value(), x, y, button);
}

void TFormMain::FormMouseMove(int x, int y) {
  if (!Context) return;
  Context->Cursor = crDefault;
  if (SceneTransition->IsBusy()) return;
  WindowToGame(x, y);
  SceneTable.MouseMove(GameScene->Value(), x, y);
  plat::TCursorKind cursor = plat::TCursorKind::Arrow;
  if (Context->Cursor == crHandPoint) cursor = plat::TCursorKind::Hand;
  if (Context->Cursor == crNone) cursor = plat::TCursorKind::Hidden;
  Platform.Window().SetCursor(cursor);
}

void TFormMain::FormMouseUp(int button, int x, int y) {
  if (SceneTransition->IsBusy()) return;
  WindowToGame(x, y);
  SceneTable.MouseUp(GameScene->Value(), x, y, button);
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
  // F2 and F3 work in cheat mode only; the scene takes the rest (Escape in a level).
  if ((key == VK_F2 || key == VK_F3) && !CheatMode) return;
  SceneTable.KeyDown(GameScene->Value(), key);
}

void TFormMain::FormKeyPress(uint8_t& key) {
  SceneTable.KeyPress(GameScene->Value(), key);
}

void TFormMain::SuspendGame() {
  OmegaTimer1->Enabled = false;
  MusicBox->SetVolume(0);
  MusicBox->Update();
  SFXPlayer->SetVolume(0);
  VoicePlayer->SetVolume(0);
}

void TFormMain::ResumeGame() {
  MinimizeAsked = false;
  OmegaTimer1->Enabled = true;
  MusicBox->SetVolume(SaveRecord.MusicOn ? SaveRecord.MusicVolume : 0);
  int sound = SaveRecord.SoundOn ? SaveRecord.SoundVolume : 0;
  SFXPlayer->SetVolume(sound);
  VoicePlayer->SetVolume(sound);
}

bool TFormMain::IsDisplayModeConfirmOpen() const {
  return GameScene && FrontEndPart && GameScene->Value() == gsConfirmWindow &&
         (FrontEndPart->View().ConfirmKind == ckMenuDisplayMode ||
          FrontEndPart->View().ConfirmKind == ckPlayDisplayMode);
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
  MinimizeAsked = true;
  SetFullScreen(false, false);
}

void TFormMain::OnApplicationActivate() {
  if (IsDisplayModeConfirmOpen()) return;
  if (Timer1->Enabled()) {
    Timer1->SetEnabled(false);
    Deactivated = true;
  }
  // With nothing to minimise the window (no window manager) no restore will come: coming
  // back to the window resumes as the restore would.
  if (MinimizeAsked && !Platform.Window().Minimized()) Deactivated = true;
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
  if (StartupFailed || !RoundPart) return true;
  // An open tutorial page or tool tip is first closed as by its OK button.
  RoundPart->CloseTutorialForMenu();
  if (GameScene->Value() == gsMainGame) {
    RoundPart->PauseForCloseQuestion();
    SetScene(gsConfirmWindow);
    FrontEndPart->ShowConfirm(ckCloseInPlay, pbOK, nbCancel);
    return false;
  }
  return true;
}

void TFormMain::FormClose() {
  if (Closed) return;
  Closed = true;
  if (StartupFailed || !RoundPart) return;
  MusicBox->StopAll();
  SFXPlayer->StopAll();
  VoicePlayer->StopAll();
  SubmitHighScore();
  if (RoundPart->InPlay(FrontEndPart->View().ConfirmKind)) BuySlots->RevertLevelGains();
  // Closed on the map right after a new game: the old stickers are not the new game's.
  FrontEndPart->RestoreStickersAfterNewGame();
  // A failed write keeps the previous save and does not stop the rest of the close.
  if (SaveLoaded) SavePlayerGame(true);
  FrontEndPart->SavePlayerList();
  OmegaTimer1->Enabled = false;
}

void TFormMain::HandlePlatformEvent(const plat::TPlatformEvent& e) {
  switch (e.Kind) {
    case plat::TEventKind::MouseDown:
      FormMouseDown(e.Button, e.X, e.Y);
      break;
    case plat::TEventKind::MouseMove:
      FormMouseMove(e.X, e.Y);
      break;
    case plat::TEventKind::MouseUp:
      FormMouseUp(e.Button, e.X, e.Y);
      break;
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
    case plat::TEventKind::FocusLost:
      OnApplicationDeactivate();
      break;
    case plat::TEventKind::FocusGained:
      OnApplicationActivate();
      break;
    case plat::TEventKind::Restored:
      OnApplicationRestore();
      break;
    case plat::TEventKind::Resized:
      FormResize();
      break;
    default:
      break;  // close requests and quitting are the loop's
  }
}

bool TFormMain::PumpTimers() {
  Timer1->Pump();
  return OmegaTimer1->Pump();
}
