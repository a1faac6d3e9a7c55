// End of a round: round clear, time up and the stage result.
#include <algorithm>
#include <string>

#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GameLoggerClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/MusicBoxClass.h"
#include "round/RoundPlay.h"
#include "round/RoundPlayComponents.h"
#include "round/RoundRules.h"
#include "tools/ToolsAndBosses.h"

// Ends a level as won or lost and carries the player on to the next scene. A win starts in
// FinishRound, which fixes the medal, the score and the saved progress; once its comment has
// waved, the board is cleared away. A loss starts when the tube timer runs out in boss mode and
// leads through the lost board effect to a retry question, answered in OnConfirmAnswered. Both
// ways stop the level through StopLevelPlay, and the flags RoundClearDone and RoundLost keep one
// outcome from following the other.
void TRoundPlay::FinishRound() {
  if (RoundClearDone || RoundLost) return;
  RoundClearDone = true;
  StopLevelPlay();
  const int32_t seconds = TubeTimer->PlayingSeconds();
  ResultMedal->DecideMedal(seconds);
  const TMedalKind medal = ResultMedal->MedalKind();
  // Counting is held here until OnStageResultWindowShowingComplete releases it, so the numbers
  // don't run before the window is in place.
  ResultStats->CountingPaused = true;
  ResultStats->PlayingTime = seconds;
  ResultStats->SetLevelScore(RoundScore);
  // Without a gold medal the kind stays elFruit with a count of 0, so the calls below still run
  // but add nothing.
  TElementKind bonusKind = elFruit;
  float bonusCount = 0;
  if (medal == mdGold) {
    const TLevelFileRecord& rec = LevelParams->Record;
    // The kind is a raw number from the level record, so it is range checked before the cast; an
    // unknown kind or a zero count gives no bonus. The count is capped at 100000.
    if (rec.BonusElementKind <= uint8_t(elSpider) && rec.BonusElementCount > 0) {
      bonusKind = TElementKind(rec.BonusElementKind);
      bonusCount = float(std::min<int32_t>(rec.BonusElementCount, 100000));
    }
  }
  ResultStats->BonusElementKind = bonusKind;
  ResultStats->SetBonusElementCount(bonusCount);
  BuySlots->AddOwnedElements(bonusKind, bonusCount);
  ctx_.SetScene(gsRoundClear);
  ctx_.Music.SelectTrack(4);
  GameCommentMain->ShowComment(GameObjective == goBossMode ? coBossVictory : coGameRoundClear);
  if (OnSubmitHighScore) OnSubmitHighScore();
  const int island = SelectedIsland(), level = SelectedLevel();
  // A boss win moves on to level 1 of the next island, stopping at island 5: island 3 gives island
  // 4, level 1. A normal win stays on the island, so level 4 gives level 5. Both indexes are set
  // before the save callback runs.
  if (GameObjective == goBossMode) {
    BuySlots->NextUncompletedIslandIdx = uint8_t(std::min(island + 1, 5));
    BuySlots->NextUncompletedLevelIdx = 1;
  } else {
    BuySlots->NextUncompletedIslandIdx = uint8_t(island);
    BuySlots->NextUncompletedLevelIdx = level + 1;
  }
  if (OnSavePlayerGame) OnSavePlayerGame(true);
  ctx_.Logger.RecordLevel(island, level, seconds, BuySlots->LevelGains(),
                          LevelParams->LevelFileName);
  if (OnRoundFinished) OnRoundFinished(island, level, true, seconds, medal);
}

void TRoundPlay::StopLevelPlay() {
  PlayStopped = true;
  CombosSuppressed = true;
  TubeTimer->Paused = true;
  GameBoard->SetCanMatch(false);
  Tutorial.FinishToolTip();
  tools_.PutDownCarriedTools();
  // On a win the board stays on screen until the comment has waved, so cutting a shuffle short
  // must also turn board drawing back on.
  if (ShuffleAwayEffect->IsActive()) {
    ShuffleAwayEffect->Stop();
    GameBoard->SetCanDraw(true);
  }
  CrawlingSpiders->StopKeepAdding();
}

void TRoundPlay::OnGameCommentWavingFinished(TGameCommentType type) {
  if (type == coGo) {
    effects_.GlobalShineNow();
    ActivateBoss(uint8_t(SelectedIsland()), true);
  } else if (type == coGameRoundClear || type == coBossVictory) {
    // The board is cleared only while the win still stands; otherwise the end of such a comment is
    // ignored.
    if (!RoundClearDone) return;
    CrawlingSpiders->HitAllSpiders();
    tools_.PutDownCarriedTools();
    GameBoard->SetCanDraw(false);
    BoardBorder->FadeOut();
    LockersAwayEffect->Start(GameBoard->View().BoardData);
  }
}

void TRoundPlay::HideLevelHud() {
  TubeTimer->StartHiding();
  LeftPanel->StartHiding();
  TopPanel->StartHiding();
  ElementsPanel->StartHiding();
  if (GameObjective == goNormalMode) {
    ElementGather->SlideOut();
  } else {
    tools_.HideBossHud();
  }
}

// Keeps the medal, statistics and button at fixed offsets while the window moves: with the window
// at 100, 50 the medal sits at 221, 124.
void TRoundPlay::OnStageResultWindowPosUpdate(TPoint p) {
  ResultMedal->Left = p.X + 121;
  ResultMedal->Top = p.Y + 74;
  ResultStats->Left = p.X + 292;
  ResultStats->Top = p.Y + 219;
  StageResultOKButton->SetPos(p.X + 151, p.Y + 385);
}

void TRoundPlay::OnStageResultWindowShowingComplete() {
  const bool gold = ResultMedal->MedalKind() == mdGold;
  PlaySound(gold ? "NotifyHigh" : "NotifyLow");
  ResultMedal->StartTrophy();
  ResultStats->CountingPaused = false;
  // Restarts the shine from transparent. DrawStageResultScene then adds 0.4 per draw, reaching its
  // limit of 30 after about 75 draws.
  ResultShineAlpha = 0;
  effects_.StartPigeonScoring();
  PlaySound("Bells");
}

void TRoundPlay::OnStageResultOKButtonClick() {
  StageResultWindow->StartHiding();
}

void TRoundPlay::GoToNextLevel() {
  if (!BuySlots->IsIslandComplete()) {
    BuySlots->LevelIdx = SelectedLevel() + 1;
    StartRound();
    return;
  }
  // Finishing islands 1 to 4 opens the following one and fades to the map. For any other index
  // nothing happens here.
  if (BuySlots->IslandIdx >= 1 && BuySlots->IslandIdx <= 4) {
    if (OnOpenIsland) OnOpenIsland(BuySlots->IslandIdx + 1);
    ctx_.FadeToScene(gsMap);
  }
}

void TRoundPlay::DrawStageResultScene() {
  DrawMainGameScene();
  StageResultWindow->Update();
  StageResultWindow->Draw();
  // The turn advances per draw, not by elapsed time: at 0.2 degrees a full circle takes about 1800
  // draws.
  ResultShineAngle += 0.2;
  if (ResultShineAngle > 360) ResultShineAngle = 0;
  ResultShineAlpha += 0.4;
  if (ResultShineAlpha > 30) ResultShineAlpha = 30;
  DrawImageEx("FeatureShine", StageResultWindow->Pos().X + 136, StageResultWindow->Pos().Y + 69,
              float(ResultShineAngle), 0.5f, 0.5f, 2.35f, 2.35f, 255, 255, 255,
              RoundHalfEven(ResultShineAlpha), 0, 2);
  StageResultOKButton->Draw();
  ResultMedal->Draw();
  ResultStats->Draw();
  effects_.DrawPigeonScoring();
}

void TRoundPlay::CheatCompleteObjectives() {
  // Each pass reports one arrival for every kind and index listed, so each is reported 150 times.
  for (int i = 0; i < 150; ++i) {
    ElementGather->ElementArrived(elPotion, 1);
    ElementGather->ElementArrived(elPotion, 2);
    for (uint8_t f = 1; f <= 8; ++f) ElementGather->ElementArrived(elFruit, f);
    for (uint8_t f = 1; f <= 4; ++f) ElementGather->ElementArrived(elFlower, f);
    ElementGather->ElementArrived(elSpider, 1);
    ElementGather->ElementArrived(elGoldTile, 1);
    ElementGather->ElementArrived(elGoldTile, 2);
  }
  // and the bosses: the island's one is knocked out, which wins a boss level
  tools_.ForceBossHits();
  FinishRoundAfterKnockOut();
}

void TRoundPlay::OnTubeTimerAlmostTimeUp() {
  if (GameObjective == goBossMode && !RoundClearDone)
    GameCommentMain->ShowComment(coTimeRunningOut);
}

void TRoundPlay::OnTubeTimerTimeUp() {
  // Running out of time loses boss levels only; a normal level, or one already won, carries on
  // unaffected.
  if (GameObjective != goBossMode || RoundClearDone) return;
  // Set before anything else, so that a later FinishRound call returns at once. The pending
  // knock-out is dropped for the same reason.
  RoundLost = true;
  BossKnockedOutPending = false;
  StopLevelPlay();
  ctx_.SetScene(gsTimeUp);
  CrawlingSpiders->HitAllSpiders();
  BoardBorder->FadeOut();
  LockerFrames->FlyOut();
  ActivateBoss(uint8_t(SelectedIsland()), false);
  GameBoard->SetCanDraw(false);
  const TBoardView board = GameBoard->View();
  // The effect gets the colour index and the board data from the same view, and the index must be
  // in place before Start.
  LostBoardEffect->UniFruitColorIndex = board.UniFruitColorIndex;
  LostBoardEffect->Start(board.BoardData);
  GameCommentMain->ShowComment(coTimeUp);
  // The score is submitted before the level's gains are reverted; leaving through the menu keeps
  // the same order.
  if (OnSubmitHighScore) OnSubmitHighScore();
  BuySlots->RevertLevelGains();
  if (OnRoundFinished)
    OnRoundFinished(SelectedIsland(), SelectedLevel(), false, TubeTimer->PlayingSeconds(), mdNone);
}

void TRoundPlay::OnLostBoardTimeForDialogWindow() {
  ctx_.SetScene(gsConfirmWindow);
  if (OnShowConfirm) OnShowConfirm(ckBossLevelLost, pbYes, nbNo);
}

void TRoundPlay::OnConfirmAnswered(TConfirmKind kind, bool positive) {
  switch (kind) {
    case ckBossLevelLost:
      if (positive) {
        StartRound();
      } else {
        // Leaves the confirm scene first, so the fade to the menu starts from the level and not
        // from the question.
        ctx_.SetScene(gsMainGame);
        ctx_.FadeToScene(gsMenu);
      }
      break;
    case ckPlayDisplayMode:
      ResumeAfterMenuWindow();
      break;
    case ckLeaveLevel:
      if (positive) {
        ctx_.SetScene(gsMainGame);
        if (OnSubmitHighScore) OnSubmitHighScore();
        BuySlots->RevertLevelGains();
        InGameMenuWindow->HideNow();
        ctx_.FadeToScene(gsMenu);
        break;
      }
      // Only a refusal gets here, as agreeing breaks out above. Staying in the level then shares
      // the resume steps of the close question.
      [[fallthrough]];
    case ckCloseInPlay:
      if (!positive) {
        ctx_.SetScene(gsMainGame);
        // Each question has its own saved pause state. A level the player had paused beforehand
        // stays paused after the refusal.
        if (!(kind == ckLeaveLevel ? PausedBeforeMenu : PausedBeforeConfirm)) {
          Paused = false;
          ApplyPauseState();
        }
      }
      break;
    default:
      break;
  }
}

void TRoundPlay::StageResultMouseDown(int x, int y, int button) {
  StageResultOKButton->MouseDown(x, y, button);
}
void TRoundPlay::StageResultMouseMove(int x, int y) {
  StageResultOKButton->MouseMove(x, y);
}
void TRoundPlay::StageResultMouseUp(int x, int y) {
  StageResultOKButton->MouseUp(x, y);
}
