// Level records the data pack's checker would refuse, as the game reads and plays them: the
// reader clamps what it must and the round starts; only a file that holds no whole record is
// refused, and a missing file plays the previous record.
#include "board/GameBoardClass.h"
#include "board/LevelChecker.h"
#include "board/SwapEffectClass.h"
#include "round/InfoDigitClass.h"
#include "round/MannaEnergyClass.h"
#include "round/TubeTimerClass.h"
#include "tests/round/RoundFixture.h"

namespace {

// A playable level the checker accepts: columns 3..14, rows 2..11, five fruits.
TLevelFileRecord Base() {
  TLevelFileRecord rec = MakeLevel(3, 14, 2, 11, 300);
  rec.TargetBananas = 200;
  return rec;
}

class LevelRecords : public RoundFixture {
 protected:
  // Frames until the board is filled in and waits for the player.
  bool RunUntilBoardWaits() {
    if (!RunUntilScene(gsMainGame, 600)) return false;
    return FramesUntil(
        [&] {
          const TBoardView b = form->Round().BoardView();
          return b.CanDraw && form->Round().View().TubeRunning && !form->Round().IsBoardBusy();
        },
        600);
  }
  // A move the board offers, dragged with the mouse: its two tiles start to swap.
  bool PlayAMove() {
    const TBoardView b = form->Round().BoardView();
    TPoint p, n;
    if (!b.FindPossibleMove(p, n)) return false;
    auto centre = [&b](TPoint t) { return b.TileCentre(t); };
    const TPoint a = centre(p), c = centre(n);
    form->Round().MainGameMouseMove(a.X, a.Y);
    form->Round().MainGameMouseDown(a.X, a.Y, 0);
    form->Round().MainGameMouseMove(c.X, c.Y);
    form->Round().MainGameMouseUp(c.X, c.Y);
    const TBoardView after = form->Round().BoardView();
    const bool swapping = after.TileStates[p] == tsSwapping && after.TileStates[n] == tsSwapping &&
                          form->Round().View().SwapsRunning == 1;
    Frames(60);
    return swapping;
  }
};

TEST_F(LevelRecords, RecordsTheCheckerRefusesArePlayed) {
  struct Case {
    const char* what;
    void (*spoil)(TLevelFileRecord&);
  };
  const Case cases[] = {
      {"no web odds", [](TLevelFileRecord& r) { r.OneWebEveryProb = 0; }},
      {"no energy to fill the bar", [](TLevelFileRecord& r) { r.FullRequiredFruits = 0; }},
      {"a drop offset", [](TLevelFileRecord& r) { r.Board(5, 5).DropOffset = 60; }},
      {"specials on void tiles",
       [](TLevelFileRecord& r) {
         r.Board(1, 1).HasWeb = 1;
         r.Board(1, 2).ChainLockLevel = 2;
         r.Board(1, 3).IsFruitBomb = 1;
         r.LockerFrameMask(16, 1) = 1;
         r.PotionMask(16, 2) = 1;
       }},
      {"a target outside the element set", [](TLevelFileRecord& r) { r.TargetGuavas = 10; }},
      {"spiders asked with no waves", [](TLevelFileRecord& r) { r.TargetSpiders = 3; }},
      {"no target at all", [](TLevelFileRecord& r) { r.TargetBananas = 0; }},
      {"a negative target", [](TLevelFileRecord& r) { r.TargetApples = -5; }},
      {"an unknown objective", [](TLevelFileRecord& r) { r.Objective = 7; }},
      {"no level time", [](TLevelFileRecord& r) { r.LevelTime = 0; }},
      {"out-of-range tile bytes",
       [](TLevelFileRecord& r) {
         r.Board(4, 4).ChainLockLevel = 9;
         r.Board(6, 6).HasWeb = 3;
         r.Board(2, 2).ObjectKind = static_cast<TTileObjectKind>(40);
         r.LockerFrameMask(7, 7) = 5;
       }},
      {"too many spiders", [](TLevelFileRecord& r) { r.MaxSpidersOnBoard = 1000; }},
      {"an unknown bonus kind", [](TLevelFileRecord& r) { r.BonusElementKind = 99; }},
      {"no line element", [](TLevelFileRecord& r) { r.ElementSet = TElementSet(); }},
      {"a boss without energy",
       [](TLevelFileRecord& r) {
         r.Objective = goBossMode;
         r.BossParams.Energy = 0;
         r.BossParams.RefTimeForAbsorbAttempt = -4;
       }},
  };
  OpenWindow();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLevelFileRecord rec = Base();
    c.spoil(rec);
    std::string why;
    ASSERT_FALSE(CheckLevelRecord(rec, why));
    WriteLevel(1, 2, rec);
    platform.MessageLog().clear();
    form->SetScene(gsMap);
    StartIslandLevel(2);
    EXPECT_TRUE(platform.MessageLog().empty());
    ASSERT_TRUE(RunUntilBoardWaits());
    EXPECT_TRUE(PlayAMove());
  }
}

TEST_F(LevelRecords, BoardsWithoutAMoveRunWithoutFault) {
  // The pack's checker keeps such boards out; the game plays them as they are.
  struct Case {
    const char* what;
    void (*spoil)(TLevelFileRecord&);
  };
  const Case cases[] = {
      {"one line element", [](TLevelFileRecord& r) { r.ElementSet = TElementSet::Range(2, 2); }},
      {"two tiles",
       [](TLevelFileRecord& r) {
         for (int x = 1; x <= 16; ++x)
           for (int y = 1; y <= 12; ++y)
             r.Board(x, y).ObjectKind = x == 8 && y <= 2 ? okFruit : okUnused;
       }},
      {"no tile",
       [](TLevelFileRecord& r) {
         for (int x = 1; x <= 16; ++x)
           for (int y = 1; y <= 12; ++y) r.Board(x, y).ObjectKind = okUnused;
       }},
  };
  OpenWindow();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLevelFileRecord rec = Base();
    rec.LevelTime = 20;
    c.spoil(rec);
    WriteLevel(1, 2, rec);
    form->SetScene(gsMap);
    StartIslandLevel(2);
    ASSERT_TRUE(RunUntilScene(gsMainGame, 600));
    // A minute of play, past the end of the level time: the level goes on (a fault in a
    // frame fails the test) and can be left from its menu.
    Frames(2000);
    EXPECT_EQ(form->Scene(), gsMainGame);
    EXPECT_TRUE(form->Round().View().InGameMenuButton.Enabled);
  }
}

TEST_F(LevelRecords, AMissingFilePlaysThePreviousRecordAndAShortOneIsRefused) {
  TLevelFileRecord first = Base();
  first.LevelTime = 123;
  WriteLevel(1, 2, first);
  StartLevel(2);
  ASSERT_TRUE(RunUntilBoardWaits());

  // Level 3 has no file: the message, then level 3 is played with level 2's record.
  form->SetScene(gsMap);
  platform.MessageLog().clear();
  StartIslandLevel(3);
  ASSERT_EQ(platform.MessageLog().size(), 1u);
  EXPECT_EQ(platform.MessageLog()[0],
            "Level file not found: " + prog.Path() + "/Levels/" + LevelFileName(1, 3));
  ASSERT_TRUE(RunUntilBoardWaits());
  EXPECT_EQ(form->Round().View().Time, 123);
  EXPECT_EQ(form->Round().View().LevelNumber, 3);
  EXPECT_TRUE(PlayAMove());

  // A file shorter than one record cannot be read: its message, and the map stays.
  std::vector<uint8_t> bytes = SerializeLevelRecord(Base());
  bytes.resize(4571);
  ASSERT_TRUE(plat::WriteFileAtomic(prog.Path() + "/Levels/" + LevelFileName(1, 4), bytes));
  form->SetScene(gsMap);
  platform.MessageLog().clear();
  StartIslandLevel(4);
  ASSERT_EQ(platform.MessageLog().size(), 1u);
  EXPECT_EQ(platform.MessageLog()[0].rfind("Level file is too short (4571 of 4572 bytes)", 0), 0u);
  Frames(30);
  EXPECT_EQ(form->Scene(), gsMap);
}

TEST_F(LevelRecords, TheFirstLevelOfARunWithoutItsFilePlaysASafeEmptyRecord) {
  OpenWindow();
  ASSERT_FALSE(HasFatalFailure());
  form->SetScene(gsMap);
  StartIslandLevel(5);
  ASSERT_EQ(platform.MessageLog().size(), 1u);
  ASSERT_TRUE(RunUntilBoardWaits());
  EXPECT_EQ(form->Round().View().Time, 1);
  EXPECT_EQ(form->Round().View().EnergyFullFruits, 1);
  EXPECT_TRUE(PlayAMove());
}

}  // namespace
