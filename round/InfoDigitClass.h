// A plain non-negative integer drawn with a digit sheet (frame n is digit n).
#pragma once

#include <cstdint>
#include <string>

class TOmegaImageList;

class TInfoDigit {
 public:
  explicit TInfoDigit(TOmegaImageList* images) : OmgImgList(images) {}

  std::string DigitImg;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t DigitWidth = 10;

  // Negative values become 0.
  void SetValue(int32_t V);
  int32_t Value() const { return value_; }
  // DigitWidth := the cell width of DigitImg, when that picture is loaded.
  void UpdateDigitSize();
  void Draw();

 private:
  TOmegaImageList* OmgImgList;
  int32_t value_ = 0;
};
