// The slot price file over any bytes, through the game's own path: the bytes are
// "SlotPrices.dat" of the program folder, loaded by the window's shop as the start-up loads
// it. A file whose first record holds a price that is not a finite count of at least 0 (or
// that has no whole record) is refused with a message naming the file, every price at zero;
// otherwise every slot costs what the file says.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/BuySlotsClass.h"
#include "fuzz/FuzzForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzForm& game = TFuzzForm::Get();
  TFormMain& form = game.Form();
  TBuySlots& shop = form.Shop();
  const std::string file = game.ProgramFolder() + "/SlotPrices.dat";
  if (!WriteBytes(file, data, size)) TFuzzForm::Fail("cannot write the price file", file);
  const bool loaded = shop.LoadPrices();

  TBuySlotPriceTable table;
  const bool valid = DecodeSlotPrices(data, size, table);
  if (loaded != valid) TFuzzForm::Fail("the price file was judged other than its record");
  if (!loaded && shop.PricesError().find(file) == std::string::npos)
    TFuzzForm::Fail("a refused price file not named", shop.PricesError());
  for (int i = 1; i <= 5; ++i)
    for (int s = 1; s <= 4; ++s) {
      const TElementsCount& price = shop.Slot(i, s)->Price;
      for (int k = 0; k < 5; ++k) {
        if (!std::isfinite(price[k]) || price[k] < 0.0f) TFuzzForm::Fail("a price out of range");
        if (price[k] != (valid ? table[i - 1][s - 1][k] : 0.0f))
          TFuzzForm::Fail("a price differs from the file's");
      }
    }
  std::remove(file.c_str());
  return 0;
}
