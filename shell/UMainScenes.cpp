// Scene switching: the leave action of the old scene and the enter action of the new one.
#include "shell/UMainIncludes.h"

TGameSceneValues TFormMain::Scene() const { return GameScene->Value(); }

void TFormMain::SetScene(TGameSceneValues scene) { GameScene->SetValue(scene); }

void TFormMain::FadeToScene(TGameSceneValues scene) {
  SceneTransition->StartSwitch(GameScene->Value(), scene);
}

void TFormMain::OnGameSceneChanged(TObject*, TGameSceneValues oldScene,
                                   TGameSceneValues newScene) {
  if (OnSceneLog) OnSceneLog(oldScene, newScene);
  // Leave actions.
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
      if ((oldScene == gsMenu || ConfirmKind == 5) && MapEnteredFlag) {
        FreeMenuImages();
        FreeUpgradeSceneImages();
        FreeChapterBGImages();
        MapEnteredFlag = false;
      }
      break;
    case gsMap:
      if (GameCommentC) GameCommentC->Stop();
      CompletedStamps->StopStamp();
      FreeMapBackground();
      break;
    case gsHelp:
      HelpPages->FreeImages();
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
  RoundSceneLeave(oldScene, newScene);

  // Enter actions.
  switch (newScene) {
    case gsMenu: {
      if (oldScene == gsCredits) break;
      if (oldScene == gsConfirmWindow && ConfirmKind != 1 && ConfirmKind != 5) break;
      LoadMenuImages();
      if (oldScene == gsOptions || oldScene == gsHighScores) break;
      const std::string& listName = NameList->CurrentName();
      if (oldScene == gsPlayerSelect && listName != CurrentPlayerName) {
        LevelParams->ClearLastPicks();
      }
      if (!(oldScene == gsPlayerSelect && listName == CurrentPlayerName)) {
        MenuPanel->StartShowing();
        PlayerPanel->StartShowing();
      }
      CurrentPlayerName = listName;
      GameLogger->SetPlayerName(listName);
      MusicBox->SelectTrack(0);
      break;
    }
    case gsMap: {
      StartGeneralShine(gsMap);
      MapMenuPanel->StartShowing();
      MapPlayPanel->StartShowing();
      CompletedStamps->LastOpenedIslandIdx = static_cast<uint8_t>(MapIslands->SelectedIdx());
#ifdef JW_HAS_BUYSLOTS
      if (BuySlots) {
        BuySlots->IslandIdx = static_cast<uint8_t>(MapIslands->SelectedIdx());
        if (!MapIslands->Completed(MapIslands->SelectedIdx())) BuySlots->LevelIdx = 1;
      }
#endif
      MusicBox->SelectTrack(0);
      std::string text;
      if (MapIslands->GetNewIslandMessage(text)) {
        CompletedStamps->StartStamp();
        if (GameCommentC) GameCommentC->ShowText(text);
        PlaySound("Mission" + std::to_string(MapIslands->SelectedIdx()));
      }
      break;
    }
    case gsHelp:
      HelpPages->LoadImages();
      HelpPages->Reset();
      break;
    case gsOpeningStory:
      LoadStoryImages();
      MusicBox->SelectTrack(0);
      break;
    case gsEndingStory:
      LoadEndingImages();
      MusicBox->SelectTrack(0);
      break;
    default:
      break;
  }
  RoundSceneEnter(oldScene, newScene);
}

void TFormMain::OnSceneTransitionStartToSwitch(TObject*, TGameSceneValues oldScene,
                                               TGameSceneValues newScene) {
  if (oldScene == gsMenu && newScene != gsOptions && newScene != gsHighScores) {
    MenuPanel->StartHiding();
    PlayerPanel->StartHiding();
  } else if (oldScene == gsPlayerSelect && newScene == gsMenu) {
    MenuPanel->StartHiding();
    PlayerPanel->StartHiding();
  } else if (oldScene == gsMap) {
    MapMenuPanel->StartHiding();
    MapPlayPanel->StartHiding();
  } else if (oldScene == gsStickerBook) {
    BookProgressPanel->StartHiding();
    BuySlotsPanel->StartHiding();
  }
}

void TFormMain::OnSceneTransitionSceneSwitch(TObject*, TGameSceneValues newScene) {
  GameScene->SetValue(newScene);
}
