// Pictures that the game draws its own things on or under: their printed parts must sit where
// the code draws, read from the sources at test time.
#include <gtest/gtest.h>

#include <regex>

#include "PackHelpers.h"
#include "foundation/SpriteTileCountClass.h"
#include "platform/ImageDecode.h"

using namespace packtest;

namespace {

plat::TImageData LoadPicture(const std::string& rel) {
  plat::TImageData img;
  std::string error;
  EXPECT_TRUE(plat::LoadPictureFile(InPack(rel), false, img, error)) << rel << ": " << error;
  return img;
}

const uint8_t* PixelAt(const plat::TImageData& img, int x, int y) {
  return &img.Pixels[(size_t(y) * img.Width + x) * 4];
}

// The first number captured by the pattern in a source file; -1 when it is not there.
int NumberIn(const std::string& sourceRel, const std::string& pattern) {
  std::string text = ReadAll(SourceDir() + "/" + sourceRel);
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(pattern))) return -1;
  return std::stoi(m[1].str());
}

}  // namespace

// The result window prints "Time", "Score" and "Bonus" beside the rows the result statistics
// write their values on, and ends them before the bonus icon.
TEST(HudLayout, ResultLabelsSitOnTheRowsOfTheValues) {
  const int left = NumberIn("round/RoundPlayEnd.cpp", R"(ResultStats->Left = p\.X \+ (\d+))");
  const int top = NumberIn("round/RoundPlayEnd.cpp", R"(ResultStats->Top = p\.Y \+ (\d+))");
  const int scoreRow = NumberIn("round/ResultStatsClass.cpp", R"(Top \+ (\d+), ScoreText\(\))");
  const int bonusRow = NumberIn("round/ResultStatsClass.cpp", R"(Top \+ (\d+), BonusText\(\))");
  const int iconLeft = NumberIn("round/ResultStatsClass.cpp", R"(Draw\(icons, Left - (\d+))");
  ASSERT_GT(left, 0);
  ASSERT_GT(top, 0);
  ASSERT_GT(scoreRow, 0);
  ASSERT_GT(bonusRow, scoreRow);
  ASSERT_GT(iconLeft, 0);
  const int rows[3] = {top, top + scoreRow, top + bonusRow};
  const int labelEnd = left - iconLeft;  // nothing printed from here to the right on the rows

  plat::TImageData img = LoadPicture("Images/StageResultWindow.png");
  ASSERT_GT(img.Width, left + 60);
  ASSERT_GT(img.Height, rows[2] + 20);
  auto ink = [&](int x, int y) {
    const uint8_t* p = PixelAt(img, x, y);
    return p[3] > 200 && p[0] < 150;
  };
  const int y0 = rows[0] - 22, y1 = rows[2] + 22;
  for (int y = y0; y < y1; ++y)
    for (int x = labelEnd; x < std::min(img.Width - 20, left + 120); ++x)
      ASSERT_FALSE(ink(x, y)) << "printed over the values or the icon at " << x << "," << y;
  // Bands of printed rows left of the values: one label per row, centred on its digits
  // (the game's digits at scale 0.78 are centred about 1.5 pixels above the row's y).
  std::vector<std::pair<int, int>> bands;
  for (int y = y0; y < y1; ++y) {
    bool any = false;
    for (int x = 20; x < labelEnd && !any; ++x) any = ink(x, y);
    if (!any) continue;
    if (!bands.empty() && y - bands.back().second <= 2)
      bands.back().second = y;
    else
      bands.push_back({y, y});
  }
  ASSERT_EQ(bands.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    double centre = (bands[k].first + bands[k].second) / 2.0;
    EXPECT_NEAR(centre, rows[k] - 1.5, 3.0)
        << "label " << k << " rows " << bands[k].first << "-" << bands[k].second;
  }
}

// The energy flask and its liquid are drawn before the left panel: the panel must be clear
// wherever they are.
TEST(HudLayout, LeftPanelLeavesTheEnergyFlaskVisible) {
  const int fx = NumberIn("round/RoundPlayScene.cpp", R"(MannaEnergy->Left = p\.X \+ (\d+))");
  const int fy = NumberIn("round/RoundPlayScene.cpp", R"(MannaEnergy->Top = p\.Y \+ (\d+))");
  const int adjustY = NumberIn("round/MannaEnergyClass.h", R"(LiquidAdjustY = (\d+))");
  ASSERT_GE(fx, 0);
  ASSERT_GT(fy, 0);
  ASSERT_GE(adjustY, 0);
  plat::TImageData panel = LoadPicture("Images/LeftPanel.png");
  plat::TImageData flask = LoadPicture("Images/MannaEnergy.png");
  plat::TImageData liquid = LoadPicture("Images/MannaEnergyLiquid.png");
  TColsRows cr = TSpriteTileCount().Lookup("MannaEnergy");
  ASSERT_GT(cr.Cols, 0);
  const int tw = flask.Width / cr.Cols, th = flask.Height / cr.Rows;
  ASSERT_LE(fx + tw, panel.Width);
  ASSERT_LE(fy + th, panel.Height);
  // The liquid, its waves just above it, and the flask's cell.
  EXPECT_LE(liquid.Width, tw);
  EXPECT_LE(adjustY + liquid.Height, th);
  int covered = 0;
  for (int y = fy; y < fy + th; ++y)
    for (int x = fx; x < fx + tw; ++x)
      if (PixelAt(panel, x, y)[3] != 0) ++covered;
  EXPECT_EQ(covered, 0) << "pixels of the flask hidden by the panel";
  // The rest of the panel stays a panel.
  EXPECT_EQ(PixelAt(panel, panel.Width / 2, fy / 2)[3], 255);
  EXPECT_EQ(PixelAt(panel, fx + tw / 2, fy - 8)[3], 255);
}

// The options window's volume bars sit on the middle of their - and + buttons.
TEST(HudLayout, VolumeBarsSitOnTheMiddleOfTheirButtons) {
  const int barTop = NumberIn("shell/FrontEndWindows.cpp",
                              R"(SoundVolumeBar->SetPos\(p\.X \+ \d+, p\.Y \+ (\d+))");
  const int buttonTop = NumberIn("shell/FrontEndWindows.cpp",
                                 R"(SoundVolumeMinusButton->SetPos\(p\.X \+ \d+, p\.Y \+ (\d+))");
  ASSERT_GT(barTop, 0);
  ASSERT_GT(buttonTop, 0);
  plat::TImageData button = LoadPicture("Images/VolumeMinusButton.png");
  TColsRows cr = TSpriteTileCount().Lookup("VolumeMinusButton");
  ASSERT_GT(cr.Rows, 0);
  const double buttonMiddle = buttonTop + button.Height / cr.Rows / 2.0;
  plat::TImageData fill = LoadPicture("Images/VolumeFill.png");
  const int half = fill.Height / 2;  // upper half greyed, lower half coloured
  for (int part = 0; part < 2; ++part) {
    int first = -1, last = -1;
    for (int y = 0; y < half; ++y)
      if (PixelAt(fill, fill.Width / 2, part * half + y)[3] > 128) {
        if (first < 0) first = y;
        last = y;
      }
    ASSERT_GE(first, 0) << "part " << part;
    EXPECT_NEAR(barTop + (first + last + 1) / 2.0, buttonMiddle, 1.5) << "part " << part;
  }
}

// The high-score rules are drawn from the y of a row whose letters are centred there; each
// rule must fall between that row and the next, not through the letters.
TEST(HudLayout, HighScoreRulesFallBetweenTheRows) {
  std::string text = ReadAll(SourceDir() + "/shell/FrontEndWindows.cpp");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      text, m,
      std::regex(
          R"re(DrawPlainImage\("HighScoreLine", p\.X \+ \d+, p\.Y \+ (\d+) \+ (\d+) \* i\))re")));
  const int ruleBase = std::stoi(m[1].str()), gap = std::stoi(m[2].str());
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(p\.Y \+ (\d+) \+ 45 \* n)")));
  const int rowBase = std::stoi(m[1].str());
  plat::TImageData rule = LoadPicture("Images/HighScoreLine.png");
  int first = -1, last = -1;
  for (int y = 0; y < rule.Height; ++y)
    if (PixelAt(rule, rule.Width / 2, y)[3] > 64) {
      if (first < 0) first = y;
      last = y;
    }
  ASSERT_GE(first, 0);
  // Letters of a row at scale 0.7 reach about 9 pixels above and below its centre.
  const double ruleY = ruleBase + (first + last) / 2.0;
  EXPECT_GT(ruleY, rowBase + 10);
  EXPECT_LT(ruleY, rowBase + gap - 10);
}
