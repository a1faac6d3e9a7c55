/*
 * Checks the two bitmap fonts from single glyph widths and cells up to wrapped text and recorded
 * draws. Wrapping and drawing both build on the glyph advance: scaled and rounded per character,
 * then summed. Wrapped lines come back as one string joined by '|', or singly by a line number
 * that starts at 1. The drawing test puts a font sheet into the recording image list and compares
 * pen positions with those same advances.
 */
#include <gtest/gtest.h>

#include "FoundationFixture.h"
#include "foundation/GeneralMethods.h"
#include "foundation/GlobalGameTextClass.h"

TEST(Fonts, TextWidthSumsRoundedAdvances) {
  EXPECT_EQ(TextWidth(fkVovozuroNormal, "Ab", 0, 1), 43);
  // Spacing is added after each glyph, the last one included: 43 + 2 * 2 = 47.
  EXPECT_EQ(TextWidth(fkVovozuroNormal, "Ab", 2, 1), 47);
  EXPECT_EQ(TextWidth(fkVovozuroNormal, "Ab", 0, 0.5f), 22);  // 12 + round(9.5) = 12 + 10
  EXPECT_EQ(TextWidth(fkVovozuroNormal, "", 0, 1), 0);
  // The comment font measures small letters as capitals, so both spellings have the same width.
  EXPECT_EQ(TextWidth(fkVovozuroComment, "ab", 0, 1), 62);
  EXPECT_EQ(TextWidth(fkVovozuroComment, "AB", 0, 1), 62);
}

// Characters are single-byte codes, so accented letters are given by number. '~' gets an advance
// of 20 in both fonts.
TEST(Fonts, AdvanceWidthTables) {
  struct Case {
    TGameFontKind font;
    uint8_t ch;
    int width;
  } cases[] = {
      {fkVovozuroNormal, 'W', 30},   {fkVovozuroNormal, 'm', 28},  {fkVovozuroNormal, 140, 29},
      {fkVovozuroNormal, ' ', 13},   {fkVovozuroNormal, 255, 18},  {fkVovozuroNormal, 199, 20},
      {fkVovozuroNormal, 'I', 7},    {fkVovozuroNormal, '\'', 8},  {fkVovozuroNormal, '"', 14},
      {fkVovozuroNormal, 206, 10},   {fkVovozuroNormal, '%', 26},  {fkVovozuroNormal, 'K', 20},
      {fkVovozuroComment, 'W', 44},  {fkVovozuroComment, 233, 27}, {fkVovozuroComment, 156, 43},
      {fkVovozuroComment, '\'', 20}, {fkVovozuroComment, ' ', 12}, {fkVovozuroComment, 223, 33},
      {fkVovozuroComment, 'y', 32},  {fkVovozuroComment, '1', 22}, {fkVovozuroNormal, '~', 20},
      {fkVovozuroComment, '~', 20},
  };
  // The casts make a failure print numbers; a uint8_t would be streamed as a character.
  for (const Case& c : cases)
    EXPECT_EQ(GlyphWidth(c.font, c.ch, 0, 1), c.width) << int(c.font) << " " << int(c.ch);
}

// The normal font has separate cells for capitals from 0 and small letters from 26, with digits
// from 52. The comment font folds small letters onto capitals, so 'z' is 25 and '9' is already 35.
// '~' falls to cell 0, which is also the cell of 'A'.
TEST(Fonts, GlyphCells) {
  struct Case {
    TGameFontKind font;
    uint8_t ch;
    int cell;
  } cases[] = {
      {fkVovozuroNormal, 'A', 0},   {fkVovozuroNormal, 'a', 26},  {fkVovozuroNormal, '0', 52},
      {fkVovozuroNormal, '!', 62},  {fkVovozuroNormal, ' ', 82},  {fkVovozuroNormal, 192, 83},
      {fkVovozuroNormal, 140, 96},  {fkVovozuroNormal, 159, 100}, {fkVovozuroNormal, 224, 101},
      {fkVovozuroNormal, 223, 119}, {fkVovozuroNormal, '~', 0},   {fkVovozuroComment, 'z', 25},
      {fkVovozuroComment, '9', 35}, {fkVovozuroComment, ' ', 41}, {fkVovozuroComment, 233, 48},
      {fkVovozuroComment, 255, 59}, {fkVovozuroComment, 223, 60}, {fkVovozuroComment, '~', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlyphIndex(c.font, c.ch), c.cell) << int(c.font) << " " << int(c.ch);
  // These two capitals do not lie 32 below their small letters, the usual Latin-1 distance, so
  // they need cases of their own.
  EXPECT_EQ(UpCaseLatin1(156), 140);
  EXPECT_EQ(UpCaseLatin1(255), 159);
  EXPECT_EQ(UpCaseLatin1(223), 223);
  EXPECT_EQ(UpCaseLatin1(225), 225);  // á has no capital in the fonts
}

// ONE = 66, TWO = 74, THREE = 98 and a blank 13 pixels at scale 1.
TEST(Fonts, WrapBreaksBeforeTheWordThatDoesNotFit) {
  // " ONE TWO" takes 166, and " THREE" would add 13 + 98 for 277, over the limit of 200.
  EXPECT_EQ(WrapText(fkVovozuroNormal, "ONE TWO THREE", 0, 1, 200), "ONE TWO|THREE");
  EXPECT_EQ(WrapTextLine(fkVovozuroNormal, "ONE TWO THREE", 0, 1, 200, 1), "ONE TWO");
  EXPECT_EQ(WrapTextLine(fkVovozuroNormal, "ONE TWO THREE", 0, 1, 200, 2), "THREE");
  // A line number past the last line gives an empty string.
  EXPECT_EQ(WrapTextLine(fkVovozuroNormal, "ONE TWO THREE", 0, 1, 200, 3), "");
  // The leading blank of a line counts: " ONE TWO" is 166 pixels.
  EXPECT_EQ(WrapText(fkVovozuroNormal, "ONE TWO", 0, 1, 166), "ONE TWO");
  // The limit is inclusive: 166 fits above, and one pixel less moves TWO to the next line.
  EXPECT_EQ(WrapText(fkVovozuroNormal, "ONE TWO", 0, 1, 165), "ONE|TWO");
  EXPECT_EQ(WrapText(fkVovozuroNormal, "ONE  TWO   THREE", 0, 1, 200), "ONE TWO|THREE");
  EXPECT_EQ(WrapText(fkVovozuroNormal, "  ONE TWO THREE", 0, 1, 200), "ONE TWO|THREE");
}

// The counted leading blank applies to the first word too: THREE alone is 98 and would fit in 100,
// but with its blank it takes 111.
TEST(Fonts, WrapEdgeCases) {
  // A first word wider than the limit leaves line 1 empty.
  EXPECT_EQ(WrapText(fkVovozuroNormal, "THREE ONE", 0, 1, 100), "|THREE|ONE");
  // A trailing blank stays on the last line when it fits.
  EXPECT_EQ(WrapText(fkVovozuroNormal, "ONE ", 0, 1, 200), "ONE ");
  EXPECT_EQ(WrapText(fkVovozuroNormal, "", 0, 1, 200), "");
  // Words keep at most 50 characters.
  EXPECT_EQ(WrapTextLine(fkVovozuroNormal, std::string(60, 'I'), 0, 1, 10000, 1),
            std::string(50, 'I'));
  // At most 20 lines.
  std::string many;
  // A blank and an "A" take 13 + 24 = 37 of the 40 pixels, so each word gets its own line. 25
  // words would need 25 lines; the 20 kept have 19 separators.
  for (int i = 0; i < 25; ++i) many += "A ";
  std::string wrapped = WrapText(fkVovozuroNormal, many, 0, 1, 40);
  EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), '|'), 19);
  EXPECT_EQ(WrapTextLine(fkVovozuroNormal, many, 0, 1, 40, 21), "");
  // The result is cut to 255 characters.
  std::string longText;
  // A blank and four W take 13 + 120 = 133, so three words fill 399 of 400 pixels. The 20 lines
  // would come to 299 characters without the cut.
  for (int i = 0; i < 60; ++i) longText += "WWWW ";
  EXPECT_EQ(WrapText(fkVovozuroNormal, longText, 0, 1, 400).size(), 255u);  // 20 x 14 + 19
}

class GameTextDraw : public NullPlatformTest {};

TEST_F(GameTextDraw, DrawsEachGlyphCentredOnThePen) {
  AddPicture("GlobalFontWhite", 560, 120, 28, 5);
  TGlobalGameText text{images.get()};
  // Takes the letter size from the sheet's tiles, so the picture must be added first. The centring
  // offsets below depend on it.
  text.UpdateLetterSize();
  EXPECT_EQ(text.OrigLetterWidth, 20);
  EXPECT_EQ(text.OrigLetterHeight, 24);

  text.DrawText(100, 50, "Ab", 1, 0, 200, 0, 1);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].X, 90);  // 100 - round(0.5 * 20)
  EXPECT_EQ(draws[0].Y, 38);  // 50 - round(0.5 * 24)
  EXPECT_EQ(draws[0].Pattern, 0);
  EXPECT_EQ(draws[0].Red, 255);
  EXPECT_EQ(draws[0].Green, 255);
  EXPECT_EQ(draws[0].Blue, 0);
  EXPECT_EQ(draws[0].Alpha, 200);
  EXPECT_EQ(draws[0].CenterX, 0);
  EXPECT_EQ(draws[0].ScaleX, 1);
  EXPECT_EQ(draws[1].X, 114);  // pen 24 after "A"
  // 'b' is the second small letter: 26 + 1.
  EXPECT_EQ(draws[1].Pattern, 27);

  draws.clear();
  // Four letters end at 96, within the limit of 100. A limit of 0, as in the call above, means no
  // limit.
  text.DrawText(0, 0, "AAAAA", 1, 0, 255, 100, 0);  // the fifth "A" would end at 120
  EXPECT_EQ(draws.size(), 4u);
  draws.clear();
  // A scale of zero or below draws nothing.
  text.DrawText(0, 0, "A", 0, 0, 255, 0, 0);
  text.DrawText(0, 0, "A", -1, 0, 255, 0, 0);
  EXPECT_TRUE(draws.empty());

  draws.clear();
  text.DrawText(200, 100, "Hi", 0.5f, 2, 255, 0, 4);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].X, 195);  // halfW round(0.25 * 20) = 5
  // 100 - round(0.25 * 24) = 94.
  EXPECT_EQ(draws[0].Y, 94);
  EXPECT_EQ(draws[0].Red, 80);
  EXPECT_EQ(draws[0].Green, 40);
  EXPECT_EQ(draws[0].Blue, 10);
  EXPECT_FLOAT_EQ(draws[0].ScaleY, 0.5f);
  // A tie goes to the even number: 12.5 becomes 12 here, just as 9.5 becomes 10 in the width test.
  // TextWidth must round the same way, or measured and drawn text would drift apart.
  EXPECT_EQ(draws[1].X, 195 + 12);                   // round((2 + 23) * 0.5) = 12
  EXPECT_EQ(text.TextWidth("Hi", 2, 0.5f), 12 + 5);  // round(12.5) + round(5)
}
