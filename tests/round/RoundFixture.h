// The whole main window over the null back end, with a program folder of its own whose level
// files the test writes, and a user folder in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "board/LevelParamsClass.h"
#include "foundation/BuySlotsClass.h"
#include "foundation/GameButtonClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/Files.h"
#include "platform/null/NullPlatform.h"
#include "round/TubeTimerClass.h"
#include "shell/FrontEnd.h"
#include "shell/GameCheckBoxClass.h"
#include "shell/GameConfirmWindowClass.h"
#include "shell/GameGlobals.h"
#include "shell/NameListClass.h"
#include "shell/UMainIncludes.h"
#include "tests/common/TempDir.h"

// A normal level whose used area is columns c..d, rows e..a, with five fruits.
inline TLevelFileRecord MakeLevel(int c, int d, int e, int a, int time) {
  TLevelFileRecord rec;
  rec.Objective = goNormalMode;
  rec.LevelTime = time;
  for (int code = 1; code <= 5; ++code) rec.ElementSet.Include(code);
  for (int x = 1; x <= 16; ++x)
    for (int y = 1; y <= 12; ++y) {
      const bool used = x >= c && x <= d && y >= e && y <= a;
      rec.Board(x, y).ObjectKind = used ? okFruit : okUnused;
      rec.Board(x, y).ShowBackground = used ? 1 : 0;
      rec.Board(x, y).ElementCode = used ? 1 : 0;
    }
  rec.TargetBananas = 3;
  rec.FullRequiredFruits = 200;
  rec.OneWebEveryProb = 1;
  rec.BonusElementKind = elFlower;
  rec.BonusElementCount = 4;
  return rec;
}

// Island 1's boss level (the cat) on a full board, with short boss timings.
inline TLevelFileRecord CatLevel() {
  TLevelFileRecord rec = MakeLevel(1, 16, 1, 12, 300);
  rec.Objective = goBossMode;
  rec.BossParams.Energy = 35;
  rec.BossParams.RefTimeForAbsorbAttempt = 300;
  rec.BossParams.HitsToCancelAbsorbAttempt = 6;
  rec.BossParams.OneAbsorbedTime = 10;
  rec.BossParams.PreparingTime = 300;
  rec.BossParams.AbsorbingTime = 3000;
  rec.BossParams.FinishingTime = 300;
  return rec;
}

class RoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
    setenv("HOME", home.Path().c_str(), 1);
    plat::SetCurrent(&platform);
    platform.SetDisplayModes({{1366, 768}});
    platform.SetFolders(home.Path() + "/data", home.Path() + "/docs", prog.Path());
    plat::CreateDirectory(prog.Path() + "/Levels");
    CopyPackTexts();
    SetRandomSeed(4242);
  }
  void TearDown() override {
    form.reset();
    ClearSharedServices();
    plat::SetCurrent(nullptr);
  }

  // The texts and the settings file of the data pack: the start-up stops without them.
  void CopyPackTexts() {
    const std::string from = std::string(JW_GAME_DIR) + "/Texts/";
    plat::CreateDirectory(prog.Path() + "/Texts");
    for (const std::string& name : plat::ListFiles(from, ".txt")) {
      std::vector<uint8_t> bytes;
      if (plat::ReadFile(from + name, bytes))
        plat::WriteFileAtomic(prog.Path() + "/Texts/" + name, bytes);
    }
  }

  void WriteLevel(int island, int level, const TLevelFileRecord& rec) {
    ASSERT_TRUE(WriteLevelFile(prog.Path() + "/Levels/" + LevelFileName(island, level), rec));
  }

  // A window over the written levels, with no player chosen yet (any earlier one closed).
  void OpenWindow() {
    form.reset();
    ClearSharedServices();
    form = std::make_unique<TFormMain>(platform);
    form->SetOnFrameFault([](const std::string& m) { ADD_FAILURE() << "fault in a frame: " << m; });
    form->SetProgramFolderOverride(prog.Path());
    form->SetAppDataFolderOverride(home.Path() + "/data");
    form->FormCreate();
    ASSERT_FALSE(form->View().StartupFailed);
    form->FormShow();
  }
  // The player list's OK on the named player, as after choosing them.
  void ChoosePlayer(const std::string& name) {
    if (form->FrontEnd().View().PlayerListEmpty) form->FrontEnd().AddPlayerForTest(name);
    form->FrontEnd().SelectPlayerForTest(1);
    ASSERT_EQ(form->FrontEnd().View().ListedName, name);
    form->SetScene(gsPlayerSelect);
    form->FrontEnd().OnNameListOKClick();
    ASSERT_TRUE(form->View().SaveLoaded);
  }
  // Starts the given level of island 1 in the open window.
  void StartIslandLevel(int level) {
    form->Shop().IslandIdx = 1;
    form->Shop().LevelIdx = level;
    form->Round().StartRound();
  }
  // Creates the window and starts the given level of island 1.
  void StartLevel(int level) {
    OpenWindow();
    if (HasFatalFailure()) return;
    StartIslandLevel(level);
  }
  // A click inside the button, given a size (the buttons have no pictures here).
  void Click(TGameButton& b) {
    b.Width = b.Height = 20;
    const int x = b.Left + 5, y = b.Top + 5;
    form->FormMouseMove(x, y);
    form->FormMouseDown(0, x, y);
    form->FormMouseUp(0, x, y);
  }
  // A click on a part's button as its view shows it: its top-left pixel is inside.
  template <class TButton>
  void Click(const TButton& b) {
    form->FormMouseMove(b.Left, b.Top);
    form->FormMouseDown(0, b.Left, b.Top);
    form->FormMouseUp(0, b.Left, b.Top);
  }
  bool FramesUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      form->OmegaTimer1Timer();
    }
    return done();
  }
  // Once a running scene change has ended, the options window opened from the menu (its
  // boxes loaded from the save) and run until it has slid in.
  void OpenOptionsFromMenu() {
    ASSERT_TRUE(FramesUntil([&] { return !form->View().TransitionBusy; }, 300));
    form->SetScene(gsMenu);
    form->FrontEnd().OnOptionsButtonClick();
    ASSERT_TRUE(FramesUntil(
        [&] { return form->FrontEnd().View().OptionsWindowState == TGameMenuWindow::wsShown; },
        200));
  }
  // The open options window's tutorial box clicked, and its OK pressed.
  void ClickTutorialBoxAndOK() {
    const TFrontEnd::TView::TCheckBoxView box = form->FrontEnd().View().TutorialCheckBox;
    form->FormMouseMove(box.Left, box.Top);
    form->FormMouseDown(0, box.Left, box.Top);
    form->FormMouseUp(0, box.Left, box.Top);
    form->FrontEnd().OnOptionsOKClick();
  }
  // The confirm window answered once it has slid in (the buttons have no pictures here: their
  // top-left pixel is inside), and run until it has slid away.
  void AnswerConfirm(bool positive) {
    const auto state = [&] { return form->FrontEnd().View().ConfirmWindowState; };
    ASSERT_TRUE(FramesUntil([&] { return state() == TGameMenuWindow::wsShown; }, 100));
    const TFrontEnd::TView w = form->FrontEnd().View();
    Click(positive ? w.ConfirmPositiveButton : w.ConfirmNegativeButton);
    ASSERT_TRUE(FramesUntil([&] { return state() == TGameMenuWindow::wsHidden; }, 100));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) form->OmegaTimer1Timer();
  }
  // Runs frames until the scene is reached; false after the limit.
  bool RunUntilScene(TGameSceneValues scene, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (form->Scene() == scene) return true;
      form->OmegaTimer1Timer();
    }
    return form->Scene() == scene;
  }

  bool RunUntilTimerRuns(int limit = 600) {
    for (int i = 0; i < limit && !form->Round().View().TubeRunning; ++i) form->OmegaTimer1Timer();
    return form->Round().View().TubeRunning;
  }

  // CatLevel as island 1's level 12, started and running.
  void StartCatLevel() {
    WriteLevel(1, 12, CatLevel());
    StartLevel(12);
    ASSERT_TRUE(RunUntilScene(gsMainGame, 400));
    ASSERT_TRUE(RunUntilTimerRuns());
  }

  TTempDir home, prog;
  plat::TNullPlatform platform;
  std::unique_ptr<TFormMain> form;
};
