// The opening and ending stories: timings, strips, narrations, their events, the masks and
// the old-film overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "foundation/NarrationTextClass.h"
#include "foundation/TextStringsClass.h"
#include "metagame/ComicStripsClass.h"
#include "metagame/EndingComicStripsClass.h"
#include "metagame/OldMovieEffectClass.h"
#include "metagame/StoryScenesClass.h"
#include "shell/GameGlobals.h"

namespace {

// Checks the strip players on their own, then the scene handlers that connect them to voices,
// music and scene changes. Time advances only by drawing, 30 ms a frame, so the tests turn
// milliseconds into frame counts and compare the events logged on the way. The narration texts are
// synthetic: their lengths fix the schedule and their letters show which line was used. The texts
// have to be loaded before a player starts. The old-film overlay is tested separately, over many
// seeded frames.
class StoryTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    for (const char* n : {"Story-01", "Story-02", "Story-03", "StoryDarkCorners", "BlackRect"})
      AddPicture(n, 64, 32);
    AddPicture("StoryBGMask", 64, 32, 1, 2);
    // A sheet of 28 by 5 cells, each 19 by 24 pixels.
    AddPicture("GlobalFontWhite", 28 * 19, 5 * 24, 28, 5);
    SetNarrations({40, 100, 60, 20, 0, 50});
  }

  void SetNarrations(const std::vector<int>& lengths) {
    for (size_t i = 0; i < lengths.size(); ++i)
      texts.Set(tfStoryNarrations, int(i) + 1, std::string(size_t(lengths[i]), char('a' + i)));
  }

  // Wires the events to a log of (story time, what).
  void Listen(TStoryStripPlayer& p) {
    // Durations are worked out from the text lengths, so the tests call Listen before Start.
    p.LoadNarrationTexts();
    p.OnStartNarration = [this, &p](const std::string& t) {
      // The story time is read inside the event, which gives the exact frame in which it fired.
      startTimes.push_back(p.StoryTimer());
      startTexts.push_back(t);
    };
    p.OnEndNarration = [this, &p] { endTimes.push_back(p.StoryTimer()); };
    p.OnEnteringLastNarration = [this] { ++lastEntered; };
    p.OnStripChange = [this](int32_t s) { changes.push_back(s); };
    p.OnSceneFinished = [this] { ++finished; };
  }

  TTextStrings texts;
  std::vector<int> startTimes, endTimes, changes;
  std::vector<std::string> startTexts;
  int lastEntered = 0;
  int finished = 0;
};

TEST_F(StoryTest, TimingsFollowTheNarrationLengths) {
  TComicStrips opening{images.get(), &texts};
  Listen(opening);
  opening.Start(1);
  EXPECT_TRUE(opening.Running());
  std::vector<int> d, h, s;
  for (int n = 1; n <= 4; ++n) d.push_back(opening.NarrationDuration(n));
  for (int n = 1; n <= 3; ++n) h.push_back(opening.StripHold(n));
  for (int n = 1; n <= 4; ++n) s.push_back(opening.NarrationStart(n));
  // A narration lasts 2500 ms plus 65 ms a character: 40 characters give 2500 + 2600 = 5100.
  EXPECT_EQ(d, (std::vector<int>{5100, 9000, 6400, 3800}));
  // Strips 1 and 2 hold for their narration plus 2000 ms. Strip 3 carries two narrations: it
  // begins at 7100 + 11000 = 18100 and the fourth narration ends at 26000 + 3800 = 29800, so a
  // hold of 13700 again leaves 2000 ms, up to 31800.
  EXPECT_EQ(h, (std::vector<int>{7100, 11000, 13700}));
  // The first narration of a strip starts 1000 ms into it, as in 7100 + 1000 = 8100. The fourth
  // shares strip 3 and waits for the third: 19100 + 6400 + 500 = 26000.
  EXPECT_EQ(s, (std::vector<int>{1000, 8100, 19100, 26000}));

  TEndingComicStrips ending{images.get(), &texts};
  Listen(ending);
  ending.Start(1);
  EXPECT_EQ(ending.NarrationCount(), 1);
  EXPECT_EQ(ending.NarrationText(1), std::string(50, 'f'));  // the sixth line
  EXPECT_EQ(ending.NarrationDuration(1), 2500 + 65 * 50);
  EXPECT_EQ(ending.NarrationStart(1), 1000);
  EXPECT_EQ(ending.StripHold(1), 2500 + 65 * 50 + 2000);
  // The second strip has no narration text to derive a hold from, so its hold is a fixed 8000 ms.
  EXPECT_EQ(ending.StripHold(2), 8000);
}

TEST_F(StoryTest, OpeningPlaysItsStripsAndNarrationsThenStaysBlack) {
  TComicStrips opening{images.get(), &texts};
  Listen(opening);
  opening.Start(1);
  const int storyLength = 7100 + 11000 + 13700;
  // The holds take 31800 / 30 = 1060 frames. The 200 extra ones cover the fade-outs and leave many
  // frames on the final black screen, which the checks on repeated events below rely on.
  for (int f = 0; f < storyLength / 30 + 200; ++f) {
    opening.Draw();
    opening.DrawMasks();
  }
  ASSERT_EQ(startTimes.size(), 4u);
  const int starts[4] = {1000, 8100, 19100, 26000};
  for (int n = 0; n < 4; ++n) {
    EXPECT_GE(startTimes[size_t(n)], starts[n]);
    // The timer moves in steps of 30 ms, so an event can come up to 29 ms after its scheduled
    // time.
    EXPECT_LT(startTimes[size_t(n)], starts[n] + 30);
    EXPECT_EQ(startTexts[size_t(n)].size(), std::vector<size_t>({40, 100, 60, 20})[size_t(n)]);
  }
  EXPECT_EQ(lastEntered, 1);
  // Each narration ends once its timer, stepping 30 ms a frame from the frame it starts,
  // reaches its duration; the fourth starts about 500 ms after the third ends.
  auto span = [](int ms) { return (ms + 29) / 30 * 30; };
  ASSERT_GE(endTimes.size(), 4u);
  // 5100 ms is 170 steps, and the starting frame already takes the first, so start and end lie 169
  // frames or 5070 ms apart. 6400 ms is first rounded up to 6420, which gives 6390.
  EXPECT_EQ(endTimes[0] - startTimes[0], span(5100) - 30);
  EXPECT_EQ(endTimes[2] - startTimes[2], span(6400) - 30);
  EXPECT_GE(startTimes[3] - endTimes[2], 500);
  EXPECT_LT(startTimes[3] - endTimes[2], 530);
  // The last narration keeps ending every span while nothing newer starts.
  EXPECT_EQ(endTimes.back() - endTimes[endTimes.size() - 2], span(3800));
  // Strips 2 and 3, then strip 4 told on every frame of the black screen that stays, while
  // the end is told once.
  ASSERT_GT(changes.size(), 4u);
  EXPECT_EQ(std::vector<int>(changes.begin(), changes.begin() + 3), (std::vector<int>{2, 3, 4}));
  // Apart from the leading 2 and 3, every entry must be a 4.
  EXPECT_EQ(std::count(changes.begin(), changes.end(), 4), std::ptrdiff_t(changes.size() - 2));
  EXPECT_EQ(finished, 1);
  // Strip 4 is only announced; the current strip stays at 3.
  EXPECT_EQ(opening.CurrentStrip(), 3);
  EXPECT_EQ(opening.StripAlpha(), 0);
  draws.clear();
  opening.Draw();
  opening.DrawMasks();
  ASSERT_EQ(DrawsOf("BlackRect").size(), 1u);
  EXPECT_EQ(DrawsOf("BlackRect")[0].Alpha, 255);
  // One more Draw must add exactly one announcement of strip 4 and no second end of the scene.
  const size_t told = changes.size();
  opening.Draw();
  EXPECT_EQ(changes.size(), told + 1);
  EXPECT_EQ(changes.back(), 4);
  EXPECT_EQ(finished, 1);
}

TEST_F(StoryTest, StripsFadeInZoomAndFadeOut) {
  TComicStrips opening{images.get(), &texts};
  Listen(opening);
  opening.Start(1);
  std::vector<int> alphas;
  for (int f = 0; f < 26; ++f) {
    draws.clear();
    opening.Draw();
    opening.DrawMasks();
    alphas.push_back(opening.StripAlpha());
  }
  EXPECT_EQ(alphas[0], 10);
  EXPECT_EQ(alphas[24], 250);
  // The fade adds 10 a frame, so the 26th step would give 260 and is capped at 255.
  EXPECT_EQ(alphas[25], 255);
  const auto strip = DrawsOf("Story-01");
  ASSERT_EQ(strip.size(), 1u);
  EXPECT_EQ(strip[0].X, 0);
  EXPECT_EQ(strip[0].Y, 95);
  EXPECT_FLOAT_EQ(strip[0].CenterX, 0.5f);
  // The zoom takes its first step in the very first frame, so 26 frames give 26 steps, about
  // 1.0039.
  EXPECT_NEAR(strip[0].ScaleX, 1.0 + 26 * 0.00015, 1e-5);
  EXPECT_EQ(strip[0].Alpha, 255);
  // The black rectangle works against the strip: alpha 0 when the strip is in full, 255 when the
  // strip is gone.
  EXPECT_EQ(DrawsOf("BlackRect")[0].Alpha, 0);
  const auto masks = DrawsOf("StoryBGMask");
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_EQ(masks[1].Pattern, 1);
  EXPECT_EQ(masks[1].Y, 672);
  EXPECT_FLOAT_EQ(masks[1].CenterY, 1.0f);
  const auto corners = DrawsOf("StoryDarkCorners");
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_EQ(corners[0].Alpha, 110);
  EXPECT_FLOAT_EQ(corners[0].ScaleX, 4.0f);
  // The hold of strip 1 ends in frame 237 (7100 ms), which also takes the first fade-out
  // step; 25 frames later the black is reached and strip 2 begins.
  int frames = 26;
  // Masks are left out here, since Draw alone advances the strips. The limit of 1000 keeps a strip
  // that never changes from hanging the test.
  while (changes.empty() && frames < 1000) {
    opening.Draw();
    ++frames;
  }
  EXPECT_EQ(frames, 237 + 25);
  draws.clear();
  opening.Draw();
  EXPECT_EQ(DrawsOf("Story-02").size(), 1u);
  // Two steps after one Draw means that the frame which switched strips already took the first.
  // The tolerance is far below one step of 0.00015, so a miscount by one would fail.
  EXPECT_NEAR(DrawsOf("Story-02")[0].ScaleX, 1.0 + 2 * 0.00015, 1e-5);  // zoom restarted
}

TEST_F(StoryTest, ReducedEffectsShowStillPicturesWithoutMasks) {
  const bool reduced = true;
  TEndingComicStrips ending{images.get(), &texts, reduced};
  Listen(ending);
  ending.Start(1);
  // Thirty frames outlast the 26-frame fade-in and would also make any zoom visible in the scale
  // checked below.
  for (int f = 0; f < 30; ++f) ending.Draw();
  draws.clear();
  ending.Draw();
  ending.DrawMasks();
  const auto strip = DrawsOf("Story-01");
  ASSERT_EQ(strip.size(), 1u);
  // With reduced effects the strip sits at the top of the screen instead of at 95, where the
  // masked version puts it.
  EXPECT_EQ(strip[0].Y, 0);
  EXPECT_FLOAT_EQ(strip[0].ScaleX, 1.0f);
  EXPECT_TRUE(DrawsOf("StoryBGMask").empty());
  // The black rectangle is still drawn, unlike the mask bars.
  EXPECT_EQ(DrawsOf("BlackRect").size(), 1u);
}

TEST_F(StoryTest, IdlePlayerDrawsOnlyTheCorners) {
  TComicStrips opening{images.get(), &texts};
  Listen(opening);
  // Drawing before Start must leave the strip at 0 and raise no narration event.
  opening.Draw();
  EXPECT_EQ(opening.CurrentStrip(), 0);
  EXPECT_EQ(draws.size(), 1u);
  EXPECT_EQ(DrawsOf("StoryDarkCorners").size(), 1u);
  EXPECT_TRUE(startTimes.empty());
  opening.Start(1);
  opening.Reset();
  EXPECT_FALSE(opening.Running());
}

TEST_F(StoryTest, NarrationIsWrappedAndCentredByItsFirstLine) {
  TNarrationText nt{nullptr};
  ConfigureStoryNarrationText(nt);
  EXPECT_EQ(nt.MaxAlpha(), 255);
  std::string wrapped;
  const std::string text =
      "Long ago, five islands floated on a sea of mist, and their gardens were the pride of "
      "the old sage who kept them.";
  const TPoint pos = PlaceStoryNarration(nt, text, wrapped);
  const size_t bar = wrapped.find('|');
  ASSERT_NE(bar, std::string::npos);
  // The bar character marks the line break, so this measures the first line alone. Later lines
  // have no part in the horizontal position.
  const int32_t width = TextWidth(nt.FontKind, wrapped.substr(0, bar), -1, nt.FontRatio);
  EXPECT_LE(width, 920);
  EXPECT_EQ(pos.X, (1366 - width) / 2);
  EXPECT_EQ(pos.Y, 660);
  // The same string is passed again and must be overwritten; a text that fits on one line comes
  // back without a bar.
  const TPoint shortPos = PlaceStoryNarration(nt, "Hi", wrapped);
  EXPECT_EQ(wrapped, "Hi");
  EXPECT_EQ(shortPos.X, (1366 - TextWidth(nt.FontKind, "Hi", -1, nt.FontRatio)) / 2);
}

TEST_F(StoryTest, OldFilmScratchesComeAndGoOverAPulsingMask) {
  AddPicture("MovieEffect", 40, 768, 2, 1);
  AddPicture("MovieEffectMask", 64, 32);
  TOldMovieEffect film{images.get()};
  film.Top = 5;
  // Replaces the fixture's seed, so the 2000 frames below see the same random sequence in each
  // run.
  SetRandomSeed(77);
  int shownFrames[2] = {0, 0}, drawnScratches = 0;
  for (int f = 0; f < 2000; ++f) {
    draws.clear();
    film.Draw();
    const auto mask = DrawsOf("MovieEffectMask");
    ASSERT_EQ(mask.size(), 1u);
    // Fatal checks end the test at the first bad frame instead of repeating the failure up to 2000
    // times.
    ASSERT_GE(mask[0].Alpha, 40);
    ASSERT_LE(mask[0].Alpha, 140);
    ASSERT_EQ(mask[0].Blend, 2);
    ASSERT_EQ(mask[0].Y, 5);
    for (int i = 0; i < 2; ++i) {
      const auto& s = film.Scratch(i);
      if (!s.Shown) continue;
      ++shownFrames[i];
      // Scratches stand on a grid of 70 pixels from 30 to 730. Drift is kept apart from X, so X
      // stays on the grid even while the second scratch moves.
      ASSERT_EQ((s.X - 30) % 70, 0);
      ASSERT_LE(s.X, 730);
      ASSERT_EQ(s.Y, 5);
      if (i == 0) {
        // Only the second scratch may drift.
        ASSERT_EQ(s.Drift, 0);
      }
      ASSERT_LE(std::abs(s.Drift), 200);
    }
    for (const auto& d : DrawsOf("MovieEffect")) {
      ++drawnScratches;
      ASSERT_GE(d.Alpha, 165);
      ASSERT_LE(d.Alpha, 215);
    }
  }
  // Loose bounds: each scratch has to show up in a fair share of the frames, and the first must
  // also be absent for some.
  EXPECT_GT(shownFrames[0], 100);
  EXPECT_GT(shownFrames[1], 100);
  EXPECT_LT(shownFrames[0], 1900);
  EXPECT_GT(drawnScratches, 0);
  EXPECT_LT(drawnScratches, shownFrames[0] + shownFrames[1]);  // the flicker hides some frames
  // Hiding the effect drops the mask as well as the scratches.
  film.Visible = false;
  draws.clear();
  film.Draw();
  EXPECT_TRUE(draws.empty());
}

// The story scenes' handlers, with what they ask of the main window logged in order.
class StoryScenesTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // Called before the logging handlers are attached, so nothing it might request ends up in the
    // log.
    scenes.Setup();
    scenes.OnPlayVoice = [this](const std::string& n) { log.push_back("voice " + n); };
    scenes.OnStopVoices = [this] { log.push_back("stop voices"); };
    scenes.OnCreateVoicePlayer = [this](int32_t k, int32_t i) {
      log.push_back("voices " + std::to_string(k) + "," + std::to_string(i));
    };
    scenes.OnMusicRequest = [this](int32_t k) { log.push_back("music " + std::to_string(k)); };
    scenes.OnLowerMusic = [this] { log.push_back("lower"); };
    scenes.OnRestoreMusic = [this] { log.push_back("restore"); };
    scenes.OnSceneChangeRequest = [this](TGameSceneValues s) {
      log.push_back("scene " + std::to_string(int(s)));
    };
    // Bursts get a list of their own, which keeps the exact comparisons of the log free of them.
    scenes.OnDustBurst = [this](int32_t k, int32_t x, int32_t y) { dust.push_back({k, x, y}); };
  }
  void Run(TStoryStripPlayer& p, int frames) {
    for (int f = 0; f < frames; ++f) {
      // The player draws first: a narration that starts in this frame fills the text, which is
      // then drawn in the same frame.
      p.Draw();
      scenes.NarrationText.Draw();
    }
  }
  int Count(const std::string& entry) const {
    return int(std::count(log.begin(), log.end(), entry));
  }

  TStoryScenes scenes{images.get(), &texts};
  std::vector<std::string> log;
  std::vector<std::array<int, 3>> dust;
};

TEST_F(StoryScenesTest, OpeningIsToldOnceWithItsVoicesAndLeavesTheMusicAsItWas) {
  scenes.StartOpeningStory();
  EXPECT_TRUE(scenes.ComicStrips.OpeningStoryTold);
  EXPECT_TRUE(scenes.ComicStrips.Running());
  // The scene request is only logged here, so the test enters the scene itself, as the main window
  // would.
  scenes.EnterOpeningStory();
  EXPECT_EQ(log, (std::vector<std::string>{"scene 22", "voices 0,0", "music 0", "lower"}));
  log.clear();
  Run(scenes.ComicStrips, 40);  // narration 1 starts at 1000 ms
  EXPECT_EQ(log, std::vector<std::string>{"voice StoryOpening1"});
  EXPECT_EQ(scenes.NarrationText.Position().Y, 660);
  EXPECT_EQ(scenes.NarrationText.Line(1), std::string(40, 'a'));
  EXPECT_FALSE(dust.empty());
  EXPECT_EQ(dust[0][0], 3);
  EXPECT_EQ(dust[0][1], scenes.NarrationText.Position().X + 5);
  EXPECT_EQ(dust[0][2], 660);
  Run(scenes.ComicStrips, (7100 + 11000 + 13700) / 30 + 300);
  EXPECT_EQ(Count("voice StoryOpening1"), 1);  // the later narrations come with the strips
  EXPECT_EQ(Count("voice StoryOpening2"), 1);
  EXPECT_EQ(Count("voice StoryOpening3"), 1);
  EXPECT_GT(Count("voice StoryOpening4"), 1);  // asked on every frame past the end
  EXPECT_EQ(Count("scene 2"), 1);
  EXPECT_EQ(Count("restore"), 1);
  EXPECT_TRUE(scenes.NarrationText.Vanishing());
  // Leaving restores the music even though the end of the story already did, hence the second
  // entry. A skipped story relies on this call.
  scenes.LeaveStoryScene();
  EXPECT_EQ(Count("restore"), 2);
}

TEST_F(StoryScenesTest, ASkippedStoryStopsItsVoicesAndRestoresTheMusicOnLeaving) {
  scenes.StartOpeningStory();
  scenes.EnterOpeningStory();
  // 100 frames are 3000 ms, in the middle of the first narration, which runs from 1000 to 6100.
  Run(scenes.ComicStrips, 100);
  log.clear();
  scenes.OpeningStorySkipButtonClick();
  EXPECT_EQ(log, (std::vector<std::string>{"stop voices", "scene 2"}));
  scenes.LeaveStoryScene();
  EXPECT_EQ(log.back(), "restore");
  EXPECT_EQ(scenes.Scene(), gsMenu);
  // A narration of the opening heard outside its scene plays no voice.
  log.clear();
  // The scene is now the menu, so the handler must ignore a narration that arrives late.
  scenes.ComicStripsStartNarration("Late");
  EXPECT_TRUE(log.empty());
}

TEST_F(StoryScenesTest, EndingStartsOnEnteringAndSpeaksItsTwoStrips) {
  // Entering starts the player by itself; unlike the opening, no separate start call or scene
  // request comes first.
  scenes.EnterEndingStory();
  EXPECT_EQ(log, (std::vector<std::string>{"voices 1,0", "music 0", "lower"}));
  EXPECT_TRUE(scenes.EndingComicStrips.Running());
  Run(scenes.EndingComicStrips, 40);
  EXPECT_EQ(Count("voice StoryEnding1"), 1);
  EXPECT_EQ(scenes.NarrationText.Line(1), std::string(50, 'f'));
  // 15750 ms of holds are 525 frames; the other 200 cover the fades and some time on the black
  // screen.
  Run(scenes.EndingComicStrips, (2500 + 65 * 50 + 2000 + 8000) / 30 + 200);
  // This voice comes with the second strip, although that strip has no narration text.
  EXPECT_EQ(Count("voice StoryEnding2"), 1);
  EXPECT_GT(Count("voice StoryEnding3"), 1);
  EXPECT_EQ(Count("scene 2"), 1);
  log.clear();
  // Skipping still makes both requests after the story has already run to its end.
  scenes.EndingStorySkipButtonClick();
  EXPECT_EQ(log, (std::vector<std::string>{"stop voices", "scene 2"}));
}

}  // namespace
