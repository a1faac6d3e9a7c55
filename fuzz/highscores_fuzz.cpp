// The fixed-record readers over any bytes. The high-score table through the game's own path:
// the bytes are "HighScores.dat" of the window's save folder, loaded as the start-up loads it
// (the first record of a longer file; a file without one set aside beside itself with a word
// to the player and the table cleared), then a merge and the table written back. The
// statistics log's reader on the side.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/GameLoggerClass.h"
#include "foundation/HighScoresClass.h"
#include "fuzz/FuzzForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  TFuzzForm& game = TFuzzForm::Get();
  TFormMain& form = game.Form();
  const THighScores& scores = form.FrontEnd().HighScoresForTest();
  const std::string file = scores.NormalModeFileName;
  const std::string aside = file + ".unreadable";
  std::remove(aside.c_str());
  if (!WriteBytes(file, data, size)) TFuzzForm::Fail("cannot write the high scores", file);
  const bool loaded = form.FrontEnd().ReadHighScores();

  THighScores expected(&form.Texts());  // no file name: nothing is written
  expected.Clear();
  if (expected.Decode(bytes) != loaded) TFuzzForm::Fail("the table was read other than its record");
  if (loaded) {
    if (!scores.Problem.empty() || plat::PathExists(aside))
      TFuzzForm::Fail("a readable table was set aside");
    for (int k = 1; k <= THighScores::kEntries; ++k)
      if (scores.EntryName(k) != expected.EntryName(k) ||
          scores.EntryScore(k) != expected.EntryScore(k))
        TFuzzForm::Fail("an entry differs from the file's");
  } else {
    std::vector<uint8_t> kept;
    if (scores.Problem.empty() || scores.WriteBlocked || !plat::ReadFile(aside, kept) ||
        kept != bytes)
      TFuzzForm::Fail("a table without a record was not set aside and told");
    for (int k = 1; k <= THighScores::kEntries; ++k)
      if (scores.EntryScore(k) != 0) TFuzzForm::Fail("a damaged table kept a score");
  }
  std::string name = size > 3 ? std::string(reinterpret_cast<const char*>(data), 3) : "X";
  form.FrontEnd().SubmitHighScore(name, size > 8 ? static_cast<int32_t>(data[7]) * 1000 : 1);
  if (!scores.Save()) TFuzzForm::Fail("the table was not written");
  std::vector<uint8_t> again;
  THighScores copy;
  if (!plat::ReadFile(file, again) || again != scores.Encode() ||
      again.size() != THighScores::kRecordSize || !copy.Decode(again))
    TFuzzForm::Fail("the table written does not read back");
  for (int k = 1; k <= THighScores::kEntries; ++k)
    if (copy.EntryName(k) != scores.EntryName(k).substr(0, 255)) __builtin_trap();

  TGameLogger logger;
  if (logger.Decode(bytes)) {
    std::string text = logger.TextExport();
    if (logger.Encode().size() != TGameLogger::kRecordSize) __builtin_trap();
  }
  return 0;
}
