// A board under test with its events recorded, and an optional stand-in for the main
// window's turn glue: swaps complete after a few frames, grouped tiles are removed 8 frames
// after their request.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/GameBoardClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/Platform.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/BoardFixture.h"

struct TPlatformScope {
  plat::TNullPlatform Platform;
  TPlatformScope() { plat::SetCurrent(&Platform); }
  ~TPlatformScope() { plat::SetCurrent(nullptr); }
};

struct TGroupRequest {
  TBoardData Board;
  TSimpleObjectArray Mask;
  bool CheckCombos = false;
  bool ByBlaster = false;
};

class TBoardHarness : public TPlatformScope {
 public:
  TGameBoard Board;

  std::vector<std::string> Log;  // event names in firing order
  std::vector<TSwappedObjectsData> Swaps;
  std::vector<bool> SwapMatches;
  std::vector<TGroupRequest> Groups;
  std::vector<TSimpleObjectArray> Exploded;  // OnFallingElementsEffectRequest masks
  std::vector<TSimpleObjectArray> FrameHits;
  std::vector<TSimpleObjectArray> Banned;
  std::vector<TPoint> Webs, Explosions, Stars, Bubbles;
  std::vector<std::pair<TPoint, int>> Chains;
  int Settles = 0, NoMoreMoves = 0, TimerResets = 0, Clicks = 0, ManualMatches = 0;
  // With the glue: tiles of a group whose removal is still due, and how often a group
  // request named such a tile again.
  TSimpleObjectArray AwaitingRemoval;
  int Regrouped = 0;

  // The main window's glue.
  bool AutoPlay = false;
  int SwapFrames = 4;
  int GroupFrames = 8;
  // Called for each tile removed through the glue (after the grouping delay).
  std::function<void(TPoint, const TBoardTile&)> OnRemoved;

  TBoardHarness() {
    SetRandomSeed(7);
    Board.OnSwapEffectRequest = [this](TObject*, const TSwappedObjectsData& d, bool m) {
      Log.push_back("Swap");
      Swaps.push_back(d);
      SwapMatches.push_back(m);
      if (AutoPlay) Later(SwapFrames, [this, d, m] {
        if (m) Board.SwapCells(d.Object1Pos, d.Object2Pos);
        else Board.EndSwap(d.Object1Pos, d.Object2Pos);
        Board.CheckMatches();
      });
    };
    Board.OnGroupedElementsEffectRequest = [this](TObject*, const TBoardData& b,
                                                  const TSimpleObjectArray& m, bool c, bool t) {
      Log.push_back("Grouped");
      Groups.push_back({b, m, c, t});
      // A tile waits in one group only: grouping it again would restart its effect.
      for (int x = 1; x <= 16; ++x)
        for (int y = 1; y <= 12; ++y)
          if (m(x, y) && AwaitingRemoval(x, y)) ++Regrouped;
      if (AutoPlay) Later(GroupFrames, [this, b, m] {
        for (int x = 1; x <= 16; ++x)
          for (int y = 1; y <= 12; ++y) {
            if (!m(x, y)) continue;
            AwaitingRemoval(x, y) = false;
            TSimpleObjectArray one;
            one(x, y) = true;
            if (OnRemoved && Board.TileStates(x, y) == tsGrouped) OnRemoved({x, y}, Board.BoardData(x, y));
            Board.RemoveGroupedCells(one);
            Board.ExplodeFruitBombs(one);
          }
      });
      if (AutoPlay)
        for (int x = 1; x <= 16; ++x)
          for (int y = 1; y <= 12; ++y)
            if (m(x, y)) AwaitingRemoval(x, y) = true;
    };
    Board.OnFallingElementsEffectRequest = [this](TObject*, const TBoardData&,
                                                  const TSimpleObjectArray& m) {
      Log.push_back("Exploded");
      Exploded.push_back(m);
    };
    Board.OnRemoveLockerFrames = [this](TObject*, const TSimpleObjectArray& m) {
      Log.push_back("Frames");
      FrameHits.push_back(m);
    };
    Board.OnEnemiesBanned = [this](TObject*, const TSimpleObjectArray& m) {
      Log.push_back("Banned");
      Banned.push_back(m);
    };
    Board.OnWebEffectRequest = [this](TObject*, TPoint p) {
      Log.push_back("Web");
      Webs.push_back(p);
    };
    Board.OnChainLockEffectRequest = [this](TObject*, TPoint p, uint8_t level) {
      Log.push_back("Chain");
      Chains.push_back({p, level});
    };
    Board.OnExplossionEffectRequest = [this](TObject*, TPoint p) {
      Log.push_back("Explosion");
      Explosions.push_back(p);
    };
    Board.OnStarsEffectRequest = [this](TObject*, TPoint p) { Stars.push_back(p); };
    Board.OnUniBubbleEffectRequest = [this](TObject*, TPoint p) { Bubbles.push_back(p); };
    Board.OnOpeningLockersEffectRequest = [this](TObject*, const TBoardData&,
                                                 const TSimpleObjectArray& m) {
      EXPECT_FALSE(m.Any());
      Log.push_back("Settled");
      ++Settles;
    };
    Board.OnNoMoreMoves = [this](TObject*) { ++NoMoreMoves; };
    Board.OnNoMatchTimerReset = [this](TObject*) { ++TimerResets; };
    Board.OnObjectTileClick = [this](TObject*) { ++Clicks; };
    Board.OnManualMatch = [this](TObject*) { ++ManualMatches; };
  }

  void Load(const TAsciiRows& rows, const TAsciiRows& marks = {}) {
    Board.SetBoardData(BoardFromAscii(rows, marks));
  }

  // Runs the board's per-frame operation (and the glue's due actions) n times.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Board.UpdateAndDraw();
      ++frame_;
      RunDue();
    }
  }
  // Runs frames until nothing falls, no cascade waits and the glue has nothing queued.
  int Settle(int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (IsCalm()) return i;
      Frames(1);
    }
    ADD_FAILURE() << "board did not settle:\n" << BoardToString(Board.BoardData);
    return maxFrames;
  }
  bool IsCalm() const {
    if (!pending_.empty() || Board.CascadePending) return false;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y) {
        const TTileActionState s = Board.TileStates(x, y);
        if (s != tsIdle && s != tsChained && s != tsUnused) return false;
      }
    return true;
  }
  void Click(int x, int y) { Board.TileClick({x, y}); }
  std::string Ascii() const { return BoardToString(Board.BoardData); }

 private:
  struct TPending {
    long Due;
    std::function<void()> Action;
  };
  void Later(int frames, std::function<void()> a) { pending_.push_back({frame_ + frames, std::move(a)}); }
  void RunDue() {
    for (size_t i = 0; i < pending_.size();) {
      if (pending_[i].Due <= frame_) {
        auto a = std::move(pending_[i].Action);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        a();
      } else {
        ++i;
      }
    }
  }
  long frame_ = 0;
  std::vector<TPending> pending_;
};

// Rows with the given strings written over QuietRows from row `top` (1-based) at column
// `left`.
inline TAsciiRows Overlay(TAsciiRows rows, int left, int top, const TAsciiRows& patch) {
  for (size_t i = 0; i < patch.size(); ++i)
    for (size_t j = 0; j < patch[i].size(); ++j)
      if (patch[i][j] != ' ') rows[top - 1 + i][left - 1 + j] = patch[i][j];
  return rows;
}
