// Text of up to eight lines revealed letter by letter: each letter fades in from a starting
// alpha once the reveal cursor reaches it, and the whole text can fade away. Used by the
// conversation balloons, the stories, the tutorial pages and the tool tips.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/GeneralDataClass.h"

class TOmegaImageList;

class TNarrationText {
 public:
  static constexpr int kMaxLines = 8;
  static constexpr int kMaxLineLength = 100;

  explicit TNarrationText(TOmegaImageList* images) : OmgImgList(images) { Clear(); }

  TGameFontKind FontKind = fkVovozuroNormal;
  float FontRatio = 0.7f;
  int32_t VertSpace = 17;
  int32_t HorzSpaceAdd = 1;
  int32_t StartingAlpha = 25;
  int32_t AlphaStep = 8;
  int32_t AlphaUpdateRepeat = 2;
  int32_t VanishingAlphaStep = 25;
  // The letter's screen position when it has just begun to fade in (the reveal's tail).
  std::function<void(TPoint Pos)> OnTailPosUpdate;

  int32_t MaxAlpha() const { return maxAlpha_; }
  void SetMaxAlpha(int32_t value) { maxAlpha_ = value > 255 ? 255 : (value < 0 ? 0 : value); }

  // No lines, every letter at alpha 0, the cursor at line 1 position 0, not vanishing.
  void Clear();
  // Shows "|"-separated lines at (x, y) in the colour: at most 8 lines of 100 characters.
  void ShowColoredText(int32_t x, int32_t y, const std::string& text, uint8_t red, uint8_t green,
                       uint8_t blue);
  void ShowText(int32_t x, int32_t y, const std::string& text) {
    ShowColoredText(x, y, text, 255, 255, 255);
  }
  void Vanish() { vanishing_ = true; }
  // True when every letter had already been reached; otherwise shows every letter at once
  // (nothing is revealed again afterwards) and gives false.
  bool FinishReveal();
  void Draw();

  int LineCount() const { return lineCount_; }
  const std::string& Line(int line) const;       // 1-based; empty outside 1..8
  int32_t LetterAlpha(int line, int pos) const;  // 1-based line and position
  bool Revealed() const { return cursorLine_ > kMaxLines; }
  bool Vanishing() const { return vanishing_; }
  TPoint Position() const { return TPoint{x_, y_}; }

 private:
  TOmegaImageList* OmgImgList;  // null: the shared image list
  std::array<std::string, kMaxLines> lines_;
  std::array<std::array<uint8_t, kMaxLineLength>, kMaxLines> alpha_{};
  int lineCount_ = 0;
  int32_t x_ = 0, y_ = 0;
  uint8_t red_ = 255, green_ = 255, blue_ = 255;
  int cursorLine_ = 1;  // 1..9
  int cursorPos_ = 0;   // letters of the cursor line already reached
  bool vanishing_ = false;
  int32_t maxAlpha_ = 230;
};
