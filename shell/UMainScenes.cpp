// Scene switching: the leave action of the old scene and the enter action of the new one, the
// picture groups that go with them, and the start-up screens (logos and splash).
#include "shell/UMainIncludes.h"

TGameSceneValues TFormMain::Scene() const {
  return GameScene->Value();
}

void TFormMain::SetScene(TGameSceneValues scene) {
  GameScene->SetValue(scene);
}

void TFormMain::FadeToScene(TGameSceneValues scene) {
  SceneTransition->StartSwitch(GameScene->Value(), scene);
}

void TFormMain::OnGameSceneChanged(TObject*, TGameSceneValues oldScene, TGameSceneValues newScene) {
  if (OnSceneLog) OnSceneLog(oldScene, newScene);
  FreeScenePictures(oldScene, newScene);
  Scenes.Leave(oldScene, newScene);
  LoadScenePictures(oldScene, newScene);
  Scenes.Enter(newScene, oldScene);
}

void TFormMain::FreeScenePictures(TGameSceneValues oldScene, TGameSceneValues newScene) {
  switch (oldScene) {
    case gsSplash:
      if (newScene != gsAddInitialPlayer) {
        FreeLogoImages();
        FreeSplashImages();
      }
      break;
    case gsAddInitialPlayer:
      FreeLogoImages();
      FreeSplashImages();
      break;
    case gsMenu:
    case gsConfirmWindow:
      if ((oldScene == gsMenu || FrontEnd->ConfirmKind == ckNewGame) && FrontEnd->MapEnteredFlag) {
        FreeMenuImages();
        FreeUpgradeSceneImages();
        FreeChapterBGImages();
        FrontEnd->MapEnteredFlag = false;
      }
      break;
    case gsMap:
      FreeMapBackground();
      break;
    case gsOpeningStory:
      FreeStoryImages();
      break;
    case gsEndingStory:
      FreeEndingImages();
      break;
    default:
      break;
  }
}

void TFormMain::LoadScenePictures(TGameSceneValues oldScene, TGameSceneValues newScene) {
  switch (newScene) {
    case gsMenu: {
      const TConfirmKind kind = FrontEnd->ConfirmKind;
      if (oldScene == gsCredits) break;
      if (oldScene == gsConfirmWindow && kind != ckQuitGame && kind != ckNewGame) break;
      LoadMenuImages();
      break;
    }
    case gsOpeningStory:
      LoadStoryImages();
      break;
    case gsEndingStory:
      LoadEndingImages();
      break;
    default:
      break;
  }
}

void TFormMain::OnSceneTransitionStartToSwitch(TObject*, TGameSceneValues oldScene,
                                               TGameSceneValues newScene) {
  Scenes.StartLeaving(oldScene, newScene);
}

void TFormMain::OnSceneTransitionSceneSwitch(TObject*, TGameSceneValues newScene) {
  GameScene->SetValue(newScene);
}

// ---- logos ------------------------------------------------------------------------------

void TFormMain::DrawCompanyLogosScene() {
  if (StartInFullScreen && !StartFullScreenDone) {
    StartFullScreenDone = true;
    SetFullScreen(true, true);
  }
  CompanyLogos->Draw();
  if (CompanyLogos->IsFinished()) {
    MusicBox->SelectTrack(0);
    MusicBox->SetVolume(50);
    LoadSplashImages();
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
  if (FrontEnd->InitialPlayerMode) {
    FrontEnd->ShowInitialPlayerEntry();
  } else {
    LoadPlayerSave();
    FadeToScene(gsMenu);
  }
}
