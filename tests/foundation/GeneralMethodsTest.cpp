/*
 * Pins down small shared helpers: rounding, the random source, timers, stepwise movement, value
 * tables, player file names and folder paths. The random functions share one global seed and one
 * clock pointer, so tests that depend on drawn values set the seed first, and the clock test
 * detaches its clock before it ends. The other checks are plain calls with fixed inputs and
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "foundation/FolderPaths.h"
#include "foundation/GeneralMethods.h"
#include "platform/Platform.h"
#include "platform/null/NullPlatform.h"

// Results beyond int32 stop at its ends, and NaN gives 0. 0.49999999999999994 is the largest
// double below one half: adding 0.5 and flooring would turn it into 1.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {0.5, 0},
               {1.5, 2},
               {-0.5, 0},
               {-2.5, -2},
               {-3.5, -4},
               {2.49, 2},
               {2.51, 3},
               {-2.51, -3},
               {9.5, 10},
               {12.0, 12},
               {1e20, INT32_MAX},
               {-1e20, INT32_MIN},
               {0.49999999999999994, 0},
               {2147483646.5, 2147483646},
               {-2147483647.5, INT32_MIN},
               {1073741824.5, 1073741824},
               {-1e-300, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(RandomSource, SeededSequenceRepeatsAndStaysInRange) {
  SetRandomSeed(1234);
  std::vector<int32_t> first;
  for (int i = 0; i < 50; ++i) first.push_back(R(1000));
  SetRandomSeed(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(R(1000), first[static_cast<size_t>(i)]);

  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    int32_t v = R(5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  for (int i = 0; i < 100; ++i) {
    double f = RandomFloat();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
}

TEST(RandomSource, RandomizeReadsOnlyTheClockItIsHanded) {
  plat::TNullPlatform platform;  // its clock starts at 1 000 000 us
  plat::SetCurrent(&platform);   // installed but not handed over: the seed stays
  SetRandomSeed(5);
  Randomize();
  EXPECT_EQ(GetRandomSeed(), 5u);
  SetRandomClock(&platform.Clock());
  platform.Clock().SleepMicros(234);
  Randomize();
  EXPECT_EQ(GetRandomSeed(), 1000234u);
  // Has to happen before platform goes out of scope, since the random source holds only a pointer
  // to its clock. Without a clock, Randomize leaves the seed alone.
  SetRandomClock(nullptr);
  Randomize();
  EXPECT_EQ(GetRandomSeed(), 1000234u);
  plat::SetCurrent(nullptr);
}

TEST(RandomSource, NonPositiveRangeGivesZero) {
  EXPECT_EQ(R(0), 0);
  EXPECT_EQ(R(-7), 0);
  EXPECT_EQ(R(1), 0);
}

// True means that the timer stands at its limit, not that it has just got there. One call adds 30:
// 980 + 30 = 1010 is cut to 1000, while 0 becomes 30 and gives false.
TEST(Timers, IncTimerHoldsAtItsLimit) {
  int32_t t = 980;
  EXPECT_TRUE(IncTimer(t, 1000));
  EXPECT_EQ(t, 1000);
  EXPECT_TRUE(IncTimer(t, 1000));
  EXPECT_EQ(t, 1000);
  t = 0;
  EXPECT_FALSE(IncTimer(t, 1000));
  EXPECT_EQ(t, 30);
}

TEST(Timers, IncCappedStopsAtMax) {
  int32_t v = 8;
  IncCapped(v, 5, 10);
  EXPECT_EQ(v, 10);
  v = 1;
  IncCapped(v, 5, 10);
  EXPECT_EQ(v, 6);
}

// The result is true whenever the value ends up on the target, even if it was there before the
// call. 5 + 3 = 8 would pass 6, so it stops at 6; from 20 the step goes down to 17.
TEST(Approach, MovesWithoutPassingTheTarget) {
  int32_t v = 5;
  EXPECT_TRUE(ApproachInt(v, 3, 6));
  EXPECT_EQ(v, 6);
  EXPECT_TRUE(ApproachInt(v, 3, 6));
  EXPECT_EQ(v, 6);
  v = 20;
  EXPECT_FALSE(ApproachInt(v, 3, 6));
  EXPECT_EQ(v, 17);
  // A step of 0 never arrives; a negative one moves away.
  v = 4;
  EXPECT_FALSE(ApproachInt(v, 0, 6));
  EXPECT_EQ(v, 4);
  EXPECT_FALSE(ApproachInt(v, -2, 6));
  EXPECT_EQ(v, 2);

  float f = 0.5f;
  EXPECT_TRUE(ApproachSingle(f, 0.75f, 1.0f));
  EXPECT_EQ(f, 1.0f);
  double d = 10;
  EXPECT_FALSE(ApproachDouble(d, 2.5, 0));
  EXPECT_EQ(d, 7.5);

  double x = 0, y = 10;
  // The steps 4, 4 come before the target (3, 0). Each axis moves on its own: x would reach 4 and
  // stops at 3, y goes from 10 to 6.
  MoveTowardsPoint(x, y, 4, 4, 3, 0);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 6);
}

// Direction 1 adds, 0 subtracts and 2 changes nothing. 359 + 3 = 362 wraps to 2 and 1 - 3 = -2 to
// 358, but exactly 360 stays, so callers can meet that value.
TEST(Approach, RotateAngleWrapsOnlyPastTheEnds) {
  double a = 359;
  RotateAngle(1, a, 3);
  EXPECT_DOUBLE_EQ(a, 2);
  a = 1;
  RotateAngle(0, a, 3);
  EXPECT_DOUBLE_EQ(a, 358);
  a = 358;
  RotateAngle(1, a, 2);
  EXPECT_DOUBLE_EQ(a, 360);
  a = 100;
  RotateAngle(2, a, 50);
  EXPECT_DOUBLE_EQ(a, 100);
}

// The results are sizes without a sign, so the caller has to supply the direction: the way back
// from (30, 10) gives the same 6 and 2. The shorter axis gets its share of the step, 10 * 6 / 30 =
// 2.
TEST(Motion, StepsTowardsMovesTheLongerAxisByMaxStep) {
  TDoublePoint s;
  StepsTowards(TPoint{0, 0}, TPoint{30, 10}, 6, s);
  EXPECT_DOUBLE_EQ(s.X, 6);
  EXPECT_DOUBLE_EQ(s.Y, 2);
  // The step is not shortened for a near target: 3 away still gives 6, so arrival is the caller's
  // concern.
  StepsTowards(TPoint{0, 0}, TPoint{3, 1}, 6, s);
  EXPECT_DOUBLE_EQ(s.X, 6);
  EXPECT_DOUBLE_EQ(s.Y, 2);
  StepsTowards(TPoint{30, 10}, TPoint{0, 0}, 6, s);
  EXPECT_DOUBLE_EQ(s.X, 6);
  EXPECT_DOUBLE_EQ(s.Y, 2);
  StepsTowards(TPoint{7, 7}, TPoint{7, 7}, 6, s);
  EXPECT_DOUBLE_EQ(s.X, 0);
  EXPECT_DOUBLE_EQ(s.Y, 0);
  // No division by a zero or negative step: the neutral (0, 0).
  StepsTowards(TPoint{0, 0}, TPoint{30, 10}, 0, s);
  EXPECT_EQ(s.X, 0);
  EXPECT_EQ(s.Y, 0);
  StepsTowards(TPoint{0, 0}, TPoint{30, 10}, -3, s);
  EXPECT_EQ(s.X, 0);
  EXPECT_EQ(s.Y, 0);
  // The double version rounds the points half to even first: 0.5 -> 0, 30.5 -> 30.
  StepsTowardsD(TDoublePoint{0.5, 0}, TDoublePoint{30.5, 10.4}, 6, s);
  EXPECT_DOUBLE_EQ(s.X, 6);
  EXPECT_DOUBLE_EQ(s.Y, 2);
}

TEST(Motion, PointInRectIncludesAllBorders) {
  TRect r{10, 20, 30, 40};
  EXPECT_TRUE(PointInRect(30, 40, r));
  EXPECT_TRUE(PointInRect(10, 20, r));
  EXPECT_FALSE(PointInRect(31, 25, r));
  EXPECT_FALSE(PointInRect(15, 19, r));
  EXPECT_TRUE(SameDoublePoint(MakeDoublePoint(1.5, 2), TDoublePoint{1.5, 2}));
  EXPECT_FALSE(SameDoublePoint(MakeDoublePoint(1.5, 2), TDoublePoint{1.5, 2.0000001}));
}

TEST(RandomValues, RandomStepValue) {
  SetRandomSeed(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 300; ++i) {
    // A maximum below the minimum gives the minimum. From 0 to 9 in steps of 4 there are 9 / 4 + 1
    // = 3 values, and 9 itself is not among them.
    EXPECT_EQ(RandomStepValue(10, 5, 2), 10);
    seen.insert(RandomStepValue(0, 9, 4));
  }
  EXPECT_EQ(seen, (std::set<int32_t>{0, 4, 8}));
  // A step of 0 or less would divide by zero: the minimum.
  EXPECT_EQ(RandomStepValue(3, 9, 0), 3);
  EXPECT_EQ(RandomStepValue(3, 9, -2), 3);
}

// The five results fit raises of 0, 10, 20, 30 and 40 percent. The raise is rounded before it is
// added: 1.5 becomes 2 and gives 17, 4.5 becomes 4 and gives 19. Rounding the sum instead would
// give 16 and 20.
TEST(RandomValues, AddRandomPercentRoundsRaisesHalfToEven) {
  SetRandomSeed(99);
  std::set<int32_t> seen;
  for (int i = 0; i < 500; ++i) seen.insert(AddRandomPercent(15));
  EXPECT_EQ(seen, (std::set<int32_t>{15, 17, 18, 19, 21}));
}

TEST(GameValues, MedalForTime) {
  EXPECT_EQ(MedalForTime(100, 90, 60), mdBronze);
  EXPECT_EQ(MedalForTime(60, 90, 60), mdGold);
  EXPECT_EQ(MedalForTime(61, 90, 60), mdSilver);
  EXPECT_EQ(MedalForTime(90, 90, 60), mdSilver);
}

TEST(GameValues, ElementsCounts) {
  TElementsCount a = MakeElementsCount(3, 2, 1, 0, 5);
  EXPECT_EQ(a[elFruit], 3.0f);
  EXPECT_EQ(a[elSpider], 5.0f);
  EXPECT_TRUE(ElementsCountCovers(a, MakeElementsCount(3, 2, 0, 0, 5)));
  EXPECT_FALSE(ElementsCountCovers(a, MakeElementsCount(3, 3, 0, 0, 0)));
  EXPECT_FALSE(ElementsCountIsZero(a));
  EXPECT_TRUE(ElementsCountIsZero(MakeElementsCount(0, 0, 0, 0, 0)));
  TElementsCount frac;
  frac[elGoldTile] = 1.4f;
  EXPECT_FALSE(ElementsCountIsZero(frac));

  // Stored as five little-endian singles.
  uint8_t bytes[20];
  // 1.0 is 0x3F800000 and -2.0 is 0xC0000000, low byte first; the fifth single starts at 4 * 4 =
  // 16.
  WriteElementsCount(MakeElementsCount(1, 0, 0, 0, -2), bytes);
  const uint8_t one[4] = {0x00, 0x00, 0x80, 0x3F};
  const uint8_t minusTwo[4] = {0x00, 0x00, 0x00, 0xC0};
  EXPECT_EQ(0, std::memcmp(bytes, one, 4));
  EXPECT_EQ(0, std::memcmp(bytes + 16, minusTwo, 4));
  TElementsCount back;
  ReadElementsCount(bytes, back);
  EXPECT_EQ(back, MakeElementsCount(1, 0, 0, 0, -2));
}

TEST(GameValues, FrameAndTimeTables) {
  EXPECT_EQ(BonusElementFrame(elFruit), 1);
  EXPECT_EQ(BonusElementFrame(elSpider), 5);
  EXPECT_EQ(BonusElementFrame(static_cast<TElementKind>(9)), 0);
  const int32_t slots[] = {0, 4, 5, 6, 7, 8, 14, 15, 16, 99, 18, 0};
  for (int k = 0; k <= 11; ++k) EXPECT_EQ(SlotInfoImageIndex(k), slots[k]) << k;
  EXPECT_EQ(SlotInfoImageIndex(-1), 0);

  // Pairs without a time of their own fall back to 7000, as (2, 0), (23, 1) and (0, 1) do.
  EXPECT_EQ(BalloonDisplayTime(2, 1), 13900);
  EXPECT_EQ(BalloonDisplayTime(2, 0), 7000);
  EXPECT_EQ(BalloonDisplayTime(1, 1), 5700);
  EXPECT_EQ(BalloonDisplayTime(15, 1), 4300);
  EXPECT_EQ(BalloonDisplayTime(22, 1), 10700);
  EXPECT_EQ(BalloonDisplayTime(23, 1), 7000);
  EXPECT_EQ(BalloonDisplayTime(0, 1), 7000);
}

TEST(GameValues, SpecialObjectCells) {
  struct Tile {
    uint8_t ElementCode;
    uint8_t IsFruitBomb;
  };
  const int special[] = {0, 101, 103, 104, 105, 106};
  const int plain[] = {1, 8, 23, 102, 107, 255};
  for (int c : special) EXPECT_TRUE(IsSpecialObjectCell(c, false)) << c;
  for (int c : plain) EXPECT_FALSE(IsSpecialObjectCell(c, false)) << c;
  // The bomb flag alone is enough: 5 is not one of the special codes, yet the cell counts as
  // special.
  EXPECT_TRUE(IsSpecialObjectCell(Tile{5, 1}));
  EXPECT_FALSE(IsSpecialObjectCell(Tile{102, 0}));
}

// Names hold one byte per character and at most 16 of them: 17 letters fail, and so does a name
// made only of spaces. The capital \xC9 passes, its small form \xE9 does not.
TEST(PlayerNames, OnlyNameEntryCharactersMakeFileNames) {
  EXPECT_TRUE(IsValidPlayerFileName("ANNA"));
  EXPECT_TRUE(IsValidPlayerFileName("ANNA 2"));
  EXPECT_TRUE(IsValidPlayerFileName("\xC9LODIE"));  // ÉLODIE
  // The literal is split because a hex escape takes in all hex digits that follow, so the E would
  // become part of it.
  EXPECT_TRUE(
      IsValidPlayerFileName("STRA\xDF"
                            "E"));  // ß
  EXPECT_TRUE(IsValidPlayerFileName("ABCDEFGHIJKLMNOP"));
  const char* bad[] = {
      "", "   ", "anna", "../ETC", "A/B", "A.B", "A\\B", "A-B", "ABCDEFGHIJKLMNOPQ", "\xE9"};
  for (const char* name : bad) EXPECT_FALSE(IsValidPlayerFileName(name)) << name;
  EXPECT_FALSE(IsValidPlayerFileName(std::string("AN\0NA", 5)));
}

TEST(PlayerNames, SaveFileNameUsesTheSaveFolder) {
  const TFolderPaths paths = MakeFolderPaths("/opt/game", "/home/u/.local/share/");
  EXPECT_EQ(paths.SavePath, "/home/u/.local/share/Jadewander/");
  EXPECT_EQ(SaveFileName(paths.SavePath, "ANNA"), "/home/u/.local/share/Jadewander/ANNA.sav");
  // The single byte C9 becomes the UTF-8 pair C3 89 in the path. A refused name gives an empty
  // path, which callers have to check for.
  EXPECT_EQ(SaveFileName(paths.SavePath, "\xC9MILE"),
            "/home/u/.local/share/Jadewander/\xC3\x89MILE.sav");
  EXPECT_EQ(SaveFileName(paths.SavePath, "../../X"), "");
  EXPECT_EQ(SaveFileName(paths.SavePath, ""), "");
}

TEST(FolderPaths, EveryFolderEndsWithASlash) {
  const TFolderPaths p = MakeFolderPaths("/opt/game/", "/data");
  EXPECT_EQ(p.GamePath, "/opt/game/");
  // Kept as handed over, without an added slash, so it is not in the list below.
  EXPECT_EQ(p.AppDataPath, "/data");
  EXPECT_EQ(p.SavePath, "/data/Jadewander/");
  EXPECT_EQ(p.LevelsPath, "/opt/game/Levels/");
  EXPECT_EQ(p.LateLoadImagesPath, "/opt/game/Images/LateLoad/");
  EXPECT_EQ(p.CreatureImagesPath[0], "/opt/game/Images/Creatures/Dragon/");
  EXPECT_EQ(p.CreatureImagesPath[4], "/opt/game/Images/Creatures/Spider/");
  EXPECT_EQ(p.ChatVoicesPath, "/opt/game/Voices/Chats/");
  const std::string* all[] = {&p.GamePath,
                              &p.LevelsPath,
                              &p.TextsPath,
                              &p.SavePath,
                              &p.ImagesPath,
                              &p.LogoImagesPath,
                              &p.SplashImagesPath,
                              &p.LateLoadImagesPath,
                              &p.StoryImagesPath,
                              &p.StoryW10ImagesPath,
                              &p.EndingImagesPath,
                              &p.EndingW10ImagesPath,
                              &p.UpgradeSceneImagesPath,
                              &p.MenuImagesPath,
                              &p.BoardImagesPath,
                              &p.CreatureImagesPath[1],
                              &p.CreatureImagesPath[2],
                              &p.CreatureImagesPath[3],
                              &p.SoundsPath,
                              &p.StoryVoicesPath,
                              &p.EndingVoicesPath,
                              &p.TutorialVoicesPath,
                              &p.MusicPath};
  for (const std::string* f : all) {
    ASSERT_FALSE(f->empty());
    EXPECT_EQ(f->back(), '/') << *f;
    // rfind from position 0 tests for a prefix. The save folder, told apart by its address, is the
    // one exception because it lies under the app data path.
    EXPECT_EQ(f->rfind("/opt/game/", 0) == 0 || f == &p.SavePath, true) << *f;
  }
}

// Putting a new enumerator before an existing one would shift the numbers after it and change the
// meaning of bytes already stored. The size check keeps a scene value at one byte.
TEST(SharedEnums, OrdinalsMatchTheStoredBytes) {
  EXPECT_EQ(static_cast<int>(gsCompanyLogos), 0);
  EXPECT_EQ(static_cast<int>(gsEndingStory), 23);
  EXPECT_EQ(static_cast<int>(mdNone), 3);
  EXPECT_EQ(static_cast<int>(ieGoldTile2), 16);
  EXPECT_EQ(static_cast<int>(tlBigBomb), 6);
  EXPECT_EQ(static_cast<int>(laSE), 7);
  EXPECT_EQ(sizeof(TGameSceneValues), 1u);
}
