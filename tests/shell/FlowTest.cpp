// Front-end flows through the main window's handlers: options, confirm kinds, player list,
// picture groups by scene, and the input rules of the frame.
#include <gtest/gtest.h>

#include "board/JackpotScoreClass.h"
#include "foundation/GameButtonClass.h"
#include "foundation/GameMenuWindowClass.h"
#include "foundation/GlobalGameTextClass.h"
#include "foundation/HighScoresClass.h"
#include "foundation/LoadedImageListClass.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/SceneTransitionClass.h"
#include "platform/OmegaImageList.h"
#include "platform/OmegaScreen.h"
#include "platform/OmegaTimer.h"
#include "round/GameCommentClass.h"
#include "tests/shell/FormFixture.h"

// Drives a whole main window over the null platform by calling its handlers, clicking its widgets
// or sending it platform events, and reads the outcome from its views. SetScene takes effect at
// once, while sliding windows and faded changes need frames, so the tests run frames before they
// check what follows a slide or a fade. The settings in force and those in the save record are
// held apart, and several tests compare the two. Folders and recorded messages belong to the
// fixture and outlive the window, so a second start can find what the first one saved.
TEST(Flow, VolumePlusChecksTheBoxAndPlaysAtOnceButOnlyOKStores) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.SoundOn = false; });
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.SoundVolume = 40; });
  form.SetScene(gsMenu);
  // Called anew for every check, because a view kept in a variable would go on showing the values
  // of the moment it was taken.
  const auto fe = [&] { return form.FrontEnd().View(); };
  form.FrontEnd().OnOptionsButtonClick();
  EXPECT_EQ(form.Scene(), gsOptions);
  EXPECT_EQ(fe().OptionsWindowTag, "MENU_OPTIONS");
  EXPECT_FALSE(fe().SoundCheckBox.Checked);
  // One press raises the volume by 10, from 40 to 50, and also checks the box that the record's
  // SoundOn had left unchecked.
  form.FrontEnd().OnSoundVolumePlusClick();
  EXPECT_TRUE(fe().SoundCheckBox.Checked);
  EXPECT_EQ(fe().SoundVolumePosition, 50);
  EXPECT_EQ(form.View().SoundVolume, 50);
  // The louder sound is already in force, but the record keeps its old value until OK.
  EXPECT_FALSE(form.View().SaveRecord.SoundOn);
  form.FrontEnd().OnOptionsOKClick();
  EXPECT_TRUE(form.View().SaveRecord.SoundOn);
  EXPECT_EQ(form.View().SaveRecord.SoundVolume, 50);
  // The full-screen box was not changed: straight back to the menu.
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.FullScreen = form.View().FullScreen; });
  // OK starts the window sliding out; the scene is checked once it is hidden.
  ASSERT_TRUE(
      f.FramesUntil([&] { return fe().OptionsWindowState == TGameMenuWindow::wsHidden; }, 200));
  EXPECT_EQ(form.Scene(), gsMenu);
}

TEST(Flow, ChangedFullScreenBoxAsksFirstAndCancelKeepsTheMode) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsMenu);
  const auto fe = [&] { return form.FrontEnd().View(); };
  form.FrontEnd().OnOptionsButtonClick();
  // The box moves while the window slides in, so it is clicked when the window has come to rest.
  ASSERT_TRUE(
      f.FramesUntil([&] { return fe().OptionsWindowState == TGameMenuWindow::wsShown; }, 200));
  f.Click(fe().FullscreenCheckBox);
  // The box must now differ from the mode in use, or OK would have nothing to ask about.
  ASSERT_EQ(fe().FullscreenCheckBox.Checked, !form.View().FullScreen);
  form.FrontEnd().OnOptionsOKClick();
  // The question does not open within the click on OK, so frames are run until its scene is
  // current.
  ASSERT_TRUE(f.FramesUntil([&] { return form.Scene() == gsConfirmWindow; }, 200));
  EXPECT_EQ(fe().ConfirmKind, ckMenuDisplayMode);
  EXPECT_TRUE(form.IsDisplayModeConfirmOpen());
  // Taken while the question is open; after the cancel both the window and the stored record must
  // have this value.
  bool before = form.View().FullScreen;
  f.AnswerConfirm(false);
  EXPECT_EQ(form.View().FullScreen, before);
  EXPECT_EQ(form.View().SaveRecord.FullScreen, before);
  EXPECT_EQ(form.Scene(), gsMenu);
}

TEST(Flow, QuitConfirmationAsksTheLoopToClose) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsMenu);
  form.FrontEnd().OnExitButtonClick();
  EXPECT_EQ(form.Scene(), gsConfirmWindow);
  EXPECT_EQ(form.FrontEnd().View().ConfirmWindowKind, 1);
  f.AnswerConfirm(false);
  EXPECT_EQ(form.Scene(), gsMenu);
  // The refused question must leave no request behind, or the loop would close the game after a
  // cancel.
  EXPECT_FALSE(form.View().CloseRequested);
  // Asked a second time, which also shows that a cancelled question can be opened again.
  form.FrontEnd().OnExitButtonClick();
  f.AnswerConfirm(true);
  EXPECT_EQ(form.Scene(), gsMenu);
  // The window does not close itself: it sets a request, and FormCloseQuery then lets the close
  // through without asking again.
  EXPECT_TRUE(form.View().CloseRequested);
  EXPECT_TRUE(form.FormCloseQuery());
}

TEST(Flow, OKOnAnEmptyListCreatesTheDefaultPlayer) {
  TFormFixture f;
  TFormMain& form = f.Start();
  const auto fe = [&] { return form.FrontEnd().View(); };
  ASSERT_TRUE(fe().PlayerListEmpty);
  ASSERT_EQ(fe().DefaultPlayerName, "PLAYER");  // the pack's texts give it
  form.SetScene(gsMenu);
  form.SetScene(gsPlayerSelect);
  // With no name in the list, OK takes the default name, adds it, writes its save file and loads
  // it, all within this one call.
  form.FrontEnd().OnNameListOKClick();
  EXPECT_EQ(fe().ListedName, "PLAYER");
  EXPECT_TRUE(plat::FileExists(f.SaveDir() + "PLAYER.sav"));
  EXPECT_TRUE(form.View().SaveLoaded);
}

TEST(Flow, ExistingNameLeadsToKindSixAndBlanksAddNothing) {
  TFormFixture f;
  // TypeName has an effect only in the scenes that add a player, so the scene is set before any
  // typing.
  f.Start().SetScene(gsAddInitialPlayer);
  TypeName(*f.form, "ANNA");
  f.form->FrontEnd().OnAddNameOKClick();
  f.form.reset();  // the next start finds ANNA in the list: no first name is asked for
  TFormMain& form = f.Start();
  const auto fe = [&] { return form.FrontEnd().View(); };
  ASSERT_FALSE(fe().InitialPlayerMode);
  form.SetScene(gsPlayerSelect);
  form.FrontEnd().OnNameListNewClick();
  EXPECT_EQ(form.Scene(), gsAddPlayer);
  // The blanks around the name are dropped and the letters become capitals, so " anna " is the
  // ANNA already in the list.
  TypeName(form, " anna ");
  form.FrontEnd().OnAddNameOKClick();
  // The clash is known at once, but the question about it waits for the entry window to leave.
  EXPECT_TRUE(fe().NameExists);
  // Once the window has slid away.
  EXPECT_TRUE(f.FramesUntil([&] { return form.Scene() == gsConfirmWindow; }, 200));
  EXPECT_EQ(fe().ConfirmKind, ckNameExists);
  form.SetScene(gsAddPlayer);
  TypeName(form, "   ");
  form.FrontEnd().OnAddNameOKClick();
  // Three blanks leave no name at all. ANNA holds index 0, so an empty index 1 shows that nothing
  // was added.
  EXPECT_EQ(fe().PlayerNames[1], "");
}

TEST(Flow, DeveloperNameSwitchesCheatModeAndAddsNoPlayer) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddPlayer);
  // The name goes through the ordinary entry, and OK compares it before adding anything: it
  // switches the mode, and the list stays empty.
  TypeName(form, kDeveloperName);
  form.FrontEnd().OnAddNameOKClick();
  EXPECT_TRUE(form.View().CheatMode);
  EXPECT_TRUE(form.FrontEnd().View().PlayerListEmpty);
}

TEST(Flow, SplashPicturesStayUnderTheFirstNameEntryAndGoAfterIt) {
  TFormFixture f;
  f.AddGameFile("Images/Splash/SplashBG.png", kTinyPng);
  // One byte is enough for the file to exist, but it can't be decoded as a picture.
  f.AddGameFile("Images/Logo/CompanyLogo1.jpg", {0});
  TFormMain& form = f.Start();
  ASSERT_TRUE(f.RunUntil(gsSplash));
  // The picture has to be loaded by now, or its absence at the end would prove nothing.
  ASSERT_NE(form.Images().Find("SplashBG"), nullptr);
  form.SetScene(gsAddInitialPlayer);
  EXPECT_NE(form.Images().Find("SplashBG"), nullptr);
  // The name entry still shows the splash behind it; the menu does not, so its arrival is what
  // releases the picture.
  form.SetScene(gsMenu);
  EXPECT_EQ(form.Images().Find("SplashBG"), nullptr);
}

TEST(Flow, MenuPicturesLoadOnceAndGoWhenTheMapWasEntered) {
  TFormFixture f;
  f.AddGameFile("Images/Menu/MenuA.png", kTinyPng);
  f.AddGameFile("Images/Menu/MenuB.png", kTinyPng);
  TFormMain& form = f.Start();
  form.SetScene(gsMenu);
  EXPECT_EQ(form.LoadedImages().Count(lgMenu), 2);
  form.SetScene(gsOptions);
  form.SetScene(gsMenu);
  // Entering the menu again must find the group loaded; loading it a second time would give 4.
  EXPECT_EQ(form.LoadedImages().Count(lgMenu), 2);
  // The fixture's game folder holds no other pictures, so the whole list has the same 2 as the
  // group.
  EXPECT_EQ(form.Images().Count(), 2);
  form.FrontEnd().GoToMap();
  // The flag is set when the way to the map begins and is cleared by the time the map is current,
  // when the menu's pictures have gone too.
  EXPECT_TRUE(form.FrontEnd().View().MapEnteredFlag);
  ASSERT_TRUE(f.RunUntil(gsMap, 300));
  EXPECT_EQ(form.LoadedImages().Count(lgMenu), 0);
  EXPECT_EQ(form.Images().Find("MenuA"), nullptr);
  EXPECT_FALSE(form.FrontEnd().View().MapEnteredFlag);
}

TEST(Flow, ClicksAreDroppedWhileAFadedChangeRuns) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsMenu);
  f.Frames(60);  // the menu panel slides in
  // The position is kept from here, so the same point is clicked during the fade and after it.
  const TButtonView exit = form.FrontEnd().View().ExitButton;
  // Makes sure that the panel has slid in and the click will land on the button.
  ASSERT_GT(exit.Left, 0);
  form.FadeToScene(gsHelp);
  f.Click(exit);
  EXPECT_NE(form.Scene(), gsConfirmWindow);
  form.CancelTransition();
  // The same click now works, so the first one was dropped because of the fade and did not simply
  // miss.
  f.Click(exit);
  EXPECT_EQ(form.Scene(), gsConfirmWindow);
}

TEST(Flow, F10IsSwallowed) {
  TFormFixture f;
  TFormMain& form = f.Start();
  int f10 = VK_F10;
  // The key is passed by reference, and 0 on return tells the caller that nothing is left to
  // handle.
  form.FormKeyDown(f10);
  EXPECT_EQ(f10, 0);
}

TEST(Flow, TypedCharactersReachTheNameEntryOnlyInTheAddPlayerScenes) {
  TFormFixture f;
  TFormMain& form = f.Start();
  plat::TPlatformEvent c;
  c.Kind = plat::TEventKind::Char;
  c.Char = 'q';
  // The start leaves the company logos showing, where a typed character has no entry to go to and
  // is lost.
  form.HandlePlatformEvent(c);
  EXPECT_EQ(form.FrontEnd().View().NameInputText, "");
  form.SetScene(gsAddInitialPlayer);
  form.HandlePlatformEvent(c);
  plat::TPlatformEvent back;
  back.Kind = plat::TEventKind::KeyDown;
  back.Key = VK_BACK;
  form.HandlePlatformEvent(c);
  // Two characters and one backspace leave one, and the small q shows as a capital: "QQ" becomes
  // "Q".
  form.HandlePlatformEvent(back);
  EXPECT_EQ(form.FrontEnd().View().NameInputText, "Q");
}

TEST(Flow, DeactivationInAWindowSuspendsAndActivationResumes) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.MusicOn = true; });
  form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.MusicVolume = 60; });
  form.SetScene(gsMenu);
  form.OnApplicationDeactivate();
  EXPECT_FALSE(form.View().FrameTimerEnabled);
  // The volume in force drops to 0, while the player's own setting of 60 has to come back on
  // activation.
  EXPECT_EQ(form.View().MusicVolume, 0);
  form.OnApplicationActivate();
  EXPECT_TRUE(form.View().FrameTimerEnabled);
  EXPECT_EQ(form.View().MusicVolume, 60);
}

TEST(Flow, FullScreenFocusRegainedResumesUnlessTheWindowWasMinimised) {
  for (bool minimizable : {false, true}) {
    SCOPED_TRACE(minimizable ? "minimised: the restore resumes" : "no window manager");
    TFormFixture f;
    // Set before the start: it decides whether the platform carries out a request to minimise, and
    // with it which event has to resume the game.
    f.platform.SetMinimizable(minimizable);
    TFormMain& form = f.Start();
    form.SetScene(gsMenu);
    form.SetFullScreen(true, true);
    auto send = [&](plat::TEventKind kind) {
      plat::TPlatformEvent e;
      e.Kind = kind;
      form.HandlePlatformEvent(e);
    };
    send(plat::TEventKind::FocusGained);
    ASSERT_TRUE(form.View().FrameTimerEnabled);
    send(plat::TEventKind::FocusLost);
    EXPECT_FALSE(form.View().FrameTimerEnabled);
    // 100 ms later the window leaves full screen and is asked to minimise.
    f.platform.AdvanceMicros(150000);
    // The clock has moved on 150 ms, past the wait of 100 ms, so the delayed step is due when the
    // timers are pumped.
    form.PumpTimers();
    EXPECT_FALSE(form.View().FullScreen);
    EXPECT_EQ(f.platform.WindowInfo().Minimized, minimizable);
    // Without a minimised window the focus is the only sign of the player's return, so it resumes
    // at once and goes back to full screen. A minimised window stays suspended until it is
    // restored.
    send(plat::TEventKind::FocusGained);
    EXPECT_EQ(form.View().FrameTimerEnabled, !minimizable);
    EXPECT_EQ(form.View().FullScreen, !minimizable);
    if (minimizable) {
      // The platform's window is restored before the event is sent, so that its state agrees with
      // what the event says.
      f.platform.Window().Restore();
      send(plat::TEventKind::Restored);
      EXPECT_TRUE(form.View().FrameTimerEnabled);
      EXPECT_TRUE(form.View().FullScreen);
    }
    // Resumed: a later focus loss in a window suspends and the next focus resumes as ever.
    form.SetFullScreen(false, false);
    send(plat::TEventKind::FocusLost);
    EXPECT_FALSE(form.View().FrameTimerEnabled);
    // The stored setting is changed to match the windowed mode chosen above, so that the two do
    // not disagree when the focus returns.
    form.ChangeSaveRecord([&](TPlayerSaveRecord& r) { r.FullScreen = false; });
    send(plat::TEventKind::FocusGained);
    EXPECT_TRUE(form.View().FrameTimerEnabled);
  }
}

TEST(Startup, SecondInstanceIsToldAndEnds) {
  plat::TNullPlatform platform;
  std::unique_ptr<plat::TInstanceLock> first, second;
  // The lock lives in the pointer handed in, and getting it shows no message.
  ASSERT_TRUE(TFormMain::AcquireSingleInstance(platform, first));
  EXPECT_TRUE(platform.MessageLog().empty());
  EXPECT_FALSE(TFormMain::AcquireSingleInstance(platform, second));
  ASSERT_EQ(platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(platform.MessageBoxes()[0].Text, "Application is already running.");
  EXPECT_EQ(platform.MessageBoxes()[0].Caption, "Message");
  // Letting go of the first lock frees the place, so the same call that failed before now
  // succeeds.
  first.reset();
  EXPECT_TRUE(TFormMain::AcquireSingleInstance(platform, second));
}

TEST(Startup, FirstStartHasNoPlayerAndStartsInFullScreen) {
  TFormFixture f;
  TFormMain& form = f.Start();
  EXPECT_TRUE(form.FrontEnd().View().InitialPlayerMode);
  EXPECT_TRUE(form.View().StartInFullScreen);
  EXPECT_FALSE(form.View().SaveLoaded);
  EXPECT_EQ(form.Scene(), gsCompanyLogos);
  // Silent until a player is loaded: the settings of the all-zero record.
  EXPECT_EQ(form.View().SoundVolume, 0);
  // Start() runs no frame, so the intention to go full screen is checked before this line and its
  // result after it.
  f.Frames(1);
  EXPECT_TRUE(form.View().FullScreen);
  EXPECT_TRUE(form.View().StartFullScreenDone);
}

TEST(Startup, HighScoreGoesToTheLoadedPlayer) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsAddInitialPlayer);
  TypeName(form, "ANNA");
  form.FrontEnd().OnAddNameOKClick();
  TypeName(form, "BOB");
  form.FrontEnd().OnAddNameOKClick();
  // Chooses ANNA, so that the load below makes ANNA the player whose game is running.
  form.FrontEnd().SelectPlayerForTest(1);
  form.LoadPlayerSave();
  form.Round().RestoreScore(900);
  // BOB is now current in the list but was not loaded. The 900 points were made in ANNA's game, so
  // closing must enter them under ANNA.
  form.FrontEnd().SelectPlayerForTest(2);
  form.FormClose();
  EXPECT_EQ(form.FrontEnd().View().HighScores[0].Name, "ANNA");
  EXPECT_EQ(form.FrontEnd().View().HighScores[0].Score, 900);
}

TEST(Flow, HighScoreNamesTooWideAreCutWithTwoDots) {
  TFormFixture f;
  TFormMain& form = f.Start();
  EXPECT_EQ(form.FrontEnd().HighScoreLine(1, "ANNA", "1200"), "1. ANNA - 1200");
  // Forty of a wide letter, far more than the 220 pixels can hold at this scale.
  std::string wide(40, 'W');
  std::string line = form.FrontEnd().HighScoreLine(2, wide, "99");
  ASSERT_EQ(line.substr(0, 3), "2. ");
  ASSERT_EQ(line.substr(line.size() - 5), " - 99");
  // "2. " takes 3 characters and " - 99" takes 5, so without these 8 the rest is the name as
  // shown, dots included.
  std::string shown = line.substr(3, line.size() - 8);
  EXPECT_EQ(shown.substr(shown.size() - 2), "..");
  EXPECT_LT(shown.size(), wide.size());
  // What is left of the name fits the 220 pixels with the number and the score.
  std::string name = shown.substr(0, shown.size() - 2);
  EXPECT_LE(form.GameText().TextWidth("2. " + name + " - 99", -1, 0.7f), 220);
  // One more W would be too wide, so the cut keeps as much of the name as fits. The two dots are
  // not counted in this measure.
  EXPECT_GT(form.GameText().TextWidth("2. " + name + "W - 99", -1, 0.7f), 220);
}

TEST(Flow, ClosingDuringPlayAsksFirstAndClosingATutorialPageClosesItFirst) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.IgnoreSceneChanges();  // scene values only: the round is not started here
  form.SetScene(gsTutorial);
  // The comment must not be the "go" yet, or finding it after the close query would say nothing
  // about the page.
  ASSERT_NE(form.Round().View().CommentType, coGo);
  // The answer is no for now: the query opens the question and leaves the closing to its OK.
  EXPECT_FALSE(form.FormCloseQuery());
  // The page's OK went first: it led to the level with its "go", and the question opened over it.
  EXPECT_EQ(form.Round().View().CommentType, coGo);
  EXPECT_EQ(form.Scene(), gsConfirmWindow);
  EXPECT_EQ(form.FrontEnd().View().ConfirmKind, ckCloseInPlay);
  EXPECT_TRUE(form.Round().View().Paused);
  // The question paused the round itself. Keeping the earlier state apart lets a cancel tell that
  // pause from one the player had made.
  EXPECT_FALSE(form.Round().View().PausedBeforeConfirm);
  form.SetScene(gsMenu);
  // In the menu no game would be lost, so the close goes through without a question.
  EXPECT_TRUE(form.FormCloseQuery());
}

TEST(Flow, LeavingTheLevelAndClosingInPlayAskTheSameQuestionWithOKAndCancel) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.IgnoreSceneChanges();  // scene values only: the round is not started here
  const std::string title = form.Texts().GameConfirms(4);
  // An empty title would make the two comparisons below pass without showing anything.
  ASSERT_FALSE(title.empty());
  form.SetScene(gsMainGame);
  form.Round().PressMenuButtonForTest(TRoundPlay::TMenuButton::ToMenu);
  TFrontEnd::TView w = form.FrontEnd().View();
  EXPECT_EQ(w.ConfirmKind, ckLeaveLevel);
  EXPECT_EQ(w.ConfirmPositiveKind, pbOK);
  EXPECT_EQ(w.ConfirmNegativeKind, nbCancel);
  EXPECT_EQ(w.ConfirmTitle, title);
  // Kept from the first question, because w is filled again when the second one is open.
  const std::string desc = w.ConfirmDesc[0];
  EXPECT_FALSE(desc.empty());
  // The first question is not answered; setting the scene back to play lets the second one open
  // from the same place.
  form.SetScene(gsMainGame);
  EXPECT_FALSE(form.FormCloseQuery());
  w = form.FrontEnd().View();
  EXPECT_EQ(w.ConfirmKind, ckCloseInPlay);
  EXPECT_EQ(w.ConfirmPositiveKind, pbOK);
  EXPECT_EQ(w.ConfirmNegativeKind, nbCancel);
  EXPECT_EQ(w.ConfirmTitle, title);
  // The kinds differ so that OK can lead to different ends, but the player reads the same words
  // both times.
  EXPECT_EQ(w.ConfirmDesc[0], desc);
}

TEST(Flow, TheHandShowsOverTheOptionsButtonAndBoxesAndTheArrowElsewhere) {
  TFormFixture f;
  TFormMain& form = f.Start();
  form.SetScene(gsMenu);
  form.FrontEnd().OnOptionsButtonClick();
  ASSERT_EQ(form.Scene(), gsOptions);
  f.Frames(60);  // the options window slides in
  const TButtonView ok = form.FrontEnd().View().OptionsOKButton;
  const TFrontEnd::TView::TCheckBoxView box = form.FrontEnd().View().SoundCheckBox;
  // Without pictures the button has no size, and its top-left pixel is the point that counts as
  // inside.
  form.FormMouseMove(ok.Left, ok.Top);
  EXPECT_EQ(form.View().Cursor, crHandPoint);
  // No widget lies in this corner, so the arrow has to return; a hand left over from the button
  // would also spoil the next check.
  form.FormMouseMove(1, 1);
  EXPECT_EQ(form.View().Cursor, crDefault);
  // Five pixels in from the corner, so that the point lies within the box and not on its edge.
  form.FormMouseMove(box.Left + 5, box.Top + 5);
  EXPECT_EQ(form.View().Cursor, crHandPoint);
}
