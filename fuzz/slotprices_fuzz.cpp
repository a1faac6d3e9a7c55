// The slot price reader on any bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "foundation/BuySlotsClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBuySlotPriceTable table;
  DecodeSlotPrices(data, size, table);
  for (auto& island : table)
    for (auto& price : island)
      for (int k = 0; k < 5; ++k)
        if (!std::isfinite(price[k]) || price[k] < 0.0f) std::abort();
  return 0;
}
