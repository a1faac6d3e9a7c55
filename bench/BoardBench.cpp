// The board's rule passes on a full board, each against the 30 ms frame.
// "budget" is the share of one frame a single call takes (0.01 = 1 percent).
#include <benchmark/benchmark.h>

#include "board/GameBoardClass.h"
#include "foundation/BoardPlace.h"
#include "foundation/GeneralMethods.h"
#include "platform/Platform.h"
#include "platform/null/NullPlatform.h"

namespace {

constexpr double kFrameSeconds = 0.030;

struct TBenchBoard {
  plat::TNullPlatform Platform;
  TBoardPlace Place;
  std::unique_ptr<TGameBoard> Board;
  TBenchBoard() {
    plat::SetCurrent(&Platform);
    Board = std::make_unique<TGameBoard>(nullptr, Place);
    // A full board without any line and without any exchange that makes one: the match
    // check and the move search have to look at everything.
    TBoardData b;
    for (int x = 1; x <= kBoardCols; ++x)
      for (int y = 1; y <= kBoardRows; ++y) {
        TBoardTile& t = b(x, y);
        t.ObjectKind = okFruit;
        t.LockerColor = 1;
        t.ElementCode = static_cast<uint8_t>(1 + (x + 2 * y) % 4);
        t.MultiBubbleElement = 1;
      }
    Board->SetBoardData(b);
    Board->SetElementSet(TElementSet::Range(1, 6));
  }
  ~TBenchBoard() {
    Board.reset();
    plat::SetCurrent(nullptr);
  }
};

void Budget(benchmark::State& state) {
  state.counters["budget"] = benchmark::Counter(
      kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CheckMatches(benchmark::State& state) {
  TBenchBoard b;
  for (auto _ : state) b.Board->CheckMatches();
  Budget(state);
}
BENCHMARK(BM_CheckMatches);

void BM_BoardHasMatch(benchmark::State& state) {
  TBenchBoard b;
  const TBoardView view = b.Board->View();
  for (auto _ : state) benchmark::DoNotOptimize(view.BoardHasMatch(view.BoardData));
  Budget(state);
}
BENCHMARK(BM_BoardHasMatch);

void BM_MoveSearchNoMove(benchmark::State& state) {
  TBenchBoard b;
  const TBoardView view = b.Board->View();
  TPoint p, q;
  for (auto _ : state) benchmark::DoNotOptimize(view.FindPossibleMove(p, q));
  Budget(state);
}
BENCHMARK(BM_MoveSearchNoMove);

void BM_BuildShuffledBoard(benchmark::State& state) {
  TBenchBoard b;
  TBoardData out;
  for (auto _ : state) {
    b.Board->BuildShuffledBoard(out);
    benchmark::DoNotOptimize(out);
  }
  Budget(state);
}
BENCHMARK(BM_BuildShuffledBoard);

void BM_UpdateAndDrawNoPictures(benchmark::State& state) {
  TBenchBoard b;
  for (auto _ : state) b.Board->UpdateAndDraw();
  Budget(state);
}
BENCHMARK(BM_UpdateAndDrawNoPictures);

}  // namespace
