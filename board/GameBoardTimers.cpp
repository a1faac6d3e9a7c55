// The idle clocks (hint, no more moves), the move search, the shuffle and the level reset.
#include <utility>

#include "board/GameBoardClass.h"
#include "board/LevelParamsClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

void TGameBoard::ClearHintMask() {
  HintMask.Clear();
}

void TGameBoard::ShowHintAt(TPoint Tile1, TPoint Tile2) {
  HintTile1 = Tile1;
  HintTile2 = Tile2;
  HintMask.Clear();
  if (OnBoard(Tile1)) HintMask[Tile1] = true;
  if (OnBoard(Tile2)) HintMask[Tile2] = true;
  HintKind = OnBoard(Tile1) ? BoardData[Tile1].ObjectKind : 0;
  HintOffset = 0;
  HintRising = true;
  HintTime = 0;
  HintShown = true;
  HintTimer = 0;
}

// ShowHintAt zeroes HintTimer, so the old value is put back. Otherwise each search made through
// HasPossibleMove would delay the next hint.
void TGameBoard::MakeHint() {
  TPoint a, b;
  if (FindPossibleMove(a, b)) {
    const int32_t timer = HintTimer;
    ShowHintAt(a, b);
    HintTimer = timer;
  } else {
    HintTile1 = {0, 0};
    HintTile2 = {0, 0};
    HintShown = false;
  }
}

// Runs the hint search and reads its outcome from HintShown, then hides the hint again. A hint
// that was on screen is lost by this, which is why StepNoMoreMovesTimer waits until none is shown.
bool TGameBoard::HasPossibleMove() {
  MakeHint();
  const bool found = HintShown;
  HintShown = false;
  HintMask.Clear();
  return found;
}

void TGameBoard::CancelHint() {
  HintShown = false;
  HintMask.Clear();
  HintTimer = 0;
}

void TGameBoard::StepHintTimer() {
  if (Frozen) return;
  HintTimer += FrameInterval;
  if (HintTimer >= HintInterval) {
    HintTimer = 0;
    MakeHint();
  }
}

// Counts only while each tile is idle, unused or chained. Movement pauses the clock without
// resetting it. A visible hint holds back the check but not the counting, so an overdue check runs
// on the first quiet step after the hint is gone.
void TGameBoard::StepNoMoreMovesTimer() {
  if (!CanMatch || Frozen) return;
  for (const auto& col : TileStates.Cells)
    for (TTileActionState s : col)
      if (s != tsIdle && s != tsUnused && s != tsChained) return;
  NoMoreMovesTimer += FrameInterval;
  if (NoMoreMovesTimer >= NoMoreMovesInterval && !HintShown) CheckNoMoreMoves();
}

void TGameBoard::CheckNoMoreMoves() {
  NoMoreMovesTimer = 0;
  // The move search comes last because it disturbs the hint state; the cheap tests can make it
  // unnecessary. Once fired, the event is not repeated until ResetIdleTimers clears the flag.
  if (NoMoreMovesFired || !CanMatch || HasPossibleMove()) return;
  NoMoreMovesFired = true;
  Tell().OnNoMoreMoves();
}

void TGameBoard::ResetIdleTimers() {
  HintTimer = 0;
  NoMoreMovesFired = false;
  NoMoreMovesTimer = 0;
}

// Overwrites the element codes on the whole board, potions and uni bubbles included. Lockers
// become fruits, so a shuffle that follows counts them as fruit tiles.
void TGameBoard::RandomizeElements() {
  Randomize();
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = BoardData(x, y);
      if (t.ObjectKind == okLocker) t.ObjectKind = okFruit;
      t.ElementCode = RandomElement();
      t.MultiBubbleElement = 1;
    }
  ResetIdleTimers();
}

// Builds the new layout in a copy and writes it to Board at the end, leaving BoardData untouched.
// Chain levels stay on their cells. With 40 fruits and 12 lockers, all 52 become lockers in step 2
// and step 3 turns 40 of them back, so the lockers end up in new places.
void TGameBoard::BuildShuffledBoard(TBoardData& Board) {
  TBoardData copy = BoardData;

  // 1. What must come back: the number of fruit tiles, uni bubbles and bombs, the potions.
  int32_t fruitTiles = 0, bubbles = 0, bombs = 0;
  // Potions are remembered by place, not just counted, because step 2 overwrites their codes and
  // step 7 puts them back on the same cells.
  TSimpleObjectArray potionAt;
  uint8_t potionCode[kBoardCols][kBoardRows] = {};
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = copy(x, y);
      if (t.ObjectKind == okFruit) ++fruitTiles;
      if (!IsContentTile(t)) continue;
      if (t.ElementCode == ecUniBubble) ++bubbles;
      if (t.IsFruitBomb) ++bombs;
      if (IsPotionTile(t)) {
        potionAt(x, y) = true;
        potionCode[x - 1][y - 1] = t.ElementCode;
      }
    }

  // 2. Every content tile becomes a plain locker with a new element.
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = copy(x, y);
      if (!IsContentTile(t)) continue;
      t.ObjectKind = okLocker;
      t.LockerColor = static_cast<uint8_t>(1 + R(3));
      t.ElementCode = RandomElement();
      t.HasWeb = 0;
      t.IsFruitBomb = 0;
      t.WormState = 0;
      t.WormTime = 0;
    }

  // 3. As many random lockers as there were fruit tiles turn into fruits again.
  Randomize();
  int32_t turned = 0;
  for (int32_t turn = 0; turn < fruitTiles; ++turn)
    for (int32_t draw = 0; draw < 10000; ++draw) {
      TBoardTile& t = copy(1 + R(kBoardCols), 1 + R(kBoardRows));
      if (t.ObjectKind != okLocker) continue;
      t.ObjectKind = okFruit;
      t.ElementCode = RandomElement();
      ++turned;
      break;
    }
  // Random draws can keep missing the last lockers. This scan turns the remainder in order, so the
  // fruit count is reached without an endless loop.
  for (int32_t x = 1; x <= kBoardCols && turned < fruitTiles; ++x)
    for (int32_t y = 1; y <= kBoardRows && turned < fruitTiles; ++y)
      if (copy(x, y).ObjectKind == okLocker) {
        copy(x, y).ObjectKind = okFruit;
        ++turned;
      }

  // 4. Lines are broken: a tile in a line of its own value is marked for a re-draw.
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      TBoardTile& t = copy(x, y);
      if (t.ObjectKind != okFruit || !IsLineValue(t.ElementCode)) continue;
      // The lines are searched afresh for each tile, with earlier marks in place. In a line of the
      // shortest length, marking the first tile visited already breaks it, and the others keep
      // their elements.
      if (FindLines(copy, okFruit, t.ElementCode)(x, y)) t.ElementCode = ecRedraw;
    }

  // 5. Each marked tile takes the lowest line value of the set that leaves no line.
  std::vector<uint8_t> codes;
  for (int32_t c = 1; c <= 16; ++c)
    if (ElementSet.Has(c)) codes.push_back(static_cast<uint8_t>(c));
  // At least one code must be available, or the marked tiles would keep ecRedraw.
  if (codes.empty()) codes.push_back(ecBananas);
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t x = 1; x <= kBoardCols; ++x)
      for (int32_t y = 1; y <= kBoardRows; ++y) {
        TBoardTile& t = copy(x, y);
        if (t.ObjectKind != okFruit || t.ElementCode != ecRedraw) continue;
        for (uint8_t c : codes) {
          t.ElementCode = c;
          // If no code avoids a match, the loop runs out and the tile keeps the last code tried.
          if (!BoardHasMatch(copy)) break;
        }
      }

  // 6. Uni bubbles and bombs go back onto plain fruit tiles: never a chained tile, a potion
  // place or a tile that already carries one, so none of them is lost.
  auto free = [&](int32_t x, int32_t y) {
    const TBoardTile& t = copy(x, y);
    // Potion places are excluded because step 7 overwrites the element code there, which would
    // wipe out a uni bubble.
    return IsContentTile(t) && t.ChainLockLevel == 0 && !potionAt(x, y) && !IsSpecialTile(t);
  };
  auto place = [&](int32_t x, int32_t y) {
    TBoardTile& t = copy(x, y);
    t.ObjectKind = okFruit;
    // Bubbles are dealt out before bombs: with 2 bubbles and 1 bomb, the third place gets the
    // bomb. The cell may still be a locker, hence the change of kind above.
    if (bubbles > 0) {
      t.ElementCode = ecUniBubble;
      --bubbles;
    } else {
      t.IsFruitBomb = 1;
      --bombs;
    }
  };
  for (int32_t draw = 0; draw < 10000 && bubbles + bombs > 0; ++draw) {
    const int32_t x = 1 + R(kBoardCols), y = 1 + R(kBoardRows);
    if (free(x, y)) place(x, y);
  }
  for (int32_t x = 1; x <= kBoardCols && bubbles + bombs > 0; ++x)
    for (int32_t y = 1; y <= kBoardRows && bubbles + bombs > 0; ++y)
      if (free(x, y)) place(x, y);

  // 7. Potions come back to their places.
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (potionAt(x, y)) copy(x, y).ElementCode = potionCode[x - 1][y - 1];

  Board = copy;
}

// Drops what an earlier level left running, such as exchanges, pops, hints and the stars wave. The
// board content is not touched, so a new board has to be set afterwards.
void TGameBoard::ResetForLevel() {
  CanMatch = true;
  Frozen = false;
  ButtonHeld = false;
  ClearShake();
  SelectionShown = false;
  HintShown = false;
  HintMask.Clear();
  CascadeTimer = 0;
  CascadePending = false;
  ComboCheckPending = false;
  UniBubbleCounter = 0;
  ResetIdleTimers();
  TileStates.Fill(tsIdle);
  ClearToolHighlight();
  ToolHighlightAlpha = 120;
  StarsWaveOn = false;
  for (auto& col : PopActive)
    for (bool& p : col) p = false;
}

// The order matters. The randomizing and the shuffle work on BoardData, so the record's board goes
// in first. Both would destroy webs or potion codes, so these are added after them. Webs precede
// potions because AddWeb refuses a potion tile, while a potion can be put on a webbed one.
void TGameBoard::SetUpLevelBoard(const TLevelFileRecord& Record, bool SecondPotion) {
  ResetForLevel();
  SetElementSet(Record.ElementSet);
  SetBoardData(Record.Board);
  RandomizeElements();
  TBoardData shuffled;
  BuildShuffledBoard(shuffled);
  SetBoardData(shuffled);
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (Record.Board(x, y).HasWeb) AddWeb({x, y});
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (Record.PotionMask(x, y) != 0 && IsContentTile(BoardData(x, y))) {
        if (SecondPotion)
          PutPotion2({x, y});
        else
          PutPotion1({x, y});
      }
}
