#include "board/BoardTurnClass.h"
#include "board/CombosConveyerClass.h"
#include "board/ElementGatherClass.h"
#include "board/GameBoardClass.h"
#include "board/JackpotScoreClass.h"
#include "board/SwapEffectClass.h"
#include "foundation/BuySlotsClass.h"
#include "round/GameCommentClass.h"
#include "round/MannaEnergyClass.h"
#include "round/ObjectiveInfoClass.h"
#include "round/ResultMedalClass.h"
#include "round/ResultStatsClass.h"
#include "round/TubeTimerClass.h"
#include "tests/round/RoundFixture.h"
#include "tools/BossOpponentClass.h"

namespace {

// Board data of a removed group: the given codes in column 3 from row 1 down.
TBoardData GroupBoard(std::initializer_list<uint8_t> codes, TSimpleObjectArray& removed) {
  TBoardData b;
  removed.Clear();
  int y = 1;
  for (uint8_t code : codes) {
    b(3, y).ObjectKind = okFruit;
    b(3, y).ElementCode = code;
    removed(3, y) = true;
    ++y;
  }
  return b;
}

}  // namespace

TEST_F(RoundFixture, LevelStartConfiguresTheRoundFromTheRecord) {
  TLevelFileRecord rec = MakeLevel(3, 14, 2, 11, 125);
  rec.LockerFrameMask(4, 4) = 2;
  rec.LockerFrameMask(5, 5) = 2;
  rec.LockerFrameMask(6, 6) = 1;
  rec.PotionMask(7, 7) = 1;
  rec.PotionMask(8, 8) = 9;
  rec.FullRequiredFruits = 150;
  WriteLevel(1, 1, rec);
  OpenWindow();
  // One geometry: the board and its effects read 0 until the first level centres it.
  EXPECT_EQ(form->View().BoardPlace.Left, 0);
  EXPECT_EQ(form->View().BoardPlace.Top, 0);
  StartIslandLevel(1);
  EXPECT_EQ(form->View().BoardPlace.Left, 266);
  EXPECT_EQ(form->View().BoardPlace.Top, 95);
  EXPECT_EQ(form->Round().BoardView().Left, 266);
  EXPECT_EQ(form->Round().View().Time, 125);
  EXPECT_EQ(form->Round().View().SilverReqTime, 81);
  EXPECT_EQ(form->Round().View().GoldReqTime, 50);
  EXPECT_EQ(form->Round().View().Target[ieGoldTile1], 5);
  EXPECT_EQ(form->Round().View().Target[ieGoldTile2], 0);
  EXPECT_EQ(form->Round().View().Target[iePotion1], 2);
  EXPECT_EQ(form->Round().View().Target[ieFruit1], 3);
  EXPECT_EQ(form->Round().View().EnergyFullFruits, 150);
  EXPECT_EQ(form->Round().View().GameObjective, goNormalMode);
  EXPECT_FALSE(form->Round().BoardView().CanDraw);  // until the fill-in has finished
  EXPECT_TRUE(RunUntilScene(gsObjectiveInfo, 200));
  // The banner leaves and the level proper begins; the timer runs only then.
  EXPECT_TRUE(RunUntilScene(gsMainGame, 400));
  EXPECT_FALSE(form->Round().View().TubePaused);
}

// The tool tips know the level from its start on, not only once the banner has left.
TEST_F(RoundFixture, LevelStartTellsTheToolTipsTheLevel) {
  WriteLevel(2, 3, MakeLevel(1, 16, 1, 12, 300));
  OpenWindow();
  form->Shop().IslandIdx = 2;
  form->Shop().LevelIdx = 3;
  form->Round().StartRound();
  EXPECT_EQ(form->Round().ToolTipForTest().IslandIdx, 2);
  EXPECT_EQ(form->Round().ToolTipForTest().LevelIdx, 3);
}

// The level's background is the island chosen on the map, whichever island the shop is on.
TEST_F(RoundFixture, LevelBackgroundIsTheIslandChosenOnTheMap) {
  WriteLevel(1, 3, MakeLevel(1, 16, 1, 12, 300));
  OpenWindow();
  form->FrontEnd().OpenIsland(3);  // opened and selected on the map
  ASSERT_EQ(form->FrontEnd().SelectedIsland(), 3);
  form->Shop().IslandIdx = 1;
  form->Shop().LevelIdx = 3;
  form->Round().StartRound();
  EXPECT_EQ(form->Round().View().GameBGIndex, 3);
  EXPECT_EQ(form->Round().ToolTipForTest().IslandIdx, 1);
}

TEST_F(RoundFixture, RewardOfRemovedTiles) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 300));
  StartLevel(1);
  const int scoreBefore = form->Round().View().Score;
  TSimpleObjectArray removed;
  TBoardData b = GroupBoard({7, 7, 7, 7, 7}, removed);  // five cherries
  form->Round().TilesRemovedForTest({b, removed, 0, false});
  EXPECT_EQ(form->Shop().OwnedElements()[elFruit], 7.0f);
  EXPECT_EQ(form->Round().View().RoundScore, 15);
  EXPECT_EQ(form->Round().View().Score, scoreBefore + 15);
  EXPECT_EQ(form->Round().View().EnergyFruits, 5);

  // A blaster group: score and owned amounts but no energy steps.
  b = GroupBoard({1, 1, 1, 1, 1, 1, 1, 1}, removed);
  form->Round().TilesRemovedForTest({b, removed, 0, true});
  EXPECT_EQ(form->Round().View().RoundScore, 15 + 24);
  EXPECT_EQ(form->Shop().OwnedElements()[elFruit], 15.0f);
  EXPECT_EQ(form->Round().View().EnergyFruits, 5);

  // A uni bubble and an extra fruit give score and steps, nothing owned.
  b = GroupBoard({0, 10, 17}, removed);
  form->Round().TilesRemovedForTest({b, removed, 1, false});
  EXPECT_EQ(form->Round().View().RoundScore, 39 + 9);
  EXPECT_EQ(form->Round().View().EnergyFruits, 8);
  EXPECT_EQ(form->Shop().OwnedElements()[elPotion], 1.0f);
  EXPECT_EQ(form->Shop().LevelGains()[elFruit], 15.0f);

  // A 5-combo arriving at the bar: 5 energy steps and 15 points on the counter only.
  form->Round().ComboArrivesForTest(5);
  EXPECT_EQ(form->Round().View().EnergyFruits, 13);
  EXPECT_EQ(form->Round().View().RoundScore, 48);
  EXPECT_EQ(form->Round().View().EnergyBonusImageIdx, 1);

  // A gold-tile frame level: 1.0 gold tile (island 1, no upgrade) and 25 points.
  const int before = form->Round().View().Score;
  form->Round().LockerFrameHitForTest(TPoint{4, 4}, 1);
  EXPECT_EQ(form->Shop().OwnedElements()[elGoldTile], 1.0f);
  EXPECT_EQ(form->Round().View().Score, before + 25);
}

TEST_F(RoundFixture, EnergyToolsOnlyWhileTheEnergyCoversThem) {
  WriteLevel(1, 9, MakeLevel(1, 16, 1, 12, 300));
  StartLevel(9);
  form->Round().EnergyFactorReachedForTest(4);
  for (int l = 1; l <= 6; ++l) EXPECT_EQ(form->Round().View().EnergyToolEnabled[l], l <= 4) << l;
  form->Round().EnergyBelowFactorForTest(3);  // from level 4 to level 2
  for (int l = 1; l <= 6; ++l) EXPECT_EQ(form->Round().View().EnergyToolEnabled[l], l <= 2) << l;
  // Falling below level 1 switches the hammer off too: no tool stays free.
  form->Round().EnergyBelowFactorForTest(1);
  for (int l = 1; l <= 6; ++l) EXPECT_FALSE(form->Round().View().EnergyToolEnabled[l]) << l;

  // Through the bar itself: 31 elements enable the hammer, a bomb's cost disables it.
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  form->Round().SetEnergyForTest(31);
  Frames(40);
  EXPECT_TRUE(form->Round().View().EnergyToolEnabled[1]);
  form->Tools().OnSpendToolEnergy(tlHammer);  // the hammer is taken
  Frames(10);
  EXPECT_FALSE(form->Round().View().EnergyToolEnabled[1]);
  // Island 1 level 9 offers all but the big bomb.
  EXPECT_TRUE(form->Round().View().EnergyToolAvailable[5]);
  EXPECT_FALSE(form->Round().View().EnergyToolAvailable[6]);
}

TEST_F(RoundFixture, WonLevelReachesTheStageResultAndSavesTheGains) {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 300);
  WriteLevel(1, 1, rec);
  WriteLevel(1, 2, rec);
  // Every comment line blank: the round-clear comment is empty, and still the round goes on.
  const std::string blank(20, '\n');
  ASSERT_TRUE(
      plat::WriteFileAtomic(prog.Path() + "/Texts/GameComments.txt", blank.data(), blank.size()));
  StartLevel(1);
  form->SetLoadedPlayerName("TESTER");
  form->SetSaveLoaded(true);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilTimerRuns());
  Frames(100);  // 3 seconds of play
  TSimpleObjectArray removed;
  TBoardData b = GroupBoard({4, 4, 4}, removed);
  form->Round().TilesRemovedForTest({b, removed, 0, false});
  form->Round().CheatCompleteObjectives();
  EXPECT_TRUE(form->Round().View().RoundClearDone);
  EXPECT_EQ(form->Scene(), gsRoundClear);
  // Gold: the bonus of four flowers is credited and shown.
  EXPECT_EQ(form->Round().View().Medal, mdGold);
  EXPECT_EQ(form->Round().View().BonusElementKind, elFlower);
  EXPECT_EQ(form->Round().View().BonusElementCount, 4.0f);
  EXPECT_EQ(form->Round().View().LevelScore, 9);
  EXPECT_EQ(form->Round().View().PlayingTime, 3);
  EXPECT_EQ(form->Shop().NextUncompletedIslandIdx, 1);
  EXPECT_EQ(form->Shop().NextUncompletedLevelIdx, 2);
  // The save holds the owned amounts with the bonus.
  TPlayerSaveRecord saved;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFile(SaveFileName(form->View().FolderPaths.SavePath, "TESTER"), bytes));
  ASSERT_TRUE(DecodeSaveRecord(bytes.data(), bytes.size(), saved));
  float grapes = 0.0f;
  for (int i = 0; i < 3; ++i) grapes = grapes + 1.2f;  // tile by tile in single precision
  EXPECT_EQ(saved.OwnedElements[elFruit], grapes);
  EXPECT_EQ(saved.OwnedElements[elFlower], 4.0f);
  EXPECT_EQ(saved.NextLevel, 2);
  EXPECT_EQ(saved.Score, form->Round().View().Score);

  ASSERT_TRUE(RunUntilScene(gsStageResult, 1500));
  Frames(60);
  EXPECT_EQ(form->Round().View().ScoreText, "9");
  // The window closes by itself 15 s after it has shown, on to the book; its play button
  // starts the next level.
  ASSERT_TRUE(RunUntilScene(gsStickerBook, 800));
  form->MetaGame().BookPlayButtonClick();
  ASSERT_TRUE(RunUntilScene(gsObjectiveInfo, 400));
  EXPECT_EQ(form->Shop().LevelIdx, 2);
  EXPECT_FALSE(form->Round().View().RoundClearDone);
  EXPECT_EQ(form->Round().View().RoundScore, 0);
}

TEST_F(RoundFixture, RestartRevertsTheGainsOnceAndPauseStopsTheLevel) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 300));
  StartLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilTimerRuns());
  Frames(10);
  TSimpleObjectArray removed;
  TBoardData b = GroupBoard({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, removed);
  form->Round().TilesRemovedForTest({b, removed, 0, false});
  EXPECT_EQ(form->Shop().OwnedElements()[elFruit], 10.0f);

  form->Round().OpenInGameMenu();
  EXPECT_EQ(form->Scene(), gsInGameMenu);
  EXPECT_TRUE(form->Round().View().Paused);
  EXPECT_FALSE(form->Round().BoardView().Visible);
  const int elapsed = form->Round().View().ElapsedMs;
  Frames(50);
  EXPECT_EQ(form->Round().View().ElapsedMs, elapsed);

  form->Round().PressMenuButtonForTest(TRoundPlay::TMenuButton::Restart);
  EXPECT_EQ(form->Shop().OwnedElements()[elFruit], 0.0f);
  ASSERT_TRUE(RunUntilScene(gsObjectiveInfo, 400));
  EXPECT_FALSE(form->Round().View().Paused);
  // Closing the window now takes nothing more.
  form->Shop().RevertLevelGains();
  EXPECT_EQ(form->Shop().OwnedElements()[elFruit], 0.0f);
}

TEST_F(RoundFixture, ExtremeButValidLevelValuesPlay) {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 300);
  WriteLevel(1, 1, rec);
  rec.LevelTime = 1;  // the shortest level time: no instant end
  WriteLevel(1, 2, rec);
  StartLevel(1);
  EXPECT_EQ(form->Round().View().GameObjective, goNormalMode);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  // Won before the tube has filled: no playing time yet, a gold medal.
  ASSERT_FALSE(form->Round().View().TubeRunning);
  form->Round().CheatCompleteObjectives();
  EXPECT_EQ(form->Round().View().PlayingTime, 0);
  ASSERT_EQ(form->Round().View().Medal, mdGold);
  EXPECT_EQ(form->Round().View().BonusElementCount, 4.0f);

  form->Shop().LevelIdx = 2;
  form->Round().StartRound();
  EXPECT_EQ(form->Round().View().Time, 1);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  Frames(100);
  EXPECT_EQ(form->Scene(), gsMainGame);  // a normal level is never lost
  EXPECT_GE(form->Round().View().PercentLeft, 0);
  // A save that names island 9 and level -3 starts island 5's range and level 1.
  form->Shop().IslandIdx = 9;
  form->Shop().LevelIdx = -3;
  EXPECT_EQ(form->Round().SelectedIsland(), 5);
  EXPECT_EQ(form->Round().SelectedLevel(), 1);
  form->Shop().LevelIdx = INT32_MAX;
  EXPECT_EQ(form->Round().SelectedLevel(), 9999);
}

TEST_F(RoundFixture, BossLevelTimeUpRevertsTheGainsAndAsksToRetry) {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 10);
  rec.Objective = goBossMode;
  rec.BossParams.Energy = 500;
  WriteLevel(1, 12, rec);
  StartLevel(12);
  EXPECT_EQ(form->Round().View().GameObjective, goBossMode);
  EXPECT_FALSE(form->Round().View().GatherPanelShown);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilTimerRuns());
  TSimpleObjectArray removed;
  TBoardData b = GroupBoard({2, 2, 2}, removed);
  form->Round().TilesRemovedForTest({b, removed, 0, false});
  EXPECT_EQ(form->Shop().OwnedElements()[elFruit], 3.0f);
  ASSERT_TRUE(RunUntilScene(gsTimeUp, 400));
  EXPECT_EQ(form->Round().View().ElapsedSeconds, 10);
  EXPECT_EQ(form->Shop().OwnedElements()[elFruit], 0.0f);
  EXPECT_FALSE(form->Round().View().RoundClearDone);
  // The lost board matches no more while it collapses.
  EXPECT_FALSE(form->Round().BoardView().CanMatch);
  EXPECT_TRUE(form->Round().View().CombosSuppressed);
  ASSERT_TRUE(RunUntilScene(gsConfirmWindow, 1500));
  EXPECT_EQ(form->FrontEnd().View().ConfirmKind, ckBossLevelLost);
}

TEST_F(RoundFixture, BossKnockedOutWinsTheLevel) {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 100);
  rec.Objective = goBossMode;
  rec.BossParams.Energy = 4;
  WriteLevel(1, 12, rec);
  StartLevel(12);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  const TBossOpponent& cat = form->Tools().BossForTest(4);
  ASSERT_TRUE(cat.Visible);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(form->Tools().HitBossForTest(4));
  EXPECT_TRUE(cat.IsKnockedOut());
  // The knock-out is taken at the end of the frame's falling elements, not inside the hit.
  EXPECT_FALSE(form->Round().View().RoundClearDone);
  Frames(1);
  EXPECT_TRUE(form->Round().View().RoundClearDone);
  EXPECT_EQ(form->Scene(), gsRoundClear);
  EXPECT_EQ(form->Round().View().CommentType, coBossVictory);
  // A boss level sends the player on to the next island.
  EXPECT_EQ(form->Shop().NextUncompletedIslandIdx, 2);
  EXPECT_EQ(form->Shop().NextUncompletedLevelIdx, 1);
}

// The developer's completion wins a boss level too: it knocks the boss out itself.
TEST_F(RoundFixture, CheatCompletionKnocksTheBossOut) {
  StartCatLevel();
  if (HasFatalFailure()) return;
  form->Round().CheatCompleteObjectives();
  EXPECT_TRUE(form->Tools().View().Boss(4).KnockedOut);
  EXPECT_TRUE(form->Round().View().RoundClearDone);
  EXPECT_EQ(form->Scene(), gsRoundClear);
}

TEST_F(RoundFixture, ABossKnockedOutAfterItsTimeRanOutLeavesTheLevelLost) {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 10);
  rec.Objective = goBossMode;
  rec.BossParams.Energy = 4;
  WriteLevel(1, 12, rec);
  StartLevel(12);
  std::vector<bool> finished;
  auto previous = form->Round().OnRoundFinished;
  form->Round().OnRoundFinished = [&](int i, int l, bool won, int s, TMedalKind m) {
    finished.push_back(won);
    if (previous) previous(i, l, won, s, m);
  };
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilScene(gsTimeUp, 1000));
  // A hit still under way when the time ran out knocks the boss out afterwards.
  for (int i = 0; i < 4; ++i) form->Tools().HitBossForTest(4);
  form->Tools().OnBossKnockedOut();  // as the tools tell it
  Frames(30);
  EXPECT_FALSE(form->Round().View().RoundClearDone);
  EXPECT_NE(form->Scene(), gsRoundClear);
  EXPECT_EQ(finished, std::vector<bool>{false});
  ASSERT_TRUE(RunUntilScene(gsConfirmWindow, 1500));
  EXPECT_EQ(form->FrontEnd().View().ConfirmKind, ckBossLevelLost);
}

TEST_F(RoundFixture, TimeRunningOutInANormalLevelChangesNothing) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 3));
  StartLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilTimerRuns());
  Frames(200);
  EXPECT_EQ(form->Scene(), gsMainGame);
  EXPECT_EQ(form->Round().View().ElapsedSeconds, 3);
  EXPECT_FALSE(form->Round().View().TubeRunning);
  EXPECT_EQ(form->Round().View().CommentType, coGo);
}

TEST_F(RoundFixture, MenuDuringTheBannerPausesItAndResumeContinues) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 300));
  StartLevel(1);
  ASSERT_TRUE(RunUntilScene(gsObjectiveInfo, 200));
  Frames(5);
  const double y = form->Round().View().ObjectiveY;
  const int phase = form->Round().View().ObjectivePhase;
  ASSERT_NE(phase, 0);
  form->Round().OpenInGameMenu();
  EXPECT_EQ(form->Round().View().SceneBeforeMenu, gsObjectiveInfo);
  EXPECT_TRUE(form->Round().View().Paused);
  EXPECT_FALSE(form->Round().View().ObjectiveShown);
  Frames(100);
  EXPECT_EQ(form->Round().View().ObjectiveY, y);
  EXPECT_EQ(form->Round().View().ObjectivePhase, phase);
  form->Round().PressMenuButtonForTest(TRoundPlay::TMenuButton::Resume);
  ASSERT_TRUE(RunUntilScene(gsObjectiveInfo, 200));
  EXPECT_FALSE(form->Round().View().Paused);
  EXPECT_TRUE(form->Round().View().ObjectiveShown);
  // The banner goes on where it stood, and the level begins after it.
  EXPECT_TRUE(RunUntilScene(gsMainGame, 400));
}

TEST_F(RoundFixture, DragOntoANeighbourSwapsAndPausedBoardIgnoresPresses) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 300));
  StartLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  // The board takes presses once its fill-in has finished.
  for (int i = 0; i < 1000 && !form->Round().BoardView().CanDraw; ++i) Frames(1);
  ASSERT_TRUE(form->Round().BoardView().CanDraw);
  Frames(20);
  TPoint a, b;
  ASSERT_TRUE(form->Round().BoardView().FindPossibleMove(a, b));
  auto centre = [&](TPoint p) {
    return TPoint{form->Round().BoardView().Left + (p.X - 1) * 52 + 26,
                  form->Round().BoardView().Top + (p.Y - 1) * 52 + 26};
  };
  const TPoint pa = centre(a), pb = centre(b);

  // Paused: the press reaches no tile.
  form->Round().SetPausedForTest(true);
  form->Round().MainGameMouseDown(pa.X, pa.Y, 0);
  form->Round().MainGameMouseMove(pb.X, pb.Y);
  form->Round().MainGameMouseUp(pb.X, pb.Y);
  EXPECT_EQ(form->Round().View().SwapsRunning, 0);
  form->Round().SetPausedForTest(false);

  // Held on the first tile and moved onto its neighbour: the two are exchanged.
  form->Round().MainGameMouseDown(pa.X, pa.Y, 0);

  form->Round().MainGameMouseMove(pb.X, pb.Y);
  EXPECT_GT(form->Round().View().SwapsRunning, 0);
  form->Round().MainGameMouseUp(pb.X, pb.Y);
  const int scoreBefore = form->Round().View().RoundScore;
  Frames(120);
  EXPECT_GE(form->Round().View().RoundScore,
            scoreBefore + 9);  // the match was removed and credited
}

TEST_F(RoundFixture, SilverMedalGetsNoBonus) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 10));  // gold 4 s, silver Round(6.5) = 6 s
  StartLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  ASSERT_TRUE(RunUntilTimerRuns());
  Frames(5 * 33 + 10);
  ASSERT_EQ(form->Round().View().PlayingSeconds, 5);
  form->Round().CheatCompleteObjectives();
  EXPECT_EQ(form->Round().View().Medal, mdSilver);
  EXPECT_EQ(form->Round().View().BonusText, "-");
  EXPECT_EQ(form->Shop().OwnedElements()[elFlower], 0.0f);
}

TEST_F(RoundFixture, EscapeOpensTheMenuOnlyWhileItsButtonIsEnabled) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 300));
  StartLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  form->Round().SetMenuButtonEnabledForTest(false);
  int key = VK_ESCAPE;
  form->FormKeyDown(key);
  EXPECT_EQ(form->Scene(), gsMainGame);
  form->Round().SetMenuButtonEnabledForTest(true);
  key = VK_ESCAPE;
  form->FormKeyDown(key);
  EXPECT_EQ(form->Scene(), gsInGameMenu);
}

// The windows the in-game menu opens belong to the front end; closing them returns to the level
// and ends the pause unless it was on before the menu.
TEST_F(RoundFixture, InGameMenuWindowsReturnToTheLevel) {
  WriteLevel(1, 1, MakeLevel(1, 16, 1, 12, 300));
  StartLevel(1);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
  TRoundPlay& round = form->Round();
  TFrontEnd& front = form->FrontEnd();
  form->ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.FullScreen = form->View().FullScreen; });
  using B = TRoundPlay::TMenuButton;
  auto click = [&](B b) { round.PressMenuButtonForTest(b); };
  auto runUntilShown = [&](auto state) {
    for (int i = 0; i < 200 && state() != TGameMenuWindow::wsShown; ++i) Frames(1);
    return state() == TGameMenuWindow::wsShown;
  };
  auto menu = [&] { return round.View().InGameMenuState; };

  // Options: the level stays paused under the window and goes on after its OK.
  round.OpenInGameMenu();
  ASSERT_TRUE(runUntilShown(menu));
  click(B::Options);
  EXPECT_EQ(form->Scene(), gsInGameOptions);
  EXPECT_EQ(front.View().OptionsWindowTag, "INGAME_OPTIONS");
  ASSERT_TRUE(runUntilShown([&] { return front.View().OptionsWindowState; }));
  EXPECT_TRUE(round.View().Paused);
  front.OnOptionsOKClick();
  EXPECT_FALSE(round.View().Paused);
  ASSERT_TRUE(RunUntilScene(gsMainGame, 200));

  // Help: back to the level at Done.
  round.OpenInGameMenu();
  ASSERT_TRUE(runUntilShown(menu));
  click(B::Help);
  EXPECT_EQ(form->Scene(), gsHelp);
  EXPECT_TRUE(round.View().Paused);
  front.OnHelpDoneClick();
  EXPECT_EQ(form->Scene(), gsMainGame);
  EXPECT_FALSE(round.View().Paused);

  // Leaving the level: No returns to it, Yes goes to the menu.
  for (bool leave : {false, true}) {
    round.OpenInGameMenu();
    ASSERT_TRUE(runUntilShown(menu));
    click(B::ToMenu);
    EXPECT_EQ(form->Scene(), gsConfirmWindow);
    EXPECT_EQ(front.View().ConfirmKind, ckLeaveLevel);
    AnswerConfirm(leave);
    if (!leave) {
      EXPECT_EQ(form->Scene(), gsMainGame);
      EXPECT_FALSE(round.View().Paused);
    }
  }
  EXPECT_TRUE(RunUntilScene(gsMenu, 400));
}
