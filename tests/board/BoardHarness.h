// A board under test with its events recorded. Built with kWithTurn, the board plays its turns
// through the game's own turn and its real effects (over the null back end), frame by frame in
// the game's own order: swaps slide, groups tremble and are removed, lockers open, the board
// reshuffles.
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
  TBoardPlace Place;                          // tile (1, 1) at (391, 90)
  TPlatformScope() { plat::SetCurrent(&Platform); }
  ~TPlatformScope() { plat::SetCurrent(nullptr); }
};

struct TGroupRequest {
  TBoardData Board;
  TSimpleObjectArray Mask;
  bool CheckCombos = false;
  bool ByBlaster = false;
};

// What the board keeps inside, for the board's own tests: its state, clocks and tables by
// reference and its frame's steps.
struct TBoardInside {
  explicit TBoardInside(TGameBoard& b)
      : Board(b),
        BoardData(b.BoardData),
        TileStates(b.TileStates),
        ElementSet(b.ElementSet),
        Visible(b.Visible),
        CanDraw(b.CanDraw),
        CanMatch(b.CanMatch),
        Frozen(b.Frozen),
        UniFruitInterval(b.UniFruitInterval),
        HintInterval(b.HintInterval),
        NoMoreMovesInterval(b.NoMoreMovesInterval),
        DroppingStep(b.DroppingStep),
        OneUniFruitEveryInterval(b.OneUniFruitEveryInterval),
        MaxUniFruitOnBoard(b.MaxUniFruitOnBoard),
        MaxToolKind(b.MaxToolKind),
        SelectionShown(b.SelectionShown),
        SelectedTile(b.SelectedTile),
        SelectionVariant(b.SelectionVariant),
        ButtonHeld(b.ButtonHeld),
        ComboCheckPending(b.ComboCheckPending),
        UniBubbleCounter(b.UniBubbleCounter),
        CascadePending(b.CascadePending),
        BounceTable(b.BounceTable),
        UniFruitColorIndex(b.UniFruitColorIndex),
        UniColorTimer(b.UniColorTimer),
        PopActive(b.PopActive),
        HintShown(b.HintShown),
        HintTile1(b.HintTile1),
        HintTile2(b.HintTile2),
        HintMask(b.HintMask),
        HintTimer(b.HintTimer),
        NoMoreMovesFired(b.NoMoreMovesFired),
        NoMoreMovesTimer(b.NoMoreMovesTimer),
        ToolMask(b.ToolMask),
        ToolHighlightAlpha(b.ToolHighlightAlpha),
        StarsWaveOn(b.StarsWaveOn),
        ShakeTable(b.ShakeTable),
        Disc57(b.Disc57),
        SelectionAlpha(b.SelectionAlpha),
        PotionGlow(b.PotionGlow) {}
  TGameBoard& Board;
  TBoardData& BoardData;
  TTileStates& TileStates;
  TElementSet& ElementSet;
  bool &Visible, &CanDraw, &CanMatch, &Frozen;
  int32_t &UniFruitInterval, &HintInterval, &NoMoreMovesInterval, &DroppingStep;
  int32_t& OneUniFruitEveryInterval;
  uint8_t& MaxUniFruitOnBoard;
  TToolKind& MaxToolKind;
  bool& SelectionShown;
  TPoint& SelectedTile;
  uint8_t& SelectionVariant;
  bool &ButtonHeld, &ComboCheckPending;
  int32_t& UniBubbleCounter;
  bool& CascadePending;
  TBounceRecord (&BounceTable)[kBoardCols][kBoardRows];
  int32_t &UniFruitColorIndex, &UniColorTimer;
  bool (&PopActive)[kBoardCols][kBoardRows];
  bool& HintShown;
  TPoint &HintTile1, &HintTile2;
  TSimpleObjectArray& HintMask;
  int32_t& HintTimer;
  bool& NoMoreMovesFired;
  int32_t& NoMoreMovesTimer;
  TSimpleObjectArray& ToolMask;
  int32_t& ToolHighlightAlpha;
  bool& StarsWaveOn;
  int32_t (&ShakeTable)[kBoardCols][kBoardRows];
  std::vector<TAreaOffset> (&Disc57)[4];
  int32_t& SelectionAlpha;
  TValueUpDown& PotionGlow;

  void SpawnElement(TPoint p) { Board.SpawnElement(p); }
  uint8_t RandomElement() const { return Board.RandomElement(); }
  void StartColumnBounce(int32_t column) { Board.StartColumnBounce(column); }
  void StepBounceTable() { Board.StepBounceTable(); }
  void DrawSelection() { Board.DrawSelection(); }
  void DrawElements() { Board.DrawElements(); }
  bool HasPossibleMove() { return Board.HasPossibleMove(); }
};

// The turn's effects, owned here as the round owns them in the game.
struct TBoardTurnRig {
  TSwapEffect Swap;
  TOpeningLockers OpeningLockers;
  TLockerPieces LockerPieces;
  TGroupedElementsEffect Grouped;
  TLockerFrames LockerFrames;
  TChainLockEffect ChainLock;
  TShuffleAwayEffect ShuffleAway;
  TBoardBorder Border;
  TLockerFiller Filler;
  TBoardTurn Turn;

  TBoardTurnRig(TGameBoard& board, const TBoardPlace& place, const bool& reducedEffects)
      : Swap(nullptr, place, reducedEffects),
        OpeningLockers(nullptr, place),
        LockerPieces(nullptr, place),
        Grouped(nullptr, place),
        LockerFrames(nullptr, place),
        ChainLock(nullptr, place),
        ShuffleAway(nullptr, place),
        Border(nullptr, place),
        Filler(nullptr, place),
        Turn(TBoardTurnEffects{board, Swap, OpeningLockers, LockerPieces, Grouped, LockerFrames,
                               ChainLock, ShuffleAway, Border, Filler, reducedEffects}) {
    ShuffleAway.Visible = true;
  }
};

inline constexpr bool kWithTurn = true;

// The board's listener in the tests: it records each event and hands it on to the turn (when
// there is one), as the board would have told the turn itself.
class TBoardRecorder : public IBoardListener {
 public:
  std::vector<std::string> Log;  // event names in firing order
  std::vector<TSwappedObjectsData> Swaps;
  std::vector<bool> SwapMatches;
  std::vector<TGroupRequest> Groups;
  std::vector<TSimpleObjectArray> Exploded;  // OnFallingElementsEffectRequest masks
  std::vector<TSimpleObjectArray> FrameHits;
  std::vector<TSimpleObjectArray> Banned;
  std::vector<TPoint> Webs, Explosions, Stars, Bubbles, WormsBanned;
  std::vector<std::pair<TPoint, int>> Chains;
  int Settles = 0, NoMoreMoves = 0, TimerResets = 0, Clicks = 0, ManualMatches = 0;
  int BubblesAdded = 0;
  bool ExpectNoLockers = false;  // without the turn no locker ever opens
  // Called after the record, before the turn hears it.
  std::function<void(const TBoardData&, const TSimpleObjectArray&)> OnGroupRequest;
  std::function<void(TPoint tile, TPoint toolPos, int32_t idx)> OnBlaster;
  std::function<void(const std::string&)> OnLayer;  // "Border", "Frames"
  IBoardListener* Inner = nullptr;

  void OnSwapEffectRequest(const TSwappedObjectsData& d, bool m) override {
    Log.push_back("Swap");
    Swaps.push_back(d);
    SwapMatches.push_back(m);
    if (Inner) Inner->OnSwapEffectRequest(d, m);
  }
  void OnGroupedElementsEffectRequest(const TBoardData& b, const TSimpleObjectArray& m, bool c,
                                      bool t) override {
    Log.push_back("Grouped");
    Groups.push_back({b, m, c, t});
    if (OnGroupRequest) OnGroupRequest(b, m);
    if (Inner) Inner->OnGroupedElementsEffectRequest(b, m, c, t);
  }
  void OnOpeningLockersEffectRequest(const TBoardData& b, const TSimpleObjectArray& m) override {
    if (ExpectNoLockers) {
      EXPECT_FALSE(m.Any());
    }
    if (!m.Any()) {
      Log.push_back("Settled");
      ++Settles;
    }
    if (Inner) Inner->OnOpeningLockersEffectRequest(b, m);
  }
  void OnFallingElementsEffectRequest(const TBoardData& b, const TSimpleObjectArray& m) override {
    Log.push_back("Exploded");
    Exploded.push_back(m);
    if (Inner) Inner->OnFallingElementsEffectRequest(b, m);
  }
  void OnEnemiesBanned(const TSimpleObjectArray& m) override {
    Log.push_back("Banned");
    Banned.push_back(m);
    if (Inner) Inner->OnEnemiesBanned(m);
  }
  void OnExplossionEffectRequest(TPoint p) override {
    Log.push_back("Explosion");
    Explosions.push_back(p);
    if (Inner) Inner->OnExplossionEffectRequest(p);
  }
  void OnStarsEffectRequest(TPoint p) override {
    Stars.push_back(p);
    if (Inner) Inner->OnStarsEffectRequest(p);
  }
  void OnMultiBubbleClicked(TPoint p, TPoint tool, int32_t idx) override {
    if (OnBlaster) OnBlaster(p, tool, idx);
    if (Inner) Inner->OnMultiBubbleClicked(p, tool, idx);
  }
  void OnUniBubbleEffectRequest(TPoint p) override {
    Bubbles.push_back(p);
    if (Inner) Inner->OnUniBubbleEffectRequest(p);
  }
  void OnWebEffectRequest(TPoint p) override {
    Log.push_back("Web");
    Webs.push_back(p);
    if (Inner) Inner->OnWebEffectRequest(p);
  }
  void OnChainLockEffectRequest(TPoint p, uint8_t level) override {
    Log.push_back("Chain");
    Chains.push_back({p, level});
    if (Inner) Inner->OnChainLockEffectRequest(p, level);
  }
  void OnRemoveLockerFrames(const TSimpleObjectArray& m) override {
    Log.push_back("Frames");
    FrameHits.push_back(m);
    if (Inner) Inner->OnRemoveLockerFrames(m);
  }
  void OnNoMoreMoves() override {
    ++NoMoreMoves;
    if (Inner) Inner->OnNoMoreMoves();
  }
  void OnHammeredObjectsEffectRequest(const TBoardData& b, const TSimpleObjectArray& m) override {
    if (Inner) Inner->OnHammeredObjectsEffectRequest(b, m);
  }
  void OnTimeToDrawBoardBorder() override {
    if (OnLayer) OnLayer("Border");
    if (Inner) Inner->OnTimeToDrawBoardBorder();
  }
  void OnTimeToDrawLockerFrames() override {
    if (OnLayer) OnLayer("Frames");
    if (Inner) Inner->OnTimeToDrawLockerFrames();
  }
  void OnNoMatchTimerReset() override {
    ++TimerResets;
    if (Inner) Inner->OnNoMatchTimerReset();
  }
  void OnObjectTileClick() override {
    ++Clicks;
    if (Inner) Inner->OnObjectTileClick();
  }
  void OnManualMatch() override {
    ++ManualMatches;
    if (Inner) Inner->OnManualMatch();
  }
  void OnFruitBubbleAdded() override {
    ++BubblesAdded;
    if (Inner) Inner->OnFruitBubbleAdded();
  }
  void OnAFruitWormBanRequest(TPoint p) override {
    WormsBanned.push_back(p);
    if (Inner) Inner->OnAFruitWormBanRequest(p);
  }
  void OnCheckComboRequest(const TBoardData& b, const TSimpleObjectArray& m) override {
    if (Inner) Inner->OnCheckComboRequest(b, m);
  }
  void OnHammerEffectRequest(TPoint p) override {
    if (Inner) Inner->OnHammerEffectRequest(p);
  }
  void OnFruitRestoreEffectRequest(TPoint p) override {
    if (Inner) Inner->OnFruitRestoreEffectRequest(p);
  }
  void OnCanAddFlowerQuestion(bool& answer) override {
    if (Inner) Inner->OnCanAddFlowerQuestion(answer);
  }
  void OnUnobtainedFlowerIdxSetRequest(TFlowerIdxSet& set) override {
    if (Inner) Inner->OnUnobtainedFlowerIdxSetRequest(set);
  }
  void OnFruitBlasterAdded() override {
    if (Inner) Inner->OnFruitBlasterAdded();
  }
  void OnFruitBombAdded() override {
    if (Inner) Inner->OnFruitBombAdded();
  }
  void OnHammerAdded() override {
    if (Inner) Inner->OnHammerAdded();
  }
  void OnNoMatchHint() override {
    if (Inner) Inner->OnNoMatchHint();
  }
  void OnAcquiredMagicKeysQuestion(int32_t& n) override {
    if (Inner) Inner->OnAcquiredMagicKeysQuestion(n);
  }
  void OnAcquiredBroomsQuestion(int32_t& n) override {
    if (Inner) Inner->OnAcquiredBroomsQuestion(n);
  }
  void OnAcquiredAerosolsQuestion(int32_t& n) override {
    if (Inner) Inner->OnAcquiredAerosolsQuestion(n);
  }
  void OnElementChange(TPoint p) override {
    if (Inner) Inner->OnElementChange(p);
  }
};

class TBoardHarness : public TPlatformScope, public TBoardRecorder {
 public:
  bool ReducedEffects = false;  // what the board and the turn read
  TGameBoard Board{&Images, Place, ReducedEffects};
  TBoardInside In{Board};

  // With the turn: tiles of a group whose removal is still due, and how often a group
  // request named such a tile again.
  TSimpleObjectArray AwaitingRemoval;
  int Regrouped = 0;
  // With the turn: called for each tile the turn tells the round it removed, with the tile
  // as the round credits it.
  std::function<void(TPoint, const TBoardTile&)> OnRemoved;

  explicit TBoardHarness(bool withTurn = false) {
    SetRandomSeed(7);
    ExpectNoLockers = !withTurn;
    if (withTurn) {
      rig_ = std::make_unique<TBoardTurnRig>(Board, Place, ReducedEffects);
      Inner = &rig_->Turn;
      rig_->Turn.OnTilesRemoved = [this](const TTilesRemoved& r) {
        for (int x = 1; x <= 16; ++x)
          for (int y = 1; y <= 12; ++y) {
            if (!r.Tiles(x, y)) continue;
            if (r.FallingMode == 0) AwaitingRemoval(x, y) = false;
            if (OnRemoved) OnRemoved({x, y}, r.Board(x, y));
          }
      };
    }
    OnGroupRequest = [this](const TBoardData&, const TSimpleObjectArray& m) {
      // A tile waits in one group only: grouping it again would restart its effect.
      for (int x = 1; x <= 16; ++x)
        for (int y = 1; y <= 12; ++y) {
          if (!m(x, y)) continue;
          if (AwaitingRemoval(x, y)) ++Regrouped;
          if (rig_) AwaitingRemoval(x, y) = true;
        }
    };
    Board.SetListener(*this);
  }

  void Load(const TAsciiRows& rows, const TAsciiRows& marks = {}) {
    Board.SetBoardData(BoardFromAscii(rows, marks));
  }

  // Runs the game's frame of the board (with the turn, the turn's frame with its effects) n
  // times.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (rig_)
        rig_->Turn.Frame(TBoardFrameLayers{});
      else
        Board.UpdateAndDraw();
    }
  }
  // Runs frames until nothing falls, no cascade waits and no effect of the turn runs.
  int Settle(int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (IsCalm()) return i;
      Frames(1);
    }
    ADD_FAILURE() << "board did not settle:\n" << BoardToString(Board.View().BoardData);
    return maxFrames;
  }
  bool IsCalm() const {
    const TBoardView v = Board.View();
    if ((rig_ && rig_->Turn.EffectsRunning()) || v.CascadePending) return false;
    for (int x = 1; x <= 16; ++x)
      for (int y = 1; y <= 12; ++y) {
        const TTileActionState s = v.TileStates(x, y);
        if (s != tsIdle && s != tsChained && s != tsUnused) return false;
      }
    return true;
  }
  void Click(int x, int y) { Board.TileClick({x, y}); }
  std::string Ascii() const { return BoardToString(Board.View().BoardData); }
  TBoardTurnRig& Rig() { return *rig_; }
  // The board's listener, to tell it what the board would.
  IBoardListener& Listener() { return *this; }

 private:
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
