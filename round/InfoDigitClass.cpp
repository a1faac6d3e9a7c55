/*
 * Keeps the value at 0 or above, so no minus sign reaches the frame arithmetic in Draw; 407 draws
 * frames 4, 0 and 7.
 */
#include "round/InfoDigitClass.h"

#include "board/BoardViewDraw.h"

void TInfoDigit::SetValue(int32_t V) {
  value_ = V < 0 ? 0 : V;
}

void TInfoDigit::UpdateDigitSize() {
  int32_t w = 0, h = 0;
  if (ListTileSize(OmgImgList, DigitImg, w, h)) DigitWidth = w;
}

void TInfoDigit::Draw() {
  const std::string digits = std::to_string(value_);
  for (size_t i = 0; i < digits.size(); ++i)
    DrawFramePlain(OmgImgList, DigitImg, Left + static_cast<int32_t>(i) * DigitWidth, Top,
                   digits[i] - '0');
}
