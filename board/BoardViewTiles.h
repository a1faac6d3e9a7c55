// Small helpers the board's view components share: the board's geometry (tile corners) and
// the picture of one element code.
#pragma once

#include <cstdint>
#include <string>

#include "board/BoardDataClass.h"
#include "board/BoardGeometry.h"

// The picture of an element code: "Elements" frame code - 1, and for the uni bubble (code 0)
// "BubbleInside" with the board's uni-bubble colour, never frame -1 (the whole sheet).
struct TElementPicture {
  const char* Name;
  int32_t Frame;
};
inline TElementPicture ElementPicture(int32_t code, int32_t uniFruitColorIndex) {
  if (code == ecUniBubble)
    return {"BubbleInside", uniFruitColorIndex >= 1 ? uniFruitColorIndex - 1 : 0};
  return {"Elements", code - 1};
}
