/*
 * Converts the five counts to and from consecutive 4-byte slots; elGoldTile (3) sits at byte 12.
 */
#include "foundation/GeneralDataClass.h"

#include "foundation/BinaryIO.h"

void ReadElementsCount(const uint8_t* src, TElementsCount& out) {
  for (int k = 0; k < kElementKindCount; ++k) out[k] = bin::ReadF32(src + 4 * k);
}

void WriteElementsCount(const TElementsCount& in, uint8_t* dst) {
  for (int k = 0; k < kElementKindCount; ++k) bin::WriteF32(dst + 4 * k, in[k]);
}
