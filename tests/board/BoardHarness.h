// A board under test with its events recorded. Built with kWithTurn, the board plays its turns
// through the game's own turn and its real effects (over the null back end): swaps slide,
// groups tremble and are removed, lockers open, the board reshuffles.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardBorderClass.h"
#include "board/BoardTurnClass.h"
#include "board/ChainLockEffectClass.h"
#include "board/GameBoardClass.h"
#include "board/GroupedElementsEffectClass.h"
#include "board/LockerFillerClass.h"
#include "board/LockerFramesClass.h"
#include "board/LockerPiecesClass.h"
#include "board/OpeningLockersClass.h"
#include "board/ShuffleAwayEffectClass.h"
#include "board/SwapEffectClass.h"
#include "foundation/GeneralMethods.h"
#include "platform/OmegaImageList.h"
#include "platform/Platform.h"
#include "platform/null/NullPlatform.h"
#include "tests/common/BoardFixture.h"

struct TPlatformScope {
  plat::TNullPlatform Platform;
  TOmegaImageList Images{&Platform.Video()};  // empty unless a test adds sheets
  TPlatformScope() { plat::SetCurrent(&Platform); }
  ~TPlatformScope() { plat::SetCurrent(nullptr); }
};

struct TGroupRequest {
  TBoardData Board;
  TSimpleObjectArray Mask;
  bool CheckCombos = false;
  bool ByBlaster = false;
};

// The turn's effects, owned here as the round owns them in the game.
struct TBoardTurnRig {
  TSwapEffect Swap{nullptr};
  TOpeningLockers OpeningLockers{nullptr};
  TLockerPieces LockerPieces{nullptr};
  TGroupedElementsEffect Grouped{nullptr};
  TLockerFrames LockerFrames{nullptr};
  TChainLockEffect ChainLock{nullptr};
  TShuffleAwayEffect ShuffleAway{nullptr};
  TBoardBorder Border{nullptr};
  TLockerFiller Filler{nullptr};
  TBoardTurn Turn;

  explicit TBoardTurnRig(TGameBoard& board)
      : Turn(TBoardTurnEffects{board, Swap, OpeningLockers, LockerPieces, Grouped, LockerFrames,
                               ChainLock, ShuffleAway, Border, Filler}) {
    ShuffleAway.Visible = true;
  }
  // The effects' per-frame work, in the main scene's order.
  void Frame() {
    ShuffleAway.Draw();
    OpeningLockers.Draw();
    LockerPieces.Update();
    Swap.Draw();
    Grouped.Draw();
    ChainLock.Draw();
    LockerFrames.Draw();
  }
};

inline constexpr bool kWithTurn = true;

class TBoardHarness : public TPlatformScope {
 public:
  TGameBoard Board{&Images};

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
  // With the turn: tiles of a group whose removal is still due, and how often a group
  // request named such a tile again.
  TSimpleObjectArray AwaitingRemoval;
  int Regrouped = 0;
  // With the turn: called for each tile the turn tells the round it removed, with the tile
  // as the round credits it.
  std::function<void(TPoint, const TBoardTile&)> OnRemoved;

  explicit TBoardHarness(bool withTurn = false) {
    SetRandomSeed(7);
    if (withTurn) {
      rig_ = std::make_unique<TBoardTurnRig>(Board);
      rig_->Turn.OnTilesRemoved = [this](const TTilesRemoved& r) {
        for (int x = 1; x <= 16; ++x)
          for (int y = 1; y <= 12; ++y) {
            if (!r.Tiles(x, y)) continue;
            if (r.FallingMode == 0) AwaitingRemoval(x, y) = false;
            if (OnRemoved) OnRemoved({x, y}, r.Board(x, y));
          }
      };
    }
    Hook(Board.OnSwapEffectRequest, [this](const TSwappedObjectsData& d, bool m) {
      Log.push_back("Swap");
      Swaps.push_back(d);
      SwapMatches.push_back(m);
    });
    Hook(Board.OnGroupedElementsEffectRequest,
         [this](const TBoardData& b, const TSimpleObjectArray& m, bool c, bool t) {
           Log.push_back("Grouped");
           Groups.push_back({b, m, c, t});
           // A tile waits in one group only: grouping it again would restart its effect.
           for (int x = 1; x <= 16; ++x)
             for (int y = 1; y <= 12; ++y) {
               if (!m(x, y)) continue;
               if (AwaitingRemoval(x, y)) ++Regrouped;
               if (rig_) AwaitingRemoval(x, y) = true;
             }
         });
    Hook(Board.OnFallingElementsEffectRequest,
         [this](const TBoardData&, const TSimpleObjectArray& m) {
           Log.push_back("Exploded");
           Exploded.push_back(m);
         });
    Hook(Board.OnRemoveLockerFrames, [this](const TSimpleObjectArray& m) {
      Log.push_back("Frames");
      FrameHits.push_back(m);
    });
    Hook(Board.OnEnemiesBanned, [this](const TSimpleObjectArray& m) {
      Log.push_back("Banned");
      Banned.push_back(m);
    });
    Hook(Board.OnWebEffectRequest, [this](TPoint p) {
      Log.push_back("Web");
      Webs.push_back(p);
    });
    Hook(Board.OnChainLockEffectRequest, [this](TPoint p, uint8_t level) {
      Log.push_back("Chain");
      Chains.push_back({p, level});
    });
    Hook(Board.OnExplossionEffectRequest, [this](TPoint p) {
      Log.push_back("Explosion");
      Explosions.push_back(p);
    });
    Hook(Board.OnStarsEffectRequest, [this](TPoint p) { Stars.push_back(p); });
    Hook(Board.OnUniBubbleEffectRequest, [this](TPoint p) { Bubbles.push_back(p); });
    Hook(Board.OnOpeningLockersEffectRequest,
         [this](const TBoardData&, const TSimpleObjectArray& m) {
           if (!rig_) {
             EXPECT_FALSE(m.Any());
           }
           if (!m.Any()) {
             Log.push_back("Settled");
             ++Settles;
           }
         });
    Hook(Board.OnNoMoreMoves, [this] { ++NoMoreMoves; });
    Hook(Board.OnNoMatchTimerReset, [this] { ++TimerResets; });
    Hook(Board.OnObjectTileClick, [this] { ++Clicks; });
    Hook(Board.OnManualMatch, [this] { ++ManualMatches; });
  }

  void Load(const TAsciiRows& rows, const TAsciiRows& marks = {}) {
    Board.SetBoardData(BoardFromAscii(rows, marks));
  }

  // Runs the board's per-frame operation (and the turn's effects) n times.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Board.UpdateAndDraw();
      if (rig_) rig_->Frame();
    }
  }
  // Runs frames until nothing falls, no cascade waits and no effect of the turn runs.
  int Settle(int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (IsCalm()) return i;
      Frames(1);
    }
    ADD_FAILURE() << "board did not settle:\n" << BoardToString(Board.BoardData);
    return maxFrames;
  }
  bool IsCalm() const {
    if ((rig_ && rig_->Turn.EffectsRunning()) || Board.CascadePending) return false;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y) {
        const TTileActionState s = Board.TileStates(x, y);
        if (s != tsIdle && s != tsChained && s != tsUnused) return false;
      }
    return true;
  }
  void Click(int x, int y) { Board.TileClick({x, y}); }
  std::string Ascii() const { return BoardToString(Board.BoardData); }
  TBoardTurnRig& Rig() { return *rig_; }

 private:
  // Records an event and passes it on to whatever handled it before (the turn).
  template <class Event, class Recorder>
  static void Hook(Event& event, Recorder record) {
    event = [inner = std::move(event), record](auto&&... args) {
      record(args...);
      if (inner) inner(args...);
    };
  }
  std::unique_ptr<TBoardTurnRig> rig_;
};

// Rows with the given strings written over QuietRows from row `top` (1-based) at column
// `left`.
inline TAsciiRows Overlay(TAsciiRows rows, int left, int top, const TAsciiRows& patch) {
  for (size_t i = 0; i < patch.size(); ++i)
    for (size_t j = 0; j < patch[i].size(); ++j)
      if (patch[i][j] != ' ') rows[top - 1 + i][left - 1 + j] = patch[i][j];
  return rows;
}
