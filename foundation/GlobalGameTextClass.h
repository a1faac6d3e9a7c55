// The shared writer of the normal bitmap font: measures and draws a line of text.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

// Colour kinds of DrawText: 0 white, 1 yellow, 2 red, 3 black, 4 brown; others white.
struct TTextColor {
  int32_t Red, Green, Blue;
};
TTextColor TextColorOf(int32_t colorKind);

class TGlobalGameText {
 public:
  explicit TGlobalGameText(TOmegaImageList* images) : OmgImgList(images) {}

  TGameFontKind FontKind = fkVovozuroNormal;
  int32_t OrigLetterWidth = 19;
  int32_t OrigLetterHeight = 24;

  // TextWidth of the font over at most the first 255 characters.
  int32_t TextWidth(const std::string& Text, int32_t Spacing, float Scale) const;
  // (X, Y) is the middle of the first glyph cell; MaxWidth 0 is no limit, otherwise drawing
  // stops before the first glyph whose advance would take the pen past MaxWidth.
  void DrawText(int32_t X, int32_t Y, const std::string& Text, float Scale, int32_t Spacing,
                int32_t Alpha, int32_t MaxWidth, int32_t ColorKind);
  // The glyph cell size from the loaded font sheet (kept when the sheet is not loaded).
  void UpdateLetterSize();

  // The font sheet of the font kind.
  const char* SheetName() const;

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
};
