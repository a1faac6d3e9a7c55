// Clicks, exchanges, lines, the match check, removal and fruit bombs.
#include <utility>

#include "board/GameBoardClass.h"

void TGameBoard::SetButtonHeld(bool Value) {
  if (Visible) ButtonHeld = Value;
}

// Button 1 just drops the selection; a press with another button is turned into a tile and passed
// to TileClick. A press outside the tiles also drops the selection.
void TGameBoard::MouseDown(int32_t X, int32_t Y, int32_t Button) {
  if (!CanDraw || !Visible) return;
  if (Button == 1) {
    SelectionShown = false;
    return;
  }
  const TPoint p = Place.TileAt(X, Y);
  if (IsOutsideOrUnused(p)) {
    SelectionShown = false;
    return;
  }
  TileClick(p);
}

// Runs the select-then-exchange sequence on SelectionShown and LastClickedTile. With nothing
// selected, a click on A sets both, so A counts as a first click and is stored in SelectedTile. A
// following click on B differs from LastClickedTile, so B becomes SecondTile and the exchange is
// tried. A tile with a web or chain cancels the selection, while a tile in motion is ignored and
// leaves it alone.
void TGameBoard::TileClick(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  const TBoardTile& tile = BoardData[Pos];
  if (tile.HasWeb || tile.ChainLockLevel > 0) {
    SelectionShown = false;
    return;
  }
  if (TileStates[Pos] != tsIdle) return;

  CancelHint();
  Tell().OnObjectTileClick();

  if (!SelectionShown) {
    LastClickedTile = Pos;
    SelectionShown = true;
  }
  // A repeated click on the selected tile compares equal and counts as a first click again, so it
  // stays selected instead of being exchanged with itself.
  SelectionShown = (Pos == LastClickedTile);
  LastClickedTile = Pos;
  const bool firstClick = SelectionShown;

  // A special tile is activated only as a first click. As the second click of a pair it just ends
  // the selection.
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

  // The exchange is tried on a copy, so the live board stays as it was until SwapCells runs. An
  // exchange without a match is still sent on, and matchOccurs tells the handler which case it
  // has.
  TBoardData trial = BoardData;
  std::swap(trial[SelectedTile], trial[SecondTile]);
  const bool matchOccurs = BoardHasMatch(trial);
  if (matchOccurs) Tell().OnManualMatch();

  // tsSwapping keeps both tiles out of CheckMatches and further clicks, and it is the state
  // SwapCells demands before it trades anything.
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
  Tell().OnSwapEffectRequest(data, matchOccurs);
}

// Trades what travels with the fruit: element, bomb flag, worm and multi-bubble element. Web,
// chain level and object kind belong to the place and stay. Both tiles return to idle, so a later
// CheckMatches can take them.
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

// Releases the two tiles without trading content. The state test leaves alone a tile that has
// meanwhile moved on to another state, and after SwapCells there is nothing left to release.
void TGameBoard::EndSwap(TPoint Pos1, TPoint Pos2) {
  for (TPoint p : {Pos1, Pos2})
    if (OnBoard(p) && TileStates[p] == tsSwapping) TileStates[p] = tsIdle;
}

// One hit either groups a free tile or weakens its cover, never both. A tile with chain level 2
// drops to 1 and stays on the board; at level 1 it drops to 0 and becomes idle, so the next hit
// can group it. A web and one chain level can go in the same hit. Tile states are not checked
// here, so callers must filter them first.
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
    Tell().OnWebEffectRequest(p);
  }
  if (t.ChainLockLevel > 0) {
    const uint8_t before = t.ChainLockLevel;
    t.ChainLockLevel = static_cast<uint8_t>(before - 1);
    if (t.ChainLockLevel == 0) TileStates(X, Y) = tsIdle;
    Tell().OnChainLockEffectRequest(p, before);
  }
}

void TGameBoard::FireGrouped(const TSimpleObjectArray& Grouped, bool TriggeredByBlaster) {
  Tell().OnRemoveLockerFrames(Grouped);
  if (!Grouped.Any()) return;
  const TBoardData copy = BoardData;
  // The combo flag is used up only by a group that holds tiles; an empty check leaves it set for
  // the next one. It is cleared before the event so that a value set by the handler is not lost.
  const bool combos = ComboCheckPending;
  ComboCheckPending = false;
  Tell().OnGroupedElementsEffectRequest(copy, Grouped, combos, TriggeredByBlaster);
}

void TGameBoard::CheckMatches() {
  if (!CanMatch) return;
  TSimpleObjectArray grouped;
  // Remembers tiles already hit in this check. Without it, a tile that is a candidate for two
  // values could lose two chain levels at once.
  TSimpleObjectArray hit;
  for (int32_t value = 1; value <= 16; ++value) {
    TSimpleObjectArray candidates = FindLines(BoardData, okFruit, value);
    // These tiles need no line, and the test does not depend on the value, so one pass adds them.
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
  // A check that only broke webs or chains leaves grouped empty and therefore does not restart the
  // no-match timer.
  const bool any = grouped.Any();
  FireGrouped(grouped, false);
  if (any) Tell().OnNoMatchTimerReset();
}

// Empties the masked tiles that are still grouped, then starts the fall once for the whole board.
// Element code and bomb flag stay in the emptied cell, and ExplodeFruitBombs relies on that flag.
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
      // The flag goes before the events, so a handler that comes back here cannot set off the same
      // bomb again. ExplodeArea keeps the flags of the bombs it empties, so a masked one further
      // on in the scan goes off in this same pass.
      t.IsFruitBomb = 0;
      const TPoint p{x, y};
      Tell().OnExplossionEffectRequest(p);
      BanEnemiesAround(p, Area2x2());
      ExplodeArea(p, Area2x2());
      StartBigShake(p);
    }
}

void TGameBoard::OpenMatchedLockers() {
  const TBoardData copy = BoardData;
  const TSimpleObjectArray none;
  Tell().OnOpeningLockersEffectRequest(copy, none);
}

// A locker already carries the element of its fruit, so changing the kind is enough to reveal it.
// Only tsOpening returns to idle; a tile in another state keeps that state.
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

// Empties one tile if it is idle, grouped or hammered. Unlike RemoveGroupedCells it does not call
// StartFalling, so the tile is just marked as falling.
void TGameBoard::RemoveCell(TPoint Pos) {
  if (!OnBoard(Pos) || !IsContentTile(BoardData[Pos])) return;
  const TTileActionState s = TileStates[Pos];
  if (s != tsIdle && s != tsGrouped && s != tsHammered) return;
  BoardData[Pos].ObjectKind = okTempBlank;
  TileStates[Pos] = tsFalling;
  PopActive[Pos.X - 1][Pos.Y - 1] = false;
}
