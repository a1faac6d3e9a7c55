// Clicks, exchanges, lines, the match check, removal and fruit bombs.
#include <utility>

#include "board/GameBoardClass.h"

namespace {

bool Adjacent(TPoint a, TPoint b) {
  return (a.X == b.X && (a.Y - b.Y == 1 || b.Y - a.Y == 1)) ||
         (a.Y == b.Y && (a.X - b.X == 1 || b.X - a.X == 1));
}

// Marks every straight run of 3 or more tiles for which Pred holds, along columns and rows.
template <class TPred>
void MarkRuns(TSimpleObjectArray& out, TPred pred) {
  for (int32_t x = 1; x <= kBoardCols; ++x) {
    int32_t y = 1;
    while (y <= kBoardRows) {
      if (!pred(x, y)) {
        ++y;
        continue;
      }
      int32_t end = y;
      while (end + 1 <= kBoardRows && pred(x, end + 1)) ++end;
      if (end - y + 1 >= 3)
        for (int32_t r = y; r <= end; ++r) out(x, r) = true;
      y = end + 1;
    }
  }
  for (int32_t y = 1; y <= kBoardRows; ++y) {
    int32_t x = 1;
    while (x <= kBoardCols) {
      if (!pred(x, y)) {
        ++x;
        continue;
      }
      int32_t end = x;
      while (end + 1 <= kBoardCols && pred(end + 1, y)) ++end;
      if (end - x + 1 >= 3)
        for (int32_t c = x; c <= end; ++c) out(c, y) = true;
      x = end + 1;
    }
  }
}

}  // namespace

bool TGameBoard::Qualifies(const TBoardData& Board, int32_t X, int32_t Y, TTileObjectKind Kind,
                           int32_t Value) const {
  const TBoardTile& t = Board(X, Y);
  if (t.ObjectKind != Kind) return false;
  if (Kind == okFruit) {
    if (t.ElementCode != Value || t.WormState == 2) return false;
  } else if (Kind == okLocker) {
    if (t.LockerColor != Value) return false;
  } else {
    return false;
  }
  const TTileActionState s = TileStates(X, Y);
  return s == tsIdle || s == tsChained;
}

TSimpleObjectArray TGameBoard::FindLines(const TBoardData& Board, TTileObjectKind Kind,
                                         int32_t Value) const {
  TSimpleObjectArray out;
  MarkRuns(out, [&](int32_t x, int32_t y) { return Qualifies(Board, x, y, Kind, Value); });
  return out;
}

bool TGameBoard::BoardHasMatch(const TBoardData& Board) const {
  // One pass per direction: a run of three equal line values (fruit 1..16, locker colours
  // 1..3) of qualifying tiles.
  auto valueAt = [&](int32_t x, int32_t y) -> int32_t {
    const TBoardTile& t = Board(x, y);
    const TTileActionState s = TileStates(x, y);
    if (s != tsIdle && s != tsChained) return -1;
    if (t.ObjectKind == okFruit)
      return (IsLineValue(t.ElementCode) && t.WormState != 2) ? t.ElementCode : -1;
    if (t.ObjectKind == okLocker)
      return (t.LockerColor >= 1 && t.LockerColor <= 3) ? 100 + t.LockerColor : -1;
    return -1;
  };
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y + 2 <= kBoardRows; ++y) {
      const int32_t v = valueAt(x, y);
      if (v >= 0 && valueAt(x, y + 1) == v && valueAt(x, y + 2) == v) return true;
    }
  for (int32_t y = 1; y <= kBoardRows; ++y)
    for (int32_t x = 1; x + 2 <= kBoardCols; ++x) {
      const int32_t v = valueAt(x, y);
      if (v >= 0 && valueAt(x + 1, y) == v && valueAt(x + 2, y) == v) return true;
    }
  return false;
}

bool TGameBoard::CanSwap(TPoint Pos1, TPoint Pos2) const {
  if (!OnBoard(Pos1) || !OnBoard(Pos2)) return false;
  return BoardData[Pos1].ObjectKind == BoardData[Pos2].ObjectKind && Adjacent(Pos1, Pos2);
}

void TGameBoard::SetButtonHeld(bool Value) {
  if (Visible) ButtonHeld = Value;
}

void TGameBoard::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  if (!CanDraw || !Visible) return;
  if (Button == 1) {
    SelectionShown = false;
    return;
  }
  const TPoint p = PointToTile(X, Y);
  if (IsOutsideOrUnused(p)) {
    SelectionShown = false;
    return;
  }
  TileClick(p);
}

void TGameBoard::TileClick(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  const TBoardTile& tile = BoardData[Pos];
  if (tile.HasWeb || tile.ChainLockLevel > 0) {
    SelectionShown = false;
    return;
  }
  if (TileStates[Pos] != tsIdle) return;

  CancelHint();
  if (OnObjectTileClick) OnObjectTileClick();

  if (!SelectionShown) {
    LastClickedTile = Pos;
    SelectionShown = true;
  }
  SelectionShown = (Pos == LastClickedTile);
  LastClickedTile = Pos;
  const bool firstClick = SelectionShown;

  if (IsClickableSpecial(tile)) {
    if (firstClick) ActivateSpecial(Pos);
    SelectionShown = false;
    ButtonHeld = false;
    return;
  }
  if (firstClick) {
    SelectedTile = Pos;
    SelectionVariant = 0;
    return;
  }

  SecondTile = Pos;
  ButtonHeld = false;
  // The selected tile may have changed since it was selected (it fell, was grouped or got
  // a web): the exchange is refused and the selection stays hidden.
  if (!OnBoard(SelectedTile) || TileStates[SelectedTile] != tsIdle ||
      BoardData[SelectedTile].HasWeb || BoardData[SelectedTile].ChainLockLevel > 0) {
    SelectionShown = false;
    return;
  }
  if (!CanSwap(SelectedTile, SecondTile)) {
    SelectionShown = false;
    return;
  }

  TBoardData trial = BoardData;
  std::swap(trial[SelectedTile], trial[SecondTile]);
  const bool matchOccurs = BoardHasMatch(trial);
  if (matchOccurs && OnManualMatch) OnManualMatch();

  TileStates[SelectedTile] = tsSwapping;
  TileStates[SecondTile] = tsSwapping;
  const TBoardTile& a = BoardData[SelectedTile];
  const TBoardTile& b = BoardData[SecondTile];
  TSwappedObjectsData data;
  data.Object1Pos = SelectedTile;
  data.Object2Pos = SecondTile;
  data.Kind1 = a.ObjectKind;
  data.Kind2 = b.ObjectKind;
  data.Special1 = IsSpecialTile(a) ? 1 : 0;
  data.Special2 = IsSpecialTile(b) ? 1 : 0;
  data.Value1 = a.ObjectKind == okLocker ? a.LockerColor : a.ElementCode;
  data.Value2 = b.ObjectKind == okLocker ? b.LockerColor : b.ElementCode;
  data.Bomb1 = a.IsFruitBomb;
  data.Bomb2 = b.IsFruitBomb;
  data.Worm1 = a.WormState;
  data.Worm2 = b.WormState;
  SelectionShown = false;
  if (OnSwapEffectRequest) OnSwapEffectRequest(data, matchOccurs);
}

void TGameBoard::SwapCells(TPoint Pos1, TPoint Pos2) {
  if (!OnBoard(Pos1) || !OnBoard(Pos2)) return;
  // Only the two tiles of a running exchange trade content; anything else (the board was
  // replaced meanwhile) is left alone.
  if (TileStates[Pos1] != tsSwapping || TileStates[Pos2] != tsSwapping) return;
  TBoardData copy = BoardData;
  TBoardTile& a = copy[Pos1];
  TBoardTile& b = copy[Pos2];
  const bool lockers = a.ObjectKind == okLocker;
  std::swap(a.ElementCode, b.ElementCode);
  std::swap(a.IsFruitBomb, b.IsFruitBomb);
  std::swap(a.WormState, b.WormState);
  std::swap(a.WormTime, b.WormTime);
  std::swap(a.MultiBubbleElement, b.MultiBubbleElement);
  if (lockers) std::swap(a.LockerColor, b.LockerColor);
  BoardData = copy;
  TileStates[Pos1] = tsIdle;
  TileStates[Pos2] = tsIdle;
}

void TGameBoard::EndSwap(TPoint Pos1, TPoint Pos2) {
  for (TPoint p : {Pos1, Pos2})
    if (OnBoard(p) && TileStates[p] == tsSwapping) TileStates[p] = tsIdle;
}

bool TGameBoard::IsPotionAtBottom(TPoint Pos) const {
  const TBoardTile& t = BoardData[Pos];
  if (!IsPotionTile(t)) return false;
  if (Pos.Y == kBoardRows) return true;
  const TBoardTile& below = BoardData(Pos.X, Pos.Y + 1);
  return below.ObjectKind == okTempBlank || below.ObjectKind == okBlocker ||
         (below.ObjectKind == okUnused && below.ShowBackground == 0);
}

void TGameBoard::HitTile(int32_t X, int32_t Y, TSimpleObjectArray& Grouped) {
  TBoardTile& t = BoardData(X, Y);
  const TPoint p{X, Y};
  if (!t.HasWeb && t.ChainLockLevel == 0) {
    TileStates(X, Y) = tsGrouped;
    Grouped(X, Y) = true;
    return;
  }
  if (t.HasWeb) {
    t.HasWeb = 0;
    if (OnWebEffectRequest) OnWebEffectRequest(p);
  }
  if (t.ChainLockLevel > 0) {
    const uint8_t before = t.ChainLockLevel;
    t.ChainLockLevel = static_cast<uint8_t>(before - 1);
    if (t.ChainLockLevel == 0) TileStates(X, Y) = tsIdle;
    if (OnChainLockEffectRequest) OnChainLockEffectRequest(p, before);
  }
}

void TGameBoard::FireGrouped(const TSimpleObjectArray& Grouped, bool TriggeredByBlaster) {
  if (OnRemoveLockerFrames) OnRemoveLockerFrames(Grouped);
  if (!Grouped.Any()) return;
  const TBoardData copy = BoardData;
  const bool combos = ComboCheckPending;
  ComboCheckPending = false;
  if (OnGroupedElementsEffectRequest)
    OnGroupedElementsEffectRequest(copy, Grouped, combos, TriggeredByBlaster);
}

void TGameBoard::CheckMatches() {
  if (!CanMatch) return;
  TSimpleObjectArray grouped;
  TSimpleObjectArray hit;
  for (int32_t value = 1; value <= 16; ++value) {
    TSimpleObjectArray candidates = FindLines(BoardData, okFruit, value);
    if (value == 1)
      for (int32_t x = 1; x <= kBoardCols; ++x)
        for (int32_t y = 1; y <= kBoardRows; ++y)
          if (BoardData(x, y).ObjectKind == okFruit && IsPotionAtBottom({x, y}))
            candidates(x, y) = true;
    for (int32_t x = 1; x <= kBoardCols; ++x)
      for (int32_t y = 1; y <= kBoardRows; ++y) {
        if (!candidates(x, y) || hit(x, y)) continue;
        const TTileActionState s = TileStates(x, y);
        if (s != tsIdle && s != tsChained) continue;
        hit(x, y) = true;
        HitTile(x, y, grouped);
      }
  }
  const bool any = grouped.Any();
  FireGrouped(grouped, false);
  if (any && OnNoMatchTimerReset) OnNoMatchTimerReset();
}

void TGameBoard::RemoveGroupedCells(const TSimpleObjectArray& Mask) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      if (!Mask(x, y) || TileStates(x, y) != tsGrouped) continue;
      BoardData(x, y).ObjectKind = okTempBlank;
      TileStates(x, y) = tsFalling;
      PopActive[x - 1][y - 1] = false;
    }
  StartFalling(BoardData);
}

void TGameBoard::ExplodeFruitBombs(const TSimpleObjectArray& Mask) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = BoardData(x, y);
      // Only a bomb whose tile has been emptied goes off, and only once.
      if (!Mask(x, y) || !t.IsFruitBomb || t.ObjectKind != okTempBlank) continue;
      t.IsFruitBomb = 0;
      const TPoint p{x, y};
      if (OnExplossionEffectRequest) OnExplossionEffectRequest(p);
      BanEnemiesAround(p, Area2x2);
      ExplodeArea(p, Area2x2);
      StartBigShake(p);
    }
}

void TGameBoard::OpenMatchedLockers() {
  const TBoardData copy = BoardData;
  const TSimpleObjectArray none;
  if (OnOpeningLockersEffectRequest) OnOpeningLockersEffectRequest(copy, none);
}

void TGameBoard::LockersToFruit(const TSimpleObjectArray& Mask) {
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (Mask(x, y) && BoardData(x, y).ObjectKind == okLocker) {
        BoardData(x, y).ObjectKind = okFruit;
        if (TileStates(x, y) == tsOpening) TileStates(x, y) = tsIdle;
      }
}

void TGameBoard::OpenLockerWithKey(TPoint Pos) {
  if (!IsLockerAt(Pos)) return;
  BoardData[Pos].ObjectKind = okFruit;
}

void TGameBoard::RemoveCell(TPoint Pos) {
  if (!OnBoard(Pos) || !IsContentTile(BoardData[Pos])) return;
  const TTileActionState s = TileStates[Pos];
  if (s != tsIdle && s != tsGrouped && s != tsHammered) return;
  BoardData[Pos].ObjectKind = okTempBlank;
  TileStates[Pos] = tsFalling;
  PopActive[Pos.X - 1][Pos.Y - 1] = false;
}
