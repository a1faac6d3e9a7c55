// The world map's islands and stamp, the start-up logos and the credits lines.
#include <gtest/gtest.h>

#include "foundation/GlobalGameTextClass.h"
#include "foundation/TextStringsClass.h"
#include "metagame/CompanyLogosClass.h"
#include "shell/CompletedStampsClass.h"
#include "shell/CreditLinesClass.h"
#include "shell/MapIslandsClass.h"

// Drives the island map, the stamp, the logos and the credits directly, with a null first
// constructor argument and no form fixture. The island calls work on shared opened, selected and
// announced states, so their order decides the results. The animated classes advance by one step
// per Update or Draw call, and the tests count those calls instead of measuring time.
TEST(MapIslands, SelectionFollowsTheOpenedIslands) {
  TMapIslands m{nullptr};
  m.OpenIsland(2);
  m.SelectIsland(5);
  // Island 5 is closed, so the request falls to the highest opened island below it.
  EXPECT_EQ(m.SelectedIdx(), 2);
  // 0 and 7 are outside the map's islands and must leave 2 as the last opened.
  m.OpenIsland(0);
  m.OpenIsland(7);
  m.SelectLastOpened();
  EXPECT_EQ(m.SelectedIdx(), 2);
  bool none[6] = {false, false, false, false, false, false};
  m.SetOpenedFlags(none);
  m.SelectIsland(5);
  EXPECT_EQ(m.SelectedIdx(), 1);
  EXPECT_TRUE(m.Opened(6));  // no island on the map stays open
  const int kinds[6] = {4, 2, 3, 1, 0, 0};
  bool all[6] = {true, true, true, true, true, true};
  m.SetOpenedFlags(all);
  for (int i = 1; i <= 5; ++i) {
    m.SelectIsland(i);
    EXPECT_EQ(m.GetBossKind(), kinds[i - 1]) << i;
    EXPECT_EQ(m.GetSelectedIndex0(), i - 1);
  }
}

TEST(MapIslands, NewIslandMessageIsTheHighestAndComesOnce) {
  TTextStrings texts;
  for (int i = 1; i <= 12; ++i) texts.Set(tfGameComments, i, "LINE " + std::to_string(i));
  TMapIslands m{nullptr, &texts};
  m.OpenIsland(2);
  m.OpenIsland(3);
  m.SelectIsland(3);
  m.CompleteSelectedIsland();  // island 3 has been started: not announced
  std::string text;
  // Islands 1 and 2 are both due; the text comes from 2, yet one call marks both as announced.
  EXPECT_TRUE(m.GetNewIslandMessage(text));
  EXPECT_EQ(text, "LINE 9");
  EXPECT_TRUE(m.Announced(1));
  EXPECT_TRUE(m.Announced(2));
  EXPECT_FALSE(m.Announced(3));
  EXPECT_FALSE(m.GetNewIslandMessage(text));
  EXPECT_EQ(text, "");
}

TEST(CompletedStamps, SoundsTwentyTwoFramesAfterTheStart) {
  TCompletedStamps s{nullptr};
  s.StartStamp();  // island 1: no stamp
  EXPECT_FALSE(s.Running());
  s.LastOpenedIslandIdx = 3;
  s.StartStamp();
  // The stamp belongs to the island before the last opened one: 3 gives 2.
  EXPECT_EQ(s.StampIsland(), 2);
  int frames = 0;
  while (s.Running() && frames < 100) {
    s.Update();
    ++frames;
  }
  EXPECT_EQ(frames, 22);
}

TEST(CompanyLogos, ClickDuringTheFadeInHoldsForNoTime) {
  TCompanyLogos logos{nullptr};
  logos.SetLogoCount(2);
  for (int i = 0; i < 10; ++i) logos.Draw();
  // Skipping drops the hold but not the fade: after 10 of 43 frames, 33 remain.
  logos.SkipLogo();
  int frames = 0;
  while (logos.Current() == 1 && frames < 100) {
    logos.Draw();
    ++frames;
  }
  EXPECT_EQ(frames, 33);  // the 43rd frame shows it fully and moves on
  while (!logos.IsFinished()) logos.Draw();
  EXPECT_EQ(logos.Alpha(2), 255);
}

TEST(CreditLines, LinesAreNineteenPixelsApartAndHeadingsStandHigher) {
  TTextStrings texts;
  TGlobalGameText font{nullptr};
  for (int i = 1; i <= 34; ++i) texts.Set(tfCredits, i, i == 2 ? "#TEAM" : "LINE");
  TCreditLines c{nullptr, &font, &texts};
  c.Start();
  EXPECT_TRUE(c.Line(2).IsHeading);
  // The leading # marks a heading and is stripped from the text.
  EXPECT_EQ(c.Line(2).Text, "TEAM");
  for (int i = 0; i < 20; ++i) c.Draw();
  ASSERT_TRUE(c.Line(2).Active);
  EXPECT_FLOAT_EQ(c.Line(2).Y - c.Line(1).Y, 19.0f);
  // The list starts over once every line has left the top.
  int frames = 0;
  // The limit ends the test if the list fails to restart.
  while (c.Restarts() == 0 && frames < 5000) {
    c.Draw();
    ++frames;
  }
  EXPECT_EQ(c.Restarts(), 1);
  EXPECT_TRUE(c.Line(1).Active);
  EXPECT_FALSE(c.Line(34).Active);
}
