// Tool targets, the highlighted area, the tool actions and the blaster's stars wave.
#include <cstdlib>

#include "board/GameBoardClass.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"

void TGameBoard::SelectCell(TPoint Pos, uint8_t Variant) {
  if (OnBoard(Pos) && IsContentTile(BoardData[Pos])) {
    SelectionShown = true;
    SelectedTile = Pos;
    SelectionVariant = Variant;
  } else {
    SelectionShown = false;
    SelectionVariant = 0;
  }
}

void TGameBoard::ClearToolHighlight() {
  ToolMask.Clear();
}

// Marks the shape a tool covers, not exactly the tiles it will take. Lightning marks its whole row
// or column here, while LightningLine later skips tiles that are not fruits with a line value. A
// target off the board or without content leaves the mask empty.
void TGameBoard::HighlightToolArea(TPoint Pos, TNewToolKind Tool) {
  ToolHighlightAlpha = -20;
  ToolMask.Clear();
  if (!OnBoard(Pos) || !IsContentTile(BoardData[Pos])) return;
  switch (Tool) {
    case tlHammer:
      ToolMask[Pos] = true;
      break;
    case tlBomb:
      for (const TAreaOffset& o : Area2x2()) {
        const TPoint q{Pos.X + o.DX, Pos.Y + o.DY};
        if (OnBoard(q)) ToolMask[q] = true;
      }
      break;
    case tlBlaster: {
      const uint8_t e = BoardData[Pos].ElementCode;
      // These elements cannot be blasted, so nothing is marked for them.
      if (e == ecUniBubble || IsPotionCode(e)) break;
      for (int32_t x = 1; x <= kBoardCols; ++x)
        for (int32_t y = 1; y <= kBoardRows; ++y)
          if (IsContentTile(BoardData(x, y)) && BoardData(x, y).ElementCode == e)
            ToolMask(x, y) = true;
      break;
    }
    case tlHorzLightning:
      for (int32_t x = 1; x <= kBoardCols; ++x) ToolMask(x, Pos.Y) = true;
      break;
    case tlVertLightning:
      for (int32_t y = 1; y <= kBoardRows; ++y) ToolMask(Pos.X, y) = true;
      break;
    case tlBigBomb:
      ToolMask[Pos] = true;
      for (const TAreaOffset& o : BigBombArea45()) {
        const TPoint q{Pos.X + o.DX, Pos.Y + o.DY};
        if (OnBoard(q)) ToolMask[q] = true;
      }
      break;
    default:
      break;
  }
}

// Empties the fruits with a line value at once, without the grouping stage, so lockers, potions
// and uni bubbles survive. Web and chain go completely, whatever the chain level. Offsets off the
// board are skipped. The tiles are left as falling, but StartFalling is not called here.
void TGameBoard::ExplodeArea(TPoint Pos, const std::vector<TAreaOffset>& Area) {
  TSimpleObjectArray taken;
  for (const TAreaOffset& o : Area) {
    const TPoint q{Pos.X + o.DX, Pos.Y + o.DY};
    if (!OnBoard(q)) continue;
    TBoardTile& t = BoardData[q];
    const TTileActionState s = TileStates[q];
    if (t.ObjectKind != okFruit || !IsLineValue(t.ElementCode)) continue;
    if (s != tsIdle && s != tsChained) continue;
    t.WormState = 0;
    t.ObjectKind = okTempBlank;
    t.DropOffset = 0;
    TileStates[q] = tsFalling;
    PopActive[q.X - 1][q.Y - 1] = false;
    taken[q] = true;
    if (t.HasWeb) {
      t.HasWeb = 0;
      Tell().OnWebEffectRequest(q);
    }
    if (t.ChainLockLevel > 0) {
      t.ChainLockLevel = 0;
      Tell().OnChainLockEffectRequest(q, 1);
    }
  }
  if (!taken.Any()) return;
  // Taken after the tiles were emptied: a handler finds okTempBlank as their kind and has to go by
  // the mask and the element codes, which are still there.
  const TBoardData copy = BoardData;
  Tell().OnFallingElementsEffectRequest(copy, taken);
  Tell().OnRemoveLockerFrames(taken);
}

void TGameBoard::BanEnemiesAround(TPoint Pos, const std::vector<TAreaOffset>& Area) {
  TSimpleObjectArray mask;
  if (OnBoard(Pos)) mask[Pos] = true;
  for (const TAreaOffset& o : Area) {
    const TPoint q{Pos.X + o.DX, Pos.Y + o.DY};
    if (OnBoard(q)) mask[q] = true;
  }
  Tell().OnEnemiesBanned(mask);
}

void TGameBoard::BombAt(TPoint Pos) {
  // The area goes off even when the aimed tile has changed meanwhile: the energy is spent.
  if (!OnBoard(Pos)) return;
  Tell().OnExplossionEffectRequest(Pos);
  BanEnemiesAround(Pos, Area2x2());
  ExplodeArea(Pos, Area2x2());
  StartBigShake(Pos);
  Tell().OnNoMatchTimerReset();
  SelectionShown = false;
}

// Works like BombAt with the larger area, but sends no explosion effect request of its own.
void TGameBoard::BigBombAt(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  BanEnemiesAround(Pos, BigBombArea45());
  ExplodeArea(Pos, BigBombArea45());
  StartBigShake(Pos);
  Tell().OnNoMatchTimerReset();
  SelectionShown = false;
}

void TGameBoard::HammerTile(TPoint Pos) {
  if (!OnBoard(Pos)) return;
  TSimpleObjectArray grouped;
  const TTileActionState s = TileStates[Pos];
  // A tile that became a uni bubble or a potion meanwhile is left, as the explosions leave it.
  if ((s == tsIdle || s == tsChained) && CanHammerTile(Pos)) GroupToolTile(Pos, grouped);
  // Runs even when nothing was grouped: the no-match timer still restarts and the selection is
  // hidden.
  FinishToolGroup(grouped);
}

// Dir 0 takes the row, any other value the column. For Pos {3, 5} and Dir 0 the tiles run from {1,
// 5} to {kBoardCols, 5}.
void TGameBoard::LightningLine(TPoint Pos, int32_t Dir) {
  if (!OnBoard(Pos)) return;
  TSimpleObjectArray grouped;
  const int32_t count = Dir == 0 ? kBoardCols : kBoardRows;
  for (int32_t i = 1; i <= count; ++i) {
    const TPoint q = Dir == 0 ? TPoint{i, Pos.Y} : TPoint{Pos.X, i};
    TBoardTile& t = BoardData[q];
    const TTileActionState s = TileStates[q];
    if (t.ObjectKind != okFruit || !IsLineValue(t.ElementCode)) continue;
    if (s != tsIdle && s != tsChained) continue;
    GroupToolTile(q, grouped);
  }
  FinishToolGroup(grouped);
}

// A tile taken by a tool is grouped like a match; its web and its chain go with it.
void TGameBoard::GroupToolTile(TPoint Pos, TSimpleObjectArray& Grouped) {
  TBoardTile& t = BoardData[Pos];
  // Differs from HitTile, where a web or chain saves the tile: here the tile is grouped in any
  // case. A chain of level 3 goes straight to 0, and the effect is told level 1.
  TileStates[Pos] = tsGrouped;
  Grouped[Pos] = true;
  if (t.HasWeb) {
    t.HasWeb = 0;
    Tell().OnWebEffectRequest(Pos);
  }
  if (t.ChainLockLevel > 0) {
    t.ChainLockLevel = 0;
    Tell().OnChainLockEffectRequest(Pos, 1);
  }
}

void TGameBoard::FinishToolGroup(const TSimpleObjectArray& Grouped) {
  // The flag is true for the hammer and lightning as well, so handlers cannot take it to mean the
  // blaster alone.
  FireGrouped(Grouped, true);
  Tell().OnNoMatchTimerReset();
  SelectionShown = false;
}

// Removes nothing itself. It stores BlasterElement and announces the hit; the stars wave reads
// that element later, so this has to come before StartStarsWave.
void TGameBoard::BlasterAt(TPoint Pos, TPoint ToolPos) {
  if (!CanBlastTile(Pos) || !IsLineValue(BoardData[Pos].ElementCode)) return;
  PlaySound("ItemActivated");
  TBoardTile& t = BoardData[Pos];
  t.MultiBubbleElement = t.ElementCode;
  BlasterElement = t.ElementCode;
  Tell().OnMultiBubbleClicked(Pos, ToolPos, BlasterElement);
  Tell().OnNoMatchTimerReset();
  SelectionShown = false;
}

void TGameBoard::StartStarsWave(TPoint Pos) {
  StarsTimer = 0;
  StarsRing = 0;
  StarsCentre = Pos;
  StarsWaveOn = true;
  StarsGrouped = false;
  StrikeRing(0);
}

// Turns false once the tiles have been grouped, although the rings go on spreading until
// StepStarsWave ends the wave.
bool TGameBoard::IsStarsWaveRunning() const {
  return StarsWaveOn && StarsRing <= 7 && !StarsGrouped;
}

// Strikes a new ring on every second step. Ring 8 comes on step 16 and groups the tiles, ring 28
// on step 56, and step 58 ends the wave.
void TGameBoard::StepStarsWave() {
  if (!StarsWaveOn) return;
  StarsTimer += FrameInterval;
  if (StarsTimer < 2 * FrameInterval) return;
  StarsTimer = 0;
  if (++StarsRing > 28) {
    StarsWaveOn = false;
    return;
  }
  StrikeRing(StarsRing);
  if (StarsRing > 7 && !StarsGrouped) {
    // Set before grouping, so a handler called from there already sees the wave as no longer
    // running.
    StarsGrouped = true;
    GroupAllOfElement(BlasterElement);
  }
}

void TGameBoard::StrikeRing(int32_t Ring) {
  auto onRing = [&](int32_t x, int32_t y) {
    // Distance is counted in steps along columns and rows, so a ring is a diamond: with centre {4,
    // 4}, ring 2 holds {4, 6} and {5, 5}.
    return std::abs(x - StarsCentre.X) + std::abs(y - StarsCentre.Y) == Ring;
  };
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y)
      if (onRing(x, y)) ShakeTable[x - 1][y - 1] = 7;
  // Each tile is reported once: by the ring that reaches it, not again by later rings.
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      if (onRing(x, y) && t.ObjectKind == okFruit && !t.HasWeb && t.ElementCode == BlasterElement)
        Tell().OnStarsEffectRequest(TPoint{x, y});
    }
}

// Uses HitTile, so unlike the hammer and lightning it leaves a webbed or chained tile on the board
// with its cover weakened. Tiles with WormState 2 are passed over.
void TGameBoard::GroupAllOfElement(int32_t Value) {
  if (!IsLineValue(Value)) return;
  TSimpleObjectArray grouped;
  for (int32_t x = 1; x <= kBoardCols; ++x)
    for (int32_t y = 1; y <= kBoardRows; ++y) {
      const TBoardTile& t = BoardData(x, y);
      const TTileActionState s = TileStates(x, y);
      if (t.ObjectKind != okFruit || t.ElementCode != Value || t.WormState == 2) continue;
      if (s != tsIdle && s != tsChained) continue;
      HitTile(x, y, grouped);
    }
  const bool any = grouped.Any();
  FireGrouped(grouped, true);
  if (any) Tell().OnNoMatchTimerReset();
}
