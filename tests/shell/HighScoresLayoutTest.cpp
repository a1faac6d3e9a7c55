// The high-score window as drawn: numbers, names and scores of the five rows stand in
// columns, whatever the widths of the digits and names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"
#include "tests/common/DrawRecorder.h"
#include "tests/shell/FormFixture.h"

namespace {

struct TGlyph {
  char Ch;
  int Left, Right;  // pen positions, the same offset for every glyph of the scale
};

// The glyphs drawn at scale 0.7, row by row (by their y), left to right.
std::map<int, std::vector<TGlyph>> ScoreRows(const TDrawRecorder& rec) {
  std::map<int, char> charOf;
  for (int c = 255; c >= 32; --c)
    charOf[GlyphIndex(fkVovozuroNormal, static_cast<uint8_t>(c))] = static_cast<char>(c);
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789."))
    charOf[GlyphIndex(fkVovozuroNormal, static_cast<uint8_t>(c))] = c;
  std::map<int, std::vector<TGlyph>> rows;
  for (const TRecordedDraw& d : rec.Named("GlobalFontWhite")) {
    if (d.ScaleX != 0.7f) continue;
    char c = charOf[d.Pattern];
    int w = GlyphWidth(fkVovozuroNormal, static_cast<uint8_t>(c), -1, 0.7f);
    rows[d.Y].push_back({c, d.X, d.X + w});
  }
  for (auto& [y, glyphs] : rows)
    std::sort(glyphs.begin(), glyphs.end(),
              [](const TGlyph& a, const TGlyph& b) { return a.Left < b.Left; });
  return rows;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

TEST(HighScoresWindow, NumbersNamesAndScoresStandInColumns) {
  TFormFixture f;
  TFormMain& form = f.Start();
  AddFlatSheet(form.Images(), "GlobalFontWhite", 28, 5, 32, 40, [](int) { return 0xFFFFFFFFu; });
  form.GameText().UpdateLetterSize();
  TDrawRecorder rec;
  rec.Attach(form.Images());
  // Ranks and scores of different digit widths ("1" is the narrowest digit), a wide name.
  TFrontEnd& front = form.FrontEnd();
  front.SubmitHighScore("WWWWWWWWWWWWWWWWWWWW", 123456);
  front.SubmitHighScore("ANNA", 98700);
  front.SubmitHighScore("BOB", 4321);
  front.SubmitHighScore("MIMI", 11);
  front.SubmitHighScore("LI", 8);
  front.OnHighScoresButtonClick();
  ASSERT_EQ(form.Scene(), gsHighScores);
  for (int i = 0; i < 30; ++i) form.Scenes().Draw(gsHighScores);
  rec.Clear();
  form.Scenes().Draw(gsHighScores);
  const int windowX = front.View().HighScoresWindowPos.X;
  ASSERT_EQ(windowX, 480);

  // The five rows of the window (the menu under it writes at this scale too).
  const int halfW = RoundHalfEven(0.7 / 2 * form.GameText().OrigLetterWidth);
  const int halfH = RoundHalfEven(0.7 / 2 * form.GameText().OrigLetterHeight);
  const int windowY = front.View().HighScoresWindowPos.Y;
  auto drawn = ScoreRows(rec);
  std::map<int, std::vector<TGlyph>> rows;
  for (int n = 1; n <= 5; ++n) {
    const int y = windowY + 50 + 45 * n - halfH;
    ASSERT_TRUE(drawn.count(y)) << "row " << n;
    rows[y] = drawn[y];
  }
  std::vector<int> dotRight, nameLeft, scoreRight;
  std::vector<std::string> names;
  int rowsLeft = 1 << 30;
  for (const auto& [y, g] : rows) {
    SCOPED_TRACE("row at y " + std::to_string(y));
    ASSERT_GE(g.size(), 4u);
    ASSERT_TRUE(IsDigit(g[0].Ch));
    ASSERT_EQ(g[1].Ch, '.');
    size_t scoreStart = g.size();
    while (scoreStart > 2 && IsDigit(g[scoreStart - 1].Ch)) --scoreStart;
    ASSERT_LT(scoreStart, g.size());
    ASSERT_GT(scoreStart, 2u) << "no name";
    dotRight.push_back(g[1].Right);
    rowsLeft = std::min(rowsLeft, g[0].Left);
    std::string name;
    for (size_t k = 2; k < scoreStart; ++k) name += g[k].Ch;
    names.push_back(name);
    nameLeft.push_back(g[2].Left);
    scoreRight.push_back(g.back().Right);
    // The name ends clear of the score, and the row keeps to the line's width limit.
    EXPECT_LT(g[scoreStart - 1].Right, g[scoreStart].Left);
    EXPECT_LE(g.back().Right - g[0].Left, 280);
  }
  for (size_t k = 1; k < 5; ++k) {
    EXPECT_EQ(dotRight[k], dotRight[0]) << "row " << k + 1;
    EXPECT_EQ(nameLeft[k], nameLeft[0]) << "row " << k + 1;
    EXPECT_EQ(scoreRight[k], scoreRight[0]) << "row " << k + 1;
  }
  // The rows start where the line would, and the letters leave a margin as wide on the
  // right of the 406-pixel window as on its left.
  EXPECT_EQ(rowsLeft + halfW, windowX + 83);
  EXPECT_EQ(windowX + 406 - scoreRight[0], rowsLeft - windowX);
  // The wide name is cut and ends with two dots; the others are whole.
  EXPECT_EQ(names[0].substr(names[0].size() - 3), "W..") << names[0];
  EXPECT_LT(names[0].size(), 22u);
  EXPECT_EQ(names[1], "ANNA");
  EXPECT_EQ(names[4], "LI");
}
