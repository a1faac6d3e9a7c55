// The book's completion bar, its clouds and its inhabitants.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MetaFixture.h"
#include "metagame/BookProgressTubeClass.h"
#include "metagame/UpgSceneCloudsClass.h"
#include "metagame/UpgScenePeopleClass.h"

namespace {

// Drives the completion bar, the clouds and the book's inhabitants frame by frame and reads the
// results from recorded draws, stream plays and the objects' own state. All motion is counted in
// draw calls, so the expected numbers are distances divided by a step per frame. The bar tests
// separate setting a value at once, which is silent, from letting it rise, which may sound. The
// inhabitants depend on the island drawn and, for some walkers, on the purchase table.
class TubeTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    AddPicture("BookProgressTube", 300, 3 * 45, 1, 3);
    AddPicture("BookProgressTubeFill", 251, 19);
    tube.OnStatusChange = [this](uint8_t s) { reports.push_back(s); };
  }
  TBookProgressTube tube{images.get()};
  std::vector<int> reports;
};

class PeopleTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    for (int k = 1; k <= 8; ++k) AddPicture("WalkingCitizen" + std::to_string(k), 160, 60, 4, 1);
    AddPicture("IdleCitizen1", 40, 60);
    AddPicture("Birds", 80, 8 * 40, 1, 8);
  }
  void Frame(int island) {
    // One frame is pass 0 followed by pass 1. Walkers advance 2 pixels for the pair, not for each
    // call.
    people.Draw(island, bought, 0);
    people.Draw(island, bought, 1);
  }
  std::vector<TRecordedDraw> Walkers() const {
    std::vector<TRecordedDraw> out;
    for (const auto& d : draws)
      if (d.Name.rfind("WalkingCitizen", 0) == 0) out.push_back(d);
    return out;
  }
  TUpgScenePeople people{images.get()};
  // Both indices are one lower than the numbers in the book: island 2 slot 2 is [1][1].
  bool bought[5][4] = {};
};

}  // namespace

TEST(BookProgressTube, StatusBands) {
  // Several samples sit on either side of a band edge, such as 7 and 8, 18 and 19, 69 and 70, 99
  // and 100. Values above 100 stay in band 11.
  const struct {
    double p;
    int status;
  } kCases[] = {{0, 0},  {1, 1},  {1.4, 1}, {2, 2},   {7, 2},    {8, 3},   {12, 4},
                {17, 4}, {18, 4}, {19, 5},  {21, 5},  {23, 6},   {33, 7},  {41, 8},
                {55, 9}, {69, 9}, {70, 10}, {99, 10}, {100, 11}, {150, 11}};
  for (const auto& c : kCases) EXPECT_EQ(TBookProgressTube::StatusOf(c.p), c.status) << c.p;
}

TEST_F(TubeTest, NewBandSoundsThreeSecondsLater) {
  // Moves the bar to band 4 without a sound or a report, so what follows comes from the change to
  // 21 alone.
  tube.SetPositionNow(17);
  EXPECT_EQ(tube.Status(), 4);
  tube.SetPosition(21);
  int frames = 0;
  while (Plays("NotifyLow") == 0 && frames < 200) {
    tube.Draw();
    ++frames;
  }
  // The delay counts from SetPosition: at 0.33 a frame the bar covers the 4 percent in about 13
  // frames, long before the sound.
  EXPECT_EQ(frames, 100);  // 3000 ms
  EXPECT_EQ(reports, (std::vector<int>{5}));
  for (int i = 0; i < 200; ++i) tube.Draw();
  EXPECT_EQ(Plays("NotifyLow"), 1);

  // 0 to 1 percent is band 1: no sound.
  tube.Reset();
  tube.SetPosition(1);
  for (int i = 0; i < 200; ++i) tube.Draw();
  EXPECT_EQ(Plays("NotifyLow"), 1);
  // Neither the reset nor band 1 adds a report.
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(TubeTest, FillFollowsTheShownValue) {
  tube.Left = 498;
  tube.Top = 0;
  tube.ReadFillSize();
  tube.SetPositionNow(100);
  draws.clear();
  tube.Draw();
  const auto fill = DrawsOf("BookProgressTubeFill");
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].SourceRect.Right, 251);  // full at once
  EXPECT_EQ(fill[0].SourceRect.Bottom, 19);
  EXPECT_EQ(fill[0].X, 498 + 24);
  EXPECT_EQ(fill[0].Y, 11);
  const auto tubeDraws = DrawsOf("BookProgressTube");
  ASSERT_EQ(tubeDraws.size(), 3u);
  EXPECT_EQ(tubeDraws[0].Pattern, 1);
  EXPECT_EQ(tubeDraws[1].Pattern, 0);
  EXPECT_EQ(tubeDraws[2].Pattern, 2);
  // A jump straight into the top band stays silent.
  EXPECT_EQ(Plays("NotifyLow"), 0);

  // Rising from 0 to 50 at 0.33 a frame.
  tube.SetPositionNow(0);
  tube.SetPosition(50);
  for (int i = 0; i < 10; ++i) tube.Draw();
  EXPECT_NEAR(tube.Shown(), 3.3, 1e-9);
  // The next frame is the 11th, so the shown value is 3.63 and the fill is 3.63 / 100 * 251 =
  // 9.11, rounded to 9 pixels.
  draws.clear();
  tube.Draw();
  EXPECT_EQ(DrawsOf("BookProgressTubeFill").at(0).SourceRect.Right,
            RoundHalfEven(3.63 / 100 * 251));
}

TEST_F(MetaTest, CloudLayersTurnToAndFro) {
  AddPicture("UpgSceneClouds", 1200, 10);
  TUpgSceneClouds clouds{images.get()};
  clouds.Draw();
  const auto d = DrawsOf("UpgSceneClouds");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].X, 99);
  EXPECT_EQ(d[0].Y, -20);
  EXPECT_EQ(d[0].Alpha, 215);
  EXPECT_FLOAT_EQ(d[0].CenterY, 106.0f);
  // The first draw has already taken one step.
  EXPECT_NEAR(d[0].Angle, -0.0014, 1e-6);
  // 13.2 degrees at 0.0014 a frame: back at the start after about 9428 frames.
  int frames = 1;
  // The layer turns out by 6.6 degrees and back again. The upper limit is half a step, so the loop
  // ends on the frame nearest to zero.
  while (clouds.Angle(0) < -1e-6 || clouds.Angle(0) > 0.0007) {
    clouds.Draw();
    ++frames;
  }
  EXPECT_NEAR(frames, 9428, 2);
  EXPECT_NEAR(clouds.Angle(1), 6.6, 0.003);
}

TEST_F(PeopleTest, WalkersAppearWithTheirSlotsButAlwaysStep) {
  Frame(2);
  EXPECT_TRUE(Walkers().empty());
  // Taken after one frame, so that the frames that follow can be counted exactly.
  const float c1 = people.Walkers()[0].Offset.RawValue();
  for (int i = 0; i < 9; ++i) Frame(2);
  EXPECT_FLOAT_EQ(people.Walkers()[0].Offset.RawValue(), c1 + 9 * 2);  // hidden, still walking
  bought[1][1] = true;                                                 // island 2 slot 2: C1 and C5
  draws.clear();
  Frame(2);
  const auto w = Walkers();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].Name, "WalkingCitizen3");
  // The fade begins with the purchase: the ten hidden frames before it added nothing, and each
  // visible one adds 3.
  EXPECT_EQ(w[0].Alpha, 3);
  EXPECT_FLOAT_EQ(w[0].ScaleX, 0.8f);
  EXPECT_EQ(w[1].Name, "WalkingCitizen8");
  EXPECT_FLOAT_EQ(w[1].ScaleX, 0.9f);
  Frame(2);
  EXPECT_EQ(people.Walkers()[0].Alpha, 6);
  // Other islands have nobody, and pass 1 draws nothing.
  draws.clear();
  people.Draw(2, bought, 1);
  Frame(1);
  Frame(3);
  EXPECT_TRUE(draws.empty());
}

TEST_F(PeopleTest, FirstWalkerOfIslandFiveCoversItsPathThenPauses) {
  // F1 walks from the start: 794 pixels at 2 a frame, facing right.
  Frame(5);
  std::vector<TRecordedDraw> f1;
  for (int i = 0; i < 900; ++i) {
    draws.clear();
    Frame(5);
    for (const auto& d : Walkers())
      if (d.Name == "WalkingCitizen3") f1.push_back(d);
  }
  // Present in every frame although nothing has been bought, so this walker needs no slot.
  ASSERT_EQ(f1.size(), 900u);
  int maxX = 0;
  for (const auto& d : f1) maxX = std::max(maxX, d.X);
  EXPECT_EQ(maxX, 3 + 794);
  // While clamped the walker stands still, mirrored; while moving right it is not.
  EXPECT_FALSE(f1[100].FlipHorizontal);
  EXPECT_EQ(f1[101].X - f1[100].X, 2);
  // 794 pixels at 2 a frame take 397 frames; after 900 it is still waiting at the far end.
  EXPECT_EQ(f1.back().X, 3 + 794);
  EXPECT_TRUE(f1.back().FlipHorizontal);
  // The path slopes: 634 + 0.178 * 794 = 775.3, rounded to 775.
  EXPECT_EQ(f1.back().Y, RoundHalfEven(634 + 0.178 * 794));
}

TEST_F(PeopleTest, FlocksSetOffOnTheFirstFrameAndWhenReleased) {
  Frame(4);
  Frame(4);
  EXPECT_FALSE(people.Flock(0).Resting());
  EXPECT_FALSE(people.Flock(1).Resting());
  int frames = 0;
  while (!people.Flock(0).Resting() && frames < 2000) {
    Frame(4);
    ++frames;
  }
  // (-273, 35) to (1386, 62) at 3 pixels a frame on the longer axis.
  EXPECT_NEAR(frames, 1659 / 3, 2);
  draws.clear();
  Frame(4);
  EXPECT_EQ(DrawsOf("Birds").size(), 1u);  // flock B is still on its way
  EXPECT_TRUE(DrawsOf("Birds")[0].FlipHorizontal);
  // A resting flock waits its time, unless the cheer releases it.
  for (int i = 0; i < 10; ++i) Frame(4);
  EXPECT_TRUE(people.Flock(0).Resting());
  // The release takes effect in the next frame, and the flock sets off again from its starting
  // point, already one step of 3 pixels along.
  people.ReleaseBirds();
  Frame(4);
  EXPECT_FALSE(people.Flock(0).Resting());
  EXPECT_NEAR(people.Flock(0).Pos.X, -273 + 3, 1e-9);
  // The resting citizen of island 4 fades in.
  EXPECT_GT(people.RestingAlpha(), 0);
}
