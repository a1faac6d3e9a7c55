// The player's files over any bytes: "Players.dat" (names that could not serve as file names
// are dropped) and the 156-byte save record (values brought into their ranges).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "shell/NameListClass.h"
#include "shell/PlayerSaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNameList list;  // no file name: nothing is written
  list.Decode(data, size);
  for (int i = 1; i <= TNameList::kPlaces; ++i) {
    const std::string& n = list.Name(i);
    if (!n.empty() && !IsValidPlayerFileName(n)) __builtin_trap();
  }
  if (!list.CurrentName().empty() && !IsValidPlayerFileName(list.CurrentName())) __builtin_trap();
  list.Validate();
  list.Select(static_cast<int>(size % 11) - 2);
  list.DeleteSelected();
  if (list.Encode().size() != TNameList::kRecordSize) __builtin_trap();

  TPlayerSaveRecord rec;
  if (DecodeSaveRecord(data, size, rec)) {
    if (rec.NextIsland < 1 || rec.NextIsland > 5 || rec.NextLevel < 1) __builtin_trap();
    if (rec.SoundVolume < 0 || rec.SoundVolume > 100) __builtin_trap();
    if (rec.MusicVolume < 0 || rec.MusicVolume > 100) __builtin_trap();
    for (float c : rec.OwnedElements.Count)
      if (!std::isfinite(c) || c < 0) __builtin_trap();
    std::vector<uint8_t> again = EncodeSaveRecord(rec);
    TPlayerSaveRecord copy;
    if (again.size() != TPlayerSaveRecord::kSize || !DecodeSaveRecord(again.data(), again.size(), copy) ||
        !(copy == rec))
      __builtin_trap();
  }
  return 0;
}
