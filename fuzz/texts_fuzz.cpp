// The game-text reader over any bytes: every one of the ten files, and the word wrap of what
// it reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GeneralMethods.h"
#include "foundation/TextStringsClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int f = 0; f < kTextFileCount; ++f) {
    std::vector<std::string> entries;
    if (!TTextStrings::ParseFile(static_cast<TTextFileKind>(f), bytes, entries)) continue;
    if (entries.size() != static_cast<size_t>(kTextFiles[f].Entries)) __builtin_trap();
    for (const std::string& e : entries) {
      if (e.size() > kTextFiles[f].EntryLength) __builtin_trap();
      std::string wrapped = WrapText(fkVovozuroNormal, e, 0, 0.6f, 300);
      if (wrapped.size() > 255) __builtin_trap();
      WrapTextLine(fkVovozuroComment, e, 2, 1.0f, 50, 3);
      TextWidth(fkVovozuroComment, e, 0, 1.0f);
    }
  }
  return 0;
}
