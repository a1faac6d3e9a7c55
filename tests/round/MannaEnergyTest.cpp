/*
 * Checks an energy gauge by its two values: the fruit counter, which changes at once, and the
 * display value, which follows it over frames and fires level events as it crosses thresholds. The
 * fixture's callbacks write events with the display value of that moment into one log, so a test
 * changes the counter, runs frames, then compares order and values together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "round/MannaEnergyClass.h"

namespace {

struct EnergyFixture : ::testing::Test {
  TMannaEnergy e{nullptr};
  std::vector<std::string> log;  // "+L@value", "-L@value", "full@value"
  void SetUp() override {
    e.OnEnergyFactorReached = [this](TMannaEnergy* s, uint8_t l) {
      std::string entry = "+";
      entry += std::to_string(l);
      entry += '@';
      entry += std::to_string(int(s->DisplayValue()));
      log.push_back(entry);
    };
    e.OnBelowEnergyFactor = [this](TMannaEnergy* s, uint8_t l) {
      std::string entry = "-";
      entry += std::to_string(l);
      entry += '@';
      entry += std::to_string(int(s->DisplayValue()));
      log.push_back(entry);
    };
    e.OnFull = [this](TMannaEnergy* s) {
      log.push_back("full@" + std::to_string(int(s->DisplayValue())));
    };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.UpdateDisplayValue();
  }
};

}  // namespace

TEST_F(EnergyFixture, ThresholdsAreFormedInDouble) {
  EXPECT_DOUBLE_EQ(e.Threshold(1), 200.0 * double(0.15f));
  // The float 0.15f lies slightly above 0.15, so in double the product stays above 30 and a
  // display value of 30 does not reach it. Rounded to 30, level 1 would fire one fruit early.
  EXPECT_GT(e.Threshold(1), 30.0);  // 30.0000012: level 1 needs 31
  EXPECT_LT(e.Threshold(2), 64.0);  // 63.9999986
  EXPECT_GT(e.Threshold(3), 80.0);
  EXPECT_LT(e.Threshold(4), 96.0);
  EXPECT_GT(e.Threshold(5), 112.0);
  EXPECT_EQ(e.Threshold(6), 200.0);
}

TEST_F(EnergyFixture, LevelsFireAt31_64_81_96_113_200) {
  for (int i = 0; i < 30; ++i) e.AddFruit();
  Frames(40);
  EXPECT_TRUE(log.empty());  // 30 elements do not enable the hammer
  for (int i = 0; i < 300; ++i) e.AddFruit();
  EXPECT_EQ(e.FruitsCounter(), 200);  // capped
  Frames(400);
  // At 200 the full event comes before level 6.
  std::vector<std::string> want = {"+1@31",  "+2@64",    "+3@81", "+4@96",
                                   "+5@113", "full@200", "+6@200"};
  EXPECT_EQ(log, want);
  EXPECT_TRUE(e.IsFull());
}

TEST_F(EnergyFixture, ConsumingDropsBelowAndRisesBackToLevel1) {
  for (int i = 0; i < 95; ++i) e.AddFruit();
  Frames(100);
  log.clear();
  e.ConsumeForTool(tlBomb);  // 95 - 64 = 31
  EXPECT_EQ(e.FruitsCounter(), 31);
  Frames(30);
  // The display falls past its target of 31 to 30, just under the level 1 threshold, so level 1 is
  // lost and then reached again on the step back up.
  std::vector<std::string> want = {"-3@80", "-2@60", "-1@30", "+1@31"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(e.DisplayValue(), 31.0);
}

TEST_F(EnergyFixture, ToolCostsAndFloorAtZero) {
  // A cost above the counter leaves zero: the blaster takes 112, so 150 leaves 38 but 50 leaves 0.
  struct Case {
    TNewToolKind kind;
    int from, left;
  } cases[] = {{tlHammer, 100, 70},       {tlBomb, 100, 36},    {tlHorzLightning, 100, 20},
               {tlVertLightning, 100, 4}, {tlBlaster, 150, 38}, {tlBigBomb, 200, 0},
               {tlNone, 77, 77},          {tlBlaster, 50, 0}};
  for (const Case& c : cases) {
    e.Reset();
    e.SetFruitsCounter(c.from);
    e.ConsumeForTool(c.kind);
    EXPECT_EQ(e.FruitsCounter(), c.left) << int(c.kind);
  }
}

TEST_F(EnergyFixture, InstantFillFiresNothingAndEmptyLevelShowsFull) {
  // 150 lies past the thresholds of levels 1 to 5, yet none of their events may fire.
  e.AddFruitsInstantly(150);
  Frames(10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(e.DisplayValue(), 150.0);

  TMannaEnergy z{nullptr};
  int events = 0;
  z.OnEnergyFactorReached = [&](TMannaEnergy*, uint8_t) { ++events; };
  z.FullRequiredFruits = 0;
  z.AddFruit();
  for (int i = 0; i < 10; ++i) z.Draw();
  EXPECT_TRUE(z.IsFull());
  EXPECT_EQ(events, 0);
  z.FullRequiredFruits = -5;  // a hostile level record
  z.Draw();
  EXPECT_TRUE(z.IsFull());
}
