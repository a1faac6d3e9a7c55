// Scene switching: the leave action of the old scene and the enter action of the new one, the
// picture sets the scenes ask for, and the start-up screens (logos and splash).
#include "platform/FrameProfile.h"
#include "shell/UMainIncludes.h"

TGameSceneValues TFormMain::Scene() const {
  return GameScene->Value();
}

void TFormMain::SetScene(TGameSceneValues scene) {
  GameScene->SetValue(scene);
}

void TFormMain::FadeToScene(TGameSceneValues scene) {
  StartSceneDecode(scene);
  SceneTransition->StartSwitch(GameScene->Value(), scene);
}

void TFormMain::OnGameSceneChanged(TGameSceneValues oldScene, TGameSceneValues newScene) {
  const plat::TFramePartTimer part(plat::TFramePart::SceneSwitch);
  if (OnSceneLog) OnSceneLog(oldScene, newScene);
  SceneTable.Leave(oldScene, newScene);
  SceneTable.Enter(newScene, oldScene);
}

void TFormMain::LoadPictures(TScenePictures set) {
  switch (set) {
    case spMenu:
      LoadMenuImages();
      break;
    case spStory:
      LoadStoryImages();
      break;
    case spEnding:
      LoadEndingImages();
      break;
    default:
      break;  // the start screens load at start-up, the map background on first use
  }
}

void TFormMain::FreePictures(TScenePictures set) {
  switch (set) {
    case spStartScreens:
      FreeLogoImages();
      FreeSplashImages();
      break;
    case spMenu:
      FreeMenuImages();
      FreeUpgradeSceneImages();
      FreeChapterBGImages();
      break;
    case spMapBackground:
      FreeMapBackground();
      break;
    case spStory:
      FreeStoryImages();
      break;
    case spEnding:
      FreeEndingImages();
      break;
  }
}

void TFormMain::OnSceneTransitionStartToSwitch(TGameSceneValues oldScene,
                                               TGameSceneValues newScene) {
  SceneTable.StartLeaving(oldScene, newScene);
}

void TFormMain::OnSceneTransitionSceneSwitch(TGameSceneValues newScene) {
  GameScene->SetValue(newScene);
}

// ---- logos ------------------------------------------------------------------------------

void TFormMain::DrawCompanyLogosScene() {
  if (StartInFullScreen && !StartFullScreenDone) {
    StartFullScreenDone = true;
    SetFullScreen(true, true);
  }
  TakeLogoImages(false);
  CompanyLogos->Draw();
  // From the second frame on the splash's pictures are decoded on the workers; the logos stay
  // until they are ready (or the hold gives up), so that the splash's first frame only adds them.
  if (!SplashDecodeStarted && FrameCounter > 0 && !SceneDecodeQueue && !SceneTransition->Active()) {
    SplashDecodeStarted = true;
    StartSceneDecode(gsSplash);
  }
  if (CompanyLogos->IsFinished() && (!SplashDecodeStarted || SceneDecodeReady(gsSplash))) {
    TakeLogoImages(true);
    MusicBox->SelectTrack(0);
    MusicBox->SetVolume(50);
    LoadSplashImages();
    SceneDecodeQueue.reset();
    SetScene(gsSplash);
  }
}

void TFormMain::CompanyLogosMouseDown(int) {
  CompanyLogos->SkipLogo();
}

// ---- splash -----------------------------------------------------------------------------

void TFormMain::DrawSplashScene() {
  DrawImage("SplashBG", 0, 0, 0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
  // The bar's last step comes one frame after the last picture.
  if (LateImagesLoaded && !BulkLoadRunning && !LoadingBar->LoadingFinished() &&
      (LoadingBar->LoadingMinusOneFinished() ||
       LoadingBar->LoadedCount() >= LoadingBar->ImageCountToLoad - 1))
    LoadingBar->ImageLoaded();
  LoadingBar->Draw();
  EffectsPart->DrawScreenDust();
  if (!LateImagesLoaded) {
    ++SplashFrameCount;
    if (SplashFrameCount > 32) LoadLateImages();
  } else if (BulkLoadRunning) {
    StepLateImageLoad();
  }
  CompanyLogos->Draw();
}

void TFormMain::SplashMouseDown(int) {
  if (!LoadingBar->LoadingFinished()) return;
  LoadingBar->StartSlide();
  if (FrontEndPart->View().InitialPlayerMode) {
    FrontEndPart->ShowInitialPlayerEntry();
  } else {
    LoadPlayerSave();
    FadeToScene(gsMenu);
  }
}
