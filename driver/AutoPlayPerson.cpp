// The bot at a person's pace: how long a player looks before acting, how fast the hand
// carries the mouse, which moves a player notices and which of them is taken, when a bubble or
// a tool is worth a click. It reads only what the screen shows: the board, the panel's
// counts, the frames, the spiders and the guardian where they are drawn, the tools on their
// hooks.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/GameBoardClass.h"
#include "driver/AutoPlayBot.h"
#include "round/RoundRules.h"
#include "shell/UMainIncludes.h"
#include "tools/BossOpponentClass.h"
#include "tools/ToolsAndBosses.h"

namespace {

constexpr double kFrameMs = 30;  // the headless clock's step
// Thinking: log-normal around the median, nine actions of ten between half and twice it.
constexpr double kThinkSpread = 0.42;
constexpr double kThinkLeast = 0.35, kThinkMost = 3.5;  // of the median
// Pointing: a fixed start plus a term growing with the distance over the target's width.
constexpr double kPointStartMs = 100, kPointPerBitMs = 120, kTargetWidth = 40;
// Noticing: a look over the board finds about half the exchanges that make a line; where the
// person watches (a needed frame, a spider, a web while spiders are wanted, the column of a
// needed potion, the guardian's way) it finds most.
constexpr double kNoticed = 0.5, kNoticedWatched = 0.85;
// Now and then the person takes a weaker move than the best it noticed.
constexpr double kSlip = 0.04;
// What a cleared tile is worth: a needed element, anything else, a needed frame on it, a
// needed potion standing higher in its column, a spider seen on it (per unit of how surely
// it stays); a web or a chain only loses a level.
constexpr int kNeeded = 11, kAny = 1, kFrame = 10, kUnderPotion = 10, kSpider = 10, kLocked = 2;
constexpr int kWebForSpiders = 8;  // a web's hit while the panel asks for spiders
constexpr int kLongLine = 4;       // a line of four or more: energy and a combo
// A guardian level: an element that falls onto the guardian is worth a needed one. The person
// aims where the guardian will be by then, this many pixels ahead of it.
constexpr int kBoss = 11, kBossAhead = 40;
// The panel of a guardian level asks only for the frames on its board, which are gone with
// the guardian: the person takes them first.
constexpr int kFrameBeforeBoss = 40;
constexpr uint8_t kFloatingCode = 4;  // grapes drift off the board past the guardian

plat::TPlatformEvent MoveTo(int x, int y) {
  plat::TPlatformEvent e;
  e.Kind = plat::TEventKind::MouseMove;
  e.X = x;
  e.Y = y;
  e.Button = 0;
  return e;
}

}  // namespace

void TAutoPlayBot::SetPace(TPace pace, uint32_t seed, double thinkSeconds) {
  pace_ = pace;
  rng_.seed(seed);
  thinkMedianMs_ = std::clamp(thinkSeconds, 0.1, 60.0) * 1000;
}

int TAutoPlayBot::ThinkFrames() {
  std::lognormal_distribution<double> think(std::log(thinkMedianMs_), kThinkSpread);
  const double ms =
      std::clamp(think(rng_), kThinkLeast * thinkMedianMs_, kThinkMost * thinkMedianMs_);
  return std::max(1, int(std::lround(ms / kFrameMs)));
}

int TAutoPlayBot::TravelFrames(int x, int y) const {
  const double d = std::hypot(double(x - mouseX_), double(y - mouseY_));
  const double ms = kPointStartMs + kPointPerBitMs * std::log2(1 + d / kTargetWidth);
  return std::max(1, int(std::lround(ms / kFrameMs)));
}

void TAutoPlayBot::LookAtCreatures() {
  const TBoardView board = form_.Round().BoardView();
  std::fill(std::begin(overBoss_), std::end(overBoss_), false);
  const TToolsAndBosses::TView tools = form_.Tools().View();
  const TToolsAndBosses::TView::TBossView* boss = tools.SelectedBoss();
  frameValue_ = boss ? kFrameBeforeBoss : kFrame;
  if (boss && boss->Shown && !boss->KnockedOut && !boss->Absorbing) {
    // Its body, where it will be once the elements come down.
    const int ahead = boss->Walking ? (boss->Direction == 0 ? -kBossAhead : kBossAhead) : 0;
    const int from = boss->DrawPos.X + ahead + boss->HitFromX - boss->FruitAvgSize;
    const int to = boss->DrawPos.X + ahead + boss->HitToX;
    for (int x = 1; x <= kBoardCols; ++x) {
      const int left = board.Left + (x - 1) * kTileSize;
      overBoss_[x - 1] = left >= from && left <= to;
    }
  }
  for (auto& column : spidersSeen_) std::fill(std::begin(column), std::end(column), uint8_t(0));
  if (!round_.Needed[ieSpider]) return;
  auto see = [&](TPoint pos, uint8_t sure) {
    const TPoint t = SpiderTileAt(pos, board.Left, board.Top);
    if (OnBoard(t)) spidersSeen_[t.X - 1][t.Y - 1] = std::max(spidersSeen_[t.X - 1][t.Y - 1], sure);
  };
  for (const TRoundPlay::TView::TSpiderView& s : round_.Spiders) {
    switch (s.State) {
      case TCrawlingSpiders::ssAnchoring:
      case TCrawlingSpiders::ssMakingWeb:
        see(s.Pos, 3);  // it stays there a while
        break;
      case TCrawlingSpiders::ssStopping:
        see(s.Pos, 2);
        break;
      case TCrawlingSpiders::ssWalking:
        // By the time the line is made it has mostly come to the tile it walks to.
        see(s.Target, 2);
        see(s.Pos, 1);
        break;
      default:
        break;
    }
  }
}

bool TAutoPlayBot::FallsOnBoss(TPoint p, const TBoardTile& t) const {
  // Grapes float away; potions and bubbles never fall off.
  return overBoss_[p.X - 1] && IsLineValue(t.ElementCode) && t.ElementCode != kFloatingCode;
}

int TAutoPlayBot::PersonTileValue(const TBoardView& board, TPoint p) const {
  if (!OnBoard(p) || !IsContentTile(board.BoardData[p])) return 0;
  TIndividualElementKind slot;
  const bool needed = ElementSlotOf(board.BoardData[p].ElementCode, slot) && round_.Needed[slot];
  const bool frame = round_.LockerFrames(p.X, p.Y) > 0 &&
                     (round_.Needed[ieGoldTile1] || round_.Needed[ieGoldTile2]);
  return (needed ? kNeeded : kAny) + (frame ? frameValue_ : 0) +
         (UnderNeededPotion(board.BoardData, p) ? kUnderPotion : 0) +
         kSpider * spidersSeen_[p.X - 1][p.Y - 1] +
         (FallsOnBoss(p, board.BoardData[p]) ? kBoss : 0) +
         (board.BoardData[p].HasWeb && round_.Needed[ieSpider] ? kWebForSpiders : 0);
}

int TAutoPlayBot::PersonSwapValue(const TBoardView& board, TPoint a, TPoint b,
                                  bool& notable) const {
  TBoardData trial;
  const TSimpleObjectArray covered = LinesOfSwap(board, a, b, trial);
  const bool framesNeeded = round_.Needed[ieGoldTile1] || round_.Needed[ieGoldTile2];
  const bool spidersWanted = round_.Needed[ieSpider];
  auto remaining = [&](TIndividualElementKind k) { return round_.Left[k]; };
  auto underPotion = [&](int x, int y) {
    for (int above = y - 1; above >= 1; --above) {
      TIndividualElementKind slot;
      const uint8_t code = trial(x, above).ElementCode;
      if (IsPotionCode(code) && ElementSlotOf(code, slot) && round_.Needed[slot]) return true;
    }
    return false;
  };
  int taken[kIndividualElementCount] = {};
  int value = 0, tiles = 0;
  notable = false;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!covered(x, y)) continue;
      ++tiles;
      const TBoardTile& t = trial(x, y);
      const int spider = kSpider * spidersSeen_[x - 1][y - 1];
      notable = notable || spider > 0;
      if (t.HasWeb && spidersWanted) {
        // Webs keep new spiders away: cleared while the panel asks for spiders.
        value += kWebForSpiders + spider;
        notable = true;
        continue;
      }
      if (t.HasWeb || t.ChainLockLevel > 0) {
        value += kLocked + spider;
        continue;
      }
      TIndividualElementKind slot;
      if (ElementSlotOf(t.ElementCode, slot) && round_.Needed[slot] &&
          taken[slot]++ < remaining(slot))
        value += kNeeded;
      else
        value += kAny;
      if (framesNeeded && round_.LockerFrames(x, y) > 0) {
        value += frameValue_;
        notable = true;
      }
      if (underPotion(x, y)) {
        value += kUnderPotion;
        notable = true;
      }
      if (FallsOnBoss({x, y}, t)) {
        value += kBoss;
        notable = true;
      }
      value += spider;
    }
  if (tiles >= 4) value += kLongLine;
  return value;
}

bool TAutoPlayBot::PersonMove(int& x1, int& y1, int& x2, int& y2, int& value, bool& noticedNone) {
  const TBoardView board = form_.Round().BoardView();
  struct TMove {
    int Value;
    TPoint A, B;
  };
  std::vector<TMove> noticed;
  bool any = false;
  std::uniform_real_distribution<double> chance(0, 1);
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y)
      for (TPoint b : {TPoint{x + 1, y}, TPoint{x, y + 1}}) {
        const TPoint a{x, y};
        if (!board.CanHintSwap(a, b) || !board.SwapMakesLine(a, b)) continue;
        any = true;
        bool notable = false;
        // Lower moves stir up more cascades: a little more worth, all else equal.
        const int v = PersonSwapValue(board, a, b, notable) + std::max(a.Y, b.Y) / 4;
        if (chance(rng_) < (notable ? kNoticedWatched : kNoticed)) noticed.push_back({v, a, b});
      }
  noticedNone = any && noticed.empty();
  if (noticed.empty()) return false;
  std::shuffle(noticed.begin(), noticed.end(), rng_);
  std::stable_sort(noticed.begin(), noticed.end(),
                   [](const TMove& l, const TMove& r) { return l.Value > r.Value; });
  size_t pick = 0;
  const auto weaker = std::find_if(noticed.begin(), noticed.end(),
                                   [&](const TMove& m) { return m.Value < noticed[0].Value; });
  if (weaker != noticed.end() && chance(rng_) < kSlip)
    pick = size_t(weaker - noticed.begin()) +
           std::uniform_int_distribution<size_t>(0, size_t(noticed.end() - weaker) - 1)(rng_);
  const TMove& m = noticed[pick];
  value = m.Value;
  x1 = board.Left + (m.A.X - 1) * kTileSize + kTileSize / 2;
  y1 = board.Top + (m.A.Y - 1) * kTileSize + kTileSize / 2;
  x2 = board.Left + (m.B.X - 1) * kTileSize + kTileSize / 2;
  y2 = board.Top + (m.B.Y - 1) * kTileSize + kTileSize / 2;
  return true;
}

bool TAutoPlayBot::PersonBubble(bool noMove, int& x, int& y) const {
  const bool framesNeeded = round_.Needed[ieGoldTile1] || round_.Needed[ieGoldTile2];
  const TBoardView board = form_.Round().BoardView();
  // A bubble is never taken by a line or a tool: a potion above it stays there, and a frame
  // under it is never reached, until it is clicked into a fruit.
  return FindUniBubble(
      [&](TPoint tile, bool onFrame) {
        return noMove || (framesNeeded && onFrame) || UnderNeededPotion(board.BoardData, tile);
      },
      x, y);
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
  if (round_.TubePhase == 4 && !round_.TubePaused) ++playedFrames_;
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
  // What the panel still asks for is on the board from the start: a person goes for it
  // without waiting for the clock.
  overtime_ = true;
  LookAtCreatures();
  int x1, y1, x2, y2, value = 0;
  bool noticedNone = false;
  const bool move = PersonMove(x1, y1, x2, y2, value, noticedNone);
  int tx, ty, px, py;
  if (PersonBubble(!move && !noticedNone, px, py)) {
    PersonAction(out, frame, px, py, -1, -1, false);
  } else if (ChooseTool(move ? value : 0, tx, ty, px, py)) {
    PersonAction(out, frame, tx, ty, px, py, true);
    ++ToolsUsed;
  } else if (move) {
    PersonAction(out, frame, x1, y1, x2, y2, false);
  } else {
    // Nothing seen yet: another, shorter look.
    if (noticedNone) thinkUntil_ = frame + ThinkFrames() / 2;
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
