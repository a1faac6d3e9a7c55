// The bot at a person's pace: how long a player looks before acting, how fast the hand
// carries the mouse, which of the good moves is taken and when a tool is worth picking up.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameBoardClass.h"
#include "board/LevelParamsClass.h"
#include "driver/AutoPlayBot.h"
#include "round/RoundRules.h"
#include "round/TubeTimerClass.h"
#include "shell/UMainIncludes.h"

namespace {

constexpr double kFrameMs = 30;  // the headless clock's step
// Thinking: log-normal around three seconds, most actions between 2.3 and 3.9 s.
constexpr double kThinkMedianMs = 3000, kThinkSpread = 0.16;
constexpr double kThinkLeastMs = 1800, kThinkMostMs = 6000;
// Pointing: a fixed start plus a term growing with the distance over the target's width.
constexpr double kPointStartMs = 100, kPointPerBitMs = 120, kTargetWidth = 40;
// Good moves: the person takes any of the best few.
constexpr int kGoodMoves = 4;

plat::TPlatformEvent MoveTo(int x, int y) {
  plat::TPlatformEvent e;
  e.Kind = plat::TEventKind::MouseMove;
  e.X = x;
  e.Y = y;
  e.Button = 0;
  return e;
}

}  // namespace

void TAutoPlayBot::SetPace(TPace pace, uint32_t seed) {
  pace_ = pace;
  rng_.seed(seed);
}

int TAutoPlayBot::ThinkFrames() {
  std::lognormal_distribution<double> think(std::log(kThinkMedianMs), kThinkSpread);
  const double ms = std::clamp(think(rng_), kThinkLeastMs, kThinkMostMs);
  return int(std::lround(ms / kFrameMs));
}

int TAutoPlayBot::TravelFrames(int x, int y) const {
  const double d = std::hypot(double(x - mouseX_), double(y - mouseY_));
  const double ms = kPointStartMs + kPointPerBitMs * std::log2(1 + d / kTargetWidth);
  return std::max(1, int(std::lround(ms / kFrameMs)));
}

bool TAutoPlayBot::PickGoodMove(TPoint& bestA, TPoint& bestB, int& bestScore) {
  const TBoardView board = form_.Round->BoardView();
  const TBoardData& data = board.BoardData;
  struct TMove {
    int Score;
    TPoint A, B;
  };
  std::vector<TMove> moves;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      for (TPoint b : {TPoint{x + 1, y}, TPoint{x, y + 1}}) {
        const TPoint a{x, y};
        if (!board.CanHintSwap(a, b) || !board.SwapMakesLine(a, b)) continue;
        const int score = SwapGain(data, a, b);
        moves.push_back({score + std::max(a.Y, b.Y), a, b});
      }
  if (moves.empty()) return false;
  const size_t n = std::min<size_t>(moves.size(), kGoodMoves);
  std::partial_sort(moves.begin(), moves.begin() + long(n), moves.end(),
                    [](const TMove& l, const TMove& r) { return l.Score > r.Score; });
  const TMove& m = moves[std::uniform_int_distribution<size_t>(0, n - 1)(rng_)];
  bestA = m.A;
  bestB = m.B;
  bestScore = m.Score;
  return true;
}

void TAutoPlayBot::PersonAction(std::vector<plat::TPlatformEvent>&, int, int x1, int y1, int x2,
                                int y2, bool tool) {
  firstX_ = x1;
  firstY_ = y1;
  secondX_ = x2;
  secondY_ = y2;
  firstIsTool_ = tool;
  pendingFirst_ = TravelFrames(x1, y1);
}

void TAutoPlayBot::LogPlayedTime(int island, int level) {
  if (log_)
    log_("played " + std::to_string(island) + "-" + std::to_string(level) + " for " +
         std::to_string(int(playedFrames_ * kFrameMs / 1000)) + " s");
  playedFrames_ = 0;
}

bool TAutoPlayBot::PersonStep(std::vector<plat::TPlatformEvent>& out, int frame) {
  const TTubeTimer& tube = form_.Round->View().TubeTimer;
  if (tube.Phase() == 4 && !tube.Paused) ++playedFrames_;
  if (pendingFirst_ > 0) {
    if (--pendingFirst_ > 0) return true;
    Click(out, firstX_, firstY_);
    mouseX_ = firstX_;
    mouseY_ = firstY_;
    lastActionFrame_ = frame;
    calmFrames_ = 0;
    if (secondX_ >= 0) pendingSecond_ = TravelFrames(secondX_, secondY_);
    return true;
  }
  if (pendingSecond_ > 0) {
    if (firstIsTool_) {
      // The picked tool is carried over the board to its tile.
      const int steps = pendingSecond_;
      mouseX_ += (secondX_ - mouseX_) / steps;
      mouseY_ += (secondY_ - mouseY_) / steps;
      out.push_back(MoveTo(mouseX_, mouseY_));
    }
    if (--pendingSecond_ > 0) return true;
    Click(out, secondX_, secondY_);
    mouseX_ = secondX_;
    mouseY_ = secondY_;
    lastActionFrame_ = frame;
    calmFrames_ = 0;
    return true;
  }
  calmFrames_ = BoardCalm() ? calmFrames_ + 1 : 0;
  if (calmFrames_ < 3) return false;
  // The person looks at the settled board before doing anything.
  if (thinkUntil_ < 0) thinkUntil_ = frame + ThinkFrames();
  if (frame < thinkUntil_) return false;
  thinkUntil_ = -1;
  // What the panel still asks for is on the board from the start: a person brings needed
  // potions down and aims at frames without waiting for the clock.
  overtime_ = true;
  int x1, y1, x2, y2, value = 0;
  const bool move = ChooseMove(x1, y1, x2, y2, value);
  int tx, ty, px, py;
  if (overtime_ && ChooseUniBubble(!move || framesStuck_, px, py)) {
    PersonAction(out, frame, px, py, -1, -1, false);
  } else if (ChooseTool(move ? value : 0, tx, ty, px, py)) {
    PersonAction(out, frame, tx, ty, px, py, true);
    ++ToolsUsed;
  } else if (move) {
    PersonAction(out, frame, x1, y1, x2, y2, false);
  } else {
    return false;
  }
  return true;
}

int TAutoPlayBot::MenuPause() {
  if (lastActionFrame_ != pauseFor_) {
    pauseFor_ = lastActionFrame_;
    pause_ = ThinkFrames() * 2 / 3;
  }
  return pause_;
}
