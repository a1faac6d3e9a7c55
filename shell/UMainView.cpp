// What the window shows of itself to the drivers and the tests, and the small commands they
// give it beside the frame tick and the platform events.
#include "platform/PictureDecodePool.h"
#include "shell/UMainIncludes.h"

// Fills a fresh TView and returns it by value, so the caller holds a picture of one moment and no
// handle on the form. Parts that may not have been made yet are tested for null, and their fields
// then keep the defaults of TView.
TFormMain::TView TFormMain::View() const {
  TView v;
  if (GameScene) v.Scene = Scene();
  if (SceneTransition) {
    v.TransitionBusy = SceneTransition->IsBusy();
    v.TransitionActive = SceneTransition->Active();
    v.TransitionClosing = SceneTransition->Closing();
    v.TransitionTarget = SceneTransition->Target();
    v.TransitionHeldFrames = SceneTransition->HeldFrames();
  }
  v.StartupFailed = StartupFailed;
  v.TerminateRequested = TerminateRequested;
  v.Closed = Closed;
  v.CloseRequested = CloseRequested;
  v.QuitRequested = QuitRequested;
  // GameScene is made early in CreateGameComponents, so true here does not tell that the later
  // parts were reached.
  v.ComponentsCreated = GameScene != nullptr;
  v.FrameTimerEnabled = OmegaTimer1 && OmegaTimer1->Enabled;
  v.FrameCounter = FrameCounter;
  v.FrameFaultCount = FrameFaultCount;
  v.FolderPaths = FolderPaths;
  v.SaveRecord = SaveRecord;
  v.DefaultSaveRecord = DefaultSaveRecord;
  v.SaveLoaded = SaveLoaded;
  v.LoadedPlayerName = LoadedPlayerName;
  v.OwnMessageText = OwnMessageText;
  v.OwnMessageButton = OwnMessageButton;
  v.LateImagesLoaded = LateImagesLoaded;
  v.BulkLoadRunning = BulkLoadRunning;
  // The queue object itself is the sign: this stays true after its pictures are ready, until the
  // queue is dropped.
  v.SceneDecodeRunning = SceneDecodeQueue != nullptr;
  v.FailedImageCount = FailedImageCount;
  if (LoadingBar) {
    v.LoadingFinished = LoadingBar->LoadingFinished();
    v.LoadedCount = LoadingBar->LoadedCount();
    v.ImageCountToLoad = LoadingBar->ImageCountToLoad;
  }
  if (CompanyLogos) v.LogoCount = CompanyLogos->LogoCount();
  v.CheatMode = CheatMode;
  v.ReducedEffects = ReducedEffects;
  v.StartInFullScreen = StartInFullScreen;
  v.StartFullScreenDone = StartFullScreenDone;
  v.RunInWindowedMode = RunInWindowedMode;
  if (OmegaScreen1) {
    v.FullScreen = OmegaScreen1->FullScreen;
    v.ScreenWidth = OmegaScreen1->Width;
    v.ScreenHeight = OmegaScreen1->Height;
    v.ScaleX = OmegaScreen1->ScaleX;
    v.ScaleY = OmegaScreen1->ScaleY;
    v.PictureLeft = OmegaScreen1->PictureLeft;
    v.PictureTop = OmegaScreen1->PictureTop;
  }
  if (MusicBox) v.MusicVolume = MusicBox->Volume();
  if (SFXPlayer) v.SoundVolume = SFXPlayer->Volume();
  if (VoicePlayer) v.VoiceVolume = VoicePlayer->Volume();
  if (Context) {
    v.BoardPlace = Context->BoardPlace;
    v.Cursor = Context->Cursor;
  }
  return v;
}

void TFormMain::PumpWindowTimer() {
  Timer1->Pump();
}

// A 0 also stands for a missing or stopped timer. FrameTimerEnabled in the view tells that case
// apart.
uint64_t TFormMain::MicrosUntilFrame() const {
  return OmegaTimer1 && OmegaTimer1->Enabled ? OmegaTimer1->MicrosUntilDue() : 0;
}

// Reads and clears in one step, so one request is reported once and the next call returns false
// unless the flag was set again.
bool TFormMain::TakeCloseRequest() {
  const bool asked = CloseRequested;
  CloseRequested = false;
  return asked;
}

// Needs SceneTransition, which CreateGameComponents makes only after the texts have loaded.
void TFormMain::CancelTransition() {
  SceneTransition->Cancel();
}

// The callback edits the live record in place. Nothing is applied to sound or screen here.
void TFormMain::ChangeSaveRecord(const std::function<void(TPlayerSaveRecord&)>& change) {
  change(SaveRecord);
}

void TFormMain::SetCursor(int16_t cursor) {
  if (Context) Context->Cursor = cursor;
}

// Unhooks OnGameSceneChanged, so later scene values trigger no scene action.
void TFormMain::IgnoreSceneChanges() {
  GameScene->OnChanged = nullptr;
}

void TFormMain::DropSceneDecode() {
  SceneDecodeQueue.reset();
}

// False also covers having no queue at all, as after DropSceneDecode, so it does not prove that
// the time ran out.
bool TFormMain::WaitSceneDecode(uint64_t micros) {
  return SceneDecodeQueue && SceneDecodeQueue->AllReady(micros);
}
