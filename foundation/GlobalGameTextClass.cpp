/*
 * Measures and draws a single line of bitmap-font text. DrawText walks a pen along the line,
 * adding each glyph's scaled advance, and hands each cell to DrawImageWith, shifted back by half
 * the cell size that UpdateLetterSize reads from the font sheet.
 */
#include "foundation/GlobalGameTextClass.h"

#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"

TTextColor TextColorOf(int32_t colorKind) {
  switch (colorKind) {
    case 1:
      return TTextColor{255, 255, 0};
    case 2:
      return TTextColor{255, 0, 0};
    case 3:
      return TTextColor{0, 0, 0};
    case 4:
      return TTextColor{80, 40, 10};
    default:
      return TTextColor{255, 255, 255};
  }
}

const char* TGlobalGameText::SheetName() const {
  return FontKind == fkVovozuroComment ? "CommentFont" : "GlobalFontWhite";
}

int32_t TGlobalGameText::TextWidth(const std::string& Text, int32_t Spacing, float Scale) const {
  return ::TextWidth(FontKind, Text.substr(0, 255), Spacing, Scale);
}

void TGlobalGameText::DrawText(int32_t X, int32_t Y, const std::string& Text, float Scale,
                               int32_t Spacing, int32_t Alpha, int32_t MaxWidth,
                               int32_t ColorKind) {
  // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
  if (!(Scale > 0)) return;
  std::string text = Text.substr(0, 255);
  // At scale 1 the default 19 x 24 cell gives 9.5 and 12, which round to 10 and 12.
  int32_t halfW = RoundHalfEven(static_cast<double>(Scale) / 2 * OrigLetterWidth);
  int32_t halfH = RoundHalfEven(static_cast<double>(Scale) / 2 * OrigLetterHeight);
  TTextColor color = TextColorOf(ColorKind);
  const char* sheet = SheetName();
  int64_t pen = 0;
  for (unsigned char c : text) {
    int32_t advance = GlyphWidth(FontKind, c, Spacing, Scale);
    // With advances of 20 and MaxWidth 50 two glyphs are drawn, since a third would end at 60.
    if (MaxWidth != 0 && pen + advance > MaxWidth) break;
    DrawImageWith(OmgImgList, sheet, static_cast<int32_t>(X + pen - halfW), Y - halfH, 0, 0, 0,
                  Scale, Scale, color.Red, color.Green, color.Blue, Alpha, GlyphIndex(FontKind, c),
                  0);
    pen += advance;
  }
}

void TGlobalGameText::UpdateLetterSize() {
  // The same fallback as in DrawImageWith, so the size comes from the sheet that is drawn.
  TOmegaImageList* list = OmgImgList ? OmgImgList : SharedImageList();
  if (!list) return;
  const TOmegaImageItem* item = list->Find(SheetName());
  if (!item) return;
  OrigLetterWidth = item->TileWidth;
  OrigLetterHeight = item->TileHeight;
}
