// The fixed-record readers over any bytes: the high-score table (then a merge and the record
// written back) and the statistics log.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/GameLoggerClass.h"
#include "foundation/HighScoresClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  THighScores scores;  // no file name: nothing is written
  scores.Clear();
  if (scores.Decode(bytes)) {
    std::string name = size > 3 ? std::string(reinterpret_cast<const char*>(data), 3) : "X";
    scores.Submit(name, size > 8 ? static_cast<int32_t>(data[7]) * 1000 : 1);
    std::vector<uint8_t> again = scores.Encode();
    if (again.size() != THighScores::kRecordSize) __builtin_trap();
    THighScores copy;
    if (!copy.Decode(again)) __builtin_trap();
    for (int k = 1; k <= THighScores::kEntries; ++k)
      if (copy.EntryName(k) != scores.EntryName(k).substr(0, 255)) __builtin_trap();
  }
  TGameLogger logger;
  if (logger.Decode(bytes)) {
    std::string text = logger.TextExport();
    if (logger.Encode().size() != TGameLogger::kRecordSize) __builtin_trap();
  }
  return 0;
}
