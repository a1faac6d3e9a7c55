// Text layout cost: WrapText wraps once for all lines; the reference asks for each of the 20
// lines separately (WrapTextLine), as a caller that splits the text itself would.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/GeneralMethods.h"

namespace {
const std::string kText =
    "Match three or more fruits in a row to collect them. Gold tiles count double, and "
    "spiders spin webs that hold a tile until a match breaks them. Fill the energy bar to "
    "unlock the hammer, the bomb, the blaster and both lightnings before time runs out.";

void BM_WrapText(benchmark::State& state) {
  for (auto _ : state) {
    std::string wrapped = WrapText(fkVovozuroNormal, kText, 0, 0.6f, 420);
    benchmark::DoNotOptimize(wrapped);
  }
}
BENCHMARK(BM_WrapText);

void BM_WrapTextLineByLine_Reference(benchmark::State& state) {
  for (auto _ : state) {
    std::string wrapped;
    for (int line = 1; line <= 20; ++line) {
      std::string l = WrapTextLine(fkVovozuroNormal, kText, 0, 0.6f, 420, line);
      if (l.empty()) continue;
      if (line > 1) wrapped += "|";
      wrapped += l;
    }
    benchmark::DoNotOptimize(wrapped);
  }
}
BENCHMARK(BM_WrapTextLineByLine_Reference);

void BM_TextWidth(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TextWidth(fkVovozuroComment, kText, 2, 0.8f));
}
BENCHMARK(BM_TextWidth);
}  // namespace
