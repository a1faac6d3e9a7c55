// Letter-by-letter text: line splitting, the reveal, the fades, the tail report and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "foundation/NarrationTextClass.h"

namespace {

class NarrationTest : public NullPlatformTest {
 protected:
  void SetUp() override {
    NullPlatformTest::SetUp();
    SetSharedServices(images.get(), nullptr, nullptr);
    AddPicture("GlobalFontWhite", 28 * 19, 5 * 24, 28, 5);
  }
  // The conversation balloons' settings.
  static void Balloon(TNarrationText& t) {
    t.FontRatio = 0.59f;
    t.HorzSpaceAdd = -2;
    t.VertSpace = 24;
    t.StartingAlpha = 30;
    t.AlphaStep = 25;
    t.SetMaxAlpha(225);
    t.AlphaUpdateRepeat = 1;
    t.VanishingAlphaStep = 50;
  }
};

}  // namespace

TEST_F(NarrationTest, SplitsIntoAtMostEightLinesOfAHundred) {
  TNarrationText t{nullptr};
  t.ShowText(0, 0, "A|B|C|D|E|F|G|H|I");
  EXPECT_EQ(t.LineCount(), 8);
  EXPECT_EQ(t.Line(8), "H");
  EXPECT_EQ(t.Line(9), "");
  t.ShowText(0, 0, std::string(130, 'x') + "|yz");
  EXPECT_EQ(t.Line(1).size(), 100u);
  EXPECT_EQ(t.Line(2), "yz");
  TNarrationText comment{nullptr};
  comment.FontKind = fkVovozuroComment;
  comment.ShowText(0, 0, "well done");
  EXPECT_EQ(comment.Line(1), "WELL DONE");  // the comment font has capitals only
  t.ShowText(0, 0, "");
  EXPECT_EQ(t.LineCount(), 0);
}

TEST_F(NarrationTest, RevealsOneLetterPerStepAndReportsTheTail) {
  TNarrationText t{nullptr};
  Balloon(t);
  std::vector<TPoint> tails;
  t.OnTailPosUpdate = [&](TPoint p) { tails.push_back(p); };
  t.ShowColoredText(485, 132, "AB|C", 0, 0, 0);
  t.Draw();
  EXPECT_EQ(t.LetterAlpha(1, 1), 55);  // set to 30, then one step of 25
  EXPECT_EQ(t.LetterAlpha(1, 2), 0);
  ASSERT_EQ(tails.size(), 1u);
  EXPECT_EQ(tails[0], (TPoint{485, 132}));
  t.Draw();
  ASSERT_EQ(tails.size(), 2u);
  EXPECT_EQ(tails[1].X, 485 + GlyphWidth(fkVovozuroNormal, 'A', -2, 0.59f));
  t.Draw();  // the end of line 1: no letter this step
  EXPECT_EQ(t.LetterAlpha(2, 1), 0);
  t.Draw();
  EXPECT_EQ(t.LetterAlpha(2, 1), 55);
  EXPECT_EQ(tails.back(), (TPoint{485, 132 + 24}));
  // Letters rise to the maximum and stay there.
  for (int i = 0; i < 20; ++i) t.Draw();
  EXPECT_EQ(t.LetterAlpha(1, 1), 225);

  // Drawn letters: glyph frames of the white font, scaled about their top-left, in colour.
  draws.clear();
  t.Draw();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].Pattern, GlyphIndex(fkVovozuroNormal, 'A'));
  EXPECT_FLOAT_EQ(draws[0].ScaleX, 0.59f);
  EXPECT_EQ(draws[0].Red, 0);
  EXPECT_EQ(draws[0].Alpha, 225);
  EXPECT_EQ(draws[2].Y, 132 + 24);
}

TEST_F(NarrationTest, AlphaSaturatesInsteadOfWrapping) {
  // The story's settings: 10 + 14 k passes 250 and would wrap in a byte.
  TNarrationText t{nullptr};
  t.StartingAlpha = 10;
  t.AlphaStep = 14;
  t.SetMaxAlpha(300);  // capped at 255
  EXPECT_EQ(t.MaxAlpha(), 255);
  t.AlphaUpdateRepeat = 1;
  t.ShowText(0, 0, "A");
  int last = 0;
  for (int i = 0; i < 30; ++i) {
    t.Draw();
    ASSERT_GE(t.LetterAlpha(1, 1), last) << "frame " << i;
    last = t.LetterAlpha(1, 1);
  }
  EXPECT_EQ(last, 255);
}

TEST_F(NarrationTest, FinishRevealShowsEverythingAndNothingFlickersBack) {
  TNarrationText t{nullptr};
  Balloon(t);
  t.ShowText(0, 0, "AAAA|B|C|D|E|F|G|HHHHHH");
  t.Draw();
  EXPECT_FALSE(t.FinishReveal());
  EXPECT_TRUE(t.Revealed());
  for (int i = 0; i < 40; ++i) {
    t.Draw();
    for (int line = 1; line <= 8; ++line)
      for (int p = 1; p <= int(t.Line(line).size()); ++p)
        ASSERT_EQ(t.LetterAlpha(line, p), 225) << line << ":" << p << " frame " << i;
  }
  EXPECT_TRUE(t.FinishReveal());
}

TEST_F(NarrationTest, VanishFadesEveryLetterToNothing) {
  TNarrationText t{nullptr};
  t.StartingAlpha = 10;
  t.AlphaStep = 14;  // rising faster than it vanishes must not keep the text up
  t.VanishingAlphaStep = 6;
  t.AlphaUpdateRepeat = 1;
  t.ShowText(0, 0, "AB");
  for (int i = 0; i < 30; ++i) t.Draw();
  t.Vanish();
  t.Vanish();
  for (int i = 0; i < 40; ++i) t.Draw();
  EXPECT_EQ(t.LetterAlpha(1, 1), 0);
  EXPECT_EQ(t.LetterAlpha(1, 2), 0);
  draws.clear();
  t.Draw();
  EXPECT_TRUE(draws.empty());
}
